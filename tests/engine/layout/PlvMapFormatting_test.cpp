/*
 * Runs PlvMapFormatting and PlvMappingTo on a small map whose formatter is replaced by a recording
 * one, then compares the growth passes it recorded, the map's invalid mark and the updates its
 * views received. The sheet gets its formatter from the installed maker, and the two globals let a
 * test reach that formatter and see how many were made. Views come from the container put in
 * viewSlot; without one the sheet is laid out as a single view. Growth passes run only on an
 * invalid map, so a test calls Invalidate() before a run that should record some.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/layout/PlvMapFormatting.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"
#include "tests/drawing/support/QuietCanvas.h"
#include "tests/engine/layout/support/LayoutMap.h"
#include "tests/engine/support/QuietMapView.h"

namespace {

RecordingFormatter* g_made = nullptr;
int g_makes = 0;

CPlvFormatter* MakeRecording()
{
    ++g_makes;
    g_made = new RecordingFormatter();
    return g_made;
}

void DisposeRecording(CPlvFormatter* formatter)
{
    delete formatter;
}

class ViewDouble : public QuietMapView {
public:
    ViewDouble(bool noteEditor, IPresentCanvas* canvasOfView) : note(noteEditor), canvas(canvasOfView) {}
    int32_t _GetViewID() override { return 0; }
    bool _IsNoteEditView() override { return note; }
    IPresentCanvas* _GetPresentCanvas() override { return canvas; }
    void _UpdateDiagrams(IPresentCanvas* with, int32_t index) override
    {
        // Catches a layout that pairs one view's index with another view's canvas.
        EXPECT_EQ(with, canvas);
        updated.push_back(index);
    }

    bool note;
    IPresentCanvas* canvas;
    // The layout indexes the view was updated for.
    std::vector<int32_t> updated;
};

class ViewsDouble : public IPlvViewContainer {
public:
    int32_t GetViewCount() override { return static_cast<int32_t>(views.size()); }
    // An index past the end makes at() throw instead of reading beyond the vector. The returned
    // address holds only until views is assigned again.
    IPlvMapView* _GetViewAt(int32_t index) override { return &views.at(static_cast<std::size_t>(index)); }
    IPlvMapView* CreateView(int32_t, void*) override { return nullptr; }
    void ReleaseViews(int32_t) override {}

    std::vector<ViewDouble> views;
};

IPresentCanvas* Canvas(int& tag)
{
    // Measuring lets the topics refresh their drawing on each view's canvas: one quiet
    // canvas per tag.
    static std::map<const int*, plv_test::QuietCanvas> canvases;
    // The key is the tag's address, not its value, so two live locals get different canvases and
    // repeated calls with one tag give the same pointer. Adding entries to a std::map does not
    // move the others, so earlier pointers stay good.
    return &canvases[&tag];
}

class MapFormattingTest : public ::testing::Test, public LayoutMap {
protected:
    MapFormattingTest()
    {
        // The globals outlive a test, so without this reset Calls() could follow a pointer left by
        // an earlier fixture.
        g_made = nullptr;
        g_makes = 0;
        Placed(head, "A", 0, 0);
        Settle();
    }
    ~MapFormattingTest() override { g_made = nullptr; }

    void Invalidate() { nerve._SetInvalidMap(PLVNEURON_INVALID_MAP); }
    // Answers an empty list while no formatter exists, so a test can check that nothing ran
    // without causing one to be made. Otherwise it is the live list, which grows with each run
    // until cleared.
    const std::vector<PassCall>& Calls() { return g_made != nullptr ? g_made->calls : none; }

    // Being members, the maker and the layout procedure are set up before the constructor body
    // builds the map.
    PlvFormatterMaker::Scoped maker{PLVFORMATTERMAKER{&MakeRecording, &DisposeRecording}};
    PlvMappingToProc::Scoped layout{&PlvLayoutMappingTo};
    std::vector<PassCall> none;
};

TEST_F(MapFormattingTest, SheetWithoutViewsIsLaidOutOnceAsViewZero)
{
    head->_SetGrowthDir(0);
    Invalidate();
    EXPECT_EQ(PlvMapFormatting(&nerve, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr), 1);
    // The central topic's Auto direction is read as Map: a prepare run (class pass, then
    // the balanced pass on the right half), then the layout run.
    const std::vector<PassCall> expected{
        {"class", 0x100, 0x21, 0, nullptr}, {"split", 0x100, 0x21, 0, nullptr}, {"split", 0x100, 0x0, 0, nullptr}};
    EXPECT_EQ(Calls(), expected);
    EXPECT_FALSE(nerve._HasInvalidMap());
    // The formatter outlives the run, so its view index has to go back to -1 rather than keep the
    // last view's.
    EXPECT_EQ(g_made->m_viewIndex, -1);
    EXPECT_EQ(head->_GetMappingGrowthSide(), 0);
}

TEST_F(MapFormattingTest, NoteEditorViewIsSkippedAndTakesNoIndex)
{
    int first = 0;
    int note = 0;
    int second = 0;
    ViewsDouble views;
    views.views = {ViewDouble(false, Canvas(first)), ViewDouble(true, Canvas(note)), ViewDouble(false, Canvas(second))};
    viewSlot.target = &views;
    head->_SetGrowthDir(0x202);
    Invalidate();
    EXPECT_EQ(PlvMapFormatting(&nerve, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr), 1);
    // Indexes count the views laid out, not their positions: the view at position 2 gets index 1
    // because the note editor at position 1 is passed over.
    const std::vector<PassCall> expected{{"tree", 0x202, 0, 0, Canvas(first)}, {"tree", 0x202, 0, 1, Canvas(second)}};
    EXPECT_EQ(Calls(), expected);
    EXPECT_FALSE(nerve._HasInvalidMap());
    // Each view is updated from the results of its own layout index.
    EXPECT_EQ(views.views[0].updated, std::vector<int32_t>{0});
    EXPECT_TRUE(views.views[1].updated.empty());
    EXPECT_EQ(views.views[2].updated, std::vector<int32_t>{1});

    // A sheet whose only view edits notes gets no growth mapping, and its map is valid.
    views.views = {ViewDouble(true, Canvas(note))};
    // The same formatter serves the next run, so the old passes must go before an empty list can
    // say anything about that run.
    g_made->calls.clear();
    Invalidate();
    EXPECT_EQ(PlvMapFormatting(&nerve, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr), 1);
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(nerve._HasInvalidMap());
    // The container is a local that dies before the fixture does, so the slot must not keep
    // pointing at it.
    viewSlot.target = nullptr;
}

TEST_F(MapFormattingTest, AskOnlyAnswersThePendingStateWithoutLayingOut)
{
    // With the last argument true the call only reports: true for a valid map, false for one still
    // waiting for layout.
    EXPECT_TRUE(PlvMappingTo(&nerve, nullptr, nullptr, true));
    Invalidate();
    EXPECT_FALSE(PlvMappingTo(&nerve, nullptr, nullptr, true));
    EXPECT_TRUE(nerve._HasInvalidMap());
    EXPECT_TRUE(Calls().empty());
    // A plain request lays the map out.
    EXPECT_TRUE(PlvMappingTo(&nerve, nullptr, nullptr, false));
    EXPECT_FALSE(nerve._HasInvalidMap());
    EXPECT_FALSE(Calls().empty());
}

TEST_F(MapFormattingTest, InvalidMarkStaysWhileASketchUpdateIsPending)
{
    Invalidate();
    nerve._SetUpdateSketch(true);
    EXPECT_EQ(PlvMapFormatting(&nerve, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr), 1);
    // The passes ran and the answer was 1, yet the mark is kept, so a later request still finds
    // the map invalid.
    EXPECT_TRUE(nerve._HasInvalidMap());
    EXPECT_FALSE(Calls().empty());
    // With only the sketch pending (map valid), no growth mapping runs.
    nerve._SetInvalidMap(0);
    g_made->calls.clear();
    EXPECT_EQ(PlvMapFormatting(&nerve, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr), 1);
    EXPECT_TRUE(Calls().empty());
    nerve._SetUpdateSketch(false);
}

// A map container that is not the root of its map.
class NestedNerve : public CPlvRootNerve {
public:
    explicit NestedNerve(CPlvSheet* sheet) : CPlvRootNerve(sheet) {}
    uint32_t _GetNerveAbleFlags() const override { return 0; }
};

TEST_F(MapFormattingTest, NerveThatIsNoRootIsRefused)
{
    NestedNerve nested(&sheet);
    nested._SetInvalidMap(PLVNEURON_INVALID_MAP);
    EXPECT_EQ(PlvMapFormatting(&nested, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr), -1);
    EXPECT_FALSE(PlvDoMappingTo(&nested, nullptr, nullptr, false));
    EXPECT_EQ(PlvMapFormatting(nullptr, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr), -1);
    // The refusal comes before the sheet is asked for a formatter, so not even one is made.
    EXPECT_EQ(g_makes, 0);
}

TEST_F(MapFormattingTest, CentralTopicWithoutChildrenRunsNoPass)
{
    CPlvNeuron* only = TheTree()._GetChild(head, 0, 0);
    ASSERT_TRUE(TheTree()._DeleteNode(Ctx(), only, 1));
    // Position and master info get stale values first, so the checks can see the run reset them,
    // (500, 700) to (0, 0) and 0x10001 to 0, even though no pass is recorded.
    Place(head, 500, 700);
    head->_SetTopicMasterInfo(0x10001);
    head->_SetGrowthDir(0x101);
    Invalidate();
    EXPECT_EQ(PlvMapFormatting(&nerve, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr), 1);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(At(head), CKwzPoint(0, 0));
    EXPECT_EQ(head->_GetTopicMasterInfo(), 0u);
    EXPECT_EQ(head->_GetMappingGrowthSide(), 1);
}

TEST_F(MapFormattingTest, SheetMakesOneFormatterAndKeepsIt)
{
    CPlvFormatter* first = sheet._GetFormatter();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sheet._GetFormatter(), first);
    Invalidate();
    PlvMapFormatting(&nerve, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr);
    Invalidate();
    PlvMapFormatting(&nerve, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(g_makes, 1);
    EXPECT_EQ(g_made, first);
    // The sheet keeps the binding to its map after the run.
    EXPECT_EQ(g_made->m_nerve, &nerve);
}

TEST(SheetFormatterTest, NoMakerGivesNoFormatter)
{
    // An empty maker record has no function to call, and the sheet must answer null instead of
    // calling through it. The fixture is not used here because it would install the recording
    // maker.
    PlvFormatterMaker::Scoped none{PLVFORMATTERMAKER{}};
    BaseComObject<CPlvSheet> sheet;
    EXPECT_EQ(sheet._GetFormatter(), nullptr);
}

TEST_F(MapFormattingTest, RequestDuringARunIsRefused)
{
    int answer = 0;
    Invalidate();
    // Until the sheet is asked, g_made is null; the hook below needs the formatter to exist before
    // the run starts.
    sheet._GetFormatter();
    g_made->onPass = [&](CPlvGrowthMappingCtx&) {
        // Only the first pass asks again: the refusal sets answer to -1, and later passes then
        // leave it alone. Had no pass run, answer would still be 0 and the last check would fail.
        if (answer == 0)
            answer = PlvMapFormatting(&nerve, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr);
    };
    EXPECT_EQ(PlvMapFormatting(&nerve, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr), 1);
    EXPECT_EQ(answer, -1);
}

}  // namespace
