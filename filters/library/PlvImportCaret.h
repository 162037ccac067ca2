// Where an importer's editing controller stands: its caret put on a topic without
// selecting it. A selection is ordered against the whole map, which would cost every
// topic of an import the size of the map read so far.
#pragma once

class CPlvNeuron;
class IPlvMarker;

// Puts the caret on the topic (at the start of its items); false when the controller
// has no range or the caret did not reach the topic.
bool PlvImportPlaceCaret(IPlvMarker* marker, CPlvNeuron* topic);
