// Renaming (retyping) a sign group of the sheet (33046): the group set names the group,
// or a sign of it, by GUID.
#pragma once

#include "commands/core/TPlvAxon.h"

class AMapSignGroupRename : public TPlvAxon<AMapSignGroupRename> {
protected:
    // False, nothing changed, without the needed items or when the sign manager refuses.
    bool OnExecute(CKwzParameterSet& set) override;
};
