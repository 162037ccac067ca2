// Takes the fill off the sheet's background, keeping its other properties; a background
// without a fill is refused and nothing is recorded.
#pragma once

#include "commands/core/TPlvAxon.h"

class ABackgroundClear : public TPlvAxon<ABackgroundClear> {
protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
