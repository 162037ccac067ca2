/*
 * Checks how a text control learns its place in a paragraph and what follows from it: its ascent
 * on the line and its order among other controls. A control gets its paragraph either by a direct
 * _SetAnchor call or by insertion through Place. The ascent then depends on the paragraph's
 * alignment, the control's ratio and the list's direction. Property controls are tested apart,
 * without a list.
 */
#include <gtest/gtest.h>

#include "engine/text/ctrl/CPlvPropCtrl.h"
#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// An inline control with a baseline ratio of the test's choice.
class RatioCtrl : public CPlvTextCtrl {
public:
    static inline PLVCTRLINFO s_info{11, nullptr, PlvMakeCtrlID("#rat"), 0, nullptr, nullptr, {}};
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_info; }
    int _GetBaseLineRatio(const CPlvCharShape*) override { return m_ratio; }
    // -1 leaves the choice to the engine: at height 1000 the baseline cases then expect 850 in
    // horizontal text and 500 in vertical text.
    int m_ratio = -1;
};

class PropCtrl : public CPlvPropCtrl {
public:
    static inline PLVCTRLINFO s_info{2, nullptr, PlvMakeCtrlID("prop"), 0, nullptr, nullptr, {}};
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_info; }
};

// A list whose text runs vertically when the test says so.
class DirectedList : public TestList {
public:
    bool _IsShapeText() const override { return true; }
    int32_t _GetDirection() const override { return m_vertical ? 1 : 0; }
    bool m_vertical = false;
};

class TextCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(list._Init(nullptr, &owner));
        shape._SetHeight(1000);
    }
    CPlvPara* Head() { return list.Para(0); }
    void SetAlignment(uint32_t alignment)
    {
        CPlvParaShape paraShape(*Head()->_GetParaShape());
        paraShape._SetTextAlignment(alignment);
        ASSERT_TRUE(Head()->_SetParaShape(paraShape));
    }
    // Places ctrl at the end of the paragraph; the paragraph owns it from then on.
    void Place(CPlvCtrl* ctrl, CKwzPara* para)
    {
        // Count minus one is the place before the paragraph's last character, so a later control
        // lands behind an earlier one.
        ASSERT_TRUE(list._InsertCtrlEx(para, para->_GetCharCount() - 1, ctrl));
    }

    // Members are destroyed in reverse order, so the environment and the owner outlive the list.
    ParaShapeEnv env;
    TestOwner owner;
    DirectedList list;
    CPlvCharShape shape;
};

TEST_F(TextCtrlTest, AnchorFollowsAttachAndDetachOnly)
{
    RatioCtrl ctrl;
    EXPECT_EQ(ctrl._GetAnchorList(), nullptr);
    EXPECT_EQ(ctrl._GetAnchorPara(), nullptr);
    // Without an anchor there is no paragraph to take the alignment from, and the ascent is 0.
    EXPECT_EQ(PlvGetInlineAscent(&ctrl, &shape), 0);

    ctrl._SetAnchor(nullptr, &list, Head(), 0, PLVANCHOR_ATTACH);
    EXPECT_EQ(ctrl._GetAnchorList(), &list);
    EXPECT_EQ(ctrl._GetAnchorPara(), Head());
    // Without the attach or detach flag the call changes nothing, even though it passes null
    // pointers.
    ctrl._SetAnchor(nullptr, nullptr, nullptr, 0, 0);
    EXPECT_EQ(ctrl._GetAnchorList(), &list);
    ctrl._SetAnchor(nullptr, &list, Head(), 0, PLVANCHOR_DETACH);
    EXPECT_EQ(ctrl._GetAnchorList(), nullptr);
    EXPECT_EQ(ctrl._GetAnchorPara(), nullptr);
}

TEST_F(TextCtrlTest, AscentByAlignmentRatioAndDirection)
{
    struct Case {
        uint32_t alignment;
        int ratio;
        bool vertical;
        int32_t ascent;
    };
    // At height 1000 the ratio counts for baseline alignment alone: 50 gives 1000 * 50 / 100 =
    // 500. Top gives 0, centre half the height and bottom the full height, so the 30 in the last
    // row has no effect.
    const Case cases[] = {
        {KWZ_TEXTALIGN_BASELINE, -1, false, 850}, {KWZ_TEXTALIGN_BASELINE, 50, false, 500},
        {KWZ_TEXTALIGN_BASELINE, 50, true, 500},  {KWZ_TEXTALIGN_BASELINE, -1, true, 500},
        {KWZ_TEXTALIGN_TOP, 50, false, 0},        {KWZ_TEXTALIGN_CENTER, -1, false, 500},
        {KWZ_TEXTALIGN_BOTTOM, 30, false, 1000},
    };
    RatioCtrl ctrl;
    ctrl._SetAnchor(nullptr, &list, Head(), 0, PLVANCHOR_ATTACH);
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(SetAlignment(c.alignment));
        ctrl.m_ratio = c.ratio;
        list.m_vertical = c.vertical;
        EXPECT_EQ(PlvGetInlineAscent(&ctrl, &shape), c.ascent)
            << "alignment " << c.alignment << " ratio " << c.ratio << " vertical " << c.vertical;
    }
    // Rounded half up.
    ASSERT_NO_FATAL_FAILURE(SetAlignment(KWZ_TEXTALIGN_BASELINE));
    list.m_vertical = false;
    ctrl.m_ratio = 85;
    shape._SetHeight(999);
    EXPECT_EQ(PlvGetInlineAscent(&ctrl, &shape), 849);
}

TEST_F(TextCtrlTest, CompareOrdersByParagraphThenIndex)
{
    auto* first = new RatioCtrl();
    auto* second = new RatioCtrl();
    ASSERT_NO_FATAL_FAILURE(Place(first, Head()));
    ASSERT_NO_FATAL_FAILURE(Place(second, Head()));
    // Splitting before the last character leaves first and second in paragraph 0 and opens
    // paragraph 1 for third.
    ASSERT_TRUE(list._SplitPara(Head(), Head()->_GetCharCount() - 1));
    auto* third = new RatioCtrl();
    ASSERT_NO_FATAL_FAILURE(Place(third, list.Para(1)));

    EXPECT_EQ(PlvCompareCtrlPos(first, first, -1), 0);
    EXPECT_EQ(PlvCompareCtrlPos(first, second, -1), -1);
    EXPECT_EQ(PlvCompareCtrlPos(second, first, -1), 1);
    EXPECT_EQ(PlvCompareCtrlPos(third, first, -1), 1);
    EXPECT_EQ(PlvCompareCtrlPos(first, third, -1), -1);
    // A given index stands for a's own place.
    EXPECT_EQ(PlvCompareCtrlPos(first, second, 16), 1);

    RatioCtrl loose;
    RatioCtrl other;
    // A control without an anchor sorts before an anchored one, and two of them compare equal.
    EXPECT_EQ(PlvCompareCtrlPos(&loose, first, -1), -1);
    EXPECT_EQ(PlvCompareCtrlPos(first, &loose, -1), 1);
    EXPECT_EQ(PlvCompareCtrlPos(&loose, &other, -1), 0);
}

TEST(PropCtrl, IsNoCharacterAndDropsItsProperties)
{
    PropCtrl ctrl;
    EXPECT_FALSE(ctrl._IsInline());
    EXPECT_FALSE(ctrl._IsInlineBox());
    ctrl._ResetProperty();
    EXPECT_EQ(ctrl.GetParameterSet(), nullptr);

    // Setting a name creates the parameter set, so dropping the set takes the name with it.
    ASSERT_TRUE(ctrl.SetName(L"columns"));
    ASSERT_NE(ctrl.GetParameterSet(), nullptr);
    ctrl._ResetProperty();
    EXPECT_EQ(ctrl.GetParameterSet(), nullptr);
    EXPECT_EQ(ctrl.GetName(), nullptr);
}

}  // namespace
