/*
 * Runs the placing mode from its start to the click that ends it. _Begin sets the cursor, the
 * picture flag and the bound view; a mouse move works out the cursor from the hit under the
 * pointer and stores it in m_cursorType, and the click takes that stored value as its permission
 * to insert. Click and cancel both go through OnFinish, which clears this state; a picture topic
 * also wraps its insertion in a host command.
 */
#include "engine/view/motion/CPlvFloatingTopicMotion.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "engine/view/motion/PlvFloatingPlace.h"
#include "params/PlvHostIds.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// A topic's branch line as the hit part.
constexpr int32_t kPartBranchLine = 1;

}  // namespace

void PlvSetUpFloatingTopic(CPlvView* view, int64_t value)
{
    if (CPlvFloatingTopicMotion* motion = PlvGetFloatingTopicMotion())
        motion->_Begin(view, value != 0);
}

bool CPlvFloatingTopicMotion::_Begin(CPlvView* view, bool picture)
{
    m_cursorType = PLVCURSOR_FLOATING_ADD;
    // The view is passed explicitly because the motion is not yet bound to it; _SetPresentView
    // follows below.
    _UpdateCursor(PLVCURSOR_FLOATING_ADD, view);
    m_insertPicture = picture ? 1 : 0;
    _SetPresentView(view);
    return true;
}

int32_t CPlvFloatingTopicMotion::_GetPlaceCursor()
{
    if (!_IsFocusHit())
        return PLVCURSOR_FLOATING_ADD;
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    CPlvCtrl* ctrl = marker != nullptr ? marker->_FindCtrl(_GetHitCtrlID()) : nullptr;
    // A topic's box (part 0) refuses the place and its branch line (part 1) allows it. A hit id
    // that the marker cannot resolve counts as empty map.
    if (ctrl == nullptr || (ctrl->_GetCtrlID() == PLVCTRLID_NEURON && _GetHitPart() == kPartBranchLine))
        return PLVCURSOR_FLOATING_ADD;
    return PLVCURSOR_FLOATING_NONE;
}

void CPlvFloatingTopicMotion::OnCancel()
{
    OnFinish();
    _SetHandled(true);
}

void CPlvFloatingTopicMotion::OnAfterMouseMove(const tagPOINT&)
{
    m_cursorType = static_cast<uint32_t>(_GetPlaceCursor());
    _UpdateCursor(static_cast<int32_t>(m_cursorType), nullptr);
    _SetHandled(true);
}

void CPlvFloatingTopicMotion::OnAfterClick(const tagPOINT& point)
{
    // View, place and picture are read before OnFinish, which zeroes m_cursorType and
    // m_insertPicture; read afterwards, place would be false and nothing would go in. The hit is
    // not evaluated again here: the last mouse move decides, or the value from _Begin if the
    // pointer has not moved since.
    CPlvView* view = _GetView();
    const bool place = m_cursorType == PLVCURSOR_FLOATING_ADD;
    const bool picture = m_insertPicture != 0;
    OnFinish();
    if (place) {
        if (picture)
            _InsertPictureTopic(view, point);
        else
            PlvInsertFloatingTopicAt(view, point, false);
    }
    _SetHandled(true);
}

bool CPlvFloatingTopicMotion::_InsertPictureTopic(CPlvView* view, const tagPOINT& point)
{
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    IPlvEngine* engine = PlvGetEngineInline();
    IKwzAxonManager* commands = engine != nullptr ? engine->GetAxonManager() : nullptr;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_FLOATING_PICTURE), false);
    if (marker == nullptr || commands == nullptr || set.IsEmpty())
        return false;
    const tagAxonCtx context{PLVAXON_INSERT_FLOATING_PICTURE, marker};
    IKwzAxon* command = commands->GetAxon(&context);
    if (command == nullptr)
        return false;
    // The topic goes in only once the user has chosen the picture it is to hold.
    const bool inserted = command->Initialize(set.GetInterface()) && command->Ask(set.GetInterface()) == 1 &&
                          PlvInsertFloatingTopicAt(view, point, true) && command->Execute(set.GetInterface());
    // Reached for every command obtained above, also after a failed Initialize or a declined Ask.
    commands->OnAfterRun(command);
    return inserted;
}

void CPlvFloatingTopicMotion::OnFinish()
{
    m_cursorType = 0;
    _UpdateCursor(PLVCURSOR_ARROW, nullptr);
    m_insertPicture = 0;
    _ResetViewMode(_GetView());
    CPlvMotionHelper::_Get().Restore();
}
