// The task panel's priorities (33089 to 33097 for "Priority1" to "Priority9"): the
// built-in priority sign toggled on the caret topic or the selected topics as the icon
// marker command does, a sign the sheet lacks taken from the built-in catalogue into the
// sheet's priority group first. In an exclusive priority group a new priority replaces
// the old one.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"
#include "foundation/KwzTypes.h"

class CPlvSignManager;

class AInsertSomaIconMarkerPriority : public TPlvAxon<AInsertSomaIconMarkerPriority> {
protected:
    uint32_t OnGetSetID() override;
    // False for an id outside the nine, for a sign neither the sheet nor the catalogue
    // holds, and when the icon marker command is missing or answers false.
    bool OnExecute(CKwzParameterSet& set) override;

private:
    // Whether the sheet or the built-in catalogue holds the sign.
    bool _IsKnown(CPlvSignManager* signs, const _GUID& sign);
};
