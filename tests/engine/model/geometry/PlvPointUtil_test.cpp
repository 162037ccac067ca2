/*
 * Checks that offsetting moves just the given number of points, and that distances are Euclidean,
 * as in the 3-4-5 triangle.
 */
#include "engine/model/geometry/PlvPointUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(PlvPointUtil, OffsetsAndDistances)
{
    tagPOINT points[] = {{1, 2}, {-3, 4}};
    PlvOffsetPoints(points, 2, 0, 0);
    EXPECT_EQ(CKwzPoint(points[1]), CKwzPoint(-3, 4));
    PlvOffsetPoints(points, 1, 10, -20);
    EXPECT_EQ(CKwzPoint(points[0]), CKwzPoint(11, -18));
    EXPECT_EQ(CKwzPoint(points[1]), CKwzPoint(-3, 4));
    EXPECT_DOUBLE_EQ(PlvPointDistance(0, 0, 3, -4), 5.0);
    EXPECT_DOUBLE_EQ(PlvPointDistance(-7, 2, -7, 2), 0.0);
}

}  // namespace
