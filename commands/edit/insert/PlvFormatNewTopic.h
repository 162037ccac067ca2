// The look a new topic takes from its neighbours: its parent's font faces, then the whole
// format of its nearest topic at the same level under the same parent, each carried with
// the format painter's copy and paste. Every copy made on the way is kept in the command
// data store in place of the format painter's.
#pragma once

class CPlvAxonDataStore;
class CPlvNeuron;
class CPlvRange;
class IPlvMarker;

// Which neighbour a new topic looks at first.
inline constexpr int PLVNEWTOPIC_PREVIOUS_FIRST = 0;
inline constexpr int PLVNEWTOPIC_NEXT_FIRST = 1;
inline constexpr int PLVNEWTOPIC_SELECTION_PARENT = 2;

// Both halves, the second only when the first succeeded; true when both did. The
// controller's caret is on the topic before and after.
bool PlvFormatNewTopic(CPlvAxonDataStore& store, CPlvNeuron* topic, IPlvMarker* marker, CPlvRange* range,
                       int preference);
// The topic's own format with the character format's face codes and face names of its
// parent, pasted onto it. False when a copy fails or a character format is left out (the
// store's font switch).
bool PlvCopyParentFaces(CPlvAxonDataStore& store, CPlvNeuron* topic, IPlvMarker* marker, CPlvRange* range);
// The format of the neighbour pasted onto the topic. True, nothing changed, when the
// nearest topic at its level (in the preferred direction first) is in another branch, is a
// callout or does not exist. The search looks no further than the topic's siblings unless
// only a topic of another branch could decide it.
bool PlvCopyNeighbourFormat(CPlvAxonDataStore& store, CPlvNeuron* topic, IPlvMarker* marker, CPlvRange* range,
                            int preference);
