// Shared by the diagram, canvas and preview tests: formats of solid colours, diagrams
// built for a catalogue at a size or over control points, a host view that records the
// texts it is asked to draw, and a paint box over a window-like bitmap at 96 per inch
// (one render unit is one pixel).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "drawing/paint/Diagram.h"
#include "drawing/paint/PaintBox.h"
#include "drawing/rendering/Context.h"
#include "drawing/type/Color.h"
#include "drawing/type/Fill.h"
#include "drawing/type/Line.h"
#include "drawing/type/Shape.h"
#include "tests/drawing/support/PaintTestSupport.h"

namespace plv_test {

using Present::Drawing::Diagram;
using Present::Type::Point;

inline constexpr float kPx = 9525;  // logical units per pixel at 96 per inch

// A shape of a solid fill and a solid line; 0 leaves either out.
struct SolidFormat {
    explicit SolidFormat(uint32_t fillArgb, uint32_t lineArgb = 0, float lineWidth = 0)
    {
        if (fillArgb) {
            fill.SetSolidColor(std::make_unique<Present::Type::Color>(fillArgb));
            shape.SetFill(&fill);
        }
        if (lineArgb) {
            lineFill.SetSolidColor(std::make_unique<Present::Type::Color>(lineArgb));
            line.SetFill(&lineFill);
            line.SetWidth(lineWidth);
            shape.SetLine(&line);
        }
    }
    SolidFormat(const SolidFormat&) = delete;
    SolidFormat& operator=(const SolidFormat&) = delete;

    Present::Drawing::Fill fill;
    Present::Drawing::Fill lineFill;
    Present::Drawing::Line line;
    Present::Drawing::Shape shape;
};

// A diagram of the catalogue with a built geometry; points in pixels.
inline std::unique_ptr<Diagram> MakeDiagram(uint32_t catalog, float widthPx, float heightPx,
                                            const std::vector<Point>& pointsPx = {},
                                            Present::Drawing::Shape* shape = nullptr)
{
    std::unique_ptr<Diagram> diagram = Present::Drawing::_CreateDiagram(catalog);
    if (!diagram)
        return nullptr;
    Present::Drawing::Axiom axiom;
    axiom.SetSize(widthPx * kPx, heightPx * kPx);
    if (!pointsPx.empty()) {
        axiom._Allocate(uint32_t(pointsPx.size()));
        std::transform(pointsPx.begin(), pointsPx.end(), axiom.GetPoints(),
                       [](const Point& p) { return Point(p.x * kPx, p.y * kPx); });
    }
    diagram->SetAxiom(axiom);
    diagram->SetShape(shape);
    return diagram;
}

// A host view that records where texts are drawn and refuses them when told to.
class TextRecordingView final : public QuietView {
public:
    struct Call {
        CPlvList* text;
        int32_t x;
        int32_t y;
    };

    bool DrawTextList(Present::Rendering::Surface*, CPlvList* text, int32_t x, int32_t y) override
    {
        calls.push_back({text, x, y});
        return !refuse;
    }

    std::vector<Call> calls;
    bool refuse = false;
};

// A paint box drawing into a white-cleared window-like bitmap.
struct BitmapPaint {
    explicit BitmapPaint(int width = 120, int height = 120)
        : bitmap(FlippedBitmap(width, height)), context(bitmap.get(), nullptr)
    {
        context.SetDefaultDpi(96);
        easel.presentView = &view;
        box.SetCanvasEasel(&easel);
        box._AttachContext(&context);
    }

    uint32_t At(int x, int y) const { return Pixel(*bitmap, x, y); }

    std::unique_ptr<CBitmapContext> bitmap;
    Present::Rendering::Context context;
    TextRecordingView view;
    Present::Drawing::CanvasEasel easel;
    Present::Drawing::PaintBox box;
};

}  // namespace plv_test
