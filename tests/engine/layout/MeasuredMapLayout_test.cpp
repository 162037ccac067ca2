// A small real map laid out end to end: the layout run measures every topic (its title
// text formatted through the text formatting entry, its items placed around the box),
// then places the branches in its growth passes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "drawing/DiagramRecords.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/format/PlvFormatting.h"
#include "engine/format/PlvListFormatting.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/layout/PlvMapFormatting.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/text/list/CPlvList.h"
#include "engine/view/IPlvViewContainer.h"
#include "tests/drawing/support/QuietCanvas.h"
#include "tests/engine/layout/support/LayoutMap.h"
#include "tests/engine/support/QuietMapView.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

namespace {

int32_t FormatThroughEntry(CPlvList* list, uint32_t mode, int32_t first, CPlvUserPgnCtx* ctx, void* breaks)
{
    return PlvDoListFormatting(list, mode, static_cast<uint32_t>(first), ctx, breaks);
}

class MeasuredMapTest : public ::testing::Test, public LayoutMap {
protected:
    void SetUp() override { ASSERT_TRUE(services._IsReady()); }
    ~MeasuredMapTest() override { PlvFormatterCache::_Release(nullptr); }

    // A topic with a small preset box; measuring sizes it to its text.
    CPlvNeuron* Titled(CPlvNeuron* parent)
    {
        CPlvNeuron* topic = Add(parent, 2, "t");
        LayoutMap::Box(topic, 500, 500);
        return topic;
    }
    static CKwzRect BoxOf(CPlvNeuron* topic) { return topic->_GetNeuronBoundRect_Lock(0); }

    // The default character shape, measured by the scripted calligraphy: 100 units a letter.
    ParaShapeEnv shapes;
    ScriptedDesigner designer;
    PresentServices services{&designer};
    PlvFormatterMaker::Scoped maker{PlvLayoutFormatterMaker()};
    PlvMappingToProc::Scoped layout{&PlvLayoutMappingTo};
    PlvListFormatter::Scoped entry{&FormatThroughEntry};
};

TEST_F(MeasuredMapTest, TopicsAreMeasuredThenPlaced)
{
    CPlvNeuron* plain = Titled(head);
    CPlvNeuron* marked = Titled(head);
    nerve._UpdateLink();
    SetTitle(head, L"Centre");
    SetTitle(plain, L"ab");
    SetTitle(marked, L"ab");
    for (int i = 0; i < 2; ++i) {
        auto* marker = new CPlvIconMarker;
        nerve._InsertSubSoma(Ctx(), marked, nullptr, marker);
        ASSERT_TRUE(marker->_InitCtrl(Ctx(), nullptr));
    }
    nerve._SetInvalidMap(PLVNEURON_INVALID_MAP);
    ASSERT_EQ(PlvMapFormatting(&nerve, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr), 1);
    EXPECT_FALSE(nerve._HasInvalidMap());
    for (CPlvNeuron* topic : {head, plain, marked}) {
        EXPECT_FALSE(topic->_IsInvalidMap());
        // Every title went through the list entry and ends laid out.
        EXPECT_FALSE(topic->_GetMainTextList()->_HasInvalidPage());
    }
    // A title's box is as wide as its text; the markers widen it by their row; the passes then place the two
    // children apart, below one another.
    EXPECT_EQ(BoxOf(head).Width() - BoxOf(plain).Width(), 400);
    EXPECT_GE(BoxOf(marked).Width(), BoxOf(plain).Width() + 2 * 1400);
    EXPECT_NE(At(plain).y, At(marked).y);

    // A second run with nothing changed keeps every box.
    const CKwzRect before = BoxOf(marked);
    marked->_SetInvalidFlags(PLVNEURON_INVALID_MAP, true);
    nerve._SetInvalidMap(PLVNEURON_INVALID_MAP);
    ASSERT_EQ(PlvMapFormatting(&nerve, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr), 1);
    EXPECT_EQ(BoxOf(marked), before);
}

// The own map of a controller made without a sheet has no sheet to lend it a formatter:
// the run borrows one from the cache, binds it back to the map it served before and gives
// it back.
TEST_F(MeasuredMapTest, MapWithoutASheetIsLaidOutWithABorrowedFormatter)
{
    CPlvMarkerNerve own;
    ASSERT_TRUE(own._Init(nullptr, nullptr));
    CPlvNeuron* first = own._InsertNewNeuron(own._GetHeadNeuron(), 2, nullptr);
    CPlvNeuron* second = own._InsertNewNeuron(own._GetHeadNeuron(), 2, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    own._UpdateLink();
    // The first free formatter of the cache, as a run on the sheet's map left it.
    CPlvFormatter* cached = PlvFormatterCache::_Get();
    ASSERT_NE(cached, nullptr);
    cached->m_nerve = &nerve;
    PlvFormatterCache::_Release(cached);

    own._SetInvalidMap(PLVNEURON_INVALID_MAP);
    ASSERT_EQ(PlvMapFormatting(&own, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr), 1);
    EXPECT_FALSE(own._HasInvalidMap());
    EXPECT_LT(first->_GetOffset(0).x * second->_GetOffset(0).x, 0) << "placed on either side of the central topic";
    CPlvFormatter* again = PlvFormatterCache::_Get();
    EXPECT_EQ(again, cached) << "given back to the cache";
    EXPECT_EQ(again->m_nerve, &nerve) << "bound back to the map it served";
    PlvFormatterCache::_Release(again);
}

}  // namespace

namespace {

// The container entry: nothing due answers 1, even when only asking; work due while only
// asking answers -1; the sheet's own formatter busy with a run refuses a second one.
TEST_F(MeasuredMapTest, NerveEntryAnswers)
{
    nerve._UpdateLink();
    nerve._SetInvalidMap(0);
    ASSERT_FALSE(nerve._UpdateRequired());
    EXPECT_EQ(PlvNerveFormatting(&nerve, PLVREQ_ASK_ONLY, PLVTARGET_NONE, nullptr, nullptr), 1);
    nerve._SetInvalidMap(PLVNEURON_INVALID_MAP);
    ASSERT_TRUE(nerve._UpdateRequired());
    EXPECT_EQ(PlvNerveFormatting(&nerve, PLVREQ_ASK_ONLY, PLVTARGET_NONE, nullptr, nullptr), -1);
    CPlvFormatter* own = sheet._GetFormatter();
    ASSERT_NE(own, nullptr);
    own->m_running = true;
    EXPECT_EQ(PlvNerveFormatting(&nerve, 0, PLVTARGET_NONE, nullptr, nullptr), -1);
    own->m_running = false;
}

}  // namespace

namespace {

// A map laid out after an insertion measures the new topic alone and keeps the others'
// measurements; the boxes and places it gives every topic must be those a layout that
// measures every topic again gives the same map.
// Where the layout left a topic: its name, its box and its place in view 0.
struct TopicPlace {
    std::string name;
    CKwzRect box;
    CKwzPoint at;

    bool operator==(const TopicPlace&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TopicPlace& placed)
{
    return out << placed.name << " box " << placed.box.left << "," << placed.box.top << "," << placed.box.right << ","
               << placed.box.bottom << " at " << placed.at.x << "," << placed.at.y;
}

// A titled map: the central topic, three main topics, a chain four levels deep under the
// first, a callout topic on the second and two children of the third.
class KeptMeasuresTest : public MeasuredMapTest {
protected:
    void SetUp() override
    {
        MeasuredMapTest::SetUp();
        SetTitle(head, L"Centre");
        CPlvNeuron* up = Titled(head, "M1", L"first main");
        main2 = Titled(head, "M2", L"second");
        CPlvNeuron* main3 = Titled(head, "M3", L"third main topic");
        for (int level = 1; level <= 4; ++level)
            up = Titled(up, "D" + std::to_string(level), std::wstring(static_cast<std::size_t>(level), L'd'));
        CPlvNeuron* callout = Add(main2, 1, "C", PLVNEURON_KIND_CALLOUT);
        LayoutMap::Box(callout, 500, 500);
        SetTitle(callout, L"callout");
        Titled(main3, "F", L"f");
        Titled(main3, "L", L"last child");
    }
    CPlvNeuron* Titled(CPlvNeuron* parent, const std::string& name, const std::wstring& title)
    {
        CPlvNeuron* topic = MeasuredMapTest::Titled(parent);
        names[topic] = name;
        SetTitle(topic, title);
        return topic;
    }
    CPlvNeuron* Named(const std::string& name) const
    {
        for (const auto& [topic, named] : names)
            if (named == name)
                return const_cast<CPlvNeuron*>(topic);
        return nullptr;
    }
    // A topic inserted as the model inserts one for the editing controller.
    CPlvNeuron* Insert(CPlvNeuron* base, int kind, const std::wstring& title)
    {
        CPlvNeuron* topic = nerve._InsertNewNeuron(base, kind, nullptr);
        if (topic == nullptr)
            return nullptr;
        names[topic] = "new";
        LayoutMap::Box(topic, 500, 500);
        SetTitle(topic, title);
        return topic;
    }
    bool LayOut()
    {
        nerve._UpdateLink();
        return PlvMapFormatting(&nerve, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr) == 1;
    }
    // Every topic measured and laid out again, none of the kept measurements used.
    bool LayOutAfresh()
    {
        nerve._InvalidateAll(0, false);
        nerve._SetInvalidMap(PLVNEURON_INVALID_MAP);
        EXPECT_FALSE(nerve._KeepsMeasures());
        return LayOut();
    }
    std::vector<TopicPlace> Places()
    {
        std::vector<TopicPlace> places;
        for (auto it = TheTree().pre_order_begin(); it != TheTree().pre_order_end(); ++it)
            if (CPlvNeuron* topic = *it)
                places.push_back(TopicPlace{Name(topic), topic->_GetNeuronBoundRect_Lock(0), topic->_GetOffset(0)});
        return places;
    }

    CPlvNeuron* main2 = nullptr;
};

TEST_F(KeptMeasuresTest, AnInsertionLaidOutWithKeptMeasuresPlacesEveryTopicAsAFreshLayout)
{
    struct Case {
        const char* name;
        uint32_t direction;
        const char* base;
        int kind;
    };
    const Case cases[] = {
        {"a main topic of the central topic", PLVGROWTH_DIR_MAP, "H", PLV_INSERTTOPIC_LAST_CHILD},
        {"a child of a main topic", PLVGROWTH_DIR_MAP, "M1", PLV_INSERTTOPIC_LAST_CHILD},
        {"a child of a deep leaf", PLVGROWTH_DIR_MAP, "D4", PLV_INSERTTOPIC_LAST_CHILD},
        {"after the first child", PLVGROWTH_DIR_MAP, "F", PLV_INSERTTOPIC_NEXT_SIBLING},
        {"a first child", PLVGROWTH_DIR_MAP, "M3", PLV_INSERTTOPIC_FIRST_CHILD},
        {"after the last child", PLVGROWTH_DIR_MAP, "L", PLV_INSERTTOPIC_NEXT_SIBLING},
        {"a child of a callout's parent", PLVGROWTH_DIR_MAP, "M2", PLV_INSERTTOPIC_LAST_CHILD},
        {"a main topic of a one-sided map", PLVGROWTH_DIR_MAP_RIGHT, "H", PLV_INSERTTOPIC_LAST_CHILD},
        {"a deep child in a tree", PLVGROWTH_DIR_TREE_RIGHT, "D4", PLV_INSERTTOPIC_LAST_CHILD},
        {"a main topic of an org chart", PLVGROWTH_DIR_ORG_SPLIT, "H", PLV_INSERTTOPIC_LAST_CHILD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        head->_SetGrowthDir(c.direction);
        ASSERT_TRUE(LayOutAfresh());
        CPlvNeuron* base = Named(c.base);
        ASSERT_NE(base, nullptr);
        CPlvNeuron* inserted = Insert(base, c.kind, L"a new topic");
        ASSERT_NE(inserted, nullptr);
        // The run measures the new topic alone: its preset box grows to its title.
        ASSERT_TRUE(nerve._KeepsMeasures());
        ASSERT_TRUE(LayOut());
        EXPECT_GE(BoxOf(inserted).Width(), 1100);
        const std::vector<TopicPlace> kept = Places();
        ASSERT_TRUE(LayOutAfresh());
        EXPECT_EQ(kept, Places());
    }
}

// A change that names no topic leaves no measurements to keep: a title box resized
// behind its topic's back, then told as a change of the whole map, is measured again.
TEST_F(KeptMeasuresTest, AChangeNamingNoTopicMeasuresEveryTopicAgain)
{
    ASSERT_TRUE(LayOutAfresh());
    ASSERT_TRUE(nerve._KeepsMeasures());
    const CKwzRect before = BoxOf(main2);
    main2->_GetMainSoma()->_InitSize(static_cast<uint32_t>(before.Width() + 3000), 2000);
    nerve._SetInvalidMap(PLVNEURON_INVALID_MAP);
    ASSERT_TRUE(LayOut());
    EXPECT_GT(BoxOf(main2).Width(), before.Width() + 2000);
}

// The insertion kind of a callout topic, the first child of its owner.
constexpr int kInsertCallout = 5;

// A title of plain letters for a trace.
std::string Narrow(const std::wstring& title)
{
    return std::string(title.begin(), title.end());
}

// A view's canvas that makes a handle for every new diagram and records the sketches
// it is handed.
class SketchCanvas : public plv_test::QuietCanvas {
public:
    struct Sketch {
        IPresentObject* diagram;
        CKwzPoint at;
        std::vector<CKwzPoint> points;
    };

    bool UpdateDiagram(DiagramDesc* desc) override
    {
        if (desc->m_diagram == nullptr) {
            m_handles.push_back(std::make_unique<char>());
            desc->m_diagram = reinterpret_cast<IPresentObject*>(m_handles.back().get());
        }
        return true;
    }
    bool SketchDiagram(SketchInfo* info) override
    {
        Sketch sketch{info->m_diagram, CKwzPoint(info->m_x, info->m_y), {}};
        for (int32_t i = 0; info->m_data != nullptr && i < info->m_data->m_count; ++i)
            sketch.points.emplace_back(info->m_data->m_points[i]);
        sketches.push_back(sketch);
        return true;
    }

    std::vector<Sketch> sketches;

private:
    std::vector<std::unique_ptr<char>> m_handles;
};

// A window's view of the sheet whose host scrolls the window on its own. The view's
// origin follows the host's scroll point when asked to; its update sketches every topic
// on its canvas, as a view does, and remembers the origin it was made from.
class HostScrolledView : public QuietMapView, public IPlvViewContainer {
public:
    explicit HostScrolledView(CPlvNerve& map) : m_map(map) {}

    int32_t GetViewCount() override { return 1; }
    IPlvMapView* _GetViewAt(int32_t index) override { return index == 0 ? this : nullptr; }
    IPlvMapView* CreateView(int32_t, void*) override { return nullptr; }
    void ReleaseViews(int32_t) override {}

    IPresentCanvas* _GetPresentCanvas() override { return &canvas; }
    void _SetViewPos(int64_t x, int64_t y) override { origin = CKwzPoint(x, y); }
    void _FollowHostScroll() override
    {
        if (hostScroll)
            origin = *hostScroll;
    }
    void _UpdateDiagrams(IPresentCanvas* with, int32_t index) override
    {
        sketchedFrom.push_back(origin);
        const auto& tree = m_map._GetTree();
        for (auto it = tree.pre_order_begin(); it != tree.pre_order_end(); ++it)
            if (*it != nullptr)
                (*it)->_DrawInView(with, index);
    }

    SketchCanvas canvas;
    // The host's scroll point as a view origin; none: the host keeps no scroll point.
    std::optional<CKwzPoint> hostScroll;
    CKwzPoint origin{0, 0};
    std::vector<CKwzPoint> sketchedFrom;

private:
    CPlvNerve& m_map;
};

// Wood with six main topics, Birch with two children of its own, on a page of the sheet
// whose view is a window the host scrolls.
class CalloutSketchTest : public MeasuredMapTest {
protected:
    CalloutSketchTest()
    {
        CPlvPageDef& page = sheet._GetPageDef();
        for (auto margin : {&CPlvPageDef::_SetLeftMargin, &CPlvPageDef::_SetRightMargin, &CPlvPageDef::_SetTopMargin,
                            &CPlvPageDef::_SetBottomMargin})
            (page.*margin)(0);
        page._SetPaperWidth(100000);
        page._SetPaperHeight(80000);
        viewSlot.target = &view;
        for (const wchar_t* title : {L"Alder", L"Birch", L"Cedar", L"Dogwood", L"Elm", L"Fir"})
            topics[title] = Titled(head);
        for (const wchar_t* title : {L"Cone", L"Seed"})
            topics[title] = Titled(topics[L"Birch"]);
        topics[L"Wood"] = head;
        nerve._UpdateLink();
        for (const auto& [title, topic] : topics)
            SetTitle(topic, title);
    }
    ~CalloutSketchTest() override { viewSlot.target = nullptr; }

    bool LayOut() { return PlvMapFormatting(&nerve, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr) == 1; }
    // A new callout of the topic with a title, marked for the next run.
    CPlvNeuron* InsertCallout(CPlvNeuron* owner)
    {
        CPlvNeuron* callout = nerve._InsertNewNeuron(owner, kInsertCallout, nullptr);
        nerve._UpdateLink();
        if (callout != nullptr)
            SetTitle(callout, L"Note");
        return callout;
    }
    // The sketches the canvas holds of the topic's figure.
    std::vector<SketchCanvas::Sketch> FigureSketches(CPlvNeuron* topic) const
    {
        std::vector<SketchCanvas::Sketch> found;
        for (const SketchCanvas::Sketch& sketch : view.canvas.sketches)
            if (sketch.diagram == topic->_GetNeuronDiagrams()._GetDiagram(PLVNEURON_DIAGRAM_FIGURE))
                found.push_back(sketch);
        return found;
    }

    HostScrolledView view{nerve};
    std::map<std::wstring, CPlvNeuron*> topics;
};

// A new callout moves its owner's side of the map to make room: after the layout the
// canvas holds each topic's figure once, where the layout put it, and the callout with
// its tail where a fresh layout of the changed map puts them.
TEST_F(CalloutSketchTest, ANewCalloutIsSketchedOnceWhereAFreshLayoutPutsIt)
{
    for (const wchar_t* owner : {L"Birch", L"Alder", L"Wood"}) {
        SCOPED_TRACE(Narrow(owner));
        ASSERT_TRUE(LayOut());
        // The change notice of the insertion empties the view's canvas.
        view.canvas.sketches.clear();
        CPlvNeuron* callout = InsertCallout(topics[owner]);
        ASSERT_NE(callout, nullptr);
        ASSERT_TRUE(LayOut());
        const CKwzPoint at = callout->_GetOffset(0);
        const CKwzPoint tail = callout->_GetMappingData(0)->GetCalloutTailPt();
        for (auto [title, topic] : topics) {
            const std::vector<SketchCanvas::Sketch> sketches = FigureSketches(topic);
            ASSERT_EQ(sketches.size(), 1u) << Narrow(title);
            EXPECT_EQ(sketches[0].at, topic->_GetOffset(0)) << Narrow(title);
        }
        const std::vector<SketchCanvas::Sketch> sketches = FigureSketches(callout);
        ASSERT_EQ(sketches.size(), 1u);
        EXPECT_EQ(sketches[0].at, at);
        ASSERT_EQ(sketches[0].points.size(), 1u);
        EXPECT_EQ(sketches[0].points[0], CKwzPoint(tail.x - at.x, tail.y - at.y)) << "the tail, from its place";

        const auto& tree = nerve._GetTree();
        for (auto it = tree.pre_order_begin(); it != tree.pre_order_end(); ++it)
            if (*it != nullptr)
                (*it)->_SetInvalidFlags(PLVNEURON_INVALID_MAP, true);
        ASSERT_TRUE(LayOut());
        EXPECT_EQ(callout->_GetOffset(0), at) << "a fresh layout places the callout alike";
        EXPECT_EQ(callout->_GetMappingData(0)->GetCalloutTailPt(), tail);
    }
}

// A layout that refits the page to a map grown by a new callout leaves the view where
// its host shows the map: the sketch it makes then is of what the window shows. A host
// without a scroll point of its own has the view start again at the top left.
TEST_F(CalloutSketchTest, ARefittedPageLeavesTheViewWhereTheHostShowsTheMap)
{
    struct Case {
        const wchar_t* owner;
        std::optional<CKwzPoint> hostScroll;
        CKwzPoint sketchedFrom;
    };
    const Case cases[] = {
        {L"Alder", CKwzPoint(38000, 26000), CKwzPoint(38000, 26000)},
        {L"Fir", std::nullopt, CKwzPoint(0, 0)},
    };
    // A callout on Birch alone leaves the map's extent as it was; the next ones grow it.
    ASSERT_NE(InsertCallout(topics[L"Birch"]), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.owner));
        ASSERT_TRUE(LayOut());
        view.hostScroll = c.hostScroll;
        view.origin = CKwzPoint(38000, 26000);
        view.sketchedFrom.clear();
        const std::pair before(nerve._GetNerveWidth(), nerve._GetNerveHeight());
        ASSERT_NE(InsertCallout(topics[c.owner]), nullptr);
        ASSERT_TRUE(LayOut());
        ASSERT_NE(std::pair(nerve._GetNerveWidth(), nerve._GetNerveHeight()), before) << "the page was refitted";
        EXPECT_EQ(view.sketchedFrom, std::vector<CKwzPoint>{c.sketchedFrom});
    }
}

}  // namespace

namespace {

// The map of KeptMeasuresTest in a window's view. Opening a map lays it out while the
// view's sketch is pending (its canvas made anew): once the run has made the sketch, the
// next insertion measures the new topic alone, as after any other layout.
class SketchPendingTest : public KeptMeasuresTest {
protected:
    SketchPendingTest() { viewSlot.target = &view; }
    ~SketchPendingTest() override { viewSlot.target = nullptr; }

    std::vector<std::string> MarkedTopics()
    {
        std::vector<std::string> marked;
        for (auto it = TheTree().pre_order_begin(); it != TheTree().pre_order_end(); ++it)
            if (*it != nullptr && (*it)->_IsInvalidMap())
                marked.push_back(Name(*it));
        return marked;
    }

    HostScrolledView view{nerve};
};

TEST_F(SketchPendingTest, AMapLaidOutWithItsSketchKeepsItsMeasurementsForTheNextInsertion)
{
    struct Case {
        const char* name;
        uint32_t direction;
        const char* base;
        int kind;
    };
    const Case cases[] = {
        {"a two-sided map", PLVGROWTH_DIR_MAP, "M1", PLV_INSERTTOPIC_LAST_CHILD},
        {"a one-sided map", PLVGROWTH_DIR_MAP_RIGHT, "H", PLV_INSERTTOPIC_LAST_CHILD},
        {"a tree", PLVGROWTH_DIR_TREE_RIGHT, "D4", PLV_INSERTTOPIC_LAST_CHILD},
        {"an org chart", PLVGROWTH_DIR_ORG_SPLIT, "F", PLV_INSERTTOPIC_NEXT_SIBLING},
        {"beside a callout", PLVGROWTH_DIR_MAP, "M2", PLV_INSERTTOPIC_LAST_CHILD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        head->_SetGrowthDir(c.direction);
        nerve._InvalidateAll(0, false);
        nerve._SetInvalidMap(PLVNEURON_INVALID_MAP);
        nerve._SetUpdateSketch(true);
        ASSERT_TRUE(LayOut());
        ASSERT_FALSE(nerve._HasUpdateSketch()) << "the run made the sketch";
        EXPECT_EQ(MarkedTopics(), std::vector<std::string>{});
        ASSERT_TRUE(nerve._KeepsMeasures());

        CPlvNeuron* inserted = Insert(Named(c.base), c.kind, L"a new topic");
        ASSERT_NE(inserted, nullptr);
        ASSERT_TRUE(nerve._KeepsMeasures());
        ASSERT_TRUE(LayOut());
        EXPECT_GE(BoxOf(inserted).Width(), 1100);
        const std::vector<TopicPlace> kept = Places();
        ASSERT_TRUE(LayOutAfresh());
        EXPECT_EQ(kept, Places());
    }
}

// A scroll empties the view's sketch and leaves the measurements kept: the insertion that
// follows measures the new topic alone, sketches every topic once where a fresh layout
// places it, and leaves the measurements kept for the next one.
TEST_F(SketchPendingTest, AnInsertionAfterTheSketchWasEmptiedPlacesEveryTopicAsAFreshLayout)
{
    for (const char* base : {"M1", "D4", "H"}) {
        SCOPED_TRACE(base);
        ASSERT_TRUE(LayOutAfresh());
        ASSERT_TRUE(nerve._KeepsMeasures());
        view.canvas.sketches.clear();
        nerve._SetUpdateSketch(true);
        nerve._SetKeepsMeasures(true);
        CPlvNeuron* inserted = Insert(Named(base), PLV_INSERTTOPIC_LAST_CHILD, L"a new topic");
        ASSERT_NE(inserted, nullptr);
        ASSERT_TRUE(LayOut());
        EXPECT_TRUE(nerve._KeepsMeasures());
        EXPECT_EQ(MarkedTopics(), std::vector<std::string>{});
        EXPECT_GE(BoxOf(inserted).Width(), 1100);
        std::map<IPresentObject*, int> sketched;
        for (const SketchCanvas::Sketch& sketch : view.canvas.sketches)
            ++sketched[sketch.diagram];
        for (auto it = TheTree().pre_order_begin(); it != TheTree().pre_order_end(); ++it)
            if (*it != nullptr) {
                EXPECT_EQ(sketched[(*it)->_GetNeuronDiagrams()._GetDiagram(PLVNEURON_DIAGRAM_FIGURE)], 1) << Name(*it);
            }
        const std::vector<TopicPlace> kept = Places();
        ASSERT_TRUE(LayOutAfresh());
        EXPECT_EQ(kept, Places());
    }
}

// A run that ends with the sketch still pending (no view made it) leaves every topic
// marked and no measurements kept: the run that makes the sketch measures them again.
TEST_F(SketchPendingTest, ARunLeavingTheSketchPendingKeepsNoMeasurements)
{
    viewSlot.target = nullptr;
    nerve._InvalidateAll(0, false);
    nerve._SetInvalidMap(PLVNEURON_INVALID_MAP);
    nerve._SetUpdateSketch(true);
    ASSERT_TRUE(LayOut());
    ASSERT_TRUE(nerve._HasUpdateSketch());
    EXPECT_FALSE(nerve._KeepsMeasures());
    EXPECT_EQ(MarkedTopics().size(), names.size()) << "every topic stays marked";
}

}  // namespace
