/*
 * Turns the map's marker definitions into signs and sign names before the topics are read. A
 * definition either renames a built-in sign or group or makes a new sign through the items object.
 * New label and resource signs are kept in the shared state by name and custom icons are
 * registered by signature, which is how a topic's item finds them later. The walks for icons, task
 * markers, labels and resources all start from the same group element and do not depend on each
 * other, so a missing part leaves the rest intact.
 */
#include "filters/mindmanager/MindManagerImportMarkers.h"

#include <initializer_list>
#include <string>

#include "filters/library/CImportSigns.h"
#include "filters/mindmanager/MindManagerImportItems.h"
#include "filters/mindmanager/MindManagerXml.h"

namespace {

// The built-in groups of icons, task progress, priority and resources.
constexpr uint32_t kIconGroup = 0x169;
constexpr uint32_t kProgressGroup = 0xC7;
constexpr uint32_t kPriorityGroup = 0x63;
constexpr uint32_t kResourceGroup = 0x259;

// The attribute of the first "ap:Name" below the element; null without one.
const wchar_t* NameAttr(IKWZXMLElement* element, const wchar_t* attribute)
{
    return MmAttr(MmFirstBelow(element, L"ap:Name"), attribute);
}

// A definition whose name the user changed; the engine keeps its own name for the others.
bool IsDirty(IKWZXMLElement* element)
{
    int32_t dirty = 0;
    // Only a number that was read and is not 0 counts as a change; a null element or an unreadable
    // value is taken as unchanged.
    return element != nullptr && MmReadInt(element, L"Dirty", dirty) == MmValue::kRead && dirty != 0;
}

// Calls step (element) for the first element the path of tag names reaches (each name
// the first of its tag at any depth below the one before) and each element after it
// among its siblings, whatever their tags.
template <class Step>
void WalkPath(IKWZXMLElement* from, std::initializer_list<const wchar_t*> path, Step step)
{
    CKwzComPtr<IKWZXMLElement> at(from, true);
    // A name that is not found leaves at null: the remaining names are skipped and step is not
    // called at all.
    for (const wchar_t* name : path)
        if (at)
            at = MmFirstBelow(at, name);
    CKwzComPtr<IKWZXMLNode> node(at ? static_cast<IKWZXMLNode*>(at) : nullptr, true);
    // Siblings of other tags reach step too, so a step must check for the parts it needs and pass
    // over an element that lacks them.
    while (node) {
        if (IKWZXMLElement* element = MmAsElement(node))
            step(element);
        node = node->getNextSibling();
    }
}

}  // namespace

MindManagerImportMarkers::MindManagerImportMarkers(MindManagerImportState& shared, MindManagerImportItems& items)
    : m_state(shared), m_items(items)
{
}

bool MindManagerImportMarkers::_ReadMarkersSetGroup(IKWZXMLElement* map)
{
    const CKwzComPtr<IKWZXMLElement> group = MmFirstBelow(map, L"ap:MarkersSetGroup");
    if (group) {
        _ReadIconMarkersSets(group);
        _ReadTextLabelMarkersSets(group);
        _ReadTaskResourceMarkers(group);
    }
    // The answer is true even when the map has no marker group or a definition was passed over, so
    // it tells nothing about what was made.
    return true;
}

void MindManagerImportMarkers::_ReadIconMarkersSets(IKWZXMLElement* group)
{
    // Icons are defined in two places, in named sets and in ap:IconMarkers right below the group.
    // Both ways end in _ReadIconMarker.
    WalkPath(group, {L"ap:IconMarkersSets", L"ap:IconMarkersSet"}, [this](IKWZXMLElement* set) {
        WalkPath(set, {L"ap:IconMarker"}, [this](IKWZXMLElement* icon) { _ReadIconMarker(icon); });
    });
    _ReadIconMarkers(group);
    _ReadTaskMarkers(group, true);
    _ReadTaskMarkers(group, false);
}

void MindManagerImportMarkers::_ReadIconMarkers(IKWZXMLElement* group)
{
    // The icon group takes the document's name whether it was changed or not.
    if (const wchar_t* name = MmAttr(MmFirstBelow(group, L"ap:IconMarkersName"), L"Name"))
        _RenameSignGroup(m_items.BuiltInGroup(kIconGroup), name);
    // Only direct children of the group are taken, so the icons inside the sets, which lie deeper,
    // are not read a second time.
    MmEachChildElement(group, [this](IKWZXMLElement* child) {
        if (MmTagIs(child, L"ap:IconMarkers"))
            MmEachChildElement(child, [this](IKWZXMLElement* icon) {
                _ReadIconMarker(icon);
                return true;
            });
        return true;
    });
}

void MindManagerImportMarkers::_ReadIconMarker(IKWZXMLElement* icon)
{
    const CKwzComPtr<IKWZXMLElement> nameElement = MmFirstBelow(icon, L"ap:Name");
    // An icon whose name was not changed is left alone here: it is neither renamed nor registered.
    if (!IsDirty(nameElement))
        return;
    const wchar_t* given = MmAttr(nameElement, L"Name");
    const std::wstring name = given != nullptr ? given : m_state.defaultIconName;
    PVResourceMapper::ResourceMappingInfo row;
    const wchar_t* stock = MmAttr(MmFirstBelow(icon, L"ap:OneStockIcon"), L"IconType");
    // Renaming a stock icon needs a name the document really gives. The default name serves only a
    // custom icon, which must be registered under some name.
    if (given != nullptr && stock != nullptr && m_state.mapper.GetIconResourceInfo(stock, row))
        _RenameSign(row.guidSign, name);
    const CKwzComPtr<IKWZXMLElement> custom = MmFirstBelow(icon, L"ap:CustomIconImageData");
    const wchar_t* signature = MmAttr(custom, L"IconSignature");
    const wchar_t* uri = MmElementText(MmFirstBelow(custom, L"cor:Uri"));
    // Both parts are needed: the signature is what the icon is registered under, and the address
    // tells where its picture is.
    if (signature != nullptr && uri != nullptr)
        m_items._RegisterCustomIcon(signature, name, uri);
}

void MindManagerImportMarkers::_ReadTaskMarkers(IKWZXMLElement* group, bool percentage)
{
    const CKwzComPtr<IKWZXMLElement> nameElement =
        MmFirstBelow(group, percentage ? L"ap:TaskPercentageMarkersName" : L"ap:TaskPriorityMarkersName");
    const uint32_t builtIn = percentage ? kProgressGroup : kPriorityGroup;
    // Unlike the icon group, this group is renamed only when its name is marked as changed.
    if (IsDirty(nameElement))
        if (const wchar_t* name = MmAttr(nameElement, L"Name"))
            _RenameSignGroup(m_items.BuiltInGroup(builtIn), name);
    const auto step = [&](IKWZXMLElement* element) { _ReadTaskMarker(element, percentage); };
    if (percentage)
        WalkPath(group, {L"ap:TaskPercentageMarker"}, step);
    else
        WalkPath(group, {L"ap:TaskPriorityMarkers", L"ap:TaskPriorityMarker"}, step);
}

void MindManagerImportMarkers::_ReadTaskMarker(IKWZXMLElement* element, bool percentage)
{
    const CKwzComPtr<IKWZXMLElement> nameElement = MmFirstBelow(element, L"ap:Name");
    const wchar_t* name = MmAttr(nameElement, L"Name");
    const wchar_t* value = percentage ? MmAttr(MmFirstBelow(element, L"ap:TaskPercentage"), L"TaskPercentage")
                                      : MmAttr(MmFirstBelow(element, L"ap:TaskPriority"), L"TaskPriority");
    PVResourceMapper::ResourceMappingInfo row;
    // The value, a percentage or a priority, is what the mapper turns into a built-in sign; a
    // value it does not know leaves nothing to rename.
    if (!IsDirty(nameElement) || name == nullptr || value == nullptr || !m_state.mapper.GetIconResourceInfo(value, row))
        return;
    // The sign must be in the sheet before it is renamed, because _RenameSign passes over a sign
    // it does not find and the name would be lost.
    m_items._EnsureBuiltInSign(row.guidSign, m_items.BuiltInGroup(percentage ? kProgressGroup : kPriorityGroup));
    _RenameSign(row.guidSign, name);
}

void MindManagerImportMarkers::_ReadTextLabelMarkersSets(IKWZXMLElement* group)
{
    WalkPath(group, {L"ap:TextLabelMarkersSet"}, [this](IKWZXMLElement* set) {
        const wchar_t* name = NameAttr(set, L"Name");
        _GUID made{};
        // Each named set gets a group of its own. A set without a name, or whose group cannot be
        // made, is passed over together with its labels.
        if (name != nullptr && m_items._NewTextMarkerGroup(made, name))
            _ReadTextLabelMarkers(set, made);
    });
}

void MindManagerImportMarkers::_ReadTextLabelMarkers(IKWZXMLElement* set, const _GUID& group)
{
    // A name two sets share names the sign of the later set.
    WalkPath(set, {L"ap:TextLabelMarker"}, [&](IKWZXMLElement* label) {
        const wchar_t* name = NameAttr(label, L"Name");
        _GUID sign{};
        // _NewSignInGroup also answers true when the sign was refused and then leaves sign as it
        // was. It starts out null, so the comparison keeps a null sign out of the map.
        if (name != nullptr && m_items._NewSignInGroup(group, sign, name) && sign != _GUID{})
            m_state.textLabelSigns[name] = sign;
    });
}

void MindManagerImportMarkers::_ReadTaskResourceMarkers(IKWZXMLElement* group)
{
    const CKwzComPtr<IKWZXMLElement> nameElement = MmFirstBelow(group, L"ap:TaskResourceMarkersName");
    if (IsDirty(nameElement))
        if (const wchar_t* name = MmAttr(nameElement, L"Name"))
            _RenameSignGroup(m_items.BuiltInGroup(kResourceGroup), name);
    // Resources get no group of their own; their signs are added to the built-in resource group.
    // When two resources share a name, the later sign replaces the earlier one in the map.
    WalkPath(group, {L"ap:TaskResourceMarker"}, [this](IKWZXMLElement* resource) {
        const wchar_t* name = NameAttr(resource, L"Name");
        _GUID sign{};
        if (name != nullptr && m_items._NewSignInGroup(m_items.BuiltInGroup(kResourceGroup), sign, name) &&
            sign != _GUID{})
            m_state.resourceSigns[name] = sign;
    });
}

bool MindManagerImportMarkers::_RenameSignGroup(const _GUID& group, const std::wstring& name)
{
    CImportSigns signs(m_state.marker);
    IPlvSignGroup* found = signs.FindGroup(group);
    // A missing group answers false, while _RenameSign answers true for a missing sign. The
    // callers in this class use neither answer.
    return found != nullptr && signs.SetGroupName(found, name.c_str());
}

bool MindManagerImportMarkers::_RenameSign(const _GUID& sign, const std::wstring& name)
{
    CImportSigns signs(m_state.marker);
    IPlvSignItem* found = signs.FindItem(sign);
    return found == nullptr || signs.SetSignKeyword(found, name.c_str());
}
