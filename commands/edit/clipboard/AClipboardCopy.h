// Copy (32818): the selection goes into the engine's clipboard and, as text and a
// picture, onto the host's pasteboard. A block text selection is dropped afterwards.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class AClipboardCopy : public TPlvAxon<AClipboardCopy> {
public:
    // Copy and cut: disabled without an edit mode, in text editing without a text
    // selection, with relationships or several boundaries selected, and for cut on the
    // central topic itself.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
