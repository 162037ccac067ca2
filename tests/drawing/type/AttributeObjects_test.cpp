// The drawing attribute objects: their defaults, what they own, and the predicates the
// painters rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "drawing/type/Fill.h"
#include "drawing/type/Format3D.h"
#include "drawing/type/Line.h"
#include "drawing/type/Picture.h"
#include "drawing/type/Shadow.h"
#include "drawing/type/Shape.h"

using namespace Present::Drawing;
using Present::Type::Color;

namespace {

// A colour that counts its destruction.
class CountedColor : public Color {
public:
    // The counter belongs to the test and must outlive the colour, whose destructor writes to it.
    explicit CountedColor(int* deaths) : m_deaths(deaths) {}
    ~CountedColor() override { ++*m_deaths; }

private:
    int* m_deaths;
};

}  // namespace

// The objects are const, so this also requires that the getters used here can be called on const
// objects.
TEST(AttributeObjects, Defaults)
{
    const GradientFill gradient;
    EXPECT_EQ(gradient.GetStopCount(), 0u);
    EXPECT_TRUE(gradient.IsRotateWithShape());
    EXPECT_TRUE(gradient.IsTypeLinear());
    EXPECT_EQ(gradient.GetDirection(), GradientDirection::BottomRight);

    const TextureFill texture;
    EXPECT_TRUE(texture.IsPositionTile());
    EXPECT_EQ(texture.GetAlignment(), TextureAlignment::TopLeft);
    EXPECT_EQ(texture.GetAlpha(), 255);

    const Line line;
    EXPECT_EQ(line.GetDashType(), DashType::Solid);
    EXPECT_EQ(line.GetCapType(), CapType::Flat);
    EXPECT_EQ(line.GetJoinType(), JoinType::Round);
    EXPECT_EQ(line.GetEndArrowSize(), ArrowSize::MediumMedium);

    const Fill fill;
    EXPECT_TRUE(fill.IsFillTypeSolid());
    const Format3D format;
    EXPECT_EQ(format.GetData().GetSurfaceMaterial(), MaterialType::None);
    EXPECT_EQ(format.GetData().GetSurfaceLighting(), LightRigType::None);

    const Shadow shadow;
    EXPECT_EQ(shadow.GetScale(), 1) << "a size of 0 reads as 1";
    const Shape shape;
    // A new shape has no part at all. One failing predicate fails the whole line without saying
    // which.
    EXPECT_FALSE(shape.HasLine() || shape.HasFill() || shape.HasShadow() || shape.HasPicture() || shape.Has3DFormat());
}

// Both colours share one counter, so its value tells who was destroyed: 0 after the line is gone,
// 1 after the fill is gone, and 2 if the fill had taken the hatch with it.
TEST(AttributeObjects, OwnershipCoversColoursOnly)
{
    // Declared first so that it is destroyed last: the hatch still holds a counted colour when the
    // test ends.
    int deaths = 0;
    auto fill = std::make_unique<Fill>();
    HatchFill hatch;
    fill->SetSolidColor(std::make_unique<CountedColor>(&deaths));
    hatch.SetForegroundColor(std::make_unique<CountedColor>(&deaths));
    fill->SetHatchFill(&hatch);
    {
        // The inner scope destroys the line before the check below, while the fill is still
        // needed.
        Line line;
        line.SetFill(fill.get());
    }
    EXPECT_EQ(deaths, 0) << "a line leaves its fill alive";
    fill.reset();
    EXPECT_EQ(deaths, 1) << "a fill deletes its solid colour and not its hatch";
    // The hatch is a local object that the fill merely pointed to, so it must still have its
    // colour once the fill is gone.
    EXPECT_NE(hatch.GetForegroundColor(), nullptr);
}

// The expected alpha is (1 - transparency) * 255, truncated: 0.75 * 255 = 191.25 gives 191. Values
// above one are not clamped: 2 gives -255, which is 1 in eight bits. NaN reads as 0.
TEST(AttributeObjects, AlphaOfTransparency)
{
    Fill fill;
    struct Case {
        const char* name;
        float transparency;
        uint8_t alpha;
    } cases[] = {
        {"opaque", 0, 255}, {"quarter", 0.25f, 191}, {"clear", 1, 0}, {"NaN", NAN, 0}, {"above one", 2, 1},
    };
    for (const Case& c : cases) {
        fill.SetTransparency(c.transparency);
        EXPECT_EQ(fill.GetSolidAlpha(), c.alpha) << c.name;
    }
}

TEST(AttributeObjects, LineWidthCountsOnlyAPaintingLine)
{
    Fill stroke;
    Line line;
    line.SetWidth(12700);
    line.SetFill(&stroke);
    Shape shape;
    shape.SetLine(&line);
    EXPECT_EQ(shape.GetLineWidth(), 12700);
    // The line keeps its stored width of 12700, but with a fill of type Auto it does not count as
    // painting, so the shape reports 0.
    stroke.SetType(FillType::Auto);
    EXPECT_EQ(shape.GetLineWidth(), 0);
    EXPECT_FALSE(shape.HasLine());
    // A line without any fill does not paint either.
    line.SetFill(nullptr);
    EXPECT_FALSE(shape.HasLine());
}

TEST(AttributeObjects, PictureAndShadowPredicates)
{
    Picture picture;
    Shape shape;
    shape.SetPicture(&picture);
    EXPECT_FALSE(shape.HasPicture()) << "no binary data id";
    // Attaching the picture object was not enough; the id is what makes the shape count as having
    // a picture.
    picture.SetBinDataID(7);
    EXPECT_TRUE(shape.HasPicture());
    EXPECT_FALSE(picture.HasEffects());
    picture.SetContrast(0.1f);
    EXPECT_TRUE(picture.HasEffects());

    Shadow shadow;
    shape.SetShadow(&shadow);
    EXPECT_FALSE(shape.HasShadow());
    // An attached shadow counts only once it has a type. This value is also one of the inside
    // types, which the last check relies on.
    shadow.SetType(ShadowType(14));
    EXPECT_TRUE(shape.HasShadow());
    EXPECT_TRUE(shadow.IsInsideType());
}

// The valid indexes are 0 to 9. Setting a stop beyond them is ignored, and reading one gives a
// null colour and an alpha of 255.
TEST(AttributeObjects, GradientStopsBeyondTheArraysAreNeverReached)
{
    GradientFill gradient;
    gradient.SetStopCount(40);
    EXPECT_EQ(gradient.GetStopCount(), GradientFill::kMaxStops);
    gradient.SetStop(10, std::make_unique<Color>(0xFF00FF00u), 0.5f, 0);
    EXPECT_EQ(gradient.GetStopColor(10), nullptr);
    EXPECT_EQ(gradient.GetStopAlpha(12), 255);
    // The last valid index. The final argument is a transparency: 0.5 * 255 = 127.5 is truncated
    // to 127.
    gradient.SetStop(9, std::make_unique<Color>(0xFF00FF00u), 0.5f, 0.5f);
    EXPECT_EQ(gradient.GetStopPosition(9), 0.5f);
    EXPECT_EQ(gradient.GetStopAlpha(9), 127);
}
