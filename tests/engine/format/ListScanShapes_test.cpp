// The list walk over laid-out pages that carry pictures: the objects behind the text,
// the text with the objects standing at its level, and the objects in front, each page
// with its own placements.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/format/PlvListFormatting.h"
#include "engine/format/PlvPaginateTo.h"
#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/select/pointer/CPlvMouseScanCtx.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvCaption.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "engine/view/PLVMOUSEINFO.h"
#include "tests/engine/format/support/PagedList.h"
#include "tests/engine/select/support/ScanDoubles.h"

namespace {

// Writes the walk as a line: "L" for a run of lines, "c" for an inline object, and the
// name of each picture with the level it was met at.
class OrderRecorder : public CPlvDrawScanCtx {
public:
    int _OnLine(PLVPOSCTX&, CPlvPara*, uint32_t, bool) override
    {
        if (!walk.ends_with("L"))
            Add("L");
        return PLVSCAN_ENTER;
    }
    int _OnCtrl(PLVPOSCTX&, const tagPOINT&, const CPlvListPos&) override
    {
        Add("c");
        return PLVSCAN_ENTER;
    }
    int _OnShape(PLVPOSCTX& position, const tagPOINT& point, CPlvShapePlacement* placement) override
    {
        Add(names[placement->_GetShapeObject()] + "(" + std::to_string(_GetLevel()) + ")");
        points[placement] = point;
        return skipped == placement->_GetShapeObject() ? PLVSCAN_SKIP
                                                       : CPlvDrawScanCtx::_OnShape(position, point, placement);
    }
    void Add(const std::string& what) { walk += walk.empty() ? what : " " + what; }

    std::map<const CPlvShapeObject*, std::string> names;
    std::map<const CPlvShapePlacement*, tagPOINT> points;
    const CPlvShapeObject* skipped = nullptr;
    std::string walk;
};

// Six short paragraphs over pages 2000 high, a page each.
class ListScanShapesTest : public PagedFixture {
protected:
    void SetUp() override
    {
        PagedFixture::SetUp();
        owner.m_nerve = &map.nerve;
        PlvFormatterCache::_Release(nullptr);
        Texts(std::vector<std::wstring>(6, L"abcd efgh"));
        list.m_height = 2000;
        ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
        ASSERT_GE(list._GetColDesCount(), 3u);
    }
    void TearDown() override { PlvFormatterCache::_Release(nullptr); }
    // A picture at the start of the paragraph, wrapped as given and in the z-order.
    CPlvGenShapeObject* Picture(CKwzPara* para, const std::string& name, uint32_t wrap, int32_t zOrder)
    {
        auto* shape = new MapPicture(&map.nerve);
        EXPECT_TRUE(shape->_InitCtrl(nullptr, nullptr));
        shape->_SetWidth(300);
        shape->_SetHeight(200);
        shape->_SetTextWrap(wrap);
        shape->_SetZOrder(zOrder);
        EXPECT_TRUE(list._InsertCtrlEx(para, 0, shape));
        names[shape] = name;
        return shape;
    }
    CPlvGenShapeObject* Inline(CKwzPara* para, const std::string& name, int32_t zOrder)
    {
        CPlvGenShapeObject* shape = Picture(para, name, PLVSO_WRAP_SQUARE, zOrder);
        shape->_SetTreatAsChar(true);
        return shape;
    }
    // The paragraph page 2 starts with.
    CKwzPara* OnPageTwo() const { return list._GetColDes(2)->_GetColLayout(0, 0).m_start._GetPara(); }
    void LayOutAgain()
    {
        list._ResetPagination(0);
        ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    }
    std::string Walk(uint32_t page, uint32_t flags, OrderRecorder& scan, int64_t x = 0, int64_t y = 0)
    {
        scan.names = names;
        EXPECT_TRUE(scan._StartListScan(&list, page, flags, nullptr));
        EXPECT_TRUE(scan._ScanAt(x, y));
        return scan.walk;
    }
    std::string Walk(uint32_t page, uint32_t flags)
    {
        OrderRecorder scan;
        return Walk(page, flags, scan);
    }

    std::map<const CPlvShapeObject*, std::string> names;
    PlvListPaginator::Scoped paginator{&PaginateThroughFormatter};
    PlvListFormatter::Scoped formatterEntry{&FormatThroughEntry};
};

// Each page hands over its own pictures in drawing order: behind the text first, the
// text with its inline objects, the objects at the text level in z-order (an inline one
// and one the text wraps around alike), the objects in front last. The flags choose the
// levels of the top-level list.
TEST_F(ListScanShapesTest, PagesAreWalkedInDrawingOrder)
{
    CKwzPara* head = list._GetHeadPara();
    Picture(head, "front", PLVSO_WRAP_FRONT, 1);
    Picture(head, "square", PLVSO_WRAP_SQUARE, 3);
    Inline(head, "inline", 2);
    Picture(head, "behind", PLVSO_WRAP_BEHIND, 4);
    CKwzPara* later = OnPageTwo();
    Picture(later, "lateFront", PLVSO_WRAP_FRONT, 5);
    CPlvGenShapeObject* lateInline = Inline(later, "lateInline", 6);
    ASSERT_NO_FATAL_FAILURE(LayOutAgain());
    const uint32_t latePage = lateInline->_GetPlacementAt(0)->_GetPageShown();
    ASSERT_GT(latePage, 1u);

    struct Case {
        uint32_t page;
        uint32_t flags;
        std::string walk;
    };
    const Case cases[] = {
        {0, PLVSCANF_OBJECTS_ALL, "behind(-1) L c inline(0) square(0) front(1)"},
        {0, PLVSCANF_OBJECTS_TEXT, "L c inline(0) square(0)"},
        {0, PLVSCANF_OBJECTS_BEHIND | PLVSCANF_OBJECTS_FRONT, "behind(-1) front(1)"},
        {1, PLVSCANF_OBJECTS_ALL, "L"},
        {latePage, PLVSCANF_OBJECTS_ALL, "L c lateInline(0) lateFront(1)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Walk(c.page, c.flags), c.walk) << c.page << " " << c.flags;
}

// The point handed with a placement is its top-left corner where the page is walked.
TEST_F(ListScanShapesTest, PlacementPointIsItsCornerOnThePage)
{
    CPlvGenShapeObject* shape = Picture(OnPageTwo(), "p", PLVSO_WRAP_FRONT, 1);
    shape->_SetVertRelTo(0);
    shape->_SetHorzRelTo(0);
    shape->_SetVertOffset(700);
    shape->_SetHorzOffset(400);
    ASSERT_NO_FATAL_FAILURE(LayOutAgain());
    const CPlvShapePlacement* placement = shape->_GetPlacementAt(0);
    ASSERT_TRUE(placement->_IsPlaced());
    OrderRecorder scan;
    Walk(placement->_GetPageShown(), PLVSCANF_OBJECTS_ALL, scan, 100000, 50000);
    ASSERT_EQ(scan.points.count(placement), 1u);
    EXPECT_EQ(scan.points[placement].x, 100000 + placement->_GetHorzPos());
    EXPECT_EQ(scan.points[placement].y, 50000 + placement->_GetVertPos());
}

// A picture's caption is walked as a nested list where the picture shows it, after the
// picture is taken, whatever levels the flags ask for; a skipped picture's caption is not
// walked.
TEST_F(ListScanShapesTest, CaptionIsWalkedWithItsPicture)
{
    CPlvGenShapeObject* shape = Picture(list._GetHeadPara(), "p", PLVSO_WRAP_FRONT, 1);
    ASSERT_TRUE(shape->_CreateList(false, PLVSO_SUBLIST_CAPTION, true, nullptr));
    CPlvCaption* caption = shape->_GetCaption();
    ASSERT_NE(caption, nullptr);
    ASSERT_NO_FATAL_FAILURE(LayOutAgain());
    ASSERT_TRUE(shape->_GetPlacementAt(0)->_IsPlaced());
    const uint32_t page = shape->_GetPlacementAt(0)->_GetPageShown();

    OrderRecorder taken;
    EXPECT_EQ(Walk(page, PLVSCANF_OBJECTS_FRONT, taken), "p(1) L");
    OrderRecorder skipping;
    skipping.skipped = shape;
    EXPECT_EQ(Walk(page, PLVSCANF_OBJECTS_FRONT, skipping), "p(1)");
}

// A click on a picture's caption, beside the page's text, lands in the caption's text.
TEST_F(ListScanShapesTest, PointerOnACaptionHitsItsText)
{
    CPlvGenShapeObject* shape = Picture(list._GetHeadPara(), "p", PLVSO_WRAP_FRONT, 1);
    shape->_SetHorzRelTo(0);
    shape->_SetHorzOffset(list.m_width + 500);
    ASSERT_TRUE(shape->_CreateList(false, PLVSO_SUBLIST_CAPTION, true, nullptr));
    CPlvCaption* caption = shape->_GetCaption();
    ASSERT_NO_FATAL_FAILURE(LayOutAgain());
    const CPlvShapePlacement* placement = shape->_GetPlacementAt(0);
    ASSERT_TRUE(placement->_IsPlaced());
    CKwzPoint offset(0, 0);
    ASSERT_EQ(shape->_GetCaptionPlacement(caption, 0, &offset), 0);
    CKwzPara* para = caption->_GetHeadPara();
    ASSERT_GT(para->_GetLineCount(), 0u);
    const uint32_t last = para->_GetLineCount() - 1;
    const CKwzPoint at = placement->_GetPageOrigin() + offset;

    ScanView view;
    view.marker.list = &list;
    CPlvRange range{&view.marker};
    view.marker.range = &range;
    range._SetEditMode(PLV_EDITMODE_TEXT);
    PLVMOUSEINFO info;
    info.m_view = &view;
    info.m_pageNo = placement->_GetPageShown();
    info.m_x = ScanView::kPageStride * info.m_pageNo + at.x + 10;
    info.m_y = at.y + para->_GetLineSeg(last)->_GetVertPos() + 10;
    CPlvMouseScanCtx scan(&info);
    CPlvListPos2* hit = scan._HitTestText(nullptr, nullptr, 0);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->_GetList(), caption);
    EXPECT_EQ(hit->_GetPara(), para);
    EXPECT_TRUE(scan._IsTextHitExact(false));
}

// A picture deleted from the text is no longer met by a walk of its page (under ASan a
// placement kept after its object was freed would be read).
TEST_F(ListScanShapesTest, DeletedPictureIsNotVisited)
{
    CKwzPara* head = list._GetHeadPara();
    Picture(head, "kept", PLVSO_WRAP_FRONT, 1);
    Picture(head, "deleted", PLVSO_WRAP_FRONT, 2);
    ASSERT_NO_FATAL_FAILURE(LayOutAgain());
    ASSERT_EQ(Walk(0, PLVSCANF_OBJECTS_FRONT), "kept(1) deleted(1)");
    // The picture inserted last stands first in the paragraph.
    list._DeleteTextBuf(head, 0, KWZ_CTRL_CHAR_UNITS);
    EXPECT_EQ(Walk(0, PLVSCANF_OBJECTS_FRONT), "kept(1)");
}

}  // namespace
