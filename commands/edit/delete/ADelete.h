// The delete key (32852): the selected topics with their branches (never the central
// topic), the selected boundaries or relationships, the item under the caret, or text
// while a text is edited. Every deletion is tested before it is made.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class ADelete : public TPlvAxon<ADelete> {
public:
    // Disabled without a range, and on the central topic itself when fewer than two objects
    // are selected; an item of the central topic under the caret may go.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
