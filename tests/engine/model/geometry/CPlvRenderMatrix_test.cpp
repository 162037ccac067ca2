/*
 * Checks how a render matrix splits a combined scale and skew back into two parts, and in what
 * order its three parts act on a point. The product is placed in the scale with the skew left at
 * identity, and _Normalize then moves the skew factors out. A factor too steep to move stays in
 * the scale, so the composition holds either way.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/model/geometry/CPlvRenderMatrix.h"

namespace {

struct SplitCase {
    const char* name;
    double skewTerm;
    double skewInA;
    double leftInB;
};

class NormalizeSplit : public ::testing::TestWithParam<SplitCase> {};

// B · A with (0, 0) = 1: a skew factor up to tan 89° (about 57.29) moves into A, a
// steeper one stays in B.
TEST_P(NormalizeSplit, SteepSkewStaysInTheScale)
{
    const SplitCase& c = GetParam();
    CPlvRenderMatrix m;
    m._GetScale()._SetElement(0, 1, c.skewTerm);
    m._Normalize();
    EXPECT_EQ(m._GetSkew()._GetElement(0, 1), c.skewInA);
    EXPECT_EQ(m._GetScale()._GetElement(0, 1), c.leftInB);
    EXPECT_EQ(m._GetSkew()._GetElement(1, 0), 0.0);
}

// The row name becomes part of the test name, so it may hold only letters and digits. The -100 row
// shows that the limit applies to the size of the factor, not its sign.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizeSplit,
                         ::testing::Values(SplitCase{"Fifty", 50.0, 50.0, 0.0}, SplitCase{"Hundred", 100.0, 0.0, 100.0},
                                           SplitCase{"MinusHundred", -100.0, 0.0, -100.0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CPlvRenderMatrix, ProductOfScaleAndSkewSplitsBackIntoBoth)
{
    CPlvRenderMatrix original;
    original._GetScale() = CPlvMatrix::_Translation(40, -30) * CPlvMatrix::_Scaling(2.0, 0.5);
    original._GetSkew()._SetElement(0, 1, 0.25);
    original._GetSkew()._SetElement(1, 0, -0.75);
    original._GetRotation() = CPlvMatrix::_Rotation(15);

    CPlvRenderMatrix read;
    // The product has rows (2, 0.5) and (-0.375, 0.5). Dividing each off-diagonal term by its
    // row's diagonal gives 0.5 / 2 = 0.25 and -0.375 / 0.5 = -0.75, the original skew.
    read._GetScale() = original._GetScale() * original._GetSkew();
    read._GetRotation() = original._GetRotation();
    read._Normalize();
    EXPECT_TRUE(read._GetSkew() == original._GetSkew());
    EXPECT_TRUE(read._GetScale() == original._GetScale());
    EXPECT_TRUE(read._GetComposition() == original._GetComposition());
}

TEST(CPlvRenderMatrix, CompositionSkewsThenScalesThenRotates)
{
    // The order matters: rotating first would take (0, 10) to (-10, 0), and skewing and scaling
    // would then end at (-20, 0).
    CPlvRenderMatrix m;
    m._GetSkew()._SetElement(0, 1, 1.0);
    m._GetScale() = CPlvMatrix::_Scaling(2.0, 2.0);
    m._GetRotation() = CPlvMatrix::_Rotation(90);
    // (0, 10) skews to (10, 10), scales to (20, 20), rotates to (-20, 20).
    EXPECT_EQ(m._GetComposition()._Transform(CKwzPoint(0, 10)), CKwzPoint(-20, 20));
    CPlvRenderMatrix copy(&m);
    EXPECT_TRUE(copy._GetComposition() == m._GetComposition());
}

}  // namespace
