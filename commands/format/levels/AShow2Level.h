// Show two levels (33309): each target topic and its children expanded, the
// grandchildren collapsed.
#pragma once

#include "commands/core/TPlvAxon.h"

class AShow2Level : public TPlvAxon<AShow2Level> {
protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
