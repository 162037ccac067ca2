/*
 * Turns parts of a command world's map into short strings a test can compare. Most readings look a
 * topic up by its title and then take one of two ways: they have a parameter set filled with the
 * properties of a topic, item or sheet and turn part of it into text, or they walk the model's
 * topics, paragraphs and signs directly. The helpers in the unnamed namespace do the lookups and
 * the formatting, and answer null, an empty set or "-" when something is not there, so each
 * reading passes a failure on without further checks. The topic box is the one reading that lays
 * the map out first.
 */
#include "tests/commands/support/MapReadings.h"

#include <cstdio>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/IKwzParaShape.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"

namespace {

// Kept apart from "", which ValueText gives when the set was read but lacks the item, so a test
// can tell a missing topic from a missing value.
const std::wstring kMissing = L"-";

// The drawing set's fill (item 0x7001): its kind (0x7000) and colour (0x7001).
constexpr uint32_t kFill = 0x7001;
constexpr uint32_t kFillKind = 0x7000;
// The same number as kFill, but item numbers count within their own set: kFill is looked up in the
// drawing set, this one in the fill set nested in it.
constexpr uint32_t kFillColor = 0x7001;

// The signs a text marker or a resource lists (an array of GUIDs), and the text of a
// hyperlink's field.
constexpr uint32_t kListedSigns = 0x4001;
constexpr uint32_t kFieldText = 0x4001;

// The set id of the properties of a control's items.
uint32_t ItemSetID(uint32_t ctrlID)
{
    // ItemProperties creates the set under this id before the marker fills it, so a kind of item
    // read by its properties needs its case here. A text box has none and falls to PLVSET_SOMA.
    switch (ctrlID) {
        case PLVCTRLID_PICTURE: return PLVSET_PICTURE;
        case PLVCTRLID_ICONMARKER: return PLVSET_ICON_MARKER;
        case PLVCTRLID_TEXTMARKER: return PLVSET_TEXT_MARKER;
        case PLVCTRLID_RESOURCE: return PLVSET_RESOURCE;
        case PLVCTRLID_HYPERLINK: return PLVSET_FIELD;
        case PLVCTRLID_NOTE: return PLVSET_NOTE;
        case PLVCTRLID_ATTACHMENT: return PLVSET_ATTACHMENT;
        case PLVCTRLID_RELATIONSHIP: return PLVSET_RELATIONSHIP;
        case PLVCTRLID_BOUNDARY: return PLVSET_BOUNDARY;
        case PLVCTRLID_CALLOUT: return PLVSET_CALLOUT;
        default: return PLVSET_SOMA;
    }
}

// An unlisted control id still yields "?", so an unexpected item shows up in PlvReadItems instead
// of vanishing from the list.
std::wstring KindName(uint32_t ctrlID)
{
    switch (ctrlID) {
        case PLVCTRLID_TEXTBOX: return L"text box";
        case PLVCTRLID_PICTURE: return L"picture";
        case PLVCTRLID_ICONMARKER: return L"icon marker";
        case PLVCTRLID_TEXTMARKER: return L"text marker";
        case PLVCTRLID_RESOURCE: return L"resource";
        case PLVCTRLID_HYPERLINK: return L"hyperlink";
        case PLVCTRLID_NOTE: return L"note";
        case PLVCTRLID_ATTACHMENT: return L"attachment";
        case PLVCTRLID_RELATIONSHIP: return L"relationship";
        case PLVCTRLID_CALLOUT: return L"callout";
        case PLVCTRLID_BOUNDARY: return L"boundary";
        default: return L"?";
    }
}

std::wstring GuidText(const _GUID& guid)
{
    // The buffer starts zeroed, so the text is empty if the call writes nothing.
    wchar_t text[64] = {};
    _IntStringFromGUID2(guid, text, 64);
    return text;
}

// Lower-case digits without prefix or leading zeros: 0x00FF0000 gives "ff0000" and 0 gives "0". A
// 64-bit value needs at most 16 digits, and these are plain ASCII, so each char can be widened on
// its own.
std::wstring HexText(uint64_t value)
{
    char text[32] = {};
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// A plain item's value as text; "" when the set lacks it.
std::wstring ValueText(const CKwzParameterSet& set, uint32_t item)
{
    // The empty set is tested first so that no item is asked of it; both cases end as "".
    const tagKWZPARAM* param = set.IsEmpty() ? nullptr : set.GetItemParam(item);
    if (param == nullptr)
        return L"";
    // The stored type picks the getter so that signed values keep their sign. A 64-bit signed
    // value is fetched as unsigned and cast back, so all bits set reads "-1". Every type not
    // listed is read as an unsigned integer, so the item should be a plain value and not a nested
    // set or array.
    switch (param->type) {
        case KWZ_PARAM_STRING: return param->GetString();
        case KWZ_PARAM_GUID: return GuidText(param->GetGUID());
        case KWZ_PARAM_INT8:
        case KWZ_PARAM_INT16:
        case KWZ_PARAM_INT32:
        case KWZ_PARAM_LONG: return std::to_wstring(param->GetInt());
        case KWZ_PARAM_INT64: return std::to_wstring(static_cast<int64_t>(param->GetUInt64()));
        case KWZ_PARAM_UINT64: return std::to_wstring(param->GetUInt64());
        default: return std::to_wstring(param->GetUInt());
    }
}

// The fill of a drawing set: "kind colour".
std::wstring FillText(const CKwzParameterSet& drawing)
{
    // A solid fill made by FillSet(0x00FF0000) reads "1 ff0000": the kind in decimal, the colour
    // in hexadecimal.
    CKwzParameterSet fill;
    if (drawing.IsEmpty() || !drawing.GetItemSet(kFill, fill))
        return kMissing;
    return ValueText(fill, kFillKind) + L" " + HexText(fill.GetUInt64(kFillColor));
}

// Null both when the topic is missing and when it holds no such item. An index of 0 means there is
// none, so the search for the next item starts only from a nonzero one.
CPlvSomaComponent* FirstItem(CommandWorld& world, const std::wstring& title, uint32_t ctrlID)
{
    CPlvNeuron* topic = world.Topic(title);
    if (topic == nullptr)
        return nullptr;
    int32_t cursor = topic->_GetSomaIndex(ctrlID);
    return cursor != 0 ? topic->_GetNextSoma(&cursor, ctrlID) : nullptr;
}

// The cast gives callers the character and paragraph shapes that they read from CPlvPara.
CPlvPara* FirstTitlePara(CommandWorld& world, const std::wstring& title)
{
    CPlvNeuron* topic = world.Topic(title);
    CPlvList* list = topic != nullptr ? topic->_GetMainTextList() : nullptr;
    return list != nullptr ? static_cast<CPlvPara*>(list->_GetHeadPara()) : nullptr;
}

// Works depth first, each call returning the text of one whole branch. The topic must not be null.
// Brackets are written only around children: a topic A with children A1 and A2 gives "A(A1 A2)", a
// leaf just its title.
std::wstring OutlineOf(CPlvNeuron* topic)
{
    const uint32_t kind = topic->_GetKindNeuron();
    std::wstring text = kind == PLVNEURON_KIND_CALLOUT ? L"~" : kind == PLVNEURON_KIND_FLOATING ? L"^" : L"";
    text += CommandWorld::Title(topic);
    // The cursor starts at 1 when there are children and at 0 when there are none; GetNextChild
    // moves it on and ends the loop with null.
    int32_t cursor = topic->HasChild() ? 1 : 0;
    std::vector<CPlvNeuron*> children;
    while (CPlvNeuron* child = topic->GetNextChild(&cursor))
        children.push_back(child);
    for (size_t i = 0; i < children.size(); ++i)
        text += (i == 0 ? L"(" : L" ") + OutlineOf(children[i]);
    return children.empty() ? text : text + L")";
}

}  // namespace

std::wstring PlvReadOutline(CommandWorld& world)
{
    return OutlineOf(world.Central());
}

std::wstring PlvReadItems(CommandWorld& world, const std::wstring& title)
{
    CPlvNeuron* topic = world.Topic(title);
    if (topic == nullptr)
        return kMissing;
    std::wstring kinds;
    // Positions count from 1 up to and including the caret end, and those without an item are
    // skipped. A topic without items therefore gives "", not "-".
    for (int32_t index = 1; index <= static_cast<int32_t>(topic->_GetCaretEnd()); ++index)
        if (const CPlvSomaComponent* item = topic->_GetSomaAt(index))
            kinds += (kinds.empty() ? L"" : L" ") + KindName(item->_GetCtrlID());
    return kinds;
}

std::wstring PlvReadTopicValue(CommandWorld& world, const std::wstring& title, uint32_t item)
{
    // The topic is handed to the marker directly, so the answer does not depend on where the caret
    // stands.
    CPlvNeuron* topic = world.Topic(title);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    if (topic == nullptr || !world.marker->_GetCtrlProperty(topic, set.GetInterface()))
        return kMissing;
    return ValueText(set, item);
}

// The properties of the topic's first item of the control id; empty without one.
CKwzParameterSet ItemProperties(CommandWorld& world, const std::wstring& title, uint32_t ctrlID)
{
    // Missing topic, missing item and failed read all come back as one empty set, which is the
    // only thing callers have to test.
    CPlvSomaComponent* found = FirstItem(world, title, ctrlID);
    CKwzParameterSet set(KwzCreateParameterSet(ItemSetID(ctrlID)), false);
    if (found == nullptr || !world.marker->_GetCtrlProperty(found, set.GetInterface()))
        return CKwzParameterSet();
    return set;
}

std::wstring PlvReadItemValue(CommandWorld& world, const std::wstring& title, uint32_t ctrlID,
                              const std::vector<uint32_t>& path)
{
    // All path entries but the last open a nested set; the last names the value. With {a, b, c}
    // the loop enters a, then b, and ValueText reads c. A nested set that is not there empties the
    // set, which ends the loop and gives "-", while a missing last item gives "". An empty path
    // gives "-".
    CKwzParameterSet set = ItemProperties(world, title, ctrlID);
    for (size_t i = 0; !set.IsEmpty() && i + 1 < path.size(); ++i) {
        CKwzParameterSet nested;
        set = set.GetItemSet(path[i], nested) ? nested : CKwzParameterSet();
    }
    return set.IsEmpty() || path.empty() ? kMissing : ValueText(set, path.back());
}

std::wstring PlvReadItemSigns(CommandWorld& world, const std::wstring& title, uint32_t ctrlID)
{
    const CKwzParameterSet item = ItemProperties(world, title, ctrlID);
    CKwzParameterArray guids;
    if (item.IsEmpty() || !item.GetItemArray(kListedSigns, guids))
        return kMissing;
    IPlvSignManager* signs = world.marker->_GetSignManagerHandler()->GetSignManager();
    std::wstring keywords;
    for (int64_t i = 0; i < guids.GetCount(); ++i) {
        // A listed GUID that the sheet's sign manager does not know becomes "?", so the other
        // keywords keep their places: "Done ?".
        IPlvSignItem* sign = signs->FindItem(guids.GetGUID(i));
        keywords += (i == 0 ? L"" : L" ") + std::wstring(sign != nullptr ? sign->GetKeyword() : L"?");
    }
    return keywords;
}

std::wstring PlvReadHyperlink(CommandWorld& world, const std::wstring& title)
{
    // The address stands between the link tags in the field's text; a "-" from a missing hyperlink
    // has no tags and ends as "-" too.
    const std::wstring field = PlvReadItemValue(world, title, PLVCTRLID_HYPERLINK, {kFieldText});
    const size_t from = field.find(L"<link>");
    const size_t to = field.find(L"</link>");
    if (from == std::wstring::npos || to == std::wstring::npos || to < from)
        return kMissing;
    // 6 is the length of "<link>". For "<link>ab</link>" from is 0 and to is 8, so two characters
    // are taken from position 6. The closing tag cannot start inside the opening one, so the
    // length never drops below zero.
    return field.substr(from + 6, to - from - 6);
}

std::wstring PlvReadTopicFill(CommandWorld& world, const std::wstring& title, int presentType)
{
    CPlvNeuron* topic = world.Topic(title);
    CKwzParameterSet drawing(KwzCreateParameterSet(PLVSET_SHAPE), false);
    if (topic == nullptr || !topic->_GetPresentShapeProperty(drawing, presentType, false))
        return kMissing;
    return FillText(drawing);
}

std::wstring PlvReadItemFill(CommandWorld& world, const std::wstring& title, uint32_t ctrlID)
{
    // The drawing properties belong to the soma behind the component, so a component without one
    // also reads "-".
    CPlvSomaComponent* found = FirstItem(world, title, ctrlID);
    CPlvSoma* item = found != nullptr ? found->_GetSoma() : nullptr;
    CKwzParameterSet drawing(KwzCreateParameterSet(PLVSET_SHAPE), false);
    if (item == nullptr || !item->GetShapeProperty(drawing.GetInterface()))
        return kMissing;
    return FillText(drawing);
}

std::wstring PlvReadTitleFormat(CommandWorld& world, const std::wstring& title)
{
    // Only cell 0 is looked at, so a change of format further into the title does not show here.
    CPlvPara* para = FirstTitlePara(world, title);
    const CPlvCharShape* shape = para != nullptr ? para->_GetCharShape(0) : nullptr;
    if (shape == nullptr)
        return kMissing;
    return L"b" + std::to_wstring(shape->_GetBold()) + L" i" + std::to_wstring(shape->_GetItalic()) + L" u" +
           std::to_wstring(shape->_GetUnderlineShape()) + L" s" + std::to_wstring(shape->_GetStrikeoutType()) + L" h" +
           std::to_wstring(shape->_GetHeight());
}

std::wstring PlvReadTitleAlignment(CommandWorld& world, const std::wstring& title)
{
    CPlvPara* para = FirstTitlePara(world, title);
    const IKwzParaShape* shape = para != nullptr ? para->_GetParaShape() : nullptr;
    return shape != nullptr ? std::to_wstring(shape->_GetAlignType()) : kMissing;
}

std::wstring PlvReadNoteText(CommandWorld& world, const std::wstring& title)
{
    CPlvSomaComponent* note = FirstItem(world, title, PLVCTRLID_NOTE);
    CPlvList* list = note != nullptr ? note->_GetFirstList(0) : nullptr;
    if (list == nullptr)
        return kMissing;
    std::wstring text;
    // The paragraphs form a ring: the last one's next is the head again. The loop therefore tests
    // after the step, and the head marks both the start, where no '|' is written, and the end.
    // Paragraphs "ab" and "c" give "ab|c".
    CKwzPara* para = list->_GetHeadPara();
    do {
        if (para != list->_GetHeadPara())
            text += L'|';
        // The last cell of each paragraph is left out of the text. Adding 1 to i, rather than
        // taking 1 from the unsigned count, keeps a count of 0 from wrapping round.
        for (uint32_t i = 0; i + 1 < para->_GetCharCount(); i = para->_GetNextPos(i))
            text += static_cast<wchar_t>(para->_GetChar(i));
        para = para->_GetNext();
    } while (para != list->_GetHeadPara());
    return text;
}

std::wstring PlvReadSigns(CommandWorld& world)
{
    IPlvSignManager* signs = world.marker->_GetSignManagerHandler()->GetSignManager();
    std::wstring text;
    uint32_t groups = signs->EnumGroup();
    while (IPlvSignGroup* group = signs->GetNextGroup(groups)) {
        text += (text.empty() ? L"" : L" ") + std::wstring(group->GetName()) + L"[";
        uint32_t items = group->EnumItem();
        // A flag is needed because the text already holds the group's name and bracket and cannot
        // tell whether a sign came before. A group without signs reads "Marks[]".
        bool first = true;
        while (IPlvSignItem* sign = group->GetNextItem(items)) {
            text += (first ? L"" : L" ") + std::wstring(sign->GetKeyword());
            first = false;
        }
        text += L"]";
    }
    return text;
}

std::wstring PlvReadBackgroundFill(CommandWorld& world)
{
    CKwzParameterSet drawing(KwzCreateParameterSet(PLVSET_SHAPE), false);
    if (!world.marker->_GetBackgroundShape(drawing.GetInterface()))
        return kMissing;
    return FillText(drawing);
}

std::wstring PlvReadThemeColor(CommandWorld& world, uint32_t item)
{
    CKwzParameterSet scheme(KwzCreateParameterSet(PLVSET_THEME_COLOR), false);
    // The explicit test for the item keeps a colour that is missing ("-") apart from one whose
    // value is 0 ("0").
    if (!world.marker->_GetThemeColor(scheme.GetInterface()) || !scheme.ItemExist(item))
        return kMissing;
    return HexText(scheme.GetUInt64(item));
}

std::optional<PlvTopicBox> PlvReadTopicBox(CommandWorld& world, const std::wstring& title)
{
    // The offsets below come from the layout, so it must run before they are read; otherwise they
    // could still describe the map before the last change.
    world.LayOut();
    CPlvNeuron* topic = world.Topic(title);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    if (topic == nullptr || !world.marker->_GetCtrlProperty(topic, set.GetInterface()))
        return std::nullopt;
    // Both offsets are widened before the addition, so the sum cannot overflow 32 bits. A layout
    // place of 7200 with a local offset of -720 gives 6480.
    return PlvTopicBox{int64_t{topic->GetMappingHorzOffset()} + topic->GetHorzLocalOffset(),
                       int64_t{topic->GetMappingVertOffset()} + topic->GetVertLocalOffset(),
                       set.GetInt(PLVTOPIC_ITEM_WIDTH), set.GetInt(PLVTOPIC_ITEM_HEIGHT)};
}
