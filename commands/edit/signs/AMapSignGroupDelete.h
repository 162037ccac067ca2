// Deleting a sign group of the sheet (33047), named by GUID in the group set; the sign
// manager refuses its reserved groups.
#pragma once

#include "commands/core/TPlvAxon.h"

class AMapSignGroupDelete : public TPlvAxon<AMapSignGroupDelete> {
protected:
    // False, nothing changed, without the needed items or when the sign manager refuses.
    bool OnExecute(CKwzParameterSet& set) override;
};
