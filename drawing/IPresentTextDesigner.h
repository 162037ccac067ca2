// The text side of the drawing library's designer: it makes and frees drawing contexts
// and lends the text measurer of a context. The drawing facade enters it when it starts
// and clears the entry when it stops.
#pragma once

class IPresentContext;
class IPresentTextMeasurer;

class IPresentTextDesigner {
public:
    // The text measurer of a context, or null (no context, or one this designer did not
    // make). Give it back with _ReleaseTextMeasurer.
    virtual IPresentTextMeasurer* _GetTextMeasurer(IPresentContext* context) = 0;
    virtual void _ReleaseTextMeasurer(IPresentTextMeasurer* measurer) = 0;
    // A new drawing context, or null when none can be made; freed with _FreePresentContext.
    virtual IPresentContext* _CreatePresentContext() = 0;
    virtual void _FreePresentContext(IPresentContext* context) = 0;

protected:
    virtual ~IPresentTextDesigner() = default;
};

inline IPresentTextDesigner* g_pPresentTextDesigner = nullptr;

inline IPresentTextDesigner* PlvGetPresentTextDesigner()
{
    return g_pPresentTextDesigner;
}
