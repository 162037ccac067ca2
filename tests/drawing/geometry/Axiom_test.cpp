// The axiom's point array and comparison.
#include "drawing/geometry/Axiom.h"

#include <gtest/gtest.h>

using Present::Drawing::Axiom;
using Present::Type::Point;

namespace {

// Height and rotation are the same for every axiom filled here, so two of them can differ only in
// width and points. A failed ASSERT leaves just this helper, which is why callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
void Fill(Axiom& axiom, float width, std::initializer_list<Point> points)
{
    axiom.SetSize(width, 20);
    axiom.SetRotation(15);
    ASSERT_TRUE(axiom._Allocate(static_cast<uint32_t>(points.size())));
    std::copy(points.begin(), points.end(), axiom.GetPoints());
}

}  // namespace

TEST(Axiom, AllocateKeepsAnArrayOfTheSameCount)
{
    Axiom axiom;
    ASSERT_TRUE(axiom._Allocate(3));
    const Point* array = axiom.GetPoints();
    // The value marks the array: finding it after the second call shows that the contents were
    // kept along with the address.
    axiom.GetPoints()[2] = {7, 8};
    ASSERT_TRUE(axiom._Allocate(3));
    EXPECT_EQ(axiom.GetPoints(), array);
    EXPECT_EQ(axiom.GetPoints()[2], Point(7, 8));
    ASSERT_TRUE(axiom._Allocate(0));
    EXPECT_EQ(axiom.GetCount(), 0u);
    EXPECT_EQ(axiom.GetPoints(), nullptr);
}

TEST(Axiom, EqualityComparesSizesRotationAndPoints)
{
    Axiom a;
    ASSERT_NO_FATAL_FAILURE(Fill(a, 10, {{1, 2}, {3, 4}}));
    Axiom copy;
    ASSERT_TRUE(a.CopyTo(copy));
    EXPECT_TRUE(a == copy);
    // The inequality also proves that the copy has its own array; a shared one would have changed
    // both sides.
    copy.GetPoints()[1] = {3, 5};
    EXPECT_FALSE(a == copy);
    Axiom wider;
    ASSERT_NO_FATAL_FAILURE(Fill(wider, 11, {{1, 2}, {3, 4}}));
    EXPECT_FALSE(a == wider);
    EXPECT_TRUE(Axiom() == Axiom());
}

// The swap is one-sided for the sizes: a takes width 30 and b keeps 30, so a's 10 is lost. Only
// the points change places, and a second swap would not restore the start.
TEST(Axiom, SwapTakesTheOthersValuesAndExchangesPoints)
{
    Axiom a;
    ASSERT_NO_FATAL_FAILURE(Fill(a, 10, {{1, 2}}));
    Axiom b;
    ASSERT_NO_FATAL_FAILURE(Fill(b, 30, {{5, 6}, {7, 8}}));
    a.Swap(b);
    EXPECT_FLOAT_EQ(a.GetWidth(), 30);
    EXPECT_EQ(a.GetCount(), 2u);
    EXPECT_EQ(a.GetPoints()[1], Point(7, 8));
    EXPECT_EQ(b.GetCount(), 1u);
    EXPECT_FLOAT_EQ(b.GetWidth(), 30);
}
