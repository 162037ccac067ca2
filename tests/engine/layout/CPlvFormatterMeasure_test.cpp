#include <gtest/gtest.h>

#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/model/soma/CPlvSomaLabel.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/layout/support/LayoutMap.h"
#include "tests/engine/model/support/ModelTestKinds.h"

namespace {

// An item whose layout fails.
class FailingItem : public TestSoma {
public:
    FailingItem() : TestSoma(PLVCTRLID_LABEL) {}
    bool _Layout(CPlvSomaPlacement*, int32_t, int32_t, CKwzSize*, bool, void*) override { return false; }
};

class MeasureTest : public ::testing::Test, public LayoutMap {
protected:
    template <class Item>
    Item* Attach(CPlvNeuron* topic)
    {
        auto* item = new Item;
        nerve._InsertSubSoma(Ctx(), topic, nullptr, item);
        EXPECT_TRUE(item->_InitCtrl(Ctx(), nullptr));
        return item;
    }
    // Measures the one topic as a layout run does.
    int Measure(CPlvNeuron* topic)
    {
        formatter.m_startNeuron = topic;
        return formatter._MeasureNeurons(0);
    }
    static CKwzPoint Offset(CPlvSoma* item)
    {
        PLVMAPPINGDATA* result = item->_GetMappingData(0);
        return CKwzPoint(result->GetHorzOffset(), result->GetVertOffset());
    }
    CPlvSoma* Title(CPlvNeuron* topic) { return topic->_GetMainSoma()->_GetSoma(); }
};

// Icon markers line up left of the text 200 apart, the text starts after the last one,
// and the right-hand row starts beyond the box.
TEST_F(MeasureTest, ItemRowsAroundTheBox)
{
    CPlvIconMarker* first = Attach<CPlvIconMarker>(head);
    CPlvIconMarker* second = Attach<CPlvIconMarker>(head);
    CPlvSomaLabel* label = Attach<CPlvSomaLabel>(head);
    ASSERT_EQ(Measure(head), 1);

    // The markers keep the topic's item order, whichever was attached first.
    CPlvIconMarker* left = Offset(first).x < Offset(second).x ? first : second;
    CPlvIconMarker* right = left == first ? second : first;
    const CKwzPoint a = Offset(left);
    const CKwzPoint b = Offset(right);
    EXPECT_EQ(a.x,
              head->_GetInternalZoneOffset().x + head->_GetInsideMargin(0) + head->_GetPresentLineWidth(0) / 2 + 100);
    EXPECT_EQ(b.x - a.x, left->_GetWidth() + 200);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(Offset(Title(head)).x, b.x - 100 + right->_GetWidth() + 200);

    const CKwzRect box = head->_GetNeuronBoundRect_Lock(0);
    EXPECT_EQ(Offset(label).x, box.right + head->_GetPresentLineWidth(0) / 2 + 200);
    EXPECT_FALSE(label->_GetMappingData(0)->IsFlag(PLVMAPPING_HIDDEN));
}

// A hidden picture is flagged hidden and takes no room: the text stays where it would
// be without the picture. Showing it again clears the flag.
TEST_F(MeasureTest, HiddenPictureIsIgnored)
{
    const CKwzPoint alone = (Measure(head), Offset(Title(head)));
    CPlvSomaPicture* picture = Attach<CPlvSomaPicture>(head);
    head->_SetPictureWrap(0);
    sheet._SetShowHideFlag(1u << 2);
    ASSERT_EQ(Measure(head), 1);
    EXPECT_TRUE(picture->_GetMappingData(0)->IsFlag(PLVMAPPING_HIDDEN));
    EXPECT_EQ(Offset(Title(head)), alone);

    sheet._SetShowHideFlag(0);
    ASSERT_EQ(Measure(head), 1);
    EXPECT_FALSE(picture->_GetMappingData(0)->IsFlag(PLVMAPPING_HIDDEN));
    EXPECT_GT(Offset(Title(head)).x, alone.x);
}

// The whole map is walked: every topic is measured and left valid.
TEST_F(MeasureTest, WholeMapClearsEveryTopic)
{
    CPlvNeuron* a = Placed(head, "A", 0, 0);
    CPlvNeuron* a1 = Placed(a, "A1", 0, 0);
    head->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
    a1->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
    formatter.m_startNeuron = nullptr;
    ASSERT_EQ(formatter._MeasureNeurons(0), 1);
    EXPECT_FALSE(head->_IsInvalidMap());
    EXPECT_FALSE(a->_IsInvalidMap());
    EXPECT_FALSE(a1->_IsInvalidMap());
}

// An item that cannot be laid out fails the run: its topic keeps its invalid flags and
// the map stays invalid, so the next request measures again.
TEST_F(MeasureTest, FailingItemKeepsTheMapInvalid)
{
    CPlvNeuron* a = Placed(head, "A", 0, 0);
    auto* item = new FailingItem;
    nerve._InsertSubSoma(Ctx(), a, nullptr, item);
    a->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
    nerve._SetInvalidMap(PLVNEURON_INVALID_MAP);
    formatter.m_startNeuron = nullptr;
    EXPECT_EQ(formatter._MapFormattingViews(), -1);
    EXPECT_TRUE(a->_IsInvalidMap());
    EXPECT_TRUE(nerve._HasInvalidMap());
}

}  // namespace
