/*
 * Checks what undo items share: how Undo and Redo treat the selection and the caret, how ids are
 * built, how kinds are registered and found by code, and where display names come from. Items run
 * against a marker over a test range whose calls string gains a C when a selection is cancelled,
 * so an empty string means no recorded call was made. The registration tests install the kinds
 * first, then look records up by code, follow their links or make items through their factories.
 */
#include "engine/undo/CPlvUndoItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/shell/PlvLoadString.h"
#include "engine/undo/CPlvUndoItemNull.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PlvUndoInstall.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

// A kind that saves a tree place and records whether its own work ran.
class PlacedKind : public CPlvUndoItem {
public:
    uint32_t GetTypeCode() override { return PlvUndoTypeCode("test"); }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override
    {
        return PlvUndoLoadName(nullptr, buffer, capacity);
    }
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return nullptr; }
    int worked = 0;

protected:
    bool _UndoRedoTopic(IPlvMarker*, CPlvTopicPos2*, bool, uint8_t) override
    {
        // Counts only runs that got as far as the kind's own work, so a place that fails to
        // resolve must leave it at 0.
        ++worked;
        return true;
    }
};

template <class Kind>
CKwzComPtr<Kind> Make()
{
    // The smart pointer holds the item, so tests that use this make no Release call of their own.
    return CKwzComPtr<Kind>(PlvMakeUndoItem<Kind>());
}

// A controller whose sheet holds a real undo manager, with a range that has a selection.
class UndoItemTest : public ::testing::Test {
protected:
    UndoItemTest()
    {
        marker.range = &range;
        // Every test starts with a selection, so an empty calls string shows that it was left
        // alone rather than that there was none to cancel.
        range.selMode = PLV_SELKIND_TOPIC;
    }
    TestRange range;
    TestMarker marker;
};

TEST_F(UndoItemTest, MarkersPassedOverTouchNothing)
{
    for (IPlvUndoItem* item : {PlvNewUndoItem<CPlvUndoItemNull>(), PlvNewUndoItem<CPlvUndoItemAxonRunNull>(),
                               PlvNewUndoItem<CPlvUndoItemAxonRun>()}) {
        EXPECT_TRUE(item->Undo(&marker));
        EXPECT_TRUE(item->Redo(&marker, 0));
        item->Release();
    }
    EXPECT_EQ(range.calls, "");
    EXPECT_EQ(range.selMode, PLV_SELKIND_TOPIC);
}

TEST_F(UndoItemTest, SublistMarkersCancelASelectionOnUndoOnly)
{
    CKwzComPtr<CPlvUndoItemSublistSyncNull> sync = Make<CPlvUndoItemSublistSyncNull>();
    EXPECT_TRUE(sync->Redo(&marker, 0));
    EXPECT_EQ(range.calls, "");
    EXPECT_TRUE(sync->Undo(&marker));
    // No place was saved: the selection goes and the caret stays.
    EXPECT_EQ(range.calls, "C");
    CKwzComPtr<CPlvUndoItemClipboardSyncNull> clipboard = Make<CPlvUndoItemClipboardSyncNull>();
    // A selection is set again so that there is one to cancel. Unlike the sublist marker above,
    // the clipboard marker cancels on redo as well, which adds the second C.
    range.selMode = PLV_SELKIND_TEXT;
    EXPECT_TRUE(clipboard->Redo(&marker, 0));
    EXPECT_EQ(range.calls, "CC");
}

TEST_F(UndoItemTest, APlaceThatNoLongerResolvesFailsAndLeavesTheCaret)
{
    CKwzComPtr<PlacedKind> item = Make<PlacedKind>();
    item->_GetNervePos() = tagPLVNERVEPOS{3, 7, 0, 0};
    // With no selection there is nothing to cancel, so the empty calls string below speaks for the
    // caret alone.
    range.selMode = 0;
    EXPECT_FALSE(item->Undo(&marker));
    EXPECT_FALSE(item->Redo(&marker, 0));
    EXPECT_EQ(item->worked, 0);
    EXPECT_EQ(range.calls, "");
}

TEST_F(UndoItemTest, IdsKeepTheirTimeAcrossGroups)
{
    CKwzComPtr<PlacedKind> item = Make<PlacedKind>();
    const uint64_t made = item->GetUndoID();
    EXPECT_EQ(made >> 32, 0u);
    item->SetUndoGroup(7);
    // The group fills the upper 32 bits and the lower 32 keep their value from creation: a low
    // half of 5 in group 7 gives 0x0000000700000005.
    EXPECT_EQ(item->GetUndoID(), (uint64_t{7} << 32) | (made & 0xFFFFFFFFu));
    EXPECT_EQ(item->NewUndoIDInGroup(9) >> 32, 9u);
    EXPECT_TRUE(item->IsTransformWorkingitem());
    EXPECT_FALSE(item->IsSkipAxonRun());
    EXPECT_FALSE(item->IsBranchItem());
    EXPECT_FALSE(item->IsReservedFirst());
    EXPECT_TRUE(item->IsReservedSecond());
}

TEST_F(UndoItemTest, InstallRegistersTheKindsAndTheManagerMaker)
{
    // Starting without a maker means the manager obtained below can only come from the install.
    PlvUndoManagerFactory::Scoped noMaker(nullptr);
    PlvUndoInstall();
    const uint32_t codes[] = {PLVUNDO_AXONRUNNULL, PLVUNDO_SUBLISTSYNCNULL, PLVUNDO_CLIPBOARDSYNCNULL, PLVUNDO_NULL,
                              PLVUNDO_AXONRUN,     PLVUNDO_SUBLISTSYNC,     PLVUNDO_CLIPBOARDSYNC};
    for (uint32_t code : codes) {
        PLVUNDOITEMINFO* info = PlvFindUndoItemInfo(code);
        ASSERT_NE(info, nullptr);
        IPlvUndoItem* item = info->factory();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetTypeCode(), code);
        item->Release();
    }
    EXPECT_EQ(PlvFindUndoItemInfo(PlvUndoTypeCode("zzzz")), nullptr);
    // Installing again changes nothing.
    PlvUndoInstall();
    // Linking the records a second time would change their neighbours, so the clipboard record
    // must still be followed by the sublist one.
    EXPECT_EQ(PlvFindUndoItemInfo(PLVUNDO_CLIPBOARDSYNC)->_GetNext(), &CPlvUndoItemSublistSync::s_info);
    IPlvUndoManager* manager = PlvNewUndoManager(nullptr);
    ASSERT_NE(manager, nullptr);
    // A first AddRef that returns 1 shows that a new manager starts with a count of zero; the test
    // then deletes it directly instead of releasing it.
    EXPECT_EQ(manager->AddRef(), 1u);
    delete manager;
}

TEST_F(UndoItemTest, TheLookKindsAreRegisteredBeforeTheTopicKinds)
{
    PlvUndoManagerFactory::Scoped noMaker(nullptr);
    PlvUndoInstall();
    // The list runs from the last kind registered to the first.
    const PLVUNDOITEMINFO* info = PlvFindUndoItemInfo(PlvUndoTypeCode("into"));
    ASSERT_NE(info, nullptr);
    ASSERT_NE(PlvFindUndoItemInfo(PlvUndoTypeCode("tclr")), nullptr);
    // Records further along were registered earlier, so meeting 'tclr' after 'into' proves the
    // order. Running off the end leaves null, which fails the check below.
    while (info != nullptr && info->_GetType() != PlvUndoTypeCode("tclr"))
        info = info->_GetNext();
    EXPECT_NE(info, nullptr) << "'tclr' comes after 'into' in the list";
}

TEST_F(UndoItemTest, EveryKindIsFoundAndTheLastRegisteredHeadsTheList)
{
    PlvUndoManagerFactory::Scoped noMaker(nullptr);
    PlvUndoInstall();
    // The text and control kinds, then the map kinds, in their order of registration.
    const char order[][5] = {"anll", "snll", "cnll", "null", "uixr", "uiss", "uics", "selt", "splk", "zord", "insc",
                             "inc2", "indt", "indl", "inst", "inpt", "rept", "ctpr", "nepr", "cshp", "pshp", "rtsh",
                             "sbrk", "mvtx", "mkcl", "sola", "soap", "spsc", "sops", "sozo", "lspr", "pnum", "tclr",
                             "sgid", "siid", "sgpr", "sipr", "ctps", "prsh", "rsps", "pips", "bups", "mbps", "into",
                             "tidu", "inss", "tids", "dels", "mtot", "mapt", "swtn", "swto", "pgna"};
    std::vector<std::string> found;
    // The size test lets in one record more than expected and then stops, so a list that is too
    // long or runs in a circle fails the comparison instead of looping forever.
    for (const PLVUNDOITEMINFO* info = PlvFindUndoItemInfo(PlvUndoTypeCode("pgna"));
         info != nullptr && found.size() <= std::size(order); info = info->_GetNext()) {
        std::string code;
        // The first character of a code sits in the highest byte, so shifts of 24, 16, 8 and 0
        // spell it in reading order.
        for (int shift = 24; shift >= 0; shift -= 8)
            code += static_cast<char>((info->_GetType() >> shift) & 0xFF);
        found.push_back(code);
    }
    // The table is in order of registration while the list runs newest first, hence the reversal.
    const std::vector<std::string> expected(std::rbegin(order), std::rend(order));
    EXPECT_EQ(found, expected);
    // Each record makes an item of its own kind.
    for (const auto& code : order) {
        SCOPED_TRACE(code);
        PLVUNDOITEMINFO* info = PlvFindUndoItemInfo(PlvUndoTypeCode(code));
        ASSERT_NE(info, nullptr);
        IPlvUndoItem* item = info->factory();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetTypeCode(), PlvUndoTypeCode(code));
        auto* kind = dynamic_cast<CPlvUndoItem*>(item);
        ASSERT_NE(kind, nullptr);
        // Compares addresses, so the item must point back to the very record that made it, not
        // merely to one with the same code.
        EXPECT_EQ(kind->_GetUndoItemInfo(), info);
        item->Release();
    }
}

bool LoadTestString(const char*, const char* key, wchar_t* buffer, int capacity)
{
    const std::string text = std::strcmp(key, "ENGINE_IDS_UNDO_ITEM_INPUT_STRING") == 0 ? "Typing" : "Other";
    int k = 0;
    // Stops one short of the capacity to leave room for the terminator: with a capacity of 4,
    // "Typing" becomes "Typ". The capacity must be at least 1, as the terminator is written in
    // every case.
    for (; k < capacity - 1 && k < static_cast<int>(text.size()); ++k)
        buffer[k] = static_cast<wchar_t>(text[k]);
    buffer[k] = L'\0';
    return true;
}

TEST_F(UndoItemTest, MarkerNamesComeFromTheEngineTable)
{
    PlvLoadStringProc::Scoped strings(&LoadTestString);
    struct Case {
        const char* name;
        IPlvUndoItem* item;
        int32_t capacity;
        std::wstring expected;
    };
    // Each entry owns a reference to its item, which the loop releases after checking the name.
    const Case cases[] = {
        {"null", PlvNewUndoItem<CPlvUndoItemNull>(), 16, L""},
        {"command run", PlvNewUndoItem<CPlvUndoItemAxonRunNull>(), 16, L""},
        {"text list", PlvNewUndoItem<CPlvUndoItemSublistSyncNull>(), 16, L"Typing"},
        {"cut to capacity", PlvNewUndoItem<CPlvUndoItemSublistSync>(), 4, L"Typ"},
        {"clipboard", PlvNewUndoItem<CPlvUndoItemClipboardSync>(), 16, L"Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wchar_t buffer[16];
        // Filling the buffer with x makes an empty name count: it can only be read back if the
        // item wrote a terminator at the start.
        std::fill(std::begin(buffer), std::end(buffer), L'x');
        EXPECT_TRUE(c.item->GetDisplayName(buffer, c.capacity));
        EXPECT_EQ(std::wstring(buffer), c.expected);
        c.item->Release();
    }
}

}  // namespace
