#include "commands/edit/arrange/AMovePosition.h"

#include "commands/core/PlvAxonContext.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/view/IPlvView.h"
#include "params/axon/PlvAxonIDs.h"

namespace {

// The view's caret moves the caret topic in the direction (33776-33779); the extending ids
// follow the plain ones by four.
bool MoveInDirection(IPlvView* view, uint32_t id)
{
    constexpr uint32_t kExtending = PLVAXON_MOVE_FIRST + 4;
    const bool extend = id >= kExtending;
    return view != nullptr && view->MoveCaret(extend ? PLV_TEXTCARET_EXTEND : 0, extend ? id - 4 : id);
}

}  // namespace

bool AMovePosition::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    CPlvRange* range = marker->_GetRange();
    IPlvView* view = marker->_GetView();
    const uint32_t id = GetID();
    bool moved = true;
    if (id == PLVAXON_MOVE_TOPIC_PREV || id == PLVAXON_MOVE_TOPIC_NEXT)
        range->_MoveTopicCaret(0, id);
    else if (range->_GetEditMode() != PLV_EDITMODE_TEXT)
        moved = MoveInDirection(view, id);
    // The after-move step tidies the view's selection; its answer says nothing about the
    // move, which is what the key reports.
    if (moved && view != nullptr)
        view->DropEmptySelection();
    return moved;
}
