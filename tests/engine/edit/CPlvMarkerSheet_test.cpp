// The controllers a sheet bound to an engine gets: the one it makes for itself, the one
// its sign copies borrow or have made, the reset of its controller's caret, and a map of
// a controller's own that only takes the sheet's settings.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/model/nerve/CPlvDocOption.h"
#include "engine/model/sign/PlvItemSigns.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/select/range/CPlvRange.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/engine/edit/support/SheetOnEngine.h"

namespace {

// The document options read from a stored record of start numbers first, first + 1, ...
void LoadStartNumbers(CPlvDocOption& options, uint16_t first)
{
    // The values go through a real archive and come back through _Serialize, so the options are
    // filled by their own reading code and not set field by field.
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    {
        // This scope ends before Detach below, so the archive is closed and gone by the time the
        // file gives up its bytes.
        CKwzArchive out(&file, 64);
        // With first = 5 this writes 5, 6, 7, 8. The cast matters because first + i is promoted to
        // int, and without it the stream operator would be chosen for int, not for a 16-bit value.
        for (uint16_t i = 0; i < 4; ++i)
            out << static_cast<uint16_t>(first + i);
        out.Close();
    }
    uint32_t size = 0;
    void* bytes = file.Detach(&size);
    CKwzMemFile in(bytes, size);
    {
        CKwzArchive archive(&in, 64);
        options._Serialize(archive);
    }
    // The reading archive has left its scope, so nothing reads the block any more when it is
    // detached from the second file and freed here.
    std::free(in.Detach(&size));
}

CPlvRange* RangeOf(IPlvMarker* marker)
{
    // The cast is unchecked, so the marker's range must really be a CPlvRange. A null marker would
    // crash here, which is why the tests assert on the marker first.
    return static_cast<CPlvRange*>(marker->_GetRange());
}

TEST_F(SheetOnEngineTest, TheSheetMakesItsControllerThroughTheEngine)
{
    EXPECT_EQ(sheet.GetMarker(), nullptr);
    IPlvMarker* made = sheet.CreateMarker();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->_GetMarkerType(), PLV_MARKER_SHEET);
    EXPECT_EQ(made->_GetSheet(), &sheet);
    EXPECT_EQ(made->_GetView(), nullptr);
    EXPECT_EQ(made->_GetRootNerve(), root);
    EXPECT_EQ(RangeOf(made)->_GetNeuron(), head) << "the caret starts at the central topic";
    EXPECT_EQ(sheet.GetMarker(), made) << "the sheet finds its controller in the engine's list";
    // The pointer is not used after this release; the checks that follow ask only the engine's
    // list and the sheet.
    made->Release();
    EXPECT_TRUE(engine.markers.empty());
    EXPECT_EQ(sheet.GetMarker(), nullptr);

    BaseComObject<CPlvSheet> loose;
    // The init has to succeed with a null container, so that the null controller below comes from
    // the missing container and not from a failed setup.
    ASSERT_TRUE(loose._Init(nullptr));
    EXPECT_EQ(loose._CreateMarker(), nullptr) << "a sheet of no container reaches no engine";
}

TEST_F(SheetOnEngineTest, ASignCopyBorrowsTheSheetsControllerOrHasOneMadeForIt)
{
    {
        const CPlvSheetSignHandler borrowed(&sheet);
        // An ASSERT, because front() on an empty list would be undefined behaviour.
        ASSERT_EQ(engine.markers.size(), 1u) << "made for the copy";
        IPlvMarker* made = engine.markers.front();
        EXPECT_EQ(made->_GetMarkerType(), PLV_MARKER_SHEET);
        ASSERT_NE(borrowed._Get(), nullptr);
        EXPECT_EQ(borrowed._Get(), made->_GetSignManagerHandler());
    }
    EXPECT_TRUE(engine.markers.empty()) << "the made controller goes with the copy";

    // Now the controller exists before the sign copy does, so the count must stay at 1 both during
    // the copy's life and after it.
    IPlvMarker* own = sheet.CreateMarker();
    ASSERT_NE(own, nullptr);
    {
        const CPlvSheetSignHandler borrowed(&sheet);
        EXPECT_EQ(borrowed._Get(), own->_GetSignManagerHandler());
        EXPECT_EQ(engine.markers.size(), 1u);
    }
    EXPECT_EQ(engine.markers.size(), 1u) << "a borrowed controller stays";
}

TEST_F(SheetOnEngineTest, ACaretResetCollapsesTheControllersSelection)
{
    CPlvNeuron* a = Add(head);
    CPlvNeuron* b = Add(head);
    IPlvMarker* marker = sheet.CreateMarker();
    ASSERT_NE(marker, nullptr);
    CPlvRange* range = RangeOf(marker);
    ASSERT_TRUE(range->_AddNeuronSel(a));
    ASSERT_TRUE(range->_AddNeuronSel(b));
    // The last topic added holds the caret. This must be so before the reset, or finding the caret
    // at head afterwards would prove nothing.
    ASSERT_EQ(range->_GetNeuron(), b);

    // The reset is called on the map, yet the checks read the range fetched from the controller
    // earlier, so that same range object has to be changed in place.
    root->_ResetCaret();
    EXPECT_EQ(range->_GetSelectionMode(), 0u);
    EXPECT_EQ(range->_GetNeuronSelMan(false), nullptr);
    EXPECT_EQ(range->_GetEditMode(), PLV_EDITMODE_TOPIC);
    EXPECT_EQ(range->_GetNeuron(), head);
    EXPECT_EQ(range->_GetPos()->_GetList(), head->_GetMainTextList()) << "at the start of its text";
    EXPECT_EQ(range->_GetPos()->_GetPos(), 0u);
}

TEST_F(SheetOnEngineTest, AMapOfItsOwnTakesTheSheetsSettingsButNotItsTopics)
{
    CPlvNeuron* a = Add(head);
    // Loaded before the new controller is made, since its map takes the settings from the sheet's
    // map. Start numbers become 5 to 8, so index 2 must give 7 in the loop below.
    LoadStartNumbers(root->_GetRootNerveCtx()->m_options, 5);
    IPlvMarker* own = engine._NewMarker(&sheet, nullptr, PLV_MARKER_NOVIEW, nullptr);
    ASSERT_NE(own, nullptr);
    CPlvRootNerve* map = own->_GetRootNerve();
    ASSERT_NE(map, nullptr);
    EXPECT_NE(map, root);
    EXPECT_EQ(own->_GetSheet(), nullptr) << "the controller itself has no sheet";
    EXPECT_EQ(own->_GetBook(), nullptr);
    EXPECT_EQ(own->_GetUndoManager(), nullptr);
    EXPECT_EQ(map->_GetSheet(), &sheet) << "its map reaches the sheet's masters, storage and signs";
    EXPECT_NE(map->_GetInstUUID(), root->_GetInstUUID());
    EXPECT_EQ(map->_GetParentCtrl(), nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(map->_GetRootNerveCtx()->m_options._GetBaseNumber(i), 5 + i) << "start number " << i;

    CPlvNeuron* central = map->_GetHeadNeuron();
    ASSERT_NE(central, nullptr);
    // The sheet's central topic already has the child a, so a copied tree would show 1 here.
    EXPECT_EQ(central->_GetChildNeuronCount(), 0) << "the sheet's topics are not copied";
    EXPECT_EQ(central->_GetGrowthDir(), PLVNEURON_GROWTH_MAP_AUTO);
    EXPECT_EQ(RangeOf(own)->_GetNeuron(), central) << "the caret starts in the new map";

    // Edits go to the own map, never to the sheet's, and leave no history.
    sheet.SetModified(0);
    // The modified mark was cleared just before, so a nonzero value after this call could only
    // come from the insert.
    ASSERT_TRUE(own->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr));
    EXPECT_EQ(sheet._IsModified(), 0u) << "the sheet is not changed";
    EXPECT_EQ(central->_GetChildNeuronCount(), 1);
    EXPECT_EQ(head->_GetChildNeuronCount(), 1);
    // Count and pointer together show that a is still the sole child, neither joined nor replaced
    // by the inserted topic.
    EXPECT_EQ(head->_GetChildNeuron(0), a);
    own->Release();
    // Releasing the controller with its own map must leave the sheet's map and its central topic
    // in place.
    EXPECT_EQ(root->_GetHeadNeuron(), head);
}

}  // namespace
