// Deleting a sign group of the sheet (33047), named by GUID in the group set; the sign
// manager refuses its reserved groups.
#pragma once

#include "params/axon/CKwzAxon.h"

class AMapSignGroupDelete : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    // False, nothing changed, without the needed items or when the sign manager refuses.
    bool OnExecute(CKwzParameterSet& set) override;
};
