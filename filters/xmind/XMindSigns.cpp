/*
 * Turns a topic's marker references, labels and task extensions into icon marker, text marker and
 * resource items at the caret. Items name signs by GUID, so signs the import has to make are put
 * in the sheet's catalogue before the item that uses them. Their GUIDs are kept in XMindSheet
 * rather than in this class, so a label or assignee that recurs on another topic of the sheet
 * reuses its sign. A zero GUID means "no sign" throughout and is kept out of the items.
 */
#include "filters/xmind/XMindSigns.h"

#include <cwchar>
#include <vector>

#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/library/CImportSigns.h"
#include "filters/library/PVResourceMapper.h"
#include "filters/library/PlvImportValues.h"
#include "filters/xmind/XMindSheet.h"
#include "filters/xmind/XMindXml.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// A task without a date.
constexpr uint64_t kNoDate = 0x8000000000000000ull;
// The built-in priority group and signs, and the group of assignees.
constexpr uint32_t kPriorityGroup = 0x63;
// The range is inclusive, from 0x65 to 0x6D, which makes nine signs.
constexpr uint32_t kFirstPriority = 0x65;
constexpr uint32_t kLastPriority = 0x6D;
constexpr uint32_t kAssigneeGroup = 0x259;

// Built-in ids differ in Data1 only and are zero elsewhere.
_GUID BuiltIn(uint32_t first)
{
    _GUID guid{};
    guid.Data1 = first;
    return guid;
}

bool IsPriority(const _GUID& sign)
{
    // The rest of the id must be zero too, so a foreign GUID whose Data1 happens to fall in the
    // range does not pass. With a zero rest, 0x67 is a priority and 0x6E is not.
    _GUID rest = sign;
    rest.Data1 = 0;
    return rest == _GUID{} && sign.Data1 >= kFirstPriority && sign.Data1 <= kLastPriority;
}

// Accepts null, so the result of an insertion can be passed in directly and a failed one becomes
// the zero GUID.
_GUID GuidOf(IPlvSignItem* sign)
{
    const _GUID* guid = sign != nullptr ? sign->GetGUID() : nullptr;
    return guid != nullptr ? *guid : _GUID{};
}

_GUID GuidOf(IPlvSignGroup* group)
{
    const _GUID* guid = group != nullptr ? group->GetGUID() : nullptr;
    return guid != nullptr ? *guid : _GUID{};
}

// The integer at the start of the text; 0 without one, held within 32 bits.
int32_t LeadingInt(const std::wstring& text)
{
    // wcstoll stops at the first character that is no digit and saturates by itself, so the clamp
    // is enough: "30%" gives 30 and "3000000000" gives 2147483647.
    const long long value = std::wcstoll(text.c_str(), nullptr, 10);
    return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

}  // namespace

void XMindSigns::ReadMarkerRefs(IKWZXMLElement* refs)
{
    XMindEachChild(refs, [this](IKWZXMLElement* ref) { _ReadMarkerRef(ref); });
}

void XMindSigns::_ReadMarkerRef(IKWZXMLElement* ref)
{
    // A reference without the attribute gets no marker at all, while a name the table does not
    // know gets the sheet's unknown-icon sign.
    if (ref->hasAttribute(L"marker-id") == 0)
        return;
    const std::wstring id = XMindAttribute(ref, L"marker-id");
    PVResourceMapper::ResourceMappingInfo row;
    _GUID sign{};
    if (m_sheet.shared->mapper->GetIconResourceInfo(id.c_str(), row)) {
        sign = row.guidSign;
        if (IsPriority(sign))
            _EnsurePrioritySign(sign, id);
    } else {
        sign = _UnknownIconSign();
    }
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ICON_MARKER), false);
    if (sign != _GUID{} && !set.IsEmpty() && set.SetGUID(PLVICONMARKER_ITEM_SIGN, sign))
        m_sheet.marker->_InsertSoma(0, PLVCTRLID_ICONMARKER, set.GetInterface(), 0);
}

// Makes sure the catalogue holds the priority sign under the keyword of this marker: an existing
// sign has its keyword set, a missing one is inserted with the given GUID so that the caller's
// marker finds it. Without the priority group nothing is done.
void XMindSigns::_EnsurePrioritySign(const _GUID& sign, const std::wstring& markerID)
{
    CImportSigns signs(m_sheet.marker);
    IPlvSignGroup* group = signs.FindGroup(BuiltIn(kPriorityGroup));
    if (group == nullptr)
        return;
    // "priority-3" is known by the keyword "priority3".
    std::wstring keyword = markerID;
    // "priority" has eight letters, so index 8 is the hyphen. An id of eight characters or fewer
    // stays whole.
    if (keyword.size() > 8)
        keyword.erase(8, 1);
    if (IPlvSignItem* existing = signs.FindItem(sign)) {
        signs.SetSignKeyword(existing, keyword.c_str());
        return;
    }
    IPlvSignManagerHandler* handler = m_sheet.marker->_GetSignManagerHandler();
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN), false);
    if (handler != nullptr && !set.IsEmpty() && set.SetGUID(PLVSIGN_ITEM_GUID, sign) &&
        set.SetString(PLVSIGN_ITEM_TEXT, keyword.c_str()) &&
        set.SetUInt(PLVSIGN_ITEM_TYPE, KWZ_PARAM_ULONG, group->GetType()))
        handler->InsertSignItem(group, set.GetInterface());
}

_GUID XMindSigns::_UnknownIconSign()
{
    // Without a picture file the host names, no such sign is made, nor its group.
    if (m_sheet.unknownIconSign != _GUID{} || m_sheet.shared->unknownIconPath.empty())
        return m_sheet.unknownIconSign;
    CImportSigns signs(m_sheet.marker);
    // The group is remembered apart from the sign, so if the sign fails, the next unknown marker
    // tries again in the same group instead of adding another.
    if (m_sheet.unknownIconGroup == _GUID{})
        m_sheet.unknownIconGroup =
            GuidOf(signs.InsertGroup(PLVSIGN_TYPE_ICON, m_sheet.shared->unknownIconGroupName.c_str()));
    IPlvSignGroup* group = signs.FindGroup(m_sheet.unknownIconGroup);
    if (group == nullptr)
        return {};
    m_sheet.unknownIconSign = GuidOf(signs.InsertPictureSign(group, m_sheet.shared->unknownIconPath.c_str(),
                                                             m_sheet.shared->unknownIconName.c_str()));
    return m_sheet.unknownIconSign;
}

void XMindSigns::ReadLabels(IKWZXMLElement* labels)
{
    std::vector<_GUID> signs;
    XMindEachNode(labels, [&](IKWZXMLNode* node) {
        // Nodes that are not elements, such as text between the labels, are passed over. The
        // element's name is not checked.
        if (IKWZXMLElement* label = XMindAsElement(node)) {
            const _GUID sign = _GetLabelSign(XMindNodeText(label));
            if (sign != _GUID{})
                signs.push_back(sign);
        }
    });
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT_MARKER), false);
    CKwzParameterArray array;
    // The array's size is fixed when it is created, which is why the signs are collected first.
    // Without any sign no marker is inserted.
    if (signs.empty() || set.IsEmpty() ||
        !set.CreateItemArray(PLVTEXTMARKER_ITEM_SIGNS, static_cast<int64_t>(signs.size()), array))
        return;
    // One failed entry gives up the whole marker, so a partly filled array is never inserted.
    for (size_t i = 0; i < signs.size(); ++i)
        if (!array.SetGUID(static_cast<int64_t>(i), signs[i]))
            return;
    m_sheet.marker->_InsertSoma(0, PLVCTRLID_TEXTMARKER, set.GetInterface(), 0);
}

_GUID XMindSigns::_GetLabelSign(const std::wstring& text)
{
    if (text.empty())
        return {};
    const auto known = m_sheet.labelSigns.find(text);
    if (known != m_sheet.labelSigns.end())
        return known->second;
    if (m_sheet.labelGroup == _GUID{})
        m_sheet.labelGroup =
            GuidOf(CImportSigns(m_sheet.marker).InsertGroup(PLVSIGN_TYPE_TEXT, m_sheet.shared->labelGroupName.c_str()));
    const _GUID sign = _CreateTextSign(m_sheet.labelGroup, text);
    // A zero result is stored as well, so a label whose sign could not be made is not tried again
    // on this sheet.
    m_sheet.labelSigns[text] = sign;
    return sign;
}

_GUID XMindSigns::_CreateTextSign(const _GUID& group, const std::wstring& text)
{
    CImportSigns signs(m_sheet.marker);
    IPlvSignGroup* found = group != _GUID{} ? signs.FindGroup(group) : nullptr;
    return found != nullptr ? GuidOf(signs.InsertTextSign(found, text.c_str())) : _GUID{};
}

void XMindSigns::ReadExtensions(IKWZXMLElement* extensions)
{
    XMindEachChild(extensions, [this](IKWZXMLElement* extension) {
        XMindEachChild(extension, [this](IKWZXMLElement* child) {
            if (XMindNameIs(child, L"content"))
                _ReadTaskInfo(child);
        });
    });
}

void XMindSigns::_ReadTaskInfo(IKWZXMLElement* content)
{
    CKwzParameterSet resource(KwzCreateParameterSet(PLVSET_RESOURCE), false);
    CKwzParameterSet task;
    // The task set is nested in the resource set, so only the resource set is handed over at the
    // end.
    if (resource.IsEmpty() || !resource.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, task))
        return;
    const std::wstring assignee = XMindChildText(content, L"assigned-to");
    if (!assignee.empty()) {
        auto known = m_sheet.assigneeSigns.find(assignee);
        // As with labels, a failed sign is remembered as zero and then names no one in the item.
        if (known == m_sheet.assigneeSigns.end())
            known = m_sheet.assigneeSigns.emplace(assignee, _CreateTextSign(BuiltIn(kAssigneeGroup), assignee)).first;
        CKwzParameterArray people;
        if (known->second != _GUID{} && resource.CreateItemArray(PLVSOMARESOURCE_ITEM_RESOURCES, 1, people))
            people.SetGUID(0, known->second);
    }
    const std::wstring start = XMindChildText(content, L"start-date");
    const std::wstring end = XMindChildText(content, L"end-date");
    const std::wstring duration = XMindChildText(content, L"duration");
    const std::wstring progress = XMindChildText(content, L"progress");
    // A missing date is written as kNoDate and not as 0, because 0 is itself a time, the start of
    // 1970.
    task.SetUInt64(PLVTASK_ITEM_START, KWZ_PARAM_UINT64,
                   start.empty() ? kNoDate : static_cast<uint64_t>(ParseDate(start)));
    task.SetUInt64(PLVTASK_ITEM_DUE, KWZ_PARAM_UINT64, end.empty() ? kNoDate : static_cast<uint64_t>(ParseDate(end)));
    if (!duration.empty()) {
        // The first "d" or "h" ends the number and decides the unit: "3d" gives unit 1 and 3,
        // "12h" gives unit 0 and 12. Without either letter the whole text is read with unit 0.
        const size_t unit = duration.find_first_of(L"dh");
        const bool days = unit != std::wstring::npos && duration[unit] == L'd';
        task.SetInt(PLVTASK_ITEM_UNIT, KWZ_PARAM_UINT8, days ? 1 : 0);
        task.SetInt(PLVTASK_ITEM_DURATION, KWZ_PARAM_INT32, LeadingInt(duration.substr(0, unit)));
    }
    // -1 keeps "no progress given" apart from a real progress of 0.
    task.SetInt(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32, progress.empty() ? -1 : LeadingInt(progress));
    // An assignee alone makes no task.
    if (!start.empty() || !end.empty() || !duration.empty() || !progress.empty())
        m_sheet.marker->_InsertSoma(0, PLVCTRLID_RESOURCE, resource.GetInterface(), 0);
}

int64_t XMindSigns::ParseDate(const std::wstring& text)
{
    constexpr wchar_t kSeparators[] = L" -:T";
    // The full text is tried first, and 0 is taken as failure. "2012-06-29" then goes through as
    // "2012-06-29 0:0:0", while text that is no date fails again and stays 0.
    const int64_t time = PlvImportDateText(text.c_str(), kSeparators);
    // A day alone is that day's midnight.
    return time != 0 ? time : PlvImportDateText((text + L" 0:0:0").c_str(), kSeparators);
}
