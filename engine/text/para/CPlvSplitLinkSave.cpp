/*
 * Carries a paragraph's attributes across an edit: _Save packs them into the record and _Restore
 * puts them back. The character shape is taken from the last cell alone, and an empty paragraph
 * saves 0 for it.
 */
#include "engine/text/para/CPlvSplitLinkSave.h"

#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"

void CPlvSplitLinkSave::_Save(const CKwzPara* para)
{
    const auto* plvPara = static_cast<const CPlvPara*>(para);
    const auto breaks = static_cast<uint16_t>(para->_GetBreak() & PLVPARABREAK_EDITABLE);
    // Break bits 0x14 become 0x50 here, clear of the owner's bits 0 and 1; _Restore shifts them
    // back.
    m_flags = static_cast<uint16_t>((m_flags & PLVSPLITLINK_OWNER_FLAGS) | (breaks << PLVSPLITLINK_BREAK_SHIFT));
    m_paraStyle = para->_GetParaStyle();
    m_paraShapeID = static_cast<uint16_t>(plvPara->_GetParaShapeID());
    const uint32_t count = para->_GetCharCount();
    m_charShapeID = count > 0 ? para->_GetCharShapeID(count - 1) : 0;
}

void CPlvSplitLinkSave::_Restore(CPlvList* list, CKwzPara* para) const
{
    list->_SetParaShapeID(para, m_paraShapeID);
    para->_SetParaStyle(static_cast<uint8_t>(m_paraStyle));
    const auto breaks = static_cast<uint8_t>((m_flags & PLVSPLITLINK_BREAKS) >> PLVSPLITLINK_BREAK_SHIFT);
    para->_SetBreak(static_cast<uint8_t>((para->_GetBreak() & ~PLVPARABREAK_EDITABLE) | breaks));
    const uint32_t count = para->_GetCharCount();
    // An empty paragraph has no cell to reshape.
    if (count > 0 && para->_GetCharShapeID(count - 1) != m_charShapeID)
        para->_SetCharShapeID(count - 1, count, m_charShapeID, true, true);
}
