/*
 * Decides by update mode whether the document date field computes a result; unlike CPlvFieldDate,
 * it answers 0 for PLVFIELD_MODE_REFRESH.
 */
#include "engine/text/field/CPlvFieldDocDate.h"

#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {
CPlvCtrl* MakeFieldDocDate(const PLVCTRLINFO*)
{
    return new CPlvFieldDocDate();
}
}  // namespace

const PLVCTRLINFO CPlvFieldDocDate::s_ctrlInfo = PlvMakeCtrlInfo(PLVCTRLID_FIELD_DOCDATE, MakeFieldDocDate);

uint32_t CPlvFieldDocDate::_Evaluate(CPlvRootNerveCtx*, uint32_t mode, uint32_t, CKwzStringW& out)
{
    switch (mode >> 28) {
        case PLVFIELD_MODE_INSERTED:
        case PLVFIELD_MODE_REFRESH2: return _EvaluateNow(mode, out);
        // A range update computes only in templates: 0x28000000 reaches _EvaluateNow, while
        // 0x20000000 answers 0 and leaves out alone.
        case PLVFIELD_MODE_UPDATE: return (mode & PLVFIELD_MODE_TEMPLATE) ? _EvaluateNow(mode, out) : 0;
        case PLVFIELD_MODE_REFORMAT: return PLVFIELD_RESULT_PREVFORMAT;
        default: return 0;
    }
}
