// What the commands that take one kind of attached item off topics share: their menu
// state and the deletion itself.
#pragma once

#include <cstdint>

class CKwzAxonState;
class IPlvMarkerCore;
class IPlvSheet;
struct tagAxonCtx;

// Enables the command when more than one object is selected or the caret topic holds an
// item of the control id; only when the enable part is asked. True.
bool PlvEnableForTopicItems(const tagAxonCtx* ctx, CKwzAxonState* state, uint32_t ctrlID);
// Shows the kind on the sheet, ends any pointer mode of the controller's view, and deletes
// every item of the control id from the caret topic or the selected topics (the first
// refusal answers false, the items deleted before staying deleted).
bool PlvDeleteTopicItems(IPlvMarkerCore* marker, IPlvSheet* sheet, uint32_t ctrlID);
