// Show two levels (33309): each target topic and its children expanded, the
// grandchildren collapsed.
#pragma once

#include "params/axon/CKwzAxon.h"

class AShow2Level : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
