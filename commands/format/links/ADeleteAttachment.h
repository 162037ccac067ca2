// Deleting attachments (33042): the attachment items of the focused topic or of each
// selected topic go, hidden attachments shown again first.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class ADeleteAttachment : public TPlvAxon<ADeleteAttachment> {
public:
    // Enabled with several objects selected, else when the focused topic has one.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
