// The platform view: scrolling with its clamps, automatic scrolling near the edges, the
// capture timer, and painting into an image context.
#include "engine/view/platform/CPlvViewiOS.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "drawing/DiagramRecords.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/shell/FrameApiDrawGridLines.h"
#include "engine/view/motion/CPlvMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/PlvModeMotions.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "platform/graphics/CBitmapContext.h"
#include "tests/engine/view/support/MotionDoubles.h"
#include "tests/engine/view/support/TopicPlaces.h"
#include "tests/engine/view/support/ViewWorld.h"

namespace {

// Gives each test its own world with one view on window 1. The tests drive the platform object
// directly and read the effect from the view, the fake host's records or a bitmap.
class PlatformViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.initialised && world.drawing.started);
        ASSERT_NE(view, nullptr);
    }

    // Opaque pixels of the bitmap.
    static int Painted(const CBitmapContext& bitmap)
    {
        int painted = 0;
        // Pixels are four bytes with alpha in the last one. Rows are stepped by the stride, not by
        // width times four, because a row may be padded.
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                painted += bitmap.Data()[y * bitmap.Stride() + x * 4 + 3] != 0 ? 1 : 0;
        return painted;
    }

    // Opaque pixels that are not white.
    static int Marked(const CBitmapContext& bitmap)
    {
        int marked = 0;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) {
                const uint8_t* pixel = bitmap.Data() + y * bitmap.Stride() + x * 4;
                // A transparent pixel is skipped whatever its colour bytes hold, so an area that
                // was not painted does not count as a mark.
                marked += pixel[3] != 0 && (pixel[0] != 0xFF || pixel[1] != 0xFF || pixel[2] != 0xFF) ? 1 : 0;
            }
        return marked;
    }

    ViewWorld world;
    CPlvView* view = world.NewView(1);
    // A reference to the handle the view holds, so it is declared after the view and is of use
    // only as long as the view lives.
    CPlvViewiOS& platform = *view->_GetPlvViewHandle();
};

TEST_F(PlatformViewTest, TheViewAnswersThePlatformFlagsTheHostAsksFor)
{
    IPlvMapView& map = *view;
    EXPECT_TRUE(map._IsFocusedTopic()) << "a new view has its topic focused";
    EXPECT_FALSE(map._IsTopicTextEditMode());
    // Set through the map interface and read back through both objects, then the focus flag is set
    // on the platform and read through the interface: the two must share one state in both
    // directions.
    map._SetTopicTextEditMode(true);
    EXPECT_TRUE(platform._IsTopicTextEditMode());
    EXPECT_TRUE(map._IsTopicTextEditMode());
    platform._SetFocusedTopic(false);
    EXPECT_FALSE(map._IsFocusedTopic());
}

TEST_F(PlatformViewTest, ScrollingStopsAtTheContentOnEverySide)
{
    platform._SetScrollWidth(200000);
    platform._SetScrollHeight(200000);
    // The arguments are distances, not a target. A zero distance moves nothing, and the result
    // tells whether the view moved.
    EXPECT_FALSE(platform._ScrollTo(0, 0, true));
    view->_SetViewPos(20000, 20000);
    // From 20000 a distance of -30000 would lead to -10000, which is cut to 0. The view still
    // moved, so the answer is true.
    EXPECT_TRUE(platform._ScrollTo(-30000, -30000, true));
    EXPECT_EQ(view->_GetViewPos(), CKwzPoint(0, 0)) << "no origin above or left of the content";

    ASSERT_TRUE(platform._ScrollTo(500000, 500000, false));
    tagRECT client{};
    ASSERT_TRUE(platform._GetClientLogicalRect(client));
    const CKwzPoint end = view->_GetViewPos();
    // The farthest origin is the content's extent less the client's size, so that the window's far
    // edge meets the content's end. It is then fitted to a pixel, as the view's own position is.
    int64_t x = 200000 - (client.right - client.left);
    int64_t y = 200000 - (client.bottom - client.top);
    view->_FitToPixel(&x, &y);
    EXPECT_EQ(end, CKwzPoint(x, y));

    // Content smaller than the window stays at the origin.
    platform._SetScrollWidth(1000);
    platform._SetScrollHeight(1000);
    // The distance aims at 3000 on both axes (end - end + 3000). Content of 1000 is smaller than
    // the window, so the upper limit falls to the origin as well.
    platform._ScrollTo(-end.x + 3000, -end.y + 3000, false);
    EXPECT_EQ(view->_GetViewPos(), CKwzPoint(0, 0));
}

TEST_F(PlatformViewTest, APointerPointIsInTheClientAreaAsTheWindowShowsIt)
{
    // Pointer points are not scrolled: a scrolled window still holds its own pixels and
    // nothing beyond its size, however far it scrolled.
    world.host.scrollPoint = std::pair<int64_t, int64_t>{579, 448};
    const int64_t w = world.host.clientWidth;
    const int64_t h = world.host.clientHeight;
    // The far edges count as inside, so {w, h} passes and {w + 1, 10} does not. Two points reveal
    // a scroll wrongly taken into account: {0, 0} would drop out of an area shifted by 579, 448,
    // and {w + 579, h + 448} would fall into it.
    const struct {
        tagPOINT point;
        bool inside;
    } cases[] = {
        {{0, 0}, true},       {{576, 322}, true}, {{w, h}, true},     {{w + 1, 10}, false},
        {{10, h + 1}, false}, {{-1, 10}, false},  {{600, 500}, true}, {{w + 579, h + 448}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform._IsPointInClient(c.point), c.inside) << c.point.x << "," << c.point.y;
    world.host.scrollPoint.reset();
}

TEST_F(PlatformViewTest, AutoScrollNearTheEdgesOnly)
{
    // Extents far larger than the start position of 500000 keep the clamps out of the way, so each
    // measured step is the automatic scroll's alone.
    platform._SetScrollWidth(2000000);
    platform._SetScrollHeight(2000000);
    platform._SetAutoScrollMode(true);
    // A pointer position in window pixels and the step expected from it. At the left, 5 scrolls
    // and 15 does not; at the right, 985 scrolls and 975 does not. Points outside the client, such
    // as -5 and 1005, scroll nothing.
    struct Case {
        int64_t x;
        int64_t y;
        int64_t dx;  // pixels
        int64_t dy;
    };
    // A 1000 × 600 pixel client: steps of 1000 / 15 and 600 / 15 pixels.
    const Case cases[] = {
        {5, 300, -67, 0}, {15, 300, 0, 0},   {985, 300, 67, 0}, {975, 300, 0, 0},
        {-5, 300, 0, 0},  {500, 595, 0, 40}, {500, 5, 0, -40},  {1005, 300, 0, 0},
    };
    // The pointer's points are the window's own however far it scrolled, so a pointer held
    // at an edge goes on scrolling after the first step.
    using ScrollPoint = std::optional<std::pair<int64_t, int64_t>>;
    for (const ScrollPoint& scrolled : {ScrollPoint{}, ScrollPoint{{579, 448}}}) {
        world.host.scrollPoint = scrolled;
        for (const Case& c : cases) {
            view->_SetViewPos(500000, 500000);
            view->_UpdateViewLayout();
            // Set a second time after the layout update, so that the distances below are measured
            // from exactly 500000 even if the update moved the view.
            view->_SetViewPos(500000, 500000);
            world.host.mouseX = c.x;
            world.host.mouseY = c.y;
            // The result says whether a step was made, so it is true just for the cases with a
            // distance on some axis.
            EXPECT_EQ(platform.AutoScrollStep(true), c.dx != 0 || c.dy != 0) << c.x << "," << c.y;
            int64_t dx = view->_GetViewPos().x - 500000;
            int64_t dy = view->_GetViewPos().y - 500000;
            // The distance is in view units and is turned into pixels to compare with the table. A
            // tolerance of one pixel is needed because 1000 / 15 is not whole and positions are
            // fitted to pixels.
            ASSERT_TRUE(view->_ToPixel(&dx, &dy));
            EXPECT_NEAR(dx, c.dx, 1) << c.x << "," << c.y << (scrolled ? " scrolled" : "");
            EXPECT_NEAR(dy, c.dy, 1) << c.x << "," << c.y << (scrolled ? " scrolled" : "");
        }
    }
    world.host.scrollPoint.reset();
    platform._SetAutoScrollMode(false);
    // The pointer is back in the left edge zone, where it scrolled before, so the refusal can come
    // from nothing but the mode being off.
    world.host.mouseX = 5;
    EXPECT_FALSE(platform.AutoScrollStep(true));
}

TEST_F(PlatformViewTest, AnAutoScrollTakesTheCulledAreaAlongWithTheWindow)
{
    platform._SetScrollWidth(2000000);
    platform._SetScrollHeight(2000000);
    platform._SetAutoScrollMode(true);
    view->_SetViewPos(500000, 500000);
    view->_UpdateViewLayout();
    view->_SetViewPos(500000, 500000);
    // The host's scroll point does not follow the engine's scroll (this host answers none).
    view->_SetVisibleRectDirty();
    const CKwzRect before = view->_GetVisibleRect();
    // Begins 100 units past the right edge and ends 200 past it. One step is about 67 pixels, some
    // 3600 units at 7200 units and 132 pixels per inch, so a single step must bring it into view.
    const tagRECT pastTheRightEdge{before.right + 100, before.top, before.right + 200, before.top + 100};
    ASSERT_FALSE(view->_IsRectVisible(pastTheRightEdge));

    world.host.mouseX = world.host.clientWidth - 5;
    // Half the height keeps the pointer away from the top and bottom zones, so the step is
    // horizontal.
    world.host.mouseY = world.host.clientHeight / 2;
    ASSERT_TRUE(platform.AutoScrollStep(true));
    // The next sketch culls against the window where the paint draws it.
    view->_SetVisibleRectDirty();
    const CKwzRect after = view->_GetVisibleRect();
    // The culled area must move by exactly the distance the view moved and keep its width. If it
    // lagged behind, topics newly scrolled into the window would be left out of the sketch.
    EXPECT_EQ(after.left - before.left, view->_GetViewPos().x - 500000);
    EXPECT_EQ(after.Width(), before.Width());
    EXPECT_TRUE(view->_IsRectVisible(pastTheRightEdge));
}

TEST_F(PlatformViewTest, CaptureRunsTheTimerAndOnlyAGrantedOneSwitchesAutoScrollOn)
{
    // Capture asks the host for a timer, and its success is what turns automatic scrolling on.
    ASSERT_TRUE(platform._SetCapture());
    EXPECT_TRUE(platform._IsAutoScrollMode());
    auto timers = world.host.Of(PLV_FRAMEAPI_TIMER);
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0].window, 1);
    EXPECT_EQ(timers[0].timer.uid, 30u);
    EXPECT_EQ(timers[0].timer.enable, 1);
    EXPECT_EQ(timers[0].timer.interval, 100u);

    platform._ReleaseCapture();
    EXPECT_FALSE(platform._IsAutoScrollMode());
    // Read again because the host's record grows: the start stays as entry 0 and the stop follows
    // as entry 1. The stop names no window and is matched to the start by the same uid.
    timers = world.host.Of(PLV_FRAMEAPI_TIMER);
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[1].window, 0);
    EXPECT_EQ(timers[1].timer.uid, 30u);
    EXPECT_EQ(timers[1].timer.enable, 0);

    // The host now answers with a failure code (E_FAIL). Capture must report false and leave
    // automatic scrolling off, since no timer would come to drive it.
    world.host.timerAnswer = 0x80004005;
    EXPECT_FALSE(platform._SetCapture());
    EXPECT_FALSE(platform._IsAutoScrollMode());
}

TEST_F(PlatformViewTest, PaintShowsThePageAndNothingWhileTheSheetIsBusy)
{
    world.FillBackground();
    auto bitmap = CBitmapContext::Create(200, 150);
    ASSERT_NE(bitmap, nullptr);
    // A document run marks the sheet's views busy through the container's interface
    // and clears bit 0 when it ends.
    IPlvViewContainer* views = world.sheet->_GetViewContainer();
    views->_SetBusyState(1);
    EXPECT_EQ(platform.OnPaint(bitmap.get(), nullptr), nullptr);
    EXPECT_EQ(Painted(*bitmap), 0);

    // Clears bit 0 alone and writes the other bits back as they were, as the end of a document run
    // does.
    views->_SetBusyState(views->_GetBusyState() & ~1u);
    EXPECT_EQ(platform.OnPaint(bitmap.get(), nullptr), nullptr);
    // Painted proves that the page was drawn, and Marked that it holds nothing but white. Marked
    // alone would also be 0 for an empty bitmap.
    EXPECT_GT(Painted(*bitmap), 0);
    EXPECT_EQ(Marked(*bitmap), 0) << "a white page";
    // Puts the map's origin inside the bitmap: at 7200 units and 132 pixels per inch, 10000 and
    // 5000 units are about 183 and 92 pixels, within 200 × 150. The white result below is the
    // baseline for the figure sketched next.
    view->_SetViewPos(view->_GetViewOffset().x - 10000, view->_GetViewOffset().y - 5000);
    platform.OnPaint(bitmap.get(), nullptr);
    ASSERT_EQ(Marked(*bitmap), 0) << "the page around the map's origin is white too";

    // The central topic's figure, sketched at the map's origin, shows on the page.
    CPlvNeuron* head = world.Root()->_GetHeadNeuron();
    head->_GetMainSoma()->_SetDefault(nullptr, nullptr);
    // The size is set before the bounds are calculated, as the bounds are worked out from it.
    head->_GetMainSoma()->_InitSize(4000, 2000);
    head->_CalcBoundRects(0);
    DiagramDesc figure;
    figure.m_catalog = 402;
    figure.m_shapeID = world.FilledShape(0xFF000000000000);
    // The canvas makes the diagram and leaves its handle in the description, from where it is
    // passed to the topic below. The call must therefore come before m_diagram is read.
    ASSERT_TRUE(view->GetCanvas()->UpdateDiagram(&figure));
    // The test gives back its own hold on the shape once the diagram has been made; the paint
    // further down must still show the figure.
    PlvReleaseShape(figure.m_shapeID);
    head->_GetNeuronDiagrams()._SetDiagram(figure.m_diagram, PLVNEURON_DIAGRAM_FIGURE);
    // Brings the view's diagrams up to date after the new figure, before the paint that is
    // expected to show it.
    view->_UpdateDiagrams(view->GetCanvas(), 0);
    platform.OnPaint(bitmap.get(), nullptr);
    EXPECT_GT(Marked(*bitmap), 0);
}

// The grid lines the host was asked to draw: the native context and the step in pixels.
struct GridCall {
    CGraphicsContext* context;
    int32_t step;
};
// The recording lambda captures nothing and cannot reach a test's locals, so it writes to this
// static list. The list outlives a test, which is why its user clears it first.
std::vector<GridCall>& GridCalls()
{
    static std::vector<GridCall> calls;
    return calls;
}

// A refit of the page puts the view's origin at the top left; the host's window stays
// where it was, and the host's paint draws from there.
TEST_F(PlatformViewTest, TheHostsPaintTakesTheOriginTheHostShows)
{
    world.FillBackground();
    auto bitmap = CBitmapContext::Create(200, 150);
    ASSERT_NE(bitmap, nullptr);
    world.host.scrollPoint = std::pair<int64_t, int64_t>{132, 66};
    view->_SetViewPos(0, 0);
    view->_OnPaint(bitmap.get(), nullptr);
    // The position set above is replaced by the host's scroll point turned into units. At 132
    // pixels and 7200 units per inch, 132 pixels give 7200 and 66 give 3600.
    EXPECT_EQ(view->_GetViewPos(), CKwzPoint(7200, 3600));
    world.host.scrollPoint.reset();
}

TEST_F(PlatformViewTest, GridIsDrawnOverThePageOnlyWhenShown)
{
    GridCalls().clear();
    // Stands in for the host's grid drawing while this test runs, keeping just the context and the
    // horizontal step.
    PlvDrawGridLinesProc::Scoped lines(
        [](CGraphicsContext* context, int32_t, int32_t, int32_t, int32_t, int32_t xStep, int32_t, int32_t) {
            GridCalls().push_back({context, xStep});
        });
    auto bitmap = CBitmapContext::Create(100, 100);
    ASSERT_NE(bitmap, nullptr);
    platform.OnPaint(bitmap.get(), nullptr);
    EXPECT_TRUE(GridCalls().empty()) << "hidden at first";

    CPlvGridInfo* grid = platform.GetGridInfo();
    EXPECT_NE(grid->_GetInitialized(), 0u);
    grid->_SetShow(1);
    platform.OnPaint(bitmap.get(), nullptr);
    ASSERT_EQ(GridCalls().size(), 1u);
    // The native context must reach the host as the very pointer given to the paint, not as a copy
    // or a wrapper.
    EXPECT_EQ(GridCalls()[0].context, bitmap.get());
    // 5 mm spans: 1417 units, 26 pixels at 132 per inch.
    EXPECT_EQ(GridCalls()[0].step, 26);
}

TEST_F(PlatformViewTest, SnappingMovesAPointOnlyWithTheGridShown)
{
    ASSERT_NE(view->_GetViewLayout(0), nullptr);
    tagPOINT point{37, 41};
    platform.SnapToGrid(point);
    EXPECT_EQ(point.x, 37);
    EXPECT_EQ(point.y, 41);

    platform.GetGridInfo()->_SetShow(1);
    platform.SnapToGrid(point);
    EXPECT_FALSE(point.x == 37 && point.y == 41);
    // A snapped point stays where it is.
    const tagPOINT snapped = point;
    // Snapping must be repeatable: a point already on the grid may not creep on when it is snapped
    // again, as happens during a drag.
    platform.SnapToGrid(point);
    EXPECT_EQ(point.x, snapped.x);
    EXPECT_EQ(point.y, snapped.y);

    // With method 0 a point is left free although the grid is still shown, so showing and snapping
    // are separate settings.
    platform.GetGridInfo()->_SetMethod(0);
    tagPOINT free{37, 41};
    platform.SnapToGrid(free);
    EXPECT_EQ(free.x, 37);
}

TEST_F(PlatformViewTest, PaintWithoutANativeContextDrawsNothing)
{
    EXPECT_EQ(platform.OnPaint(nullptr, nullptr), nullptr);
}

TEST_F(PlatformViewTest, WholeMapPaintLeavesTheViewAsItWas)
{
    ViewWorld::MapSize() = CKwzSize(14400, 7200);
    // The new map size counts once the layout is made again, so the old layout is dropped and the
    // next line asks for a fresh one.
    view->_InvalidateLayout(0, true);
    ASSERT_NE(view->_GetViewLayout(0), nullptr);
    view->_SetViewPos(1000, 2000);
    CPlvPageDef& page = world.sheet->_GetPageDef();
    // The state a whole-map paint could disturb is noted here, paper size, offset and view size,
    // and compared after it. Work done on the screen view must not notice that the map was painted
    // elsewhere.
    const int32_t paperWidth = page._GetPaperWidth();
    const int32_t paperHeight = page._GetPaperHeight();
    const CKwzPoint offset = view->_GetViewOffset();
    const CKwzSize size = view->_GetViewSize();

    world.FillBackground();
    auto bitmap = CBitmapContext::Create(300, 200);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(view->_PaintWholeMap(bitmap.get()));
    EXPECT_GT(Painted(*bitmap), 0);
    EXPECT_EQ(page._GetPaperWidth(), paperWidth);
    EXPECT_EQ(page._GetPaperHeight(), paperHeight);
    EXPECT_EQ(view->_GetViewPos(), CKwzPoint(1000, 2000));
    EXPECT_EQ(view->_GetViewOffset(), offset);
    EXPECT_EQ(view->_GetViewSize().cx, size.cx);
    EXPECT_EQ(view->_GetViewSize().cy, size.cy);

    int32_t width = 0;
    int32_t height = 0;
    // A quarter of the longer side, 14400 / 4 = 3600, is added to both sides, giving 18000 ×
    // 10800. At 132 pixels per 7200 units that is 330 × 198 pixels.
    view->_GetWholeMapPixelSize(&width, &height);
    // The map and a quarter of its longer side: 18000 × 10800 units.
    EXPECT_EQ(width, 330);
    EXPECT_EQ(height, 198);
}

// A mode motion that records its set-ups and cancels.
class ModeMotion : public CPlvMotion {
public:
    void OnCancel() override { ++cancels; }
    int cancels = 0;
};

// Adds what a pointer mode needs: a settings set where the mode is recorded, a default motion, and
// a mode table that offers a motion for the format painter alone. The motion helper is shared by
// the process, so it is cleared before and after each test.
class PointerModeTest : public PlatformViewTest {
protected:
    void SetUp() override
    {
        PlatformViewTest::SetUp();
        CPlvMotionHelper::_Get()._Clear();
        world.engine.settings = settings.GetInterface();
        // Both motions are bound before the helper or a command can choose them.
        ASSERT_NE(PlvBoundMotion(standard, PLVMOTION_HANDLER_GENERAL), nullptr);
        ASSERT_NE(PlvBoundMotion(painter, PLVMOTION_HANDLER_GENERAL), nullptr);
        // Makes this the current motion and also the default, the one a cancelled mode must fall
        // back to.
        CPlvMotionHelper::_Get().SetGestureMotion(&standard, true);
        Painter() = &painter;
        setUps().clear();
    }
    void TearDown() override
    {
        // The settings set and the two motions are members of the test. The engine, the helper and
        // the bindings let go of them here, before they are destroyed.
        world.engine.settings = nullptr;
        CPlvMotionHelper::_Get()._Clear();
        PlvReleasePresentMotions();
    }

    // A static slot, because the table's lambda captures nothing. The lambda reads it when called,
    // so the table can be built with the fixture although SetUp fills the slot later.
    static ModeMotion*& Painter()
    {
        static ModeMotion* painter = nullptr;
        return painter;
    }
    static std::vector<int64_t>& setUps()
    {
        static std::vector<int64_t> values;
        return values;
    }
    static PLVMODEMOTIONS Motions()
    {
        PLVMODEMOTIONS modes;
        modes.formatPainter.motion = [] { return static_cast<CPlvMotion*>(Painter()); };
        modes.formatPainter.setUp = [](CPlvView*, int64_t value) { setUps().push_back(value); };
        return modes;
    }

    static CKwzParameterSet Command(int32_t mode, int32_t subMode, int32_t kind)
    {
        CKwzParameterSet set(KwzCreateParameterSet(1), false);
        // The command carries its three values under the same ids that Setting() reads from the
        // settings. Command(1, 2, 1), for example, stores mode 1, sub mode 2 and kind 1.
        for (auto [id, value] : {std::pair{0x4000u, mode}, {0x4001u, subMode}, {0x4002u, kind}}) {
            CKwzParam item(uint16_t{6}, value);
            set.SetItemValue(id, item);
        }
        return set;
    }
    // Answers -1 for an id that is absent, so a test can tell a value recorded as 0 from one never
    // written.
    int32_t Setting(uint32_t id) const
    {
        CKwzParam value;
        return settings.GetItemValue(id, value) ? static_cast<int>(value) : -1;
    }

    CKwzParameterSet settings{KwzCreateParameterSet(PLVSET_ENGINE_SETTINGS), false};
    ModeMotion standard;
    ModeMotion painter;
    // Declared last and so destroyed first, before the painter motion its table hands out.
    PlvModeMotions::Scoped modes{Motions()};
};

TEST_F(PointerModeTest, AKindWithoutMotionOnlyRecordsTheMode)
{
    // The temporary set lives to the end of the full statement, so its interface stays valid for
    // the whole call.
    platform.OnModeCommand(Command(1, 0, 5).GetInterface());
    EXPECT_EQ(Setting(0x4000), 1);
    EXPECT_EQ(Setting(0x4001), 0);
    EXPECT_EQ(Setting(0x4002), 5);
    EXPECT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), &standard);
    EXPECT_TRUE(setUps().empty());
    // A mode is active when both mode and kind match what was recorded, here 1 and 5: the first
    // question fails on the mode, the second on the kind.
    EXPECT_FALSE(platform.IsModeActive(2, 1));
    EXPECT_FALSE(platform.IsModeActive(1, 1));
}

TEST_F(PointerModeTest, FormatPainterIsSetUpAndCancelledBackToTheDefault)
{
    platform.OnModeCommand(Command(1, 2, 1).GetInterface());
    EXPECT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), &painter);
    // Set up once, with 1 and not with the sub mode 2.
    EXPECT_EQ(setUps(), std::vector<int64_t>{1});
    EXPECT_TRUE(platform.IsModeActive(1, 1));
    EXPECT_FALSE(platform.IsModeActive(1, 3));
    EXPECT_FALSE(platform.IsModeActive(2, 1));

    view->_SetFloatingInsertMode(true);
    // A null command cancels the mode. The running motion is told once, the default motion comes
    // back, floating insertion ends, and the three settings are written as 0 rather than removed.
    platform.OnModeCommand(nullptr);
    EXPECT_EQ(painter.cancels, 1);
    EXPECT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), &standard);
    EXPECT_FALSE(view->_IsFloatingInsertMode());
    for (uint32_t id : {0x4000u, 0x4001u, 0x4002u})
        EXPECT_EQ(Setting(id), 0) << id;
}

TEST_F(PointerModeTest, ModeZeroClearsTheKindAndChoosesNothing)
{
    // Kind 1 would choose the format painter under mode 1. Under mode 0 the sub mode and kind are
    // dropped as well, and the current motion stays.
    platform.OnModeCommand(Command(0, 3, 1).GetInterface());
    EXPECT_EQ(Setting(0x4000), 0);
    EXPECT_EQ(Setting(0x4001), 0);
    EXPECT_EQ(Setting(0x4002), 0);
    EXPECT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), &standard);
}

// After a paint the caret topic's focus is shown, or the host's text box opened over it,
// as long as the platform view's bits ask for it.
class PaintCaretTopicTest : public testing::Test {
protected:
    // Builds the chain a paint follows: the marker is given to the engine before the view is made,
    // the caret is put on the head topic, and that topic gets a size and bounds for a text box to
    // open over.
    PaintCaretTopicTest()
    {
        world.engine.madeMarker = &marker;
        marker.engine = &world.engine;
        marker.root = world.Root();
        view = world.NewView(1);
        head = world.Root()->_GetHeadNeuron();
        head->_SetInternalZoneSize(4000, 2000);
        head->_CalcBoundRects(0);
        PlvPutCaretOn(marker.realRange, head);
        // Placing the caret may already have updated the focus, so counting starts after it.
        marker.realRange.focusUpdates = 0;
    }
    ~PaintCaretTopicTest() override
    {
        CPlvMotionHelper::_Get()._Clear();
        PlvReleasePresentMotions();
    }
    void SetUp() override
    {
        ASSERT_TRUE(world.initialised && world.drawing.started);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(Platform()._IsFocusedTopic()) << "a new view shows the caret topic's focus first";
    }
    CPlvViewiOS& Platform() { return *view->_GetPlvViewHandle(); }
    // Each call paints into a fresh bitmap, so what carries over from one paint to the next is the
    // state of the platform view and the range.
    void Paint()
    {
        auto bitmap = CBitmapContext::Create(100, 80);
        ASSERT_NE(bitmap, nullptr);
        Platform().OnPaint(bitmap.get(), nullptr);
    }

    // The controller outlives the world, whose view holds it to the end.
    MotionMarker marker;
    ViewWorld world;
    CPlvView* view = nullptr;
    CPlvNeuron* head = nullptr;
};

TEST_F(PaintCaretTopicTest, FocusIsShownUntilTheRangeShowsIt)
{
    // shownBefore is the range's state ahead of the paint, and focusShows whether an update
    // succeeds in showing the focus. The bit is kept while the focus is not shown, so a later
    // paint tries again, and it is cleared without an update if the focus is shown already.
    struct Case {
        const char* name;
        bool shownBefore;
        bool focusShows;
        bool caret;
        int updates;
        bool bitKept;
    };
    const Case cases[] = {
        {"shown by the update", false, true, true, 1, false},
        {"not shown yet", false, false, true, 1, true},
        {"already shown", true, false, true, 0, false},
        {"no caret topic", false, true, false, 0, true},
    };
    for (const Case& test : cases) {
        ShownRange& range = marker.realRange;
        // Nothing puts the caret back afterwards, so the row without a caret has to stay last.
        if (!test.caret)
            range._Reset();
        range.shown = test.shownBefore;
        range.focusShows = test.focusShows;
        range.focusUpdates = 0;
        // Asked for again in each row, because an earlier row may have cleared the bit.
        Platform()._SetFocusedTopic(true);
        Paint();
        EXPECT_EQ(range.focusUpdates, test.updates) << test.name;
        EXPECT_EQ(Platform()._IsFocusedTopic(), test.bitKept) << test.name;
    }
}

// In text editing (a found text selected) the edit asked for is given up, as no box can
// open there, rather than left to open once the range edits topics again.
TEST_F(PaintCaretTopicTest, TextBoxOpensOverTheCaretTopicInTopicEditingOnly)
{
    Platform()._SetFocusedTopic(false);
    Platform()._SetTopicTextEditMode(true);
    marker.realRange._SetEditMode(PLV_EDITMODE_TEXT);
    Paint();
    EXPECT_TRUE(world.host.textBoxes.empty());
    EXPECT_FALSE(Platform()._IsTopicTextEditMode()) << "given up";

    marker.realRange._SetEditMode(PLV_EDITMODE_TOPIC);
    // The request is deliberately not repeated before this paint: with the caret back in topic
    // editing, a request that had survived would open its box now.
    PlvPutCaretOn(marker.realRange, head);
    Paint();
    EXPECT_TRUE(world.host.textBoxes.empty()) << "nothing left waiting";
    Platform()._SetTopicTextEditMode(true);
    Paint();
    ASSERT_EQ(world.host.textBoxes.size(), 1u);
    EXPECT_EQ(world.host.textBoxes[0][0], 1) << "the view's window";
    EXPECT_GT(world.host.textBoxes[0][3], 0);
    EXPECT_FALSE(Platform()._IsTopicTextEditMode());
    // Opening the box used up the request, so another paint adds none.
    Paint();
    EXPECT_EQ(world.host.textBoxes.size(), 1u) << "opened once";
}

// With no caret topic (the topic gone) the edit asked for is given up at the paint: no box
// opens then, nor later over a topic the caret comes to.
TEST_F(PaintCaretTopicTest, AnEditWithoutACaretTopicIsGivenUpAtThePaint)
{
    Platform()._SetFocusedTopic(false);
    marker.realRange._SetEditMode(PLV_EDITMODE_TOPIC);
    Platform()._SetTopicTextEditMode(true);
    // The caret is taken away after the edit was asked for, so the request is already pending when
    // the paint finds no topic.
    marker.realRange._Reset();
    Paint();
    EXPECT_FALSE(Platform()._IsTopicTextEditMode()) << "given up";
    PlvPutCaretOn(marker.realRange, head);
    Paint();
    EXPECT_TRUE(world.host.textBoxes.empty()) << "nothing left waiting";
}

// An edit asked for one topic is given up when the caret has moved to another before its
// box opens (a command chosen by the pointer meanwhile): the keys typed for the first topic
// never reach the second.
TEST_F(PaintCaretTopicTest, AnEditAskedForATopicIsGivenUpWhenTheCaretMovesOn)
{
    CPlvNeuron* other = world.Root()->_InsertNewNeuron(head, 2, nullptr);
    ASSERT_NE(other, nullptr);
    // The links are updated after the insertion, and the new topic then gets a size and bounds
    // like the first one, so a missing box cannot be blamed on an empty area.
    world.Root()->_UpdateLink();
    other->_SetInternalZoneSize(4000, 2000);
    other->_CalcBoundRects(0);
    Platform()._SetFocusedTopic(false);
    marker.realRange._SetEditMode(PLV_EDITMODE_TOPIC);
    Platform()._SetTopicTextEditMode(true);
    // The caret moves between request and paint. The request has to stay tied to the topic it was
    // made for, since the caret alone would now lead to the wrong one.
    PlvPutCaretOn(marker.realRange, other);
    Paint();
    EXPECT_TRUE(world.host.textBoxes.empty()) << "no box over the topic the caret moved to";
    EXPECT_FALSE(Platform()._IsTopicTextEditMode()) << "given up";

    // The same topic accepts an edit once it is asked for with the caret on it, which shows that
    // the refusal above came from the move.
    Platform()._SetTopicTextEditMode(true);
    Paint();
    EXPECT_EQ(world.host.textBoxes.size(), 1u) << "an edit asked for the topic the caret is on opens";
}

// A topic just inserted carries the focus mark; the edit that the keys typed for it asked
// for opens in the paint that shows it, as no later paint need come.
TEST_F(PaintCaretTopicTest, TextBoxOpensInThePaintThatShowsTheFocusedTopic)
{
    marker.realRange._SetEditMode(PLV_EDITMODE_TOPIC);
    // The focus bit is still set from the new view, and these two values keep the update from
    // showing it. The edit must then wait with its bit kept, unlike the cases where it is given
    // up.
    marker.realRange.shown = false;
    marker.realRange.focusShows = false;
    Platform()._SetTopicTextEditMode(true);
    Paint();
    EXPECT_TRUE(world.host.textBoxes.empty()) << "not before the topic is shown";
    EXPECT_TRUE(Platform()._IsTopicTextEditMode());

    // One paint now does both steps in order: the focus is shown and its bit cleared, then the
    // waiting text box opens. With the steps the other way round the box would need another paint.
    marker.realRange.focusShows = true;
    Paint();
    EXPECT_FALSE(Platform()._IsFocusedTopic());
    EXPECT_EQ(world.host.textBoxes.size(), 1u);
    EXPECT_FALSE(Platform()._IsTopicTextEditMode());
}

}  // namespace
