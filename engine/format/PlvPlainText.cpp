/*
 * Answers yes or no for a run of paragraph cells, a raw character buffer and a range's selection.
 * The selection test narrows the range to one ordered run inside one paragraph and hands it to the
 * run test with the shape comparison off. It writes its outs only after every check has passed, so
 * a refusal leaves the caller's values alone.
 */
#include "engine/format/PlvPlainText.h"

#include "engine/select/range/CPlvRange.h"
#include "engine/select/range/CPlvSelMan.h"
#include "engine/text/list/CPlvListPos.h"

bool _IsPlainTextRun(const CPlvListPos& pos, uint32_t count, bool sameShape)
{
    const CKwzPara* para = pos._GetPara();
    const uint32_t first = pos._GetPos();
    // The sum is taken in 64 bits so that a huge count cannot wrap round and pass as a short run.
    if (para == nullptr || uint64_t{first} + count > para->_GetCharCount())
        return false;
    const uint32_t shape = count > 0 ? para->_GetCharShapeID(first) : 0;
    for (uint32_t i = first; i < first + count; ++i) {
        if (para->_GetChar(i) < 32)
            return false;
        if (sameShape && para->_GetCharShapeID(i) != shape)
            return false;
    }
    return true;
}

bool PlvIsPlainText(const wchar_t* text, uint32_t count)
{
    if (count > PLV_PLAINTEXT_MAX || (count > 0 && text == nullptr))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (static_cast<uint32_t>(text[i]) < 32)
            return false;
    return true;
}

bool PlvGetPlainTextSel(CPlvRange* range, CPlvListPos* pos, uint32_t* length)
{
    if (range == nullptr || (range->_GetSelectionMode() & 0xF) != PLV_SELKIND_TEXT || range->_GetSelCount() != 1)
        return false;
    CPlvSelMan* manager = range->_GetSelMan(0);
    PLVTEXTSEL sel;
    if (manager == nullptr || !manager->_GetTextSel(0, &sel))
        return false;
    if (sel.start._GetList() == nullptr || sel.start._GetList() != sel.end._GetList() ||
        sel.start._GetPara() == nullptr || sel.start._GetPara() != sel.end._GetPara())
        return false;
    // Widening is tried on a copy, so sel keeps the ends read from the manager.
    PLVTEXTSEL widened = sel;
    if (widened._ExpandListSel())
        return false;
    // The end may lie before the start, so the ends are ordered first to keep the unsigned
    // subtraction from wrapping: ends at 9 and 4 give first 4 and count 5.
    const CPlvListPos& first = sel.end < sel.start ? sel.end : sel.start;
    const CPlvListPos& last = sel.end < sel.start ? sel.start : sel.end;
    const uint32_t count = last._GetPos() - first._GetPos();
    if (!_IsPlainTextRun(first, count, false))
        return false;
    *pos = first;
    *length = count;
    return true;
}
