// One printed sheet: the sheet and the part of its map, in map pixels from the map's own
// origin, that fills the sheet's printed area.
#pragma once

#include <QRectF>

class RVSheet;

struct RVPrintCanvasInfo {
    RVSheet* sheet = nullptr;
    // Empty when the sheet's map has no size: its pages print empty.
    QRectF bounds;
};
