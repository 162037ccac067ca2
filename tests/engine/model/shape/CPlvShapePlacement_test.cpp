/*
 * Checks the placements of shape objects and the holder that lists them in stacking order. Placed
 * makes an object together with its first placement, and tests set position and size on that
 * placement directly. The holder links placements owned by the objects rather than copies: each
 * knows its next placement and its holder, and one that is destroyed drops out of the list.
 * Inserting sorts by z-order type and then z-order, and scans and lowest-end queries walk that
 * list. Further tests cover placement size with a caption and the cutting of text lines around an
 * object.
 */
#include "engine/model/shape/CPlvShapePlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeHolder.h"
#include "engine/text/list/CPlvCaption.h"
#include "engine/text/measure/CKwzLineSegTbl.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "tests/engine/model/support/ShapeObjectDoubles.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

namespace {

// A generic object with the defaults and its placement made.
struct Placed {
    explicit Placed(int32_t zOrder = 0, uint32_t wrap = PLVSO_WRAP_TOP_BOTTOM)
    {
        EXPECT_TRUE(object._InitCtrl(nullptr, nullptr));
        object._SetZOrder(zOrder);
        object._SetTextWrap(wrap);
        // The object owns the placement; the pointer kept here is valid only as long as the object
        // is.
        placement = object._PreparePlacement(0);
    }
    CPlvShapePlacement& P() { return *placement; }
    CPlvGenShapeObject object;
    CPlvShapePlacement* placement = nullptr;
};

std::vector<int32_t> ZOrders(const CPlvShapeHolder& holder)
{
    std::vector<int32_t> orders;
    CPlvShapePlacement* cursor = holder._EnumObject();
    // _NextObject returns the placement at the cursor and moves the cursor on, so the loop ends
    // after the last one and an empty holder yields no numbers.
    while (CPlvShapePlacement* p = CPlvShapeHolder::_NextObject(cursor))
        orders.push_back(p->_GetShapeObject()->_GetZOrder());
    return orders;
}

TEST(CPlvShapePlacement, ResetPlacementIsNewAndNotPlaced)
{
    Placed placed;
    ASSERT_NE(placed.placement, nullptr);
    EXPECT_EQ(placed.object._GetPlacementCount(), 1);
    EXPECT_TRUE(placed.P()._IsNew());
    EXPECT_FALSE(placed.P()._IsPlaced());
    EXPECT_FALSE(placed.P()._GetHasMore());
    // An index past the end yields the existing placement instead of null.
    EXPECT_EQ(placed.object._GetPlacementAt(5), placed.placement);
}

TEST(CPlvShapePlacement, VerticalTextSwapsWidthAndHeight)
{
    Placed placed;
    placed.P()._SetHorzPos(100);
    placed.P()._SetSizeX(300);
    placed.P()._SetSizeY(700);
    EXPECT_EQ(placed.P()._GetWidth(true), 700);
    // Vertical text takes the width from the Y size: 100 + 700 = 800, against 100 + 300 = 400 for
    // horizontal text.
    EXPECT_EQ(placed.P()._GetHorzEnd(true), 800);
    EXPECT_EQ(placed.P()._GetHorzEnd(false), 400);
}

struct CollisionCase {
    const char* name;
    int32_t pos;
    int32_t size;
    int64_t begin;
    int64_t end;
    bool collides;
};

class Collision : public ::testing::TestWithParam<CollisionCase> {};

// The placement covers pos up to but not including pos + size. So 10 to 20 only touches 0 to 10
// and does not collide, while the empty range at 5 does collide with 0 to 10 because it lies
// inside.
TEST_P(Collision, OfHalfOpenRanges)
{
    const CollisionCase& c = GetParam();
    Placed placed;
    placed.P()._SetHorzPos(c.pos);
    placed.P()._SetSizeX(c.size);
    EXPECT_EQ(placed.P()._IsCollidedHorz(false, c.begin, c.end), c.collides);
}

INSTANTIATE_TEST_SUITE_P(Cases, Collision,
                         ::testing::Values(CollisionCase{"Adjacent", 10, 10, 0, 10, false},
                                           CollisionCase{"EmptyInside", 0, 10, 5, 5, true},
                                           CollisionCase{"Containing", 5, 2, 0, 10, true},
                                           CollisionCase{"Contained", 0, 10, 5, 7, true},
                                           CollisionCase{"Apart", 20, 5, 0, 10, false}),
                         [](const auto& row) { return std::string(row.param.name); });

class CaptionedPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(placed.object._CreateList(false, PLVSO_SUBLIST_CAPTION, true, nullptr));
        // In the order left, right, top, bottom, as the sums in the tests below show.
        const int margins[4] = {100, 50, 30, 40};
        placed.object._SetMargins(margins);
        // Fetched only after _CreateList, which makes the caption.
        caption = placed.object._GetCaption();
        caption->_SetWidth(1000);
        caption->_SetGap(200);
    }
    void TearDown() override { placed.object._CreateList(false, PLVSO_SUBLIST_CAPTION, false, nullptr); }

    ParaShapeEnv env;
    Placed placed;
    CPlvCaption* caption = nullptr;
    TestValidateCtx ctx;
};

TEST_F(CaptionedPlacement, LeftCaptionWidensThePlacementAndMovesTheContent)
{
    caption->_SetSide(PLVCAPTION_LEFT);
    ASSERT_TRUE(placed.object._UpdatePlacementSize(&ctx, placed.placement, -1, -1, 0));
    EXPECT_EQ(placed.P()._GetConSizeX(), 7200);
    // Content 7200, caption 1000, gap 200 and side margins 100 + 50 make 8550. The content starts
    // after the left margin, caption and gap, at 1300. The object's own layout width stays 7200,
    // since only the placement grows.
    EXPECT_EQ(placed.P()._GetSizeX(), 8550);
    EXPECT_EQ(placed.P()._GetSizeY(), 7200 + 70);
    EXPECT_EQ(placed.P()._GetConPt().x, 1300);
    EXPECT_EQ(placed.P()._GetConPt().y, 30);
    EXPECT_FALSE(placed.object._GetHasInvalidPlacement());
    EXPECT_EQ(placed.object._GetLayoutWidth(), 7200);
}

TEST_F(CaptionedPlacement, BottomCaptionSitsBelowTheContent)
{
    caption->_SetSide(PLVCAPTION_BOTTOM);
    ASSERT_TRUE(placed.object._UpdatePlacementSize(&ctx, placed.placement, -1, -1, 0));
    CKwzPoint offset;
    EXPECT_EQ(placed.object._GetCaptionPlacement(nullptr, 0, &offset), 0);
    EXPECT_EQ(offset.y, 30 + 7200 + 200);
    EXPECT_EQ(offset.x, 100);
    // A full-size caption starts at the placement's edge and no longer at the left margin of 100.
    caption->_SetFullSize(true);
    placed.object._GetCaptionPlacement(nullptr, 0, &offset);
    EXPECT_EQ(offset.x, 0);
    // A bottom caption waits for placements that are up to date.
    placed.object._SetHasInvalidPlacement(true);
    EXPECT_EQ(placed.object._GetCaptionPlacement(nullptr, 0, nullptr), -1);
}

TEST(CPlvShapePlacement, ResetPageShownForgetsTheAnchorPageFromThePageOn)
{
    struct Case {
        uint16_t page;
        bool processed;
    };
    for (const Case& c : {Case{3, false}, Case{5, false}, Case{6, true}}) {
        Placed placed;
        // Setting the anchor page makes the object count as processed. Resetting from page 3 or 5
        // covers page 5 and forgets it; resetting from page 6 leaves it. The placement loses its
        // page in all three cases.
        placed.object._SetPageAnchored(5);
        placed.P()._SetPageShown(5);
        placed.object._ResetPageShown(placed.placement, c.page);
        EXPECT_EQ(placed.object._IsProcessed(), c.processed) << c.page;
        EXPECT_FALSE(placed.P()._IsPlaced());
    }
}

TEST(CPlvShapeHolder, InsertsInZOrderTypeThenZOrder)
{
    Placed three(3);
    Placed one(1);
    Placed two(2);
    Placed behind(9, PLVSO_WRAP_BEHIND);
    Placed twoAgain(2);
    CPlvShapeHolder holder;
    EXPECT_TRUE(holder._IsEmpty());
    for (Placed* p : {&three, &one, &two, &behind, &twoAgain})
        holder._InsertByZOrder(p->placement);
    // Inserting a placement that is already listed must not list it twice; the 1 appears once
    // below.
    holder._InsertByZOrder(one.placement);
    EXPECT_EQ(ZOrders(holder), (std::vector<int32_t>{9, 1, 2, 2, 3}));
    // _Find returns the placement in front of the given one, and null for the first. It also shows
    // that equal z-orders keep their order of insertion: twoAgain follows two.
    EXPECT_EQ(holder._Find(two.placement), one.placement);
    EXPECT_EQ(holder._Find(twoAgain.placement), two.placement);
    EXPECT_EQ(holder._Find(behind.placement), nullptr);

    holder._Remove(behind.placement);
    EXPECT_EQ(holder._EnumObject(), one.placement);
    EXPECT_EQ(holder._Find(one.placement), nullptr);
    holder._Remove(two.placement);
    EXPECT_EQ(ZOrders(holder), (std::vector<int32_t>{1, 2, 3}));
    // The last placement goes; the next one that belongs last follows the new last.
    holder._Remove(three.placement);
    // If the holder still took the removed placement for its last one, this insertion would link
    // behind something no longer in the list.
    Placed five(5);
    holder._InsertByZOrder(five.placement);
    holder._InsertByZOrder(three.placement);
    EXPECT_EQ(ZOrders(holder), (std::vector<int32_t>{1, 2, 3, 5}));
    // Resetting also clears the links inside the placements, so they can be inserted again from
    // scratch.
    holder._Reset();
    EXPECT_TRUE(holder._IsEmpty());
    EXPECT_EQ(one.P()._GetNext(), nullptr);
    holder._InsertByZOrder(two.placement);
    holder._InsertByZOrder(one.placement);
    EXPECT_EQ(ZOrders(holder), (std::vector<int32_t>{1, 2}));
    holder._Reset();
}

TEST(CPlvShapeHolder, ScanHandsOverOneZOrderType)
{
    Placed behind(0, PLVSO_WRAP_BEHIND);
    Placed a(1);
    Placed b(2);
    Placed front(0, PLVSO_WRAP_FRONT);
    CPlvShapeHolder holder;
    for (Placed* p : {&front, &b, &behind, &a})
        holder._InsertByZOrder(p->placement);
    PLVPOSCTX position;
    RecordingScanCtx scan;
    // Type 0 lies between the objects behind the text and those in front, so the scan has to skip
    // the first entry and end before the last.
    EXPECT_TRUE(holder._ScanZOrderType(&scan, position, 0));
    EXPECT_EQ(scan.seen, (std::vector<CPlvShapePlacement*>{a.placement, b.placement}));

    RecordingScanCtx stopping;
    // The context refuses to go on after one placement, and the scan passes that on by returning
    // false.
    stopping.stopAfter = 1;
    EXPECT_FALSE(holder._ScanZOrderType(&stopping, position, 0));
    EXPECT_EQ(stopping.seen.size(), 1u);
    holder._Reset();
}

// A placement that leaves the holder while a scan runs (its object deleted, or the
// placement unlisted) is not handed over later in that scan, also when the visit starts
// a scan of its own of the same holder.
TEST(CPlvShapeHolder, ScanSkipsPlacementsThatLeaveMeanwhile)
{
    Placed first(1);
    // Allocated on its own so that it can be deleted in the middle of the scan.
    auto* deleted = new Placed(2);
    Placed unlisted(3);
    Placed last(4);
    CPlvShapeHolder holder;
    for (Placed* p : {&first, deleted, &unlisted, &last})
        holder._InsertByZOrder(p->placement);
    PLVPOSCTX position;
    RecordingScanCtx scan;
    std::vector<CPlvShapePlacement*> nested;
    // The outer scan is still at first when its visit starts the inner one, and the inner visit
    // then takes 2 and 3 out. Both scans are therefore in progress when their next entries vanish,
    // and both must carry on with last.
    scan.onVisit = [&](CPlvShapePlacement* placement) {
        if (placement != first.placement)
            return;
        RecordingScanCtx inner;
        inner.onVisit = [&](CPlvShapePlacement* p) {
            if (p == first.placement) {
                delete deleted;
                holder._Remove(unlisted.placement);
            }
        };
        EXPECT_TRUE(holder._ScanZOrderType(&inner, position, 0));
        // Copied out because inner ends with this visit.
        nested = inner.seen;
    };
    EXPECT_TRUE(holder._ScanZOrderType(&scan, position, 0));
    EXPECT_EQ(scan.seen, (std::vector<CPlvShapePlacement*>{first.placement, last.placement}));
    EXPECT_EQ(nested, (std::vector<CPlvShapePlacement*>{first.placement, last.placement}));
    holder._Reset();
}

TEST(CPlvShapeHolder, LowestBottomOfObjectsThatPushTextDown)
{
    CPlvShapeHolder holder;
    EXPECT_EQ(holder._GetMaxVertEnd(false, 0, 1000), 0);
    Placed flowing(1);
    Placed square(2, PLVSO_WRAP_SQUARE);
    Placed page(3);
    page.object._SetVertRelTo(PLVSO_REL_PAGE);
    for (Placed* p : {&flowing, &square, &page}) {
        p->P()._SetHorzPos(0);
        p->P()._SetSizeX(500);
        holder._InsertByZOrder(p->placement);
    }
    flowing.P()._SetVertPos(100);
    flowing.P()._SetSizeY(400);
    square.P()._SetVertPos(0);
    square.P()._SetSizeY(900);
    page.P()._SetVertPos(0);
    page.P()._SetSizeY(2000);
    // Only flowing counts: 100 + 400 = 500. The square-wrapped object lets text run beside it, and
    // the page-relative one is left out. The range from 600 to 1000 misses every object, as they
    // end at 500 across, so the result is 0.
    EXPECT_EQ(holder._GetMaxVertEnd(false, 0, 1000), 500);
    EXPECT_EQ(holder._GetMaxVertEnd(false, 600, 1000), 0);
    // This query does include the square wrap, 0 + 900, but still not the page-relative object
    // with its end at 2000.
    EXPECT_EQ(holder._GetMaxFlowVertEnd(false), 900);

    holder._Invalidate(0);
    EXPECT_TRUE(holder._IsEmpty());
}

TEST(CPlvShapeObject, TextWrapCutsOrClearsTheLine)
{
    struct Case {
        const char* name;
        uint32_t wrap;
        int32_t lineTop;
        int expectedKind;
        int32_t segments;
    };
    const Case cases[] = {{"SquareCuts", PLVSO_WRAP_SQUARE, 100, 1, 2},
                          {"TopBottomClears", PLVSO_WRAP_TOP_BOTTOM, 100, 1, 1},
                          {"BehindIgnores", PLVSO_WRAP_BEHIND, 100, -1, 1},
                          {"BelowTheObject", PLVSO_WRAP_SQUARE, 900, -1, 1}};
    for (const Case& c : cases) {
        Placed placed(0, c.wrap);
        placed.P()._SetHorzPos(4000);
        placed.P()._SetVertPos(0);
        placed.P()._SetSizeX(2000);
        placed.P()._SetSizeY(800);
        CKwzLineSegTbl table;
        ASSERT_TRUE(table._Init(c.lineTop, c.lineTop + 200, 0, 10000));
        // Starts at 0 so that the -1 expected for an unaffected line has to come from the call.
        int32_t y = 0;
        int kind = -1;
        EXPECT_TRUE(placed.object._ApplyTextWrap(false, placed.placement, table, &y, &kind));
        EXPECT_EQ(kind, c.expectedKind) << c.name;
        EXPECT_EQ(y, c.expectedKind == -1 ? -1 : 800) << c.name;
        EXPECT_EQ(table._GetCount(), c.segments) << c.name;
    }
}

}  // namespace

// A placement is listed by one holder at a time and leaves it when it is destroyed or
// the holder goes; a holder that moves takes its placements along.
TEST(CPlvShapeHolder, PlacementHasOneHolderAndLeavesItWhenDestroyed)
{
    Placed a(1);
    Placed c(3);
    CPlvShapeHolder first;
    {
        // Both end with this block, second before b, so c loses its holder and first loses its
        // last entry.
        Placed b(2);
        CPlvShapeHolder second;
        for (Placed* p : {&a, &b, &c})
            first._InsertByZOrder(p->placement);
        // Inserting into second takes c out of first by itself; no _Remove is needed.
        second._InsertByZOrder(c.placement);
        EXPECT_EQ(ZOrders(first), (std::vector<int32_t>{1, 2}));
        EXPECT_EQ(ZOrders(second), (std::vector<int32_t>{3}));
        EXPECT_EQ(c.P()._GetHolder(), &second);
        // Another holder's placement is not this one's to remove.
        first._Remove(c.placement);
        EXPECT_EQ(ZOrders(second), (std::vector<int32_t>{3}));
    }
    // b, first's last, is gone; c's holder is gone.
    EXPECT_EQ(c.P()._GetHolder(), nullptr);
    EXPECT_EQ(ZOrders(first), (std::vector<int32_t>{1}));
    // Goes in behind a, which has become the last entry since b was destroyed.
    first._InsertByZOrder(c.placement);
    EXPECT_EQ(ZOrders(first), (std::vector<int32_t>{1, 3}));

    // Moving has to redirect the holder stored in each placement, or a and c would still name
    // first, which is now empty.
    CPlvShapeHolder moved(std::move(first));
    EXPECT_TRUE(first._IsEmpty());
    EXPECT_EQ(a.P()._GetHolder(), &moved);
    CPlvShapeHolder assigned;
    assigned = std::move(moved);
    // Removal works only through the placement's own holder, so this also shows that move
    // assignment redirected it.
    assigned._Remove(a.placement);
    EXPECT_EQ(ZOrders(assigned), (std::vector<int32_t>{3}));
    EXPECT_EQ(a.P()._GetHolder(), nullptr);
}

// Only floating objects count in the furthest ends; vertical text swaps the sides.
TEST(CPlvShapeHolder, FloatEndsLeaveInlineObjectsOut)
{
    Placed floating(1);
    Placed inlined(2);
    inlined.object._SetTreatAsChar(true);
    floating.P()._SetHorzPos(100);
    floating.P()._SetVertPos(200);
    floating.P()._SetSizeX(300);
    floating.P()._SetSizeY(400);
    inlined.P()._SetSizeX(5000);
    inlined.P()._SetSizeY(5000);
    CPlvShapeHolder holder;
    EXPECT_EQ(holder._GetMaxFloatVertEnd(false), 0);
    holder._InsertByZOrder(floating.placement);
    holder._InsertByZOrder(inlined.placement);
    // The inline object would give 5000. For the floating one, 200 + 400 = 600 down and 100 + 300
    // = 400 across; with vertical text the sizes trade places, giving 200 + 300 and 100 + 400,
    // both 500.
    EXPECT_EQ(holder._GetMaxFloatVertEnd(false), 600);
    EXPECT_EQ(holder._GetMaxFloatHorzEnd(false), 400);
    EXPECT_EQ(holder._GetMaxFloatVertEnd(true), 500);
    EXPECT_EQ(holder._GetMaxFloatHorzEnd(true), 500);
}
