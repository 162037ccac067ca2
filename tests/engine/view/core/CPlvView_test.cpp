// The view: user data, flags, the properties exchange with the host's zoom, the fit
// zoom, invalidation, visibility, positioning the window over the map and map points
// in window pixels.
#include "engine/view/core/CPlvView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/coldef/CPlvColDes2.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/list/CPlvScMpList.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/view/support/ViewWorld.h"

namespace {

// Drives a view created over a small map world and checks both what the view remembers and what it
// asks of its host. The world and the view are members, built before SetUp, and a fatal failure in
// SetUp keeps the test body from running. Requests and repaints pile up in world.host, so a test
// that counts them clears the list just before the call it checks. Tests that point the world's
// marker at a text list or a sheet set it back to null before they end.
class ViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.initialised && world.drawing.started);
        ASSERT_NE(view, nullptr);
    }

    // A properties set with the flag word and, when not 0, the zoom.
    static CKwzParameterSet Properties(uint32_t flags, uint32_t zoom)
    {
        CKwzParameterSet set(KwzCreateParameterSet(1), false);
        CKwzParam flagItem(uint16_t{9}, flags);
        // The flag word sits under item 0x4000 and the zoom under 0x4002, the same two ids that
        // GetProperties fills, so an id has to change on both sides at once.
        set.SetItemValue(0x4000, flagItem);
        if (zoom != 0) {
            CKwzParam zoomItem(uint16_t{7}, zoom);
            set.SetItemValue(0x4002, zoomItem);
        }
        return set;
    }

    ViewWorld world;
    // Members are initialised in the order they are declared, so world has to stay above view,
    // whose initialiser calls it. The 1 is the window number that the tests later find in the
    // host's requests and repaints.
    CPlvView* view = world.NewView(1);
};

TEST_F(ViewTest, UserDataKeepsEightPointers)
{
    int values[8] = {};
    for (int32_t i = 0; i < 8; ++i)
        view->SetUserData(i, &values[i]);
    // The writes outside 0 to 7 must be dropped. They come before the reading loop, so the loop
    // also shows that index 8 did not end up in slot 7, which would then hold &values[0] instead
    // of &values[7].
    view->SetUserData(8, &values[0]);
    view->SetUserData(-1, &values[0]);
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(view->GetUserData(i), &values[i]);
    EXPECT_EQ(view->GetUserData(8), nullptr);
    EXPECT_EQ(view->GetUserData(-1), nullptr);
}

TEST_F(ViewTest, ZoomGoesToTheHostAndTheViewKeepsHundred)
{
    struct Case {
        uint32_t zoom;
        bool asked;
    };
    // Only 150 reaches the host. 5 and 600 are dropped as out of range, and 100 is what the view
    // already reports, so there is nothing to ask for. SetProperties still returns true and takes
    // over the flags in all four cases.
    for (const Case& c : {Case{150, true}, Case{5, false}, Case{600, false}, Case{100, false}}) {
        world.host.requests.clear();
        CKwzParameterSet set = Properties(0x2, c.zoom);
        EXPECT_TRUE(view->SetProperties(set.GetInterface())) << c.zoom;
        // The view's own ratio stays at 100 even when the host is asked for 150, since the zooming
        // is left to the host.
        EXPECT_EQ(view->GetZoomRatio(), 100u) << c.zoom;
        EXPECT_EQ(view->GetViewFlag(), 0x2u) << c.zoom;
        const auto asked = world.host.Of(PLV_FRAMEAPI_SET_ZOOM);
        ASSERT_EQ(asked.size(), c.asked ? 1u : 0u) << c.zoom;
        if (c.asked) {
            // The host counts zoom in tenths of a percent, so 150 is sent as 1500.
            EXPECT_EQ(asked[0].value, c.zoom * 10);
            EXPECT_EQ(asked[0].window, 1);
        }
    }
}

TEST_F(ViewTest, PropertiesCarryFlagsZoomAndGrid)
{
    view->_SetViewFlag(0x204);
    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    ASSERT_TRUE(view->GetProperties(set.GetInterface()));
    CKwzParam value;
    ASSERT_TRUE(set.GetItemValue(0x4000, value));
    EXPECT_EQ(static_cast<unsigned int>(value), 0x204u);
    ASSERT_TRUE(set.GetItemValue(0x4002, value));
    EXPECT_EQ(static_cast<unsigned int>(value), 100u);
    CKwzParameterSet grid;
    // The grid travels as a nested set under item 545, not as a plain value, so it is read with
    // GetItemSet and recognised by its set id.
    ASSERT_TRUE(set.GetItemSet(545, grid));
    EXPECT_EQ(grid.GetSetID(), PLVSET_GRID);
}

TEST_F(ViewTest, FitZoomOfTheMapAndOfTheSelection)
{
    // MapSize returns a reference that is written through here, and the map is then laid out with
    // the same figures.
    ViewWorld::MapSize() = CKwzSize(7200, 7200);
    ViewWorld::LayOut(world.Root(), 7200, 7200);
    // 14400 × 7200 units.
    world.host.clientWidth = 264;
    // At 132 pixels per 7200 units, 264 × 132 pixels are exactly 14400 × 7200 units, the size of
    // the map. The expected 74 is below 100, so the fit does not fill the client from edge to
    // edge.
    world.host.clientHeight = 132;
    EXPECT_EQ(view->GetFitZoomRatio(true, nullptr), 74u);
    // Neither a caret topic nor several topics: the whole map.
    EXPECT_EQ(view->GetFitZoomRatio(false, nullptr), 74u);

    CPlvNeuron* head = world.Root()->_GetHeadNeuron();
    // With the caret on the head topic the fit is taken from the selection. The test holds it only
    // to the range 10 to 150, so the exact figure may change with the topic's layout.
    world.range.caret._GetNervePos()._Set(world.Root(), head, 0);
    tagRECT rect{1, 1, 1, 1};
    EXPECT_LE(view->GetFitZoomRatio(false, &rect), 150u);
    EXPECT_GE(view->GetFitZoomRatio(false, &rect), 10u);

    // While text is edited the topic's size no longer matters and the answer is 150, the top of
    // the range for a selection.
    world.range.editMode = PLV_EDITMODE_TEXT;
    EXPECT_EQ(view->GetFitZoomRatio(false, nullptr), 150u);
}

TEST_F(ViewTest, FitZoomStaysWithinBoundsWithoutAHostClient)
{
    // A client of no size would give a ratio of 0, and the lower bound turns it into 10.
    world.host.clientWidth = 0;
    world.host.clientHeight = 0;
    EXPECT_EQ(view->GetFitZoomRatio(true, nullptr), 10u);
    // The opposite extreme, a map of 10 × 10 laid-out units in a huge client, stops at 500. That
    // is the bound for the whole map and lies above the 150 for a selection.
    ViewWorld::LayOut(world.Root(), 10, 10);
    world.host.clientWidth = 100000;
    world.host.clientHeight = 100000;
    EXPECT_EQ(view->GetFitZoomRatio(true, nullptr), 500u);
}

TEST_F(ViewTest, ChangingDisplayFlagsAsksTheCaretForAFullUpdate)
{
    struct Case {
        uint32_t to;
        bool check;
        bool asks;
    };
    // Each case starts from flags 0x2. Going to 0x6 changes bit 0x4 and asks for the update, but
    // only when the check is requested. Changing bit 0x1 (0x3) or bit 0x200 (0x202) does not ask
    // even with the check. The new flags are stored in every case.
    for (const Case& c :
         {Case{0x6, true, true}, Case{0x3, true, false}, Case{0x6, false, false}, Case{0x2 | 0x200, true, false}}) {
        view->_SetViewFlag(0x2);
        view->_SetCurPosUpdate(0);
        view->ChangeViewFlag(c.to, c.check);
        EXPECT_EQ(view->GetViewFlag(), c.to);
        // A full update means that all the bits of 0xFE are set. Bit 0x1 is left out of the
        // comparison, so its state does not decide the result.
        EXPECT_EQ((view->_GetCurPosUpdate() & 0xFE) == 0xFE, c.asks) << std::hex << c.to;
    }
}

TEST_F(ViewTest, InvalidStateKeepsTheEraseUntilPainted)
{
    // The state only climbs until it is set back: 0 is nothing pending, 1 a repaint and 2 a
    // repaint with erase. The last call asks for no erase, yet the 2 stays, because lowering it to
    // 1 would lose the erase asked for earlier.
    view->_SetInvalidState(0);
    view->_InvalidateRect(nullptr, false);
    EXPECT_EQ(view->_GetInvalidState(), 1);
    view->_InvalidateRect(nullptr, true);
    EXPECT_EQ(view->_GetInvalidState(), 2);
    view->_InvalidateRect(nullptr, false);
    EXPECT_EQ(view->_GetInvalidState(), 2);
}

TEST_F(ViewTest, AViewWithoutWindowNeverAsksForARedraw)
{
    CPlvView* unbound = world.NewView(PLVVIEW_NO_WINDOW);
    ASSERT_NE(unbound, nullptr);
    world.host.invalidations.clear();
    unbound->_InvalidateRect(nullptr, true);
    unbound->_InvalidateSketch();
    // A caret request is included because on a view with a window it can lead to a repaint as
    // well.
    unbound->_SetCurPosUpdateKind(PLVVIEW_CURPOS_RESET);
    EXPECT_TRUE(world.host.invalidations.empty());
    // The counterpart with a window shows that the empty list above comes from the missing window
    // and not from a host that records nothing.
    view->_InvalidateRect(nullptr, false);
    ASSERT_EQ(world.host.invalidations.size(), 1u);
    EXPECT_EQ(world.host.invalidations[0].window, 1);
}

// An emptied sketch is drawn again only after the sheet's next formatting, which the
// host runs when asked: a view whose sketch was emptied (by a scroll or a resize of its
// window) would otherwise stay blank.
TEST_F(ViewTest, EmptyingTheSketchAsksTheHostToFormatTheSheet)
{
    world.host.requests.clear();
    view->_InvalidateSketch();
    const auto asked = world.host.Of(PLV_FRAMEAPI_SCHEDULE_FORMAT);
    ASSERT_EQ(asked.size(), 1u);
    // For this request the window field carries the sheet's id, not a window number, since
    // formatting concerns the sheet as a whole.
    EXPECT_EQ(static_cast<uint32_t>(asked[0].window), world.sheet->GetSheetID());
}

// Emptying the sketch keeps the canvas's diagrams and the topics' sizes: the map keeps its
// measurements for the next edit. A new view, whose canvas holds no diagram yet, does not.
TEST_F(ViewTest, EmptyingTheSketchKeepsTheMapsMeasurements)
{
    CPlvRootNerve* root = world.Root();
    // The sketch flag is cleared first, so that finding it set afterwards can only come from
    // _InvalidateSketch.
    root->_SetUpdateSketch(false);
    root->_SetKeepsMeasures(true);
    view->_InvalidateSketch();
    EXPECT_TRUE(root->_HasUpdateSketch()) << "the sketch is made anew";
    EXPECT_TRUE(root->_KeepsMeasures());
    // Emptying the sketch must leave the flag as it finds it. Starting from false shows that the
    // call does not simply set it to true.
    root->_SetKeepsMeasures(false);
    view->_InvalidateSketch();
    EXPECT_FALSE(root->_KeepsMeasures()) << "none kept, none made up";
    root->_SetKeepsMeasures(true);
    ASSERT_NE(world.NewView(2), nullptr);
    EXPECT_FALSE(root->_KeepsMeasures());
}

// A scroll of the host's own (a scroll bar, a resized window) moves what the window shows:
// the sketch and the paint follow the host's scroll point once the host asks for a new
// sketch.
TEST_F(ViewTest, TheViewFollowsTheHostsOwnScroll)
{
    CPlvViewiOS* platform = view->_GetPlvViewHandle();
    int64_t x = 100;
    int64_t y = 50;
    // _ToLogical converts the pixel pair in place, so from here on x and y hold the map units that
    // the view's origin is expected to take.
    ASSERT_TRUE(platform->_ToLogical(&x, &y));
    world.host.scrollPoint = std::pair<int64_t, int64_t>{100, 50};
    view->_FollowHostScroll();
    EXPECT_EQ(view->_GetViewPos(), CKwzPoint(x, y));
    // The visible rectangle is kept between calls. Without marking it dirty, the next line could
    // compare against the one computed for the old origin.
    view->_SetVisibleRectDirty();
    EXPECT_EQ(view->_GetVisibleRect().left, x - view->_GetViewOffset().x);

    world.host.scrollPoint.reset();
    view->_FollowHostScroll();
    EXPECT_EQ(view->_GetViewPos(), CKwzPoint(x, y)) << "a host without an answer keeps the origin";
}

TEST_F(ViewTest, VisibleRectangleHoldsItsLeftAndTopEdgesOnly)
{
    // The cases hold a rectangle against each edge of the window. One whose right side equals
    // visible.left counts as visible, while one whose left side equals visible.right does not, and
    // top and bottom behave the same way. The fifth case ends 100 units short of the left edge and
    // is out.
    view->_SetVisibleRectDirty();
    const CKwzRect visible = view->_GetVisibleRect();
    ASSERT_GT(visible.Width(), 0);
    struct Case {
        tagRECT rect;
        bool visible;
    };
    const Case cases[] = {
        {{visible.left - 100, visible.top, visible.left, visible.top + 10}, true},
        {{visible.right, visible.top, visible.right + 100, visible.top + 10}, false},
        {{visible.left, visible.top - 100, visible.left + 10, visible.top}, true},
        {{visible.left, visible.bottom, visible.left + 10, visible.bottom + 100}, false},
        {{visible.left - 200, visible.top, visible.left - 100, visible.top + 10}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view->_IsRectVisible(c.rect), c.visible) << c.rect.left << "," << c.rect.top;
    // In save preview mode the window no longer limits what is visible, so the fifth rectangle,
    // refused a moment ago, is now accepted.
    view->_SetSavePreviewMode(true);
    EXPECT_TRUE(view->_IsRectVisible(cases[4].rect));
}

TEST_F(ViewTest, ScrollIntoViewAsksTheHostForThePointOfEachMode)
{
    CPlvSheet* sheet = world.sheet;
    sheet->_GetPageDef()._SetPaperWidth(72000);
    sheet->_GetPageDef()._SetPaperHeight(72000);
    ViewWorld::LayOut(world.Root(), 7200, 7200);
    // The offset is brought up to date after the paper size and the topic layout have been set, as
    // the expected scroll points depend on it.
    view->_UpdateViewOffset();
    ASSERT_NE(view->_GetViewLayout(0), nullptr);
    // Clearing the requests first ties the answer to this one call. A fatal assertion cannot be
    // used in a lambda that returns a value, so an empty answer is replaced by -1, -1 instead of
    // indexing an empty vector.
    const auto point = [&](int32_t mode, const tagRECT* rect) {
        world.host.requests.clear();
        EXPECT_TRUE(view->ScrollToView(mode, rect)) << mode;
        const auto asked = world.host.Of(PLV_FRAMEAPI_SCROLL_ZOOM);
        EXPECT_EQ(asked.size(), 1u) << mode;
        return asked.empty() ? std::array<int32_t, 2>{-1, -1}
                             : std::array<int32_t, 2>{asked[0].scroll.x, asked[0].scroll.y};
    };
    // The client is 1000 × 600 pixels, 54545 × 32727 units, over a 72000-unit page.
    EXPECT_EQ(point(0, nullptr), (std::array<int32_t, 2>{160, 360}));
    EXPECT_EQ(point(1, nullptr), (std::array<int32_t, 2>{160, 360}));
    const tagRECT rect{0, 0, 2000, 1000};
    // The rectangle's centre is 1000, 500 units, about 18 and 9 pixels. Added to the centred point
    // 160, 360 this gives 178, 369, so the rectangle is measured from the middle of the page.
    EXPECT_EQ(point(2, &rect), (std::array<int32_t, 2>{178, 369}));

    world.host.requests.clear();
    // Mode 2 needs a rectangle. Without one the call fails before the host hears of it.
    EXPECT_FALSE(view->ScrollToView(2, nullptr));
    EXPECT_TRUE(world.host.Of(PLV_FRAMEAPI_SCROLL_ZOOM).empty());
}

TEST_F(ViewTest, MapPointsBecomePixelsOfTheScrolledWindow)
{
    const PLVVIEWLAYOUT* first = view->_GetViewLayout(0);
    ASSERT_NE(first, nullptr);
    view->_SetViewOffset(7200, 3600);
    view->_SetViewPos(3600, 1200);
    int64_t x = 600;
    int64_t y = 0;
    ASSERT_TRUE(view->_MapToViewPixel(x, y));
    // (600 + 7200 - 3600, 0 + 3600 - 1200) units at 132 pixels per 7200 units.
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 44);
    // The same point as a position on the first page.
    tagPOINT page{600 - first->contentX, -first->contentY};
    ASSERT_TRUE(view->PagePosToPixel(page));
    EXPECT_EQ(page.x, 77);
    EXPECT_EQ(page.y, 44);
}

TEST_F(ViewTest, UpdateNoticesRaiseTheCaretRequestsByKind)
{
    struct Case {
        int32_t kind;
        uint32_t flags;
        uint16_t before;
        uint16_t after;
        bool repaint;
    };
    // Kind 1 adds bit 0x1 and keeps what is pending, so 0x0005 stays as it is. Kind 3 brings its
    // own flags and repaints: 0x0401 joins a pending 0x0003 to give 0x0403, while 0x0804 displaces
    // a pending 0x0002. Kind 4 leaves both the requests and the window alone, even with the same
    // flags.
    const Case cases[] = {
        {1, 0, 0x0000, 0x0001, false},     {1, 0, 0x0005, 0x0005, false},      {3, 0x0804, 0x0002, 0x0804, true},
        {3, 0x0401, 0x0003, 0x0403, true}, {4, 0x0804, 0x0000, 0x0000, false},
    };
    world.Root()->_SetInvalidMap(0);
    for (const Case& c : cases) {
        view->_SetCurPosUpdate(c.before);
        world.host.invalidations.clear();
        view->_OnUpdate(CPlvUpdateCtx(static_cast<CPlvNerve*>(nullptr), c.kind, c.flags));
        EXPECT_EQ(view->_GetCurPosUpdate(), c.after) << c.kind << " " << std::hex << c.flags;
        EXPECT_EQ(!world.host.invalidations.empty(), c.repaint) << c.kind;
    }
    // A text change of the view's own top-level list cuts the pages and repaints.
    // Only compared, never read.
    static char token;
    CPlvList* list = reinterpret_cast<CPlvList*>(&token);
    world.marker.topLevel = list;
    // Asking for the first page lays it out, which gives the following change something to cut.
    ASSERT_NE(view->_GetViewLayout(0), nullptr);
    world.Root()->_SetInvalidMap(PLVNEURON_INVALID_MAP);
    view->_SetCurPosUpdate(0);
    view->_OnUpdate(CPlvUpdateCtx(list, 0, 0));
    EXPECT_EQ(view->_GetLayoutTable().GetSize(), 0);
    EXPECT_EQ(view->_GetCurPosUpdate(), 1);
    // A change from the second page on keeps the first page's band.
    ASSERT_NE(view->_GetViewLayout(1), nullptr);
    ASSERT_EQ(view->_GetLayoutTable().GetSize(), 2);
    // For a text change the third argument is the first page touched. A 1 cuts the table from
    // index 1 on and leaves one entry.
    view->_OnUpdate(CPlvUpdateCtx(list, 0, 1));
    EXPECT_EQ(view->_GetLayoutTable().GetSize(), 1);
    world.marker.topLevel = nullptr;
}

TEST_F(ViewTest, ScrollSizeFollowsThePagesAndResetsAnOriginBelowThem)
{
    const PLVVIEWLAYOUT* page = view->_GetViewLayout(0);
    ASSERT_NE(page, nullptr);
    CPlvViewiOS* platform = view->_GetPlvViewHandle();
    platform->_UpdateScrollSize();
    // The scroll height ends where the page's band ends, so the space above the band counts too.
    EXPECT_EQ(platform->_GetScrollHeight(), page->bandTop + page->bandHeight);

    view->_SetViewFlag(PLVVIEW_FLAG_WHOLE_ROOT);
    // An origin at 10000000 lies far below the pages. Only its vertical part goes back to 0, and
    // the 100 across is kept.
    view->_SetViewPos(100, 10000000);
    platform->_UpdateScrollSize();
    EXPECT_EQ(view->_GetViewPos(), CKwzPoint(100, 0));
    // With the full geometry flag added, the same origin is left where it is.
    view->_SetViewFlag(PLVVIEW_FLAG_WHOLE_ROOT | PLVVIEW_FLAG_FULL_GEOMETRY);
    view->_SetViewPos(100, 10000000);
    platform->_UpdateScrollSize();
    EXPECT_EQ(view->_GetViewPos(), CKwzPoint(100, 10000000));
}

TEST_F(ViewTest, WorkingViewIsOnePerSheet)
{
    CPlvView* second = world.NewView(2);
    view->ActivateWorkingView();
    EXPECT_TRUE(view->IsWorkingView());
    // Activating the second view has to take the role from the first without a call on the first.
    second->ActivateWorkingView();
    EXPECT_TRUE(second->IsWorkingView());
    EXPECT_FALSE(view->IsWorkingView());
}

TEST_F(ViewTest, SavedStateCarriesTheSourceOrTheSheet)
{
    PLVVIEWSTATE source;
    for (uint32_t i = 0; i < 10; ++i)
        source.words[i] = i + 1;
    // A given source is copied, as words 0 and 9 show, except that word 1 is overwritten with
    // 0xFFFFFFFF because no sheet is asked for.
    ASSERT_TRUE(view->SaveViewState(false, &source));
    PLVVIEWSTATE state;
    view->GetViewState(&state);
    EXPECT_EQ(state.words[0], 1u);
    EXPECT_EQ(state.words[1], 0xFFFFFFFFu);
    EXPECT_EQ(state.words[9], 10u);

    TestSheet sheet;
    sheet.id = 77;
    world.marker.sheet = &sheet;
    // Asked for the sheet and given no source, the state holds the id of the marker's sheet, 77,
    // in word 1. Word 6 reads 0xFFFFFFFF.
    ASSERT_TRUE(view->SaveViewState(true, nullptr));
    view->GetViewState(&state);
    EXPECT_EQ(state.words[1], 77u);
    EXPECT_EQ(state.words[6], 0xFFFFFFFFu);
    ASSERT_TRUE(view->SaveViewState(false, nullptr));
    view->GetViewState(&state);
    EXPECT_EQ(state.words[1], 0xFFFFFFFFu);
    // The sheet is a local of this test and is destroyed before the fixture's world, so the marker
    // must let go of it here.
    world.marker.sheet = nullptr;
}

// A top-level paginated list of three paragraphs, each laid out alone on its page.
class PagedText : public CPlvScMpList<CPlvColDes2<PLVCOLLO>> {
public:
    // The mask is stored before the body runs, so a call of _GetListAbleMask during _Init already
    // returns it. The list starts with one paragraph and two more are appended, and then each
    // paragraph gets text and a page of its own.
    PagedText(CPlvCtrl* owner, uint32_t mask) : m_mask(mask)
    {
        _Init(nullptr, owner);
        CKwzPara* last = _GetHeadPara();
        for (int i = 0; i < 2; ++i) {
            CKwzPara* para = _CreatePara();
            static_cast<CPlvPara*>(para)->_Reset();
            _InsertPara(nullptr, last, para);
            last = para;
        }
        CKwzPara* para = _GetHeadPara();
        for (uint32_t page = 0; page < 3; ++page, para = para->_GetNext()) {
            para->_InsertText(0, 4, L"text", false);
            // The count grows by one per round, so the entry for this page exists before
            // _GetColDes fetches it.
            _SetColDesCount(page + 1);
            _GetColDes(page)->_ResetLayout();
            PLVCOLLO& column = _GetColDes(page)->_GetColLayoutAt(0, 0);
            // The single column of the page runs from the start to the end of its paragraph, which
            // makes page and paragraph numbers the same.
            column.m_start._Set(para, 0);
            column.m_end._Set(para, para->_GetCharCount());
        }
        _UpdateParaInfo();
    }
    ~PagedText() override { _ReleaseList(nullptr); }
    uint32_t _GetListAbleMask() const override { return m_mask; }
    bool _GetPaperInfo(int32_t, int32_t* width, int32_t* height, int32_t* margins) override
    {
        *width = 7200;
        *height = 7200;
        std::fill_n(margins, 4, 0);
        return true;
    }
    // The page number is used as the number of steps from the first paragraph, so it must be 0 to
    // 2. The index is passed on unchecked, and a case below uses that with 200.
    CPlvListPos At(uint32_t page, uint32_t index)
    {
        CKwzPara* para = _GetHeadPara();
        for (uint32_t i = 0; i < page; ++i)
            para = para->_GetNext();
        return CPlvListPos(this, para, index);
    }

private:
    uint32_t m_mask;
};

TEST_F(ViewTest, ChangedTextRepaintsOncePerPageOfTheLayoutItTouches)
{
    ParaShapeEnv env;
    TestOwner owner;
    PagedText text(&owner, 0x12);
    PagedText other(&owner, 0x12);
    world.marker.topLevel = &text;
    // Pages 0 and 1 are in the view's layout, page 2 is not.
    view->_GetLayoutTable().Cut(0);
    view->_GetLayoutTable().Add(PLVVIEWLAYOUT{});
    view->_GetLayoutTable().Add(PLVVIEWLAYOUT{});
    struct Case {
        const char* name;
        CPlvListPos begin;
        CPlvListPos end;
        size_t repaints;
    };
    // The number of repaints is the number of laid-out pages between the two positions. From page
    // 1 to page 2 only page 1 counts, and from page 0 to page 2 pages 0 and 1 do. A reversed or
    // empty range and a range of another list give none.
    const Case cases[] = {
        {"inside one page", text.At(0, 1), text.At(0, 3), 1},
        {"over two pages", text.At(0, 1), text.At(1, 2), 2},
        {"into a page not laid out", text.At(1, 0), text.At(2, 2), 1},
        {"past the laid-out text", text.At(0, 0), text.At(2, 200), 2},
        {"backwards", text.At(1, 2), text.At(0, 1), 0},
        {"empty", text.At(1, 2), text.At(1, 2), 0},
        {"another list", other.At(0, 1), other.At(1, 2), 0},
    };
    for (const Case& c : cases) {
        world.host.invalidations.clear();
        view->_SetInvalidState(0);
        view->_InvalidateTextRange(0, c.begin, c.end);
        EXPECT_EQ(world.host.invalidations.size(), c.repaints) << c.name;
        // Without erasing the background.
        EXPECT_EQ(view->_GetInvalidState(), c.repaints > 0 ? 1 : 0) << c.name;
    }
    // The list is destroyed when the test body ends, before the world is, so the marker must not
    // keep its address.
    world.marker.topLevel = nullptr;
}

TEST_F(ViewTest, AResizedItemRepaintsTheViewOfItsMap)
{
    // Declared before the map built on it, so that it is destroyed after that map.
    BaseComObject<CPlvSheet> otherSheet;
    CPlvSheetNerve otherMap(&otherSheet);
    ASSERT_TRUE(otherMap._Init(nullptr, nullptr));
    struct Case {
        const char* name;
        CPlvNeuron* topic;
        size_t repaints;
    };
    const Case cases[] = {
        {"an item of the view's map", world.Root()->_GetHeadNeuron(), 1},
        {"an item of another map", otherMap._GetHeadNeuron(), 0},
        {"no item", nullptr, 0},
    };
    for (const Case& c : cases) {
        CPlvSoma* item = c.topic != nullptr ? c.topic->_GetMainSoma()->_GetSoma() : nullptr;
        ASSERT_TRUE(c.topic == nullptr || item != nullptr) << c.name;
        world.host.invalidations.clear();
        // Set back to 0, so that the 1 expected below is the work of this call alone. It also
        // shows that an item is repainted without erasing.
        view->_SetInvalidState(0);
        view->_InvalidateSoma(item);
        EXPECT_EQ(world.host.invalidations.size(), c.repaints) << c.name;
        EXPECT_EQ(view->_GetInvalidState(), c.repaints > 0 ? 1 : 0) << c.name;
    }
}

}  // namespace
