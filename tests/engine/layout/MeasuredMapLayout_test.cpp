// A small real map laid out end to end: the layout run measures every topic (its title
// text formatted through the text formatting entry, its items placed around the box),
// then places the branches in its growth passes.
#include <gtest/gtest.h>

#include <string>

#include "engine/format/PlvFormatting.h"
#include "engine/format/PlvListFormatting.h"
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
