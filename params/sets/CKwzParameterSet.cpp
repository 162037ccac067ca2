/*
 * Passes calls on to the held set object and converts between its raw nested pointers and the
 * reference-holding wrappers. The set lends out nested pointers without a reference but takes one
 * over when a nested object is stored, so the methods here add a reference in both directions.
 * Clone is the exception, since its result already carries a reference for the caller.
 */
#include "params/sets/CKwzParameterSet.h"

#include "params/sets/CKwzParameterArray.h"

CKwzParameterSet& CKwzParameterSet::operator=(IKwzParameterSet* set)
{
    m_set = set;
    return *this;
}

uint32_t CKwzParameterSet::GetSetID() const
{
    return m_set->GetSetID();
}

int64_t CKwzParameterSet::GetItemCount() const
{
    return m_set->GetItemCount();
}

void CKwzParameterSet::RemoveAll(uint32_t setId)
{
    m_set->RemoveAll(setId);
}

bool CKwzParameterSet::RemoveItem(uint32_t id)
{
    return m_set->RemoveItem(id);
}

bool CKwzParameterSet::ItemExist(uint32_t id) const
{
    return m_set->ItemExist(id);
}

uint16_t CKwzParameterSet::GetType(uint32_t id) const
{
    // A missing id yields the shared empty item rather than null, so its type can be read
    // directly.
    return GetItemParam(id)->type;
}

KWZPOSITION CKwzParameterSet::EnumItem() const
{
    return m_set->EnumItem();
}

uint32_t CKwzParameterSet::NextItem(KWZPOSITION& position, CKwzParam& value) const
{
    return m_set->NextItem(position, value);
}

bool CKwzParameterSet::NextItemID(KWZPOSITION& position, uint32_t& id) const
{
    return m_set->NextItemID(position, id);
}

const tagKWZPARAM* CKwzParameterSet::GetItemParam(uint32_t id) const
{
    return m_set->GetItemParam(id);
}

bool CKwzParameterSet::GetItemValue(uint32_t id, CKwzParam& value) const
{
    return m_set->GetItemValue(id, value);
}

bool CKwzParameterSet::SetItemValue(uint32_t id, CKwzParam& value)
{
    return m_set->SetItemValue(id, value);
}

IKwzParameterSet* CKwzParameterSet::GetSet(uint32_t id) const
{
    return m_set->GetSet(id);
}

IKwzParameterArray* CKwzParameterSet::GetArray(uint32_t id) const
{
    return m_set->GetArray(id);
}

IKwzBinDataManager* CKwzParameterSet::GetBinDataManager(uint32_t id) const
{
    return GetItemParam(id)->GetBinDataManager();
}

bool CKwzParameterSet::IsChanged(uint32_t id, uint32_t number) const
{
    // An item of another type also reads as 0: a text item differs from 5 but not from 0.
    return GetUInt(id) != number;
}

bool CKwzParameterSet::IsChanged64(uint32_t id, uint64_t number) const
{
    return GetUInt64(id) != number;
}

bool CKwzParameterSet::GetItemSet(uint32_t id, CKwzParameterSet& out) const
{
    return out.m_set.Attach(m_set->GetSet(id), true);
}

bool CKwzParameterSet::GetItemArray(uint32_t id, CKwzParameterArray& out) const
{
    // The temporary adds a reference to the borrowed pointer, the assignment shares it with the
    // out wrapper, and the temporary then drops its own.
    out = CKwzParameterArray(m_set->GetArray(id), true);
    return !out.IsEmpty();
}

bool CKwzParameterSet::CreateItemSet(uint32_t id, uint32_t setId, CKwzParameterSet& out)
{
    // The new set's first reference belongs to the stored item, so the wrapper needs one more.
    return out.m_set.Attach(m_set->CreateItemSet(id, setId), true);
}

bool CKwzParameterSet::CreateItemArray(uint32_t id, int64_t count, CKwzParameterArray& out)
{
    out = CKwzParameterArray(m_set->CreateItemArray(id, count), true);
    return !out.IsEmpty();
}

bool CKwzParameterSet::SetItemSet(uint32_t id, const CKwzParameterSet& set)
{
    IKwzParameterSet* nested = set.m_set;
    if (!nested)
        return false;
    // The stored item takes over a reference of its own, released again on failure.
    nested->AddRef();
    return m_set->SetItemSet(id, nested);
}

bool CKwzParameterSet::SetItemArray(uint32_t id, const CKwzParameterArray& array)
{
    IKwzParameterArray* nested = array.GetInterface();
    if (!nested)
        return false;
    // This reference goes to the stored item, and the wrapper passed in keeps its own.
    nested->AddRef();
    return m_set->SetItemArray(id, nested);
}

bool CKwzParameterSet::Merge(const CKwzParameterSet& other)
{
    return m_set->Merge(other.m_set);
}

bool CKwzParameterSet::Clone(CKwzParameterSet& out) const
{
    // The assignment takes over the clone's reference without adding another. When cloning fails,
    // the out wrapper gives up its old set and ends up empty.
    out.m_set = m_set->Clone();
    return !out.IsEmpty();
}

bool CKwzParameterSet::IsEquivalent(const CKwzParameterSet& other, KwzParamCompareFn compare) const
{
    return m_set->IsEquivalent(other.m_set, compare);
}

bool CKwzParameterSet::Clear()
{
    return m_set->Clear();
}

bool CKwzParameterSet::RemoveNullItem()
{
    return m_set->RemoveNullItem();
}
