// The page setup of a sheet: paper size, margins, header, footer and gutter lengths,
// orientation, gutter placement and text direction, from which the content area of a
// page follows. The map layout keeps the paper size and the secondary sizes (extra room
// the map asks for) up to date; nothing of it is stored in documents.
#pragma once

#include <cstdint>

#include "engine/styles/IPlvPageDef.h"
#include "engine/text/list/PLVPGLO.h"

// Indexes of a margins record (left, right, top, bottom).
enum PLVPAGEMARGIN : int { PLVPAGE_LEFT, PLVPAGE_RIGHT, PLVPAGE_TOP, PLVPAGE_BOTTOM };

class CPlvPageDef : public IPlvPageDef {
public:
    // Every field 0 until _Reset.
    CPlvPageDef() = default;
    CPlvPageDef(const CPlvPageDef&) = default;
    CPlvPageDef& operator=(const CPlvPageDef&) = default;
    ~CPlvPageDef() override = default;

    // Held by its owner: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    int32_t GetPaperWidth() override { return m_paperWidth; }
    int32_t GetPaperHeight() override { return m_paperHeight; }
    int32_t GetLeftMargin() override { return m_leftMargin; }
    int32_t GetRightMargin() override { return m_rightMargin; }
    int32_t GetTopMargin() override { return m_topMargin; }
    int32_t GetBottomMargin() override { return m_bottomMargin; }
    int32_t GetHeaderLen() override { return m_headerLen; }
    int32_t GetFooterLen() override { return m_footerLen; }
    int32_t GetGutterLen() override { return m_gutterLen; }
    uint32_t GetLandscape() override { return _GetLandscape(); }
    uint32_t GetGutterType() override { return _GetGutterType(); }
    int32_t GetNerveRealWidth(IPlvSheet* sheet) override;
    int32_t GetNerveRealHeight(IPlvSheet* sheet) override;

    // The setters store without checking.
    int32_t _GetPaperWidth() const { return m_paperWidth; }
    void _SetPaperWidth(int32_t value) { m_paperWidth = value; }
    int32_t _GetPaperHeight() const { return m_paperHeight; }
    void _SetPaperHeight(int32_t value) { m_paperHeight = value; }
    int32_t _GetLeftMargin() const { return m_leftMargin; }
    void _SetLeftMargin(int32_t value) { m_leftMargin = value; }
    int32_t _GetRightMargin() const { return m_rightMargin; }
    void _SetRightMargin(int32_t value) { m_rightMargin = value; }
    int32_t _GetTopMargin() const { return m_topMargin; }
    void _SetTopMargin(int32_t value) { m_topMargin = value; }
    int32_t _GetBottomMargin() const { return m_bottomMargin; }
    void _SetBottomMargin(int32_t value) { m_bottomMargin = value; }
    int32_t _GetHeaderLen() const { return m_headerLen; }
    void _SetHeaderLen(int32_t value) { m_headerLen = value; }
    int32_t _GetFooterLen() const { return m_footerLen; }
    void _SetFooterLen(int32_t value) { m_footerLen = value; }
    int32_t _GetGutterLen() const { return m_gutterLen; }
    void _SetGutterLen(int32_t value) { m_gutterLen = value; }
    // Bit 0 of the layout flags; the setter keeps bit 0 of its argument.
    uint32_t _GetLandscape() const { return m_layoutFlags & 1; }
    void _SetLandscape(uint32_t value) { m_layoutFlags = (m_layoutFlags & ~1u) | (value & 1); }
    // Bits 1 and 2 of the layout flags; the setter keeps the low two bits of its argument.
    uint32_t _GetGutterType() const { return (m_layoutFlags >> 1) & 3; }
    void _SetGutterType(uint32_t value) { m_layoutFlags = (m_layoutFlags & ~6u) | ((value & 3) << 1); }
    // Text flags: bits 1 to 3 the text direction (0 horizontal, any other vertical), bit
    // 4 the vertical width-head. The setter replaces the whole word.
    uint32_t _GetTextDirection() const { return (m_textFlags >> 1) & 7; }
    bool _GetTextVerticalWidthHead() const { return (m_textFlags & 0x10) != 0; }
    void _SetTextVerticalFlag(uint16_t flags) { m_textFlags = flags; }
    void _SetSecondaryWidth(int32_t value) { m_secondaryWidth = value; }
    void _SetSecondaryHeight(int32_t value) { m_secondaryHeight = value; }

    // 420 x 297 mm in engine units, into the places given (either may be null).
    static void _GetDefaultPaperSize(int32_t* width, int32_t* height);
    // The default paper, every other length 0, portrait, gutter type 0, text flags 0.
    void _Reset();

    // The content size of a page (odd or even by its number) and, when margins is given,
    // the distances from the paper's edges to the content (indexed by PLVPAGEMARGIN),
    // with the secondary sizes added when asked. Nothing is clamped: margins wider than
    // the paper give negative sizes.
    void _GetContentSize(int32_t page, int32_t* width, int32_t* height, int32_t* margins, bool addSecondary) const;
    // The content size, margins and totals of a page; false without a record.
    bool _GetPageLayout(int32_t page, PLVPGLO* record, bool addSecondary) const;

private:
    // The distances from the paper's edges to the content of a page, by text direction
    // and gutter type.
    void _GetMargins(bool evenPage, int32_t* margins) const;

    int32_t m_paperWidth = 0;
    int32_t m_paperHeight = 0;
    int32_t m_leftMargin = 0;
    int32_t m_rightMargin = 0;
    int32_t m_topMargin = 0;
    int32_t m_bottomMargin = 0;
    int32_t m_headerLen = 0;
    int32_t m_footerLen = 0;
    int32_t m_gutterLen = 0;
    uint32_t m_layoutFlags = 0;
    uint16_t m_textFlags = 0;
    int32_t m_secondaryWidth = 0;
    int32_t m_secondaryHeight = 0;
};

// The page setup is a value the model holds; its arithmetic is defined here, whole.
namespace plv_pagedef {
// 420 x 297 mm.
inline constexpr int32_t kDefaultWidth = 119055;
inline constexpr int32_t kDefaultHeight = 84189;
// Gutter types that differ from the plain left gutter.
inline constexpr uint32_t kGutterMirrored = 1;
inline constexpr uint32_t kGutterTopBottom = 2;
}  // namespace plv_pagedef

inline PRESULT CPlvPageDef::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

inline void CPlvPageDef::_GetDefaultPaperSize(int32_t* width, int32_t* height)
{
    if (width != nullptr)
        *width = plv_pagedef::kDefaultWidth;
    if (height != nullptr)
        *height = plv_pagedef::kDefaultHeight;
}

inline void CPlvPageDef::_Reset()
{
    *this = CPlvPageDef();
    _GetDefaultPaperSize(&m_paperWidth, &m_paperHeight);
}

inline void CPlvPageDef::_GetMargins(bool evenPage, int32_t* m) const
{
    const uint32_t gutterType = _GetGutterType();
    // Type 2 puts the gutter at the top of odd pages and the bottom of even ones, in
    // every text direction.
    const auto addTopBottomGutter = [&] { m[evenPage ? PLVPAGE_BOTTOM : PLVPAGE_TOP] += m_gutterLen; };
    if (_GetTextDirection() == 0) {
        m[PLVPAGE_TOP] = m_topMargin + m_headerLen;
        m[PLVPAGE_BOTTOM] = m_bottomMargin + m_footerLen;
        if (gutterType == plv_pagedef::kGutterMirrored && evenPage) {
            m[PLVPAGE_LEFT] = m_rightMargin;
            m[PLVPAGE_RIGHT] = m_leftMargin + m_gutterLen;
        } else if (gutterType == plv_pagedef::kGutterTopBottom) {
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
        m[PLVPAGE_LEFT] = m_bottomMargin + m_footerLen;
        m[PLVPAGE_RIGHT] = m_topMargin + m_headerLen;
        m[PLVPAGE_TOP] = m_leftMargin;
        m[PLVPAGE_BOTTOM] = m_rightMargin;
        if (gutterType == plv_pagedef::kGutterMirrored && evenPage)
            m[PLVPAGE_RIGHT] += m_gutterLen;
        else if (gutterType == plv_pagedef::kGutterTopBottom)
            addTopBottomGutter();
        else
            m[PLVPAGE_LEFT] += m_gutterLen;
        return;
    }
    m[PLVPAGE_TOP] = m_leftMargin + m_headerLen;
    m[PLVPAGE_BOTTOM] = m_rightMargin + m_footerLen;
    if (gutterType == plv_pagedef::kGutterMirrored && evenPage) {
        m[PLVPAGE_LEFT] = m_topMargin;
        m[PLVPAGE_RIGHT] = m_bottomMargin + m_gutterLen;
    } else if (gutterType == plv_pagedef::kGutterTopBottom) {
        m[PLVPAGE_LEFT] = m_bottomMargin;
        m[PLVPAGE_RIGHT] = m_topMargin;
        addTopBottomGutter();
    } else {
        m[PLVPAGE_LEFT] = m_bottomMargin + m_gutterLen;
        m[PLVPAGE_RIGHT] = m_topMargin;
    }
}

inline void CPlvPageDef::_GetContentSize(int32_t page, int32_t* width, int32_t* height, int32_t* margins,
                                         bool addSecondary) const
{
    int32_t local[4] = {};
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

inline bool CPlvPageDef::_GetPageLayout(int32_t page, PLVPGLO* record, bool addSecondary) const
{
    if (record == nullptr)
        return false;
    _GetContentSize(page, &record->m_nContentWidth, &record->m_nContentHeight, record->m_margins, addSecondary);
    record->m_nPaperWidth =
        record->m_nContentWidth + record->m_margins[PLVPAGE_LEFT] + record->m_margins[PLVPAGE_RIGHT];
    record->m_nPaperHeight =
        record->m_nContentHeight + record->m_margins[PLVPAGE_TOP] + record->m_margins[PLVPAGE_BOTTOM];
    return true;
}
