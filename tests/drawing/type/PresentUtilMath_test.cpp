// Range functions, float rounding and the whole-degree sine and cosine tables.
#include "drawing/type/PresentUtilMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace Present::Util;

TEST(PresentUtilMath, ScopesCorrectByOneStepOnly)
{
    // A single step of 360 is applied, so 720 stops at 360, which is still in range, and -400
    // stays negative at -40.
    struct Case {
        short in;
        short out;
    } degrees[] = {{-30, 330}, {400, 40}, {720, 360}, {0, 0}, {360, 360}, {-400, -40}};
    for (const Case& c : degrees) {
        short d = c.in;
        Math::DegreeScope(d);
        EXPECT_EQ(d, c.out) << c.in;
        // The float version has to agree with the short one on the same inputs.
        float f = c.in;
        Math::AngleScope(f);
        EXPECT_EQ(f, c.out) << c.in;
    }
    float nan = NAN;
    Math::WithinScope(nan, 0.0f, 1.0f);
    EXPECT_TRUE(std::isnan(nan));
    short s = 150;
    // The type is given explicitly because the int literals would conflict with the short when T
    // is deduced.
    Math::WithinScope<short>(s, 0, 100);
    EXPECT_EQ(s, 100);
}

TEST(PresentUtilMath, TableSineAndCosineByQuadrant)
{
    // The expected values have six decimals, as the tables do; an exact sine would fail this
    // comparison.
    struct Case {
        int degree;
        double sine;
        double cosine;
    } cases[] = {{0, 0, 1},    {1, 0.017452, 0.999848}, {30, 0.5, 0.866025},  {90, 1, 0}, {120, 0.866025, -0.5},
                 {180, 0, -1}, {210, -0.5, -0.866025},  {300, -0.866025, 0.5}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(_Sin(c.degree), c.sine) << c.degree;
        EXPECT_DOUBLE_EQ(_Cos(c.degree), c.cosine) << c.degree;
    }
    // The fourth quadrant reads the cosine table negated: sin 360 is a negative zero.
    EXPECT_TRUE(std::signbit(_Sin(360)));
    EXPECT_FLOAT_EQ(_SinF(30), 0.5f);
}

TEST(PresentUtilMath, DegreesOutsideTheCircleStayInsideTheTables)
{
    EXPECT_DOUBLE_EQ(_Sin(-90), -1);
    EXPECT_DOUBLE_EQ(_Sin(450), 1);
    // INT_MIN % 360 is -128, so the angle read is 232 degrees. Negating INT_MIN instead would
    // overflow.
    EXPECT_DOUBLE_EQ(_Cos(INT_MIN), _Cos(INT_MIN % 360 + 360));
    EXPECT_DOUBLE_EQ(_SinAnyDegree(-30), -0.5);
    // Adding 360 to INT_MIN can't overflow and names the same angle.
    EXPECT_DOUBLE_EQ(_SinAnyDegree(INT_MIN), _SinAnyDegree(INT_MIN + 360));
    EXPECT_DOUBLE_EQ(_CosAnyDegree(-60), 0.5);
    EXPECT_NEAR(_SinDegree(30), 0.5f, 1e-6f);
}

TEST(PresentUtilMath, RoundingAndTruncation)
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    struct Case {
        float in;
        float out;
    } rounds[] = {{2.5f, 3}, {-2.5f, -3}, {0, 0}, {0.4f, 0}, {-0.6f, -1}};
    for (const Case& c : rounds)
        EXPECT_EQ(_FpRound(c.in), c.out) << c.in;
    // NaN gives 0 and values beyond int stop at its limits; a plain cast of such floats is
    // undefined in C++.
    EXPECT_EQ(_FpTruncate(NAN), 0);
    EXPECT_EQ(_FpTruncate(-2.9f), -2);
    EXPECT_EQ(_FpTruncate(1e20f), INT_MAX);
    EXPECT_EQ(_FpTruncate(-INFINITY), INT_MIN);
    // The tolerance is inclusive: a difference of exactly 0.5 is equal at 0.5 and unequal at 0.4.
    EXPECT_TRUE(_FpIsEqual(1.0f, 1.5f, 0.5f));
    EXPECT_TRUE(_FpNotEqual(1.0f, 1.5f, 0.4f));
    // The sum is the next float after 1, so the default tolerance is smaller than one float step
    // there.
    EXPECT_FALSE(_FpIsEqual(1.0f, 1.0f + 1e-7f));
}
