// Undo (32814) and redo (32815) of one step of the sheet's history, through the sheet's
// own editing controller.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class AUndoRedo : public TPlvAxon<AUndoRedo> {
public:
    // Enabled when the book is not held read-only and there is a step to undo (redo).
    // Answers the enable part only, never a text.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
