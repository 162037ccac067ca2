// What the importer's tests read back from a topic's items: the items of a kind, their
// properties, the signs they name, and the sheet's signs and groups.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/filters/support/ImportWorld.h"

inline _GUID MmBuiltIn(uint32_t first)
{
    _GUID guid{};
    guid.Data1 = first;
    return guid;
}

// The topic's items of the kind, in order.
inline std::vector<CPlvSomaComponent*> MmItems(CPlvNeuron* topic, uint32_t ctrlID)
{
    std::vector<CPlvSomaComponent*> items;
    for (int32_t position = 1; topic != nullptr && position <= topic->_GetSomaListCount(); ++position)
        if (CPlvSomaComponent* item = topic->_GetSomaAt(position); item != nullptr && item->_GetCtrlID() == ctrlID)
            items.push_back(item);
    return items;
}

inline CKwzParameterSet MmPropertiesOf(CPlvSomaComponent* item, uint32_t kind)
{
    CKwzParameterSet set(KwzCreateParameterSet(kind), false);
    EXPECT_TRUE(item != nullptr && item->_GetProperty(set));
    return set;
}

// The elements of an array item of the topic's one item of the kind; empty without one.
inline CKwzParameterArray MmArrayOf(CPlvNeuron* topic, uint32_t ctrlID, uint32_t set, uint32_t item)
{
    const std::vector<CPlvSomaComponent*> items = MmItems(topic, ctrlID);
    CKwzParameterArray array;
    if (items.size() == 1)
        MmPropertiesOf(items[0], set).GetItemArray(item, array);
    return array;
}

// The signs the topic's icon markers name, in order.
inline std::vector<_GUID> MmIconSigns(CPlvNeuron* topic)
{
    std::vector<_GUID> signs;
    for (CPlvSomaComponent* item : MmItems(topic, PLVCTRLID_ICONMARKER))
        signs.push_back(MmPropertiesOf(item, PLVSET_ICON_MARKER).GetGUID(0x4000));
    return signs;
}

// The signs listed by the topic's one text marker (528) or resource item (531).
inline std::vector<_GUID> MmListedSigns(CPlvNeuron* topic, uint32_t ctrlID, uint32_t set)
{
    const CKwzParameterArray array = MmArrayOf(topic, ctrlID, set, 0x4001);
    std::vector<_GUID> signs;
    for (int64_t i = 0; !array.IsEmpty() && i < array.GetCount(); ++i)
        signs.push_back(array.GetGUID(i));
    return signs;
}

// A controller of the book's last sheet, released with the holder.
class MmSheetMarker {
public:
    explicit MmSheetMarker(CPlvBook* book)
    {
        CPlvSheet* last = nullptr;
        uint32_t cursor = book->_EnumSheet();
        while (CPlvSheet* sheet = book->_NextSheet(cursor))
            last = sheet;
        m_marker = last->CreateMarker();
    }
    ~MmSheetMarker() { m_marker->Release(); }
    MmSheetMarker(const MmSheetMarker&) = delete;
    MmSheetMarker& operator=(const MmSheetMarker&) = delete;

    IPlvMarker* operator->() const { return m_marker; }
    CPlvSignManager* Signs() const { return m_marker->_GetSignManagerHandler()->GetSignManager(); }
    std::wstring Keyword(const _GUID& sign) const
    {
        IPlvSignItem* item = Signs()->FindItem(sign);
        return item != nullptr && item->GetKeyword() != nullptr ? item->GetKeyword() : L"(none)";
    }
    std::wstring GroupName(const _GUID& guid) const
    {
        IPlvSignGroup* group = Signs()->FindGroup(guid);
        return group != nullptr && group->GetName() != nullptr ? group->GetName() : L"(none)";
    }

private:
    IPlvMarker* m_marker;
};

// Rewrites the theme new sheets are made from with the built-in groups of icons,
// progress, priority and resources, as the application's catalogue has them.
inline void MmThemeWithBuiltInGroups(ImportWorld& world)
{
    CPlvBook* theme = world.NewBook(1);
    uint32_t cursor = theme->_EnumSheet();
    IPlvMarker* marker = theme->_NextSheet(cursor)->CreateMarker();
    CPlvSignManager* signs = marker->_GetSignManagerHandler()->GetSignManager();
    for (const auto& [group, type] : {std::pair{0x169u, PLVSIGN_TYPE_ICON}, std::pair{0xC7u, PLVSIGN_TYPE_ICON},
                                      std::pair{0x63u, PLVSIGN_TYPE_ICON}, std::pair{0x259u, PLVSIGN_TYPE_TEXT}}) {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
        EXPECT_TRUE(set.SetGUID(PLVSIGN_ITEM_GUID, MmBuiltIn(group)) &&
                    set.SetUInt(PLVSIGN_ITEM_TYPE, KWZ_PARAM_ULONG, type) &&
                    set.SetString(PLVSIGN_ITEM_TEXT, L"Built in"));
        EXPECT_NE(signs->_NewSignGroup(set, MmBuiltIn(group)), nullptr);
    }
    marker->Release();
    EXPECT_TRUE(world.world.Save(theme, world.Path("Default.qdmt")));
    theme->Release();
}
