// The controller's operations on the sheet as a whole: the live-preview pause, and the
// picture of the selection that a copy puts on the clipboard (its marks, its temporary
// file, its crop, and what a failed write leaves behind).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/undo/PlvLookUndoItems.h"
#include "engine/view/PlvViewContainerFactory.h"
#include "foundation/KwzPath.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"
#include "tests/engine/model/support/MapOutputDoubles.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/support/BinDataTestEnv.h"

namespace {

namespace fs = std::filesystem;

using MapLookTest = MarkerMapTest;

// Pauses nest: each resume takes back one pause. The call returns the argument it was given, even
// for a resume that changes nothing, so the count has to be read separately.
TEST_F(MapLookTest, PauseCountNeverGoesBelowZero)
{
    struct Step {
        signed char pause;
        int32_t count;
    };
    // The fifth step resumes at 0. If it went to -1, the pause in the sixth step would bring the
    // count to 0 instead of 1.
    const Step steps[] = {{1, 1}, {1, 2}, {0, 1}, {0, 0}, {0, 0}, {1, 1}, {0, 0}};
    for (const Step& step : steps) {
        EXPECT_EQ(marker->_PauseLivewPreview(step.pause), step.pause);
        EXPECT_EQ(marker->_GetPauseCountLivewPreview(), step.count)
            << "a resume at 0 keeps 0, so the next pause really pauses";
    }
}

// ---- Theme colours and background ---------------------------------------------------------------

constexpr uint32_t kTclr = 0x74636C72;
constexpr uint32_t kMbps = 0x6D627073;

class ThemeColorItem : public PlvTestUndoItem<IPlvUndoItemChangeThemeColor> {
public:
    // Static, because the controller gets its items from the maker and the test never holds one it
    // could set up. A false answer has to be put back to true for later tests, which the fixture's
    // destructor does.
    inline static bool s_initAnswer = true;
    uint32_t GetTypeCode() override { return kTclr; }
    bool _Init(IPlvMarker*, IKwzParameterSet*) override { return s_initAnswer; }
};

class BackgroundItem : public PlvTestUndoItem<IPlvUndoItemMapBackground> {
public:
    uint32_t GetTypeCode() override { return kMbps; }
    bool _Init(IPlvMarker*, const IPresentShapeCtx*) override { return true; }
};

// Plain functions for the maker table below; the controller asks that table for its undo items, so
// these doubles end up in the history.
IPlvUndoItemChangeThemeColor* NewThemeColorItem()
{
    return new ThemeColorItem;
}
IPlvUndoItemMapBackground* NewBackgroundItem()
{
    return new BackgroundItem;
}

class MapLookSetTest : public MarkerMapTest {
protected:
    // The background is taken off here, while `drawing` still exists: members are destroyed before
    // the base class with the sheet. Once the sheet has let go, a count other than 0 means that
    // the controller left a context or shape open.
    ~MapLookSetTest() override
    {
        sheet._SetBackgroundPresentShapeID(0, false);
        EXPECT_EQ(drawing.openCtxs, 0);
        EXPECT_EQ(drawing.openShapes, 0);
        ThemeColorItem::s_initAnswer = true;
    }
    static CKwzParameterSet NewSet(uint32_t type)
    {
        CKwzParameterSet set(KwzCreateParameterSet(type), false);
        // EXPECT and not ASSERT, because GoogleTest's fatal checks can be used only in functions
        // that return void.
        EXPECT_FALSE(set.IsEmpty());
        return set;
    }
    uint64_t Color(uint32_t index) { return sheet._GetThemeColor()->_GetRawColor(index); }

    ApplyingPresentEngine drawing;
    // Installed for the life of one test and taken out again by Scoped.
    PlvLookUndoMaker::Scoped lookMaker{
        PLVLOOKUNDOMAKER{.newChangeThemeColor = NewThemeColorItem, .newMapBackground = NewBackgroundItem}};
};

// The set carries a valid colour item, so its type is the one reason to refuse it. A trial and a
// real call have to agree, for null as well.
TEST_F(MapLookSetTest, ThemeColorTakesOnlyItsOwnSetType)
{
    // Reset first, so that the flag checked at the end can only come from the calls in between.
    root->_SetInvalidMap(0);
    CKwzParameterSet other = NewSet(512);
    ASSERT_TRUE(other.SetUInt64(PLV_THEMECOLOR_ITEM_FIRST, KWZ_PARAM_UINT64, 0x123456));
    for (signed char test : {1, 0}) {
        EXPECT_FALSE(marker->_SetThemeColor(test, other.GetInterface())) << "test " << int(test);
        EXPECT_FALSE(marker->_SetThemeColor(test, nullptr));
    }
    EXPECT_TRUE(Codes().empty());
    EXPECT_FALSE(root->_HasInvalidMap());
}

// Goes through a trial, a real change, reading back, and a change whose undo item cannot be set
// up. The set holds one colour, and the colours it does not mention must keep their values.
TEST_F(MapLookSetTest, ThemeColorChangesOneColourAndRecordsIt)
{
    CPlvThemeColor scheme;
    scheme._SetDefault();
    ASSERT_TRUE(sheet._SetThemeColor(scheme));
    root->_SetInvalidMap(0);
    CKwzParameterSet set = NewSet(PLVSET_THEME_COLOR);
    // Item ids follow the colour indexes, so the first id plus 4 is colour 4.
    ASSERT_TRUE(set.SetUInt64(PLV_THEMECOLOR_ITEM_FIRST + 4, KWZ_PARAM_UINT64, 0x00ABCDEF));

    EXPECT_TRUE(marker->_SetThemeColor(1, set.GetInterface()));
    EXPECT_TRUE(Codes().empty()) << "a test changes nothing";
    ASSERT_TRUE(marker->_SetThemeColor(0, set.GetInterface()));
    EXPECT_EQ(Codes(), std::vector<uint32_t>{kTclr});
    EXPECT_TRUE(root->_HasInvalidMap());
    EXPECT_EQ(Color(4), 0x00ABCDEFu);
    // Looks at the neighbours 3 and 5, where a wrong offset would show, and at 0 and 11 further
    // away.
    for (uint32_t index : {0u, 3u, 5u, 11u})
        EXPECT_EQ(Color(index), scheme._GetRawColor(index)) << "colour " << index << " is kept";

    CKwzParameterSet read = NewSet(PLVSET_THEME_COLOR);
    ASSERT_TRUE(marker->_GetThemeColor(read.GetInterface()));
    EXPECT_EQ(read.GetUInt64(PLV_THEMECOLOR_ITEM_FIRST + 4), 0x00ABCDEFu);

    // An item that cannot take the change: the history goes, the scheme stays.
    ThemeColorItem::s_initAnswer = false;
    // The number of trims is compared before and after, since the history is discarded when a
    // change cannot be recorded. The colour must then stay as it was, or the sheet would hold a
    // change that undo knows nothing about.
    const int trims = Undo().trims;
    ASSERT_TRUE(set.SetUInt64(PLV_THEMECOLOR_ITEM_FIRST + 4, KWZ_PARAM_UINT64, 0x11));
    EXPECT_FALSE(marker->_SetThemeColor(0, set.GetInterface()));
    EXPECT_EQ(Undo().trims, trims + 1);
    EXPECT_EQ(Color(4), 0x00ABCDEFu);
}

// Three outcomes are told apart: a set of the wrong type is refused, a set that changes nothing
// succeeds without a record, and a real change is recorded and marks the map invalid.
TEST_F(MapLookSetTest, BackgroundRecordsOnlyAChange)
{
    EXPECT_FALSE(marker->_SetBackgroundShape(true, NewSet(PLVSET_THEME_COLOR).GetInterface()))
        << "another set type is refused even when testing";
    CKwzParameterSet empty = NewSet(PLVSET_SHAPE);
    EXPECT_TRUE(marker->_SetBackgroundShape(false, empty.GetInterface()));
    EXPECT_TRUE(Codes().empty()) << "an unchanged background records nothing";
    EXPECT_EQ(sheet._GetBackgroundPresentShapeID(), 0u);

    CKwzParameterSet fill = NewSet(PLVSET_SHAPE);
    ASSERT_TRUE(fill.SetInt(kShapeFillItem, 2, PRESENT_FILL_TEXTURE));
    EXPECT_TRUE(marker->_SetBackgroundShape(true, fill.GetInterface()));
    EXPECT_TRUE(Codes().empty());
    ASSERT_TRUE(marker->_SetBackgroundShape(false, fill.GetInterface()));
    EXPECT_EQ(Codes(), std::vector<uint32_t>{kMbps});
    const uint32_t background = sheet._GetBackgroundPresentShapeID();
    // The sheet stores just an id into the drawing table. The shape behind it is read from the
    // table, along with its reference count.
    EXPECT_EQ(drawing.table.Value(background).fill, PRESENT_FILL_TEXTURE);
    EXPECT_EQ(drawing.table.refs[background], 1) << "the sheet holds the one reference";
    EXPECT_TRUE(root->_HasInvalidMap());

    CKwzParameterSet read = NewSet(PLVSET_SHAPE);
    ASSERT_TRUE(marker->_GetBackgroundShape(read.GetInterface()));
    EXPECT_EQ(read.GetInt(kShapeFillItem), PRESENT_FILL_TEXTURE);
    EXPECT_FALSE(marker->_GetBackgroundShape(NewSet(PLVSET_THEME_COLOR).GetInterface()));
}

// Taking every fill and line away gives the table's empty shape, entry 0: the sheet is
// left without a background, not with the one it had.
TEST_F(MapLookSetTest, ABackgroundEmptiedOfEverythingLeavesTheSheetWithout)
{
    CKwzParameterSet texture = NewSet(PLVSET_SHAPE);
    ASSERT_TRUE(texture.SetInt(kShapeFillItem, 2, PRESENT_FILL_TEXTURE));
    ASSERT_TRUE(marker->_SetBackgroundShape(false, texture.GetInterface()));
    const uint32_t textured = sheet._GetBackgroundPresentShapeID();
    // Makes sure that there is a real background to lose, as id 0 afterwards would otherwise prove
    // nothing.
    ASSERT_GT(textured, 1u);
    root->_SetInvalidMap(0);

    CKwzParameterSet none = NewSet(PLVSET_SHAPE);
    // Line fill, line width and area fill all have to be switched off. With one of them left, the
    // result would not be the table's empty shape.
    ASSERT_TRUE(none.SetInt(kShapeLineFillItem, 2, PRESENT_FILL_NONE));
    ASSERT_TRUE(none.SetInt(kShapeLineWidthItem, 4, 0));
    ASSERT_TRUE(none.SetInt(kShapeFillItem, 2, PRESENT_FILL_NONE));
    EXPECT_TRUE(marker->_SetBackgroundShape(false, none.GetInterface()));
    EXPECT_EQ(sheet._GetBackgroundPresentShapeID(), 0u);
    EXPECT_EQ(drawing.table.refs[textured], 0) << "the old background is given back";
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kMbps, kMbps})) << "one step each, so undo brings it back";
    EXPECT_TRUE(root->_HasInvalidMap());
    EXPECT_FALSE(marker->_GetBackgroundShape(NewSet(PLVSET_SHAPE).GetInterface()))
        << "a sheet without a background has none to read";
}

// The host writes a few bytes as the picture, or fails after leaving a partial file.
struct PictureHost {
    // False makes the write fail after some bytes have reached the file.
    bool writes = true;
    std::vector<std::wstring> paths;
    // The part of the map's whole picture written.
    CKwzRect crop{0, 0, 0, 0};
};
// The host table takes plain function pointers, which carry no object, so the writer finds its
// host through this pointer.
PictureHost* g_picture = nullptr;

// Records the call before answering. The file is written in both cases, with "part" on failure, so
// a test can see whether the controller clears away what a failed write left.
bool WritePicture(CGraphicsContext* context, const wchar_t* path, int64_t length, const int32_t* crop)
{
    // The path is built from the pointer and the length passed along, so no terminating zero is
    // relied on.
    g_picture->paths.emplace_back(path, static_cast<size_t>(length));
    g_picture->crop = map_output::ShownPart(*context, crop);
    PlvWriteText(fs::path(g_picture->paths.back()), g_picture->writes ? "picture" : "part");
    return g_picture->writes;
}

IPlvViewContainer* NewViews(CPlvSheet*)
{
    return new map_output::Views;
}

// Installed before the sheet is made, so that the sheet gets a container with a working
// view the picture is drawn through.
struct SnapshotServices {
    // The members are already built when this body runs, so `host` can be pointed at. The map size
    // is fixed to keep the crop independent of a real layout.
    SnapshotServices()
    {
        g_picture = &host;
        map_output::g_mapSize = CKwzSize(7200, 7200);
    }
    // Cleared because `host` goes away with this object.
    ~SnapshotServices() { g_picture = nullptr; }
    PictureHost host;
    // Directs temporary files to a folder of the test's own, so the tests can list everything that
    // is left there.
    TempFolderVar temp;
    PlvViewContainerFactory::Scoped views{NewViews};
    PlvMappingToProc::Scoped layout{map_output::LayOut};
    map_output::HostRecord record;
    // Just the three entries needed for a picture are filled in: create a context, write it,
    // release it.
    PlvHostTable::Scoped table{VeroRareZorezezar{.getCGContextWithSize = map_output::CreateContext,
                                                 .writeImageContext = WritePicture,
                                                 .releaseAndClearCGContext = map_output::Release}};
};

// The services come first among the bases, so the view factory and the host table are in place
// when the sheet is made and outlive it.
class SnapshotTest : public SnapshotServices, public MarkerMapTest {
protected:
    SnapshotTest() { map_output::g_host = &record; }
    ~SnapshotTest() override { map_output::g_host = nullptr; }

    // Masks out all other flags of record 0, so that tests can compare the two marks with simple
    // equality.
    static uint32_t Marks(CPlvNeuron* topic)
    {
        return topic->_GetMappingData(0)->GetFlag() & (PLVMAPPING_DRAGGED | PLVMAPPING_SNAPSHOT);
    }
    // The files of the folder, below it, by name.
    std::vector<std::string> Files() const
    {
        // Looks into subfolders but lists regular files only, so an empty folder that a snapshot
        // created does not count as something left behind.
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(temp.dir))
            if (entry.is_regular_file())
                names.push_back(fs::relative(entry.path(), temp.dir).string());
        return names;
    }
    // A failed ASSERT leaves this function but not the test that called it; the failure is still
    // reported.
    void SelectTopics(std::initializer_list<CPlvNeuron*> topics)
    {
        for (CPlvNeuron* topic : topics)
            ASSERT_TRUE(marker->_GetRange()->_AddNeuronSel(topic));
    }
};

// A snapshot has a beginning, called with 1, and an end, called with 0. In between, selected
// topics carry the snapshot mark, the others and their items the dragged mark, and the controller
// keeps just the number of its temporary file. The end has to undo all three.
TEST_F(SnapshotTest, TemporaryPictureIsKeptByNumberAndRemovedAtTheEnd)
{
    SelectTopics({a, b});
    // The relationship belongs to c, which is not selected. Its record therefore shows whether the
    // marks reach the items of topics left out.
    PLVMAPPINGDATA* itemRecord = Relate(c, a)->_GetMappingData(0);
    ASSERT_NE(itemRecord, nullptr);

    ASSERT_TRUE(marker->_SnapshotSelection(1, nullptr));
    const uint64_t number = marker->_GetClipboardTempImageFileNum();
    ASSERT_NE(number, 0u);
    wchar_t name[KWZ_MAX_PATH];
    // The path is worked out from the number alone by a static function, so a holder of the number
    // needs no controller to find the file.
    ASSERT_NE(CPlvMarker::_GetClipboardTempImageName(number, name), 0u);
    const fs::path file(name);
    EXPECT_EQ(file.parent_path(), temp.dir / "PloraVine1");
    EXPECT_EQ(file.filename().string().substr(0, 3), "SNA");
    EXPECT_EQ(file.extension(), ".png");
    EXPECT_EQ(PlvReadText(file), "picture");
    EXPECT_EQ(Files(), std::vector<std::string>{fs::relative(file, temp.dir).string()}) << "no other file stays";

    EXPECT_EQ(Marks(a), PLVMAPPING_SNAPSHOT);
    EXPECT_EQ(Marks(b), PLVMAPPING_SNAPSHOT);
    EXPECT_EQ(Marks(c), PLVMAPPING_DRAGGED) << "topics left out of the picture";
    EXPECT_EQ(Marks(head), PLVMAPPING_DRAGGED);
    EXPECT_TRUE(itemRecord->IsFlag(PLVMAPPING_DRAGGED)) << "and their items";

    // The call with 0 deletes the file, sets the number back to 0 and clears both marks, on
    // selected and unselected topics alike.
    ASSERT_TRUE(marker->_SnapshotSelection(0, nullptr));
    EXPECT_EQ(marker->_GetClipboardTempImageFileNum(), 0u);
    EXPECT_TRUE(Files().empty());
    for (CPlvNeuron* topic : {head, a, b, c})
        EXPECT_EQ(Marks(topic), 0u);
    EXPECT_FALSE(itemRecord->IsFlag(PLVMAPPING_DRAGGED));
}

// With no selection the topic under the caret is used for the picture, and it must not be left
// selected afterwards. A caret on an attached item does not stand for its topic, so that case
// fails before any mark is set or file written.
TEST_F(SnapshotTest, WithoutASelectionTheCaretTopicIsTaken)
{
    Caret(marker, b);
    ASSERT_TRUE(marker->_SnapshotSelection(1, nullptr));
    EXPECT_EQ(Marks(b), PLVMAPPING_SNAPSHOT);
    EXPECT_EQ(Marks(a), PLVMAPPING_DRAGGED);
    ASSERT_TRUE(marker->_SnapshotSelection(0, nullptr));
    EXPECT_EQ(Marks(b), 0u);
    EXPECT_FALSE(b->_GetSelect());

    // The caret on an item of the topic: nothing to take, nothing marked.
    host.paths.clear();
    Relate(c, a);
    CPlvTopicPos2 onItem;
    // Index 1 is the relationship just added, so the caret is on the item and not on c itself.
    onItem._GetNervePos()._Set(root, c, 1);
    marker->_GetRange()->_SetTopicPos(&onItem, 1);
    EXPECT_FALSE(marker->_SnapshotSelection(1, nullptr));
    EXPECT_EQ(Marks(c), 0u);
    EXPECT_EQ(marker->_GetClipboardTempImageFileNum(), 0u);
    EXPECT_TRUE(host.paths.empty());
}

TEST_F(SnapshotTest, TheCropCoversTheSelectionWithItsMargin)
{
    SelectTopics({a});
    // Far left and above the map's origin: the rectangle is moved back to 0, so the crop
    // starts at the 10 mm margin less 4 mm, 21 pixels.
    a->_GetMappingData(0)->SetHorzOffset(-100000);
    a->_GetMappingData(0)->SetVertOffset(-50000);
    ASSERT_TRUE(marker->_SnapshotSelection(1, nullptr));
    // Both offsets are far below zero, and by different amounts, yet left and top come out the
    // same: after the move back to 0 just the margin counts.
    EXPECT_EQ(host.crop.left, 21);
    EXPECT_EQ(host.crop.top, 21);
    // Only the order of the edges is checked, as the size depends on how the topic is laid out.
    EXPECT_GT(host.crop.right, host.crop.left);
    EXPECT_GT(host.crop.bottom, host.crop.top);
}

// With no topic selected there are no bounds to start from. The bounds call returns false and
// leaves the caller's rectangle as it was, and the write stops before a file is made or the host
// is called.
TEST_F(SnapshotTest, NothingLaidOutIsRefusedBeforeAnyArithmetic)
{
    CKwzRect rect(1, 2, 3, 4);
    EXPECT_FALSE(marker->_GetSnapshotBounds(&rect, 0)) << "no topic is selected";
    EXPECT_EQ(rect, CKwzRect(1, 2, 3, 4));
    const std::wstring target = TempFolderVar::Wide(temp.dir / "mine.png");
    EXPECT_FALSE(marker->_WriteSnapshotPicture(target.c_str(), 0, 2));
    EXPECT_TRUE(host.paths.empty()) << "the host is not asked";
    EXPECT_TRUE(Files().empty());
}

// The host is given another path than the caller's, and the target is replaced only after a
// successful write. A failure therefore costs the caller nothing: the old picture is intact and
// the partial file is removed. Three calls cover a failure with a name, one without, and a
// success.
TEST_F(SnapshotTest, AFailedWriteLeavesTheCallersFileAndNothingElse)
{
    const fs::path target = temp.dir / "mine.png";
    PlvWriteText(target, "the user's own picture");
    host.writes = false;
    SelectTopics({a});
    EXPECT_FALSE(marker->_SnapshotSelection(1, TempFolderVar::Wide(target).c_str()));
    // One attempt is made; a failed write is not repeated.
    ASSERT_EQ(host.paths.size(), 1u);
    EXPECT_NE(fs::path(host.paths[0]), target) << "the host writes beside the target";
    EXPECT_EQ(PlvReadText(target), "the user's own picture");
    EXPECT_EQ(Files(), std::vector<std::string>{"mine.png"});

    // Without a file name the temporary file this call made goes too.
    EXPECT_FALSE(marker->_SnapshotSelection(1, nullptr));
    // The number is 0 again, so nobody is led to a file that has been removed.
    EXPECT_EQ(marker->_GetClipboardTempImageFileNum(), 0u);
    EXPECT_EQ(Files(), std::vector<std::string>{"mine.png"});

    // A write that succeeds replaces the caller's file.
    host.writes = true;
    EXPECT_TRUE(marker->_SnapshotSelection(1, TempFolderVar::Wide(target).c_str()));
    EXPECT_EQ(PlvReadText(target), "picture");
    // Still one file: after the success nothing stays beside the target either.
    EXPECT_EQ(Files(), std::vector<std::string>{"mine.png"});
}

// A host without picture functions is treated like a failed write: the call returns false, no
// number is kept and no temporary file remains.
TEST_F(SnapshotTest, WithoutAHostWriterNothingIsLeft)
{
    // An empty table laid over the fixture's for this test. It is declared before the snapshot
    // call, which then finds no writer.
    PlvHostTable::Scoped none{VeroRareZorezezar{}};
    SelectTopics({a});
    EXPECT_FALSE(marker->_SnapshotSelection(1, nullptr));
    EXPECT_EQ(marker->_GetClipboardTempImageFileNum(), 0u);
    EXPECT_TRUE(Files().empty());
}

}  // namespace
