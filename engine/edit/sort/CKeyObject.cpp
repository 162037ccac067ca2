// Sort key records: text access and setters.
#include "engine/edit/sort/CKeyObject.h"

bool CKeyObjectTopic::GetText(const wchar_t** text, uint32_t* length) const
{
    // An own text wins even when empty: the pointer is then non-null though the result is false,
    // so the pointer, not the result, tells empty from missing.
    if (m_hasOwnText) {
        *text = m_ownText.c_str();
        *length = static_cast<uint32_t>(m_ownText.size());
        return !m_ownText.empty();
    }
    *text = m_text;
    *length = m_textLength;
    return m_text != nullptr;
}

void CKeyObjectTopic::_SetString(const wchar_t* text)
{
    m_ownText = text != nullptr ? text : L"";
    m_hasOwnText = true;
}

void CKeyObjectTopic::_SetString(const wchar_t* text, uint32_t length)
{
    m_text = text;
    // A null text never keeps a length.
    m_textLength = text != nullptr ? length : 0;
}

bool CKeyObjectParaTPos::GetText(const wchar_t** text, uint32_t* length) const
{
    *text = m_text;
    *length = m_length;
    return m_text != nullptr;
}

void CKeyObjectParaTPos::_Set(const tagPLVTEXTPOS& pos, const wchar_t* text, uint32_t length, uint32_t index)
{
    m_pos = pos;
    // Length 0 drops the pointer too, so an empty paragraph reads as a missing text.
    m_text = length != 0 ? text : nullptr;
    m_length = m_text != nullptr ? length : 0;
    m_paraIndex = index;
}
