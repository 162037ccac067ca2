// What a canvas tells its paint box: the host view, the scheme palette, where the map's
// origin lies, the zoom, the background rectangles and shape, and the unit resolutions.
#pragma once

#include <cstdint>

#include "drawing/type/Rect.h"

namespace Present::Util {
class View;
}
namespace Present::Type {
class SchemePalette;
}

namespace Present::Drawing {

using Present::Type::Point;
using Present::Type::Rect;

class Shape;

// A unit resolution in units per inch.
class ConvertUnit {
public:
    float GetUnitDpi() const { return m_dpi; }
    void SetUnitDpi(float dpi) { m_dpi = dpi; }

private:
    float m_dpi = 96;
};

struct CanvasEasel {
    Util::View* presentView = nullptr;
    Type::SchemePalette* palette = nullptr;
    // Where the map's logical (0, 0) lies on the surface, logical units.
    Point origin;
    float zoomX = 1;
    float zoomY = 1;
    Rect backgroundArea;
    // The frame of background gradients and textures, and the background line.
    Rect backgroundLayout;
    // The frame of background pictures placed by fit or fill.
    Rect backgroundPictureArea;
    // The bounds of every sketch of the map.
    Rect sketchArea;
    // Bit 0: more than one item is being moved or dropped.
    uint8_t multiselect = 0;
    // Not owned.
    Shape* backgroundShape = nullptr;
    ConvertUnit unitX;
    ConvertUnit unitY;
};

}  // namespace Present::Drawing
