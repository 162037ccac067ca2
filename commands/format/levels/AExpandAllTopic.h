// Expand all (33310): every collapsed topic of the map is expanded.
#pragma once

#include "commands/core/TPlvAxon.h"

class AExpandAllTopic : public TPlvAxon<AExpandAllTopic> {
protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
