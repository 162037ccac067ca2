/*
 * Implements a growable array of owning values and the function that creates it. Writes by index
 * go through SetItemValue, which copies a borrowed value first and then lets Store move ownership
 * into the element, enlarging the array when the index lies past its end. Reads hand out views or
 * pointers into the element storage, so they last only until that element is changed or the
 * storage moves.
 */
#include "params/sets/CKwzParameterArrayImpl.h"

#include <exception>
#include <new>

#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/IKwzParameterSet.h"

int64_t CKwzParameterArrayImpl::GetCount()
{
    return static_cast<int64_t>(m_items.size());
}

bool CKwzParameterArrayImpl::SetCount(int64_t count)
{
    if (count < 0)
        return false;
    try {
        // Shrinking destroys the cut elements, which release what they own. Growing adds empty
        // ones; the noexcept move of CKwzParam carries ownership along when the storage is
        // reallocated.
        m_items.resize(static_cast<size_t>(count));
    } catch (const std::exception&) {
        // Out of memory, or more elements than the address space holds.
        _IntSetLastError(2);
        return false;
    }
    return true;
}

bool CKwzParameterArrayImpl::GetItemValue(int64_t index, CKwzParam& value)
{
    if (!Contains(index))
        return false;
    value = m_items[static_cast<size_t>(index)];
    return true;
}

const tagKWZPARAM* CKwzParameterArrayImpl::GetItemParam(int64_t index)
{
    return Contains(index) ? &m_items[static_cast<size_t>(index)] : KwzParamEmptyItem();
}

bool CKwzParameterArrayImpl::Store(int64_t index, CKwzParam& value)
{
    // Writing index 5 of a 2-element array resizes it to 6 and leaves 2 to 4 empty. INT64_MAX is
    // refused because index + 1 would overflow.
    if (!Contains(index) && (index == INT64_MAX || !SetCount(index + 1)))
        return false;
    CKwzParam& element = m_items[static_cast<size_t>(index)];
    // The assignment releases the old element value and makes a borrowed view; swapping the
    // borrowed flags then leaves the element as the single owner, so the value is released once.
    element = value;
    element.flags &= static_cast<uint16_t>(~KWZ_PARAM_BORROWED);
    value.flags |= KWZ_PARAM_BORROWED;
    return true;
}

bool CKwzParameterArrayImpl::SetItemValue(int64_t index, CKwzParam& value)
{
    if (index < 0)
        return false;
    if (value.IsBorrowed()) {
        // A view has an owner already (perhaps the very element it replaces): the
        // array stores a copy of its own.
        CKwzParam copy;
        return KwzParamCopy(copy, value) && Store(index, copy);
    }
    return Store(index, value);
}

IKwzParameterSet* CKwzParameterArrayImpl::GetSet(int64_t index)
{
    return GetItemParam(index)->GetSet();
}

bool CKwzParameterArrayImpl::SetItemSet(int64_t index, IKwzParameterSet* set)
{
    if (!set)
        return false;
    // The local value owns the caller's reference, so a failed store releases it on return.
    CKwzParam value;
    value.ParamInit(KWZ_PARAM_SET);
    value.value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(set));
    return SetItemValue(index, value);
}

IKwzParameterArray* CKwzParameterArrayImpl::GetArray(int64_t index)
{
    return GetItemParam(index)->GetArray();
}

bool CKwzParameterArrayImpl::SetItemArray(int64_t index, IKwzParameterArray* array)
{
    if (!array)
        return false;
    CKwzParam value;
    value.ParamInit(KWZ_PARAM_ARRAY);
    value.value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(array));
    return SetItemValue(index, value);
}

bool CKwzParameterArrayImpl::Copy(IKwzParameterArray* other)
{
    if (!other)
        return false;
    // The other array may be nested in this one and lose its last reference here.
    const CKwzComPtr<IKwzParameterArray> hold(other, true);
    const int64_t count = other->GetCount();
    if (!SetCount(count))
        return false;
    for (int64_t i = 0; i < count; ++i) {
        CKwzParam& element = m_items[static_cast<size_t>(i)];
        if (!KwzParamCopy(element, *other->GetItemParam(i))) {
            // Only the elements copied so far remain: a failure at index 3 leaves 3 elements.
            m_items.resize(static_cast<size_t>(i));
            return false;
        }
        element.flags &= static_cast<uint16_t>(~KWZ_PARAM_BORROWED);
    }
    return true;
}

bool CKwzParameterArrayImpl::Clear()
{
    // The count stays the same; nested containers are released, not cleared in place.
    for (CKwzParam& element : m_items)
        KwzParamClear(element);
    return true;
}

IKwzParameterArray* CKwzParameterArrayImpl::Clone()
{
    IKwzParameterArray* clone = KwzCreateParameterArray(0);
    if (clone && !clone->Copy(this)) {
        clone->Release();
        return nullptr;
    }
    return clone;
}

IKwzParameterArray* KwzCreateParameterArray(int64_t count)
{
    auto* array = new (std::nothrow) BaseComObject<CKwzParameterArrayImpl>();
    if (!array) {
        _IntSetLastError(2);
        return nullptr;
    }
    // This reference becomes the caller's. If the resize fails, as it does for a negative count,
    // releasing it disposes of the array.
    array->AddRef();
    if (!array->SetCount(count)) {
        array->Release();
        return nullptr;
    }
    return array;
}
