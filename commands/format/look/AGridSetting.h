// The grid settings command (33343): registered so that its id is known, and refused on
// every path; the grid is switched with 33342 and set through the view's own settings.
#pragma once

#include "commands/core/TPlvAxon.h"

class AGridSetting : public TPlvAxon<AGridSetting> {
protected:
    uint32_t OnGetSetID() override;
    bool OnInitialize(CKwzParameterSet& set) override;
    bool OnExecute(CKwzParameterSet& set) override;
};
