/*
 * Stores each part of a command's state and marks it as answered, whether or not it was asked for.
 */
#include "params/axon/CKwzAxonState.h"

void CKwzAxonState::SetEnable(int32_t value)
{
    m_nEnable = value;
    _SetUpdateAdd(AXON_QUERY_ENABLE);
}

void CKwzAxonState::SetSelect(int32_t value)
{
    m_nSelect = value;
    _SetUpdateAdd(AXON_QUERY_SELECT);
}

void CKwzAxonState::SetText(const wchar_t* text)
{
    if (text)
        m_strText = text;
    else
        m_strText.Empty();
    _SetUpdateAdd(AXON_QUERY_TEXT);
}
