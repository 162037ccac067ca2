/*
 * Computes the text of a static date field from its code. PlvParseStaticDate fills the kind,
 * preset and time, and KwzFormatDate then writes either the preset or the stored time. The
 * defaults set before parsing hold for whatever the code does not give.
 */
#include "engine/text/field/CPlvFieldStaticDate.h"

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/PlvFieldCode.h"
#include "foundation/CKwzDatePresets.h"

namespace {
CPlvCtrl* MakeFieldStaticDate(const PLVCTRLINFO*)
{
    return new CPlvFieldStaticDate();
}
}  // namespace

const PLVCTRLINFO CPlvFieldStaticDate::s_ctrlInfo = PlvMakeCtrlInfo(PLVCTRLID_FIELD_STATICDATE, MakeFieldStaticDate);

uint32_t CPlvFieldStaticDate::_Evaluate(CPlvRootNerveCtx*, uint32_t mode, uint32_t, CKwzStringW& out)
{
    switch (mode >> 28) {
        case PLVFIELD_MODE_INSERTED:
        case PLVFIELD_MODE_REFRESH2: break;
        case PLVFIELD_MODE_REFORMAT: return PLVFIELD_RESULT_PREVFORMAT;
        default: return 0;
    }
    if (mode & PLVFIELD_MODE_TEMPLATE) {
        _LoadResultText("ENGINE_IDS_STATIC_DATE", out);
        return PLVFIELD_RESULT_TEXT;
    }
    // Kept when the code cannot be read: kind 0 and no preset.
    int kind = 0;
    int64_t preset = KWZ_DATE_PRESET;
    KwzSystemTime time{};
    // A code without every calendar field still gives its kind and preset.
    PlvParseStaticDate(_GetText(), kind, preset, time);
    wchar_t result[PLVFIELD_RESULT_SIZE] = {};
    // KWZ_DATE_PRESET itself means no preset; any other value wins over the stored time.
    if (preset != KWZ_DATE_PRESET)
        KwzFormatDate(preset, result, PLVFIELD_RESULT_SIZE, kind, 0);
    else
        KwzFormatDate(time, result, PLVFIELD_RESULT_SIZE, kind, 0);
    out = result;
    return PLVFIELD_RESULT_TEXT;
}
