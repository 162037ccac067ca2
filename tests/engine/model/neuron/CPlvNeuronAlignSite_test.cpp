// Real topics as the alignment of a dragged topic reads them: the record of a topic, its
// siblings and parent, and a dragged topic lined up with the children of a map.
#include "engine/model/neuron/CPlvNeuronAlignSite.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/styles/grid/CPlvGridInfo.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/styles/support/GridDoubles.h"

namespace {

// The tests write sizes and offsets into the topics by hand, so each expected number comes from
// the test itself and no layout pass is needed.
class AlignSiteTest : public ::testing::Test {
protected:
    // _AlignNeuron is handed just the view, so this link is how it reaches the real topics of the
    // map.
    AlignSiteTest() { view.alignSite = &site; }

    // The size goes in before _CalcBoundRects, which derives the bound rectangle from it. The
    // offsets go straight into the mapping data of view 0, where a layout would put them.
    CPlvNeuron* Child(const std::string& name, int32_t x, int32_t y)
    {
        CPlvNeuron* topic = map.Add(map.head, 2, name);
        topic->_SetSize(3000, 1000);
        topic->_InitSize(3000, 1000, false);
        topic->_CalcBoundRects(PLVNEURON_SHEET_FLAGS);
        PLVMAPPINGDATANEURON* data = topic->_GetMappingData(0);
        data->m_horzOffset = x;
        data->m_vertOffset = y;
        return topic;
    }

    TopicMap map;
    CPlvNeuronAlignSite site{0};
    TestGridView view;
};

TEST_F(AlignSiteTest, RecordsTakeTheSideFromTheDirectionOrTheLayout)
{
    CPlvNeuron* a = Child("A", 10000, 0);
    a->_SetSpacing(0, 700);
    // Side 2 is what the first two rows fall back on, where the topic names no direction of its
    // own.
    a->_SetMappingGrowthSide(2);
    struct Case {
        const char* name;
        uint32_t direction;
        uint8_t side;
    };
    // In the explicit rows the side equals the low byte of the direction: 0x201 gives 1 and 0x405
    // gives 5, both overriding the layout's 2.
    const Case cases[] = {
        {"unset: the layout's side", PLVNEURON_GROWTH_UNSET, 2},
        {"automatic: the layout's side", 0, 2},
        {"tree left", 0x201, 1},
        {"org chart down", 0x405, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a->_SetGrowthDir(c.direction);
        PLVALIGNNEURON record;
        ASSERT_TRUE(site._GetAlignNeuron(a, record));
        EXPECT_EQ(record.side, c.side);
        EXPECT_EQ(record.topic, a);
        EXPECT_EQ(record.offset, CKwzPoint(10000, 0));
        EXPECT_EQ(record.spacingSiblings, 700);
        EXPECT_EQ(record.bound.Width(), a->_GetNeuronBoundRect_Lock(0).Width());
    }
    EXPECT_EQ(site._GetAlignParent(a), map.head);
    EXPECT_EQ(site._GetAlignParent(map.head), nullptr);
    std::vector<PLVALIGNNEURON> list;
    // A has no children, so there is nothing to list and the call reports false; the head has
    // exactly A.
    EXPECT_FALSE(site._GetAlignSiblings(a, true, list));
    ASSERT_TRUE(site._GetAlignSiblings(map.head, true, list));
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(AlignSiteTest, DraggedTopicLinesUpWithItsSiblings)
{
    for (int row = 0; row < 3; ++row) {
        CPlvNeuron* child = Child("C" + std::to_string(row), 10000, row * 1500);
        child->_SetGrowthDir(0x202);
    }
    // The dragged topic is a child of the head too, so its stored place is kept far from both
    // tested points.
    CPlvNeuron* dragged = Child("D", 30000, 30000);
    dragged->_SetGrowthDir(0x202);
    // Left edges within reach line up; a point too far away stays.
    CKwzPoint point(10300, 2000);
    // 10300 is 300 from the siblings' left edge at 10000 and snaps to it. 8000 is 2000 away, so
    // the call returns false and leaves the point as it was.
    EXPECT_TRUE(CPlvGridInfo::_AlignNeuron(&view, dragged, point, false, nullptr, nullptr));
    EXPECT_EQ(point.x, 10000);
    CKwzPoint far(8000, 2000);
    EXPECT_FALSE(CPlvGridInfo::_AlignNeuron(&view, dragged, far, false, nullptr, nullptr));
    EXPECT_EQ(far.x, 8000);
}

}  // namespace
