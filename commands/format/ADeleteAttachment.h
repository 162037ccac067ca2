// Deleting attachments (33042): the attachment items of the focused topic or of each
// selected topic go, hidden attachments shown again first.
#pragma once

#include "params/axon/CKwzAxon.h"

class CKwzAxonState;

class ADeleteAttachment : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();
    // Enabled with several objects selected, else when the focused topic has one.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
