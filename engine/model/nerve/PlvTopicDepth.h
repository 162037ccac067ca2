// How deep the topics of a map may nest. A saved map nests two elements a level in its
// sheet's part, and the document reader refuses a part nested deeper than the XML
// reader's cap: a topic deeper than PLV_MAX_TOPIC_LEVEL could make a map whose part the
// reader refuses, which no save may write. So every way a topic is made or moved into a
// map (insertion, a new parent, a move or drop, every paste, an import) asks the limit
// before it changes anything. A save refuses only what an open would refuse: a map
// deeper than PLV_MAX_FILE_TOPIC_LEVEL, and a part nested deeper than the reader's cap,
// measured on what it writes.
#pragma once

#include <cstdint>

#include "engine/model/tree/CPlvNeuronTree.h"
#include "storage/xml/TiXmlExPrepare.h"

// Elements of a sheet's part beside the two of each level: those around the central
// topic's branch and those inside the deepest topic's own element (its items and text).
inline constexpr int PLV_TOPIC_PART_ELEMENTS = 10;
// The deepest level a topic may have (the central topic's is 0, its children's 1).
inline constexpr int PLV_MAX_TOPIC_LEVEL = (TIXMLEX_MAX_DEPTH - PLV_TOPIC_PART_ELEMENTS) / 2;
// Elements of a sheet's part down to the central topic's (the part's root, the central
// topic's branch and the topic's element), and those inside the element of a topic
// without text (its text box's frame: main element, text box, element, component,
// rendering info).
inline constexpr int PLV_TOPIC_PART_TOP_ELEMENTS = 3;
inline constexpr int PLV_PLAIN_TOPIC_ELEMENTS = 5;
// The deepest level a topic of a map saved as a document or opened from one may have:
// the deepest at which a topic without text, as the writer writes it, stays within the
// reader's cap. Earlier builds saved maps this deep, which open and save again. Open and
// save refuse a deeper map alike: a part within the cap holds deeper topics only with
// less than the writer writes for a topic, so such a map would open and never save.
inline constexpr int PLV_MAX_FILE_TOPIC_LEVEL =
    (TIXMLEX_MAX_DEPTH - PLV_TOPIC_PART_TOP_ELEMENTS - PLV_PLAIN_TOPIC_ELEMENTS) / 2;

// The string table and key of the refusal's message.
inline constexpr char PLV_TOPIC_TOO_DEEP_TABLE[] = "engine";
inline constexpr char PLV_TOPIC_TOO_DEEP_KEY[] = "ENGINE_IDS_TOPIC_TOO_DEEP";

// The level of the topic along its parent topics (a topic without one: 0). The count
// stops one past the limit, so a walk never costs more than the limit.
int PlvTopicLevel(const CPlvNeuron* topic);
// The levels the topic's branch reaches below the topic (0 for a topic without children
// or not in the tree); the walk stops one past the limit.
int PlvBranchHeight(const CPlvNeuronTreeT& tree, const CPlvNeuron* topic);
// The same for the branch of a node of a tree, the walk stopping one past deepest.
int PlvBranchHeight(const CPlvNeuronTreeT::node_type* node, int deepest = PLV_MAX_TOPIC_LEVEL);
// Whether a branch reaching height levels below its top may stand with its top as a child
// of the parent (null: as a top-level topic).
bool PlvBranchFitsUnder(const CPlvNeuron* parent, int height);
// Whether every topic of the tree stands at level deepest or above.
bool PlvTreeFits(const CPlvNeuronTreeT& tree, int deepest);

// Reports a refusal of the limit: sets the key of its message as the last error and
// counts it. Answers false, for the refusing caller to answer.
bool PlvRefuseTooDeep();
// How many refusals there were so far: a caller that compares the count before and
// after a change learns whether the limit refused something on the way.
uint64_t PlvTopicDepthRefusals();
