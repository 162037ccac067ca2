// What the map's undo items share: the saved form of a place on the map, and the names
// of insertions and deletions.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvNervePos.h"

class CPlvRootNerve;

// Makes the map's link pass when a topic came in since the last one. Recording an
// insertion leaves the pass to the next record that names places by number, so a step
// of many insertions links the map once rather than once for each.
void PlvUndoLinkNewTopics(CPlvRootNerve* root);

// The place by ids: its container's id, its topic's id and the item index; the unset
// record (container -1) for a place without a topic. The map is linked first when a
// topic came in since its last link pass.
tagPLVNERVEPOS PlvUndoNervePosRecord(const CPlvNervePos& position);

// The control's name, one space and the text of the action key, cut at the capacity and
// always terminated; false without a buffer.
bool PlvUndoCtrlActionName(uint32_t ctrlID, const char* actionKey, wchar_t* buffer, int32_t capacity);
