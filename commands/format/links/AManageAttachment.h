// The attachment pop-over of the caret topic (53509): its fill step hands out the topic's
// attached files and names with where the pop-over opens; the pop-over does the rest
// through the set.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class AManageAttachment : public TPlvAxon<AManageAttachment> {
public:
    // Enabled for at most one selected object and a caret topic with an attachment.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // False only when the attachment's properties cannot be read; the rectangle is left
    // out when it cannot be measured.
    bool OnInitialize(CKwzParameterSet& set) override;
};
