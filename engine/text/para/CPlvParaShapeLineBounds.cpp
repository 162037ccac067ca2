// The screen area one laid-out line of a paragraph covers, for the views to invalidate:
// the line's text band (or its whole band with spacing when selected), widened for the
// marks of fields at its ends and for glyphs that reach above or below the text
// height: raised and lowered text, shadows, underlines and the paragraph's heading.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/model/richtext/CPlvParaLineGrid.h"
#include "engine/styles/IKwzFontList.h"
#include "engine/text/char/CKwzCharShapeRun.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/measure/PlvTextDraw.h"
#include "engine/text/numbering/CPlvParaHeadingShape.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/PlvParaPosOrder.h"
#include "engine/view/IPlvDrawView.h"
#include "foundation/CKwzRect.h"
#include "foundation/KwzPlatform.h"

namespace {

constexpr uint32_t kSelKindText = 1;
// How far the marks of a field begin reach left of the line, and those of a field end
// right of it beyond two character heights.
constexpr int64_t kFieldBeginMark = 600;
constexpr int64_t kFieldEndMark = 800;
// Language slots of a character shape's faces.
constexpr uint32_t kSlots = 2;

// The largest reach of a line's glyphs above and below its base line, and how far
// shadows stick out to the left (negative) and right.
struct GlyphExtent {
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t left = 0;
    int32_t right = 0;

    void Add(const IKwzCharShape& shape);
};

void GlyphExtent::Add(const IKwzCharShape& shape)
{
    const int32_t h = shape._CalcHeight();
    for (uint32_t slot = 0; slot < kSlots; ++slot) {
        IKwzFontList* fontList = PlvGetEngineFontList();
        const KWZTEXTMETRICS* metrics = fontList ? fontList->GetFaceMetrics(slot, shape._GetFaceID(slot)) : nullptr;
        int32_t up = _IntMulDiv(h, 85, 100);
        int32_t down = h - up;
        if (metrics && metrics->nHeight > 0) {
            up = _IntMulDiv(h, metrics->nAscent, metrics->nHeight);
            down = _IntMulDiv(h, metrics->nDescent, metrics->nHeight);
        }
        int32_t offset = shape._CalcOffset();
        if (shape._GetSuperscript())
            offset -= ((h + 5) / 10) * 3;
        else if (shape._GetSubscript())
            offset += (h + 5) / 10;
        up -= offset;
        down += offset;
        if (shape._GetShadowType() != 0) {
            const int32_t s = 4 * h / 100;
            if (s < 0)
                up -= s;
            else
                down += s;
            left = std::min(left, s);
            right = std::max(right, s);
        }
        if (shape._GetUnderlineShape() != 0)
            down += PlvGetLineMetrics(shape._GetUnderlineShape(), h, nullptr, false);
        ascent = std::max(ascent, up);
        descent = std::max(descent, down);
    }
}

// Whether the line's glyphs may reach outside its text height: line 0 with a heading,
// several character shapes, or one that is empty or raised, lowered, shadowed or
// underlined.
bool NeedsGlyphExtent(const CPlvPara& para, bool headingLine)
{
    if (headingLine || para._GetCharShapeCount() != 1)
        return true;
    const CPlvCharShape* shape = para._GetCharShape(0);
    return !shape || shape->_GetHeight() == 0 || shape->_GetShadowType() != 0 || shape->_GetUnderlineShape() != 0 ||
           shape->_GetSuperscript() != 0 || shape->_GetSubscript() != 0 || shape->_CalcOffset() != 0;
}

// Whether a text selection of the view touches the span [start, end) of the paragraph.
bool IsSelected(IPlvDrawView* view, const CPlvList* list, const CKwzParaPos& start, const CKwzParaPos& end)
{
    if (!view || !list || (view->_GetSelectionMode() & 0xF) != kSelKindText)
        return false;
    // Positions of different paragraphs compare by the paragraph numbers.
    list->_UpdateParaInfo();
    const int32_t count = view->_GetSelCount();
    for (int32_t i = 0; i < count; ++i) {
        PLVTEXTSEL sel;
        if (!view->_GetTextSel(i, sel) || (sel.start._GetList() != list && sel.end._GetList() != list))
            continue;
        CKwzParaPos a = sel.start;
        CKwzParaPos b = sel.end;
        if (b < a)
            std::swap(a, b);
        if (a != b && PlvIsParaPosCollided(a, b, start, end))
            return true;
    }
    return false;
}

}  // namespace

bool CPlvParaShape::_GetLineBounds(bool whole, IPlvDrawView* view, const CPlvList* list, CPlvPara* para, uint32_t line,
                                   int32_t width, tagRECT& rect) const
{
    if (!para || line >= para->_GetLineCount())
        return false;
    const CPlvLineSegBuf* seg = para->_GetLineSeg(line);
    if (!seg)
        return false;
    para->_FlushCharShapeBuf();
    const uint32_t start = para->_GetLineStart(line);
    const uint32_t end = std::min(para->_GetLineEnd(line), para->_GetCharCount());
    if (!whole)
        whole = IsSelected(view, list, CKwzParaPos(para, start), CKwzParaPos(para, end));

    const int64_t vert = seg->_GetVertPos();
    const int32_t textHeight = seg->_GetTextHeight();
    int64_t left = _GetValueURCLeftMargin(list);
    int64_t right = int64_t{width} - _GetValueURCRightMargin(list);
    int64_t top = vert;
    int64_t bottom = vert + textHeight;
    CPlvParaLineGrid grid;
    if (whole && grid._Calc(list, para, line)) {
        top = vert - grid.GetLineMgn() - grid.GetPrevSp();
        bottom = vert + std::max(grid.GetHeightSp() + grid.GetNextSp(), grid.GetHeight());
    }

    if (start < end && para->_GetChar(start) == KWZ_CH_FIELDBEGIN)
        left -= kFieldBeginMark;
    const uint32_t last = end > 0 ? para->_GetPrevPos(end) : 0;
    if (start < end && para->_GetChar(last) == KWZ_CH_FIELDEND) {
        const CPlvCharShape* shape = para->_GetCharShape(last);
        right += 2 * int64_t{shape ? shape->_CalcHeight() : 0} + kFieldEndMark;
    }
    top -= (textHeight + 10) / 20;
    bottom += (textHeight + 5) / 10;

    const CPlvParaHeadingShape* heading = line == 0 ? _GetHeadingShape(list, para) : nullptr;
    if (NeedsGlyphExtent(*para, heading != nullptr)) {
        GlyphExtent extent;
        CPlvCharShape scratch;
        if (heading) {
            if (const IKwzCharShape* shape = heading->_GetHeadingCharShape(*para, scratch, _GetHeadingType()))
                extent.Add(*shape);
        }
        CKwzCharShapeRun run(para, start, end, true);
        while (run.Next()) {
            if (const CPlvCharShape* shape = para->_GetCharShape(run._GetStart()))
                extent.Add(*shape);
        }
        const int64_t total = int64_t{extent.ascent} + extent.descent;
        const int64_t base = vert + seg->_GetBaseLine();
        int64_t top2 = base - extent.ascent;
        int64_t bottom2 = base + extent.descent;
        switch (_GetTextAlignment()) {
            case KWZ_TEXTALIGN_TOP:
                top2 = vert;
                bottom2 = base + total;
                break;
            case KWZ_TEXTALIGN_CENTER:
                top2 = base - total / 2;
                bottom2 = top2 + total;
                break;
            case KWZ_TEXTALIGN_BOTTOM:
                top2 = base - total;
                bottom2 = vert + std::max<int64_t>(total, textHeight);
                break;
            default: break;
        }
        left += extent.left;
        right += extent.right;
        top = std::min(top, top2);
        bottom = std::max(bottom, bottom2);
    }
    rect = tagRECT{left, top, right, bottom};
    return true;
}
