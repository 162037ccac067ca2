// The update context of a visual change of a text list or a branch: the view repaints
// the rectangle the context names, or the whole view.
#pragma once

#include <cstdint>

#include "engine/text/list/CPlvUpdateCtx.h"
#include "foundation/CKwzRect.h"

class IPlvUpdateView;

// What _GetInvalidRect asks to repaint.
inline constexpr int PLV_INVALIDATE_NONE = 0;
inline constexpr int PLV_INVALIDATE_RECT = 1;
inline constexpr int PLV_INVALIDATE_VIEW = 2;

class CPlvVisualCtx : public CPlvUpdateCtx {
public:
    explicit CPlvVisualCtx(CPlvList* list) : CPlvUpdateCtx(list, PLV_UPDATE_VISUAL, 0) {}
    explicit CPlvVisualCtx(CPlvNerve* nerve) : CPlvUpdateCtx(nerve, PLV_UPDATE_VISUAL, 0) {}

    // Repaints what _GetInvalidRect names: its rectangle without erasing, or the whole
    // view erased; nothing for any other answer. Answers whether the view repainted.
    virtual bool _ApplyToView(IPlvUpdateView* view, void* reserved, intptr_t argument);
    // The part of the view to repaint: PLV_INVALIDATE_RECT with the rectangle filled,
    // PLV_INVALIDATE_VIEW for the whole view (what a plain visual change asks), or
    // PLV_INVALIDATE_NONE.
    virtual int _GetInvalidRect(IPlvUpdateView* view, CKwzRect& rect, intptr_t argument);
};
