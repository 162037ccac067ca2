// The moves of topic and map positions: tree steps, the saved forms by ids and the repair
// after topics or items are inserted or removed. The positions themselves are plain
// records of the topic model; the selection moves them.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/list/CPlvListPos.h"

class CPlvNeuron;
class CPlvRootNerve;
class CPlvSomaComponent;

// ---- Topic positions: each move answers whether it moved; a refused move leaves the position.
bool PlvNeuronPosPrevPos(CPlvNeuronPos& pos);
bool PlvNeuronPosNextPos(CPlvNeuronPos& pos);
bool PlvNeuronPosParentPos(CPlvNeuronPos& pos);
bool PlvNeuronPosSiblingBeginPos(CPlvNeuronPos& pos);
bool PlvNeuronPosSiblingEndPos(CPlvNeuronPos& pos);
// The neighbouring sibling (or the neighbour on the level across branches); without
// includeHidden, topics not shown in view 0 or under a collapsed topic are passed.
bool PlvNeuronPosSiblingPrevPos(CPlvNeuronPos& pos, bool includeHidden = false);
bool PlvNeuronPosSiblingNextPos(CPlvNeuronPos& pos, bool includeHidden = false);
bool PlvNeuronPosSiblingPrevPosLevel(CPlvNeuronPos& pos, bool includeHidden = false);
bool PlvNeuronPosSiblingNextPosLevel(CPlvNeuronPos& pos, bool includeHidden = false);
// The child the tree's _GetChild flags name; with flag 1 clear, a hidden child is passed
// for its own child, one level down at a time.
bool PlvNeuronPosChildPos(CPlvNeuronPos& pos, int flags);
// With clamp, an index past the topic's caret end comes back to it.
bool PlvNeuronPosClampToCaretEnd(CPlvNeuronPos& pos, bool clamp);
// The user (local) offsets of the topic, the same in every view; 0 without a topic.
int32_t PlvNeuronPosGetHorzOffset(const CPlvNeuronPos& pos, int view);
int32_t PlvNeuronPosGetVertOffset(const CPlvNeuronPos& pos, int view);
// Repairs the index for items inserted (3), one deleted (4) or removed (5) at index; true
// when it changed.
bool PlvNeuronPosDoSomaAdjusting(CPlvNeuronPos& pos, int type, uint32_t index, uint32_t count);
// When the topic is the deleted one or lies below it, moves to the deleted topic's
// previous sibling, else its next sibling (hidden ones passed), else its parent.
bool PlvNeuronPosDoDeleteAdjustingTopic(CPlvNeuronPos& pos, CPlvNeuron* deleted);

// ---- Map positions ----------------------------------------------------------------------
// At the container's central topic; at its last topic in pre-order.
bool PlvNervePosIsHead(const CPlvNervePos& pos);
bool PlvNervePosIsLast(const CPlvNervePos& pos);
// To the central topic, index 0; false without one.
bool PlvNervePosMoveToHead(CPlvNervePos& pos);
bool PlvNervePosChildPos(CPlvNervePos& pos, int flags);
// To the topic before: in the order (0 pre-order; plain includes topics a collapsed topic
// hides), the previous sibling (1) or the parent (2), at its caret end. False, the
// position kept, at the central topic or when there is none.
bool PlvNervePosPrevNeuron(CPlvNervePos& pos, int order, int relation, bool plain);
// To the topic after (relation as above, 2 the parent) at index 0. False, the position
// kept, for the parent of the central topic or for the others at the last topic, and
// when the step would land on a central topic (the parent of a main topic);
// otherwise the topic becomes the one found or null, and the answer says whether there
// was one (a null topic ends a backward range).
bool PlvNervePosNextNeuron(CPlvNervePos& pos, int order, int relation, bool all);
// The caret's steps: within the topic only the index moves (up to its caret end, down to
// 0); otherwise to the next or previous topic in pre-order.
bool PlvNervePosStepNext(CPlvNervePos& pos, bool withinTopic, bool all);
bool PlvNervePosStepPrev(CPlvNervePos& pos, bool withinTopic, bool plain);
// One item on within the topic, else to the next topic (relation as above, collapsed
// topics included) at index 0; back: one item back, else the topic before at its caret
// end. False, the position kept, when there is nowhere to go.
bool PlvNervePosNext(CPlvNervePos& pos, int order, int relation);
bool PlvNervePosPrev(CPlvNervePos& pos, int order, int relation);
// The container (kept when null) and its last topic in pre-order (of the topic's branch
// when a topic is given) at its caret end; false, nothing changed, without one.
bool PlvNervePosSetLastPos(CPlvNervePos& pos, CPlvNerve* nerve, const CPlvNeuron* topic);
// Whether the item keeps a text of its own without a list (a hyperlink's or a comment's
// field text), not empty.
bool PlvHasFieldText(CPlvSomaComponent* item);
// With a container, the tree part becomes its last place (below the topic when given); with
// preferText the highest item with text (in a list, or a field text) is taken. The text part is the last position of
// the item's last list, cleared when the item has no text. False without a topic.
bool PlvTopicPos2SetLastPos(CPlvTopicPos2& pos, CPlvNerve* nerve, const CPlvNeuron* topic, bool preferText);
// At the container's last topic and on its last item.
bool PlvNervePosIsLastNeuronPos(const CPlvNervePos& pos);
// The container a saved record names, links brought up to date first: by id, the root
// for the id -1 when no container has it; null for none.
CPlvNerve* PlvNerveOfTopicPos(CPlvRootNerve* root, const tagPLVNERVEPOS& saved);
// The position a saved record names: links brought up to date, then the container and
// topic by id with the index limited to the topic's items. A stale record gives false
// when strict, else the start of the map (the root's central topic, index 0) and true.
bool PlvNervePosFromTopicPos(CPlvNervePos& pos, CPlvRootNerve* root, const tagPLVNERVEPOS& saved, bool strict);
// The same from identities: links brought up to date, the container, topic and item
// looked up by instance; when one is missing, false when strict, else the start of the
// map and true.
bool PlvNervePosFromInstPos(CPlvNervePos& pos, CPlvRootNerve* root, const tagPLVNERVEINSTPOS& saved, bool strict);
// Repairs the position for a change at the changed position (PLVADJUST_ kinds; count
// items for kinds 3 and 5); true when the position changed.
bool PlvNervePosDoAdjustingTopic(CPlvNervePos& pos, int type, const CPlvNervePos& changed, uint32_t count = 1);
// The positions from this one out through the controls that hold each container: at most
// PLV_CTRLPATH_MAX, outermost first unless PLV_CTRLPATH_INNER_FIRST; the count, or -1
// when the chain is longer.
int PlvNervePosGetCtrlPath(const CPlvNervePos& pos, CPlvNervePos* path, uint32_t flags);

// ---- Text and caret positions -----------------------------------------------------------
// The position a saved record names, the map's links brought up to date first: the list
// by id, its paragraph by number, the index limited to the paragraph's last cell (its end
// with PLVTEXTPOS_END). With PLVTEXTPOS_EXACT the position is that place, and a record
// whose list or paragraph is gone gives false, the position unchanged. Without it the
// index is rounded up to a whole character and on to the next caret stop, and a gone
// list or paragraph gives the caret begin of the root's main text (false only when the
// map has none).
bool PlvListPosFromTextPos(CPlvListPos& pos, CPlvRootNerve* root, const tagPLVTEXTPOS& record, uint32_t flags);
// The same rule for a record keyed by the list's GUID.
bool PlvListPosFromUUIDPos(CPlvListPos& pos, CPlvRootNerve* root, const PLVTEXTUUIDPOS& record, uint32_t flags);
// Converts between the two record forms, links brought up to date first: the list and
// paragraph must exist (false otherwise); the index is limited to the paragraph's cell
// count. The GUID form takes the flags along; the id form keeps its own flags word.
bool PlvTextPosToUUIDPos(CPlvRootNerve* root, const tagPLVTEXTPOS& record, PLVTEXTUUIDPOS& out);
bool PlvUUIDPosToTextPos(CPlvRootNerve* root, const PLVTEXTUUIDPOS& record, tagPLVTEXTPOS& out);
// As the list position's, the char-end flag taken from the record.
bool PlvListPos2FromTextPos(CPlvListPos2& pos, CPlvRootNerve* root, const tagPLVTEXTPOS& record, uint32_t flags);
// Re-derives the caret's tree part from its text part: without text the item index is
// limited to the topic's caret end; with text the tree part becomes the place of the
// control that holds the text, unless it already names that control's topic.
void PlvTopicPos2AdjustNervePos(CPlvTopicPos2& caret);

// ---- Topic caret moves ------------------------------------------------------------------
// The caret to the central topic of its map, the parent, the first child (selector 12:
// neither a callout nor floating; 14: the first such child on another growth side than
// the first, else the first), the previous sibling, the next or previous topic on the
// same level, the first or last sibling, the previous or next topic in tree order;
// hidden topics and topics under a collapsed ancestor are passed over and the text caret
// goes to the start of the topic's text. False when there is no such topic.
bool PlvTopicPos2CaretCentral(CPlvTopicPos2& pos);
bool PlvTopicPos2CaretParent(CPlvTopicPos2& pos);
bool PlvTopicPos2CaretChild(CPlvTopicPos2& pos, int selector);
bool PlvTopicPos2CaretSiblingPrev(CPlvTopicPos2& pos);
bool PlvTopicPos2CaretSiblingNextLevel(CPlvTopicPos2& pos);
bool PlvTopicPos2CaretSiblingPrevLevel(CPlvTopicPos2& pos);
bool PlvTopicPos2CaretSiblingBegin(CPlvTopicPos2& pos);
bool PlvTopicPos2CaretSiblingEnd(CPlvTopicPos2& pos);
bool PlvTopicPos2CaretPrev(CPlvTopicPos2& pos);
bool PlvTopicPos2CaretNext(CPlvTopicPos2& pos);
