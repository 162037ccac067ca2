/*
 * Measures the advances of a paragraph's cells lazily, in order, into one vector that runs without
 * gaps from the start index, so a cell's slot is its index minus that start. A query past the
 * cached end makes the fill resume at the first uncached cell, gather cells of one character shape
 * into groups and have each group measured straight into the vector. It stops at the first group
 * boundary beyond the queried cell. Measuring needs a paragraph and a shape table, so a cache that
 * has only been constructed must be aimed before it can answer for text.
 */
#include "engine/text/measure/CPlvCharWidthCtx.h"

#include <algorithm>
#include <new>

#include "engine/text/char/IKwzCharShape.h"
#include "engine/text/measure/CKwzCharShapeMeasure.h"
#include "engine/text/measure/PlvCharWidths.h"
#include "engine/text/para/CKwzPara.h"
#include "foundation/KwzPlatform.h"

namespace {

// A group is measured in one call of at most this many cells, so that a query near the
// start of a paragraph measures little more than the word it falls in.
constexpr uint32_t kMaxGroup = 128;
// A space ends a group once it holds more than this many cells.
constexpr uint32_t kMinGroupAtSpace = 3;
// Spare entries reserved whenever the cache grows.
constexpr uint32_t kGrowSpare = 48;

bool IsSpace(uint32_t ch)
{
    return ch == 0x20 || ch == 0x3000;
}

}  // namespace

CPlvCharWidthCtx::CPlvCharWidthCtx(IPresentContext* context, CKwzPara* para, uint32_t start, uint8_t direction)
    : m_pContext(context), m_pPara(para), m_nStart(start), m_nDirection(direction)
{
}

CPlvCharWidthCtx::~CPlvCharWidthCtx()
{
    _ReleasePresentContext();
}

void CPlvCharWidthCtx::_Set(IKwzShapeTbl<IKwzCharShape>* shapeTbl, IKwzFontList* fontList, IPresentContext* context,
                            CKwzPara* para, uint32_t start, uint8_t direction)
{
    m_pShapeTbl = shapeTbl;
    m_pFontList = fontList;
    if (context == m_pContext && para == m_pPara) {
        // With start 10 and 20 advances the cache covers cells 10 to 29. A new start of 15 drops
        // five entries and keeps 15 to 29, while 30 or 5 empties it, because the vector has to
        // begin exactly at the start.
        const uint64_t end = uint64_t{m_nStart} + m_advances.size();
        if (start > m_nStart && start < end)
            m_advances.erase(m_advances.begin(), m_advances.begin() + (start - m_nStart));
        else if (start != m_nStart)
            m_advances.clear();
    } else {
        _SetPresentContext(context);
        m_pPara = para;
        m_advances.clear();
    }
    m_nStart = start;
    m_nDirection = direction;
}

int32_t CPlvCharWidthCtx::_GetWidth(uint32_t index)
{
    if (index < m_nStart)
        return 0;
    if (index - m_nStart < m_advances.size())
        return _GetItem(index);
    // The fill also succeeds when it runs out of paragraph before reaching index, so the size is
    // tested again before the entry is read.
    if (!_Fill(index) || index - m_nStart >= m_advances.size())
        return 0;
    return _GetItem(index);
}

IPresentContext* CPlvCharWidthCtx::_GetPresentContext()
{
    _PreparePresentContext();
    return m_pContext;
}

void CPlvCharWidthCtx::_SetPresentContext(IPresentContext* context)
{
    // Handing back the context the cache made itself must change nothing: releasing first would
    // free the very context being set.
    if (context == m_pContext)
        return;
    _ReleasePresentContext();
    m_pContext = context;
}

void CPlvCharWidthCtx::_ReleasePresentContext()
{
    // A context the caller handed in stays the caller's to free.
    if (m_bOwnContext)
        PlvReleasePresentContext(m_pContext);
    m_pContext = nullptr;
    m_bOwnContext = false;
}

void CPlvCharWidthCtx::_Clear()
{
    m_advances.clear();
    _ReleasePresentContext();
    m_pPara = nullptr;
}

bool CPlvCharWidthCtx::_PreparePresentContext()
{
    if (m_pContext)
        return true;
    m_pContext = PlvCreatePresentContext();
    // Ownership is recorded only when creation succeeds. A failed attempt leaves a null context,
    // so the next call tries again.
    m_bOwnContext = m_pContext != nullptr;
    return m_bOwnContext;
}

bool CPlvCharWidthCtx::_Grow(uint32_t end)
{
    const size_t n = end - m_nStart;
    if (n <= m_advances.size())
        return true;
    try {
        // Reserving is done by hand to get the spare room: start 10 and end 60 need 50 entries and
        // reserve 98. If memory runs out, the cached entries stay as they were.
        if (n > m_advances.capacity())
            m_advances.reserve(n + kGrowSpare);
        m_advances.resize(n);
    } catch (const std::bad_alloc&) {
        _IntSetLastError(2);
        return false;
    }
    return true;
}

// In "The quick brown" the space at cell 3 finds a group of 3, not more than 3, and joins it. The
// space at cell 9 finds 9 cells, so cells 0 to 8 are measured together and a query for cell 2
// returns there. Closing a full group before another cell joins keeps it within the text buffer of
// _MeasureGroup.
bool CPlvCharWidthCtx::_Fill(uint32_t index)
{
    if (!m_pPara)
        return false;
    m_pPara->_FlushCharShapeBuf();
    const uint32_t cellCount = m_pPara->_GetCharCount();
    bool open = false;
    uint32_t groupStart = 0;
    uint32_t groupCells = 0;
    uint32_t groupShape = 0;
    for (uint32_t b = m_nStart + static_cast<uint32_t>(m_advances.size()); b < cellCount;) {
        const uint32_t ch = m_pPara->_GetChar(b);
        // A control group cut short by the paragraph's end covers only what is there.
        const uint32_t g = std::min(m_pPara->_GetCharSize(b), cellCount - b);
        if (ch < 32) {
            // The open group lies before this control, so it has to be measured first to keep the
            // entries in cell order.
            if (open && !_MeasureGroup(groupStart, groupCells, groupShape))
                return false;
            open = false;
            if (!_Grow(b + g))
                return false;
            std::fill_n(_GetBuf(b), g, 0);
            if (index < b)
                return true;
        } else {
            const uint32_t shape = m_pPara->_GetCharShapeID(b);
            if (!open || groupCells >= kMaxGroup || shape != groupShape ||
                (IsSpace(ch) && groupCells > kMinGroupAtSpace)) {
                if (open && !_MeasureGroup(groupStart, groupCells, groupShape))
                    return false;
                if (index < b)
                    return true;
                open = true;
                groupStart = b;
                groupCells = g;
                groupShape = shape;
            } else {
                groupCells += g;
            }
        }
        b += g;
    }
    // The paragraph's end closes the last group, which no later cell would do.
    return !open || _MeasureGroup(groupStart, groupCells, groupShape);
}

bool CPlvCharWidthCtx::_MeasureGroup(uint32_t first, uint32_t count, uint32_t shapeId)
{
    // The room is made first because the measurer writes directly into the cache.
    if (!_Grow(first + count))
        return false;
    IKwzCharShape* shape = m_pShapeTbl ? m_pShapeTbl->_Get(static_cast<int32_t>(shapeId)) : nullptr;
    bool measured = false;
    if (shape && _PreparePresentContext()) {
        wchar_t text[kMaxGroup];
        for (uint32_t i = 0; i < count; ++i)
            text[i] = static_cast<wchar_t>(m_pPara->_GetChar(first + i));
        measured = CKwzCharShapeMeasure::_MeasureAdvances(*shape, m_pFontList, m_pContext, m_nDirection, text,
                                                          static_cast<int32_t>(count), _GetBuf(first));
    }
    // Dropping the new entries keeps their initial zeros from passing as measured advances, so a
    // later query tries this group again.
    if (!measured)
        m_advances.resize(first - m_nStart);
    return measured;
}
