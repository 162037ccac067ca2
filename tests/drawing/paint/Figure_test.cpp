// Figure kinds painted into a bitmap: the underline's bottom edge, texts kept when a
// pass fails after painting, and the marks pass by state and sign bits.
#include "drawing/paint/Figure.h"

#include <gtest/gtest.h>

#include "drawing/geometry/Geometry.h"
#include "drawing/paint/SketchEasel.h"
#include "drawing/type/Picture.h"
#include "tests/drawing/support/DiagramTestSupport.h"

using namespace Present::Drawing;
using plv_test::IsNear;
using plv_test::kPx;
using plv_test::MakeDiagram;
using plv_test::SolidFormat;

namespace {

// Blue, to stand apart from the red fill; zero alpha in the bitmap means that nothing was painted.
constexpr uint32_t kLine = 0xFF0000FF;

}  // namespace

TEST(Figure, UnderlineStrokesOnlyItsBottomEdgeAndStillDrawsItsTexts)
{
    plv_test::BitmapPaint paint;
    SolidFormat format(0, kLine, 2 * kPx);
    const std::unique_ptr<Diagram> underline = MakeDiagram(400, 60, 40, {}, &format.shape);
    // A made-up address: the test's view records the call and does not read the text.
    auto* text = reinterpret_cast<CPlvList*>(0x10);
    underline->GetFirstText() = {text, {5 * kPx, 5 * kPx}};
    // At (20, 20) the 60 by 40 box covers x 20 to 80 and y 20 to 60, so the probes sit in the
    // middle of the bottom, left and top edges.
    EXPECT_EQ(underline->Draw(paint.box, {20 * kPx, 20 * kPx}), 0);
    EXPECT_TRUE(IsNear(paint.At(50, 60), kLine)) << "the bottom edge";
    EXPECT_EQ(paint.At(20, 40), 0u) << "no left edge";
    EXPECT_EQ(paint.At(50, 20), 0u) << "no top edge";
    ASSERT_EQ(paint.view.calls.size(), 1u);
    // The text's own offset is added to the diagram's position: 20 + 5 = 25 pixels, and 25 * 7200
    // / 96 = 1875.
    EXPECT_NEAR(paint.view.calls[0].x, 1875, 1) << "25 pixels in 1/7200 inch, truncated";
}

TEST(Figure, TextsSurviveAMissingTexturePictureAndRefusalsAreReported)
{
    plv_test::BitmapPaint paint;
    Picture picture;
    picture.SetBinDataID(5);  // the view knows no file for it
    TextureFill texture;
    texture.SetPicture(&picture);
    Fill fill;
    fill.SetType(FillType(FillType::Texture));
    fill.SetTextureFill(&texture);
    Shape shape;
    shape.SetFill(&fill);
    const std::unique_ptr<Diagram> figure = MakeDiagram(402, 60, 40, {}, &shape);
    figure->GetFirstText().text = reinterpret_cast<CPlvList*>(0x10);
    // An error in the painting is remembered and returned, but does not end the pass early, so a
    // missing picture does not cost the user the title.
    EXPECT_NE(figure->Draw(paint.box, {}), 0) << "the fill pass failed";
    EXPECT_EQ(paint.view.calls.size(), 1u) << "the title is drawn all the same";

    SolidFormat solid(0xFFFF0000);
    // With a fill that works, the view's refusal is the one thing left to fail, so the result can
    // be checked for the exact code.
    figure->SetShape(&solid.shape);
    paint.view.refuse = true;
    EXPECT_EQ(figure->Draw(paint.box, {}), PaintBox::kTextRefused);
}

// The sign types differ in bit 0x800. With it, figures and underlines show the frame, while a
// picture frame does so only when hovered and selected at once. Without it, a selected figure
// shows its sign even while hovered, and focus changes just the colour.
TEST(Figure, MarksPassByKindStateAndSignBits)
{
    enum Mark { kNone, kHover, kSign, kFocusedSign, kFrame };
    const struct {
        const char* name;
        uint32_t catalog;
        uint8_t state;
        uint32_t sign;
        Mark mark;
    } cases[] = {
        {"figure plain", 402, 0, 0x103, kNone},
        {"figure hovered", 402, kSketchHovered, 0x103, kHover},
        {"figure selected", 402, kSketchSelected, 0x103, kSign},
        {"figure focused", 402, kSketchSelected | kSketchFocused, 0x103, kFocusedSign},
        {"figure hovered and selected", 402, kSketchHovered | kSketchSelected, 0x103, kSign},
        {"figure frame whatever the state", 402, 0, 0x903, kFrame},
        {"underline hovered", 400, kSketchHovered, 0x103, kHover},
        {"underline frame", 400, kSketchSelected, 0x903, kFrame},
        {"picture frame hovered", 401, kSketchHovered, 0x903, kHover},
        {"picture frame selected", 401, kSketchSelected, 0x903, kSign},
        {"picture frame hovered and selected", 401, kSketchHovered | kSketchSelected, 0x903, kFrame},
        {"picture frame plain", 401, 0, 0x903, kNone},
    };
    SolidFormat format(0xFFFF0000, kLine, kPx);
    for (const auto& c : cases) {
        // A blank bitmap for each case. DrawMarks leaves out the figure's own fill and line, so a
        // plain figure must leave both probes at zero.
        plv_test::BitmapPaint paint;
        const std::unique_ptr<Diagram> diagram = MakeDiagram(c.catalog, 60, 40, {}, &format.shape);
        diagram->SetSignType(c.sign);
        SketchEasel easel;
        easel.position = {20 * kPx, 20 * kPx};
        easel.state = SketchState(c.state);
        EXPECT_EQ(diagram->DrawMarks(paint.box, easel), 0) << c.name;
        // The figure's left edge lies at x = 20. The first probe stands 4 pixels outside it, where
        // the sign's band runs; the second is on the edge, where hover line and frame run.
        const uint32_t outside = paint.At(16, 40), onPath = paint.At(20, 40);
        switch (c.mark) {
            case kNone: EXPECT_TRUE(outside == 0 && onPath == 0) << c.name; break;
            case kHover: EXPECT_TRUE(IsNear(onPath, 0xFF333333)) << c.name; break;
            case kSign: EXPECT_TRUE(IsNear(outside, 0xFF91C2FA)) << c.name; break;
            case kFocusedSign: EXPECT_TRUE(IsNear(outside, 0xFF2486F6)) << c.name; break;
            // The shift leaves the alpha byte alone, so the frame is checked for its opacity, 0x99
            // or 60 percent, give or take 4, and not for its colour. The empty outer probe tells
            // it from a sign.
            case kFrame: EXPECT_TRUE(IsNear(onPath >> 24, 0x99, 4) && outside == 0) << c.name; break;
        }
    }
}

TEST(Figure, CollapseButtonOfAnExpandedFigureOnlyWhileMarked)
{
    SolidFormat format(0xFFFF0000);
    const std::unique_ptr<Diagram> figure = MakeDiagram(402, 60, 40, {}, &format.shape);
    Collapse& collapse = figure->GetGeometry()->GetCollapse();
    collapse.SetState(kCollapseExpanded);
    // The figure ends at x = 60, so paint found at x = 80 can come from the button alone.
    collapse.SetEndPosition({80 * kPx, 20 * kPx});
    for (const uint8_t state : {uint8_t(0), uint8_t(kSketchHovered)}) {
        plv_test::BitmapPaint paint;
        SketchEasel easel;
        easel.state = SketchState(state);
        figure->DrawMarks(paint.box, easel);
        EXPECT_EQ(paint.At(80, 20) != 0, state != 0) << int(state);
    }
    // One bitmap serves both draws that follow. The probe is still blank after the first, so what
    // appears after the second is due to the collapsed state.
    plv_test::BitmapPaint paint;
    figure->Draw(paint.box, {});
    EXPECT_EQ(paint.At(80, 12), 0u) << "an expanded figure shows no button in its main pass";
    // Works through the reference into the figure's geometry, and the next Draw sees it without a
    // rebuild. A change of catalogue or size in between could leave that reference dangling.
    collapse.SetState(kCollapseCollapsed);
    figure->Draw(paint.box, {});
    EXPECT_NE(paint.At(80, 12), 0u);
}
