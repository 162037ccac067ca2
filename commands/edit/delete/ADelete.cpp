#include "commands/edit/delete/ADelete.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvPointerMode.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/position/CPlvTopicPosInfo.h"
#include "engine/select/range/CPlvRange.h"
#include "params/axon/CKwzAxonState.h"

namespace {

// Text editing: the selection, or the character after the caret. The selection is
// recorded first so that undo gives it back.
bool DeleteText(CPlvMarker* marker)
{
    if (!marker->_DeleteInText(true, false) || !marker->_RecordSelection())
        return false;
    return marker->_DeleteInText(false, false);
}

// The selected topics with their branches; the central topic is taken out of a larger
// selection first, since it never goes.
bool DeleteTopics(CPlvMarker* marker, CPlvRange* range)
{
    CPlvNeuron* central = marker->_GetHeadNeuron();
    if (range->_GetSelCount() > 1 && range->_IsNeuronSelected(central))
        range->_UnselectNeuron(central);
    return marker->_DeleteSelTopics(0);
}

}  // namespace

bool ADelete::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (!state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    CPlvMarker* marker = PlvGetAxonController(ctx);
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    int32_t enable = range != nullptr ? 1 : 0;
    if (range != nullptr && range->_GetEditMode() == PLV_EDITMODE_TOPIC && range->_GetSelCount() < 2 &&
        range->_GetNeuron() == marker->_GetHeadNeuron())
        enable = range->_GetTopicPos()->_GetNervePos()._GetIndex() != 0 ? 1 : 0;
    state->SetEnable(enable);
    return true;
}

bool ADelete::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    PlvEndPointerMode(marker);
    CPlvRange* range = marker->_GetRange();
    if (range->_GetEditMode() != PLV_EDITMODE_TOPIC)
        return DeleteText(marker);
    const uint32_t kind = PlvGetSelKind(range);
    if (kind == PLV_SELKIND_BOUNDARY || kind == PLV_SELKIND_RELATIONSHIP)
        return marker->_DeleteSelSomas(0);
    if (range->_GetTopicPosInfo()->_IsTopicPos(PLVTOPICPOS_ON_TEXT_BOX))
        return DeleteTopics(marker, range);
    return marker->_DeleteSelSomas(0);
}
