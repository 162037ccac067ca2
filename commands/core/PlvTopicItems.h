// What commands of many kinds find on a topic or in a controller's selection: the
// topic's title text box and its first item of a control id, the title as one line of
// plain text, the topics a topic command acts on, and the deletion of every item of one
// kind from them.
#pragma once

#include <cstdint>
#include <vector>

class CPlvCtrl;
class CPlvNeuron;
class CPlvRange;
class IPlvMarker;
class IPlvSoma;

// The central topic: the one topic without a parent topic.
bool PlvIsCentralTopic(const CPlvNeuron* topic);
// The control of an attached item (a selected boundary or relationship); null for none.
CPlvCtrl* PlvGetSomaCtrl(IPlvSoma* item);
// The topic's text box holding its title; null when it has none.
CPlvCtrl* PlvGetTopicTextBox(CPlvNeuron* topic);
// The topic's first item whose control id is the one given (its title text box counted);
// null when none.
CPlvCtrl* PlvGetTopicSoma(CPlvNeuron* topic, uint32_t ctrlID);
// The first line of the topic's title as the item-text helper writes it into the command
// data store's text buffer (valid until its next use); null without a text box or text.
const wchar_t* PlvGetTopicText(IPlvMarker* marker, CPlvNeuron* topic);
// The topics a topic command acts on: the selected topics in selection order with a topic
// selection, the caret topic (when there is one) with nothing selected, none otherwise.
std::vector<CPlvNeuron*> PlvGetTargetTopics(CPlvRange* range);
// Deletes every item of the control id from the target topics, each tested first; the
// first item the controller refuses ends it with false, the ones deleted before staying
// deleted in the run's undo step. True when there are no target topics. The kind number
// repeats the control id's last character and is not read.
bool PlvDeleteSomasOfType(IPlvMarker* marker, uint32_t kind, uint32_t ctrlID);
