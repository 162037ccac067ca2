// A font object of the drawing library: the faces a font request names, one per
// language slot, each at the request's height. Made and released by the typography
// service (IPresentTypography).
#pragma once

#include <cstdint>
#include <optional>

#include "drawing/PRESENTFONTDESC.h"
#include "platform/text/CFontFace.h"

class CFontCatalog;

class CPresentFont {
public:
    // Each slot's face comes from catalog by the slot's face name, bold and italic from
    // the request's style, at the slot's height (its magnitude) in 1/100 point. A name
    // that is not installed gives the configured substitute. None when neither slot
    // yields a face (no usable height).
    static std::optional<CPresentFont> Make(CFontCatalog& catalog, const PRESENTFONTDESC& desc);

    const PRESENTFONTDESC& _GetDesc() const { return m_desc; }
    // The face characters of the slot are set in: the slot's own, or the other slot's
    // when the slot has none.
    const CFontFace& _GetFace(uint32_t slot) const;
    CFontCatalog& _GetCatalog() const { return *m_pCatalog; }

private:
    CPresentFont(CFontCatalog& catalog, const PRESENTFONTDESC& desc) : m_pCatalog(&catalog), m_desc(desc) {}

    CFontCatalog* m_pCatalog;
    PRESENTFONTDESC m_desc;
    std::optional<CFontFace> m_faces[PRESENT_FONT_SLOTS];
};
