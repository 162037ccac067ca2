/*
 * Turns a catalogue number and an axiom into a finished geometry: the number's range picks a
 * builder family, the builder fills an empty geometry, and the frame is set last. The text
 * rectangle is worked out apart from this, from the axiom's size alone, with margins that have to
 * match the shapes the builders draw.
 */
#include "drawing/geometry/Geometer.h"

#include <algorithm>

#include "drawing/geometry/Axiom.h"
#include "drawing/geometry/DiagramType.h"
#include "drawing/geometry/Geometry.h"
#include "drawing/geometry/PresetBuilders.h"
#include "drawing/type/PresentUtilMath.h"

namespace Present::Drawing {

namespace {

Presets::Builder BuilderOf(uint32_t catalog)
{
    if (_IsFigureCatalog(catalog))
        return Presets::FigureBuilder(catalog);
    if (_IsTwigCatalog(catalog))
        return Presets::TwigBuilder(catalog);
    if (_IsRelationCatalog(catalog))
        return Presets::RelationBuilder(catalog);
    if (_IsOutlineCatalog(catalog))
        return Presets::OutlineBuilder(catalog);
    return nullptr;
}

// The text insets (x, y) of a figure of width w and height h.
Point TextInsets(uint32_t catalog, float w, float h)
{
    switch (catalog) {
        case 404:
        case 409:
        case 411: return {std::min(0.2f * w, 0.2f * h), 0};
        case 405: return {0.2f * w, 0};
        case 406: {
            // Either ratio puts the text corners on the diamond's edges. At 200 by 100 the insets
            // are 40 and 30, leaving text of 120 by 40.
            const float r = h < w ? 0.4f : 0.6f;
            return {r * w / 2, (1 - r) * h / 2};
        }
        case 407:
        case 410: {
            // The text corner lies on the ellipse at this angle: 200 by 100 gives insets of about
            // 13.4 and 25.
            const int degrees = h < w ? 30 : 60;
            return {w / 2 * (1 - static_cast<float>(Present::Util::_Cos(degrees))),
                    h / 2 * (1 - static_cast<float>(Present::Util::_Sin(degrees)))};
        }
        default: return {0, 0};
    }
}

}  // namespace

std::unique_ptr<Geometry> Geometer::CreateGeometry(uint32_t catalog, const Axiom& axiom) const
{
    const Presets::Builder builder = BuilderOf(catalog);
    if (!builder)
        return nullptr;
    std::unique_ptr<Geometry> geometry = _CreateGeometry();
    builder(axiom, *geometry);
    Guideline& frame = geometry->GetGuideline();
    if (_IsFigureCatalog(catalog)) {
        // Taken from the axiom, not the path, so a tail such as that of 411 does not enlarge the
        // frame.
        frame.Initialize({0, 0}, {axiom.GetWidth(), axiom.GetHeight()});
    } else {
        const Segments& path = geometry->GetSegmentList();
        // Path bounds exist only once the builder has run.
        frame.Initialize(path.GetMinPosition(), path.GetMaxPosition());
    }
    return geometry;
}

void Geometer::GetFigureTextRect(uint32_t catalog, const Axiom& axiom, Rect& frame, Rect& text) const
{
    const float w = axiom.GetWidth();
    const float h = axiom.GetHeight();
    frame = {0, 0, w, h};
    const Point inset = TextInsets(catalog, w, h);
    text = {inset.x, inset.y, w - 2 * inset.x, h - 2 * inset.y};
}

}  // namespace Present::Drawing
