#include "engine/text/para/CKwzParaPos.h"

#include "engine/text/para/CKwzPara.h"

uint32_t CKwzParaPos::_GetLineNo() const
{
    return m_pPara->_GetLineNo(m_nPos);
}

uint8_t CKwzParaPos::_GetBreakFlag() const
{
    return m_pPara->_GetBreak();
}

uint32_t CKwzParaPos::_GetCharSize() const
{
    return m_pPara->_GetCharSize(m_nPos);
}

bool CKwzParaPos::_IsCaretStopPos(uint32_t index, bool stopAtCtrls) const
{
    if (m_pPara->_GetChar(index) < 32 && stopAtCtrls)
        return index >= m_pPara->_GetBufBegin();
    return m_pPara->_IsCaretStop(index);
}
