/*
 * Draws one laid-out line segment by segment, and walks the same segments to offer their inline
 * objects to a scan. Within a segment the background band comes first, then the selection, the
 * heading and the text runs with their underlines and strikeouts, so that later layers lie on top.
 * Horizontal places come from the paragraph's stored cell offsets added to the segment's left
 * edge, vertical ones from the segment's base line or, for band and highlight, from the
 * paragraph's line grid. A failing segment or an aborted scan visit ends the walk of the line at
 * once.
 */
#include "engine/text/measure/CPlvTextLineDraw.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "drawing/IPresentCalligraphy.h"
#include "drawing/RawColorUtil.h"
#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/richtext/CPlvParaLineGrid.h"
#include "engine/text/char/CKwzCharShapeRun.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/measure/PlvTextDraw.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "engine/text/para/PlvParaPosOrder.h"
#include "engine/view/IPlvDrawView.h"
#include "foundation/KwzPlatform.h"

// _DrawLineSeg passes the paragraph's cell buffer to the text drawing through a cast, without a
// copy, which requires equal unit sizes.
static_assert(sizeof(wchar_t) == sizeof(uint32_t), "paragraph cells are drawn as wide characters");

namespace {

constexpr uint32_t kSelKindText = 1;
constexpr uint32_t kAlignDistribute = 4;
// The colour reference of the grey band, which text of that grey would vanish into.
constexpr uint32_t kBandGreyRef = 0xCCCCCC;

// The horizontal offset of cell index p from the segment's left edge.
int32_t CellOffset(const CPlvPara* para, uint32_t p)
{
    // A cell's entry holds the offset of its far edge, so the near edge of p is the entry before
    // it: entries 500, 1100, 1800 put cell 2 at 1100. At a segment's first cell that entry belongs
    // to the previous segment, so callers must use 0 there instead.
    return p == 0 ? 0 : para->_GetDxDtBuf(1, p - 1);
}

// Keeps a converted line within the page's left and right edges; false when nothing of
// a horizontal line is left.
bool ClipToPage(const PLVPOSCTX& posCtx, tagPOINT& from, tagPOINT& to)
{
    // With the page's left edge at 1000 and a width of 5000, a line from 500 to 7000 becomes 1000
    // to 6000. One from 6500 to 7000 ends up with its end before its start and is refused.
    const int64_t left = posCtx.m_origin.x;
    const int64_t right = posCtx.m_origin.x + posCtx.m_pageSize.cx;
    from.x = std::max(from.x, left);
    to.x = std::min(to.x, right);
    return posCtx.m_vertical || from.x < to.x;
}

}  // namespace

bool CPlvTextLineDraw::_DrawLine(IPresentCalligraphy* canvas, const PLVPOSCTX& posCtx, CPlvPara* para,
                                 const CPlvLineSegBuf* seg) const
{
    if (!para || !seg)
        return false;
    // Bounded by the stored records, so a line whose end mark is missing ends with the
    // paragraph's layout instead of running past it.
    for (uint32_t n = para->_GetLineSegIndex(seg); n < para->_GetLineSegCount(); ++n) {
        const CPlvLineSegBuf* cur = para->_GetLineSegBuf(n);
        if (!cur->_GetEmpty() && !_DrawLineSeg(canvas, posCtx, para, cur))
            return false;
        // The end mark is tested for empty segments too, so a line whose last segment is empty
        // still stops here.
        if (cur->_GetLineEnd())
            break;
    }
    return true;
}

// The segment's text starts at x0 on the base line y0, and every run is placed from these two.
// Band and highlight need a view that is not saving a preview; heading and text are drawn without
// one as well.
bool CPlvTextLineDraw::_DrawLineSeg(IPresentCalligraphy* canvas, const PLVPOSCTX& posCtx, CPlvPara* para,
                                    const CPlvLineSegBuf* seg) const
{
    if (!para || !seg)
        return false;
    const CPlvParaShape* paraShape = para->_GetParaShape();
    const uint32_t textAlign = paraShape ? paraShape->_GetTextAlignment() : 0;
    const uint32_t drawAlign = PlvToDrawAlignment(textAlign);
    const uint32_t start = seg->_GetTextPos();
    const uint32_t end = para->_GetLineSegEnd(seg);
    const int64_t x0 = int64_t{seg->_GetHorzPos()} + seg->_GetTextOffset();
    const int64_t y0 = int64_t{seg->_GetVertPos()} + seg->_GetBaseLine();

    if (IPlvDrawView* view = posCtx.m_view; view && !view->_IsSavePreviewMode()) {
        // The band has to be filled before the highlight is drawn, or it would cover it.
        if (posCtx.m_drawFlags & PLVDRAW_LINEBACKGROUND)
            _DrawLineBackground(canvas, posCtx, para, seg);
        if ((view->_GetSelectionMode() & 0xF) == kSelKindText && view->_GetSelCount() > 0)
            _DrawSelection(canvas, posCtx, para, seg);
    }

    // The number or bullet in front of the first line, bounded below where the line's
    // text ends.
    if (seg->_GetHeadingUsed() && paraShape)
        paraShape->_DrawHeading(canvas, m_list, &posCtx, x0, y0, para, seg->_GetTextHeight() - seg->_GetBaseLine());

    const int32_t direction = posCtx.m_vertical ? 1 : 0;
    std::vector<int32_t> positions;
    CKwzCharShapeRun run(para, start, end, false);
    while (run.Next()) {
        const uint32_t s = run._GetStart();
        const uint32_t e = run._GetEnd();
        const CPlvCharShape* shape = para->_GetCharShape(s);
        if (!shape)
            continue;
        // The first run starts at the segment's edge; CellOffset would give it the end of the
        // previous segment's text.
        const int32_t offset = s > start ? CellOffset(para, s) : 0;
        const int64_t x = x0 + offset;
        const int64_t right = x0 + CellOffset(para, e);

        int64_t y = y0;
        int32_t ascent = 0;
        const int32_t height = shape->_GetLineHeight(direction, 1, &ascent, nullptr, nullptr, false, true);
        const int32_t nominal = static_cast<int32_t>(shape->_GetHeight());
        // These alignments shift a run by how far its real ascent or descent exceeds 85 or 15
        // percent of its nominal height. With nominal 1000, ascent 900 and line height 1200,
        // alignment 1 moves it down by 900 - 850 = 50 and alignment 3 up by 300 - 150 = 150.
        if (textAlign == 1)
            y += ascent - _IntMulDiv(nominal, 85, 100);
        else if (textAlign == 3)
            y -= (height - ascent) - _IntMulDiv(nominal, 15, 100);

        if (run._GetChar() >= 32) {
            positions.resize(run._GetLen());
            // These offsets count from the segment's left edge, not from the run's start, which is
            // why the run's own offset is passed along with them.
            for (uint32_t i = 0; i < run._GetLen(); ++i)
                positions[i] = para->_GetDxDtBuf(1, s + i);
            PlvDrawText(canvas, &posCtx, x, y, reinterpret_cast<const wchar_t*>(para->_GetTextBuf(s)),
                        static_cast<int32_t>(run._GetLen()), *shape, drawAlign, false, positions.data(), offset, 0,
                        nullptr);
        } else if (!para->_DrawHook()) {
            // A refusal here gives up the rest of the segment and, through _DrawLine, the rest of
            // the line.
            return false;
        }
        // Control runs get here too, so underline and strikeout continue across them.
        if (shape->_GetUnderlineShape() != 0)
            _DrawUnderline(canvas, posCtx, x, right, *shape, seg);
        if (shape->_GetStrikeoutType() != 0)
            _DrawStrikeout(canvas, posCtx, x, right, *shape, drawAlign, seg);
    }

    // The hyphen is not a cell of the paragraph: it borrows the shape of the last cell and stands
    // at that cell's far edge, on the unshifted base line. The test of end keeps end - 1 from
    // wrapping below zero.
    if (seg->_GetHyphenated() && end > 0) {
        if (const CPlvCharShape* shape = para->_GetCharShape(end - 1))
            PlvDrawText(canvas, &posCtx, x0 + CellOffset(para, end), y0, L"-", 1, *shape, drawAlign, false, nullptr, 0,
                        0, nullptr);
    }
    return true;
}

bool CPlvTextLineDraw::_GetLineBand(CPlvPara* para, const CPlvLineSegBuf* seg, int64_t& top, int64_t& bottom,
                                    int32_t& height) const
{
    if (!para || !seg)
        return false;
    CPlvParaLineGrid grid;
    if (!grid._Calc(m_list, para, para->_GetLineNo(seg->_GetTextPos())))
        return false;
    // The band covers the spacing before and after the line, while height reports the line alone.
    // With a segment at 5000, margin 100, spacing 200 before and 300 after and height 1000, the
    // band runs from 4700 to 6200.
    top = int64_t{seg->_GetVertPos(false)} - grid.GetLineMgn() - grid.GetPrevSp();
    bottom = top + grid.GetPrevSp() + grid.GetHeight() + grid.GetNextSp();
    height = grid.GetHeight();
    return true;
}

void CPlvTextLineDraw::_DrawLineBackground(IPresentCalligraphy* canvas, const PLVPOSCTX& posCtx, CPlvPara* para,
                                           const CPlvLineSegBuf* seg) const
{
    int64_t top = 0;
    int64_t bottom = 0;
    int32_t height = 0;
    if (!canvas || !_GetLineBand(para, seg, top, bottom, height))
        return;
    const CPlvParaShape* paraShape = para->_GetParaShape();
    if (!paraShape)
        return;
    const int64_t x0 = int64_t{seg->_GetHorzPos()} + seg->_GetTextOffset();
    int64_t right = x0 + seg->_GetHorzSize();
    // This alignment measures the band from the column width instead of the segment. From x0 1000
    // with column width 10000 and margins of 700 left and 500 right it ends at 9800; otherwise a
    // segment 8000 wide would end at 8500.
    if (paraShape->_GetAlignType() == kAlignDistribute)
        right = x0 + posCtx.m_colWidth - paraShape->_GetValueURCLeftMargin(m_list);
    right -= paraShape->_GetValueURCRightMargin(m_list);

    // The shape of the segment's first cell decides the colour of the whole band.
    const CPlvCharShape* shape = para->_GetCharShape(seg->_GetTextPos());
    // Scheme colours resolve here once the sheet's palette reaches text drawing.
    const bool greyText =
        shape && Present::Util::RawColorUtil::ToCOLORREF(shape->_GetTextColor(), nullptr) == kBandGreyRef;
    canvas->_FillRect(posCtx._TextToAbs(tagRECT{x0, top, right, bottom}),
                      greyText ? PLV_LINEBAND_WHITE : PLV_LINEBAND_GREY);
}

void CPlvTextLineDraw::_DrawSelection(IPresentCalligraphy* canvas, const PLVPOSCTX& posCtx, CPlvPara* para,
                                      const CPlvLineSegBuf* seg) const
{
    IPlvDrawView* view = posCtx.m_view;
    int64_t top = 0;
    int64_t bottom = 0;
    int32_t height = 0;
    // The list is needed here both for the line grid and to tell whether a selection belongs to
    // this text.
    if (!canvas || !view || !m_list || !_GetLineBand(para, seg, top, bottom, height))
        return;
    // Positions of different paragraphs compare by the paragraph numbers.
    m_list->_UpdateParaInfo();
    const CKwzParaPos lineStart(para, seg->_GetTextPos());
    const CKwzParaPos lineEnd(para, para->_GetLineSegEnd(seg));
    const int64_t x0 = int64_t{seg->_GetHorzPos()} + seg->_GetTextOffset();
    const bool wholeLine = seg->_GetLineBegin() && seg->_GetLineEnd();

    const int32_t count = view->_GetSelCount();
    for (int32_t i = 0; i < count; ++i) {
        PLVTEXTSEL sel;
        if (!view->_GetTextSel(i, sel) || sel.start._GetList() != m_list || sel.end._GetList() != m_list)
            continue;
        // A selection made backwards runs from its end.
        CKwzParaPos selStart = sel.start;
        CKwzParaPos selEnd = sel.end;
        if (selEnd < selStart)
            std::swap(selStart, selEnd);
        if (!PlvIsParaPosCollided(selStart, selEnd, lineStart, lineEnd))
            continue;

        // For a line of cells 10 to 19 and a selection from 12 to 15, the left edge is the entry
        // of cell 11 and the right edge that of cell 14. A selection that began on an earlier line
        // starts at the segment's edge.
        const int64_t left = selStart > lineStart ? x0 + CellOffset(para, selStart._GetPos()) : x0;
        int64_t right;
        // A selection ending exactly at the line's start has width 0 here; looking up its offset
        // would read the previous segment's entry.
        if (lineEnd > selEnd)
            right = x0 + (lineStart._GetPos() < selEnd._GetPos() ? CellOffset(para, selEnd._GetPos()) : 0);
        else
            right = x0 + CellOffset(para, lineEnd._GetPos());
        // The paragraph mark shows selected as a third of the line height.
        const bool emptyLine = right <= left && wholeLine;
        // The mark counts as selected only when the selection goes on past the paragraph's end.
        // The extra third is added once even if the line is also empty: 400 for a height of 1200.
        const bool markSelected = para->_IsEndPos(lineEnd._GetPos()) && seg->_GetLineEnd() && selEnd > lineEnd;
        if (emptyLine || markSelected)
            right += height / 3;
        canvas->DrawHighlight(posCtx._TextToAbs(tagRECT{left, top, right, bottom}));
    }
}

bool CPlvTextLineDraw::_GetUnderlinePoints(const PLVPOSCTX& posCtx, int64_t x1, int64_t x2, const CPlvLineSegBuf* seg,
                                           tagPOINT& from, tagPOINT& to)
{
    if (!seg)
        return false;
    // The line lies at the bottom of the segment's text height, not at the base line, so runs of
    // different sizes in a segment share one underline level.
    const int64_t y = int64_t{seg->_GetVertPos()} + seg->_GetTextHeight();
    from = posCtx._TextToAbs(tagPOINT{x1, y});
    to = posCtx._TextToAbs(tagPOINT{x2, y});
    return ClipToPage(posCtx, from, to);
}

// The height is chosen from the base line by alignment, then shifted for raised or lowered text,
// then by 17 percent of the shape's height in horizontal text. For a height of 1000 in the default
// case this gives 400 up and 170 down, so 230 above the base line.
bool CPlvTextLineDraw::_GetStrikeoutPoints(const PLVPOSCTX& posCtx, int64_t x1, int64_t x2, const IKwzCharShape& shape,
                                           uint32_t drawAlign, const CPlvLineSegBuf* seg, tagPOINT& from, tagPOINT& to)
{
    if (!seg)
        return false;
    const int32_t h = shape._CalcHeight();
    const int64_t y0 = int64_t{seg->_GetVertPos()} + seg->_GetBaseLine();
    int64_t y;
    switch (drawAlign) {
        case PLVDRAWALIGN_TOP: y = y0 + h / 2; break;
        case PLVDRAWALIGN_CENTER: y = y0; break;
        case PLVDRAWALIGN_BOTTOM: y = y0 - h / 2; break;
        default: y = y0 - (posCtx.m_vertical ? _IntMulDiv(h, 1, 100) : _IntMulDiv(h, 40, 100)); break;
    }
    // For a height of 1000 the step is (640 + 5) / 10 = 64. Superscript raises the line by 192 and
    // subscript lowers it by 100 + 64 = 164.
    const int32_t scriptStep = (_IntMulDiv(h, 16, 25) + 5) / 10;
    if (shape._GetSuperscript())
        y -= scriptStep * 3;
    else if (shape._GetSubscript())
        y += (h + 5) / 10 + scriptStep;
    if (!posCtx.m_vertical)
        y += _IntMulDiv(h, 17, 100);

    from = posCtx._TextToAbs(tagPOINT{x1, y});
    to = posCtx._TextToAbs(tagPOINT{x2, y});
    return ClipToPage(posCtx, from, to);
}

void CPlvTextLineDraw::_DrawUnderline(IPresentCalligraphy* canvas, const PLVPOSCTX& posCtx, int64_t x1, int64_t x2,
                                      const IKwzCharShape& shape, const CPlvLineSegBuf* seg) const
{
    tagPOINT from{};
    tagPOINT to{};
    // The point calculation also refuses a missing segment, so seg can be used below.
    if (x1 >= x2 || !_GetUnderlinePoints(posCtx, x1, x2, seg, from, to))
        return;
    PlvDrawUnderline(canvas, from.x, from.y, to.x, to.y, shape, true, seg->_GetTextHeight());
}

void CPlvTextLineDraw::_DrawStrikeout(IPresentCalligraphy* canvas, const PLVPOSCTX& posCtx, int64_t x1, int64_t x2,
                                      const IKwzCharShape& shape, uint32_t drawAlign, const CPlvLineSegBuf* seg) const
{
    tagPOINT from{};
    tagPOINT to{};
    // An empty span is dropped before any point is calculated, and a missing segment is refused by
    // the calculation itself.
    if (x1 >= x2 || !_GetStrikeoutPoints(posCtx, x1, x2, shape, drawAlign, seg, from, to))
        return;
    PlvDrawStrikeout(canvas, from.x, from.y, to.x, to.y, shape, seg->_GetTextHeight());
}

bool CPlvTextLineDraw::_ScanLine(CPlvDrawScanCtx& scan, PLVPOSCTX& posCtx, CPlvPara* para, uint32_t line,
                                 const CPlvLineSegBuf* seg, bool last) const
{
    if (!para || !seg)
        return false;
    // The scan is asked before any segment is visited, so a skipped line costs no walk over its
    // cells.
    const int answer = scan._OnLine(posCtx, para, line, last);
    if (answer == PLVSCAN_SKIP)
        return true;
    if (answer != PLVSCAN_ENTER)
        return false;
    for (uint32_t n = para->_GetLineSegIndex(seg); n < para->_GetLineSegCount(); ++n) {
        const CPlvLineSegBuf* cur = para->_GetLineSegBuf(n);
        if (!cur->_GetEmpty() && !_ScanLineSeg(scan, posCtx, para, cur))
            return false;
        if (cur->_GetLineEnd())
            break;
    }
    return true;
}

// Cells are walked by character size, so a control that takes several cells is visited once, at
// its first. Both the segment's end and the paragraph's cell count bound the walk.
bool CPlvTextLineDraw::_ScanLineSeg(CPlvDrawScanCtx& scan, PLVPOSCTX& posCtx, CPlvPara* para,
                                    const CPlvLineSegBuf* seg) const
{
    if (!para || !seg)
        return false;
    const uint32_t start = seg->_GetTextPos();
    const uint32_t end = para->_GetLineSegEnd(seg);
    const int64_t x0 = int64_t{seg->_GetHorzPos()} + seg->_GetTextOffset();
    const int64_t y0 = int64_t{seg->_GetVertPos()} + seg->_GetBaseLine();
    for (uint32_t i = start; i < end && i < para->_GetCharCount(); i += para->_GetCharSize(i)) {
        const uint32_t code = para->_GetChar(i);
        // The mask has one bit for each control code, so code 11 is looked up in bit 11. Codes
        // from 32 up must be ruled out first, since shifting a 32-bit value that far is undefined.
        if (code >= 32 || ((KWZ_CTRLMASK_OBJECT >> code) & 1) == 0)
            continue;
        // Only an object that stands in the line as a box of its own is a place a scan can
        // find; a field's result is text and is found through its lines.
        CPlvTextCtrl* ctrl = para->_GetTextCtrl(i);
        if (ctrl == nullptr || !ctrl->_IsInlineBox())
            continue;
        // An object at the segment's first cell takes offset 0, for the same reason as a first run
        // in drawing.
        const tagPOINT point{x0 + (i > start ? CellOffset(para, i) : 0), y0};
        const int answer = scan._OnCtrl(posCtx, point, CPlvListPos(scan._GetCurList(), para, i));
        // Entering and skipping both go on to the next control, as a control has no segments to
        // walk here; any other answer ends the scan of the line.
        if (answer != PLVSCAN_ENTER && answer != PLVSCAN_SKIP)
            return false;
    }
    return true;
}
