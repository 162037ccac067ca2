/*
 * Resets topic text formats, choosing the controller by selection kind. For a caret or selected
 * text the view's own controller resets the topic the range is in; for selected topics a child
 * controller visits them one by one.
 */
#include "commands/format/text/ATextShaeDefault.h"

#include <vector>

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"

namespace {

// Each topic reset through a child controller whose caret goes to it, so that the view's
// selection stays.
bool ResetEach(CPlvMarker* marker, const std::vector<CPlvNeuron*>& topics)
{
    CPlvChildMarker child(marker);
    if (!child)
        return false;
    child._GetRange()->_CancelSelection();
    for (CPlvNeuron* topic : topics) {
        // The child's range moves to the topic before the reset, so caret and reset topic match on
        // each round.
        child._GetRange()->_SetNeuronSelect(false, topic, false);
        if (!child._GetMarker()->_ResetTopicTextShape(topic))
            return false;
    }
    // An empty topic list also ends here and counts as success.
    return true;
}

}  // namespace

bool ATextShaeDefault::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    CPlvRange* range = marker->_GetRange();
    switch (PlvGetSelKind(range)) {
        case 0:
        case PLV_SELKIND_TEXT: {
            CPlvNeuron* topic = range->_GetNeuron();
            return topic != nullptr && marker->_ResetTopicTextShape(topic);
        }
        case PLV_SELKIND_TOPIC: return ResetEach(marker, PlvGetTargetTopics(range));
        default: return false;
    }
}
