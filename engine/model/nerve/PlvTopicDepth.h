// How deep the topics of a map may nest. A saved map nests two elements a level in its
// sheet's part, and the document reader refuses a part nested deeper than the XML
// reader's cap: a topic deeper than PLV_MAX_TOPIC_LEVEL would make a map that saves
// without complaint and never opens again. So every way a topic is made or moved into a
// map (insertion, a new parent, a move or drop, every paste, an import) asks the limit
// before it changes anything, and a save refuses a map that breaks it all the same.
#pragma once

#include <cstdint>

#include "engine/model/tree/CPlvNeuronTree.h"
#include "storage/xml/TiXmlExPrepare.h"

// Elements of a sheet's part beside the two of each level: those around the central
// topic's branch and those inside the deepest topic's own element (its items and text).
inline constexpr int PLV_TOPIC_PART_ELEMENTS = 10;
// The deepest level a topic may have (the central topic's is 0, its children's 1).
inline constexpr int PLV_MAX_TOPIC_LEVEL = (TIXMLEX_MAX_DEPTH - PLV_TOPIC_PART_ELEMENTS) / 2;

// The string table and key of the refusal's message.
inline constexpr char PLV_TOPIC_TOO_DEEP_TABLE[] = "engine";
inline constexpr char PLV_TOPIC_TOO_DEEP_KEY[] = "ENGINE_IDS_TOPIC_TOO_DEEP";

// The level of the topic along its parent topics (a topic without one: 0). The count
// stops one past the limit, so a walk never costs more than the limit.
int PlvTopicLevel(const CPlvNeuron* topic);
// The levels the topic's branch reaches below the topic (0 for a topic without children
// or not in the tree); the walk stops one past the limit.
int PlvBranchHeight(const CPlvNeuronTreeT& tree, const CPlvNeuron* topic);
// The same for the branch of a node of a tree.
int PlvBranchHeight(const CPlvNeuronTreeT::node_type* node);
// Whether a branch reaching height levels below its top may stand with its top as a child
// of the parent (null: as a top-level topic).
bool PlvBranchFitsUnder(const CPlvNeuron* parent, int height);
// Whether every topic of the tree stands within the limit.
bool PlvTreeFits(const CPlvNeuronTreeT& tree);

// Reports a refusal of the limit: sets the key of its message as the last error and
// counts it. Answers false, for the refusing caller to answer.
bool PlvRefuseTooDeep();
// How many refusals there were so far: a caller that compares the count before and
// after a change learns whether the limit refused something on the way.
uint64_t PlvTopicDepthRefusals();
