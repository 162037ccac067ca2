// Renaming (retyping) a sign group of the sheet (33046): the group set names the group,
// or a sign of it, by GUID.
#pragma once

#include "params/axon/CKwzAxon.h"

class AMapSignGroupRename : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    // False, nothing changed, without the needed items or when the sign manager refuses.
    bool OnExecute(CKwzParameterSet& set) override;
};
