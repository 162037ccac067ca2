// Inserting a new main topic: the last child of the central topic (33123), whatever is
// focused. No format step.
#pragma once

#include "commands/core/TPlvAxon.h"

class AInsertMainTopic : public TPlvAxon<AInsertMainTopic> {
protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
