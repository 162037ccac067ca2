/*
 * Checks the climb from a control to the top-level list it is placed in, and the search for the
 * lowest page shown at a text position. The climb asks a control for its placement index, lets it
 * place itself into a list and goes on with that list's parent control until a top-level list is
 * reached, adding up the offsets. The doubles answer fixed steps, so each sum can be traced by
 * hand.
 */
#include "engine/model/geometry/PlvListPlacement.h"

#include <gtest/gtest.h>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvListPos.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// A control that stands at index 3 of its list and places what it holds at a fixed
// step into the list it answers.
class PlacedCtrl : public CPlvCtrl {
public:
    static inline PLVCTRLINFO s_info{11, nullptr, PlvMakeCtrlID("#tpc"), 0, nullptr, nullptr, {}};
    PlacedCtrl(CPlvList* into, int64_t dx, int64_t dy, int index) : m_into(into), m_dx(dx), m_dy(dy), m_index(index) {}
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_info; }
    int _GetPlacementIndex(const CPlvListPos&, IPlvMarkerCore*) override { return m_placed ? 3 : -1; }
    // The outputs are written without a null check, so the climb must pass real variables even if
    // its own caller wants no results. The index in the answered list goes out through level.
    CPlvList* _CalcPlacement(CPlvList*, int index, IPlvMarkerCore*, int* level, int64_t* dx, int64_t* dy) override
    {
        m_seenIndex = index;
        *level = m_index;
        *dx = m_dx;
        *dy = m_dy;
        return m_into;
    }

    CPlvList* m_into;
    int64_t m_dx;
    int64_t m_dy;
    int m_index;
    bool m_placed = true;
    int m_seenIndex = -1;
};

// A field in a nested list (not top level) held by a shape object that stands in a
// top-level text.
class ListPlacementTest : public ::testing::Test {
protected:
    // The parent links make the path: field is placed into nested, nested belongs to shape, and
    // shape is placed into top. The climb ends at top, although that list has a parent control as
    // well.
    ListPlacementTest()
    {
        nested._SetParentCtrl(&shape);
        top._SetParentCtrl(&owner);
    }

    ParaShapeEnv env;
    TestOwner owner;
    TestList top{0x22};
    TestList nested{0x20};
    PlacedCtrl shape{&top, 1000, 2000, 7};
    PlacedCtrl field{&nested, 30, 40, 5};
};

TEST_F(ListPlacementTest, OffsetsAddUpToTheTopLevelList)
{
    int index = -1;
    int64_t dx = 0;
    int64_t dy = 0;
    // The two steps add up to dx = 30 + 1000 = 1030 and dy = 40 + 2000 = 2040. The index is not
    // summed: the last step's 7 is the answer.
    EXPECT_EQ(PlvGetTopListPlacement(&field, CPlvListPos(&nested, nullptr, 0), nullptr, &index, &dx, &dy), &top);
    EXPECT_EQ(index, 7);
    EXPECT_EQ(dx, 1030);
    EXPECT_EQ(dy, 2040);
    EXPECT_EQ(field.m_seenIndex, 3) << "the first step starts from the control's placement";
    EXPECT_EQ(shape.m_seenIndex, 5) << "each step goes on from the index the one before answered";
    EXPECT_EQ(PlvGetTopListPlacement(&field, CPlvListPos(&nested, nullptr, 0), nullptr, nullptr, nullptr, nullptr),
              &top);
}

TEST_F(ListPlacementTest, UnplacedControlsAndBrokenClimbsAnswerNothing)
{
    // The index starts at -1 and is checked after both failures, so a climb that breaks off
    // halfway must not leave a partial result in it.
    int index = -1;
    field.m_placed = false;
    EXPECT_EQ(PlvGetTopListPlacement(&field, CPlvListPos(&nested, nullptr, 0), nullptr, &index, nullptr, nullptr),
              nullptr);
    field.m_placed = true;
    shape.m_into = nullptr;
    EXPECT_EQ(PlvGetTopListPlacement(&field, CPlvListPos(&nested, nullptr, 0), nullptr, &index, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(PlvGetTopListPlacement(&field, CPlvListPos(), nullptr, &index, nullptr, nullptr), nullptr);
}

TEST(PlvGetLowestShownPage, ShapeObjectsOfTheParagraphDecide)
{
    struct Case {
        const char* name;
        int start;
        bool unshown;
        int lowest;
    };
    // The objects stand on pages 6 and 4, so a start of 5 gives 4 and a start of 2 stays 2. A
    // start of -1 gives 0, and one object without a page makes the whole answer -1.
    const Case cases[] = {{"ObjectEarlier", 5, false, 4},
                          {"StartEarlier", 2, false, 2},
                          {"NoStart", -1, false, 0},
                          {"UnshownWins", 5, true, -1}};
    for (const Case& c : cases) {
        ParaShapeEnv env;
        TestOwner owner;
        TestList list;
        FillList(list, &owner, L"abc");
        CPlvPara* para = list.Para(0);
        for (uint16_t page : {uint16_t{6}, uint16_t{4}}) {
            auto* object = new CPlvGenShapeObject;
            ASSERT_TRUE(object->_InitCtrl(nullptr, nullptr));
            object->_SetPageAnchored(c.unshown && page == 6 ? PLVPLACEMENT_NO_PAGE : page);
            ASSERT_TRUE(list._InsertCtrlEx(para, 1, object));
        }
        // Confirms that the objects really stand in the paragraph's text, since the search starts
        // from a position in that paragraph.
        ASSERT_EQ(para->_GetChar(1), KWZ_CH_SHAPEOBJ);
        EXPECT_EQ(PlvGetLowestShownPage(nullptr, CPlvListPos(&list, para, 0), c.start), c.lowest) << c.name;
    }
}

}  // namespace
