// A new sign group of the sheet (33044, 33045) from the caller's group set (type and
// name).
#pragma once

#include "commands/core/TPlvAxon.h"

class AMapSignGroupInsert : public TPlvAxon<AMapSignGroupInsert> {
protected:
    // False, nothing changed, without the needed items or when the sign manager refuses.
    bool OnExecute(CKwzParameterSet& set) override;
};
