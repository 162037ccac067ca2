/*
 * Works out the four margins and the content area of a page from the paper size, margins, header,
 * footer and gutter. _GetPageLayout calls _GetContentSize, which calls _GetMargins first because
 * the content is what the margins leave of the paper. The margins depend on the text direction,
 * the gutter type and whether the page number is even. The paper is stored as portrait; landscape
 * swaps its two sides when the content is computed, but does not turn the margins.
 */
#include "engine/styles/CPlvPageDef.h"

#include "engine/styles/PLVPGLO.h"

namespace {
// 420 x 297 mm.
constexpr int32_t kDefaultWidth = 119055;
constexpr int32_t kDefaultHeight = 84189;
// Gutter types that differ from the plain left gutter.
constexpr uint32_t kGutterMirrored = 1;
constexpr uint32_t kGutterTopBottom = 2;
}  // namespace

PRESULT CPlvPageDef::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

void CPlvPageDef::_GetDefaultPaperSize(int32_t* width, int32_t* height)
{
    if (width != nullptr)
        *width = kDefaultWidth;
    if (height != nullptr)
        *height = kDefaultHeight;
}

void CPlvPageDef::_Reset()
{
    *this = CPlvPageDef();
    // Has to follow the assignment, which would overwrite the paper size.
    _GetDefaultPaperSize(&m_paperWidth, &m_paperHeight);
}

void CPlvPageDef::_GetMargins(bool evenPage, int32_t* m) const
{
    // Each path below sets all four entries before a top or bottom gutter is added to one of them.
    const uint32_t gutterType = _GetGutterType();
    // Type 2 puts the gutter at the top of odd pages and the bottom of even ones, in
    // every text direction.
    const auto addTopBottomGutter = [&] { m[evenPage ? PLVPAGE_BOTTOM : PLVPAGE_TOP] += m_gutterLen; };
    if (_GetTextDirection() == 0) {
        m[PLVPAGE_TOP] = m_topMargin + m_headerLen;
        m[PLVPAGE_BOTTOM] = m_bottomMargin + m_footerLen;
        if (gutterType == kGutterMirrored && evenPage) {
            // With left 1000, right 600 and gutter 200, odd pages get left 1200 and right 600,
            // even pages left 600 and right 1200.
            m[PLVPAGE_LEFT] = m_rightMargin;
            m[PLVPAGE_RIGHT] = m_leftMargin + m_gutterLen;
        } else if (gutterType == kGutterTopBottom) {
            m[PLVPAGE_LEFT] = m_leftMargin;
            m[PLVPAGE_RIGHT] = m_rightMargin;
            addTopBottomGutter();
        } else {
            m[PLVPAGE_LEFT] = m_leftMargin + m_gutterLen;
            m[PLVPAGE_RIGHT] = m_rightMargin;
        }
        return;
    }
    if (_GetTextVerticalWidthHead()) {
        // The margins turn a quarter clockwise and take header and footer along: top goes to the
        // right, left to the top.
        m[PLVPAGE_LEFT] = m_bottomMargin + m_footerLen;
        m[PLVPAGE_RIGHT] = m_topMargin + m_headerLen;
        m[PLVPAGE_TOP] = m_leftMargin;
        m[PLVPAGE_BOTTOM] = m_rightMargin;
        if (gutterType == kGutterMirrored && evenPage)
            m[PLVPAGE_RIGHT] += m_gutterLen;
        else if (gutterType == kGutterTopBottom)
            addTopBottomGutter();
        else
            m[PLVPAGE_LEFT] += m_gutterLen;
        return;
    }
    // The margins turn the same way here, but header and footer stay at the top and bottom.
    m[PLVPAGE_TOP] = m_leftMargin + m_headerLen;
    m[PLVPAGE_BOTTOM] = m_rightMargin + m_footerLen;
    if (gutterType == kGutterMirrored && evenPage) {
        m[PLVPAGE_LEFT] = m_topMargin;
        m[PLVPAGE_RIGHT] = m_bottomMargin + m_gutterLen;
    } else if (gutterType == kGutterTopBottom) {
        m[PLVPAGE_LEFT] = m_bottomMargin;
        m[PLVPAGE_RIGHT] = m_topMargin;
        addTopBottomGutter();
    } else {
        m[PLVPAGE_LEFT] = m_bottomMargin + m_gutterLen;
        m[PLVPAGE_RIGHT] = m_topMargin;
    }
}

void CPlvPageDef::_GetContentSize(int32_t page, int32_t* width, int32_t* height, int32_t* margins,
                                  bool addSecondary) const
{
    int32_t local[4] = {};
    // _GetMargins needs an array to write to, even when the caller wants no margins.
    int32_t* m = margins != nullptr ? margins : local;
    _GetMargins((page & 1) == 0, m);
    const bool landscape = _GetLandscape() != 0;
    int32_t w = (landscape ? m_paperHeight : m_paperWidth) - m[PLVPAGE_LEFT] - m[PLVPAGE_RIGHT];
    int32_t h = (landscape ? m_paperWidth : m_paperHeight) - m[PLVPAGE_TOP] - m[PLVPAGE_BOTTOM];
    if (addSecondary) {
        w += m_secondaryWidth;
        h += m_secondaryHeight;
    }
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
}

bool CPlvPageDef::_GetPageLayout(int32_t page, PLVPGLO* record, bool addSecondary) const
{
    if (record == nullptr)
        return false;
    _GetContentSize(page, &record->m_nContentWidth, &record->m_nContentHeight, record->m_margins, addSecondary);
    // Built back from the content, so a secondary size counts as paper: portrait 119055 with a
    // secondary width of 5000 records 124055.
    record->m_nPaperWidth =
        record->m_nContentWidth + record->m_margins[PLVPAGE_LEFT] + record->m_margins[PLVPAGE_RIGHT];
    record->m_nPaperHeight =
        record->m_nContentHeight + record->m_margins[PLVPAGE_TOP] + record->m_margins[PLVPAGE_BOTTOM];
    return true;
}
