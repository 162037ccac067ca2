// Deleting a sign of the sheet (33050), named by GUID in the sign set; the sign manager
// refuses the signs of its general groups.
#pragma once

#include "params/axon/CKwzAxon.h"

class AMapSignItemDelete : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    // False, nothing changed, without the needed items or when the sign manager refuses.
    bool OnExecute(CKwzParameterSet& set) override;
};
