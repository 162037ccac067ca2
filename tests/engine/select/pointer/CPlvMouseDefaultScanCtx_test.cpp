#include "engine/select/pointer/CPlvMouseDefaultScanCtx.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/format/PlvPaginateTo.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/select/range/CPlvRange.h"
#include "tests/engine/select/support/ScanMap.h"
#include "tests/engine/text/support/LineLayout.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// What the scan handed the motion.
struct Handed {
    int calls = 0;
    CPlvNeuron* topic = nullptr;
    bool sided = false;
    int horz = 9;
    int vert = 9;
};

CPlvMouseDefaultScanCtx::TopicHandler Motion(Handed& handed, bool answer)
{
    return [&handed, answer](CPlvTopicPos2& topic, bool sided, int horz, int vert) {
        ++handed.calls;
        handed.topic = topic._GetNervePos()._GetNeuron();
        handed.sided = sided;
        handed.horz = horz;
        handed.vert = vert;
        return answer;
    };
}

// The central topic H and its children A and B, all drawn; A's box spans x 1000 to 1299
// and y 0 to 99.
class DefaultScanTest : public ::testing::Test, public ScanMap {};

// In topic mode the topic nearest the pointer goes to the motion after the walk:
// plainly in sub-mode 0, by side in the others; the scan answers what the motion does.
TEST_F(DefaultScanTest, TheTopicFoundGoesToTheMotion)
{
    const struct {
        const char* name;
        uint8_t mode;
        int64_t x;
        int64_t y;
        bool answer;
        bool sided;
        int horz;
        int vert;
    } cases[] = {
        {"on A, plainly", 0, 1100, 50, true, false, 0, 0},
        {"right of A, by side", 1, 1350, 50, true, true, 1, 0},
        {"below A, by side, refused", 2, 1100, 250, false, true, 0, 1},
    };
    for (const auto& c : cases) {
        PointAt(c.x, c.y);
        Handed handed;
        CPlvMouseDefaultScanCtx scan(&info, c.mode, Motion(handed, c.answer));
        EXPECT_EQ(scan._Scan(), c.answer) << c.name;
        EXPECT_EQ(handed.calls, 1) << c.name;
        EXPECT_EQ(handed.topic, a) << c.name;
        EXPECT_EQ(handed.sided, c.sided) << c.name;
        EXPECT_EQ(handed.horz, c.horz) << c.name;
        EXPECT_EQ(handed.vert, c.vert) << c.name;
    }
}

// A scan that cannot be prepared (the note editor shows no map) answers true and hands
// the motion nothing.
TEST_F(DefaultScanTest, NothingPreparedNothingHanded)
{
    view.noteEditor = true;
    PointAt(1100, 50);
    Handed handed;
    CPlvMouseDefaultScanCtx scan(&info, 0, Motion(handed, false));
    EXPECT_TRUE(scan._Scan());
    EXPECT_TRUE(scan._ScanOnce());
    EXPECT_EQ(handed.calls, 0);
}

// "ab" with an inline drawing 400 wide and 600 high between the two letters, on one line
// at y 0 with its base line at 850, text from x 1000; the view's range edits the text.
class DefaultTextScanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillList(list, &owner, L"ab");
        drawing = new CPlvGenShapeObject;
        ASSERT_TRUE(drawing->_InitCtrl(nullptr, nullptr));
        drawing->_SetTreatAsChar(true);
        ASSERT_TRUE(list._InsertCtrlEx(list.Para(0), 1, drawing));
        // Its box as the line laid it out.
        CPlvShapePlacement* placed = drawing->_PreparePlacement(0);
        ASSERT_NE(placed, nullptr);
        placed->_SetSizeX(400);
        placed->_SetSizeY(600);
        CPlvPara* para = list.Para(0);
        ASSERT_TRUE(LayOutLines(para, 0, {0}));
        // The drawing's group: its advance, and its right edge for all its cells.
        para->_FillDxDtBuf(0, 1, 1, 400);
        para->_FillDxDtBuf(1, 1, KWZ_CTRL_CHAR_UNITS, 500);
        para->_FillDxDtBuf(1, 1 + KWZ_CTRL_CHAR_UNITS, 1, 600);
        list.Column().m_start._Set(para, 0);
        list.Column().m_end._Set(para, para->_GetCharCount() - 1);
        view.marker.list = &list;
        view.marker.range = &range;
        range._SetEditMode(PLV_EDITMODE_TEXT);
        info.m_view = &view;
    }
    // A scan in text mode with the pointer at (x, y) of the page.
    std::unique_ptr<CPlvMouseDefaultScanCtx> Scanner(uint8_t mode, int64_t x, int64_t y)
    {
        info.m_x = x;
        info.m_y = y;
        return std::make_unique<CPlvMouseDefaultScanCtx>(&info, PLVMOUSESCAN_TEXT | mode, nullptr);
    }

    ParaShapeEnv env;
    TestOwner owner;
    PagedList list;
    CPlvGenShapeObject* drawing = nullptr;
    ScanView view;
    CPlvRange range{&view.marker};
    PLVMOUSEINFO info;
    PlvListPaginator::Scoped paginator{&PaginateNothing};
};

// Sub-mode 0 stops at the inline drawing under the pointer and keeps its place; the
// other sub-modes, and a pointer on a letter, find the text under the pointer.
TEST_F(DefaultTextScanTest, AnInlineObjectUnderThePointerStopsSubModeZero)
{
    const struct {
        const char* name;
        uint8_t mode;
        int64_t x;
        int64_t y;
        bool onDrawing;
    } cases[] = {
        {"on the drawing", 0, 1300, 800, true},
        {"on the drawing above the base line's text", 0, 1450, 400, true},
        {"on the letter after it", 0, 1550, 800, false},
        {"below the drawing's box", 0, 1300, 999, false},
        {"on the drawing, passing over objects", 1, 1300, 800, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CPlvMouseDefaultScanCtx> scan = Scanner(c.mode, c.x, c.y);
        EXPECT_TRUE(scan->_Scan()) << c.name;
        EXPECT_EQ(!scan->_GetHitCtrlPos()._IsNull(), c.onDrawing) << c.name;
        if (c.onDrawing) {
            EXPECT_EQ(scan->_GetHitCtrlPos()._GetPara(), list.Para(0)) << c.name;
            EXPECT_EQ(scan->_GetHitCtrlPos()._GetPos(), 1u) << c.name;
        } else {
            EXPECT_NE(scan->_GetTextResult(nullptr, nullptr), nullptr) << c.name;
        }
    }
}

}  // namespace
