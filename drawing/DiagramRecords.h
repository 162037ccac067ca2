// The records in which the engine describes what it draws to the drawing library, all
// lengths in engine units of 1/7200 inch: the size and adjust points of a drawn item
// (DiagramData), the request to create or update a diagram (DiagramDesc), the placement
// of a diagram for the next frame (SketchInfo) with the text it shows (TextData), a
// resize preview (EtudeInfo), and the figure measuring request and its answer.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class CPlvList;
class IPresentObject;

// The packed scheme colour that a text record starts with.
inline constexpr uint64_t PRESENT_SCHEME_COLOR_DEFAULT = 0x05FF000000000000ull;

struct DiagramData {
    int32_t m_width = 0;
    int32_t m_height = 0;
    // Tenths of a degree.
    int16_t m_angle = 0;
    const tagPOINT* m_points = nullptr;
    int32_t m_count = 0;

    void Reset() { *this = DiagramData{}; }
};

struct DiagramDesc {
    // Null asks for a new diagram; the drawing library stores the diagram it made here.
    IPresentObject* m_diagram = nullptr;
    // The kind of figure or line the diagram draws.
    uint32_t m_catalog = 0;
    // The present shape the diagram is drawn with.
    uint32_t m_shapeID = 0;
    uint32_t m_signType = 0;
    const DiagramData* m_data = nullptr;
    // Which part of its owner the diagram draws (0 a topic's box, 1 its branch line, -1
    // an item); the hit tests hand it back.
    int64_t m_zOrder = -1;
    // The serial of the control the diagram stands for.
    int64_t m_owner = 0;
};

// The text a diagram shows: a title at (x, y); a note record adds the note's position
// and width and the title's text colour.
struct TextData {
    CPlvList* m_list = nullptr;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_noteX = 0;
    int32_t m_noteY = 0;
    int32_t m_noteWidth = 0;
    uint64_t m_color = PRESENT_SCHEME_COLOR_DEFAULT;

    void Reset() { *this = TextData{}; }
};

// The inner size of a diagram's figure for the next frame.
struct SketchGeometry {
    int64_t m_value = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
};

struct SketchInfo {
    IPresentObject* m_diagram = nullptr;
    int32_t m_x = 0;
    int32_t m_y = 0;
    // The collapse mark of a topic figure (0 none, 1 expanded, 2 collapsed) and its
    // ends relative to (x, y).
    uint8_t m_collapseState = 0;
    int64_t m_beginX = 0;
    int64_t m_beginY = 0;
    int64_t m_endX = 0;
    int64_t m_endY = 0;
    const DiagramData* m_data = nullptr;
    // For a topic figure: its title (the title's list and position).
    const SketchGeometry* m_geometry = nullptr;
    // For a topic figure: its shown note (null when none is shown).
    const TextData* m_text = nullptr;
    // A topic's growth direction code (0 central, 1 down, 2 up, 3 right, 4 left).
    uint8_t m_flag = 0;
    // A topic's move-zone point relative to (x, y).
    int64_t m_length1 = 0;
    int64_t m_length2 = 0;

    void Reset() { *this = SketchInfo{}; }
};

// A resize preview of a diagram of the map at (x, y); the geometry part updates only the
// diagram's inner size, a missing part changes nothing.
struct EtudeInfo {
    IPresentObject* m_diagram = nullptr;
    int32_t m_x = 0;
    int32_t m_y = 0;
    uint32_t m_option = 0;
    const SketchGeometry* m_geometry = nullptr;
    const TextData* m_text = nullptr;
};

// Where a branch line meets a topic figure: the figure's offset and data and the branch
// line's diagram go in, the anchor point comes out.
struct PresentFiberAnchorRequest {
    int32_t m_x = 0;
    int32_t m_y = 0;
    const DiagramData* m_data = nullptr;
    IPresentObject* m_fiber = nullptr;
    int32_t m_anchorX = 0;
    int32_t m_anchorY = 0;
};

// What a figure of a catalog measures: either the size its text zone must have (the
// figure grows around it) or the figure's own size; the first wins when both are given.
struct PresentFigureRequest {
    uint32_t m_catalog = 0;
    const DiagramData* m_zone = nullptr;
    const DiagramData* m_figure = nullptr;
};

struct PresentFigureSize {
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_zoneX = 0;
    int32_t m_zoneY = 0;
    int32_t m_zoneWidth = 0;
    int32_t m_zoneHeight = 0;
};
