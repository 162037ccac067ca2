// Where a text caret shows in a view, in pixels: its point, and the rectangle the caret
// is drawn as. Both validate the caret's place first and answer false when it cannot be
// validated or the view cannot convert.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class CPlvCaretPos;
class CPlvListPos2;
class CPlvMapPos;
class IPlvMapView;
class IPlvMarker;

// The map position of the text place, its tree part taken from the text's owner, with its
// caret record validated against the controller; false when it cannot be validated.
bool PlvListPos2ValidateMapPos(const CPlvListPos2& pos, IPlvMarker* marker, CPlvMapPos& map);

// The caret point of the text place in the view of the controller: the top of the
// caret's line with top, else its text bottom.
bool PlvListPos2GetCaretPoint(const CPlvListPos2& pos, IPlvMarker* marker, tagPOINT* point, bool top);

// The caret rectangle of the record's place in the view: as high as the character
// before the caret and aligned in its line as the paragraph aligns it; at least 2
// pixels wide and 4 high.
bool PlvCaretPosGetCaretRect(const CPlvCaretPos& record, IPlvMapView* view, tagRECT* rect);

// The caret's size in its line: the height and ascent of the character before the caret
// (the line's text height without one), and its top in the column's text coordinates,
// the line's base line less the paragraph's alignment offset.
struct PLVCARETMETRICS {
    int32_t height;
    int32_t ascent;
    int64_t top;
};
// False when the caret's line or paragraph is not there.
bool PlvCaretPosGetCaretMetrics(const CPlvCaretPos& record, PLVCARETMETRICS* metrics);
