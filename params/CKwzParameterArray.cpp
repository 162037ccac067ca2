/*
 * Typed access layered over the held array's untyped item calls. A setter wraps its argument in a
 * CKwzParam on the stack and sends it through SetItemValue, whose result it answers. A getter goes
 * the other way: it fetches the item through GetItemParam and lets the item give the value in the
 * wanted type. The remaining calls pass straight to the interface, so bounds and growth are
 * decided by the held array.
 */
#include "params/CKwzParameterArray.h"

CKwzParameterArray& CKwzParameterArray::operator=(IKwzParameterArray* array)
{
    // The reference moves in with the bare pointer. To keep the caller's own reference, build a
    // wrapper with addRef set and assign that instead.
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
    // Hands the other array to the one held here, so each wrapper keeps its own array, whereas
    // assigning the wrapper makes both share one.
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

bool CKwzParameterArray::SetInt(int64_t index, uint16_t code, int32_t number)
{
    // The number goes in with its own C++ type, and the code is passed beside it without being
    // checked against that type here.
    CKwzParam value(code, number);
    return m_array->SetItemValue(index, value);
}

bool CKwzParameterArray::SetUInt(int64_t index, uint16_t code, uint32_t number)
{
    CKwzParam value(code, number);
    return m_array->SetItemValue(index, value);
}

bool CKwzParameterArray::SetInt64(int64_t index, uint16_t code, int64_t number)
{
    CKwzParam value(code, number);
    return m_array->SetItemValue(index, value);
}

bool CKwzParameterArray::SetUInt64(int64_t index, uint16_t code, uint64_t number)
{
    CKwzParam value(code, number);
    return m_array->SetItemValue(index, value);
}

bool CKwzParameterArray::SetFloat(int64_t index, uint16_t code, float number)
{
    CKwzParam value(code, number);
    return m_array->SetItemValue(index, value);
}

bool CKwzParameterArray::SetDouble(int64_t index, uint16_t code, double number)
{
    CKwzParam value(code, number);
    return m_array->SetItemValue(index, value);
}

bool CKwzParameterArray::SetString(int64_t index, const wchar_t* text)
{
    CKwzParam value;
    // The short circuit matters: if the text can't be stored in the value, the array is not
    // touched and the answer is false.
    return value.InitString(text) && m_array->SetItemValue(index, value);
}

bool CKwzParameterArray::SetGUID(int64_t index, const _GUID& guid)
{
    CKwzParam value;
    return value.InitGUID(guid) && m_array->SetItemValue(index, value);
}

bool CKwzParameterArray::SetBinData(int64_t index, uint32_t dataId, IKwzBinDataManager* manager)
{
    CKwzParam value;
    // The value must be set up before the array sees it, so a null manager leaves the item at this
    // index as it was.
    return value.InitBinData(dataId, manager, false) && m_array->SetItemValue(index, value);
}

int32_t CKwzParameterArray::GetInt(int64_t index) const
{
    // The pointer is used without a test, so the held array must answer a valid item even for an
    // index outside it.
    return GetItemParam(index)->GetInt();
}

uint32_t CKwzParameterArray::GetUInt(int64_t index) const
{
    return GetItemParam(index)->GetUInt();
}

uint64_t CKwzParameterArray::GetUInt64(int64_t index) const
{
    return GetItemParam(index)->GetUInt64();
}

float CKwzParameterArray::GetFloat(int64_t index) const
{
    return GetItemParam(index)->GetFloat();
}

double CKwzParameterArray::GetDouble(int64_t index) const
{
    return GetItemParam(index)->GetDouble();
}

const wchar_t* CKwzParameterArray::GetString(int64_t index) const
{
    // No copy is made here: the caller gets the very pointer the item answers.
    return GetItemParam(index)->GetString();
}

_GUID CKwzParameterArray::GetGUID(int64_t index) const
{
    return GetItemParam(index)->GetGUID();
}

uint32_t CKwzParameterArray::GetBinData(int64_t index) const
{
    return GetItemParam(index)->GetBinData();
}
