// Takes the fill off the sheet's background, keeping its other properties; a background
// without a fill is refused and nothing is recorded.
#pragma once

#include "params/axon/CKwzAxon.h"

class ABackgroundClear : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
