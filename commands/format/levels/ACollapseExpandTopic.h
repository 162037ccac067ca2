// The collapse button (33341): the caret topic toggles between collapsed and expanded.
// Refused with two or more objects selected.
#pragma once

#include "commands/core/TPlvAxon.h"

class ACollapseExpandTopic : public TPlvAxon<ACollapseExpandTopic> {
protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
