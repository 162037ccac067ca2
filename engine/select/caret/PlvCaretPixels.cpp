/*
 * Turns a text place into view pixels in two stages: the place becomes a map position whose caret
 * record the validator computes, then points of that record go from text coordinates to the page,
 * from the page to the view and from the view to pixels. A failing stage ends the work with false,
 * and the pixel output is written only after the last one. The metrics function stays in text
 * coordinates and supplies the rectangle's vertical extent.
 */
#include "engine/select/caret/PlvCaretPixels.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvCaretPos.h"
#include "engine/model/nerve/CPlvMapPos.h"
#include "engine/select/caret/PlvMapPosValidate.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/measure/CKwzLineSegBuf.h"
#include "engine/text/measure/PlvFontServices.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/view/IPlvGridView.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvView.h"

bool PlvListPos2ValidateMapPos(const CPlvListPos2& pos, IPlvMarker* marker, CPlvMapPos& map)
{
    CPlvTopicPos2 caret;
    caret._GetListPos()._Set(pos);
    // Only the text place is filled in so far; the tree part has to be in place before the map is
    // set from it.
    PlvTopicPos2AdjustNervePos(caret);
    map._Set(caret);
    return PlvMapPosValidate(map, marker);
}

namespace {

// The line the caret is drawn against.
const CKwzLineSegBuf* CaretLine(const CPlvCaretPos& record)
{
    CPlvListPos at;
    record.m_caretPos._GetVirtualPos(at);
    const CKwzPara* para = at._GetPara();
    return para != nullptr ? para->_GetLineSeg(static_cast<uint32_t>(record.m_lineNo)) : nullptr;
}

}  // namespace

bool PlvListPos2GetCaretPoint(const CPlvListPos2& pos, IPlvMarker* marker, tagPOINT* point, bool top)
{
    auto* view = dynamic_cast<IPlvGridView*>(marker != nullptr ? marker->_GetView() : nullptr);
    CPlvMapPos map;
    if (view == nullptr || !PlvListPos2ValidateMapPos(pos, marker, map))
        return false;
    const CPlvCaretPos& record = map._GetCaretRecord();
    tagPOINT at{record._GetCaretX(), record._GetCaretY()};
    if (!top) {
        // Without a line the point stays at the caret's top instead of failing.
        if (const CKwzLineSegBuf* line = CaretLine(record))
            at.y += line->_GetTextHeight();
    }
    CKwzPoint onView(record.m_posCtx._TextToAbs(at));
    if (!view->_PagePosToViewPos(record.m_topPage, onView))
        return false;
    int64_t x = onView.x;
    int64_t y = onView.y;
    if (!view->_ToPixel(&x, &y))
        return false;
    *point = tagPOINT{x, y};
    return true;
}

bool PlvCaretPosGetCaretMetrics(const CPlvCaretPos& record, PLVCARETMETRICS* metrics)
{
    const CKwzLineSegBuf* line = CaretLine(record);
    CPlvListPos before = record.m_caretPos;
    before._CaretPrevPos(false);
    const auto* para = static_cast<const CPlvPara*>(before._GetPara());
    if (line == nullptr || para == nullptr)
        return false;
    const CPlvCharShape* shape = para->_GetCharShape(before._GetPos());
    const CPlvParaShape* paraShape = para->_GetParaShape();
    int32_t ascent = 0;
    // With no character shape the line's text height stands in and ascent stays 0, which the
    // alignment offset below then gets.
    const int32_t height = shape != nullptr
                               ? shape->_GetLineHeight(record._IsVertText() ? 2 : 0, FpsGetCharLang(before._GetChar()),
                                                       &ascent, nullptr, nullptr, true, false)
                               : line->_GetTextHeight();
    int64_t top = int64_t{record._GetCaretY()} + line->_GetBaseLine();
    if (paraShape != nullptr)
        top -= paraShape->_GetAlignOffset(record._IsVertText(), height, ascent);
    *metrics = PLVCARETMETRICS{height, ascent, top};
    return true;
}

bool PlvCaretPosGetCaretRect(const CPlvCaretPos& place, IPlvMapView* view, tagRECT* rect)
{
    IPlvGridView* grid = view != nullptr ? view->_GetGridView() : nullptr;
    CPlvMapPos map;
    // The grid test comes first because it also proves view non-null before its marker is read.
    // Only the text place is used from place; the geometry comes from the newly validated record.
    if (grid == nullptr || !PlvListPos2ValidateMapPos(place.m_caretPos, PlvAsMarker(view->_GetMarker()), map))
        return false;
    const CPlvCaretPos& record = map._GetCaretRecord();
    PLVCARETMETRICS metrics{};
    if (!PlvCaretPosGetCaretMetrics(record, &metrics))
        return false;
    const int64_t x = record._GetCaretX();
    // Left and right are both x, so the rectangle has height but no width in text coordinates.
    const tagRECT onPage = record.m_posCtx._TextToAbs(tagRECT{x, metrics.top, x, metrics.top + metrics.height});
    CKwzPoint topLeft(onPage.left, onPage.top);
    CKwzPoint bottomRight(onPage.right, onPage.bottom);
    if (!grid->_PagePosToViewPos(record.m_topPage, topLeft) || !grid->_PagePosToViewPos(record.m_topPage, bottomRight))
        return false;
    tagRECT pixels{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    if (!grid->_ToPixel(pixels))
        return false;
    // A caret thinner or lower than this would not be seen.
    if (pixels.right - pixels.left < 2)
        pixels.right = pixels.left + 2;
    // Only the far edge moves: a caret from 40 to 42 becomes 40 to 44.
    if (pixels.bottom - pixels.top < 4)
        pixels.bottom = pixels.top + 4;
    *rect = pixels;
    return true;
}
