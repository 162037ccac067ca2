/*
 * Brings angles toward one turn, compares and rounds floats, and gives sines and cosines. The
 * whole-degree functions reduce the angle to one turn, pick the quadrant and read a single
 * quarter-turn table, with the sign set by the quadrant. The short and any-degree forms go through
 * them, while _SinDegree and _CosDegree convert to radians and call the maths library.
 */
#include "drawing/type/PresentUtilMath.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace Present::Util::Math {

void DegreeScope(short& degree)
{
    if (degree < 0)
        degree = static_cast<short>(degree + 360);
    else if (degree > 360)
        degree = static_cast<short>(degree - 360);
}

void AngleScope(float& degree)
{
    if (degree < 0)
        degree += 360;
    else if (degree > 360)
        degree -= 360;
}

}  // namespace Present::Util::Math

namespace Present::Util {

namespace {

// Neighbouring floats near 1 lie about 1e-7 apart, so there the default comparison is exact. It
// forgives a difference only between values below about 0.001.
constexpr float kDefaultTolerance = 1e-10f;

// sin(i degrees) for i = 0..90, rounded to six decimals. cos(i) is sin(90 - i), which
// rounds to the same six decimals, so one table serves both.
constexpr double kSineTable[91] = {
    0.000000, 0.017452, 0.034899, 0.052336, 0.069756, 0.087156, 0.104528, 0.121869, 0.139173, 0.156434, 0.173648,
    0.190809, 0.207912, 0.224951, 0.241922, 0.258819, 0.275637, 0.292372, 0.309017, 0.325568, 0.342020, 0.358368,
    0.374607, 0.390731, 0.406737, 0.422618, 0.438371, 0.453990, 0.469472, 0.484810, 0.500000, 0.515038, 0.529919,
    0.544639, 0.559193, 0.573576, 0.587785, 0.601815, 0.615661, 0.629320, 0.642788, 0.656059, 0.669131, 0.681998,
    0.694658, 0.707107, 0.719340, 0.731354, 0.743145, 0.754710, 0.766044, 0.777146, 0.788011, 0.798636, 0.809017,
    0.819152, 0.829038, 0.838671, 0.848048, 0.857167, 0.866025, 0.874620, 0.882948, 0.891007, 0.898794, 0.906308,
    0.913545, 0.920505, 0.927184, 0.933580, 0.939693, 0.945519, 0.951057, 0.956305, 0.961262, 0.965926, 0.970296,
    0.974370, 0.978148, 0.981627, 0.984808, 0.987688, 0.990268, 0.992546, 0.994522, 0.996195, 0.997564, 0.998630,
    0.999391, 0.999848, 1.000000,
};

double TableSin(int degree)
{
    // No bounds check: the degree must be 0..90, which the quadrant tests in _Sin and _Cos ensure.
    return kSineTable[degree];
}

double TableCos(int degree)
{
    return kSineTable[90 - degree];
}

int WithinCircle(int degree)
{
    // 360 stays 360, which the last quadrant handles as 270 + 90. Outside the range -450 leaves
    // the remainder -90 and becomes 270.
    if (degree >= 0 && degree <= 360)
        return degree;
    const int rest = degree % 360;
    return rest < 0 ? rest + 360 : rest;
}

}  // namespace

bool _FpIsEqual(const float& a, const float& b, const float& tolerance)
{
    const float difference = a - b;
    return -tolerance <= difference && difference <= tolerance;
}

bool _FpNotEqual(const float& a, const float& b, const float& tolerance)
{
    // Not the exact opposite of _FpIsEqual: when the difference is NaN, both answer false.
    const float difference = a - b;
    return difference < -tolerance || difference > tolerance;
}

bool _FpIsEqual(const float& a, const float& b)
{
    return _FpIsEqual(a, b, kDefaultTolerance);
}

bool _FpNotEqual(const float& a, const float& b)
{
    return _FpNotEqual(a, b, kDefaultTolerance);
}

float _FpRound(float x)
{
    // -2.5 takes the second branch: 0.5 + 2.5 is 3, negated to -3.
    return x > 0 ? std::trunc(0.5f + x) : -std::trunc(0.5f - x);
}

float _FpRadianToAngle(float radian)
{
    return radian * 57.29578f;
}

float _FpAngleToRadian(float degree)
{
    return degree * 0.017453292f;
}

int32_t _FpTruncate(float x)
{
    // The cast below is undefined for NaN and for values beyond the 32-bit range, so these cases
    // must be answered before it.
    if (std::isnan(x))
        return 0;
    if (x >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (x <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

double _Sin(int degree)
{
    // 200 degrees falls in the third quadrant and gives minus the sine of 20, -0.342020.
    const int d = WithinCircle(degree);
    if (d <= 90)
        return TableSin(d);
    if (d <= 180)
        return TableCos(d - 90);
    if (d <= 270)
        return -TableSin(d - 180);
    return -TableCos(d - 270);
}

double _Cos(int degree)
{
    const int d = WithinCircle(degree);
    if (d <= 90)
        return TableCos(d);
    if (d <= 180)
        return -TableSin(d - 90);
    if (d <= 270)
        return -TableCos(d - 180);
    return TableSin(d - 270);
}

float _SinF(short degree)
{
    return static_cast<float>(_Sin(degree));
}

float _CosF(short degree)
{
    return static_cast<float>(_Cos(degree));
}

// Uses sin(-x) = -sin(x): -30 gives -_Sin(30), which is -0.5.
double _SinAnyDegree(int degree)
{
    // -(INT_MIN) would overflow; its remainder is the same as that of INT_MIN + 360.
    if (degree < 0)
        return -_Sin((degree == std::numeric_limits<int>::min() ? -(degree + 360) : -degree) % 360);
    return _Sin(degree % 360);
}

double _CosAnyDegree(int degree)
{
    // The cosine ignores the sign, so the absolute value will do. It is taken in 64 bits because
    // that of INT_MIN does not fit an int.
    return _Cos(static_cast<int>(std::abs(static_cast<long long>(degree)) % 360));
}

float _SinDegree(float degree)
{
    return std::sin(_FpAngleToRadian(degree));
}

float _CosDegree(float degree)
{
    return std::cos(_FpAngleToRadian(degree));
}

}  // namespace Present::Util
