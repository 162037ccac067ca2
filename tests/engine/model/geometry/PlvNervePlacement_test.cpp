// The owner walks of controls and the climb of a placed control to its map.
#include "engine/model/geometry/PlvNervePlacement.h"

#include <gtest/gtest.h>

#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvSomaTextList.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

// A control standing in text, such as a field or a shape object.
class TextCtrl : public CPlvTextCtrl {
public:
    static inline PLVCTRLINFO s_info{3, nullptr, PlvMakeCtrlID("%tst"), 0, nullptr, nullptr, {}};
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_info; }
    void Anchor(CPlvList* list) { _SetAnchor(nullptr, list, nullptr, 0, PLVANCHOR_ATTACH); }
};

// Builds a chain of owners: field stands in inner, inner belongs to shape, shape stands in title,
// and title belongs to the topic's main soma. The walks under test climb this chain from the
// bottom.
class OwnerTest : public ::testing::Test, public TopicMap {
protected:
    OwnerTest()
    {
        topic = Add(head, 2, "A");
        title._SetParentCtrl(topic->_GetMainSoma());
        inner._SetParentCtrl(&shape);
        shape.Anchor(&title);
        field.Anchor(&inner);
    }

    CPlvNeuron* topic = nullptr;
    CPlvSomaTextList title;
    CPlvSomaTextList inner;
    TextCtrl shape;
    TextCtrl field;
};

TEST_F(OwnerTest, ControlsInATitleBelongToItsTopic)
{
    CPlvSoma* textBox = topic->_GetMainSoma()->_GetSoma();
    EXPECT_EQ(field._GetOwnerSoma(), textBox);
    EXPECT_EQ(field._GetOwnerNeuron(), topic);
    EXPECT_EQ(field._GetOwnerNerve(), &nerve);
    EXPECT_EQ(shape._GetOwnerNeuron(), topic);
    EXPECT_EQ(textBox->_GetOwnerNeuron(), topic);
    // A topic is its own owner topic, but it stands in no soma. A control without an anchor has no
    // owners at all.
    EXPECT_EQ(topic->_GetOwnerNeuron(), topic);
    EXPECT_EQ(topic->_GetOwnerSoma(), nullptr);

    TextCtrl loose;
    EXPECT_EQ(loose._GetOwnerSoma(), nullptr);
    EXPECT_EQ(loose._GetOwnerNerve(), nullptr);
}

TEST_F(OwnerTest, ChildOfClimbsThroughTheAnchorLists)
{
    EXPECT_TRUE(field._IsChildOf(&shape));
    EXPECT_TRUE(field._IsChildOf(topic->_GetMainSoma()->_GetSoma()));
    EXPECT_FALSE(shape._IsChildOf(&field));
    // The relation is strict: a control is not a child of itself.
    EXPECT_FALSE(field._IsChildOf(&field));
}

TEST_F(OwnerTest, PropagationFollowsTheAnchor)
{
    // A null list stands for no particular list, which is enough for an anchored control but not
    // for a loose one. The cast picks the overload, since a bare nullptr would fit both the list
    // and the nerve version.
    EXPECT_TRUE(field._PropagationRequired(static_cast<const CPlvList*>(nullptr)));
    EXPECT_TRUE(field._PropagationRequired(&title));
    // The climb only goes up: inner lies below shape, so shape does not propagate into it.
    EXPECT_FALSE(shape._PropagationRequired(&inner));
    TextCtrl loose;
    EXPECT_FALSE(loose._PropagationRequired(&title));
    EXPECT_FALSE(loose._PropagationRequired(static_cast<const CPlvNerve*>(nullptr)));
    EXPECT_TRUE(field._PropagationRequired(&nerve));
    // Attached items always propagate.
    EXPECT_TRUE(topic->_GetMainSoma()->_PropagationRequired(&nerve));
}

TEST_F(OwnerTest, PlacedItemClimbsToTheTopLevelMap)
{
    auto* item = new TestSoma(PLVCTRLID_HYPERLINK);
    item->_SetDefault(nullptr, nullptr);
    item->_InitSize(300, 300);
    nerve._InsertSubSoma(Ctx(), topic, nullptr, item);
    topic->_GetMappingData(0)->m_horzOffset = 500;
    const CPlvNervePos position(&nerve, topic, 1);
    // The item is in the map but has not been laid out yet, so there is no placement to climb
    // from. The null outputs are accepted.
    EXPECT_EQ(PlvGetTopNervePlacement(item, position, nullptr, nullptr, nullptr, nullptr), nullptr);

    CPlvSomaPlacement* placement = item->_GetPlacement(0);
    ASSERT_TRUE(item->_LayoutPlacement(Ctx(), placement, -1, -1, nullptr));
    placement->_SetHorzPos(40);
    int index = -1;
    int64_t dx = 0;
    int64_t dy = 0;
    EXPECT_EQ(PlvGetTopNervePlacement(item, position, nullptr, &index, &dx, &dy), &nerve);
    EXPECT_EQ(index, 0);
    // The topic's offset of 500 and the item's own position of 40 add up to 540. No vertical
    // offset was set, so dy stays 0.
    EXPECT_EQ(dx, 540);
    EXPECT_EQ(dy, 0);
}

}  // namespace
