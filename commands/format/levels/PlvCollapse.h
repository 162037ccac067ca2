// What the collapse and level commands share: giving a topic its collapsed state through
// the controller, recorded as a property undo item, and a topic's child topics.
#pragma once

#include <cstdint>
#include <vector>

class CKwzParameterSet;
class CPlvMarker;
class CPlvNeuron;

// Gives the topic the state through the set (item 0x4012 written); a topic that already
// has it is left alone and records nothing. False when the controller refuses.
bool PlvApplyCollapse(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set, bool collapsed);
// The topic's child topics in order.
std::vector<CPlvNeuron*> PlvChildTopics(CPlvNeuron* topic);
// A topic other than the central one without child topics, or with callouts only: it
// has no level below it to show.
bool PlvShowsNoLevel(CPlvNeuron* topic);
// Whether the topic has a child topic of any kind, read from the tree (not from the
// layout's cached child state).
bool PlvHasChildTopics(CPlvNeuron* topic);
