/*
 * Computes the date field's result: _Evaluate picks the action from the update mode, and
 * _EvaluateNow produces either the template placeholder or the current time in the format parsed
 * from the code.
 */
#include "engine/text/field/CPlvFieldDate.h"

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/PlvFieldCode.h"
#include "foundation/KwzPlatform.h"

namespace {
CPlvCtrl* MakeFieldDate(const PLVCTRLINFO*)
{
    return new CPlvFieldDate();
}
}  // namespace

const PLVCTRLINFO CPlvFieldDate::s_ctrlInfo = PlvMakeCtrlInfo(PLVCTRLID_FIELD_DATE, MakeFieldDate);

uint32_t CPlvFieldDate::_Evaluate(CPlvRootNerveCtx*, uint32_t mode, uint32_t, CKwzStringW& out)
{
    // The shift drops the template bit, so it cannot disturb the choice: 0x28000000 is mode 2 in a
    // template.
    switch (mode >> 28) {
        case PLVFIELD_MODE_INSERTED:
        case PLVFIELD_MODE_UPDATE:
        case PLVFIELD_MODE_REFRESH:
        case PLVFIELD_MODE_REFRESH2: return _EvaluateNow(mode, out);
        // Bit 0 stays clear and out is untouched: only the format changes.
        case PLVFIELD_MODE_REFORMAT: return PLVFIELD_RESULT_PREVFORMAT;
        default: return 0;
    }
}

uint32_t CPlvFieldDate::_EvaluateNow(uint32_t mode, CKwzStringW& out)
{
    if (mode & PLVFIELD_MODE_TEMPLATE) {
        _LoadResultText("ENGINE_IDS_EDIT_DATE", out);
        return PLVFIELD_STYLE_BLUE | PLVFIELD_RESULT_TEXT;
    }
    CKwzStringW format;
    CKwzStringW query;
    CKwzStringW text;
    int32_t number = 0;
    // Only the format is used here; the other three outputs are required by the parser.
    PlvParseFieldCode(_GetText(), format, query, number, text);
    KwzSystemTime now{};
    _IntGetLocalTime(&now);
    wchar_t result[PLVFIELD_RESULT_SIZE] = {};
    PlvFormatFieldDate(result, PLVFIELD_RESULT_SIZE, format, now);
    out = result;
    return PLVFIELD_RESULT_TEXT;
}
