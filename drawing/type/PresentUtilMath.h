// Range functions, float comparisons and rounding, and sine and cosine by whole degree
// read from tables instead of the maths library.
#pragma once

#include <cstdint>

namespace Present::Util::Math {

// Clamps value into low..high; a NaN float stays as it is.
template <class T>
void WithinScope(T& value, const T& low, const T& high)
{
    if (value < low)
        value = low;
    else if (value > high)
        value = high;
}

// One correction step toward 0..360: below 0 adds 360, above 360 takes 360 away, so
// 0 and 360 both stay and -400 becomes -40.
void DegreeScope(short& degree);
void AngleScope(float& degree);

}  // namespace Present::Util::Math

namespace Present::Util {

bool _FpIsEqual(const float& a, const float& b, const float& tolerance);
bool _FpNotEqual(const float& a, const float& b, const float& tolerance);
// With the tolerance 1e-10.
bool _FpIsEqual(const float& a, const float& b);
bool _FpNotEqual(const float& a, const float& b);

// Halves away from zero; the result is a whole number held in a float.
float _FpRound(float x);
float _FpRadianToAngle(float radian);
float _FpAngleToRadian(float degree);
// Truncation toward zero that saturates at the ends of the 32-bit range and answers 0
// for NaN, for floats that come from documents.
int32_t _FpTruncate(float x);

// Sine and cosine of a whole degree 0..360 from the six-decimal tables; a degree
// outside that range is taken modulo 360 first.
double _Sin(int degree);
double _Cos(int degree);
float _SinF(short degree);
float _CosF(short degree);
// Any whole degree, negative ones included.
double _SinAnyDegree(int degree);
double _CosAnyDegree(int degree);
// Float sine and cosine of a degree given as a float.
float _SinDegree(float degree);
float _CosDegree(float degree);

}  // namespace Present::Util
