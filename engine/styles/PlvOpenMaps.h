// Walks over every map the engine holds open: the maps of the sheets of every open book
// and the private maps of the controllers that work without a view.
#pragma once

class IPlvBookContainer;
class IPlvMarkerList;

// Every text list of each of those maps is formatted again (after something every text
// depends on changed, such as the face a substitute font draws with). Either list may be
// null: it holds no map then.
void PlvReformatOpenMaps(IPlvBookContainer* books, IPlvMarkerList* markers);
