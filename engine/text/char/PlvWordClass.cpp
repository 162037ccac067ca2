/*
 * Maps cell codes to word classes that are themselves valid codes, so a class can be passed on to
 * PlvIsInWord: 32 fails its test and 65 passes.
 */
#include "engine/text/char/PlvWordClass.h"

#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "engine/text/para/CKwzParaPos.h"
#include "engine/text/para/CPlvPara.h"

namespace {

constexpr uint32_t kIdeographicSpace = 0x3000;

}  // namespace

bool PlvIsInWord(uint32_t code)
{
    if (code > 32)
        return code != kIdeographicSpace;
    return code == KWZ_CH_FIELDBEGIN || code == KWZ_CH_FIELDEND || code == 17 || code == 18 || code == 24;
}

uint32_t PlvGetWordCharClass(const CKwzParaPos& pos, uint32_t code, bool tabAsSpace)
{
    if (code == KWZ_CH_TAB)
        return tabAsSpace ? PLVWORDCLASS_SEPARATOR : PLVWORDCLASS_WORD;
    if (code == KWZ_CH_SHAPEOBJ) {
        CPlvTextCtrl* ctrl = static_cast<CPlvPara*>(pos._GetPara())->_GetTextCtrl(pos._GetPos());
        // A position without a control, or with one that is not inline, keeps its own code.
        return ctrl != nullptr && ctrl->_IsInline() ? PLVWORDCLASS_WORD : code;
    }
    return code;
}
