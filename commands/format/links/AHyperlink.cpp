/*
 * Translates between a hyperlink's field text and the separate items of the pop-over's set.
 * OnInitialize reads the caret topic's item and lets _FillFromField parse it; OnExecute builds a
 * field text from the set and sends it to the caret topic or the selected topics. Both of those
 * paths end in _SetHyperlink or _DeleteHyperlink, chosen by whether the address is empty. The bar
 * that AddressOf adds to a map link has to match the one _FillFromField splits at.
 */
#include "commands/format/links/AHyperlink.h"

#include <string>

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/format/links/PlvPopoverRect.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/soma/IPlvSomaHyperlink.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Items of the pop-over's set.
constexpr uint32_t kType = 0x7001;
constexpr uint32_t kAddress = 0x7002;
constexpr uint32_t kArgument = 0x7003;
constexpr uint32_t kOption = 0x7004;
constexpr uint32_t kSubject = 0x7005;
constexpr uint32_t kText = 0x7006;
constexpr uint32_t kPopover = 0x266;
// The hyperlink item's set and its field text.
constexpr uint32_t kItemField = 0x4001;
// Link types whose address is split or carried elsewhere.
constexpr uint32_t kMapLink = 1;
constexpr uint32_t kCurrentDocument = 6;
constexpr int32_t kAbsolute = 1;

// The dynamic cast gives null for a null item as well as for one of another type, so callers may
// pass the result of a failed search.
const wchar_t* FieldOf(CPlvCtrl* item)
{
    auto* hyperlink = dynamic_cast<IPlvSomaHyperlink*>(item);
    return hyperlink != nullptr ? hyperlink->GetCommand() : nullptr;
}

// The address the item's field text takes: a map link joined again with its argument.
// An empty argument adds no bar, so that a map link without one comes back unchanged from
// the pop-over, which hands such a link out with an empty argument.
CKwzStringW AddressOf(const CKwzParameterSet& set)
{
    CKwzStringW address = set.GetString(kAddress);
    // Only type 1 takes the argument into the address: "a" with argument "b" becomes "a|b". For
    // other types the argument is left out.
    if (set.GetUInt(kType) == kMapLink && *set.GetString(kArgument) != 0) {
        address += L"|";
        address += set.GetString(kArgument);
    }
    return address;
}

}  // namespace

bool AHyperlink::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    CPlvRange* range = PlvGetAxonRange(ctx);
    // The state is only ever turned off here; with no range or at most one object selected it
    // keeps the value it came with.
    if (state->IsFlag(AXON_QUERY_ENABLE) && range != nullptr && range->_GetSelCount() > 1)
        state->SetEnable(0);
    return true;
}

uint32_t AHyperlink::OnGetSetID()
{
    return PLVSET_HYPERLINK;
}

bool AHyperlink::OnInitialize(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvNeuron* topic = marker != nullptr ? marker->_GetRange()->_GetNeuron() : nullptr;
    // Having nothing to fill is no failure: the step answers true and leaves the set alone.
    if (topic == nullptr || set.IsEmpty())
        return true;
    CPlvCtrl* item = PlvGetTopicSoma(topic, PLVCTRLID_HYPERLINK);
    // The pop-over opens at the hyperlink item when there is one, otherwise at the topic itself.
    // The result is not checked, so the other items are filled even without a rectangle.
    if (item != nullptr)
        PlvSetSomaRect(set, kPopover, marker, PLVCTRLID_HYPERLINK);
    else
        PlvSetNeuronRect(set, kPopover, marker);
    const wchar_t* field = FieldOf(item);
    if (field != nullptr && *field != 0) {
        _FillFromField(set, field);
    } else {
        // A topic without a hyperlink, or with an empty field text, starts as type 0 with the
        // absolute option and an empty address. Argument, subject and text are not written in this
        // case.
        set.SetUInt(kOption, KWZ_PARAM_UINT8, kAbsolute);
        set.SetString(kAddress, L"");
        set.SetUInt(kType, KWZ_PARAM_UINT8, 0);
    }
    return true;
}

void AHyperlink::_FillFromField(CKwzParameterSet& set, const wchar_t* field)
{
    uint32_t type = 0;
    int32_t option = 0;
    CKwzStringW link;
    CKwzStringW subject;
    CKwzStringW text;
    CPlvFieldParser::_ParseHyperlink(field, type, option, link, subject, text);
    set.SetUInt(kType, KWZ_PARAM_UINT8, type);
    const std::wstring whole(static_cast<const wchar_t*>(link));
    // The split is at the first bar: "a|b|c" gives address "a" and argument "b|c", which AddressOf
    // joins to the same text again. Types other than 1 are not searched, so a bar in their address
    // stays part of it.
    const size_t bar = type == kMapLink ? whole.find(L'|') : std::wstring::npos;
    if (bar != std::wstring::npos) {
        set.SetString(kAddress, whole.substr(0, bar).c_str());
        set.SetString(kArgument, whole.substr(bar + 1).c_str());
    } else if (type == kCurrentDocument) {
        set.SetString(kAddress, L"");
        set.SetString(kArgument, whole.c_str());
    } else {
        set.SetString(kAddress, whole.c_str());
        set.SetString(kArgument, L"");
    }
    set.SetUInt(kOption, KWZ_PARAM_UINT8, static_cast<uint32_t>(option));
    set.SetString(kSubject, subject);
    set.SetString(kText, text);
}

bool AHyperlink::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || set.IsEmpty() || !set.ItemExist(kAddress))
        return false;
    CKwzStringW field;
    // The field text is built before hidden items are shown or a topic is touched, so a type it
    // cannot express stops the command early. This holds for a removal too.
    if (!CPlvFieldParser::_MakeHyperlink(field, set.GetUInt(kType), set.GetInt(kOption), AddressOf(set),
                                         set.GetString(kSubject), set.GetString(kText)))
        return false;
    CKwzParameterSet link(KwzCreateParameterSet(PLVSET_FIELD), false);
    if (link.IsEmpty())
        return false;
    link.SetString(kItemField, field);
    PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(PLVCTRLID_HYPERLINK));
    const bool remove = *set.GetString(kAddress) == 0;
    switch (marker->_GetRange()->_GetSelectionMode()) {
        case PLV_SELKIND_TOPIC: return _ApplyToSelection(marker, link, remove);
        case PLV_SELKIND_NONE: return _ApplyToCaret(marker, link, remove);
        default: return true;
    }
}

bool AHyperlink::_ApplyToSelection(CPlvMarker* marker, CKwzParameterSet& link, bool remove)
{
    // The changes go through a child marker because _SetHyperlink moves the caret of the marker it
    // is given, while the target topics are read from the original marker's range.
    CPlvChildMarker child(marker);
    if (!child)
        return false;
    bool all = true;
    for (CPlvNeuron* topic : PlvGetTargetTopics(marker->_GetRange())) {
        // When removing, a topic without a hyperlink is skipped, since _DeleteHyperlink would
        // answer false for it. With three topics of which one has none, two deletions that succeed
        // still give true.
        const bool none = remove && PlvGetTopicSoma(topic, PLVCTRLID_HYPERLINK) == nullptr;
        if (!none &&
            !(remove ? _DeleteHyperlink(child._GetMarker(), topic) : _SetHyperlink(child._GetMarker(), topic, link)))
            all = false;
    }
    return all;
}

bool AHyperlink::_ApplyToCaret(CPlvMarker* marker, CKwzParameterSet& link, bool remove)
{
    CPlvRange* range = marker->_GetRange();
    CPlvNeuron* topic = range->_GetNeuron();
    if (topic == nullptr)
        return false;
    // Only text editing needs a child marker; otherwise it is made from null and not used, so its
    // validity is tested only inside the branch below.
    CPlvChildMarker child(range->_GetEditMode() == PLV_EDITMODE_TEXT ? marker : nullptr);
    CPlvMarker* working = marker;
    if (range->_GetEditMode() == PLV_EDITMODE_TEXT) {
        if (!child)
            return false;
        // Text editing is left on the child's range, and the change is then made through the child
        // marker.
        child._GetRange()->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
        working = child._GetMarker();
    }
    // Unlike on a selection, removing from a caret topic that has no hyperlink answers false.
    return remove ? _DeleteHyperlink(working, topic) : _SetHyperlink(working, topic, link);
}

bool AHyperlink::_SetHyperlink(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& link)
{
    // An existing item is changed in place without moving the caret; only an insertion needs the
    // caret on the topic.
    if (CPlvCtrl* item = PlvGetTopicSoma(topic, PLVCTRLID_HYPERLINK))
        return marker->_SetCtrlProperty(false, item, link.GetInterface());
    return marker->_GetRange()->_SetNeuronSelect(false, topic, false) &&
           marker->_InsertSoma(0, PLVCTRLID_HYPERLINK, link.GetInterface(), 1);
}

bool AHyperlink::_DeleteHyperlink(CPlvMarker* marker, CPlvNeuron* topic)
{
    CPlvCtrl* item = PlvGetTopicSoma(topic, PLVCTRLID_HYPERLINK);
    return item != nullptr && marker->_DeleteCtrl(0, item);
}
