/*
 * Keeps the ordered group list and answers GUID look-ups through a hash index of positions, which
 * is rebuilt when the sign generation has moved on and whose answers are checked against the list.
 * AppendGroup, EraseGroup and _RemoveAll change the list and announce it with PlvSignsChanged, so
 * the next look-up sees the new positions. _ReferSign drives the life of a sign: adding a
 * reference can fetch it back through _RestoreSign, and releasing the last one can remove it and
 * then its emptied general group. Reserved groups come from one table, through ReservedGroup or
 * MakeReserved.
 */
#include "engine/styles/signs/CPlvSignManager.h"

#include <new>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/styles/signs/PlvSignGeneration.h"
#include "foundation/KwzCharClass.h"
#include "params/sets/PlvBinDataManagerSlot.h"

namespace {

struct ReservedGroupInfo {
    // A PLVSIGNGROUP_ number, which PlvReservedSignGroupGUID turns into the full GUID.
    uint32_t guid;
    uint32_t type;
    const char* key;
};

// MakeReserved takes type and name from here, and _IsUserGroup treats exactly these entries as
// reserved, so a new row also changes what counts as a user group.
const ReservedGroupInfo kReserved[] = {
    {PLVSIGNGROUP_TASK_PRIORITIES, PLVSIGN_TYPE_DEFAULT | PLVSIGN_TYPE_ORDERED | PLVSIGN_TYPE_ICON,
     "ENGINE_IDS_TASK_PRIORITIES"},
    {PLVSIGNGROUP_TASK_COMPLETE, PLVSIGN_TYPE_DEFAULT | PLVSIGN_TYPE_ORDERED | PLVSIGN_TYPE_ICON,
     "ENGINE_IDS_TASK_COMPLETE"},
    {PLVSIGNGROUP_GENERAL_ICONS, PLVSIGN_TYPE_DEFAULT | PLVSIGN_TYPE_ICON, "ENGINE_IDS_SIGNGROUP_GENERAL_ICONS"},
    {PLVSIGNGROUP_RESOURCES, PLVSIGN_TYPE_DEFAULT | PLVSIGN_TYPE_TEXT, "ENGINE_IDS_SIGNGROUP_RESOURCES"},
    {PLVSIGNGROUP_GENERAL_TEXT_MARKERS, PLVSIGN_TYPE_DEFAULT | PLVSIGN_TYPE_TEXT,
     "ENGINE_IDS_SIGNGROUP_GENERAL_TEXT_MARKERS"},
};

bool IsReserved(const _GUID& guid, uint32_t reserved)
{
    return guid == PlvReservedSignGroupGUID(reserved);
}

// A reserved group, empty, with its type and the name the engine's texts give it.
CPlvSignGroup MakeReserved(uint32_t reserved)
{
    CPlvSignGroup group;
    // A number without a row leaves the group as constructed, with neither GUID, type nor name set
    // here.
    for (const ReservedGroupInfo& info : kReserved) {
        if (info.guid != reserved)
            continue;
        // Zeroed, so the name is an empty string if the load writes nothing.
        wchar_t name[256] = {};
        PlvLoadString("engine", info.key, name, 256);
        group._Set(PlvReservedSignGroupGUID(reserved), info.type, name);
    }
    return group;
}

}  // namespace

PRESULT CPlvSignManager::QueryInterface(const _GUID&, void** object)
{
    // Nulled, so a caller that overlooks the error code is not left with a stale pointer.
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvSignManager::_IsGeneralGroup(const _GUID& guid)
{
    return IsReserved(guid, PLVSIGNGROUP_GENERAL_ICONS) || IsReserved(guid, PLVSIGNGROUP_GENERAL_TEXT_MARKERS);
}

bool CPlvSignManager::_IsUserGroup(const _GUID& guid)
{
    for (const ReservedGroupInfo& info : kReserved)
        if (IsReserved(guid, info.guid))
            return false;
    return true;
}

bool CPlvSignManager::_IsStayingGroup(const _GUID& guid)
{
    return _IsGeneralGroup(guid) || IsReserved(guid, PLVSIGNGROUP_RESOURCES);
}

// ---- Look-ups ------------------------------------------------------------------------------

bool CPlvSignManager::_HasSignGroup(const _GUID& guid) const
{
    // Matches a group's own GUID; _FindSignGroup would accept the GUID of a sign in it as well.
    return FindOwnGroup(guid) != nullptr;
}

// find turns an indexed position into an object and answers null when the object there does not
// carry the GUID. A confirmed hit needs no rebuild of its own. The group map holds the GUIDs of
// groups and signs alike, so a GUID missing from it ends the search for every kind of look-up.
template <class T, class Find>
T* CPlvSignManager::Lookup(const _GUID& guid, Find find) const
{
    if (T* found = find(Index(), guid))
        return found;
    // The index may miss a change nobody announced: a GUID it knows but cannot confirm is
    // looked up once more in an index built anew.
    if (!Index().group.contains(guid))
        return nullptr;
    // The value of an index that was never built; it makes Index() rebuild although the generation
    // has not moved.
    m_index.generation = ~uint64_t{0};
    return find(Index(), guid);
}

// Rebuilds when first asked after a change, so a run of changes costs one rebuild. Const look-ups
// write m_index here, so look-ups on several threads need a lock outside this class.
const PLVSIGNINDEX& CPlvSignManager::Index() const
{
    if (m_index.generation != PlvSignGeneration()) {
        m_index.ownGroup.clear();
        m_index.group.clear();
        m_index.sign.clear();
        for (uint32_t g = 0; g < m_groups.size(); ++g) {
            const CPlvSignGroup& group = *m_groups[g];
            // try_emplace keeps the first entry of a repeated GUID, which makes list order decide:
            // a sign at place 2 of group 0 that appears again in group 3 stays indexed as (0, 2).
            m_index.ownGroup.try_emplace(group._GetGUID(), g);
            m_index.group.try_emplace(group._GetGUID(), g);
            for (uint32_t s = 0; s < group._GetCount(); ++s) {
                m_index.group.try_emplace(group._GetSign(s)->_GetGUID(), g);
                m_index.sign.try_emplace(group._GetSign(s)->_GetGUID(), std::make_pair(g, s));
            }
        }
        // Recorded last: if filling the maps throws, the old value stays and the next call starts
        // over.
        m_index.generation = PlvSignGeneration();
    }
    return m_index;
}

CPlvSignGroup* CPlvSignManager::FindOwnGroup(const _GUID& guid) const
{
    return Lookup<CPlvSignGroup>(guid, [this](const PLVSIGNINDEX& index, const _GUID& key) -> CPlvSignGroup* {
        const auto found = index.ownGroup.find(key);
        // The list may have shrunk or moved since the index was built, so the position is
        // bounds-checked by _GetGroup and the GUID compared again.
        CPlvSignGroup* group = found != index.ownGroup.end() ? _GetGroup(found->second) : nullptr;
        return group != nullptr && group->_GetGUID() == key ? group : nullptr;
    });
}

// Compares addresses, so a copy with the same GUID does not match. The list's size is the answer
// for a group that is not in it.
size_t CPlvSignManager::IndexOfGroup(const CPlvSignGroup* group) const
{
    size_t index = 0;
    while (index < m_groups.size() && m_groups[index].get() != group)
        ++index;
    return index;
}

// The cursor is a 1-based position, with 0 for the end; EnumGroup supplies the first one. With
// three groups, cursor 3 returns the third and becomes 0, and the next call returns null. A cursor
// left beyond a shortened list ends the walk too.
CPlvSignGroup* CPlvSignManager::_GetNextGroup(uint32_t& cursor) const
{
    if (cursor == 0 || cursor > m_groups.size()) {
        cursor = 0;
        return nullptr;
    }
    CPlvSignGroup* group = m_groups[cursor - 1].get();
    cursor = cursor < m_groups.size() ? cursor + 1 : 0;
    return group;
}

CPlvSignGroup* CPlvSignManager::_FindSignGroup(const _GUID& guid, uint32_t* index, bool createGeneral)
{
    uint32_t position = 0;
    CPlvSignGroup* group =
        Lookup<CPlvSignGroup>(guid, [this, &position](const PLVSIGNINDEX& signs, const _GUID& key) -> CPlvSignGroup* {
            const auto found = signs.group.find(key);
            CPlvSignGroup* candidate = found != signs.group.end() ? _GetGroup(found->second) : nullptr;
            if (candidate == nullptr || (candidate->_GetGUID() != key && candidate->_FindSignItem(key) == nullptr))
                return nullptr;
            // Written once the candidate is confirmed, as the search may run twice. The index
            // counts from 0, so group 0 is reported as 1 and 0 stays free for none.
            position = found->second + 1;
            return candidate;
        });
    if (index != nullptr)
        *index = group != nullptr ? position : 0;
    if (group != nullptr || !createGeneral || !_IsGeneralGroup(guid))
        return group;
    // The GUID is known to be that of a general group here, and its Data1 serves as the reserved
    // number.
    return ReservedGroup(guid.Data1);
}

CPlvSignItem* CPlvSignManager::_GetSignItem(const _GUID& guid) const
{
    return Lookup<CPlvSignItem>(guid, [this](const PLVSIGNINDEX& index, const _GUID& key) -> CPlvSignItem* {
        const auto found = index.sign.find(key);
        const CPlvSignGroup* group = found != index.sign.end() ? _GetGroup(found->second.first) : nullptr;
        CPlvSignItem* sign = group != nullptr ? group->_GetSign(found->second.second) : nullptr;
        return sign != nullptr && sign->_GetGUID() == key ? sign : nullptr;
    });
}

// Paths and picture ids are not indexed, so this and _FindSignItemByBinID walk the groups and take
// the first match in list order.
CPlvSignItem* CPlvSignManager::_FindSignItemByImagePath(const wchar_t* path) const
{
    for (const auto& group : m_groups)
        if (CPlvSignItem* sign = group->_FindSignItemByImagePath(path))
            return sign;
    return nullptr;
}

CPlvSignItem* CPlvSignManager::_FindSignItemByBinID(uint32_t id) const
{
    for (const auto& group : m_groups)
        if (CPlvSignItem* sign = group->_FindSignItemByBinID(id))
            return sign;
    return nullptr;
}

// ---- Groups --------------------------------------------------------------------------------

CPlvSignGroup* CPlvSignManager::AppendGroup(const CPlvSignGroup& group)
{
    // Running out of memory leaves the list as it was and is reported as null.
    try {
        m_groups.push_back(std::make_unique<CPlvSignGroup>(group));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    PlvSignsChanged();
    // Groups are held by pointer, so the address stays valid when the vector grows, until the
    // group is erased.
    return m_groups.back().get();
}

// Destroys the group, so pointers to it and its signs end here. The group passed in is not touched
// after the erase.
void CPlvSignManager::EraseGroup(const CPlvSignGroup* group)
{
    const size_t index = IndexOfGroup(group);
    if (index < m_groups.size())
        m_groups.erase(m_groups.begin() + static_cast<std::ptrdiff_t>(index));
    PlvSignsChanged();
}

CPlvSignGroup* CPlvSignManager::ReservedGroup(uint32_t reserved)
{
    // createGeneral must be false: with true, a missing general group would send _FindSignGroup
    // back here without end.
    if (CPlvSignGroup* group = _FindSignGroup(PlvReservedSignGroupGUID(reserved), nullptr, false))
        return group;
    return AppendGroup(MakeReserved(reserved));
}

CPlvSignGroup* CPlvSignManager::_GetGeneralIconGroup()
{
    return ReservedGroup(PLVSIGNGROUP_GENERAL_ICONS);
}

CPlvSignGroup* CPlvSignManager::_GetGeneralTextMarkerGroup()
{
    return ReservedGroup(PLVSIGNGROUP_GENERAL_TEXT_MARKERS);
}

CPlvSignGroup* CPlvSignManager::_GetResourceGroup()
{
    return ReservedGroup(PLVSIGNGROUP_RESOURCES);
}

CPlvSignGroup* CPlvSignManager::_NewSignGroup(CKwzParameterSet& set, const _GUID& guid)
{
    // Filled as a local first, so a set that cannot be applied leaves the list unchanged.
    CPlvSignGroup group;
    if (!group._SetProperty(set))
        return nullptr;
    // Comes after _SetProperty, so the argument or a newly created GUID decides the group's
    // identity.
    group._Set(guid != _GUID{} ? guid : PlvCreateGUID(), 0xFFFFFFFFu, nullptr);
    CPlvSignGroup* stored = AppendGroup(group);
    if (stored != nullptr)
        _SetDirty(true);
    return stored;
}

bool CPlvSignManager::_AddSignGroup(const CPlvSignGroup& group)
{
    // _FindSignGroup also matches signs, so a group is refused when a listed sign carries its
    // GUID.
    if (_FindSignGroup(group._GetGUID(), nullptr, false) != nullptr || AppendGroup(group) == nullptr)
        return false;
    _SetDirty(true);
    return true;
}

bool CPlvSignManager::_DeleteSignGroup(const _GUID& guid, CPlvSignGroup* copyTarget)
{
    CPlvSignGroup* group = FindOwnGroup(guid);
    if (group == nullptr)
        return false;
    // Copied before the clearing below, which would take signs out of the copy.
    if (copyTarget != nullptr)
        group->_CopyTo(*copyTarget);
    // The answer tells whether the group may go. When it is false the group stays listed, yet the
    // method still returns true: that means found, not gone.
    if (group->_ClearSignItems(true, *this, true))
        EraseGroup(group);
    _SetDirty(true);
    return true;
}

bool CPlvSignManager::_DeleteGeneralGroup(const _GUID& guid)
{
    // Any other GUID is turned away before a look-up, so a user group cannot be deleted through
    // here.
    CPlvSignGroup* group = _IsGeneralGroup(guid) ? FindOwnGroup(guid) : nullptr;
    if (group == nullptr)
        return false;
    if (group->_ClearSignItems(true, *this, true))
        EraseGroup(group);
    _SetDirty(true);
    return true;
}

bool CPlvSignManager::_DeleteGeneralSignGroup()
{
    return _DeleteGeneralGroup(PlvReservedSignGroupGUID(PLVSIGNGROUP_GENERAL_ICONS));
}

// ---- Re-homing, holding and restoring ---------------------------------------------------------

bool CPlvSignManager::_RehomeSign(const CPlvSignGroup* group, const CPlvSignItem& sign)
{
    // The group's type outranks the sign's own, which counts when no group is given. A type
    // without the icon bit goes to the text markers.
    const uint32_t type = group != nullptr ? group->_GetType() : sign._GetType();
    CPlvSignGroup* target = (type & PLVSIGN_TYPE_ICON) != 0 ? _GetGeneralIconGroup() : _GetGeneralTextMarkerGroup();
    return target != nullptr && target->_AddSignItem(sign) != nullptr;
}

// Released text markers and delete-marked resources share m_textHolding; _RestoreSign tells them
// apart by the delete mark. A resource without the mark has no holding group.
const CPlvSignGroup* CPlvSignManager::HoldingGroupFor(const _GUID& groupGUID, const CPlvSignItem& sign) const
{
    if (IsReserved(groupGUID, PLVSIGNGROUP_GENERAL_ICONS))
        return &m_iconHolding;
    if (IsReserved(groupGUID, PLVSIGNGROUP_GENERAL_TEXT_MARKERS) ||
        (IsReserved(groupGUID, PLVSIGNGROUP_RESOURCES) && sign._GetDeleteState()))
        return &m_textHolding;
    return nullptr;
}

bool CPlvSignManager::_HoldSign(const _GUID& groupGUID, const CPlvSignItem& sign)
{
    const CPlvSignGroup* holding = HoldingGroupFor(groupGUID, sign);
    // The group answered is a member of this non-const manager, so casting const away is valid;
    // HoldingGroupFor is const so that _IsHeldSign can use it.
    return holding != nullptr && const_cast<CPlvSignGroup*>(holding)->_AddSignItem(sign) != nullptr;
}

bool CPlvSignManager::_IsHeldSign(const _GUID& groupGUID, const CPlvSignItem& sign) const
{
    const CPlvSignGroup* holding = HoldingGroupFor(groupGUID, sign);
    return holding != nullptr && holding->_FindSignItem(sign._GetGUID()) != nullptr;
}

CPlvSignItem* CPlvSignManager::_RestoreSign(const _GUID& guid)
{
    CPlvSignGroup* target = nullptr;
    CPlvSignGroup* holding = nullptr;
    if (const CPlvSignItem* held = m_iconHolding._FindSignItem(guid); held != nullptr) {
        holding = &m_iconHolding;
        target = _GetGeneralIconGroup();
    } else if (const CPlvSignItem* text = m_textHolding._FindSignItem(guid); text != nullptr) {
        holding = &m_textHolding;
        // The Resources group is looked up, not made: without one, a delete-marked sign stays held
        // and null is returned.
        target = text->_GetDeleteState() ? FindOwnGroup(PlvReservedSignGroupGUID(PLVSIGNGROUP_RESOURCES))
                                         : _GetGeneralTextMarkerGroup();
    }
    // Added to the target before it leaves the holding group, so a failed add does not lose the
    // sign.
    CPlvSignItem* restored = target != nullptr ? target->_AddSignItem(*holding->_FindSignItem(guid)) : nullptr;
    if (restored == nullptr)
        return nullptr;
    holding->_EraseSignItem(*restored);
    _SetDirty(true);
    return restored;
}

void CPlvSignManager::_ReferSign(const _GUID& guid, int mode)
{
    CPlvSignItem* sign = _GetSignItem(guid);
    // Adding alone brings a held sign back; releasing a GUID that is not listed changes nothing.
    if (sign == nullptr && mode == PLVSIGN_REFER_ADD)
        sign = _RestoreSign(guid);
    if (sign == nullptr)
        return;
    if (mode == PLVSIGN_REFER_ADD) {
        sign->_AddRefer();
        return;
    }
    sign->_ReleaseRefer();
    if (sign->_IsReference())
        return;
    CPlvSignGroup* group = _FindSignGroup(guid, nullptr, false);
    if (group == nullptr)
        return;
    // A copy, because the group this GUID belongs to may be destroyed by _DeleteGeneralGroup
    // below.
    const _GUID groupGUID = group->_GetGUID();
    // Signs of user and task groups, and resources without the delete mark, match neither branch
    // and stay listed with a count of 0.
    if (IsReserved(groupGUID, PLVSIGNGROUP_RESOURCES) && sign->_GetDeleteState()) {
        group->_RemoveSignItem(guid, false, *this, true);
        _SetDirty(true);
    } else if (_IsGeneralGroup(groupGUID)) {
        // Worked out before the removal, after which sign must not be used.
        const bool skipHolding = mode == PLVSIGN_REFER_RELEASE_ONCE && _IsHeldSign(groupGUID, *sign);
        group->_RemoveSignItem(guid, skipHolding, *this, true);
        if (group->_IsEmpty())
            _DeleteGeneralGroup(groupGUID);
        _SetDirty(true);
    }
}

bool CPlvSignManager::_RemoveUnusedSign(const _GUID& group, const _GUID& sign)
{
    CPlvSignGroup* owner = FindOwnGroup(group);
    // Looked up inside the named group, so the same GUID in another group is left alone. A missing
    // sign, one still referenced and a failed drop all answer false.
    const CPlvSignItem* item = owner != nullptr ? owner->_FindSignItem(sign) : nullptr;
    if (item == nullptr || item->_IsReference() || !owner->_DropSignItem(*this, sign))
        return false;
    _SetDirty(true);
    return true;
}

// ---- The whole list -------------------------------------------------------------------------

void CPlvSignManager::_RemoveAll()
{
    // The dirty flag is not touched; _ResetDefault and _CopyFrom set it themselves once they have
    // refilled the list.
    m_groups.clear();
    PlvSignsChanged();
    m_iconHolding._Release();
    m_textHolding._Release();
}

void CPlvSignManager::_ResetDefault()
{
    _RemoveAll();
    AppendGroup(MakeReserved(PLVSIGNGROUP_TASK_PRIORITIES));
    AppendGroup(MakeReserved(PLVSIGNGROUP_TASK_COMPLETE));
    // The list was just emptied, so this appends Resources as the third group. The general groups
    // wait until they are asked for.
    _GetResourceGroup();
    _SetDirty(true);
}

void CPlvSignManager::_CopyFrom(const CPlvSignManager& other)
{
    // Copying from itself would empty the source first.
    if (&other == this)
        return;
    _RemoveAll();
    // Text markers keep the positions of their groups, so the other's groups come first
    // and in their order.
    for (const auto& group : other.m_groups)
        AppendGroup(*group);
    // Missing defaults go to the end, so the positions of the copied groups do not shift.
    for (uint32_t reserved : {PLVSIGNGROUP_TASK_PRIORITIES, PLVSIGNGROUP_TASK_COMPLETE, PLVSIGNGROUP_RESOURCES})
        if (FindOwnGroup(PlvReservedSignGroupGUID(reserved)) == nullptr)
            AppendGroup(MakeReserved(reserved));
    _SetDirty(true);
}

bool CPlvSignManager::RelinkImage(const _GUID& instance)
{
    IPlvBinDataManager* manager = PlvGetBinDataManager();
    // A placeholder still waiting for its data has nothing to give yet.
    const uint32_t id = manager != nullptr ? manager->FindByInstUUID(instance, true, true) : 0;
    CPlvSignItem* sign = id != 0 ? _FindSignItemByBinID(id) : nullptr;
    // A sign whose path is anything but the literal "..." is left as it is, as is a picture that
    // no listed sign uses.
    if (sign == nullptr || sign->_GetImagePath().Compare(L"...") != 0)
        return false;
    sign->_SetBinID(id);
    wchar_t path[4096] = {};
    manager->GetFile(id, path);
    sign->_SetImagePath(path);
    _SetDirty(true);
    return true;
}
