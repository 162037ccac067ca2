// A caret place against the laid-out lines of its paragraph: the stop under a
// horizontal position, and the horizontal position of the caret.
#include <cstdlib>
#include <limits>

#include "engine/model/nerve/CPlvLoCtx.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/measure/CKwzLineSegBuf.h"
#include "engine/text/measure/PlvLengthURC.h"
#include "engine/text/para/CPlvPara.h"

namespace {

// Whether some cell of the segment may be edited on a protected sheet.
bool HasEditableCell(CPlvList* list, CPlvPara* para, const CKwzLineSegBuf* seg)
{
    const uint32_t end = para->_GetLineSegEnd(seg);
    for (uint32_t i = seg->_GetTextPos(); i < end; i += KwzCellGroupSize(para->_GetChar(i)))
        if (list->_IsEditablePos(para, i))
            return true;
    return false;
}

}  // namespace

int CPlvListPos2::_HitTestLine(const CPlvLoCtx* ctx, uint32_t line, int32_t x, bool editOnly)
{
    CPlvList* list = _GetList();
    auto* para = static_cast<CPlvPara*>(_GetPara());
    if (list == nullptr || para == nullptr || line >= para->_GetLineCount())
        return 0;
    const CKwzLineSegBuf* first = para->_GetLineSeg(line);
    if (first == nullptr)
        return 0;
    const uint32_t firstIndex = para->_GetLineSegIndex(first);
    const uint32_t count = para->_GetLineSegCountOfLine(first);

    // On a protected sheet an edit lands only in editable text, when the line has any.
    bool restrict = false;
    CPlvRootNerve* root = list->_GetRootNerve();
    if (editOnly && root != nullptr && root->_UpdateLinkIfDirty()) {
        for (uint32_t s = 0; s < count; ++s) {
            CPlvLineSegBuf* seg = para->_GetLineSegBuf(firstIndex + s);
            if (seg == nullptr || seg->_GetEmpty())
                continue;
            const bool editable = HasEditableCell(list, para, seg);
            seg->_SetProcessed(editable);
            restrict = restrict || editable;
        }
    }

    // The nearest segment; distances in 64 bits, so that pages far out cannot overflow.
    const CKwzLineSegBuf* chosen = nullptr;
    int64_t nearest = std::numeric_limits<int64_t>::max();
    for (uint32_t s = 0; s < count && nearest != 0; ++s) {
        const CKwzLineSegBuf* seg = para->_GetLineSegBuf(firstIndex + s);
        if (seg == nullptr || seg->_GetEmpty() || (restrict && !seg->_GetProcessed()))
            continue;
        const int64_t start = seg->_GetHorzPos();
        const int64_t end = start + seg->_GetHorzSize();
        const int64_t distance = x < start ? start - x : x >= end ? x - end : 0;
        if (distance < nearest) {
            nearest = distance;
            chosen = seg;
        }
    }
    if (chosen == nullptr)
        return 0;

    int64_t x0 = int64_t{chosen->_GetHorzPos()} + chosen->_GetTextOffset();
    int result = x < x0 ? -1 : 0;
    const uint32_t segStart = chosen->_GetTextPos();
    const uint32_t segEnd = para->_GetLineSegEnd(chosen);
    bool found = false;
    uint32_t best = 0;
    int64_t bestDistance = 0;
    for (uint32_t i = segStart; i < segEnd;) {
        const uint32_t next = i + KwzCellGroupSize(para->_GetChar(i));
        const int64_t width =
            int64_t{para->_GetDxDtBuf(1, i)} - (i > segStart ? int64_t{para->_GetDxDtBuf(1, i - 1)} : 0);
        if (restrict) {
            const int64_t d = x - (x0 + width / 2);
            if (list->_IsEditablePos(para, i) && (!found || std::llabs(d) < std::llabs(bestDistance))) {
                found = true;
                best = i;
                bestDistance = d;
                if (d >= 0 && width != 0) {
                    best = next;
                    if (x < x0 + width)
                        break;
                }
            }
        } else if (x <= x0 + width) {
            found = true;
            best = width != 0 && x >= x0 + width / 2 ? next : i;
            break;
        }
        x0 += width;
        i = next;
    }
    if (!found) {
        best = segEnd;
        result = 1;
    }
    _Set(list, para, best);
    _AdjustCaretPos(ctx != nullptr && ctx->_GetCtrlMarks());
    if ((result == 1 || _GetPos() >= segEnd) && _GetPos() != segStart)
        _SetCharEndAtLine(line);
    return result;
}

int32_t CPlvListPos2::_GetCaretHorzPos() const
{
    const auto* para = static_cast<const CPlvPara*>(_GetPara());
    if (para == nullptr)
        return 0;
    uint32_t index = _GetPos();
    if (_GetCharEnd() && index > 0) {
        CKwzParaPos before(_GetPara(), index);
        before._PrevPos();
        index = before._GetPos();
    }
    const CKwzLineSegBuf* seg = para->_GetLineSegBufWithPos(index);
    if (seg == nullptr)
        return 0;
    const uint32_t start = seg->_GetTextPos();
    int64_t left = index > start ? para->_GetDxDtBuf(1, index - 1) : 0;
    // With char end the caret stands at the right edge of the cell before it: at the end
    // of a hyphenated segment after the last character, not after the hyphen drawn there
    // (its width is no cell's).
    if (_GetCharEnd())
        left += para->_GetDxDtBuf(0, index);
    return PlvClampLength32(int64_t{seg->_GetHorzPos()} + seg->_GetTextOffset() + left);
}

void CPlvListPos2::_SetCharEndAtLine(uint32_t line)
{
    _SetCharEnd(false);
    const CKwzPara* para = _GetPara();
    if (para == nullptr)
        return;
    const uint32_t index = _GetPos();
    if (index > 0 && para->_GetChar(index - 1) == KWZ_CH_LINEBREAK) {
        _PrevPos();
        return;
    }
    if (line + 1 < para->_GetLineCount() && index == para->_GetLineStart(line + 1))
        _SetCharEnd(true);
}
