/*
 * Holds one sign's GUID, type, keyword and picture, the picture being a binary-data id kept
 * together with its path. One field table drives the exchange with parameter sets, and its picture
 * row goes through a handler that turns the id into a path. Assignment also takes over user data
 * and flags, while _CopyTo looks the picture up again, can fail and leaves those two alone.
 */
#include "engine/styles/signs/CPlvSignItem.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <iterator>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/styles/signs/PlvSignGeneration.h"
#include "foundation/KwzStrUtil.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"
#include "params/sets/PlvBinDataManagerSlot.h"

namespace {
constexpr int64_t N = KWZ_PF_NONE;
}  // namespace

// The rows in the order the set is applied.
const KWZPARAMFIELD CPlvSignItem::s_exchange[] = {
    {PLVSIGN_ITEM_GUID, N, offsetof(PLVSIGNITEMPROPS, guid), N, KWZ_PF_GUID, KWZ_PF_NOBIT, KWZ_PF_NOBIT, nullptr,
     nullptr},
    {PLVSIGN_ITEM_TEXT, PLVSIGN_TEXT_SIZE, offsetof(PLVSIGNITEMPROPS, keyword), N, KWZ_PF_WBUFFER, KWZ_PF_NOBIT,
     KWZ_PF_NOBIT, nullptr, nullptr},
    {PLVSIGN_ITEM_IMAGE, N, KWZ_PF_NO_OFFSET, N, KWZ_PF_HANDLER, KWZ_PF_NOBIT, KWZ_PF_NOBIT,
     KwzParamHandler<PLVSIGNITEMPROPS, &PLVSIGNITEMPROPS::_ApplyBinData>, nullptr},
    {PLVSIGN_ITEM_TYPE, N, offsetof(PLVSIGNITEMPROPS, type), N, KWZ_PF_ULONG, KWZ_PF_NOBIT, KWZ_PF_NOBIT, nullptr,
     nullptr},
    {0, N, 0, N, KWZ_PF_END, KWZ_PF_NOBIT, KWZ_PF_NOBIT, nullptr, nullptr},
};

bool PLVSIGNITEMPROPS::_ApplyBinData(bool store, CKwzParameterSet& set, uint32_t id)
{
    // Filling a set from the sign writes nothing for the picture, yet counts as success.
    if (store)
        return true;
    const uint32_t data = set.GetBinData(id);
    // A set without a picture leaves the present one in place.
    if (data == 0)
        return true;
    IPlvBinDataManager* manager = CPlvBinData::GetMan();
    if (manager == nullptr)
        return false;
    // An equivalent picture keeps the id and path already held.
    if (image.IsEquivalent(data))
        return true;
    // The path is looked up before anything is stored, so an id the manager cannot resolve leaves
    // the old picture intact.
    const wchar_t* name = manager->GetDataPath(data);
    if (name == nullptr)
        return false;
    image = data;
    // An assignment, not a comparison: the path is stored and the outcome of that is the answer.
    return imagePath = name;
}

CPlvSignItem& CPlvSignItem::operator=(const CPlvSignItem& other)
{
    m_props = other.m_props;
    m_referCount = other.m_referCount;
    m_userData = other.m_userData;
    m_flags = other.m_flags;
    PlvSignsChanged();
    return *this;
}

PRESULT CPlvSignItem::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvSignItem::GetProperty(IKwzParameterSet* set)
{
    if (set == nullptr)
        return false;
    CKwzParameterSet wrapper(set, true);
    return _GetProperty(wrapper);
}

void CPlvSignItem::_SetKeyword(const wchar_t* text)
{
    // The whole buffer is stored: nothing of an earlier text may stay behind the new one.
    std::fill(std::begin(m_props.keyword), std::end(m_props.keyword), L'\0');
    // Null clears the keyword, which is why _Set filters null out before calling this.
    CommonMain::Util::StringUtil::Ustrlcpy(m_props.keyword, text != nullptr ? text : L"", PLVSIGN_TEXT_SIZE);
}

void CPlvSignItem::_Set(const _GUID& guid, uint32_t type, const wchar_t* keyword)
{
    m_props.guid = guid;
    PlvSignsChanged();
    if (type != 0xFFFFFFFFu)
        m_props.type = type;
    if (keyword != nullptr)
        _SetKeyword(keyword);
}

bool CPlvSignItem::_GetProperty(CKwzParameterSet& set)
{
    return KwzParamExchange(set, &m_props, s_exchange, true);
}

bool CPlvSignItem::_SetProperty(CKwzParameterSet& set)
{
    // Announced before the exchange, so the call counts as a change even when the exchange fails.
    PlvSignsChanged();
    return KwzParamExchange(set, &m_props, s_exchange, false);
}

bool CPlvSignItem::_CopyTo(CPlvSignItem& other, bool keepReferences) const
{
    if (m_props.image != 0) {
        IPlvBinDataManager* manager = CPlvBinData::GetMan();
        const wchar_t* name = manager != nullptr ? manager->GetDataPath(m_props.image) : nullptr;
        // This is the only failure, and it comes before the first write, so the target is
        // unchanged when the answer is false. A missing manager counts the same as an id without a
        // path.
        if (name == nullptr)
            return false;
        other.m_props.image = m_props.image;
        other.m_props.imagePath = name;
    } else {
        // A source without a picture also removes the one the target had.
        other.m_props.image = 0;
        other.m_props.imagePath.Empty();
    }
    other.m_props.type = m_props.type;
    other.m_props.guid = m_props.guid;
    PlvSignsChanged();
    // The whole buffer is copied, including what follows the terminator, and wmemmove allows
    // source and target to be the same sign.
    std::wmemmove(other.m_props.keyword, m_props.keyword, PLVSIGN_TEXT_SIZE);
    // Without keepReferences the copy starts as an unreferenced sign.
    other.m_referCount = keepReferences ? m_referCount : 0;
    return true;
}
