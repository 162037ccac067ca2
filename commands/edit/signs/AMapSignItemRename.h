// Renaming a sign of the sheet (33049), named by GUID in the sign set.
#pragma once

#include "commands/core/TPlvAxon.h"

class AMapSignItemRename : public TPlvAxon<AMapSignItemRename> {
protected:
    // False, nothing changed, without the needed items or when the sign manager refuses.
    bool OnExecute(CKwzParameterSet& set) override;
};
