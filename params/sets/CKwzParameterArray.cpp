/*
 * Passes each call straight to the held array object, with no check that one is held; typed
 * getters and setters from the shared template come back here through GetItemParam and
 * SetItemValue.
 */
#include "params/sets/CKwzParameterArray.h"

CKwzParameterArray& CKwzParameterArray::operator=(IKwzParameterArray* array)
{
    m_array = array;
    return *this;
}

int64_t CKwzParameterArray::GetCount() const
{
    return m_array->GetCount();
}

bool CKwzParameterArray::SetCount(int64_t count)
{
    return m_array->SetCount(count);
}

bool CKwzParameterArray::Copy(const CKwzParameterArray& other)
{
    return m_array->Copy(other.m_array);
}

const tagKWZPARAM* CKwzParameterArray::GetItemParam(int64_t index) const
{
    return m_array->GetItemParam(index);
}

bool CKwzParameterArray::GetItemValue(int64_t index, CKwzParam& value) const
{
    return m_array->GetItemValue(index, value);
}

bool CKwzParameterArray::SetItemValue(int64_t index, CKwzParam& value)
{
    return m_array->SetItemValue(index, value);
}
