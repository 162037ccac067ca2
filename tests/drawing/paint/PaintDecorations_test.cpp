// Decorations painted into a bitmap: the collapse button, the path mark's width, the
// guideline's knobs under the move zone, and host texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "drawing/geometry/Collapse.h"
#include "drawing/geometry/Guideline.h"
#include "drawing/geometry/Segments.h"
#include "drawing/paint/DrawingEngine.h"
#include "drawing/paint/ResourceImages.h"
#include "drawing/paint/SketchEasel.h"
#include "tests/drawing/support/DiagramTestSupport.h"
#include "tests/support/PlvTempFolder.h"

using namespace Present::Drawing;
using plv_test::IsNear;
using plv_test::kPx;

namespace {

constexpr uint32_t kButtonRed = 0xFFC81D02;

}  // namespace

TEST(PaintDecorations, CollapseButtonShowsNothingAMinusOrAPlus)
{
    const struct {
        const char* name;
        uint8_t state;
        uint8_t layer;
        bool ring, bar, upright;
    } cases[] = {
        {"none", kCollapseNone, 2, false, false, false},
        {"expanded", kCollapseExpanded, 2, true, true, false},
        {"collapsed", kCollapseCollapsed, 2, true, true, true},
        {"in the preview", kCollapseCollapsed, 5, false, false, false},
    };
    for (const auto& c : cases) {
        plv_test::BitmapPaint paint;
        paint.box.SetDepthLayer(DepthLayer(c.layer));
        Collapse collapse;
        collapse.SetState(c.state);
        collapse.SetEndPosition({60 * kPx, 60 * kPx});
        // The call answers 0 even when it paints nothing, as with state none and on layer 5.
        EXPECT_EQ(paint.box._DrawCollapse(collapse, {}), 0) << c.name;
        // Samples are relative to the end position (60, 60): the ring is read 7 pixels above it,
        // the bar 2 to the left and the upright 3 above. A minus leaves the last one unpainted,
        // which tells it from a plus.
        EXPECT_EQ(IsNear(paint.At(60, 53), kButtonRed, 40), c.ring) << c.name << ": the ring";
        EXPECT_EQ(IsNear(paint.At(58, 60), kButtonRed, 40), c.bar) << c.name << ": the minus bar";
        EXPECT_EQ(IsNear(paint.At(60, 57), kButtonRed, 40), c.upright) << c.name << ": the upright of a plus";
    }
}

TEST(PaintDecorations, PathMarkIsAtLeastFourPixelsWide)
{
    plv_test::BitmapPaint paint;
    Segments path;
    path.AddMoveTo({10 * kPx, 50 * kPx});
    path.AddLineTo({100 * kPx, 50 * kPx});
    EXPECT_EQ(paint.box._DrawPathHover(0x102, path, {}, 0.5f), 0);
    // Four pixels centred on y 50 cover rows 48 to 51, so 53 stays empty.
    EXPECT_TRUE(IsNear(paint.At(50, 48), 0xFF333333));
    EXPECT_TRUE(IsNear(paint.At(50, 51), 0xFF333333));
    EXPECT_EQ(paint.At(50, 53), 0u);
    // A second bitmap is needed, since (50, 50) is already painted in the first.
    plv_test::BitmapPaint none;
    EXPECT_EQ(none.box._DrawPathHover(0x100, path, {}, 0.5f), 0);
    EXPECT_EQ(none.At(50, 50), 0u) << "no path-mark bit";
}

TEST(PaintDecorations, KnobsUnderTheMoveZoneAreHiddenAndMissingPicturesSkipped)
{
    const PlvTempFolder folder;
    std::filesystem::create_directory(folder / "ux");
    plv_test::TestPicture zone{40, 40, std::vector<uint32_t>(1600, 0xFF00FF00)};
    // This is the only picture put in the folder, so the knob pictures are missing for the whole
    // test.
    PlvWriteFile(folder / "ux" / "movezone.png", plv_test::EncodeTestPng(zone));
    DrawingEngine& engine = GetDrawingEngine();
    engine.GetResourceManager().SetFolder(folder.Path().wstring());
    // Images loaded from an earlier folder are dropped, so that the next drawing looks in the new
    // one.
    _ReleaseResourceImages();
    // The engine is process-wide: hand it back without the folder even when a check fails.
    const std::unique_ptr<DrawingEngine, void (*)(DrawingEngine*)> restore(&engine, [](DrawingEngine* drawing) {
        _ReleaseResourceImages();
        drawing->GetResourceManager().SetFolder(L"");
    });

    plv_test::BitmapPaint paint;
    Guideline guideline;
    guideline.Initialize({0, 0}, {30 * kPx, 30 * kPx});
    // A topic growing left: its zone stands right of the middle of its right edge.
    guideline.SetType(4);
    // With the offset the frame covers 20 to 50, and the 40-pixel zone starts at its right edge: x
    // 50 to 90, y 15 to 55. That takes in the whole right edge, so its two corner knobs, 1 and 2,
    // and its middle, 6, are hidden.
    guideline.SetMoveZone({30 * kPx, 15 * kPx});
    SketchState hovered(kSketchHovered);
    EXPECT_EQ(paint.box._DrawGuideline(guideline, hovered, {20 * kPx, 20 * kPx}), 0);
    EXPECT_TRUE(IsNear(paint.At(70, 35), 0xFF00FF00)) << "the move zone";
    EXPECT_FALSE(IsNear(paint.At(48, 35), 0xFF00FF00)) << "nothing of it inside the frame";
    for (unsigned i = 0; i < Guideline::kPointCount; ++i)
        EXPECT_EQ(guideline.IsShowKnob(i), i != 1 && i != 2 && i != 6) << i << ": the right edge's knobs lie in it";

    guideline.Initialize({0, 0}, {100 * kPx, 60 * kPx});
    guideline.SetType(1);
    guideline.SetMoveZone({50 * kPx, 30 * kPx});
    EXPECT_EQ(paint.box._DrawGuideline(guideline, SketchState(), {}), 0);
    EXPECT_TRUE(guideline.IsShowKnob(0)) << "no zone on a plain sketch; the knob pictures are missing and skipped";
}

TEST(PaintDecorations, HostTextsSkippedInPreviewsWithTheEtudeBit)
{
    plv_test::BitmapPaint paint;
    // No list lies behind this pointer: it is just a value that is not null, handed through to the
    // fake view and not to be read.
    auto* text = reinterpret_cast<CPlvList*>(0x10);
    paint.box.SetDepthLayer(DepthLayer(5));
    paint.box.SetEtudeOption(EtudeOption(0x1));
    EXPECT_EQ(paint.box._DrawText(text, {}, {}), 0);
    EXPECT_TRUE(paint.view.calls.empty());
    // Still on layer 5, but without the bit the text reaches the view. Its refusal comes back as
    // kTextRefused, and the rule is painted all the same.
    paint.box.SetEtudeOption(EtudeOption(0));
    paint.view.refuse = true;
    EXPECT_EQ(paint.box._DrawUnderlinedText(text, {}, {7200 * 127, 0}, {0, 10.5f * kPx}, 50 * kPx, nullptr),
              PaintBox::kTextRefused);
    ASSERT_EQ(paint.view.calls.size(), 1u);
    // 7200 * 127 is 914400 logical units, one inch; the view gets it in units of 1/7200 inch, that
    // is, divided by 127.
    EXPECT_NEAR(paint.view.calls[0].x, 7200, 1);
    EXPECT_TRUE(IsNear(paint.At(25, 10), 0xFF222222)) << "the rule";
}

// Until the move zone's picture loads, the painter cannot tell which knobs it covers and
// shows none of them: every knob flag stays hidden, so a hit test finds no knob nobody
// sees; once the picture is there, only the knobs under it are hidden.
TEST(PaintDecorations, KnobsOfAMissingMoveZoneStayHiddenUntilItLoads)
{
    const PlvTempFolder folder;
    DrawingEngine& engine = GetDrawingEngine();
    engine.GetResourceManager().SetFolder(folder.Path().wstring());
    _ReleaseResourceImages();
    // The deleter does not delete the engine; it only resets it when the scope ends. Declared
    // after the folder, it runs before the folder goes.
    const std::unique_ptr<DrawingEngine, void (*)(DrawingEngine*)> restore(&engine, [](DrawingEngine* drawing) {
        _ReleaseResourceImages();
        drawing->GetResourceManager().SetFolder(L"");
    });

    plv_test::BitmapPaint paint;
    Guideline guideline;
    guideline.Initialize({0, 0}, {100 * kPx, 60 * kPx});
    guideline.SetType(4);
    guideline.SetMoveZone({100 * kPx, 30 * kPx});
    const SketchState selected(kSketchSelected);
    EXPECT_EQ(paint.box._DrawGuideline(guideline, selected, {}), 0);
    for (unsigned i = 0; i < Guideline::kPointCount; ++i)
        EXPECT_FALSE(guideline.IsShowKnob(i)) << i;

    // The picture is added without releasing the images again, so a failed load must not be
    // remembered: the next drawing has to try once more.
    std::filesystem::create_directory(folder / "ux");
    plv_test::TestPicture zone{20, 20, std::vector<uint32_t>(400, 0xFF00FF00)};
    PlvWriteFile(folder / "ux" / "movezone.png", plv_test::EncodeTestPng(zone));
    EXPECT_EQ(paint.box._DrawGuideline(guideline, selected, {}), 0);
    // The zone is 20 by 20 at x 100 to 120, y 20 to 40, while the right edge runs from y 0 to 60.
    // Its corners stay clear, and only the middle knob at y 30 is covered.
    for (unsigned i = 0; i < Guideline::kPointCount; ++i)
        EXPECT_EQ(guideline.IsShowKnob(i), i != 6) << i << ": only the right middle lies in the zone";
    // A sketch that shows no zone shows every knob.
    EXPECT_EQ(paint.box._DrawGuideline(guideline, SketchState(), {}), 0);
    for (unsigned i = 0; i < Guideline::kPointCount; ++i)
        EXPECT_TRUE(guideline.IsShowKnob(i)) << i;
}
