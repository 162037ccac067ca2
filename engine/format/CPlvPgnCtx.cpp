/*
 * Keeps what a pagination run knows about the page being filled: its size and limits, the text
 * positions of the columns and the floating shapes still waiting. Questions about the page go to
 * the caller's page context when one is set, otherwise to the stored size, the list or the branch
 * container. Text positions and shape lists come in pairs picked by the low bit of kind; for text,
 * 0 is where the page started and 1 is where the run stands, so copying one over the other commits
 * or rewinds. _SetListCount must run before a column can be addressed. Shape lists hold plain
 * pointers and delete nothing.
 */
#include "engine/format/CPlvPgnCtx.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/shape/CPlvShapeHolder.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/model/shape/CPlvShapePlacement.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvUserPgnCtx.h"
#include "engine/text/measure/PlvLengthURC.h"
#include "engine/text/para/CKwzPara.h"

// ---- Shape lists ----------------------------------------------------------------------------

bool CPlvPgnCtx::CPlvShapeList::_Add(CPlvShapePlacement* placement)
{
    const size_t at = static_cast<size_t>(m_count);
    // m_count can be below the vector's size, because _Reset leaves old entries in place. After a
    // reset of a list with 3 slots, the next three adds overwrite slots 0 to 2 and only the fourth
    // grows the vector.
    if (at < m_items.size()) {
        m_items[at] = placement;
    } else {
        try {
            m_items.push_back(placement);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    ++m_count;
    return true;
}

// A failed add leaves the placements added so far in this list and the other list untouched. The
// other list must not be this one: the loop rereads its count, which every add would raise.
bool CPlvPgnCtx::CPlvShapeList::_Append(CPlvShapeList& other, bool empty)
{
    for (int32_t i = 0; i < other.m_count; ++i)
        if (!_Add(other._Get(i)))
            return false;
    if (empty)
        other._Reset();
    return true;
}

bool CPlvPgnCtx::CPlvShapeList::_Copy(CPlvShapeList& other, bool empty)
{
    // Resetting comes first, so a list copied onto itself would end up empty.
    _Reset();
    return _Append(other, empty);
}

void CPlvPgnCtx::CPlvShapeList::_Invalidate(int32_t page)
{
    // The clamp has to precede the narrowing: page -1 becomes 0 here, where a bare cast would turn
    // it into 65535 and leave nearly every page remembered.
    const uint16_t from = static_cast<uint16_t>(std::clamp<int32_t>(page, 0, PLVPLACEMENT_NO_PAGE));
    for (int32_t i = 0; i < m_count; ++i) {
        CPlvShapePlacement* placement = _Get(i);
        if (CPlvShapeObject* shape = placement != nullptr ? placement->_GetShapeObject() : nullptr)
            shape->_ResetPageShown(placement, from);
    }
    _Reset();
}

CPlvShapePlacement* CPlvPgnCtx::CPlvShapeList::_Remove(int32_t index)
{
    if (index < 0 || index >= m_count)
        return nullptr;
    CPlvShapePlacement* placement = _Get(index);
    // Erasing keeps the order of the rest, so removing index 0 repeatedly hands out placements in
    // the order they were added, until the null for an empty list ends the loop.
    m_items.erase(m_items.begin() + index);
    --m_count;
    return placement;
}

// ---- Page limits ------------------------------------------------------------------------------

int32_t CPlvPgnCtx::_GetLimitSegmentWidth() const
{
    return m_userPgnCtx != nullptr ? m_userPgnCtx->_GetUserValue() : -1;
}

bool CPlvPgnCtx::_GetFixedLayout() const
{
    return m_userPgnCtx != nullptr && m_userPgnCtx->_IsFixedLayout();
}

int32_t CPlvPgnCtx::_GetHorzLimit() const
{
    return m_userPgnCtx != nullptr ? m_userPgnCtx->_GetHorzLimit() : m_pageWidth;
}

int32_t CPlvPgnCtx::_GetVertLimit() const
{
    return m_userPgnCtx != nullptr ? m_userPgnCtx->_GetVertLimit() : m_pageHeight;
}

bool CPlvPgnCtx::_MorePagePossible() const
{
    if (m_userPgnCtx != nullptr)
        return m_userPgnCtx->_IsMorePagePossible(static_cast<int32_t>(m_pageIndex));
    return m_list != nullptr && m_list->_IsListAble(PLVLIST_MORE_PAGES) != 0;
}

bool CPlvPgnCtx::_CheckVertLimit(int32_t y, bool strict) const
{
    // Without a page context strict has no effect and the bottom edge itself is off the page: with
    // a height of 1000, 999 passes and 1000 does not.
    return m_userPgnCtx != nullptr ? m_userPgnCtx->_CheckVertLimit(y, strict) : y < m_pageHeight;
}

bool CPlvPgnCtx::_IsColType(uint32_t type) const
{
    if (m_colDef == nullptr)
        return type == 0;
    // Such a definition answers to type 1 only, so asking for its own type 0 yields false while
    // balancing is forced.
    if ((m_forcedBalance & 1) != 0 && m_colDef->_GetType() == 0 && m_colDef->_GetCount() > 1)
        return type == 1;
    return m_colDef->_IsType(type);
}

bool CPlvPgnCtx::_IsLastColP() const
{
    return _IsColType(2) || m_colIndex + 1 >= m_colCount;
}

bool CPlvPgnCtx::_InitPageSize()
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t margins[4] = {};
    bool got = false;
    if (m_userPgnCtx != nullptr)
        got = m_userPgnCtx->_GetPaperInfo(static_cast<int32_t>(m_pageIndex), &width, &height, margins);
    else if (m_list != nullptr)
        got = m_list->_GetPaperInfo(static_cast<int32_t>(m_pageIndex), &width, &height, margins);
    // The answers were collected in locals, so a failure leaves the previous page's size and
    // margins in force.
    if (!got)
        return false;
    // Only the two sizes trade places; the margins are stored in the order they were received.
    if (m_vertText != 0)
        std::swap(width, height);
    m_pageWidth = width;
    m_pageHeight = height;
    std::copy_n(margins, 4, m_margins);
    return true;
}

bool CPlvPgnCtx::_InitNervePageSize()
{
    // The root container is tested before the page context, so its page stays unbounded even when
    // the caller supplies one. Adding to these sizes overflows 32 bits unless the sum is made in a
    // wider type.
    if (m_nerve != nullptr && m_nerve->_IsRootNerve()) {
        m_pageWidth = std::numeric_limits<int32_t>::max();
        m_pageHeight = std::numeric_limits<int32_t>::max();
        std::fill_n(m_margins, 4, 0);
        return true;
    }
    int32_t width = 0;
    int32_t height = 0;
    int32_t margins[4] = {};
    bool got = false;
    if (m_userPgnCtx != nullptr)
        got = m_userPgnCtx->_GetPaperInfo(static_cast<int32_t>(m_pageIndex), &width, &height, margins);
    else if (m_nerve != nullptr)
        got = m_nerve->_GetPageInfo(static_cast<int32_t>(m_pageIndex), &width, &height, margins);
    if (!got)
        return false;
    m_pageWidth = width;
    m_pageHeight = height;
    std::copy_n(margins, 4, m_margins);
    return true;
}

int32_t CPlvPgnCtx::_GetShapeTextLen(int32_t height) const
{
    if (m_shapeHolder == nullptr || m_shapeHolder->_IsEmpty())
        return height;
    const int64_t edge = m_shapeHolder->_GetMaxVertEnd(m_vertText != 0, m_colBegin, m_colEnd);
    // The edge is measured on the page and the height from the division's top. With a top of 1000
    // and a height of 500, an edge at 1800 gives 800, while one at 1400 leaves 500. The sum is
    // made in 64 bits so that large values do not overflow.
    if (edge > 0 && int64_t{m_divisionTop} + height < edge)
        return PlvClampLength32(edge - m_divisionTop);
    return height;
}

// ---- Text lists -------------------------------------------------------------------------------

uint32_t CPlvPgnCtx::_ColumnOf(int32_t column) const
{
    // The result is not checked against m_listCount; callers that index with it must do that.
    if (column < 0)
        return _IsColType(2) ? m_colIndex : 0;
    return static_cast<uint32_t>(column);
}

uint32_t CPlvPgnCtx::_GetColumnsInUse() const
{
    // Before _SetListCount has run this is 0 rather than 1, so loops over the columns in use touch
    // no storage.
    return _IsColType(2) ? m_listCount : std::min<uint32_t>(m_listCount, 1);
}

bool CPlvPgnCtx::_IsTextMoved() const
{
    for (uint32_t c = 0; c < _GetColumnsInUse(); ++c) {
        const CKwzParaPos& start = m_textLists[0][c];
        const CKwzParaPos& now = m_textLists[1][c];
        if (start._GetPara() != now._GetPara() || start._GetPos() != now._GetPos())
            return true;
    }
    return false;
}

CKwzParaPos* CPlvPgnCtx::_GetTextList(int kind, int32_t column)
{
    const uint32_t c = _ColumnOf(column);
    // Columns past m_listCount answer null even when storage for them remains from an earlier
    // division. The pointer lasts only until _SetListCount grows the vectors.
    return c < m_listCount ? &m_textLists[kind & 1][c] : nullptr;
}

const CKwzParaPos* CPlvPgnCtx::_GetTextList(int kind, int32_t column) const
{
    const uint32_t c = _ColumnOf(column);
    return c < m_listCount ? &m_textLists[kind & 1][c] : nullptr;
}

CKwzPara* CPlvPgnCtx::_GetFollowingPara(int kind) const
{
    const uint32_t columns = _GetColumnsInUse();
    const CKwzParaPos* pos = columns > 0 ? _GetTextList(kind, static_cast<int32_t>(columns - 1)) : nullptr;
    // The paragraph is checked here because _GetParaAfter follows it without a test of its own.
    return pos != nullptr && pos->_GetPara() != nullptr ? _GetParaAfter(*pos) : nullptr;
}

CKwzPara* CPlvPgnCtx::_GetParaAfter(const CKwzParaPos& pos)
{
    return pos._IsPrevLast() ? pos._GetPara() : pos._GetPara()->_GetNext();
}

void CPlvPgnCtx::_SetTextList(int kind, CKwzPara* para, uint32_t index, int32_t column)
{
    // A column out of range is ignored without notice to the caller.
    if (CKwzParaPos* pos = _GetTextList(kind, column))
        pos->_Set(para, index);
}

void CPlvPgnCtx::_SetTextList(int kind, const CKwzParaPos& pos, int32_t column)
{
    _SetTextList(kind, pos._GetPara(), pos._GetPos(), column);
}

void CPlvPgnCtx::_CopyTextList(int kind)
{
    if ((kind & 1) != 0)
        m_textLists[0] = m_textLists[1];
    else
        m_textLists[1] = m_textLists[0];
}

bool CPlvPgnCtx::_IsTextFinished(int kind) const
{
    const std::vector<CKwzParaPos>& list = m_textLists[kind & 1];
    for (uint32_t c = 0; c < _GetColumnsInUse(); ++c) {
        const CKwzParaPos& pos = list[c];
        // This test comes before the paragraph test, so a column with no text of its own counts as
        // finished whatever its paragraph; otherwise a null paragraph counts as unfinished.
        if (pos._GetPos() == PLVTEXTLIST_PREV_END)
            continue;
        if (pos._GetPara() == nullptr || !pos._GetPara()->_IsLastPos(pos._GetPos()))
            return false;
    }
    return true;
}

// ---- Shape lists -------------------------------------------------------------------------------

bool CPlvPgnCtx::_SetListCount(uint32_t n)
{
    n = std::min(n, PLVCOLDEF_MAX_COUNT);
    // The storage only grows: a division of fewer columns later on the page must not
    // lose where the page's first division started its other columns, which a page laid
    // out again restarts from.
    if (n > m_textLists[0].size()) {
        try {
            m_textLists[0].resize(n);
            m_textLists[1].resize(n);
            m_colShapes[0].resize(n);
            m_colShapes[1].resize(n);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    m_listCount = n;
    return true;
}

void CPlvPgnCtx::_ResetShapeLists(int kind)
{
    // Covers every stored column, also those past m_listCount, so nothing carried from a wider
    // division survives a reset.
    for (CPlvShapeList& list : m_colShapes[kind & 1])
        list._Reset();
    m_pageShapes[kind & 1]._Reset();
}

void CPlvPgnCtx::_InvalidateShapeLists(int kind, int32_t page)
{
    for (CPlvShapeList& list : m_colShapes[kind & 1])
        list._Invalidate(page);
    m_pageShapes[kind & 1]._Invalidate(page);
}

bool CPlvPgnCtx::_AddShape(int kind, CPlvShapePlacement* placement, int32_t column)
{
    CPlvShapeObject* shape = placement != nullptr ? placement->_GetShapeObject() : nullptr;
    if (shape != nullptr && shape->_IsLocal()) {
        const uint32_t c = _ColumnOf(column);
        // False here means the column does not exist, not that memory ran out; the placement is
        // then in no list. A null placement, or one without a shape object, goes to the page list
        // instead.
        if (c >= m_listCount)
            return false;
        return m_colShapes[kind & 1][c]._Add(placement);
    }
    return m_pageShapes[kind & 1]._Add(placement);
}

bool CPlvPgnCtx::_CopyShapeLists(int kind, bool withPage, bool empty)
{
    std::vector<CPlvShapeList>& from = m_colShapes[kind & 1];
    std::vector<CPlvShapeList>& to = m_colShapes[(kind & 1) ^ 1];
    // Every column kept: the carried shapes of a page's first division survive a later
    // division of fewer columns, for a page laid out again.
    for (size_t c = 0; c < from.size(); ++c)
        if (!to[c]._Copy(from[c], empty))
            return false;
    // Without withPage the page lists of both kinds stay as they are. A failure above returns
    // earlier, with the columns before it already copied and, if asked, emptied.
    return !withPage || m_pageShapes[(kind & 1) ^ 1]._Copy(m_pageShapes[kind & 1], empty);
}

bool CPlvPgnCtx::_CopyToTempShapeList(int kind, bool pageList)
{
    if (pageList)
        return m_tempShapes._Copy(m_pageShapes[kind & 1], true);
    const uint32_t c = _ColumnOf(-1);
    if (c >= m_listCount) {
        // The temporary list is emptied even without a column to copy, so that a caller draining
        // it does not meet placements from an earlier use.
        m_tempShapes._Reset();
        return true;
    }
    return m_tempShapes._Copy(m_colShapes[kind & 1][c], true);
}

bool CPlvPgnCtx::_HasShapeList(int kind) const
{
    const std::vector<CPlvShapeList>& lists = m_colShapes[kind & 1];
    // Looks only at the columns in use, so shapes kept in columns past them do not count as
    // waiting.
    for (uint32_t c = 0; c < _GetColumnsInUse(); ++c)
        if (lists[c]._GetCount() > 0)
            return true;
    return false;
}

CPlvSomaNote* CPlvPgnCtx::_GetNextSomaNote(const CPlvSomaNote* note) const
{
    for (size_t i = 0; i < m_notes.size(); ++i) {
        if (m_notes[i] == note)
            return i + 1 < m_notes.size() ? m_notes[i + 1] : nullptr;
    }
    // A note that was not collected gets the same null as the last one, so a walk cannot tell the
    // two apart.
    return nullptr;
}
