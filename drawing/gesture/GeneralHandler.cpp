/*
 * Runs one canvas hit test per motion; the judge, tied to this handler, decides what counts as a
 * hit.
 */
#include "drawing/gesture/GeneralHandler.h"

#include "drawing/gesture/PleasedFocus.h"
#include "drawing/paint/Canvas.h"

namespace Present::Gesture {

void GeneralHandler::_Pick(const tagPOINT& point)
{
    _SetHandlerStatus(HandlerStatus(kStatusNone));
    // Cleared first, so a miss does not leave the previous pick as the result.
    InitResult();
    PickResult judge;
    judge.SetHandler(this);
    _GetCanvas()->HitTest(_GetCanvas()->MouseToLogical(point), judge);
}

void GeneralHandler::_Hover(const tagPOINT& point)
{
    _SetHandlerStatus(HandlerStatus(kStatusNone));
    FocusResult judge;
    judge.SetHandler(this);
    judge.SetDiagramType(_GetHitTestDiagramType());
    _GetCanvas()->HitTest(_GetCanvas()->MouseToLogical(point), judge);
}

}  // namespace Present::Gesture
