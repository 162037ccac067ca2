// A new sign group of the sheet (33044, 33045) from the caller's group set (type and
// name).
#pragma once

#include "params/axon/CKwzAxon.h"

class AMapSignGroupInsert : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    // False, nothing changed, without the needed items or when the sign manager refuses.
    bool OnExecute(CKwzParameterSet& set) override;
};
