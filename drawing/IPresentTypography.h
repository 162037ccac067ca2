// The typography service of the drawing library: font objects for font requests. A font
// made here is given back here. The drawing facade enters its service when it starts and
// clears the entry when it stops; while there is none, no text can be measured or drawn.
#pragma once

class CPresentFont;
struct PRESENTFONTDESC;

class IPresentTypography {
public:
    // A font object for the request, or null when none can be made.
    virtual const CPresentFont* _CreateFont(const PRESENTFONTDESC& desc) = 0;
    virtual void _ReleaseFont(const CPresentFont* font) = 0;

protected:
    virtual ~IPresentTypography() = default;
};

inline IPresentTypography* g_pPresentTypography = nullptr;

inline IPresentTypography* PlvGetPresentTypography()
{
    return g_pPresentTypography;
}
