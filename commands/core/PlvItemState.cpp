/*
 * Turns a range's selection into a 0 or 1 enable answer; the number of selected objects decides
 * before the focused topic's items are looked at.
 */
#include "commands/core/PlvItemState.h"

#include "engine/select/position/CPlvTopicPosInfo.h"
#include "engine/select/range/CPlvRange.h"

int32_t PlvEnableForItemKind(CPlvRange* range, uint32_t presenceBit)
{
    if (range == nullptr)
        return 0;
    if (range->_GetSelCount() > 1)
        return 1;
    return range->_GetTopicPosInfo()->_SomaExistMask(presenceBit) != 0 ? 1 : 0;
}

int32_t PlvEnableForFocusedItemKind(CPlvRange* range, uint32_t presenceBit)
{
    // The null test only guards the count; the callee answers 0 for a null range.
    return range != nullptr && range->_GetSelCount() > 1 ? 0 : PlvEnableForItemKind(range, presenceBit);
}
