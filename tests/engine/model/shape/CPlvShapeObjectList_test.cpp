/*
 * Checks the ordering work of a shape object list: sorting by z-order or position, moving one
 * object to another place, and finding the bounds and the neighbours of a selection. The last test
 * renumbers the shape objects in a root nerve's link chain. Each test adds pointers to its own
 * objects to a list, runs an operation and reads the order back, mostly through ZOrders, so a
 * z-order also serves as the object's name. PlacedObjects supplies objects with an anchor and a
 * placement for the position and selection tests.
 */
#include "engine/model/shape/CPlvShapeObjectList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

std::vector<int32_t> ZOrders(const CPlvShapeObjectList& list)
{
    std::vector<int32_t> orders;
    for (int64_t i = 0; i < list._GetCount(); ++i)
        orders.push_back(list._GetAt(i)->_GetZOrder());
    return orders;
}

// Objects anchored in a top-level list, each placed on a page at a rectangle.
class PlacedObjects : public ::testing::Test {
protected:
    PlacedObjects() { FillList(list, &owner, L"abc"); }
    ~PlacedObjects() override
    {
        // Detaching happens in the destructor body, while the list and its paragraphs still exist;
        // the members are destroyed only afterwards.
        for (auto& object : objects)
            object->_SetAnchor(nullptr, nullptr, nullptr, 0, PLVANCHOR_DETACH);
    }

    CPlvGenShapeObject* Add(int32_t zOrder, uint16_t page, const CKwzRect& rect)
    {
        // Each object has its own allocation, so the returned pointer stays valid when the vector
        // grows on a later call.
        objects.push_back(std::make_unique<CPlvGenShapeObject>());
        CPlvGenShapeObject* object = objects.back().get();
        EXPECT_TRUE(object->_InitCtrl(nullptr, nullptr));
        object->_SetZOrder(zOrder);
        object->_SetAnchor(nullptr, &list, list.Para(0), 0, PLVANCHOR_ATTACH);
        CPlvShapePlacement* placement = object->_PreparePlacement(0);
        placement->_SetHorzPos(static_cast<int32_t>(rect.left));
        placement->_SetVertPos(static_cast<int32_t>(rect.top));
        placement->_SetConSize(static_cast<int32_t>(rect.Width()), static_cast<int32_t>(rect.Height()));
        placement->_SetSizeX(static_cast<int32_t>(rect.Width()));
        placement->_SetSizeY(static_cast<int32_t>(rect.Height()));
        // With PLVPLACEMENT_NO_PAGE the placement keeps its rectangle but gets no page, which
        // gives a test an object that is not placed yet.
        if (page != PLVPLACEMENT_NO_PAGE)
            placement->_SetPageShown(page);
        object->_SetHasInvalidPlacement(false);
        return object;
    }

    ParaShapeEnv env;
    TestOwner owner;
    TestList list;
    std::vector<std::unique_ptr<CPlvGenShapeObject>> objects;
};

TEST(CPlvShapeObjectList, SortsByZOrderTypeThenZOrder)
{
    CPlvGenShapeObject objects[4];
    const int32_t zOrders[4] = {4, 1, 3, 9};
    CPlvShapeObjectList list;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(objects[i]._InitCtrl(nullptr, nullptr));
        objects[i]._SetZOrder(zOrders[i]);
        if (i < 3) {
            ASSERT_TRUE(list._Add(&objects[i]));
        }
    }
    list._Sort(true);
    EXPECT_EQ(ZOrders(list), (std::vector<int32_t>{1, 3, 4}));
    list._Sort(false);
    EXPECT_EQ(ZOrders(list), (std::vector<int32_t>{4, 3, 1}));

    // Behind the text comes first whatever its z-order.
    objects[3]._SetTextWrap(PLVSO_WRAP_BEHIND);
    ASSERT_TRUE(list._Add(&objects[3]));
    list._Sort(true);
    EXPECT_EQ(ZOrders(list), (std::vector<int32_t>{9, 1, 3, 4}));
}

// Five objects numbered 0 to 4 by z-order, named by their first numbers; after a move
// every object's z-order is its index again.
TEST(CPlvShapeObjectList, ZOrderMoveRenumbersBetweenTheTwoPlaces)
{
    struct Case {
        int64_t from;
        // An insertion place counted before the object is taken out, so a move upwards ends one
        // below it: from 2 to 5 leaves the object at index 4, while from 4 to 2 leaves it at index
        // 2.
        int64_t to;
        bool moved;
        std::vector<int> order;
    };
    const Case cases[] = {
        {2, 5, true, {0, 1, 3, 4, 2}},                                    // to the top: ends at the last index
        {3, 0, true, {3, 0, 1, 2, 4}},                                    // to the bottom
        {4, 2, true, {0, 1, 4, 2, 3}},                                    // back down before the object at 2
        {0, 99, true, {1, 2, 3, 4, 0}},                                   // the target clamped to the count
        {1, 2, false, {0, 1, 2, 3, 4}},                                   // just after itself: stays
        {1, 1, false, {0, 1, 2, 3, 4}},  {5, 0, false, {0, 1, 2, 3, 4}},  // no object there
        {-1, 3, false, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        CPlvGenShapeObject objects[5];
        CPlvShapeObjectList list;
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(objects[i]._InitCtrl(nullptr, nullptr));
            objects[i]._SetZOrder(i);
            ASSERT_TRUE(list._Add(&objects[i]));
        }
        EXPECT_EQ(list._MoveZOrder(c.from, c.to), c.moved);
        std::vector<int> order;
        for (int64_t i = 0; i < list._GetCount(); ++i) {
            // The distance from the start of the array identifies the object, because the move
            // rewrites the z-orders. The cast comes first since the subtraction has to count whole
            // CPlvGenShapeObject elements.
            order.push_back(static_cast<int>(static_cast<CPlvGenShapeObject*>(list._GetAt(i)) - objects));
            EXPECT_EQ(list._GetAt(i)->_GetZOrder(), i);
        }
        EXPECT_EQ(order, c.order);
    }
    CPlvGenShapeObject lone;
    CPlvShapeObjectList one;
    ASSERT_TRUE(one._Add(&lone));
    EXPECT_FALSE(one._MoveZOrder(0, 0));
}

TEST_F(PlacedObjects, PositionSortComparesOneCoordinate)
{
    CPlvShapeObjectList sorted;
    sorted._Add(Add(0, 2, CKwzRect(500, 100, 600, 200)));
    sorted._Add(Add(1, 1, CKwzRect(100, 300, 200, 400)));
    sorted._Add(Add(2, 1, CKwzRect(300, 0, 400, 100)));
    // The tops are 100, 300 and 0, giving 2, 0, 1; the lefts are 500, 100 and 300, giving 1, 2, 0.
    // The page has no say: object 0 is on page 2 and still sorts between the two on page 1.
    sorted._SortByPosition(true);
    EXPECT_EQ(ZOrders(sorted), (std::vector<int32_t>{2, 0, 1}));
    sorted._SortByPosition(false);
    EXPECT_EQ(ZOrders(sorted), (std::vector<int32_t>{1, 2, 0}));
}

TEST_F(PlacedObjects, SelectionRectUsesTheFirstPlacedPage)
{
    CPlvShapeObjectList selection;
    CKwzRect rect;
    selection._Add(Add(0, PLVPLACEMENT_NO_PAGE, CKwzRect(0, 0, 10, 10)));
    EXPECT_EQ(selection._GetSelectionRect(&rect), -1);
    EXPECT_EQ(selection._FindZOrderNeighbour(selection, true), nullptr);
    selection._Add(Add(1, 2, CKwzRect(100, 100, 200, 200)));
    selection._Add(Add(2, 3, CKwzRect(0, 0, 1000, 1000)));
    selection._Add(Add(3, 2, CKwzRect(150, 50, 300, 150)));
    // Page 2 comes from the second object, the first that has a page. The large object on page 3
    // is left out, and the rectangle is the union of the two on page 2.
    EXPECT_EQ(selection._GetSelectionRect(&rect), 2);
    EXPECT_EQ(rect, CKwzRect(100, 50, 300, 200));
}

TEST_F(PlacedObjects, ZOrderNeighboursOverlapTheSelection)
{
    CPlvShapeObjectList all;
    CPlvShapeObjectList selection;
    const CKwzRect over(100, 100, 200, 200);
    for (int32_t z : {1, 2, 3, 4, 5, 6, 7}) {
        CPlvGenShapeObject* object = Add(z, 1, over);
        all._Add(object);
        if (z >= 3 && z <= 5)
            selection._Add(object);
    }
    // Off the selection: elsewhere on the page, or on another page.
    all._Add(Add(8, 1, CKwzRect(5000, 5000, 5100, 5100)));
    all._Add(Add(0, 4, over));
    all._Sort(true);
    // The selection holds 3, 4 and 5. False looks below it and true above it, and the nearest
    // overlapping object wins: 2 and 6, not 1 and 7.
    EXPECT_EQ(selection._FindZOrderNeighbour(all, false)->_GetZOrder(), 2);
    EXPECT_EQ(selection._FindZOrderNeighbour(all, true)->_GetZOrder(), 6);
}

TEST(CPlvRootNerveShapes, RenumberingMakesZOrdersDenseAndCountsOnlyShapeObjects)
{
    TopicMap map;
    map.Settle();
    CPlvGenShapeObject seven;
    CPlvGenShapeObject three;
    TestSoma item(PlvMakeCtrlID("#so8"));
    seven._SetZOrder(7);
    three._SetZOrder(3);
    // The object with z-order 7 is linked ahead of the one with 3, but renumbering goes by the old
    // z-orders: 3 becomes 0 and 7 becomes 1. Neither item nor map.head adds to the count.
    CPlvCtrl* chain[] = {&seven, &item, map.head, &three};
    CPlvRootNerveCtx* ctx = map.Ctx();
    ctx->m_linkHead = chain[0];
    for (int i = 0; i < 4; ++i) {
        chain[i]->_SetPrevLink(i > 0 ? chain[i - 1] : nullptr);
        chain[i]->_SetNextLink(i < 3 ? chain[i + 1] : nullptr);
    }
    CPlvShapeObjectList objects;
    ASSERT_TRUE(map.nerve._RenumberShapeZOrder(objects));
    EXPECT_EQ(three._GetZOrder(), 0);
    EXPECT_EQ(seven._GetZOrder(), 1);
    EXPECT_EQ(ctx->m_shapeCount, 2);
    ASSERT_EQ(objects._GetCount(), 2);
    EXPECT_EQ(objects._GetAt(0), &three);
    // The other controls in the chain are locals destroyed before map, so the context must not
    // keep pointing at them.
    ctx->m_linkHead = nullptr;
    for (CPlvCtrl* ctrl : chain) {
        ctrl->_SetPrevLink(nullptr);
        ctrl->_SetNextLink(nullptr);
    }
}

}  // namespace
