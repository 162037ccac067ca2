// The update contexts of a selection change as a range sends them to its controller: the
// view repaints what it shows without erasing it, so the selection marks follow; for a
// text selection only the text whose marks changed.
#pragma once

#include <cstdint>

#include "engine/text/list/CPlvListPos.h"
#include "engine/text/list/CPlvUpdateCtx.h"

class CPlvSelMan;
class IPlvUpdateView;

class CPlvSelCtx : public CPlvUpdateCtx {
public:
    CPlvSelCtx() : CPlvUpdateCtx(static_cast<CPlvNerve*>(nullptr), PLVRANGE_UPDATE_SELECTION, 0) {}

    // Repaints the whole view without erasing; answers the view's answer.
    virtual bool _ApplyToView(IPlvUpdateView* view);
};

// A change of a text selection: with a position, the moving end went from there to where
// the manager's last raw selection ends, and only the text between the two is repainted;
// without one, the text of every visible selection is (the selection going, or a new one
// shown). A view that shows no text repaints as a whole.
class CPlvTextSelCtx : public CPlvSelCtx {
public:
    CPlvTextSelCtx(CPlvSelMan* manager, const CPlvListPos* from);

    bool _ApplyToView(IPlvUpdateView* view) override;

private:
    CPlvSelMan* m_manager;
    CPlvListPos m_from;
    bool m_hasFrom;
};
