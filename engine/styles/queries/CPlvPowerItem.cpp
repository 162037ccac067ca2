/*
 * Keeps the fields of one query and exchanges them with parameter sets. A single table ties each
 * item to a member or a handler and serves both directions, so a field added to the struct travels
 * only once it has a row. The two lists have no fixed size and go through handlers, which copy
 * them element by element into or out of a parameter array.
 */
#include "engine/styles/queries/CPlvPowerItem.h"

#include <cstddef>
#include <type_traits>

#include "foundation/KwzStrUtil.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"

namespace {

// The table finds members through offsetof, which is only certain to work for a standard-layout
// type; a virtual method or a mix of access levels in the struct would end that.
static_assert(std::is_standard_layout_v<PLVPOWERITEMPROPS>, "the exchange table addresses members by offset");

using PROPS = PLVPOWERITEMPROPS;
constexpr int64_t N = KWZ_PF_NONE;

// A plain member of the kind under its item.
constexpr KWZPARAMFIELD Row(uint32_t id, uint64_t offset, uint16_t kind)
{
    return {id, N, offset, N, kind, KWZ_PF_NOBIT, 0, nullptr, nullptr};
}

// The kind in a row has to match the member's width, as the offset carries no type. The name's row
// gives the whole buffer, 61 cells with the terminator. The closing KWZ_PF_END row must stay last.
const KWZPARAMFIELD kItemTable[] = {
    {PLVPOWER_NAME, PLVPOWER_NAME_MAX + 1, offsetof(PROPS, name), N, KWZ_PF_WBUFFER, KWZ_PF_NOBIT, 0, nullptr, nullptr},
    Row(PLVPOWER_MATCHING_MODE, offsetof(PROPS, matchingMode), KWZ_PF_UINT8),
    Row(PLVPOWER_GROUPS, offsetof(PROPS, groups), KWZ_PF_UINT32),
    Row(PLVPOWER_MARKER_MATCH, offsetof(PROPS, markerMatch), KWZ_PF_UINT8),
    {PLVPOWER_MARKERS, N, KWZ_PF_NO_OFFSET, N, KWZ_PF_HANDLER, KWZ_PF_NOBIT, 0,
     KwzParamHandler<PROPS, &PROPS::_ExchangeMarkers>, nullptr},
    Row(PLVPOWER_START_FROM, offsetof(PROPS, startFrom), KWZ_PF_UINT64),
    Row(PLVPOWER_START_TO, offsetof(PROPS, startTo), KWZ_PF_UINT64),
    Row(PLVPOWER_END_FROM, offsetof(PROPS, endFrom), KWZ_PF_UINT64),
    Row(PLVPOWER_END_TO, offsetof(PROPS, endTo), KWZ_PF_UINT64),
    Row(PLVPOWER_DURATION_COMPARE, offsetof(PROPS, durationCompare), KWZ_PF_UINT8),
    Row(PLVPOWER_DURATION, offsetof(PROPS, duration), KWZ_PF_UINT32),
    Row(PLVPOWER_TASK_BYTE, offsetof(PROPS, taskByte), KWZ_PF_UINT8),
    {PLVPOWER_REVIEW_TYPES, N, KWZ_PF_NO_OFFSET, N, KWZ_PF_HANDLER, KWZ_PF_NOBIT, 0,
     KwzParamHandler<PROPS, &PROPS::_ExchangeReviewTypes>, nullptr},
    Row(PLVPOWER_REVIEW_FROM, offsetof(PROPS, reviewFrom), KWZ_PF_INT64),
    Row(PLVPOWER_REVIEW_TO, offsetof(PROPS, reviewTo), KWZ_PF_INT64),
    Row(PLVPOWER_OTHER_ITEMS, offsetof(PROPS, otherItems), KWZ_PF_UINT32),
    Row(PLVPOWER_OTHER_MATCH, offsetof(PROPS, otherMatch), KWZ_PF_UINT8),
    {0, N, 0, N, KWZ_PF_END, KWZ_PF_NOBIT, 0, nullptr, nullptr},
};

}  // namespace

bool PLVPOWERITEMPROPS::_ExchangeMarkers(bool store, CKwzParameterSet& set, uint32_t id)
{
    CKwzParameterArray array;
    if (store) {
        if (!set.CreateItemArray(id, static_cast<int64_t>(markers.size()), array))
            return false;
        for (size_t i = 0; i < markers.size(); ++i) {
            if (!array.SetGUID(static_cast<int64_t>(i), markers[i]))
                return false;
        }
        return true;
    }
    if (!set.GetItemArray(id, array))
        return false;
    // Read into a separate list and swapped in at the end, so the old markers are replaced as a
    // whole.
    std::vector<_GUID> read(static_cast<size_t>(array.GetCount()));
    for (size_t i = 0; i < read.size(); ++i)
        read[i] = array.GetGUID(static_cast<int64_t>(i));
    markers.swap(read);
    return true;
}

bool PLVPOWERITEMPROPS::_ExchangeReviewTypes(bool store, CKwzParameterSet& set, uint32_t id)
{
    CKwzParameterArray array;
    if (store) {
        if (!set.CreateItemArray(id, static_cast<int64_t>(reviewTypes.size()), array))
            return false;
        for (size_t i = 0; i < reviewTypes.size(); ++i) {
            if (!array.SetString(static_cast<int64_t>(i), reviewTypes[i]))
                return false;
        }
        return true;
    }
    if (!set.GetItemArray(id, array))
        return false;
    std::vector<CKwzStringW> read(static_cast<size_t>(array.GetCount()));
    for (size_t i = 0; i < read.size(); ++i) {
        const wchar_t* text = array.GetString(static_cast<int64_t>(i));
        // A null string is taken as an empty one, so the entries keep their positions. A failed
        // assignment returns before the swap and leaves reviewTypes as it was.
        if (!(read[i] = text != nullptr ? text : L""))
            return false;
    }
    reviewTypes.swap(read);
    return true;
}

// Refuses whatever interface is asked for and nulls the caller's pointer, so no stale value is
// left to be used as an object.
PRESULT CPlvPowerItem::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvPowerItem::GetProperties(IKwzParameterSet* set)
{
    CKwzParameterSet wrapper(set, true);
    return _GetProperties(wrapper);
}

void CPlvPowerItem::_SetName(const wchar_t* name)
{
    // A null name empties the field. The limit passed is the full array, terminator included,
    // which leaves room for 60 characters.
    CommonMain::Util::StringUtil::Ustrlcpy(m_props.name, name != nullptr ? name : L"", PLVPOWER_NAME_MAX + 1);
}

bool CPlvPowerItem::_GetProperties(CKwzParameterSet& set)
{
    // The last argument gives the direction: true stores the fields into the set, false, in
    // _SetProperties, reads them from it. It reaches the list handlers as store.
    return KwzParamExchange(set, &m_props, kItemTable, true);
}

bool CPlvPowerItem::_SetProperties(CKwzParameterSet& set)
{
    return KwzParamExchange(set, &m_props, kItemTable, false);
}
