// Lengths of the drawing library: floats in logical units of 914400 per inch, with the
// conversions to inches, engine units (1/7200 inch), display pixels (96 per inch) and
// device pixels. All in single precision, in the order written.
#pragma once

namespace Present::Drawing {

inline constexpr float kLogicalPerInch = 914400.0f;

inline float _InchToLogical(float inches)
{
    return kLogicalPerInch * inches;
}

inline float _LogicalToInch(float logical)
{
    return logical / kLogicalPerInch;
}

inline float _7200ToLogical(float length)
{
    return _InchToLogical(length / 7200.0f);
}

inline float _LogicalTo7200(float logical)
{
    return _LogicalToInch(logical) * 7200.0f;
}

inline float _LogicalToDisplay(float logical)
{
    return _LogicalToInch(logical) * 96.0f;
}

inline float _LogicalToPixel(float resolution, float logical)
{
    return _LogicalToInch(logical) * resolution;
}

inline float _PixelToLogical(float resolution, float pixels)
{
    return _InchToLogical(pixels / resolution);
}

}  // namespace Present::Drawing
