/*
 * Finds, shows and replaces the value part of a formula code. PlvFindFormulaValue defines where
 * that part begins, and both PlvSetFormulaValue and _Evaluate rely on it, so a value written by
 * one is found again by the other. The dirty flag decides whether an update mode writes the value
 * again.
 */
#include "engine/text/field/CPlvFieldFormula.h"

#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {
CPlvCtrl* MakeFieldFormula(const PLVCTRLINFO*)
{
    return new CPlvFieldFormula();
}
}  // namespace

const PLVCTRLINFO CPlvFieldFormula::s_ctrlInfo = PlvMakeCtrlInfo(PLVCTRLID_FIELD_FORMULA, MakeFieldFormula);

long PlvFindFormulaValue(const CKwzStringW& code)
{
    // In "a;b;5" the second ";" is at 3, so the answer is 4; for "a;b;" it equals the length.
    const wchar_t* text = code;
    int separators = 0;
    for (long i = 0; i < code.GetLength(); ++i) {
        if (text[i] == L';' && ++separators == 2)
            return i + 1;
    }
    return -1;
}

bool PlvSetFormulaValue(CKwzStringW& code, const wchar_t* value)
{
    long at = PlvFindFormulaValue(code);
    if (at >= 0) {
        CKwzStringW head;
        if (!code.Left(head, at) || !(code = head))
            return false;
    }
    // Without both separators the value could not be found again.
    while (at < 0) {
        // "x" becomes "x;" and then "x;;", which gives at = 3 and ends the loop.
        if (!(code += L';'))
            return false;
        at = PlvFindFormulaValue(code);
    }
    return value == nullptr || (code += value);
}

uint32_t CPlvFieldFormula::_Evaluate(CPlvRootNerveCtx*, uint32_t mode, uint32_t, CKwzStringW& out)
{
    switch (mode >> 28) {
        case PLVFIELD_MODE_INSERTED: break;
        case PLVFIELD_MODE_UPDATE:
        case PLVFIELD_MODE_REFRESH:
        case PLVFIELD_MODE_REFRESH2:
            if (!_GetDirty())
                return 0;
            _SetDirty(false);
            break;
        default: return 0;
    }
    const CKwzStringW code = _GetText();
    const long at = PlvFindFormulaValue(code);
    if (at < 0)
        return 0;
    // Points into the local copy, which must outlive it.
    const wchar_t* value = static_cast<const wchar_t*>(code) + at;
    // A value that starts with a control character shows nothing.
    if (value[0] >= 1 && value[0] <= 31)
        out.Empty();
    else
        out.Assign(value, PLVFIELD_RESULT_SIZE);
    return PLVFIELD_RESULT_TEXT;
}
