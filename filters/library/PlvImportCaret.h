// Placing the caret of an importer's editing controller on a topic without selecting it:
// a selection is ordered against the whole map, which would make every placement cost
// the map's size.
#pragma once

class CPlvNeuron;
class IPlvMarker;

// Whether the caret now stands on the topic.
bool PlvImportPlaceCaret(IPlvMarker* marker, CPlvNeuron* topic);
