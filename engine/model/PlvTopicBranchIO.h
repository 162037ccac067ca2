// The stored forms of a map's branch container: the container header (record 72,
// element "m:idea") and the whole topic tree framed as branches (records 73 and 74,
// element "m:topicBranch" holding "m:topic" elements). Each topic writes and reads its
// own content; these functions only frame the topics and rebuild the tree. The document
// files call the header operation and then the tree operation of the same form.
//
// Binary layout of a branch at record level L: record 73 with the number of its topics;
// for each topic record 74 with the topic's header pass, its body pass one level deeper,
// then, when it has children, its own branch at level L. The top-level branch holds the
// children of the tree's root node and is followed by a closing record 73 whose count is
// PLVNERVE_BRANCH_END.
//
// Both forms are written and read with explicit work lists, so however deep a map is
// nested its depth never reaches the call stack. Every top-level topic comes back as a
// top-level topic: the first replaces the container's central topic, the others follow
// it in order.
//
// Failures set the last error (2 a topic or an element cannot be made, 6 an unexpected
// record, 10 a branch announces more topics than it holds, 11 the data ends before the
// tree is closed, 16 the tree refuses a topic) and raise the archive error
// (KwzThrowLastError); with the throw mode off the functions answer false instead.
// Topics inserted before a failure stay in the tree; a topic whose reading fails is
// destroyed, never inserted.
#pragma once

#include <cstdint>

#include "engine/model/CPlvNeuronTree.h"

class CKwzDataBlock;
class CKwzXMLBlock;
class CPlvNerve;
class CPlvNeuron;

inline constexpr uint32_t PLVNERVE_RECORD_HEADER = 72;
inline constexpr uint32_t PLVNERVE_RECORD_BRANCH = 73;
inline constexpr uint32_t PLVNERVE_RECORD_TOPIC = 74;
// The count of the record 73 that closes the whole tree.
inline constexpr uint32_t PLVNERVE_BRANCH_END = 0xFFFFFFFF;

// Writes or reads record 72, the container's instance GUID, by the block's direction.
// A record too short for a GUID leaves the GUID as it was and fails.
bool PlvSerializeNerve(CPlvNerve& nerve, CKwzDataBlock& block);
// Storing appends "m:idea" with "m:uuid" to the current parent element; reading takes
// the first "m:idea" below it. Without such an element or attribute the GUID stays
// unchanged, which is not a failure.
bool PlvSerializeNervePLVX(CPlvNerve& nerve, CKwzXMLBlock& block);

// Depth 0 writes the children of the tree's root node and the closing record (only the
// closing record for a tree without topics); the position is then ignored. A deeper
// depth writes the children of the node at the position, nothing when it has none.
bool PlvSaveTopicBranch(CPlvNerve& nerve, CKwzDataBlock& block, CPlvNeuronTreeT::iterator position, int depth);
// Reads a branch and, recursively, the branches of its topics. With a null parent the
// topics go to the top level; otherwise they become children of parent, whose node the
// position stands on (the first before the parent's other children, the rest last).
// end tells whether the closing record was read; for a top-level load the position is
// left on the first topic.
bool PlvLoadTopicBranch(CPlvNerve& nerve, CKwzDataBlock& block, CPlvNeuron* parent, bool& end,
                        CPlvNeuronTreeT::iterator& position);

// Depth 0 builds a "m:topicBranch" of the children of the tree's root node and appends
// it, once complete, to the current parent element. A deeper depth writes the children
// of the node at the position into the current parent element, which the caller has
// created as that node's "m:topicBranch". "m:count" is left out of an empty branch.
bool PlvSaveTopicBranchPLVX(CPlvNerve& nerve, CKwzXMLBlock& block, CPlvNeuronTreeT::iterator position, int depth);
// Reads the first "m:topicBranch" below the current parent element: "m:count" of its
// "m:topic" children, each with its own "m:topicBranch" child when it has children.
// Topics are placed as by PlvLoadTopicBranch; counter grows by the number of topics
// loaded. False, changing nothing, without a current parent element or such a branch.
bool PlvLoadTopicBranchPLVX(CPlvNerve& nerve, CKwzXMLBlock& block, CPlvNeuron* parent, uint32_t& counter,
                            CPlvNeuronTreeT::iterator& position);
