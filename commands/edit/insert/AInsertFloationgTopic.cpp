/*
 * Prepares the view for placing a floating topic and then hands over to a pointer mode, so no
 * topic is inserted here.
 */
#include "commands/edit/insert/AInsertFloationgTopic.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvPointerMode.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"

namespace {

// The sheet's show/hide bit of floating topics.
constexpr uint32_t kFloatingHidden = 0x40000000;

void ShowFloatingTopics(IPlvSheet* sheet)
{
    // The flag is written only when the bit is set, and the other bits survive: 0x40000001 becomes
    // 0x00000001.
    if (sheet != nullptr && (sheet->GetShowHideFlag() & kFloatingHidden) != 0)
        sheet->SetShowHideFlag(sheet->GetShowHideFlag() & ~kFloatingHidden);
}

}  // namespace

bool AInsertFloationgTopic::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    ShowFloatingTopics(_GetSheet());
    if (PlvIsAnyPointerModeOn(_GetEngine()))
        return false;
    CPlvRange* range = marker->_GetRange();
    if (range->_GetEditMode() == PLV_EDITMODE_TEXT)
        range->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
    if (!PlvBeginPointerMode(marker, PLVMODE_KIND_FLOATING_TOPIC, PLVMODE_ARGUMENT_ONCE))
        return false;
    // The hint comes last, so a view that refuses the mode shows no hint for it.
    PlvShowPointerHint(marker, PLV_ONSCREEN_FLOATING_TOPIC);
    return true;
}
