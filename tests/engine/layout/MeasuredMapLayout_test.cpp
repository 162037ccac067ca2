// A small real map laid out end to end: the layout run measures every topic (its title
// text formatted through the text formatting entry, its items placed around the box),
// then places the branches in its growth passes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/edit/IPlvMarker.h"
#include "engine/format/PlvFormatting.h"
#include "engine/format/PlvListFormatting.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/layout/PlvMapFormatting.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/text/list/CPlvList.h"
#include "tests/engine/layout/support/LayoutMap.h"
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

}  // namespace
