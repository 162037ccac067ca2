// Walks over every map the engine holds open: the maps of the sheets of every open book
// and the private maps of the controllers that work without a view.
#pragma once

// Every text list of each of those maps is formatted again (after something every text
// depends on changed, such as the face a substitute font draws with). Nothing without an
// engine.
void PlvReformatOpenMaps();
