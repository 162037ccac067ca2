/*
 * Covers the base behaviour shared by text controls: identity and chain links, the property set,
 * cloning, binary and XML storage, menu entries, and the updates a control triggers where it
 * stands in text. A small TestCtrl stands for a concrete kind, and its static info record selects
 * the id and an optional member table. Storage tests write through a block and load the result
 * into a second control, with the header handled before the body. The later tests place controls
 * in a list tied to a sheet's nerve, clear the pending flags, act, and then look at which flags
 * were raised.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/view/IPlvMenuBuilder.h"
#include "foundation/CKwzComPtr.h"
#include "params/PlvHostIds.h"
#include "params/sets/KwzParamExchange.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/CKWZXML.h"
#include "storage/xml/IKWZXMLDocument.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/storage/support/RecordBlockBytes.h"

namespace {

// A field-like kind with an item id and one member exchanged through a member table.
class TestCtrl : public CPlvCtrl {
public:
    // The two records differ in id and in having a member table, so one class can play two kinds,
    // with or without directly exchanged members.
    static const PLVCTRLINFO s_info;
    static const PLVCTRLINFO s_tableInfo;

    explicit TestCtrl(const PLVCTRLINFO* info = &s_info) : m_info(info) {}
    const PLVCTRLINFO* _GetCtrlInfo() const override { return m_info; }
    uint32_t _GetItemID() const override { return m_itemId; }
    void _SetItemID(uint32_t id) override
    {
        // Reports the write before the id changes. A kept CPlvChainIDIndex relies on this call to
        // stop standing when a chained control gets another id; without it the index would keep
        // answering from old ids.
        PlvNoteItemIDWrite(this);
        m_itemId = id;
    }

    uint16_t m_width = 0;

private:
    const PLVCTRLINFO* m_info;
    uint32_t m_itemId = 0;
};

CPlvCtrl* MakeTest(const PLVCTRLINFO* info)
{
    return new TestCtrl(info);
}

// Item 1: the width, accepted from 1 to 500.
const KWZPARAMFIELD* WidthTable()
{
    // A function-local static is built on first use, so the table is ready when the static info
    // record below asks for it during start-up.
    static const KWZPARAMFIELD table[] = {
        {1, 1,
         [] {
             // The table stores the member's byte offset, measured on a real object because
             // TestCtrl has virtual functions and offsetof is not guaranteed for such a class.
             TestCtrl probe;
             return static_cast<uint64_t>(reinterpret_cast<char*>(&probe.m_width) - reinterpret_cast<char*>(&probe));
         }(),
         500, KWZ_PF_UINT16, KWZ_PF_NOBIT, 0, nullptr, nullptr},
        {0, 0, 0, 0, KWZ_PF_END, 0, 0, nullptr, nullptr},
    };
    return table;
}

const PLVCTRLINFO TestCtrl::s_info = PlvMakeCtrlInfo(PLVCTRLID_FIELD_PATH, MakeTest);
const PLVCTRLINFO TestCtrl::s_tableInfo = PlvMakeCtrlInfo(PLVCTRLID_COLDEF, MakeTest, WidthTable());

CKwzParameterSet NewSet(uint32_t setId)
{
    return CKwzParameterSet(KwzCreateParameterSet(setId), false);
}

// Puts the earlier throw mode back when the scope ends, even if a failed assertion returns early,
// so that one test cannot change how errors surface in the next.
class ThrowModeGuard {
public:
    explicit ThrowModeGuard(bool on) : m_previous(KwzSetThrowMode(on)) {}
    ~ThrowModeGuard() { KwzSetThrowMode(m_previous); }

private:
    bool m_previous;
};

// Reads what a writing block produced, the way a load reads a document.
template <typename Read>
void ReadBack(const Bytes& bytes, Read read)
{
    // The reader lives just for this call, so the callback must not keep the block it is given.
    BlockReader reader(bytes);
    read(*reader);
}

void WriteCtrl(CKwzDataBlock& block, CPlvCtrl& ctrl)
{
    // The true call writes the control's header inside the open record 116. The false call writes
    // the body one level deeper and opens its own records, so 116 has to be closed first.
    block.BeginRecord(116);
    ctrl._Archive(block, true);
    block.EndRecord();
    block.IncLevel();
    ctrl._Archive(block, false);
    block.DecLevel();
    // An empty record after the control lets the reading side prove that the control's load stops
    // at its own data.
    block.BeginRecord(117);
    block.EndRecord();
}

void ReadCtrl(CKwzDataBlock& block, CPlvCtrl& ctrl)
{
    // Mirrors the writing order: the header is read while record 116 is open, and the record is
    // closed before the body is looked for.
    ASSERT_EQ(block.ReadRecord(116), 116u);
    ctrl._Archive(block, true);
    block.EndRecord();
    ctrl._Archive(block, false);
    // The record after the control is left for the caller.
    EXPECT_EQ(block.PeekRecord(), 117u);
}

struct MenuEntry {
    int32_t kind;
    int32_t position;
    uint32_t command;
    std::wstring caption;
    int32_t enable;
    int32_t check;
};

class MenuRecorder : public IPlvMenuBuilder {
public:
    bool AddMenuItem(int32_t kind, int32_t position, uint32_t command, const wchar_t* caption, int32_t enable,
                     int32_t check) override
    {
        // The caption is copied into a std::wstring, so the recorded entry does not depend on the
        // caller's buffer.
        entries.push_back({kind, position, command, caption, enable, check});
        return true;
    }
    std::vector<MenuEntry> entries;
};

// Supplies two texts and returns false for other keys. The modify format deliberately starts with
// %d, a conversion for which the menu code has no argument.
bool HostFormat(const char*, const char* key, wchar_t* buffer, int capacity)
{
    if (std::strcmp(key, "ENGINE_IDS_FIELD_NAME_PATH") == 0)
        std::wcsncpy(buffer, L"Path", static_cast<size_t>(capacity));
    else if (std::strcmp(key, "ENGINE_IDS_FIELD_MODIFY_FORMAT") == 0)
        std::wcsncpy(buffer, L"%d%s", static_cast<size_t>(capacity));
    else
        return false;
    return true;
}

}  // namespace

TEST(CPlvCtrl, BaseAnswersOfTheInterface)
{
    TestCtrl ctrl;
    // Starts as a non-null pointer, so the check below proves that a refused interface request
    // clears it.
    void* object = &ctrl;
    EXPECT_EQ(ctrl.QueryInterface(_GUID{}, &object), KWZ_E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    // Both calls answer 1, so taking and dropping a reference does not end the object's life and
    // the test can keep it on the stack.
    EXPECT_EQ(ctrl.AddRef(), 1u);
    EXPECT_EQ(ctrl.Release(), 1u);
    EXPECT_EQ(ctrl.GetCtrlCh(), 3u);
    EXPECT_EQ(ctrl.GetCtrlID(), PLVCTRLID_FIELD_PATH);
    EXPECT_EQ(ctrl._GetArchiveID(), PLVCTRLID_FIELD_PATH);
    EXPECT_EQ(ctrl.GetCtrlObject(), nullptr);
    EXPECT_EQ(ctrl.GetText(), nullptr);
    EXPECT_FALSE(ctrl.SetText(L"x"));
    EXPECT_EQ(ctrl._GetSubList(-1), nullptr);
    EXPECT_EQ(ctrl._GetSubListIndex(nullptr), -1);
    EXPECT_EQ(ctrl._GetBaseLineRatio(nullptr), -1);
    EXPECT_EQ(ctrl.GetParameterSet(), nullptr);
}

TEST(CPlvCtrl, IdsAndSerialsAndTheChain)
{
    TestCtrl a, b;
    a._SetCtrlSerial(77);
    EXPECT_EQ(a.GetCtrlSerial(), 77u);
    // The two directions are set separately; linking a to b does not give b its previous control.
    a._SetNextLink(&b);
    b._SetPrevLink(&a);
    EXPECT_EQ(a.GetNextCtrl(), &b);
    EXPECT_EQ(b.GetPrevCtrl(), &a);
    EXPECT_EQ(a.GetPrevCtrl(), nullptr);
    a._SetItemID(5);
    EXPECT_EQ(a.GetItemID(), 5u);
}

TEST(CPlvCtrl, LinkPassAssignsItemIdsNoEarlierControlCarries)
{
    const struct {
        uint32_t id;
        bool changes;
    } cases[] = {{0, true},          {0x80000000, true}, {0x80000007, true},
                 {0x40000000, true}, {5, false},         {0x40000005, false}};
    for (const auto& c : cases) {
        TestCtrl first, second, ctrl;
        first._SetItemID(0x40000000 | 9);
        second._SetItemID(3);
        // Forward links suffice here, because the lookup starts at first and follows the chain
        // from there.
        first._SetNextLink(&second);
        ctrl._SetItemID(c.id);
        EXPECT_EQ(PlvValidateItemID(&ctrl, &first), c.changes) << std::hex << c.id;
        const uint32_t id = ctrl._GetItemID();
        EXPECT_TRUE(PlvIsAssignedID(id));
        if (c.changes) {
            EXPECT_EQ(id & PLVCTRL_ID_LINKED, PLVCTRL_ID_LINKED);
            // The first control's id is 0x40000009, whose low bits are 9. Comparing the masked
            // values catches a clash that the bit 30 mark would otherwise hide.
            EXPECT_NE(id & PLVCTRL_ID_MASK, 9u);
            EXPECT_NE(id & PLVCTRL_ID_MASK, 3u);
        } else {
            EXPECT_EQ(id, c.id);
        }
    }
    // An invalid id whose low bits another control carries gets a fresh one.
    TestCtrl first, ctrl;
    first._SetItemID(7);
    ctrl._SetItemID(0x80000007);
    EXPECT_TRUE(PlvValidateItemID(&ctrl, &first));
    EXPECT_NE(ctrl._GetItemID() & PLVCTRL_ID_MASK, 7u);
    // A valid id stays even when another control carries it.
    ctrl._SetItemID(7);
    EXPECT_FALSE(PlvValidateItemID(&ctrl, &first));
    EXPECT_EQ(ctrl._GetItemID(), 7u);

    // Serials are checked without a chain, so their form decides alone: these three are replaced
    // by marked values, while 12 further down stays.
    for (uint32_t serial : {0u, 0x80000001u, 0xC0000000u}) {
        ctrl._SetCtrlSerial(serial);
        EXPECT_TRUE(PlvValidateCtrlSerial(&ctrl));
        EXPECT_TRUE(PlvIsAssignedID(ctrl._GetCtrlSerial()));
        EXPECT_EQ(ctrl._GetCtrlSerial() & PLVCTRL_ID_LINKED, PLVCTRL_ID_LINKED);
    }
    ctrl._SetCtrlSerial(12);
    EXPECT_FALSE(PlvValidateCtrlSerial(&ctrl));
    EXPECT_EQ(ctrl._GetCtrlSerial(), 12u);
}

// Both ways of looking: the ids taken in as the chain is looked at, and the map's kept
// index, which the controls joining the chain are added to.
TEST(CPlvCtrl, LinkPassRecordOfChainIdsTakesInControlsAppendedLater)
{
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "kept index" : "taken in");
        TestCtrl first, second;
        first._SetItemID(0x40000000 | 9);
        CPlvChainIDs chainIDs;
        CPlvChainIDIndex index;
        if (indexed) {
            // The index takes in the chain before it is handed over, so that lookups through
            // chainIDs can answer from it.
            index._Take(&first);
            chainIDs._UseIndex(&index);
        }
        TestCtrl ctrl;
        // The low bits are 9, as in the first control's 0x40000009, so they cannot be kept and a
        // fresh number is needed.
        ctrl._SetItemID(0x80000009);
        EXPECT_TRUE(PlvValidateItemID(&ctrl, &first, chainIDs));
        EXPECT_EQ(ctrl._GetItemID() & PLVCTRL_ID_LINKED, PLVCTRL_ID_LINKED);
        EXPECT_NE(ctrl._GetItemID() & PLVCTRL_ID_MASK, 9u);

        // The chain grows after the first look; the next one sees the appended control.
        second._SetItemID(3);
        first._SetNextLink(&second);
        // Announces the control after it has been linked. A kept index learns of the new id this
        // way, and the lookup below must then avoid 3 as well as 9.
        chainIDs._Joined(&second);
        TestCtrl later;
        later._SetItemID(0x80000003);
        EXPECT_TRUE(PlvValidateItemID(&later, &first, chainIDs));
        EXPECT_NE(later._GetItemID() & PLVCTRL_ID_MASK, 3u);
        EXPECT_NE(later._GetItemID() & PLVCTRL_ID_MASK, 9u);

        // Low bits no control carries are kept, marked with bit 30; an assigned id stays.
        TestCtrl free;
        free._SetItemID(0x80000004);
        EXPECT_TRUE(PlvValidateItemID(&free, &first, chainIDs));
        EXPECT_EQ(free._GetItemID(), 0x40000004u);
        TestCtrl assigned;
        assigned._SetItemID(3);
        EXPECT_FALSE(PlvValidateItemID(&assigned, &first, chainIDs));
        EXPECT_EQ(assigned._GetItemID(), 3u);
    }
}

// The kept ids stand until an id is written to a control linked into a chain: a control
// outside every chain may be given ids freely.
TEST(CPlvCtrl, KeptChainIdsStandUntilAChainedIdIsWritten)
{
    TestCtrl first, second, loose;
    first._SetItemID(5);
    second._SetItemID(6);
    first._SetNextLink(&second);
    // The back link matters: second has no next control, so this is what shows that it belongs to
    // a chain when its id is written.
    second._SetPrevLink(&first);
    CPlvChainIDIndex index;
    // An index that has taken in nothing does not stand.
    EXPECT_FALSE(index._Stands());
    index._Take(&first);
    EXPECT_TRUE(index._Stands());
    EXPECT_TRUE(index._Carries(5));
    EXPECT_TRUE(index._Carries(6));
    // The control is linked to nothing, so its new id cannot make the kept ids wrong.
    loose._SetItemID(7);
    EXPECT_TRUE(index._Stands());
    second._SetItemID(8);
    EXPECT_FALSE(index._Stands());
    // Taking the chain in again makes the index stand with the current ids, now including 8.
    index._Take(&first);
    EXPECT_TRUE(index._Carries(8));
    index._Forget();
    EXPECT_FALSE(index._Stands());
    EXPECT_FALSE(index._Carries(5));
}

TEST(CPlvCtrl, NameLivesInThePropertySet)
{
    TestCtrl ctrl;
    EXPECT_EQ(ctrl.GetName(), nullptr);
    // Clearing a name that was never set succeeds without creating a property set.
    EXPECT_TRUE(ctrl.SetName(L""));
    EXPECT_TRUE(ctrl.SetName(nullptr));
    EXPECT_EQ(ctrl.GetParameterSet(), nullptr);

    EXPECT_TRUE(ctrl.SetName(L"Total"));
    ASSERT_NE(ctrl.GetParameterSet(), nullptr);
    EXPECT_EQ(ctrl._GetPropertySet().GetSetID(), PLVSET_CTRL_PROPERTY);
    EXPECT_STREQ(ctrl.GetName(), L"Total");
    EXPECT_STREQ(ctrl._GetPropertySet().GetString(PLVCTRL_NAME_ITEM), L"Total");

    // Clearing the name drops a set that has nothing else, and keeps one that has.
    EXPECT_TRUE(ctrl.SetName(L""));
    EXPECT_EQ(ctrl.GetParameterSet(), nullptr);
    EXPECT_TRUE(ctrl.SetName(L"Total"));
    // A second item makes the difference: clearing the name now removes just the name item and the
    // set stays.
    ctrl._GetPropertySet().SetInt(9, KWZ_PARAM_INT32, 4);
    EXPECT_TRUE(ctrl.SetName(nullptr));
    ASSERT_NE(ctrl.GetParameterSet(), nullptr);
    EXPECT_EQ(ctrl.GetName(), nullptr);
    EXPECT_EQ(ctrl._GetPropertySet().GetInt(9), 4);
}

TEST(CPlvCtrl, PropertiesTravelAsNestedSet560)
{
    TestCtrl ctrl;
    // Without item 560 the own set stays as it is.
    CKwzParameterSet plain = NewSet(1);
    plain.SetInt(2, KWZ_PARAM_INT32, 3);
    EXPECT_TRUE(ctrl.SetProperties(plain.GetInterface()));
    EXPECT_EQ(ctrl.GetParameterSet(), nullptr);
    CKwzParameterSet emptyNested = NewSet(1);
    CKwzParameterSet nested;
    // The nested set exists but is empty, and that too must not create a set on the control.
    ASSERT_TRUE(emptyNested.CreateItemSet(PLVSET_CTRL_PROPERTY, PLVSET_CTRL_PROPERTY, nested));
    EXPECT_TRUE(ctrl.SetProperties(emptyNested.GetInterface()));
    EXPECT_EQ(ctrl.GetParameterSet(), nullptr);

    CKwzParameterSet in = NewSet(1);
    ASSERT_TRUE(in.CreateItemSet(PLVSET_CTRL_PROPERTY, PLVSET_CTRL_PROPERTY, nested));
    nested.SetString(PLVCTRL_NAME_ITEM, L"Named");
    nested.SetInt(0x4001, KWZ_PARAM_INT32, -8);
    EXPECT_TRUE(ctrl.SetProperties(in.GetInterface()));
    EXPECT_STREQ(ctrl.GetName(), L"Named");
    // Merged, not replaced.
    CKwzParameterSet more = NewSet(1);
    ASSERT_TRUE(more.CreateItemSet(PLVSET_CTRL_PROPERTY, PLVSET_CTRL_PROPERTY, nested));
    nested.SetInt(0x4002, KWZ_PARAM_INT32, 1);
    EXPECT_TRUE(ctrl.SetProperties(more.GetInterface()));
    // Three items remain: the name and 0x4001 from the first call, and 0x4002 from the second.
    EXPECT_EQ(ctrl._GetPropertySet().GetItemCount(), 3);

    // Out: item 560 made, or emptied and refilled.
    CKwzParameterSet out = NewSet(1);
    EXPECT_TRUE(ctrl.GetProperties(out.GetInterface()));
    CKwzParameterSet got;
    ASSERT_TRUE(out.GetItemSet(PLVSET_CTRL_PROPERTY, got));
    EXPECT_EQ(got.GetSetID(), PLVSET_CTRL_PROPERTY);
    EXPECT_STREQ(got.GetString(PLVCTRL_NAME_ITEM), L"Named");
    EXPECT_EQ(got.GetInt(0x4001), -8);
    // A stray item is planted in the caller's set. Its absence after the next call shows that the
    // nested set is emptied before it is filled again.
    got.SetInt(0x7777, KWZ_PARAM_INT32, 1);
    EXPECT_TRUE(ctrl.GetProperties(out.GetInterface()));
    ASSERT_TRUE(out.GetItemSet(PLVSET_CTRL_PROPERTY, got));
    EXPECT_FALSE(got.ItemExist(0x7777));
    EXPECT_EQ(got.GetItemCount(), 3);

    // A selective request without item 560 gets none.
    CKwzParameterSet selective = NewSet(1);
    // This item makes the request selective: items the caller did not list are left out, even
    // though the control has properties to give.
    selective.SetInt(KWZ_PF_STORE_MODE_ID, KWZ_PARAM_INT32, 1);
    EXPECT_TRUE(ctrl.GetProperties(selective.GetInterface()));
    EXPECT_FALSE(selective.ItemExist(PLVSET_CTRL_PROPERTY));

    EXPECT_FALSE(ctrl.GetProperties(nullptr));
    EXPECT_FALSE(ctrl.SetProperties(nullptr));
}

TEST(CPlvCtrl, MemberTableExchangesWithinItsRange)
{
    TestCtrl ctrl(&TestCtrl::s_tableInfo);
    CKwzParameterSet in = NewSet(1);
    in.SetUInt(1, KWZ_PARAM_UINT16, 250);
    EXPECT_TRUE(ctrl.SetProperties(in.GetInterface()));
    EXPECT_EQ(ctrl.m_width, 250);
    // 900 is above the upper limit of 500. The call still succeeds, but the member keeps 250, so a
    // true result does not mean that the value was taken.
    in.SetUInt(1, KWZ_PARAM_UINT16, 900);
    EXPECT_TRUE(ctrl.SetProperties(in.GetInterface()));
    EXPECT_EQ(ctrl.m_width, 250);

    CKwzParameterSet out = NewSet(1);
    EXPECT_TRUE(ctrl.GetProperties(out.GetInterface()));
    EXPECT_EQ(out.GetUInt(1), 250u);
    EXPECT_FALSE(out.ItemExist(PLVSET_CTRL_PROPERTY));
}

TEST(CPlvCtrl, CloneCopiesKindAndProperties)
{
    TestCtrl ctrl;
    ctrl._SetCtrlSerial(4);
    ctrl.SetName(L"Copy me");
    CPlvCtrl* copy = ctrl._Clone(nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetCtrlID(), ctrl.GetCtrlID());
    EXPECT_STREQ(copy->GetName(), L"Copy me");
    // Different set objects mean that the properties were copied rather than shared; renaming the
    // original below leaves the copy's name alone.
    EXPECT_NE(copy->GetParameterSet(), ctrl.GetParameterSet());
    // The serial is not cloned. The copy starts with 0, which counts as unassigned, rather than
    // repeating 4.
    EXPECT_EQ(copy->GetCtrlSerial(), 0u);
    ctrl.SetName(L"Changed");
    EXPECT_STREQ(copy->GetName(), L"Copy me");
    // The clone belongs to the caller, who has to delete it.
    delete copy;

    TestCtrl bare;
    CPlvCtrl* bareCopy = bare._Clone(nullptr);
    ASSERT_NE(bareCopy, nullptr);
    EXPECT_EQ(bareCopy->GetParameterSet(), nullptr);
    delete bareCopy;
}

TEST(CPlvCtrl, BinaryFormRoundTripsRecord137)
{
    TestCtrl ctrl;
    ctrl.SetName(L"Stored");
    ctrl._GetPropertySet().SetInt(0x4001, KWZ_PARAM_INT32, -2);
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { WriteCtrl(block, ctrl); });
    // Header record 116 holds the archive id; the body is record 137 one level deeper.
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(bytes[0] | (bytes[1] & 0x3) << 8, 116);
    // The id follows the four-byte record header, lowest byte first. Header and id take 8 bytes,
    // so the next record starts at offset 8.
    const uint32_t id = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | static_cast<uint32_t>(bytes[7]) << 24;
    EXPECT_EQ(id, PLVCTRLID_FIELD_PATH);
    EXPECT_EQ(bytes[8] | (bytes[9] & 0x3) << 8, 137);
    // The record number fills the low ten bits of the header and the level the next ten. Level 1
    // therefore appears as 1 in the upper six bits of the second byte, with nothing added from the
    // third.
    EXPECT_EQ((bytes[9] >> 2 | (bytes[10] & 0xF) << 6), 1);

    TestCtrl back;
    ReadBack(bytes, [&](CKwzDataBlock& block) { ReadCtrl(block, back); });
    EXPECT_STREQ(back.GetName(), L"Stored");
    EXPECT_EQ(back._GetPropertySet().GetInt(0x4001), -2);
    EXPECT_EQ(back._GetPropertySet().GetSetID(), PLVSET_CTRL_PROPERTY);
}

TEST(CPlvCtrl, BinaryFormWithoutPropertiesWritesNoRecord137)
{
    TestCtrl ctrl;
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { WriteCtrl(block, ctrl); });
    // Record 116 takes a 4-byte header and a 4-byte id; the empty closing record adds just its
    // 4-byte header, 12 in all.
    EXPECT_EQ(bytes.size(), 8u + 4u);
    TestCtrl back;
    // Loading from a body without record 137 leaves existing properties in place, which a control
    // without a name could not show.
    back.SetName(L"Kept");
    ReadBack(bytes, [&](CKwzDataBlock& block) { ReadCtrl(block, back); });
    EXPECT_STREQ(back.GetName(), L"Kept");
}

TEST(CPlvCtrl, LoadingAnotherKindsRecordRaisesTheArchiveError)
{
    TestCtrl ctrl;
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { WriteCtrl(block, ctrl); });
    // This control's id is that of a column definition, while the stored header carries the
    // field's id, so the header check must fail.
    TestCtrl other(&TestCtrl::s_tableInfo);
    // Throw mode has to be on for the archive error to arrive as a C++ exception, here of type
    // uint32_t.
    ThrowModeGuard guard(true);
    ReadBack(bytes, [&](CKwzDataBlock& block) {
        ASSERT_EQ(block.ReadRecord(116), 116u);
        EXPECT_THROW(other._Archive(block, true), uint32_t);
    });
}

TEST(CPlvCtrl, BrokenRecord137RaisesTheArchiveErrorAndKeepsTheProperties)
{
    // A record 137 whose set claims far more items than its body holds.
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
        block.BeginRecord(137);
        const uint8_t body[] = {0x30, 0x02, 0xFF, 0xFF, 0xFF, 0x7F};
        block._Write(body, sizeof body);
        block.EndRecord();
    });
    TestCtrl ctrl;
    // The name is set before the failing load, so the last check can tell untouched properties
    // from partly replaced ones.
    ctrl.SetName(L"Kept");
    ThrowModeGuard guard(true);
    ReadBack(bytes, [&](CKwzDataBlock& block) { EXPECT_THROW(ctrl._Archive(block, false), uint32_t); });
    EXPECT_STREQ(ctrl.GetName(), L"Kept");
}

TEST(CPlvCtrl, XmlFormRoundTripsMCtrl)
{
    CKwzComPtr<IKWZXMLDocument> document(
        GetXMLFactory()->GetDOMImplementation()->createDocument(nullptr, nullptr, nullptr));
    CKwzComPtr<IKWZXMLElement> root(document->createElement(L"m:p"));
    document->appendChild(root);
    CKwzXMLBlock block;
    block._SetXMLDoc(document);
    block._SetParentElement(root);
    // Mode 2 makes the block write and mode 1, set further down, makes it read; the same
    // _XMLArchive call serves both directions.
    block.SetAccessMode(2);

    TestCtrl bare;
    bare._XMLArchive(block);
    EXPECT_EQ(CKwzComPtr<IKWZXMLNode>(root->getFirstChild()), nullptr);

    TestCtrl ctrl;
    ctrl.SetName(L"In <xml> & out");
    ctrl._GetPropertySet().SetInt(0x4001, KWZ_PARAM_INT32, -2);
    ctrl._XMLArchive(block);
    // The control moves into its own element while writing and must restore the parent, or later
    // siblings would end up inside it.
    EXPECT_EQ(block._GetParentElement(), root);
    CKwzComPtr<IKWZXMLElement> element(CKwzXMLBlock::_FindChildElement(root, L"m:ctrl"));
    ASSERT_TRUE(element);
    CKwzComPtr<IKWZXMLElement> set(CKwzXMLBlock::_FindChildElement(element, L"m:parameterSet"));
    ASSERT_TRUE(set);
    EXPECT_STREQ(set->getAttribute(L"m:setId"), L"560");
    // The two items are the name and 0x4001.
    EXPECT_STREQ(set->getAttribute(L"m:count"), L"2");

    block.SetAccessMode(1);
    TestCtrl back;
    back._XMLArchive(block);
    EXPECT_STREQ(back.GetName(), L"In <xml> & out");
    EXPECT_EQ(back._GetPropertySet().GetInt(0x4001), -2);
    EXPECT_EQ(back._GetPropertySet().GetSetID(), PLVSET_CTRL_PROPERTY);

    // No "m:ctrl": the properties stay as they are.
    CKwzComPtr<IKWZXMLElement> empty(document->createElement(L"m:p"));
    block._SetParentElement(empty);
    back._XMLArchive(block);
    EXPECT_STREQ(back.GetName(), L"In <xml> & out");

    // An "m:ctrl" deeper down belongs to a nested element (a child topic's branch), not
    // to the element being read.
    CKwzComPtr<IKWZXMLElement> outer(document->createElement(L"m:topic"));
    CKwzComPtr<IKWZXMLElement> nested(document->createElement(L"m:topicBranch"));
    outer->appendChild(nested);
    // Appending an element that already has a parent moves it, as the DOM defines, so the
    // populated element now sits two levels below outer.
    nested->appendChild(element);
    block._SetParentElement(outer);
    TestCtrl parentTopic;
    parentTopic._XMLArchive(block);
    EXPECT_EQ(parentTopic.GetName(), nullptr);
}

TEST(CPlvCtrl, ModifyMenuEntryCarriesTheHexCaption)
{
    // With no string source installed, the caption uses the built-in wording with the control id
    // in braces.
    PlvLoadStringProc::Scoped texts(nullptr);
    // The four id characters include one above 0x7F. It must come out as 00f0, not as a
    // sign-extended value.
    static const PLVCTRLINFO unnamed = PlvMakeCtrlInfo(PlvMakeCtrlID("t\xF0 3"), MakeTest);
    MenuRecorder menu;
    TestCtrl plain(&unnamed);
    EXPECT_TRUE(plain._AddMenuItems(7, &menu));
    ASSERT_EQ(menu.entries.size(), 1u);
    const MenuEntry& entry = menu.entries[0];
    EXPECT_EQ(entry.kind, 7);
    EXPECT_EQ(entry.position, -1);
    EXPECT_EQ(entry.command, PLVCTRL_CMD_MODIFY);
    EXPECT_EQ(entry.enable, 1);
    EXPECT_EQ(entry.check, 0);
    // "Modify {t\xF0 3}(&M)..." in four hex digits per character.
    const std::wstring expected =
        L"U+004d006f006400690066007900200"
        L"07b007400f000200033007d00280026004d0029002e002e002e";
    EXPECT_EQ(entry.caption, expected);

    // A format from the string table takes the description for its first "%s" only;
    // its other conversions stay text and read no argument.
    PlvLoadStringProc::Install(HostFormat);
    static const PLVCTRLINFO path = PlvMakeCtrlInfo(PLVCTRLID_FIELD_PATH, MakeTest);
    TestCtrl field(&path);
    // The entry reference above points into this vector and must not be used once it is cleared.
    menu.entries.clear();
    EXPECT_TRUE(field._AddMenuItems(1, &menu));
    ASSERT_EQ(menu.entries.size(), 1u);
    // The text behind the digits is "%dPath": 0025 0064 are the characters of %d, left as they
    // are, and the rest is the description put in for %s.
    EXPECT_EQ(menu.entries[0].caption, L"U+002500640050006100740068");
    EXPECT_FALSE(field._AddMenuItems(1, nullptr));
}

// ---- Controls that stand in text ------------------------------------------------------------

namespace {

// Paragraph 0 holds a field that is not editable, paragraph 1 a column definition and
// an editable field; the list's owner stands in a sheet's map.
class AnchoredCtrlTest : public ::testing::Test {
protected:
    // Prepares the owner's nerve before the list is filled, so the list's controls can reach the
    // sheet through their owner.
    void SetUp() override
    {
        owner.m_nerve = &nerve;
        FillList(list, &owner, L"[a]|[!b]");
        def = new CPlvColDef;
        ASSERT_TRUE(def->_InitCtrl(nullptr, nullptr));
        ASSERT_TRUE(list._InsertCtrlEx(list.Para(1), 0, def));
        plainField = list.Para(0)->_GetCtrl(0);
        // The column definition was inserted at position 0 and takes KWZ_CTRL_CHAR_UNITS cells,
        // which pushes the editable field to that index.
        editableField = list.Para(1)->_GetCtrl(KWZ_CTRL_CHAR_UNITS);
        ASSERT_NE(plainField, nullptr);
        ASSERT_NE(editableField, nullptr);
    }
    ~AnchoredCtrlTest() override { PlvGetDefaultColDef(true); }
    // Clears pending updates on the list and the nerve, the changed-item mask, and the sheet's
    // modified mark. Cases run one after another on the same objects, and a leftover flag would be
    // credited to the wrong one.
    void Clean()
    {
        list._SetUpdateFlags(0);
        nerve._ClearUpdateFlags(0xFFFF);
        nerve._GetRootNerveCtx()->m_changedItemMask = 0;
        sheet._SetModifiedFlag(0);
    }

    // Declaration order is also lifetime order. The nerve is built from the sheet, and members are
    // destroyed in reverse, so the list goes before the owner, nerve and sheet it depends on.
    ParaShapeEnv env;
    BaseComObject<CPlvSheet> sheet;
    CPlvSheetNerve nerve{&sheet};
    TestOwner owner;
    TestList list;
    CPlvColDef* def = nullptr;
    CPlvCtrl* plainField = nullptr;
    CPlvCtrl* editableField = nullptr;
};

}  // namespace

TEST_F(AnchoredCtrlTest, PropertyChangesInvalidateWhereTheControlStands)
{
    TestField loose;
    struct Case {
        const char* name;
        CPlvCtrl* ctrl;
        uint16_t listBits;
        bool modified;
    };
    // Every set asks for an editable field.
    const Case cases[] = {
        {"a field made editable", plainField, KWZ_LISTUPDATE_PARAINFO, true},
        {"a field that stays editable", editableField, 0, true},
        // No shape object shows the section earlier: it invalidates where it stands.
        {"a column definition", def, KWZ_LISTUPDATE_SECTIONS, true},
        {"a field in no text", &loose, 0, false},
    };
    for (const Case& c : cases) {
        Clean();
        CKwzParameterSet set = NewSet(1);
        ASSERT_TRUE(set.SetUInt(PLVFIELD_ITEM_EDITABLE, 6, 1));
        EXPECT_TRUE(c.ctrl->SetProperties(set.GetInterface())) << c.name;
        EXPECT_EQ(list._GetUpdateFlags(), c.listBits) << c.name;
        EXPECT_EQ(sheet._IsModified() != 0, c.modified) << c.name;
    }
}

TEST_F(AnchoredCtrlTest, AnchoringRelinksTheControlsOfItsCharacter)
{
    CPlvRootNerveCtx* ctx = nerve._GetRootNerveCtx();
    TestOwner shape(&TestOwner::s_shapeInfo);
    // A set without an interface and an existing but empty set mean different things here: the
    // first stands for anchoring or detaching, the second for a coming property change.
    CKwzParameterSet none;
    CKwzParameterSet some = NewSet(1);
    struct Case {
        const char* name;
        CPlvRootNerveCtx* ctx;
        CKwzParameterSet* set;
        uint32_t mask;
    };
    const Case cases[] = {
        {"anchored or detached", ctx, &none, 1u << 11},
        {"properties about to change", ctx, &some, 0},
        {"no map", nullptr, &none, 0},
    };
    for (const Case& c : cases) {
        Clean();
        shape._InvalidateLink(c.ctx, &list, *c.set);
        EXPECT_EQ(ctx->m_changedItemMask, c.mask) << c.name;
    }
}

TEST_F(AnchoredCtrlTest, NeighboursAndIdsOfAnAnchoredControlAreAskedOfCurrentLinks)
{
    TestField loose;
    // The unary plus turns the lambdas into plain function pointers. Without it the three would
    // have different types and could not share one braced list.
    for (auto ask : {+[](CPlvCtrl* c) { c->GetNextCtrl(); }, +[](CPlvCtrl* c) { c->GetPrevCtrl(); },
                     +[](CPlvCtrl* c) { c->GetItemID(); }}) {
        nerve._AddUpdateFlags(PLVNERVE_UPDATE_NEURONINFO, 0, nullptr);
        // A control outside text leaves the pending update waiting; the same question to an
        // anchored control, just below, has to carry it out before answering.
        ask(&loose);
        EXPECT_NE(nerve._GetUpdateFlags(), 0);
        ask(plainField);
        EXPECT_EQ(nerve._GetUpdateFlags(), 0);
    }
}

TEST(CPlvCtrl, PlacementChangeInvalidatesTheAnchorParagraphFromTheControl)
{
    TestOwner owner;
    TestList list;
    FillList(list, &owner, L"ab|cdf");
    CPlvPara* first = list.Para(0);
    CPlvPara* second = list.Para(1);
    auto* ctrl = new TestOwner(&TestOwner::s_shapeInfo);
    ASSERT_TRUE(list._InsertCtrlEx(second, 2, ctrl));
    // Both paragraphs start as fully laid out, so a paragraph that is no longer complete
    // afterwards was invalidated by the placement change.
    for (CPlvPara* para : {first, second})
        para->_SetInvalidPos(KWZ_LAYOUT_COMPLETE);
    // A control in no text has nothing to invalidate.
    TestOwner loose(&TestOwner::s_shapeInfo);
    loose._InvalidatePlacement(nullptr, 0, nullptr);
    ctrl->_InvalidatePlacement(nullptr, 0, nullptr);
    EXPECT_TRUE(first->_IsLayoutComplete());
    // The limit is the control's index, 2. Layout may restart earlier but not later, or the
    // control itself would be skipped; the paragraph before stays complete.
    EXPECT_LE(second->_GetInvalidPos(), 2u);
}

TEST(CPlvCtrl, TextPositionNamesTheListParagraphAndCell)
{
    TestOwner owner;
    TestList list;
    FillList(list, &owner, L"ab|cdf");
    auto* ctrl = new TestOwner(&TestOwner::s_shapeInfo);
    ASSERT_TRUE(list._InsertCtrlEx(list.Para(1), 2, ctrl));
    // Brings paragraph numbers up to date before they are compared with the one in the record.
    list._UpdateParaInfo();
    tagPLVTEXTPOS record;
    ctrl->GetTextPos(&record, 0);
    EXPECT_EQ(record.m_listID, static_cast<int32_t>(list._GetListID()));
    EXPECT_EQ(record.m_paraNum, list.Para(1)->_GetParaNum());
    EXPECT_EQ(record.m_index, 2u);
    EXPECT_EQ(record.m_flags, 0u);
    // A control in no text leaves the record as it was.
    tagPLVTEXTPOS untouched;
    TestOwner loose(&TestOwner::s_shapeInfo);
    loose.GetTextPos(&untouched, 1);
    EXPECT_EQ(untouched.m_listID, -1);
}
