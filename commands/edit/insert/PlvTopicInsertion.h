// The steps the topic insertion commands share: opening a collapsed topic before a child
// goes under it, an insertion tested before it is made, and the insertion of a topic in
// front of another one.
#pragma once

class CPlvMarker;
class CPlvNeuron;
class IKwzParameterSet;

// Expands the topic through its properties when it is collapsed; true when it is open.
bool PlvExpandTopic(CPlvMarker* marker, CPlvNeuron* topic);
// Tests, then makes, the insertion of the place (PLV_INSERTTOPIC_*) at the caret topic.
bool PlvInsertTopicTested(CPlvMarker* marker, int place, IKwzParameterSet* set);
// A new topic in front of the topic: after its previous sibling, else as the first child
// of its parent (of the central topic itself for the central topic). The caret ends on
// the new topic. False when the topic has neither, or the insertion is refused.
bool PlvInsertTopicBefore(CPlvMarker* marker, CPlvNeuron* topic, IKwzParameterSet* set);
