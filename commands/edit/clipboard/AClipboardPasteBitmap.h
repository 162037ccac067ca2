// Paste picture (32824): a single copied item, or the picture the host's pasteboard
// offers, pasted as an item onto the caret or selected topics, or without an edit mode
// onto a new floating topic.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class IKwzAxonManager;
struct tagAxonCtx;

class AClipboardPasteBitmap : public TPlvAxon<AClipboardPasteBitmap> {
public:
    // Disabled in text editing, where the paste refuses; otherwise enabled when the host
    // offers a picture.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // False for content other than a single item, in text editing, or when the paste or
    // the new floating topic is refused.
    bool OnExecute(CKwzParameterSet& set) override;
};
