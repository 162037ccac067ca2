// The records the engine hands a view's canvas to show previews, lay the canvas out and
// clip a path: every length in engine units of 1/7200 inch.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

struct DiagramData;
class IPresentObject;

// The layout of a canvas: the extent of the view's layout entry, the view's origin and
// client size, the paper (centred: left = -a - width / 2, top = -b - height / 2), the
// map's rectangle and the shape of the background figure (0 for none).
struct PresentCanvasLayout {
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_viewX = 0;
    int32_t m_viewY = 0;
    int32_t m_viewWidth = 0;
    int32_t m_viewHeight = 0;
    int32_t m_paperA = 0;
    int32_t m_paperB = 0;
    int32_t m_paperWidth = 0;
    int32_t m_paperHeight = 0;
    int32_t m_mapX = 0;
    int32_t m_mapY = 0;
    int32_t m_mapWidth = 0;
    int32_t m_mapHeight = 0;
    uint32_t m_shapeID = 0;
};

// The figure of the blind box (a topic about to be inserted).
struct PresentBlindDesc {
    uint32_t m_catalog = 0;
    uint32_t m_shapeID = 0;
    const DiagramData* m_data = nullptr;
};

// The figure and picture of the floating box.
struct PresentFloatingDesc {
    uint32_t m_catalog = 0;
    uint32_t m_shapeID = 0;
    const wchar_t* m_picturePath = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

// The ghost of moved items: the diagram shown, its frame, the catalogue of the branch
// line drawn to the new place, whether the target is highlighted and how many items move.
struct PresentMovingDesc {
    IPresentObject* m_diagram = nullptr;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_catalog = 0;
    uint8_t m_highlight = 0;
    int32_t m_itemCount = 0;
};

struct PresentPoint32 {
    int32_t x = 0;
    int32_t y = 0;
};

// A callout being moved: its tail follows the pointer, the callout is painted at the
// offset.
struct PresentCalloutDesc {
    IPresentObject* m_diagram = nullptr;
    PresentPoint32 m_tail;
    PresentPoint32 m_offset;
};

// The frame of a drop target at (x, y) and the insertion-side mark; side 5 shows the
// frame only, 1 to 4 highlight one part of the mark.
struct PresentDroppingDesc {
    IPresentObject* m_diagram = nullptr;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_markX = 0;
    int32_t m_markY = 0;
    int32_t m_markWidth = 0;
    int32_t m_markHeight = 0;
    uint32_t m_side = 0;
};

// A relationship being drawn: both ends with their offsets, the relation's catalogue and
// shape, a flag, four control points and the line kind (4 curved).
struct PresentRelatingDesc {
    IPresentObject* m_begin = nullptr;
    int32_t m_beginX = 0;
    int32_t m_beginY = 0;
    IPresentObject* m_end = nullptr;
    int32_t m_endX = 0;
    int32_t m_endY = 0;
    uint32_t m_catalog = 0;
    uint32_t m_shapeID = 0;
    uint8_t m_flag = 0;
    tagPOINT m_points[4] = {};
    uint32_t m_lineKind = 0;
};

inline constexpr uint32_t PRESENT_RELATING_CURVED = 4;
// A straight line from the first point to the second.
inline constexpr uint32_t PRESENT_RELATING_LINE = 2;

struct PresentClipSize {
    int32_t m_width = 0;
    int32_t m_height = 0;
};

// Where a diagram's path leaves the rectangle at (left, top) of the size: the answer
// goes to (m_x, m_y).
struct PresentClipDesc {
    int32_t m_left = 0;
    int32_t m_top = 0;
    const PresentClipSize* m_size = nullptr;
    IPresentObject* m_diagram = nullptr;
    int64_t m_x = 0;
    int64_t m_y = 0;
};

// The overlay of a topic whose text is edited in place: its figure, the drawing shape of
// the edited text and the figure's size (a callout adds its tail point).
struct PresentEditingDesc {
    uint32_t m_catalog = 0;
    uint32_t m_shapeID = 0;
    const DiagramData* m_data = nullptr;
};

// The look of a topic about to be made: figure, shape, picture file and size.
inline constexpr int32_t PRESENT_TEMPLATE_PATH_SIZE = 1024;
struct PresentTopicTemplate {
    uint32_t m_catalog = 0;
    uint32_t m_shapeID = 0;
    wchar_t m_path[PRESENT_TEMPLATE_PATH_SIZE] = {};
    int32_t m_width = 0;
    int32_t m_height = 0;
};
