// Paste as callout (32827): the clipboard's text, item or topics go onto a new callout
// topic of each target instead of into the target itself.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class IKwzAxonManager;
struct tagAxonCtx;

class AClipboardPasteCallout : public TPlvAxon<AClipboardPasteCallout> {
public:
    // Disabled on the central topic, with an empty clipboard and without an edit mode,
    // while fewer than two objects are selected.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
