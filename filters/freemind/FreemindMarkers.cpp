/*
 * Turns the "icon" and "attribute" children of a node into markers inserted at the marker's caret,
 * so the caret must already stand in the topic when either reader runs. Both readers first collect
 * what the children say and insert afterwards. An icon goes through the resource mapper to a
 * catalogue sign or to the one fallback sign; an attribute goes through a group for its name and a
 * sign for its value. The groups and signs made here are remembered by GUID in members and reused
 * for later nodes, while the count of repeated attributes lasts for one node.
 */
#include "filters/freemind/FreemindMarkers.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <set>

#include "engine/edit/IPlvMarker.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/PlvBuiltInSigns.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/freemind/FreemindXml.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The catalogue groups an icon may belong to, by category from 2 on.
constexpr std::array<const wchar_t*, 5> kBuiltInGroups{L"PriorityGroup", L"SmileysGroup", L"FlagGroup", L"ArrowGroup",
                                                       L"SingleGroup"};

// An empty text counts as blank too, since all_of holds for an empty range.
bool IsBlank(const std::wstring& text)
{
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return std::iswspace(c) != 0; });
}

}  // namespace

// The mapper is kept by reference and must outlive this object.
FreemindMarkers::FreemindMarkers(IPlvMarker* marker, const PVResourceMapper& mapper, Texts texts)
    : m_marker(marker), m_mapper(mapper), m_texts(std::move(texts)), m_signs(marker)
{
}

// ---- Icons -----------------------------------------------------------------------------------

void FreemindMarkers::ReadIcons(IKWZXMLElement* node)
{
    std::vector<IconMarkerInfo> icons;
    FmEachChildElement(node, [&](IKWZXMLElement* child) {
        IconMarkerInfo info;
        if (FmTagIs(child, L"icon", true) && _ReadIcon(child, info))
            icons.push_back(info);
        // True even when the icon was refused, so that the walk goes on to its siblings.
        return true;
    });
    // The categories this node has used so far. Two priority icons and a flag give 2, 2 and 4: the
    // second insertion of 2 fails, so that icon is skipped and the first in document order wins.
    std::set<IconCategory> used;
    for (const IconMarkerInfo& icon : icons) {
        _GUID sign = icon.sign;
        // A second icon of one built-in group is left out; every unknown icon shows
        // the fallback sign.
        if (!used.insert(icon.category).second && icon.category != kUnknownIcon)
            continue;
        // An unknown icon comes from _ReadIcon with a zero GUID, so its sign is filled in here.
        if (icon.category == kUnknownIcon && !_UnknownIconSign(sign))
            continue;
        _InsertIconMarker(sign);
    }
}

// False drops the icon; true with kUnknownIcon leaves the sign for ReadIcons to supply. An icon
// the mapper knows, but whose group is none of the five built-in ones, is dropped and does not get
// the fallback sign.
bool FreemindMarkers::_ReadIcon(IKWZXMLElement* icon, IconMarkerInfo& info)
{
    const std::wstring name = FmAttribute(icon, L"BUILTIN");
    if (name.empty())
        return false;
    PVResourceMapper::ResourceMappingInfo mapped;
    if (!m_mapper.GetIconResourceInfo(name.c_str(), mapped)) {
        info.category = kUnknownIcon;
        return true;
    }
    if (!_BuiltInCategory(mapped.guidGroup, info.category))
        return false;
    info.sign = mapped.guidSign;
    // The category stays that of the mapped group even when the sign is added to the priority
    // group below, so the check for one icon per group still goes by the mapping.
    if (m_signs.HasSign(info.sign))
        return true;
    // The sheet's catalogue lacks the sign: it joins the priority group under its GUID.
    IPlvSignGroup* group = m_signs.FindGroup(PlvFindBuiltInSign(kBuiltInGroups[0]).guid);
    return group != nullptr && m_signs.InsertTextSign(group, m_texts.defaultIcon.c_str(), info.sign) != nullptr;
}

bool FreemindMarkers::_BuiltInCategory(const _GUID& group, IconCategory& category) const
{
    // The index gives the category: "FlagGroup" at index 2 yields kPriorityGroup + 2 = 4, which is
    // kFlagGroup. The array and the enum must therefore keep the same order.
    for (size_t i = 0; i < kBuiltInGroups.size(); ++i) {
        if (PlvFindBuiltInSign(kBuiltInGroups[i]).guid == group) {
            category = static_cast<IconCategory>(kPriorityGroup + i);
            return true;
        }
    }
    return false;
}

// A zero m_unknownSign means the sign is not made yet. A failed attempt leaves it zero, so the
// next unknown icon tries again.
bool FreemindMarkers::_UnknownIconSign(_GUID& sign)
{
    if (m_unknownSign != _GUID{}) {
        sign = m_unknownSign;
        return true;
    }
    if (m_texts.unknownIconPath.empty())
        return false;
    // The group may be left from an attempt whose picture sign failed; finding it by its GUID
    // avoids making a second one.
    IPlvSignGroup* group = m_unknownGroup != _GUID{} ? m_signs.FindGroup(m_unknownGroup) : nullptr;
    if (group == nullptr) {
        group = m_signs.InsertGroup(PLVSIGN_TYPE_ICON, m_texts.unknownIconGroup.c_str());
        if (group == nullptr)
            return false;
        m_unknownGroup = *group->GetGUID();
    }
    IPlvSignItem* made = m_signs.InsertPictureSign(group, m_texts.unknownIconPath.c_str(), m_texts.unknownIcon.c_str());
    if (made == nullptr)
        return false;
    m_unknownSign = *made->GetGUID();
    sign = m_unknownSign;
    return true;
}

// ReadIcons ignores the result, so a refused marker costs that icon alone.
bool FreemindMarkers::_InsertIconMarker(const _GUID& sign)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ICON_MARKER), false);
    return !set.IsEmpty() && set.SetGUID(PLVICONMARKER_ITEM_SIGN, sign) &&
           m_marker->_InsertSoma(0, PLVCTRLID_ICONMARKER, set.GetInterface(), 0);
}

// ---- Attributes ------------------------------------------------------------------------------

void FreemindMarkers::ReadAttributes(IKWZXMLElement* node)
{
    std::vector<TextMarkerInfo> attributes;
    FmEachChildElement(node, [&](IKWZXMLElement* child) {
        if (FmTagIs(child, L"attribute", true))
            _ReadAttribute(child, attributes);
        return true;
    });
    if (attributes.empty())
        return;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT_MARKER), false);
    CKwzParameterArray signs;
    if (set.IsEmpty() || !set.CreateItemArray(PLVTEXTMARKER_ITEM_SIGNS, static_cast<int64_t>(attributes.size()), signs))
        return;
    // Counted afresh for each node: a pair repeated within one node needs distinct signs, while
    // the same pair in another node starts again from its first sign.
    Occurrences occurrences;
    for (size_t i = 0; i < attributes.size(); ++i)
        signs.SetGUID(static_cast<int64_t>(i), _AttributeSign(attributes[i], occurrences));
    m_marker->_InsertSoma(0, PLVCTRLID_TEXTMARKER, set.GetInterface(), 0);
}

void FreemindMarkers::_ReadAttribute(IKWZXMLElement* attribute, std::vector<TextMarkerInfo>& out) const
{
    if (!FmHasAttribute(attribute, L"NAME") || !FmHasAttribute(attribute, L"VALUE"))
        return;
    TextMarkerInfo info{CImportSigns::PlainName(FmAttribute(attribute, L"NAME").c_str()),
                        CImportSigns::PlainName(FmAttribute(attribute, L"VALUE").c_str())};
    // Judged after PlainName, whose result is what names the group or the sign. A blank "NAME"
    // with the value "red" is kept under the unnamed text; two blanks drop the attribute.
    const bool blankName = IsBlank(info.name);
    const bool blankValue = IsBlank(info.value);
    if (blankName && blankValue)
        return;
    if (blankName)
        info.name = m_texts.unnamedAttribute;
    if (blankValue)
        info.value = m_texts.unnamedAttribute;
    out.push_back(std::move(info));
}

// Equal pairs share signs across nodes but not within one. If a node holds the same pair twice,
// two signs are made; a later node with the pair three times takes those two and makes a third.
_GUID FreemindMarkers::_AttributeSign(const TextMarkerInfo& attribute, Occurrences& occurrences)
{
    const auto group = m_attributeGroups.find(attribute.name);
    if (group == m_attributeGroups.end()) {
        IPlvSignGroup* made = m_signs.InsertGroup(PLVSIGN_TYPE_TEXT, attribute.name.c_str());
        if (made == nullptr)
            return {};
        const _GUID id = *made->GetGUID();
        m_attributeGroups.emplace(attribute.name, id);
        occurrences.emplace(attribute.value, KeywordCountInfo{id, 1});
        return _NewSign(id, attribute.value);
    }
    const _GUID id = group->second;
    // The n-th occurrence of a name and value in one node takes the n-th sign of the pair.
    uint64_t n = 1;
    // The key is the value alone, so the group has to tell apart equal values that stand under
    // different names.
    const auto [from, to] = occurrences.equal_range(attribute.value);
    const auto counted = std::find_if(from, to, [&](const auto& entry) { return entry.second.group == id; });
    if (counted != to)
        n = ++counted->second.count;
    else
        occurrences.emplace(attribute.value, KeywordCountInfo{id, 1});
    // A multimap keeps equal keys in the order they were inserted, so the n-th sign is the same
    // one for each node. The group is tested first, so signs of other names do not lower n.
    const auto [first, last] = m_attributeSigns.equal_range(attribute.value);
    for (auto it = first; it != last; ++it)
        if (it->second.group == id && --n == 0)
            return it->second.sign;
    return _NewSign(id, attribute.value);
}

// A sign that could not be made is not recorded, so the next equal pair tries to make it again.
_GUID FreemindMarkers::_NewSign(const _GUID& group, const std::wstring& value)
{
    IPlvSignItem* made = m_signs.InsertTextSign(m_signs.FindGroup(group), value.c_str());
    if (made == nullptr)
        return {};
    const _GUID sign = *made->GetGUID();
    m_attributeSigns.emplace(value, GroupNKeywordInfo{group, sign});
    return sign;
}
