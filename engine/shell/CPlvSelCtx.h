// The update context of a selection change: the view repaints what it shows, without
// erasing it, so the selection marks follow.
#pragma once

#include "engine/text/list/CPlvUpdateCtx.h"

class IPlvUpdateView;

// The update kind of a selection change.
inline constexpr int32_t PLV_UPDATE_SELECTION = 2;

class CPlvSelCtx : public CPlvUpdateCtx {
public:
    CPlvSelCtx() : CPlvUpdateCtx(static_cast<CPlvNerve*>(nullptr), PLV_UPDATE_SELECTION, 0) {}

    // Repaints the whole view without erasing; answers the view's answer.
    virtual bool _ApplyToView(IPlvUpdateView* view);
};
