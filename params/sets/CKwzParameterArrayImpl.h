// The parameter array object behind IKwzParameterArray.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/BaseComObject.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/IKwzParameterArray.h"

// Holds the elements by value in one vector, so destroying the array or cutting its length
// releases what they own. Setting an element passes through Store, which leaves the element as
// owner and the caller's value as a view, while Copy makes deep copies instead.
class CKwzParameterArrayImpl : public BaseComObjectRoot, public IKwzParameterArray {
public:
    CKwzParameterArrayImpl() = default;
    ~CKwzParameterArrayImpl() override = default;

    CKwzParameterArrayImpl(const CKwzParameterArrayImpl&) = delete;
    CKwzParameterArrayImpl& operator=(const CKwzParameterArrayImpl&) = delete;

    int64_t GetCount() override;
    bool SetCount(int64_t count) override;
    bool GetItemValue(int64_t index, CKwzParam& value) override;
    const tagKWZPARAM* GetItemParam(int64_t index) override;
    bool SetItemValue(int64_t index, CKwzParam& value) override;
    IKwzParameterSet* GetSet(int64_t index) override;
    bool SetItemSet(int64_t index, IKwzParameterSet* set) override;
    IKwzParameterArray* GetArray(int64_t index) override;
    bool SetItemArray(int64_t index, IKwzParameterArray* array) override;
    bool Copy(IKwzParameterArray* other) override;
    bool Clear() override;
    IKwzParameterArray* Clone() override;

private:
    bool Contains(int64_t index) const { return index >= 0 && static_cast<uint64_t>(index) < m_items.size(); }
    // Takes over what a freshly built owning value holds; the value becomes a view.
    bool Store(int64_t index, CKwzParam& value);

    // Store and Copy strip the borrowed flag from the elements they fill. Growth may move the
    // storage, which ends the life of pointers obtained from GetItemParam.
    std::vector<CKwzParam> m_items;
};
