#include "commands/edit/text/ATopicReplaceText.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/edit/text/CPlvExchangeText.h"
#include "commands/edit/text/PlvTextEntry.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/IPlvMarkerCore.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The text of the exchange set.
constexpr uint32_t kItemText = 0x7001;

}  // namespace

uint32_t ATopicReplaceText::OnGetSetID()
{
    return PLVSET_TEXT;
}

bool ATopicReplaceText::OnInitialize(CKwzParameterSet& set)
{
    CPlvChildMarker child(PlvAsMarker(_GetMarker()));
    CPlvList* title = child ? PlvEnterTitle(child._GetMarker()) : nullptr;
    if (title == nullptr)
        return false;
    set.SetString(kItemText, CPlvExchangeText(title)._GetText().c_str());
    child._GetRange()->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
    return true;
}

bool ATopicReplaceText::OnExecute(CKwzParameterSet& set)
{
    CPlvChildMarker child(PlvAsMarker(_GetMarker()));
    CPlvList* title = child ? PlvEnterTitle(child._GetMarker()) : nullptr;
    if (title == nullptr)
        return false;
    const bool replaced =
        CPlvExchangeText(title)._ReplaceWith(child._GetMarker(), set.IsEmpty() ? L"" : set.GetString(kItemText));
    child._GetRange()->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
    return replaced;
}
