// Where a new floating topic goes: the nearest of fifteen cells of 10200 × 2600 units
// around the clicked point that no topic of the view overlaps, in a fixed order (the
// clicked cell, then a row below, a row above, a column to the right and so on). The
// drop-target scan of the view passes every topic it visits to the record, which marks
// the cells the topic covers. With every cell covered the clicked point itself is taken.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class CPlvNeuron;
class CPlvView;

inline constexpr int32_t PLVFLOATING_CELL_WIDTH = 10200;
inline constexpr int32_t PLVFLOATING_CELL_HEIGHT = 2600;
inline constexpr int32_t PLVFLOATING_CELL_COUNT = 15;

// One candidate cell: its steps from the clicked point in cells, and whether a topic
// covers it.
struct PLVFLOATINGCELL {
    int32_t column = 0;
    int32_t row = 0;
    int32_t used = 0;
};

struct PLVFLOATINGPLACE {
    // The view's index in its sheet's view container.
    int32_t viewIndex = 0;
    // The clicked point in map units.
    tagPOINT origin{0, 0};
    PLVFLOATINGCELL candidates[PLVFLOATING_CELL_COUNT];
};

// The record for the view at the map point, every cell free.
void PlvInitFloatingPlace(PLVFLOATINGPLACE& record, CPlvView* view, const tagPOINT& point);
// Marks the free cells the topic's box in the record's view overlaps (edges touching
// count).
void PlvMarkFloatingCollisions(PLVFLOATINGPLACE& record, CPlvNeuron* topic);
// Runs the view's drop-target scan at the pixel point with the record attached; false
// when the point lies on no page of the view.
bool PlvScanFloatingCollisions(PLVFLOATINGPLACE& record, CPlvView* view, const tagPOINT& pointer);
// Moves the point by the first free cell's steps; false, the point unchanged, when every
// cell is used.
bool PlvTakeFreeFloatingPlace(const PLVFLOATINGPLACE& record, tagPOINT& point);
// The map point a floating topic clicked at the pixel point takes; false when the point
// lies on no page of the view.
bool PlvFindFreeFloatingPlace(PLVFLOATINGPLACE& record, CPlvView* view, const tagPOINT& pointer, tagPOINT& placed);
// Inserts a floating topic at the free place nearest the pixel point through the view's
// editing controller (asked first in test mode), with a picture to be chosen when picture
// is set; false when the book is held as it is, the point is on no page or the controller
// refuses.
bool PlvInsertFloatingTopicAt(CPlvView* view, const tagPOINT& pointer, bool picture);
