/*
 * Toggles display bits in the sheet's show/hide word and reports the task information bit as the
 * command's selected state.
 */
#include "commands/format/levels/ADetailShowHide.h"

#include "engine/book/IPlvSheet.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/PlvAxonIDs.h"

namespace {

// Show/hide bits: task information, and the year in its dates.
constexpr uint32_t kHideTaskInfo = 0x20;
constexpr uint32_t kHideTaskYear = 0x8000000;

}  // namespace

bool ADetailShowHide::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (state->IsFlag(AXON_QUERY_ENABLE))
        state->SetEnable(1);
    // A set bit means hidden, so the test is inverted. Without a sheet the selected state is left
    // unanswered.
    if (IPlvSheet* sheet = PlvGetAxonSheet(ctx); sheet != nullptr && state->IsFlag(AXON_QUERY_SELECT))
        state->SetSelect((sheet->GetShowHideFlag() & kHideTaskInfo) == 0 ? 1 : 0);
    return true;
}

bool ADetailShowHide::OnExecute(CKwzParameterSet&)
{
    IPlvSheet* sheet = _GetSheet();
    if (sheet == nullptr)
        return false;
    const uint32_t bit = GetID() == PLVAXON_SHOW_TASK_INFO ? kHideTaskInfo : kHideTaskYear;
    // Exclusive-or flips just the one bit: 0x8000020 with 0x20 becomes 0x8000000, showing task
    // information while the year stays hidden.
    sheet->SetShowHideFlag(sheet->GetShowHideFlag() ^ bit);
    return true;
}
