/*
 * Pins down the arithmetic of a 3 by 3 affine matrix and its XML and binary forms. Elements are
 * addressed as (row, column) and points are columns, so in a product the right-hand factor acts
 * first. Points are whole numbers while elements are doubles, so a transform ends in a rounding
 * step, which the first tests cover on its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/model/geometry/CPlvMatrix.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// One scale serves both axes: in times scale, rounded, must give out. 5 at 0.5 is 2.5 and becomes
// 3, -5 becomes -3, and 4 at 0.1 is 0.4 and becomes 0.
struct RoundCase {
    const char* name;
    double scale;
    int64_t in;
    int64_t out;
};

class TransformRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(TransformRounding, HalvesGoAwayFromZero)
{
    const RoundCase& c = GetParam();
    const CKwzPoint p = CPlvMatrix::_Scaling(c.scale, c.scale)._Transform(CKwzPoint(c.in, c.in));
    EXPECT_EQ(p.x, c.out);
    EXPECT_EQ(p.y, c.out);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformRounding,
                         ::testing::Values(RoundCase{"Identity", 1.0, 3, 3}, RoundCase{"PlusHalf", 0.5, 5, 3},
                                           RoundCase{"MinusHalf", 0.5, -5, -3}, RoundCase{"PlusSmall", 0.1, 4, 0},
                                           RoundCase{"MinusSmall", 0.1, -4, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CPlvMatrix, RoundingHoldsAtTheEndsOfTheRange)
{
    // 1e300 does not fit in int64_t, where a plain cast would be undefined; the result stops at
    // the end of the range, and NaN gives 0.
    EXPECT_EQ(PlvRoundHalfAway(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(PlvRoundHalfAway(-1e300), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(PlvRoundHalfAway(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(CPlvMatrix, RotationsUseWholeDegreeTables)
{
    const CPlvMatrix minus90 = CPlvMatrix::_Rotation(-90);
    // Compared exactly: a cosine computed from radians would leave a tiny remainder instead of
    // 0.0.
    EXPECT_EQ(minus90._GetElement(1, 0), -1.0);  // sine
    EXPECT_EQ(minus90._GetElement(0, 0), 0.0);   // cosine
    EXPECT_TRUE(CPlvMatrix::_Rotation(450) == CPlvMatrix::_Rotation(90));
    const CKwzPoint turned = CPlvMatrix::_Rotation(90)._Transform(CKwzPoint(1000, 0));
    EXPECT_EQ(turned, CKwzPoint(0, 1000));
    const CKwzPoint back = CPlvMatrix::_Rotation(-180)._Transform(CKwzPoint(1000, 250));
    EXPECT_EQ(back, CKwzPoint(-1000, -250));
}

TEST(CPlvMatrix, ProductKeepsTheAffineLastRow)
{
    CPlvMatrix a = CPlvMatrix::_Translation(10, 20);
    // The last row of a becomes 5, 0, 3. A full matrix product would carry it into p as 10, 0, 3.
    a._SetElement(2, 0, 5.0);
    a._SetElement(2, 2, 3.0);
    const CPlvMatrix b = CPlvMatrix::_Scaling(2.0, 3.0);
    const CPlvMatrix p = a * b;
    EXPECT_EQ(p._GetElement(2, 0), 0.0);
    EXPECT_EQ(p._GetElement(2, 1), 0.0);
    EXPECT_EQ(p._GetElement(2, 2), 1.0);
    // The translation column of a stays: a · b maps (1, 1) to (2 + 10, 3 + 20).
    EXPECT_EQ(p._Transform(CKwzPoint(1, 1)), CKwzPoint(12, 23));
    EXPECT_EQ(a._GetElement(3, 0), 0.0);
    a._SetElement(0, 3, 9.0);  // ignored
    EXPECT_EQ(a._GetElement(0, 0), 1.0);
}

TEST(CPlvMatrix, InverseUndoesAndSingularStays)
{
    const CPlvMatrix m =
        CPlvMatrix::_Translation(300, -70) * CPlvMatrix::_Rotation(90) * CPlvMatrix::_Scaling(2.0, 0.5);
    tagPOINT points[2] = {{1234, -566}, {0, 0}};
    // (1234, -566) scales to (2468, -283), turns to (283, 2468) and moves to (583, 2398). Each
    // step is whole, so rounding loses nothing and the way back is exact.
    m._TransformPoints(points, 2);
    EXPECT_EQ(m._InverseTransformPoints(points, 2), 2);
    EXPECT_EQ(CKwzPoint(points[0]), CKwzPoint(1234, -566));
    EXPECT_EQ(CKwzPoint(points[1]), CKwzPoint(0, 0));

    // The x scale of 0 makes the determinant 0; the inverse is then the matrix itself.
    const CPlvMatrix flat = CPlvMatrix::_Scaling(0.0, 2.0);
    EXPECT_TRUE(flat._GetInverse() == flat);
}

TEST(CPlvMatrix, SumsAndDifferencesAreElementWise)
{
    const CPlvMatrix d = CPlvMatrix::_Scaling(3.0, 4.0) - CPlvMatrix();
    EXPECT_EQ(d._GetElement(0, 0), 2.0);
    // 1 - 1: unlike the product, a difference does not restore the last row.
    EXPECT_EQ(d._GetElement(2, 2), 0.0);
    EXPECT_TRUE(d + CPlvMatrix() == CPlvMatrix::_Scaling(3.0, 4.0));
}

TEST(CPlvMatrix, ScaleAttributesHaveFiveDecimals)
{
    XmlTestDoc out;
    CPlvMatrix m = CPlvMatrix::_Scaling(1.25, 0.5);
    m._XMLArchiveScale(out.block, out.root);
    EXPECT_NE(out.Out().find("<m:root m:e1=\"1.25000\" m:e5=\"0.50000\" />"), std::string::npos) << out.Out();

    XmlTestDoc in("<m:root m:e1=\"2.5\"/>");
    // The missing e5 reads as 1.0 and the translation of 7 is gone, so reading replaces more than
    // the attributes it finds.
    CPlvMatrix read = CPlvMatrix::_Translation(7, 7);
    read._XMLArchiveScale(in.block, in.root);
    EXPECT_TRUE(read == CPlvMatrix::_Scaling(2.5, 1.0));
}

TEST(CPlvMatrix, StoredFormHoldsTheFirstTwoRows)
{
    CPlvMatrix m = CPlvMatrix::_Rotation(30) * CPlvMatrix::_Scaling(1.5, -2.0);
    m._SetElement(0, 2, 99.25);
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    CKwzArchive out(&file);
    out << m;
    EXPECT_EQ(file.GetLength(), CPlvMatrix::kStoredSize);
    CKwzMemFile input(std::memcpy(std::malloc(CPlvMatrix::kStoredSize), file.GetData(), CPlvMatrix::kStoredSize),
                      CPlvMatrix::kStoredSize);
    CKwzArchive in(&input);
    // The target starts with other values, one of them in the last row, so old contents cannot
    // pass for loaded ones.
    CPlvMatrix read = CPlvMatrix::_Scaling(5.0, 5.0);
    read._SetElement(2, 0, 4.0);
    in >> read;
    EXPECT_TRUE(read == m);
}

}  // namespace
