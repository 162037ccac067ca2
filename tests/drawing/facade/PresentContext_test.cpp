/*
 * Checks the conversion between engine units, 7200 to the inch, and device pixels, along with the
 * plain state a context keeps. Each table row sets a resolution and then a scale per axis, and
 * sends the same value through the single-value and the array calls, which must agree. A separate
 * test covers validity, the stored pointers, the cache switch and arrays with nothing to convert.
 */
#include "drawing/facade/PresentContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A scale of 10000 means unscaled, so device = logical × dpi × scale / 10000 / 7200. In
// SeparateScales, 7200 units at 96 dpi give 96 px across at 10000 and 48 px down at 5000.
struct ConversionCase {
    const char* name;
    uint32_t dpi;
    uint32_t scaleX;
    uint32_t scaleY;
    int32_t logical;
    int32_t device;  // of logical, horizontally; vertically it is the same at scaleY
    int32_t deviceY;
    int32_t back;  // device pixels given back to engine units
};

class PresentContextTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(PresentContextTest, ConvertsBothWaysAtTheEffectiveResolutions)
{
    const ConversionCase& c = GetParam();
    PresentContext context;
    context.SetResolution(c.dpi);
    context.SetScaleXY(c.scaleX, c.scaleY);
    int32_t x = c.logical, y = c.logical;
    context.LogicalToDevice(&x, &y);
    EXPECT_EQ(x, c.device);
    EXPECT_EQ(y, c.deviceY);
    // Either direction works on one axis alone; null skips the other.
    context.DeviceToLogical(&x, nullptr);
    EXPECT_EQ(x, c.back);

    tagPOINT points[2] = {{c.logical, c.logical}, {-c.logical, 0}};
    context.LogicalToDevicePoints(points, 2);
    EXPECT_EQ(points[0].x, c.device);
    EXPECT_EQ(points[0].y, c.deviceY);
    EXPECT_EQ(points[1].x, -c.device) << "negatives round away from zero alike";
    // A count of 1 converts the first point only.
    context.DeviceToLogicalPoints(points, 1);
    EXPECT_EQ(points[0].x, c.back);
}

// Rounding makes the round trip inexact: 50 units at 72 dpi are 0.5 px, stored as 1, and 1 px
// converts back to 100 units. The row names become part of the test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresentContextTest,
    ::testing::Values(ConversionCase{"NewContextInchIs132Pixels", 132, 10000, 10000, 7200, 132, 132, 7200},
                      ConversionCase{"DoubleScaleHalvesTheUnits", 132, 20000, 20000, 3600, 132, 132, 3600},
                      ConversionCase{"SeparateScales", 96, 10000, 5000, 7200, 96, 48, 7200},
                      // 50 units at 72 dpi are half a pixel: away from zero, one pixel.
                      ConversionCase{"HalfPixelRoundsUp", 72, 10000, 10000, 50, 1, 1, 100},
                      ConversionCase{"NegativeHalfPixelRoundsDown", 72, 10000, 10000, -50, -1, -1, -100},
                      // A zero scale falls back to the bare resolution.
                      ConversionCase{"ZeroScaleUsesTheResolution", 132, 0, 0, 7200, 132, 132, 7200}),
    [](const ::testing::TestParamInfo<ConversionCase>& row) { return std::string(row.param.name); });

TEST(PresentContextFaceTest, StateAndEmptyArrays)
{
    PresentContext context;
    void* object = &context;
    EXPECT_EQ(context.QueryInterface(_GUID{}, &object), KWZ_E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_FALSE(context.IsValid());
    // Any non-null address will do here, since the test only stores and compares it and draws
    // nothing.
    auto* native = reinterpret_cast<CGraphicsContext*>(&object);
    context.SetNativeContext(native);
    EXPECT_TRUE(context.IsValid());
    EXPECT_EQ(context.GetNativeContext(), native);
    context.SetNativeContext(nullptr);
    EXPECT_FALSE(context.IsValid());
    context.SetOwnerData(&object);
    EXPECT_EQ(context.GetOwnerData(), &object);

    tagPOINT point{7200, 7200};
    // Zero and negative counts leave the point alone, and a null array is ignored even with a
    // count of 3.
    context.LogicalToDevicePoints(&point, 0);
    context.LogicalToDevicePoints(&point, -1);
    context.DeviceToLogicalPoints(nullptr, 3);
    EXPECT_EQ(point.x, 7200);
    context.SetNoCache(true);
    EXPECT_FALSE(context.GetRenderingContext().IsUsingCache());
}

}  // namespace
