#include "engine/format/PlvPosValidate.h"

#include <gtest/gtest.h>

#include "engine/format/PlvFormatting.h"
#include "engine/format/PlvPaginateTo.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvMapPos.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/KWZLAYOUTINFO.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapePlacement.h"
#include "engine/select/PlvListPosValidate.h"
#include "engine/select/caret/PlvCaretPixels.h"
#include "engine/select/caret/PlvMapPosValidate.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/view/IPlvGridView.h"
#include "engine/view/IPlvMapView.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/format/support/PagedList.h"
#include "tests/engine/support/MarkerViews.h"

namespace {

// A control owning a nested list, placed on a fixed page of the list it answers at a
// fixed offset; placing fails when the test says so.
class HoldingCtrl : public CPlvCtrl {
public:
    static inline PLVCTRLINFO s_info{11, nullptr, PlvMakeCtrlID("#tvh"), 0, nullptr, nullptr, {}};
    explicit HoldingCtrl(CPlvList* into) : m_into(into) {}
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_info; }
    int _GetPlacementIndex(const CPlvListPos&, IPlvMarkerCore*) override { return m_placed ? 0 : -1; }
    CPlvList* _CalcPlacement(CPlvList*, int, IPlvMarkerCore*, int* index, int64_t* dx, int64_t* dy) override
    {
        *index = 2;
        *dx = 300;
        *dy = 4000;
        return m_into;
    }
    CPlvList* m_into;
    bool m_placed = true;
};

class PosValidateTest : public PagedFixture {
protected:
    void SetUp() override
    {
        PagedFixture::SetUp();
        owner.m_nerve = &map.nerve;
        PlvFormatterCache::_Release(nullptr);
        std::vector<std::wstring> texts(12, L"abcd abcd abcd abcd abcd abcd abcd abcd");
        Texts(texts);
    }
    void TearDown() override { PlvFormatterCache::_Release(nullptr); }
};

// A position in an unpaginated list of several pages: the list is laid out as far as
// the position, no further, and the page holding it is answered at offset (0, 0). A
// later position is laid out from there: validating never ends the text early.
TEST_F(PosValidateTest, PaginatedListIsLaidOutAsFarAsThePosition)
{
    ASSERT_EQ(list._GetColDesCount(), 0u);
    int32_t page = -5;
    int32_t x = -5;
    int32_t y = -5;
    EXPECT_EQ(PlvDoListPosValidate(CPlvListPos(&list, list._GetHeadPara(), 3), nullptr, &page, &x, &y), &list);
    EXPECT_EQ(list._GetColDesCount(), 1u);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    CKwzPara* para = list._GetParaWithNum(9);
    ASSERT_NE(para, nullptr);
    EXPECT_EQ(PlvDoListPosValidate(CPlvListPos(&list, para, 3), nullptr, &page, nullptr, nullptr), &list);
    ASSERT_TRUE(PlvDoPaginateTo(&list, PLVTARGET_NONE, nullptr, nullptr, 0, 0));
    const auto pages = Pages();
    ASSERT_GT(page, 0) << "paragraph 9 of 12 is not on the first page";
    ASSERT_LT(static_cast<size_t>(page), pages.size());
    EXPECT_LE(pages[page].startPara, 9u);
    EXPECT_GE(pages[page].endPara, 9u);
}

// A list of one page is laid out in one run.
TEST_F(PosValidateTest, SinglePageListIsLaidOutInOneRun)
{
    list.m_mask = 0x2;
    int32_t page = -5;
    EXPECT_EQ(PlvDoListPosValidate(CPlvListPos(&list, list._GetParaWithNum(9), 0), nullptr, &page, nullptr, nullptr),
              &list);
    EXPECT_EQ(list._GetColDesCount(), 1u);
    EXPECT_FALSE(list._UpdateRequired());
    EXPECT_EQ(page, 0);
}

// A list whose kind keeps no pages validates on page 0, not -1.
TEST_F(PosValidateTest, ListWithoutPagesAnswersPageZero)
{
    TestList bare(0x22);
    bare._Init(nullptr, &owner);
    bare._SetInvalidPage(false);
    int32_t page = -5;
    EXPECT_EQ(PlvDoListPosValidate(CPlvListPos(&bare, bare._GetHeadPara(), 0), nullptr, &page, nullptr, nullptr),
              &bare);
    EXPECT_EQ(page, 0);
}

// A position in a nested list answers the outermost list, the page there and the
// offset the owning control gives; a control that cannot place it answers nothing and
// leaves the outs as they were.
TEST_F(PosValidateTest, NestedListValidatesToTheOutermostList)
{
    TestList nested(0x20);
    HoldingCtrl holder(&list);
    nested._Init(nullptr, &holder);
    const CPlvListPos inner(&nested, nested._GetHeadPara(), 0);
    int32_t page = -5;
    int32_t x = -5;
    int32_t y = -5;
    EXPECT_EQ(PlvDoListPosValidate(inner, nullptr, &page, &x, &y), &list);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 4000);

    holder.m_placed = false;
    page = x = y = -5;
    EXPECT_EQ(PlvDoListPosValidate(inner, nullptr, &page, &x, &y), nullptr);
    EXPECT_EQ(page, -5);
    EXPECT_EQ(x, -5);
    EXPECT_EQ(PlvDoListPosValidate(CPlvListPos(), nullptr, &page, &x, &y), nullptr);
}

// A topic position: its map is laid out up to the topic, whose offset is answered; a
// map that cannot be laid out answers nothing.
TEST(PlvDoNervePosValidate, LaysOutTheMapUpToTheTopic)
{
    static CPlvNeuron* s_asked = nullptr;
    static bool s_answer = true;
    PlvMappingToProc::Scoped layout([](CPlvRootNerve*, CPlvNeuron* topic, void*, bool askOnly) {
        EXPECT_FALSE(askOnly);
        s_asked = topic;
        return s_answer;
    });
    TopicMap map;
    CPlvNeuron* topic = map.Add(map.head, 2, "a");
    topic->_SetHorzLocalOffset(120);
    topic->_SetVertLocalOffset(-340);
    const CPlvNervePos position(&map.nerve, topic, -1);
    int32_t x = 0;
    int32_t y = 0;
    EXPECT_EQ(PlvDoNervePosValidate(position, nullptr, &x, &y), &map.nerve);
    EXPECT_EQ(s_asked, topic);
    EXPECT_EQ(CKwzPoint(x, y), CKwzPoint(120, -340));

    s_answer = false;
    x = y = 7;
    EXPECT_EQ(PlvDoNervePosValidate(position, nullptr, &x, &y), nullptr);
    EXPECT_EQ(CKwzPoint(x, y), CKwzPoint(7, 7));
    EXPECT_EQ(PlvDoNervePosValidate(CPlvNervePos(), nullptr, &x, &y), nullptr);
    s_answer = true;
}

// A picture anchored on a later page of a list laid out only as far as its first page
// is placed by laying the list out page by page until the picture stands on one.
TEST_F(PosValidateTest, ShapeObjectIsPlacedByLazyPagination)
{
    PlvListPaginator::Scoped paginator(&PaginateThroughFormatter);
    PlvListPosValidator::Scoped validator(&PlvDoListPosValidate);
    auto* shape = new CPlvGenShapeObject;
    ASSERT_TRUE(shape->_InitCtrl(nullptr, nullptr));
    shape->_SetWidth(600);
    shape->_SetHeight(400);
    shape->_SetTreatAsChar(true);
    CKwzPara* para = list._GetParaWithNum(10);
    ASSERT_TRUE(list._InsertCtrlEx(para, 5, shape));
    list._ResetPagination(0);
    ASSERT_EQ(PlvDoListFormatting(&list, PLVREQ_MULTI_PAGE, 0, nullptr, nullptr), 2);
    ASSERT_EQ(list._GetColDesCount(), 1u);

    CKwzRect rect;
    const int page = shape->_GetPlacedRect(nullptr, 0, &rect, false, true);
    EXPECT_GT(page, 0);
    EXPECT_EQ(shape->_GetPlacementAt(0)->_GetPageShown(), page);
    int32_t found = -1;
    ASSERT_EQ(PlvDoListPosValidate(CPlvListPos(&list, para, 5), nullptr, &found, nullptr, nullptr), &list);
    EXPECT_EQ(found, page) << "placed on the page that holds its anchor";
}

// A caret in the paged list, on the central topic of the map; the map's layout answers
// at once.
class CaretRecordTest : public PosValidateTest {
protected:
    void SetUp() override
    {
        PosValidateTest::SetUp();
        ASSERT_TRUE(PlvDoPaginateTo(&list, PLVTARGET_NONE, nullptr, nullptr, 0, 0));
    }
    CPlvMapPos At(CKwzPara* para, uint32_t index)
    {
        CPlvTopicPos2 caret;
        caret._GetNervePos()._Set(&map.nerve, map.head, 0);
        caret._GetListPos()._Set(&list, para, index);
        CPlvMapPos pos;
        pos._Set(caret);
        return pos;
    }
    PlvMappingToProc::Scoped layout{[](CPlvRootNerve*, CPlvNeuron*, void*, bool) { return true; }};
    PlvListPaginator::Scoped paginator{&PaginateThroughFormatter};
};

TEST_F(CaretRecordTest, ValidationComputesWhereTheCaretStands)
{
    const auto pages = Pages();
    ASSERT_GT(pages.size(), 1u);
    // The first line of the second page, three cells in.
    CKwzPara* para = list._GetParaWithNum(pages[1].startPara);
    ASSERT_EQ(pages[1].start, 0u) << "the page starts with a paragraph";
    CPlvMapPos pos = At(para, 3);
    ASSERT_TRUE(PlvDoMapPosValidate(pos, nullptr));
    const CPlvCaretPos& record = pos._GetCaretRecord();
    EXPECT_EQ(record.m_topList, &list);
    EXPECT_EQ(record.m_topPage, 1);
    EXPECT_EQ(record.m_page, 1);
    EXPECT_EQ(record.m_lineNo, 0);
    EXPECT_EQ(record._GetCaretX(), 300);
    EXPECT_EQ(record._GetCaretY(), para->_GetLineSeg(0)->_GetVertPos());
    EXPECT_EQ(record._GetColLineIndex(), 0) << "the column's first line";
    EXPECT_EQ(record.m_pageLayout.m_nContentWidth, list.m_width);
}

// The layout record reports the caret in page coordinates with its page's geometry and
// printed number; the caller's own word and, without a top-level list, the list's page
// count and printed number stay as they were.
TEST_F(CaretRecordTest, LayoutInfoReportsTheCaretOnItsPage)
{
    const auto pages = Pages();
    ASSERT_GT(pages.size(), 1u);
    CKwzPara* para = list._GetParaWithNum(pages[1].startPara);
    CPlvMapPos pos = At(para, 3);
    ASSERT_TRUE(PlvDoMapPosValidate(pos, nullptr));
    const CPlvCaretPos& record = pos._GetCaretRecord();
    tagKWZLAYOUTINFO info;
    info.m_caller = 0xC0FFEE;
    info.m_reserved2 = -1;
    uint8_t pending = 9;
    record._GetLayoutInfo(&info, &pending);
    EXPECT_EQ(info.m_caller, 0xC0FFEEu);
    EXPECT_EQ(info.m_reserved2, 0);
    EXPECT_EQ(info.m_page, 1);
    EXPECT_EQ(info.m_division, 0);
    EXPECT_EQ(info.m_column, 0);
    EXPECT_EQ(info.m_colLineIndex, 0);
    EXPECT_EQ(info.m_caretX, record.m_posCtx.m_colX + 300);
    EXPECT_EQ(info.m_caretY, record.m_posCtx.m_colY + para->_GetLineSeg(0)->_GetVertPos());
    EXPECT_EQ(info.m_pageWidth, list.m_width);
    EXPECT_EQ(info.m_pageLayout.m_nContentWidth, list.m_width);
    EXPECT_EQ(info.m_topPage, 1);
    EXPECT_EQ(info.m_pageCount, static_cast<int32_t>(pages.size()));
    EXPECT_EQ(pending, 0) << "paginated to the end";
    EXPECT_EQ(info.m_printPageNum, 2);
    EXPECT_EQ(info.m_flags, 0u);
    EXPECT_EQ(info.m_caretWidth, 100);

    tagKWZLAYOUTINFO untouched;
    untouched.m_pageCount = -7;
    untouched.m_printPageNum = -7;
    pending = 9;
    CPlvCaretPos()._GetLayoutInfo(&untouched, &pending);
    EXPECT_EQ(untouched.m_pageCount, -7);
    EXPECT_EQ(untouched.m_printPageNum, -7);
    EXPECT_EQ(pending, 9);
    EXPECT_EQ(untouched.m_topPage, -1);
}

// On the first line of a column's second paragraph the line index is the line count of
// its first paragraph.
TEST_F(CaretRecordTest, LineIndexCountsFromTheColumnsFirstLine)
{
    list.m_height = 100000;
    list._ResetPagination(0);
    ASSERT_TRUE(PlvDoPaginateTo(&list, PLVTARGET_NONE, nullptr, nullptr, 0, 0));
    ASSERT_EQ(Pages().size(), 1u);
    CKwzPara* first = list._GetHeadPara();
    ASSERT_GT(first->_GetLineCount(), 1u);
    CPlvMapPos pos = At(first->_GetNext(), 0);
    ASSERT_TRUE(PlvDoMapPosValidate(pos, nullptr));
    EXPECT_EQ(pos._GetCaretRecord()._GetColLineIndex(), static_cast<int32_t>(first->_GetLineCount()));
    CPlvMapPos later = At(first->_GetNext()->_GetNext(), 0);
    ASSERT_TRUE(PlvDoMapPosValidate(later, nullptr));
    EXPECT_EQ(later._GetCaretRecord()._GetColLineIndex(),
              static_cast<int32_t>(first->_GetLineCount() + first->_GetNext()->_GetLineCount()));
}

// A raised or lowered character moves the caret by the rounded share of its height.
TEST_F(CaretRecordTest, VerticalOffsetMovesTheCaret)
{
    CKwzPara* para = list._GetHeadPara();
    const int32_t top = para->_GetLineSeg(0)->_GetVertPos();
    for (const auto& [offset, shift] : {std::pair{33, 330}, {-33, -330}, {0, 0}}) {
        CPlvCharShape shape;
        shape._Init(0);
        shape._SetHeight(1000);
        shape._SetOffset(offset);
        ASSERT_TRUE(static_cast<CPlvPara*>(para)->_SetCharShape(0, 10, shape));
        CPlvMapPos pos = At(para, 2);
        ASSERT_TRUE(PlvDoMapPosValidate(pos, nullptr));
        EXPECT_EQ(pos._GetCaretRecord()._GetCaretY(), top + shift) << offset;
    }
}

// Without text the topic alone is validated and no caret geometry computed.
TEST_F(CaretRecordTest, ACaretWithoutTextHasNoGeometry)
{
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(&map.nerve, map.head, 0);
    CPlvMapPos pos;
    pos._Set(caret);
    EXPECT_FALSE(PlvDoMapPosValidate(pos, nullptr));
    EXPECT_EQ(pos._GetCaretRecord().m_page, -1);

    // A caret that leaves a text for none keeps nothing of that text, which may be gone
    // (an item deleted while the caret stood in its text).
    CPlvMapPos moved = At(list._GetHeadPara(), 0);
    ASSERT_TRUE(PlvDoMapPosValidate(moved, nullptr));
    ASSERT_EQ(moved._GetCaretRecord().m_topList, &list);
    moved._Set(caret);
    EXPECT_FALSE(PlvDoMapPosValidate(moved, nullptr));
    EXPECT_EQ(moved._GetCaretRecord().m_topList, nullptr);
    EXPECT_EQ(moved._GetCaretRecord().m_caretPos._GetList(), nullptr);
}

// A view whose pages start at (1000, 2000) and whose pixels are 10 units; it converts
// nothing when told to fail.
class PixelView : public MarkerViews::View, public IPlvGridView {
public:
    IPlvGridView* _GetGridView() override { return this; }
    void _AbsViewOffsetToViewOffset(int64_t&, int64_t&) override {}
    void _ViewPosToAbsViewPos(int64_t&, int64_t&, bool) override {}
    bool _FindViewLayout(int32_t&, int64_t&, int64_t&) override { return false; }
    bool _PagePosToViewPos(int32_t, CKwzPoint& point) override
    {
        point.x += 1000;
        point.y += 2000;
        return true;
    }
    void InvalidateRect(const CKwzRect*, bool) override {}
    CKwzRect GetClientRect() override { return CKwzRect(0, 0, 0, 0); }
    void _GetMapPageSize(int32_t&, int32_t&) override {}
    IPlvAlignNeuronSite* _GetAlignNeuronSite() override { return nullptr; }
    bool _ToPixel(int64_t* x, int64_t* y) override
    {
        *x /= 10;
        *y /= 10;
        return converts;
    }
    bool _ToPixel(tagRECT& rect) override
    {
        rect = tagRECT{rect.left / 10, rect.top / 10, rect.right / 10, rect.bottom / 10};
        return converts;
    }
    bool converts = true;
};

// The caret rectangle of a caret in the paged list, validated by a validator that
// computes the record on the list's first page.
class CaretRectTest : public CaretRecordTest {
protected:
    static bool ValidateOnList(CPlvMapPos& pos, IPlvMarkerCore*)
    {
        CPlvCaretPos& record = pos._GetCaretRecord();
        record.m_topList = s_list;
        record.m_topPage = 0;
        record._Calc(0, 0, pos._GetCaretPos(), 0);
        return s_validates;
    }
    tagRECT Rect(uint32_t height)
    {
        CPlvCharShape shape;
        shape._Init(0);
        shape._SetHeight(height);
        EXPECT_TRUE(static_cast<CPlvPara*>(list._GetHeadPara())->_SetCharShape(0, 10, shape));
        list._ResetPagination(0);
        EXPECT_TRUE(PlvDoPaginateTo(&list, PLVTARGET_NONE, nullptr, nullptr, 0, 0));
        CPlvCaretPos record;
        record.m_caretPos._Set(&list, list._GetHeadPara(), 3);
        tagRECT rect{-1, -1, -1, -1};
        EXPECT_TRUE(PlvCaretPosGetCaretRect(record, &view, &rect));
        return rect;
    }
    void SetUp() override
    {
        CaretRecordTest::SetUp();
        s_list = &list;
        s_validates = true;
    }
    static inline CPlvList* s_list = nullptr;
    static inline bool s_validates = true;
    PlvMapPosValidator::Scoped validator{&ValidateOnList};
    PixelView view;
};

TEST_F(CaretRectTest, TheRectangleIsAtLeastTwoByFourPixels)
{
    const tagRECT tall = Rect(2000);
    EXPECT_EQ(tall.left, (300 + 1000) / 10) << "the caret's x on the page, moved and scaled";
    EXPECT_EQ(tall.right - tall.left, 2) << "never thinner";
    EXPECT_NEAR(tall.bottom - tall.top, 200, 1) << "as high as the character";
    const tagRECT small = Rect(20);
    EXPECT_EQ(small.bottom - small.top, 4) << "never lower";
    EXPECT_EQ(small.right - small.left, 2);
}

// The caret point through the controller's view: the top of the caret's line, or its
// text bottom.
TEST_F(CaretRectTest, TheCaretPointIsOnTheCaretsLine)
{
    class MarkerView : public RecordingView, public PixelView {};
    MarkerView onView;
    TestMarker marker;
    marker.view = &onView;
    Rect(2000);
    CPlvListPos2 pos;
    pos._Set(&list, list._GetHeadPara(), 3);
    const CKwzLineSegBuf* line = list._GetHeadPara()->_GetLineSeg(0);
    tagPOINT top{};
    tagPOINT bottom{};
    ASSERT_TRUE(PlvListPos2GetCaretPoint(pos, &marker, &top, true));
    ASSERT_TRUE(PlvListPos2GetCaretPoint(pos, &marker, &bottom, false));
    EXPECT_EQ(top.x, (300 + 1000) / 10);
    EXPECT_EQ(top.y, (line->_GetVertPos() + 2000) / 10);
    EXPECT_EQ(bottom.y, (line->_GetVertPos() + line->_GetTextHeight() + 2000) / 10);
    marker.view = nullptr;
    EXPECT_FALSE(PlvListPos2GetCaretPoint(pos, &marker, &top, true)) << "no view, no point";
}

TEST_F(CaretRectTest, NoRectangleWithoutValidationOrConversion)
{
    CPlvCaretPos record;
    record.m_caretPos._Set(&list, list._GetHeadPara(), 3);
    tagRECT rect{};
    view.converts = false;
    EXPECT_FALSE(PlvCaretPosGetCaretRect(record, &view, &rect));
    view.converts = true;
    s_validates = false;
    EXPECT_FALSE(PlvCaretPosGetCaretRect(record, &view, &rect));
    EXPECT_FALSE(PlvCaretPosGetCaretRect(record, nullptr, &rect));
}

}  // namespace
