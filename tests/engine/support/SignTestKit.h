// Builders for the sign tests: parameter sets of signs and groups, and signs and groups
// with given GUIDs.
#pragma once

#include <string>

#include "engine/styles/signs/CPlvSignManager.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/engine/support/BinDataTestEnv.h"
#include "tests/params/support/TestShapeMapper.h"

inline CKwzParameterSet NewSignSet(const _GUID& guid, const wchar_t* keyword, uint32_t type)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN), false);
    if (guid != _GUID{})
        set.SetGUID(PLVSIGN_ITEM_GUID, guid);
    set.SetString(PLVSIGN_ITEM_TEXT, keyword);
    set.SetUInt(PLVSIGN_ITEM_TYPE, 9, type);
    return set;
}

inline CKwzParameterSet NewGroupSet(const wchar_t* name, uint32_t type)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
    set.SetString(PLVSIGN_ITEM_TEXT, name);
    set.SetUInt(PLVSIGN_ITEM_TYPE, 9, type);
    return set;
}

// A user group with signs of the given first GUID fields, keywords "k<first field>".
inline CPlvSignGroup* AddUserGroup(CPlvSignManager& manager, uint32_t guid, uint32_t type,
                                   std::initializer_list<uint32_t> signs)
{
    CKwzParameterSet set = NewGroupSet((L"group " + std::to_wstring(guid)).c_str(), type);
    CPlvSignGroup* group = manager._NewSignGroup(set, TestGuid(guid));
    for (uint32_t sign : signs)
        group->_InsertSignItem(TestGuid(sign), (L"k" + std::to_wstring(sign)).c_str());
    return group;
}

// The first GUID fields of a group's signs, in order.
inline std::vector<uint32_t> SignOrder(const CPlvSignGroup& group)
{
    std::vector<uint32_t> order;
    for (uint32_t i = 0; i < group._GetCount(); ++i)
        order.push_back(group._GetSign(i)->_GetGUID().Data1);
    return order;
}

// The first GUID fields of the manager's groups, in order.
inline std::vector<uint32_t> GroupOrder(const CPlvSignManager& manager)
{
    std::vector<uint32_t> order;
    for (uint32_t i = 0; i < manager._GetCount(); ++i)
        order.push_back(manager._GetGroup(i)->_GetGUID().Data1);
    return order;
}

// The id mapper of a document as signs see it for binary data: file ids are the ids of
// memory, and a file id read hands out a new reference, as a document's mapper does.
class RefMapper : public TestShapeMapper {
public:
    explicit RefMapper(IPlvBinDataManager& manager) : m_manager(manager) {}
    uint32_t GetID(uint32_t kind, uint32_t fileId) override
    {
        return kind == KWZ_IDMAP_BINDATA ? m_manager.AddRefData(fileId) : fileId;
    }

private:
    IPlvBinDataManager& m_manager;
};
