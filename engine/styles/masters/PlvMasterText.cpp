/*
 * Moves text and shape ids between topic text and the masters. The paragraphs of a list form a
 * ring, which is why the end of a walk is the head coming round again and not a null pointer.
 */
#include "engine/styles/masters/PlvMasterText.h"

#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CPlvPara.h"
#include "foundation/CKwzStringW.h"
#include "params/KwzCtrlChar.h"

namespace {

bool HasCtrlChars(const CKwzPara& para)
{
    const uint32_t count = para._GetCharCount();
    for (uint32_t pos = 0; pos < count; ++pos) {
        const uint32_t cell = para._GetChar(pos);
        if (cell < 32 && KwzIsCtrlChar(static_cast<wchar_t>(cell)))
            return true;
    }
    return false;
}

}  // namespace

bool PlvGetParaPlainText(const CKwzPara& para, CKwzStringW& text)
{
    text.Empty();
    const uint32_t count = para._GetCharCount();
    if (count == 0)
        return true;
    // Without controls each cell is one character, so the copy only has to leave out the last
    // cell, the end mark: a count of 4 gives three characters.
    if (!HasCtrlChars(para)) {
        for (uint32_t pos = 0; pos + 1 < count; ++pos) {
            if (!(text += static_cast<wchar_t>(para._GetChar(pos))))
                return false;
        }
        return true;
    }
    for (uint32_t pos = 0; pos < count;) {
        const uint32_t cell = para._GetChar(pos);
        if (cell == 0)
            break;
        const bool keep = cell >= 32 || cell == KWZ_CH_TAB;
        if (keep && !(text += static_cast<wchar_t>(cell)))
            return false;
        // A control can take up several cells, so the step is its unit count; stepping by 1 would
        // take the cells that belong to it for text. A tab is added once and then skipped in the
        // same way.
        pos += cell < 32 ? static_cast<uint32_t>(KwzCtrlCharUnits(static_cast<wchar_t>(cell))) : 1;
    }
    return true;
}

bool PlvGetSingleParaText(const CPlvList* list, CKwzStringW& text)
{
    const CKwzPara* head = list != nullptr ? list->_GetHeadPara() : nullptr;
    // A head that is its own successor is the only paragraph; otherwise text is left as it was.
    if (head == nullptr || head->_GetNext() != head)
        return false;
    return PlvGetParaPlainText(*head, text);
}

bool PlvGetHeadParaShapeIDs(const CPlvList* list, uint32_t& paraShapeID, uint32_t& charShapeID)
{
    const CKwzPara* head = list != nullptr ? list->_GetHeadPara() : nullptr;
    if (head == nullptr)
        return false;
    paraShapeID = static_cast<const CPlvPara*>(head)->_GetParaShapeID();
    charShapeID = head->_GetCharShapeID(0);
    return true;
}

void PlvApplyTextShape(CPlvList* list, uint32_t paraShapeID, uint32_t charShapeID)
{
    CKwzPara* head = list != nullptr ? list->_GetHeadPara() : nullptr;
    if (head == nullptr)
        return;
    CKwzPara* para = head;
    // The test stands at the end because the walk starts on the head, where a leading test would
    // stop it at once.
    do {
        list->_SetParaShapeID(para, paraShapeID);
        para->_SetCharShapeID(0, para->_GetCharCount(), charShapeID, true, true);
        para = para->_GetNext();
    } while (para != head);
}
