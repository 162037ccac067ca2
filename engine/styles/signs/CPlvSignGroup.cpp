/*
 * Keeps one group's signs and the rules for putting them in and taking them out. New signs go
 * through one insertion step that appends them or keeps the order by GUID. Removal depends on
 * whether a sign is still referenced and may first pass it to the manager, which rehomes or holds
 * it. Appending, erasing, emptying and copying call PlvSignsChanged to announce the change.
 */
#include "engine/styles/signs/CPlvSignGroup.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <new>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/styles/signs/PlvSignGeneration.h"
#include "foundation/KwzCharClass.h"
#include "foundation/KwzStrUtil.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"

namespace {
constexpr int64_t N = KWZ_PF_NONE;
}  // namespace

// One table serves both directions, tying each parameter id to an offset in PLVSIGNGROUPPROPS; the
// KWZ_PF_END row must stay last. The group's GUID has no row, so a parameter set neither reads nor
// changes it.
const KWZPARAMFIELD CPlvSignGroup::s_exchange[] = {
    {PLVSIGN_ITEM_TYPE, N, offsetof(PLVSIGNGROUPPROPS, type), N, KWZ_PF_ULONG, KWZ_PF_NOBIT, KWZ_PF_NOBIT, nullptr,
     nullptr},
    {PLVSIGN_ITEM_TEXT, PLVSIGN_TEXT_SIZE, offsetof(PLVSIGNGROUPPROPS, name), N, KWZ_PF_WBUFFER, KWZ_PF_NOBIT,
     KWZ_PF_NOBIT, nullptr, nullptr},
    {0, N, 0, N, KWZ_PF_END, KWZ_PF_NOBIT, KWZ_PF_NOBIT, nullptr, nullptr},
};

CPlvSignGroup::CPlvSignGroup(const CPlvSignGroup& other) : IPlvSignGroup()
{
    other._CopyTo(*this);
}

CPlvSignGroup& CPlvSignGroup::operator=(const CPlvSignGroup& other)
{
    // Copying onto itself would replace every sign with a new object and leave callers' pointers
    // to the old ones dangling.
    if (this != &other)
        other._CopyTo(*this);
    return *this;
}

PRESULT CPlvSignGroup::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvSignGroup::GetProperty(IKwzParameterSet* set)
{
    if (set == nullptr)
        return false;
    CKwzParameterSet wrapper(set, true);
    return _GetProperty(wrapper);
}

void CPlvSignGroup::_SetName(const wchar_t* name)
{
    // The whole buffer is stored: nothing of an earlier text may stay behind the new one.
    std::fill(std::begin(m_props.name), std::end(m_props.name), L'\0');
    CommonMain::Util::StringUtil::Ustrlcpy(m_props.name, name != nullptr ? name : L"", PLVSIGN_TEXT_SIZE);
}

void CPlvSignGroup::_Set(const _GUID& guid, uint32_t type, const wchar_t* name)
{
    m_guid = guid;
    PlvSignsChanged();
    if (type != 0xFFFFFFFFu)
        m_props.type = type;
    // _SetName takes null as an empty text, so null has to be caught here to mean that the name
    // stays.
    if (name != nullptr)
        _SetName(name);
}

void CPlvSignGroup::_Release()
{
    // Destroys the sign objects, so pointers to them held by callers end here.
    m_signs.clear();
    PlvSignsChanged();
}

void CPlvSignGroup::_Reset()
{
    _Release();
    m_props = PLVSIGNGROUPPROPS();
    m_guid = _GUID{};
}

void CPlvSignGroup::_CopyTo(CPlvSignGroup& other) const
{
    // The copies are built aside first: if memory runs out, the exception leaves the target as it
    // was. The target's former signs are destroyed only when the finished list replaces them.
    std::vector<std::unique_ptr<CPlvSignItem>> signs;
    signs.reserve(m_signs.size());
    for (const auto& sign : m_signs)
        signs.push_back(std::make_unique<CPlvSignItem>(*sign));
    other.m_props = m_props;
    other.m_guid = m_guid;
    other.m_signs = std::move(signs);
    PlvSignsChanged();
}

bool CPlvSignGroup::_GetProperty(CKwzParameterSet& set)
{
    // The last argument is the direction: true fills the set from the fields, false fills the
    // fields from the set.
    return KwzParamExchange(set, &m_props, s_exchange, true);
}

bool CPlvSignGroup::_SetProperty(CKwzParameterSet& set)
{
    return KwzParamExchange(set, &m_props, s_exchange, false);
}

CPlvSignItem* CPlvSignGroup::_GetNextItem(uint32_t& cursor) const
{
    if (cursor == 0 || cursor > m_signs.size()) {
        cursor = 0;
        return nullptr;
    }
    CPlvSignItem* sign = m_signs[cursor - 1].get();
    cursor = cursor < m_signs.size() ? cursor + 1 : 0;
    return sign;
}

void CPlvSignGroup::EraseAt(size_t index)
{
    m_signs.erase(m_signs.begin() + static_cast<std::ptrdiff_t>(index));
    PlvSignsChanged();
}

size_t CPlvSignGroup::IndexOf(const _GUID& guid) const
{
    size_t index = 0;
    while (index < m_signs.size() && m_signs[index]->_GetGUID() != guid)
        ++index;
    return index;
}

CPlvSignItem* CPlvSignGroup::_FindSignItem(const _GUID& guid) const
{
    // An unknown GUID gives the count as its index, which _GetSign answers with null.
    return _GetSign(static_cast<uint32_t>(IndexOf(guid)));
}

CPlvSignItem* CPlvSignGroup::_GetNextItemAfter(const _GUID& guid) const
{
    const size_t index = IndexOf(guid);
    if (index == m_signs.size())
        return nullptr;
    // Wraps around: with three signs, the one after index 2 is index 0, and a lone sign is its own
    // successor. Null therefore means that the GUID is not here, not that the end was reached, and
    // a loop over this method needs its own stop.
    return m_signs[index + 1 < m_signs.size() ? index + 1 : 0].get();
}

CPlvSignItem* CPlvSignGroup::_FindSignItemByImagePath(const wchar_t* path) const
{
    for (const auto& sign : m_signs)
        if (sign->_GetImagePath().Compare(path != nullptr ? path : L"") == 0)
            return sign.get();
    return nullptr;
}

CPlvSignItem* CPlvSignGroup::_FindSignItemByBinID(uint32_t id) const
{
    if (id == 0)
        return nullptr;
    IPlvBinDataManager* manager = CPlvBinData::GetMan();
    for (const auto& sign : m_signs) {
        const uint32_t held = sign->_GetBinID();
        // Equal ids match without the manager; only the comparison of different ids needs it.
        // Signs that hold no picture have id 0 and are passed over.
        if (held != 0 && (held == id || (manager != nullptr && manager->IsEquivalent(held, id))))
            return sign.get();
    }
    return nullptr;
}

CPlvSignItem* CPlvSignGroup::_AddSignItem(const CPlvSignItem& sign)
{
    try {
        m_signs.push_back(std::make_unique<CPlvSignItem>(sign));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // Reached only once the sign is stored; a failed allocation changes nothing and announces
    // nothing.
    PlvSignsChanged();
    return m_signs.back().get();
}

CPlvSignItem* CPlvSignGroup::Insert(const CPlvSignItem& sign)
{
    if ((m_props.type & PLVSIGN_TYPE_ORDERED) == 0)
        return _AddSignItem(sign);
    const uint32_t first = sign._GetGUID().Data1;
    size_t index = 0;
    // Equal values are passed over too, so signs with the same first field keep the order in which
    // they came. With 2, 5, 5, 9 in the list, a new 5 goes to index 3, just before the 9. The scan
    // relies on the list being sorted already.
    while (index < m_signs.size() && m_signs[index]->_GetGUID().Data1 <= first)
        ++index;
    try {
        return m_signs
            .insert(m_signs.begin() + static_cast<std::ptrdiff_t>(index), std::make_unique<CPlvSignItem>(sign))
            ->get();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CPlvSignItem* CPlvSignGroup::_NewSignItem(CKwzParameterSet& set)
{
    CPlvSignItem sign;
    if (!sign._SetProperty(set))
        return nullptr;
    // Here the group's type replaces any type the set brought, while a sign that comes with its
    // own GUID keeps the type from the set.
    if (sign._GetGUID() == _GUID{})
        sign._Set(PlvCreateGUID(), m_props.type, nullptr);
    else if (_FindSignItem(sign._GetGUID()) != nullptr)
        return nullptr;
    return Insert(sign);
}

CPlvSignItem* CPlvSignGroup::_InsertSignItem(const _GUID& guid, const wchar_t* keyword)
{
    // A null GUID skips the search, since a new one is made for it below.
    if (guid != _GUID{} && _FindSignItem(guid) != nullptr)
        return nullptr;
    CPlvSignItem sign;
    sign._Set(guid != _GUID{} ? guid : PlvCreateGUID(), m_props.type, keyword);
    return Insert(sign);
}

bool CPlvSignGroup::_RemoveSignItem(const _GUID& guid, bool keepOutOfHolding, CPlvSignManager& manager,
                                    bool markDeleted)
{
    const size_t index = IndexOf(guid);
    if (index == m_signs.size())
        return false;
    CPlvSignItem& sign = *m_signs[index];
    if (sign._IsReference()) {
        if (CPlvSignManager::_IsStayingGroup(m_guid)) {
            if (markDeleted)
                sign._SetDeleteState(true);
            // True means that the sign was found, not that it is gone: it stays in the list, with
            // or without the delete mark.
            return true;
        }
        // The manager must get the sign before EraseAt, which destroys the object this reference
        // points to.
        manager._RehomeSign(this, sign);
    } else if (!keepOutOfHolding) {
        manager._HoldSign(m_guid, sign);
    }
    EraseAt(index);
    return true;
}

bool CPlvSignGroup::_EraseSignItem(const CPlvSignItem& sign)
{
    // The match is by GUID, so a copy of the sign will do. If the argument is the stored sign
    // itself, it is destroyed by the erase and must not be used by the caller afterwards.
    const size_t index = IndexOf(sign._GetGUID());
    if (index == m_signs.size())
        return false;
    EraseAt(index);
    return true;
}

bool CPlvSignGroup::_DropSignItem(CPlvSignManager& manager, const _GUID& guid)
{
    const size_t index = IndexOf(guid);
    if (index == m_signs.size())
        return false;
    EraseAt(index);
    if (m_signs.empty() && CPlvSignManager::_IsGeneralGroup(m_guid))
        manager._DeleteGeneralGroup(_GUID(m_guid));  // the last use of this group
    return true;
}

bool CPlvSignGroup::_ClearSignItems(bool noHold, CPlvSignManager& manager, bool markDeleted)
{
    const bool staying = CPlvSignManager::_IsStayingGroup(m_guid);
    bool blocked = false;
    // Signs are passed on here without being erased one by one; the list is emptied in one step
    // after the loop. Only a staying group can become blocked, so any other group ends up empty.
    for (const auto& sign : m_signs) {
        if (sign->_IsReference() && staying) {
            blocked = true;
            if (markDeleted)
                sign->_SetDeleteState(true);
        } else if (sign->_IsReference()) {
            manager._RehomeSign(this, *sign);
        } else if (!noHold) {
            manager._HoldSign(m_guid, *sign);
        }
    }
    if (!blocked)
        _Release();
    return !blocked;
}
