/*
 * Owns the font catalog and makes heap fonts from it; the fonts point back to that catalog, so
 * they must not be used once this service is gone.
 */
#include "drawing/CPresentTypography.h"

#include <new>
#include <optional>

#include "drawing/CPresentFont.h"
#include "platform/text/CFontCatalog.h"

std::unique_ptr<CPresentTypography> CPresentTypography::Create()
{
    std::unique_ptr<CFontCatalog> catalog = CFontCatalog::Create();
    if (!catalog)
        return nullptr;
    return std::unique_ptr<CPresentTypography>(new CPresentTypography(std::move(catalog)));
}

CPresentTypography::CPresentTypography(std::unique_ptr<CFontCatalog> catalog) : m_catalog(std::move(catalog)) {}

// Defined here because destroying the catalog needs its full type, which the header only declares.
CPresentTypography::~CPresentTypography() = default;

const CPresentFont* CPresentTypography::_CreateFont(const PRESENTFONTDESC& desc)
{
    std::optional<CPresentFont> font = CPresentFont::Make(*m_catalog, desc);
    // Null means either that no slot got a face or, below, that memory ran out.
    if (!font)
        return nullptr;
    return new (std::nothrow) CPresentFont(std::move(*font));
}

void CPresentTypography::_ReleaseFont(const CPresentFont* font)
{
    delete font;
}
