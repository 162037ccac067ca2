// Paste as subtopics (32865): each paragraph of the copied text becomes a new last
// subtopic of every target topic, in paragraph order (an empty last paragraph gives none);
// copied topics or an item are pasted as by the ordinary paste.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class IKwzAxonManager;
struct tagAxonCtx;

class AClipboardPasteMultilineSubtopics : public TPlvAxon<AClipboardPasteMultilineSubtopics> {
public:
    // Enabled in topic editing with something on the clipboard.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
