// Deleting a sign of the sheet (33050), named by GUID in the sign set; the sign manager
// refuses the signs of its general groups.
#pragma once

#include "commands/core/TPlvAxon.h"

class AMapSignItemDelete : public TPlvAxon<AMapSignItemDelete> {
protected:
    // False, nothing changed, without the needed items or when the sign manager refuses.
    bool OnExecute(CKwzParameterSet& set) override;
};
