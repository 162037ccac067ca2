/*
 * Measures text in a character shape, either as one advance per character or as the width of the
 * whole run. PlvGetTextWidth sums what PlvGetCharWidths delivers, and that in turn leaves the
 * measuring to CKwzCharShapeMeasure with the engine's font list. A caller measuring many runs can
 * pass one context for all of them; with null, each call makes and releases its own. Each context
 * from PlvCreatePresentContext holds a screen context of the host, so it has to end in
 * PlvReleasePresentContext.
 */
#include "engine/text/measure/PlvCharWidths.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

#include "drawing/IPresentContext.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/styles/IKwzFontList.h"
#include "engine/text/char/IKwzCharShape.h"
#include "engine/text/measure/CKwzCharShapeMeasure.h"

IPresentContext* PlvCreatePresentContext()
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    IPresentContext* context = designer ? designer->CreateContext() : nullptr;
    if (!context)
        return nullptr;
    // Text is measured as the screen shows it: on the host's screen context and at its
    // resolution. Without a host the context keeps the library's own resolution.
    context->SetNativeContext(FrameApiGetCGContext());
    if (const int32_t dpi = FrameApiGetDPI(); dpi > 0)
        context->SetResolution(static_cast<uint32_t>(dpi));
    return context;
}

void PlvReleasePresentContext(IPresentContext* context)
{
    if (!context)
        return;
    // The host's screen context is handed back and detached first, so the drawing context no
    // longer refers to it when the designer frees it.
    if (CGraphicsContext* native = context->GetNativeContext()) {
        FrameApiReleaseCGContext(native);
        context->SetNativeContext(nullptr);
    }
    if (IPresentDesigner* designer = PlvGetPresentDesigner())
        designer->FreeContext(context);
}

bool PlvGetCharWidths(IPresentContext* context, int32_t vertical, const wchar_t* chars, int32_t count,
                      const IKwzCharShape& shape, int32_t* advances, bool letterSpacing)
{
    if (count == 0)
        return true;
    if (count < 0)
        return false;
    IPresentContext* own = nullptr;
    if (!context) {
        own = PlvCreatePresentContext();
        if (!own)
            return false;
        context = own;
    }
    const bool measured = CKwzCharShapeMeasure::_MeasureAdvances(shape, PlvGetEngineFontList(), context, vertical,
                                                                 chars, count, advances);
    // Released before the result is tested, so a failed measurement frees the context too. A
    // context passed in by the caller is left alone.
    if (own)
        PlvReleasePresentContext(own);
    if (!measured)
        return false;
    if (letterSpacing && shape._GetSpacing() != 0) {
        // The spacing is worked out from the advance before spacing. Of three characters, those at
        // 0 and 1 are widened; a single character stays as measured.
        for (int32_t i = 0; i + 1 < count; ++i)
            advances[i] += shape._CalcSpacing(chars[i], advances[i]);
    }
    return true;
}

int32_t PlvGetTextWidth(IPresentContext* context, int32_t vertical, const wchar_t* chars, int32_t count,
                        const IKwzCharShape& shape, bool letterSpacing)
{
    if (count <= 0)
        return 0;
    // On the heap: a run may be as long as a whole note.
    std::unique_ptr<int32_t[]> advances(new (std::nothrow) int32_t[static_cast<size_t>(count)]);
    if (!advances || !PlvGetCharWidths(context, vertical, chars, count, shape, advances.get(), letterSpacing))
        return 0;
    // Summed in 64 bits: two advances of 2,000,000,000 make 4,000,000,000, which is returned as
    // 2,147,483,647 instead of wrapping to a negative width.
    int64_t width = 0;
    for (int32_t i = 0; i < count; ++i)
        width += advances[static_cast<size_t>(i)];
    return static_cast<int32_t>(
        std::clamp<int64_t>(width, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
