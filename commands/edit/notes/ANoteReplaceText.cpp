/*
 * Hands a note's text out and takes it back in two separate steps that share no state but the set.
 * Each step enters the note through a child marker of its own, while the place in the view is read
 * from the command's controller.
 */
#include "commands/edit/notes/ANoteReplaceText.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/edit/text/CPlvExchangeText.h"
#include "commands/edit/text/PlvTextEntry.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/IPlvMarkerCore.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/select/range/CPlvRange.h"
#include "foundation/CKwzRect.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The text of the exchange set, and where the note stands.
constexpr uint32_t kItemText = 0x7001;
// The same value as kItemRight without a clash: this one is an item of the exchange set, the other
// an item of the placement set nested in it.
constexpr uint32_t kItemPlacement = 0x4002;
// Items of the placement set: the note's rectangle in view pixels and the caret topic's
// growth direction (inherited when automatic).
constexpr uint32_t kItemTop = 0x4000;
constexpr uint32_t kItemLeft = 0x4001;
constexpr uint32_t kItemRight = 0x4002;
constexpr uint32_t kItemBottom = 0x4003;
constexpr uint32_t kItemGrowth = 0x4004;

void AddPlacement(CPlvMarker* marker, CKwzParameterSet& set)
{
    CPlvNeuron* topic = marker->_GetRange()->_GetNeuron();
    CPlvSoma* note = PlvGetTopicNote(topic);
    tagRECT rect{};
    CKwzParameterSet placement;
    // The rectangle is read before the nested set is created, so a note the view cannot place
    // leaves no empty placement item behind.
    if (note == nullptr || !marker->_GetSomaRect(note, &rect) ||
        !set.CreateItemSet(kItemPlacement, PLVSET_PLACEMENT, placement))
        return;
    // Coordinates are signed but travel as unsigned bits: a top of -5 is stored as 4294967291, and
    // the reader has to cast it back to a signed 32-bit value.
    placement.SetUInt(kItemTop, KWZ_PARAM_ULONG, static_cast<uint32_t>(rect.top));
    placement.SetUInt(kItemLeft, KWZ_PARAM_ULONG, static_cast<uint32_t>(rect.left));
    placement.SetUInt(kItemRight, KWZ_PARAM_ULONG, static_cast<uint32_t>(rect.right));
    placement.SetUInt(kItemBottom, KWZ_PARAM_ULONG, static_cast<uint32_t>(rect.bottom));
    placement.SetUInt(kItemGrowth, KWZ_PARAM_ULONG, topic->_GetEffectiveGrowthDir(true));
}

}  // namespace

uint32_t ANoteReplaceText::OnGetSetID()
{
    return PLVSET_TEXT;
}

bool ANoteReplaceText::OnInitialize(CKwzParameterSet& set)
{
    CPlvChildMarker child(PlvAsMarker(_GetMarker()));
    // The false argument keeps a mere request for the text from making a note; OnExecute passes
    // true.
    CPlvList* note = child ? PlvEnterNote(child._GetMarker(), false) : nullptr;
    if (note == nullptr)
        return false;
    set.SetString(kItemText, CPlvExchangeText(note)._GetText().c_str());
    if (CPlvMarker* marker = PlvGetController(_GetMarker()))
        AddPlacement(marker, set);
    return true;
}

bool ANoteReplaceText::OnExecute(CKwzParameterSet& set)
{
    CPlvChildMarker child(PlvAsMarker(_GetMarker()));
    CPlvList* note = child ? PlvEnterNote(child._GetMarker(), true) : nullptr;
    if (note == nullptr)
        return false;
    // When IsEmpty holds, an empty text is written, so the note is cleared, not left as it was.
    const bool replaced =
        CPlvExchangeText(note)._ReplaceWith(child._GetMarker(), set.IsEmpty() ? L"" : set.GetString(kItemText));
    // The caret leaves the note whether or not the replacement worked, which is why the result is
    // kept in a variable first.
    child._GetRange()->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
    return replaced;
}
