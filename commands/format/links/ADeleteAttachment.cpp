#include "commands/format/links/ADeleteAttachment.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvItemState.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/axon/CKwzAxonState.h"

namespace {

// The attachments' bit of a topic's item mask and of the sheet's show/hide word.
constexpr uint32_t kAttachmentBit = 0x800;
// The kind number the deletion helper takes: the control id's last character.
constexpr uint32_t kAttachmentKind = ';' - '0';

}  // namespace

bool ADeleteAttachment::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (state->IsFlag(AXON_QUERY_ENABLE))
        state->SetEnable(PlvEnableForItemKind(PlvGetAxonRange(ctx), kAttachmentBit));
    return true;
}

bool ADeleteAttachment::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    IPlvSheet* sheet = _GetSheet();
    if (marker == nullptr || sheet == nullptr)
        return false;
    PlvShowHiddenItems(sheet, kAttachmentBit);
    PlvEndPointerMode(marker);
    return PlvDeleteSomasOfType(marker, kAttachmentKind, PLVCTRLID_ATTACHMENT);
}
