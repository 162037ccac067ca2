// Moving an importer's caret between topics. The caret is placed without selecting the
// topic: a selection is ordered against the whole map, which would make every step of
// an import cost the map's size.
#pragma once

class CPlvNeuron;
class CPlvSomaComponent;
class IPlvMarker;

// Puts the controller's caret on the topic (at the start of its items; a caret already
// on the topic stays where it is); false when it could not be put there.
bool PlvImportPlaceCaret(IPlvMarker* marker, CPlvNeuron* topic);
// The topic the caret stands on; null when none.
CPlvNeuron* PlvImportCaretTopic(IPlvMarker* marker);
// The item the caret stands on (where an insertion leaves it); null when none.
CPlvSomaComponent* PlvImportCaretItem(IPlvMarker* marker);
