// The typography service on the installed fonts: font requests are matched through the
// platform's font catalog (with its aliases and substitutes).
#pragma once

#include <memory>

#include "drawing/IPresentTypography.h"

class CFontCatalog;

class CPresentTypography : public IPresentTypography {
public:
    // Null when the platform's font services cannot be started.
    static std::unique_ptr<CPresentTypography> Create();

    CPresentTypography(const CPresentTypography&) = delete;
    CPresentTypography& operator=(const CPresentTypography&) = delete;
    ~CPresentTypography() override;

    const CPresentFont* _CreateFont(const PRESENTFONTDESC& desc) override;
    void _ReleaseFont(const CPresentFont* font) override;

private:
    explicit CPresentTypography(std::unique_ptr<CFontCatalog> catalog);

    std::unique_ptr<CFontCatalog> m_catalog;
};
