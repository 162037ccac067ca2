// Brushes prepared from shapes: colours with their alpha, completed gradient stops,
// hatch colours, textures too small to paint, shadows only for figures, and the effectors.
#include "drawing/paint/PaintBrush.h"

#include <gtest/gtest.h>

#include <memory>

#include "drawing/paint/PaintBox.h"
#include "drawing/paint/PaintEffector.h"
#include "drawing/type/Fill.h"
#include "drawing/type/Line.h"
#include "drawing/type/Picture.h"
#include "drawing/type/SchemeColor.h"
#include "drawing/type/SchemePalette.h"
#include "drawing/type/Shadow.h"
#include "drawing/type/Shape.h"

using namespace Present::Drawing;
using Present::Type::ClassTypeEnum;
using Present::Type::Color;

namespace {

// Whether a shadow is prepared depends on the type given to the brush: 256 passes as a figure, 768
// does not.
const ClassTypeEnum<uint16_t> kFigure(256), kRelationType(768);

// The colour setters take ownership through unique_ptr, so every use needs a colour of its own.
std::unique_ptr<Color> Argb(uint32_t argb)
{
    return std::make_unique<Color>(argb);
}

// A paint box over an easel with a palette whose accent1 is 0xFF112233.
struct BrushFixture : testing::Test {
    BrushFixture()
    {
        // The index must match the SchemeColorIndex(4) that the scheme colour test puts in its
        // fill; the brush gets from the box through the easel to this palette.
        palette.SetColor(Present::Type::SchemeColorIndex(4), Color(0xFF112233u));
        easel.palette = &palette;
        box.SetCanvasEasel(&easel);
    }
    Present::Type::SchemePalette palette;
    CanvasEasel easel;
    PaintBox box;
};

}  // namespace

TEST_F(BrushFixture, SolidColoursTakeTheirAlphaAndSchemeColoursResolve)
{
    Fill fill, stroke;
    fill.SetSolidColor(std::make_unique<Present::Type::SchemeColor>(Present::Type::SchemeColorIndex(4)));
    fill.SetTransparency(0.25f);
    stroke.SetSolidColor(Argb(0xFF00FF00));
    Line line;
    line.SetFill(&stroke);
    Shape shape;
    shape.SetFill(&fill);
    shape.SetLine(&line);
    PaintBrush brush(&shape, kFigure);
    brush._PrepareShape(&box);
    EXPECT_EQ(brush.GetFlags(), uint32_t(PaintBrush::kLine | PaintBrush::kFill));
    ASSERT_EQ(brush.GetFillColorCount(), 1);
    // Transparency 0.25 leaves 0.75 * 255 = 191.25, cut to 191 or 0xBF, in front of the palette's
    // 112233. The stroke has no transparency set and keeps 0xFF.
    EXPECT_EQ(brush.GetFillColors()[0], 0xBF112233u);
    EXPECT_EQ(brush.GetLineColors()[0], 0xFF00FF00u);

    PaintBrush unprepared(&shape, kFigure);
    // The flag is set by hand first, so that there is something for the null box to clear.
    unprepared._EnableShapeFlag(PaintBrush::kFill);
    unprepared._PrepareShape(nullptr);
    EXPECT_EQ(unprepared.GetFlags(), 0u) << "no paint box clears the flags";
}

TEST_F(BrushFixture, GradientStopsAreCompletedToBothEnds)
{
    struct Case {
        const char* name;
        float first, last;
        // Stops at 0.2 and 0.8 gain one at 0 and one at 1, making 4; 0 and 0.5 gain only the one
        // at 1, making 3; 0 and 1 need none.
        int count;
    } cases[] = {{"inner stops", 0.2f, 0.8f, 4}, {"full range", 0, 1, 2}, {"open end", 0, 0.5f, 3}};
    for (const Case& c : cases) {
        GradientFill gradient;
        gradient.SetStopCount(2);
        gradient.SetStop(0, Argb(0xFFFF0000), c.first, 0);
        gradient.SetStop(1, Argb(0xFF0000FF), c.last, 0.5f);
        Fill fill;
        fill.SetType(FillType::Gradient);
        fill.SetGradientFill(&gradient);
        Shape shape;
        shape.SetFill(&fill);
        PaintBrush brush(&shape, kFigure);
        brush._PrepareShape(&box);
        ASSERT_EQ(brush.GetFillColorCount(), c.count) << c.name;
        EXPECT_EQ(brush.GetFillStopPositions()[0], 0) << c.name;
        EXPECT_EQ(brush.GetFillStopPositions()[c.count - 1], 1) << c.name;
        EXPECT_EQ(brush.GetFillColors()[0], 0xFFFF0000u) << c.name;
        // An added end stop repeats its neighbour's colour and alpha: transparency 0.5 gives 127,
        // or 0x7F, also when the blue stop itself stands at 0.5 or 0.8.
        EXPECT_EQ(brush.GetFillColors()[c.count - 1], 0x7F0000FFu) << c.name;
    }
}

TEST_F(BrushFixture, HatchGivesTwoColoursAndSmallTexturesNoPicture)
{
    HatchFill hatch;
    hatch.SetForegroundColor(Argb(0xFF000000));
    hatch.SetBackgroundColor(Argb(0xFFFFFFFF));
    Fill hatched;
    hatched.SetType(FillType::Hatch);
    hatched.SetHatchFill(&hatch);
    Shape shape;
    shape.SetFill(&hatched);
    PaintBrush brush(&shape, kFigure);
    brush._PrepareShape(&box);
    ASSERT_EQ(brush.GetFillColorCount(), 2);
    EXPECT_EQ(brush.GetFillColors()[0], 0xFF000000u) << "foreground first";

    Picture picture;
    picture.SetBinDataID(5);
    picture.SetTransparency(0.5f);
    TextureFill texture;
    texture.SetPicture(&picture);
    Fill textured;
    textured.SetType(FillType::Texture);
    textured.SetTextureFill(&texture);
    shape.SetFill(&textured);
    struct Case {
        const char* name;
        float sx, sy;
        uint8_t alpha;
    } cases[] = {{"scaled", 1, 1, 255}, {"x below the limit", 0.005f, 1, 0}, {"y below the limit", 1, 0.009f, 0}};
    for (const Case& c : cases) {
        texture.SetScale(c.sx, c.sy);
        PaintBrush textureBrush(&shape, kFigure);
        textureBrush._PrepareShape(&box);
        EXPECT_EQ(textureBrush.GetFillPictureAlpha(), c.alpha) << c.name;
        // The picture's own transparency of 0.5 shows here as 127 whatever the scale, while the
        // texture's alpha is 255 or 0: a scale of 0.005 or 0.009 on one axis alone is enough to
        // drop the texture.
        EXPECT_EQ(textureBrush.GetPictureAlpha(), 127) << c.name;
        EXPECT_EQ(textureBrush.GetFillColorCount(), 0) << c.name;
    }
    texture.SetPicture(nullptr);
    PaintBrush noPicture(&shape, kFigure);
    noPicture._PrepareShape(&box);
    EXPECT_EQ(noPicture.GetFillPictureAlpha(), 0);
}

TEST_F(BrushFixture, ShadowsOnlyForFiguresThatPaintSomething)
{
    Fill fill;
    fill.SetSolidColor(Argb(0xFF808080));
    fill.SetTransparency(0.5f);
    Shadow shadow;
    shadow.SetType(ShadowType(ShadowType::InsideCenter));
    shadow.SetColor(Argb(0xFF000000));
    shadow.SetTransparency(0.5f);
    Shape shape;
    shape.SetShadow(&shadow);
    // The shadow is already set, but with no fill or line there is nothing to cast it.
    PaintBrush bare(&shape, kFigure);
    bare._PrepareShape(&box);
    EXPECT_FALSE(bare.HasShadowOn() || bare.HasShadowUnder()) << "neither line nor fill";

    shape.SetFill(&fill);
    PaintBrush relation(&shape, kRelationType);
    relation._PrepareShape(&box);
    EXPECT_FALSE(relation.HasShadowOn()) << "not a figure";

    PaintBrush figure(&shape, kFigure);
    figure._PrepareShape(&box);
    EXPECT_TRUE(figure.HasShadowOn());
    EXPECT_FALSE(figure.HasShadowUnder());
    // Both transparencies count: the half-transparent fill has alpha 127, and the shadow's own 0.5
    // halves that to 63, or 0x3F.
    EXPECT_EQ(figure.GetShadowFillColor(), 0x3F000000u) << "fill alpha 127 times 0.5";
    EXPECT_EQ(figure.GetShadowLineColor(), 0u) << "no line";
}

TEST_F(BrushFixture, EditingEffectorFadesAndBlocksTheShadow)
{
    Fill fill, stroke;
    fill.SetSolidColor(Argb(0xFF808080));
    stroke.SetSolidColor(Argb(0xFF000000));
    Line line;
    line.SetFill(&stroke);
    Shadow shadow;
    shadow.SetType(ShadowType(ShadowType::OffsetBottomRight));
    Shape shape;
    shape.SetFill(&fill);
    shape.SetLine(&line);
    shape.SetShadow(&shadow);
    PaintBrush brush(&shape, kFigure);
    brush._PrepareShape(&box);
    EXPECT_TRUE(brush.HasShadowUnder());
    EXPECT_EQ(_GetPaintEffector(3).Effect(brush), 0) << "kind 3 is the default effector";
    // Kinds 1 and 2 answer with the same object, so testing kind 1 covers both.
    EXPECT_EQ(&_GetPaintEffector(1), &_GetPaintEffector(2));
    EXPECT_EQ(_GetPaintEffector(1).Effect(brush), 0);
    // Starting from 255, the line keeps 0.6 (153), the fill 0.5 (127) and the picture 0.3 (76.5,
    // cut to 76). Effect changes the prepared brush in place, so the shadow seen before it is gone
    // afterwards.
    EXPECT_EQ(brush.GetLineColors()[0] >> 24, 153u);
    EXPECT_EQ(brush.GetFillColors()[0] >> 24, 127u);
    EXPECT_EQ(brush.GetPictureAlpha(), 76);
    EXPECT_FALSE(brush.HasShadowUnder());

    // The box chooses the effector from two settings: depth layer 5 alone gives the editing one,
    // and etude option 4 on the same layer turns back to the default.
    box.SetDepthLayer(DepthLayer(5));
    EXPECT_EQ(box._GetEffector().GetKind(), PaintEffector::kEditing);
    box.SetEtudeOption(EtudeOption(4));
    EXPECT_EQ(box._GetEffector().GetKind(), PaintEffector::kDefault);
}
