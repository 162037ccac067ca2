// The formula field (%fmu): its code holds ";"-separated parts, and what follows the
// second ";" is the formula's value, which the field shows.
#pragma once

#include "engine/text/field/CPlvFieldCtrl.h"

class CPlvFieldFormula : public CPlvFieldCtrl {
public:
    static const PLVCTRLINFO s_ctrlInfo;

    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_ctrlInfo; }
    // Mode 1 writes the value; modes 2 to 4 only for a dirty field, which is then clean.
    uint32_t _Evaluate(CPlvRootNerveCtx* ctx, uint32_t mode, uint32_t value, CKwzStringW& out) override;
};

// The index where the value part of a formula code begins (after its second ";"), or
// -1 when the code has fewer than two.
long PlvFindFormulaValue(const CKwzStringW& code);
// Replaces the value part of the code; a code with fewer than two ";" gets the missing
// ones first. False when out of memory.
bool PlvSetFormulaValue(CKwzStringW& code, const wchar_t* value);
