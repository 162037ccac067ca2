/*
 * Reads a topic's small items, namely icons, text labels, task data, bookmarks and comments, and
 * inserts each at the caret. Icons, labels and resources are stored as GUIDs of signs, so a name
 * is first turned into a sign, through the mapper, a map in m_state or a newly made sign, and only
 * then put into an item. The maps and group GUIDs in m_state are shared by the calls, so a name
 * met again reuses its sign. An all-zero GUID stands for "no sign" or "not made yet" throughout.
 * Resources have to be read before the task data of the same element, because the task is added to
 * the resource item already on the topic.
 */
#include "filters/mindmanager/MindManagerImportItems.h"

#include <cwchar>
#include <string>
#include <vector>

#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/library/CFilterTempFile.h"
#include "filters/library/CImportSigns.h"
#include "filters/library/PlvImportValues.h"
#include "filters/mindmanager/MindManagerImport.h"
#include "filters/mindmanager/MindManagerImportLinks.h"
#include "filters/mindmanager/MindManagerXml.h"
#include "foundation/CKwzTime.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzStrUtil.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/xml/XMLite.h"
#include "params/xml/XMLiteSettings.h"

namespace {

// The built-in groups of task progress, priority and resources.
constexpr uint32_t kProgressGroup = 0xC7;
constexpr uint32_t kPriorityGroup = 0x63;
constexpr uint32_t kResourceGroup = 0x259;

// What a duration unit counts in hours, and its unit code.
struct DurationUnit {
    const wchar_t* name;
    uint32_t code;
    int32_t hours;
};
constexpr DurationUnit kDurationUnits[] = {
    {L"urn:mindjet:Hour", 0, 1},
    {L"urn:mindjet:Day", 1, 8},
    {L"urn:mindjet:Week", 2, 40},
    {L"urn:mindjet:Month", 3, 160},
};

// A null pointer becomes the all-zero GUID, which the callers test for as "none".
_GUID GuidOf(const _GUID* guid)
{
    return guid != nullptr ? *guid : _GUID{};
}

// A missing attribute and an empty one both come back as an empty string, so the callers need only
// one test.
std::wstring AttrText(IKWZXMLElement* element, const wchar_t* name)
{
    const wchar_t* text = MmAttr(element, name);
    return text != nullptr ? text : L"";
}

// The pieces of the text between ", " separators, empty ones included.
std::vector<std::wstring> SplitResources(const std::wstring& text)
{
    std::vector<std::wstring> pieces;
    size_t from = 0;
    // "A, , B" gives "A", an empty piece and "B"; a text without the separator gives itself as the
    // only piece. A comma with no space after it does not split.
    for (size_t at = text.find(L", "); at != std::wstring::npos; at = text.find(L", ", from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

// A date that cannot be read leaves the task without one rather than at the start of
// the epoch.
bool SetDate(CKwzParameterSet& task, uint32_t item, const std::wstring& text)
{
    // Zero stands both for no text and for a date that could not be read. In either case nothing
    // is written and the answer is still true, so one bad date does not stop the task.
    const int64_t time = text.empty() ? 0 : MindManagerImport::_ParseDateTime(text.c_str());
    return time == 0 || task.SetUInt64(item, KWZ_PARAM_UINT64, static_cast<uint64_t>(time));
}

// The source gives the length in hours, the task keeps it in whole units: 80 hours with the week
// unit are stored as code 2 and 80 / 40 = 2. The division drops the remainder, so 12 hours in days
// become 1. With both texts empty nothing is written.
bool SetDuration(CKwzParameterSet& task, const std::wstring& unit, const std::wstring& hoursText)
{
    if (unit.empty() && hoursText.empty())
        return true;
    const int32_t hours = hoursText.empty() ? 0 : _IntWtoi(hoursText.c_str());
    // The first row, hours, is the fallback for an empty or unknown unit; its divisor of 1 keeps
    // the number as read.
    DurationUnit chosen = kDurationUnits[0];
    for (const DurationUnit& row : kDurationUnits)
        if (CommonMain::Util::StringUtil::Ustricmp(unit.c_str(), row.name) == 0)
            chosen = row;
    return task.SetUInt(PLVTASK_ITEM_UNIT, KWZ_PARAM_UINT8, chosen.code) &&
           task.SetInt(PLVTASK_ITEM_DURATION, KWZ_PARAM_INT32, hours / chosen.hours);
}

}  // namespace

// ---- Icons

MindManagerImportItems::MindManagerImportItems(MindManagerImportState& shared, MindManagerImportLinks& links)
    : m_state(shared), m_links(links)
{
}

bool MindManagerImportItems::_ReadIconsGroup(IKWZXMLElement* element, CPlvNeuron*)
{
    std::vector<std::wstring> names;
    // The whole group is read before a name is looked up, so a custom picture is already
    // registered even when it stands after the icon that uses it.
    if (!_ReadIcons(element, names))
        return false;
    bool answer = true;
    for (const std::wstring& name : names) {
        PVResourceMapper::ResourceMappingInfo row;
        _GUID sign{};
        // The mapper's icons come first, then the custom ones registered from the package, and
        // last the one sign shared by icons that neither knows.
        if (m_state.mapper.GetIconResourceInfo(name.c_str(), row))
            sign = row.guidSign;
        else if (const auto custom = m_state.customIconSigns.find(name); custom != m_state.customIconSigns.end())
            sign = custom->second;
        else
            sign = _UnknownIconSign();
        answer = _InsertIconMarker(sign);
    }
    return answer;
}

// Collects two things from the group: the names of the icons, in order, into the caller's list,
// and the custom pictures, which become signs in m_state.customIconSigns.
bool MindManagerImportItems::_ReadIcons(IKWZXMLElement* element, std::vector<std::wstring>& names)
{
    bool registered = true;
    MmEachChildElement(element, [&](IKWZXMLElement* child) {
        if (MmTagIs(child, L"ap:Icons")) {
            MmEachChildElement(child, [&](IKWZXMLElement* icon) {
                const wchar_t* type = MmAttr(icon, L"IconType");
                // The type names the icon when there is one; otherwise the signature does, which
                // is also the key a custom picture is registered under.
                const wchar_t* name = type != nullptr ? type : MmAttr(icon, L"IconSignature");
                if (MmTagIs(icon, L"ap:Icon") && name != nullptr)
                    names.emplace_back(name);
                return true;
            });
        } else if (MmTagIs(child, L"ap:CustomIconImageData")) {
            const wchar_t* signature = MmAttr(child, L"IconSignature");
            const wchar_t* uri = MmElementText(MmFirstBelow(child, L"cor:Uri"));
            // A signature already in the map is skipped, so its picture is not extracted again for
            // a later topic.
            if (signature != nullptr && uri != nullptr && m_state.customIconSigns.count(signature) == 0)
                registered = _RegisterCustomIcon(signature, m_state.defaultIconName, uri);
        }
        return true;
    });
    return registered;
}

// Only a real sign is remembered. If the picture gave none, the signature stays out of the map,
// its icon falls back to the unknown sign, and a later element with that signature tries again.
bool MindManagerImportItems::_RegisterCustomIcon(const std::wstring& signature, const std::wstring& name,
                                                 const wchar_t* uri)
{
    _GUID sign{};
    if (!_NewCustomIconSign(sign, name, uri))
        return false;
    if (sign != _GUID{})
        m_state.customIconSigns[signature] = sign;
    return true;
}

// The sign is made the first time it is needed and then reused. Without a picture path, or when
// making it fails, the answer is the zero GUID, which _InsertIconMarker refuses.
_GUID MindManagerImportItems::_UnknownIconSign()
{
    if (m_state.unknownIconSign == _GUID{} && !m_state.unknownIconPath.empty())
        _NewUnknownIconSign(m_state.unknownIconSign, m_state.unknownIconName, m_state.unknownIconPath.c_str());
    return m_state.unknownIconSign;
}

bool MindManagerImportItems::_InsertIconMarker(const _GUID& sign)
{
    // A marker naming no sign would show nothing and cannot be told apart from another.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ICON_MARKER), false);
    return sign != _GUID{} && !set.IsEmpty() && set.SetGUID(PLVICONMARKER_ITEM_SIGN, sign) &&
           m_state.marker->_InsertSoma(0, PLVCTRLID_ICONMARKER, set.GetInterface(), 0);
}

// ---- Text labels

bool MindManagerImportItems::_ReadTextLabels(IKWZXMLElement* element, CPlvNeuron*)
{
    // Unlike icons, which get one item each, the labels of an element go together into one text
    // marker as an array of signs, so they are collected first and the array is sized from them.
    std::vector<_GUID> signs;
    MmEachChildElement(element, [&](IKWZXMLElement* child) {
        if (const wchar_t* name = MmAttr(child, L"TextLabelName")) {
            const _GUID sign = _LabelSign(name);
            if (sign != _GUID{})
                signs.push_back(sign);
        }
        return true;
    });
    // An element without usable labels is no failure and leaves no empty marker behind.
    if (signs.empty())
        return true;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT_MARKER), false);
    CKwzParameterArray array;
    if (set.IsEmpty() || !set.CreateItemArray(PLVTEXTMARKER_ITEM_SIGNS, static_cast<int64_t>(signs.size()), array))
        return false;
    for (size_t i = 0; i < signs.size(); ++i)
        if (!array.SetGUID(static_cast<int64_t>(i), signs[i]))
            return false;
    return m_state.marker->_InsertSoma(0, PLVCTRLID_TEXTMARKER, set.GetInterface(), 0);
}

// Finds or makes the sign for a label name. The group for these labels is created with the first
// new name, and each later name joins it. A zero answer means no sign could be made; it is not
// remembered, so the next use of the name tries again.
_GUID MindManagerImportItems::_LabelSign(const std::wstring& name)
{
    if (const auto known = m_state.textLabelSigns.find(name); known != m_state.textLabelSigns.end())
        return known->second;
    if (m_state.textMarkerGroup == _GUID{})
        _NewTextMarkerGroup(m_state.textMarkerGroup, m_state.textMarkerGroupName);
    _GUID sign{};
    if (m_state.textMarkerGroup != _GUID{} && _NewSignInGroup(m_state.textMarkerGroup, sign, name) && sign != _GUID{})
        m_state.textLabelSigns[name] = sign;
    return sign;
}

// ---- Tasks

bool MindManagerImportItems::_ReadTaskResources(IKWZXMLElement* element, CPlvNeuron*)
{
    // From here on each way out answers true: resources that cannot be stored are dropped without
    // making the reader fail.
    const std::wstring text = AttrText(element, L"Resources");
    if (text.empty())
        return true;
    std::vector<_GUID> signs;
    for (const std::wstring& name : SplitResources(text)) {
        // The map is shared across topics, so the same resource name leads to the same sign
        // wherever it appears. A name for which no sign can be made is passed over and the others
        // are kept.
        auto known = m_state.resourceSigns.find(name);
        if (known == m_state.resourceSigns.end()) {
            _GUID sign{};
            if (!_NewSignInGroup(BuiltInGroup(kResourceGroup), sign, name) || sign == _GUID{})
                continue;
            known = m_state.resourceSigns.emplace(name, sign).first;
        }
        // Repeated names are not merged: "A, A" puts the same sign into the array twice.
        signs.push_back(known->second);
    }
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RESOURCE), false);
    CKwzParameterArray array;
    if (signs.empty() || set.IsEmpty() ||
        !set.CreateItemArray(PLVSOMARESOURCE_ITEM_RESOURCES, static_cast<int64_t>(signs.size()), array))
        return true;
    for (size_t i = 0; i < signs.size(); ++i)
        if (!array.SetGUID(static_cast<int64_t>(i), signs[i]))
            return true;
    m_state.marker->_InsertSoma(0, PLVCTRLID_RESOURCE, set.GetInterface(), 0);
    return true;
}

bool MindManagerImportItems::_ReadTaskInfo(IKWZXMLElement* element, CPlvNeuron* topic)
{
    // Dates and duration go into the task; percentage and priority become icon markers beside it.
    // The steps run in that order, and a failed one stops those after it.
    const TaskInfo info = _ReadTaskAttributes(element);
    bool answer = !info.hasTask || _WriteTask(info, topic);
    if (answer && !info.percentage.empty())
        answer = _InsertTaskSign(info.percentage, kProgressGroup);
    if (answer && !info.priority.empty())
        answer = _InsertTaskSign(info.priority, kPriorityGroup);
    return answer;
}

MindManagerImportItems::TaskInfo MindManagerImportItems::_ReadTaskAttributes(IKWZXMLElement* element)
{
    TaskInfo info;
    info.startDate = AttrText(element, L"StartDate");
    info.deadline = AttrText(element, L"DeadlineDate");
    info.durationUnit = AttrText(element, L"DurationUnit");
    info.durationHours = AttrText(element, L"DurationHours");
    // A duration that reads as 0, which includes text that is no number, counts as none. An
    // element with only DurationHours "0" therefore gets no task.
    if (!info.durationHours.empty() && _IntWtoi(info.durationHours.c_str()) == 0)
        info.durationHours.clear();
    info.percentage = AttrText(element, L"TaskPercentage");
    info.priority = AttrText(element, L"TaskPriority");
    // The unit alone does not make a task, nor do percentage or priority, which need no resource
    // item.
    info.hasTask = !info.startDate.empty() || !info.deadline.empty() || !info.durationHours.empty();
    return info;
}

bool MindManagerImportItems::_WriteTask(const TaskInfo& info, CPlvNeuron* topic)
{
    // The resources of the same element are already on the topic: the task joins them.
    CPlvCtrl* existing = _GetTopicItem(topic, PLVCTRLID_RESOURCE);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RESOURCE), false);
    CKwzParameterSet task;
    // The set is filled from the existing item before it is changed. It is written back whole
    // below, so without this step the resources already in it would be missing from what is
    // written.
    if (set.IsEmpty() || (existing != nullptr && !m_state.marker->_GetCtrlProperty(existing, set.GetInterface())))
        return false;
    // A task set already present is reused; a new one is created only when there is none.
    if (!set.GetItemSet(PLVSOMARESOURCE_ITEM_TASK, task) &&
        !set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, task))
        return false;
    if (!SetDate(task, PLVTASK_ITEM_START, info.startDate) || !SetDate(task, PLVTASK_ITEM_DUE, info.deadline) ||
        !SetDuration(task, info.durationUnit, info.durationHours))
        return false;
    // An existing item is changed in place, so the topic does not end up with a second resource
    // item; only a topic without one gets a new item.
    return existing != nullptr ? m_state.marker->_SetCtrlProperty(false, existing, set.GetInterface())
                               : m_state.marker->_InsertSoma(0, PLVCTRLID_RESOURCE, set.GetInterface(), 0);
}

bool MindManagerImportItems::_InsertTaskSign(const std::wstring& text, uint32_t group)
{
    PVResourceMapper::ResourceMappingInfo row;
    // A value the mapper has no icon for adds no marker and is not treated as an error.
    if (!m_state.mapper.GetIconResourceInfo(text.c_str(), row))
        return true;
    // The marker holds only the sign's GUID, so the sign is added to the sign manager before the
    // marker that refers to it.
    _EnsureBuiltInSign(row.guidSign, BuiltInGroup(group));
    return _InsertIconMarker(row.guidSign);
}

// Adds a built-in sign under its fixed GUID unless it is there already. It reports nothing: when
// the group, the handler or the set is missing, it leaves the signs as they are and the caller
// still inserts its marker.
void MindManagerImportItems::_EnsureBuiltInSign(const _GUID& sign, const _GUID& groupGuid)
{
    CImportSigns signs(m_state.marker);
    // The group stays null in two cases, when the sign exists and when the group is not found, and
    // the one test below covers both.
    IPlvSignGroup* group = signs.HasSign(sign) ? nullptr : signs.FindGroup(groupGuid);
    IPlvSignManagerHandler* handler = m_state.marker->_GetSignManagerHandler();
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN), false);
    if (group != nullptr && handler != nullptr && !set.IsEmpty() && set.SetGUID(PLVSIGN_ITEM_GUID, sign) &&
        set.SetUInt(PLVSIGN_ITEM_TYPE, KWZ_PARAM_ULONG, group->GetType()) &&
        set.SetString(PLVSIGN_ITEM_TEXT, m_state.defaultIconName.c_str()))
        handler->InsertSignItem(group, set.GetInterface());
}

// ---- Bookmarks and comments

bool MindManagerImportItems::_ReadTopicBookmark(IKWZXMLElement* element, CPlvNeuron*)
{
    // The number tells _InsertFieldItem which kind of field to make: 1 here, 2 for a named
    // bookmark and 3 for comments. This kind carries no text.
    constexpr uint32_t kBookmark = 1;
    return MmAttrIsTrue(element, L"TopicBookmark") && m_links._InsertFieldItem(kBookmark, L"");
}

bool MindManagerImportItems::_ReadBookmark(IKWZXMLElement* element, CPlvNeuron*)
{
    constexpr uint32_t kLabel = 2;
    const wchar_t* name = MmAttr(element, L"Name");
    return name != nullptr && m_links._InsertFieldItem(kLabel, name);
}

bool MindManagerImportItems::_ReadComments(IKWZXMLElement* element, CPlvNeuron*)
{
    constexpr uint32_t kComment = 3;
    // All the comments of an element become one field item, with the list packed into its text as
    // XML. An element without children still inserts an item.
    return m_links._InsertFieldItem(kComment, _CommentsToXML(_ReadCommentList(element)));
}

std::vector<MindManagerImportItems::CommentInfo> MindManagerImportItems::_ReadCommentList(IKWZXMLElement* element)
{
    std::vector<CommentInfo> comments;
    MmEachChildElement(element, [&](IKWZXMLElement* child) {
        // Each child element adds an entry, whatever its tag. The reference is used only inside
        // this call, because the next emplace_back may move the entries.
        CommentInfo& comment = comments.emplace_back();
        comment.text = AttrText(child, L"Text");
        comment.author = AttrText(child, L"AuthorName");
        // A comment without a date shows none rather than the start of the epoch.
        if (const wchar_t* date = MmAttr(child, L"DateTime"))
            comment.date =
                static_cast<const wchar_t*>(CKwzTime(MindManagerImport::_ParseDateTime(date)).Format(L"%x %X"));
        return true;
    });
    return comments;
}

// Builds a "comments" root with one "comment" node per entry, holding "name" (the author), "date"
// and "text" in that order. If the root cannot be named or a comment node cannot be added, the
// answer is an empty string rather than a partial list.
std::wstring MindManagerImportItems::_CommentsToXML(const std::vector<CommentInfo>& comments)
{
    CommonMain::XMLite::XMLNode xml;
    if (!(xml.name = L"comments"))
        return {};
    for (const CommentInfo& comment : comments) {
        CommonMain::XMLite::XMLNode* node = xml.AppendChild(L"comment");
        if (node == nullptr)
            return {};
        node->AppendChild(L"name", comment.author.c_str());
        node->AppendChild(L"date", comment.date.c_str());
        node->AppendChild(L"text", comment.text.c_str());
    }
    const CKwzStringW text = xml.GetXML(CommonMain::XMLite::XMLDefaultWriteOptions());
    // The return value copies the characters, so it does not depend on the local string that ends
    // here.
    return static_cast<const wchar_t*>(text);
}

// ---- Signs

bool MindManagerImportItems::_NewTextMarkerGroup(_GUID& out, const std::wstring& name)
{
    // On failure the caller's GUID is left as it was, still zero on first use, so the next label
    // tries to create the group again.
    IPlvSignGroup* group = CImportSigns(m_state.marker).InsertGroup(PLVSIGN_TYPE_TEXT, name.c_str());
    if (group == nullptr)
        return false;
    out = GuidOf(group->GetGUID());
    return true;
}

// Works like _NewTextMarkerGroup, but for a group of picture signs; _NewPictureSign calls it when
// the group's GUID is still zero.
bool MindManagerImportItems::_NewIconMarkerGroup(_GUID& out, const std::wstring& name)
{
    IPlvSignGroup* group = CImportSigns(m_state.marker).InsertGroup(PLVSIGN_TYPE_ICON, name.c_str());
    if (group == nullptr)
        return false;
    out = GuidOf(group->GetGUID());
    return true;
}

// False means only that the group was not found. If the group is there but no sign comes back, the
// answer is true and the output is untouched, which is why the callers start from a zero GUID and
// test it as well.
bool MindManagerImportItems::_NewSignInGroup(const _GUID& groupGuid, _GUID& out, const std::wstring& text)
{
    CImportSigns signs(m_state.marker);
    IPlvSignGroup* group = signs.FindGroup(groupGuid);
    if (group == nullptr)
        return false;
    if (IPlvSignItem* sign = signs.InsertTextSign(group, text.c_str()))
        out = GuidOf(sign->GetGUID());
    return true;
}

bool MindManagerImportItems::_NewUnknownIconSign(_GUID& out, const std::wstring& name, const wchar_t* path)
{
    return _NewPictureSign(out, name, path);
}

// Custom icons and the unknown icon share one group, created with the first of them. As in
// _NewSignInGroup, true does not promise a sign: the output changes only when one was made.
bool MindManagerImportItems::_NewPictureSign(_GUID& out, const std::wstring& name, const wchar_t* path)
{
    if (m_state.iconMarkerGroup == _GUID{} &&
        !_NewIconMarkerGroup(m_state.iconMarkerGroup, m_state.iconMarkerGroupName))
        return false;
    CImportSigns signs(m_state.marker);
    if (IPlvSignItem* sign = signs.InsertPictureSign(signs.FindGroup(m_state.iconMarkerGroup), path, name.c_str()))
        out = GuidOf(sign->GetGUID());
    return true;
}

bool MindManagerImportItems::_HasSign(const _GUID& sign)
{
    return CImportSigns(m_state.marker).HasSign(sign);
}

// The search begins at the index the topic gives for this kind of item. Null, also the answer for
// a null topic, tells _WriteTask that there is no item to join.
CPlvCtrl* MindManagerImportItems::_GetTopicItem(CPlvNeuron* topic, uint32_t ctrlID)
{
    if (topic == nullptr)
        return nullptr;
    int32_t cursor = topic->_GetSomaIndex(ctrlID);
    return topic->_GetNextSoma(&cursor, ctrlID);
}

// A built-in group's GUID has the number in Data1 and zeros elsewhere: 0x259 gives Data1
// 0x00000259 with the other fields 0.
_GUID MindManagerImportItems::BuiltInGroup(uint32_t first)
{
    _GUID guid{};
    guid.Data1 = first;
    return guid;
}

bool MindManagerImportItems::_NewCustomIconSign(_GUID& out, const std::wstring& name, const wchar_t* uri)
{
    // The part name starts where the address names the icons.
    const wchar_t* part = uri != nullptr ? std::wcsstr(uri, L"ico") : nullptr;
    // Only the last dot counts: "ico/a.b.png" is extracted with the extension "png", and a part
    // without a dot gets "tmp".
    const wchar_t* dot = part != nullptr ? std::wcsrchr(part, L'.') : nullptr;
    // The extracted file belongs to this object, so the sign has to be made from its path before
    // the method returns.
    CFilterTempFile file;
    return part != nullptr && m_state.package.ExtractPart(part, dot != nullptr ? dot + 1 : L"tmp", file) &&
           _NewPictureSign(out, name, file.Path());
}
