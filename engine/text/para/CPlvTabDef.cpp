/*
 * Keeps the tab stops, answers which stop a tab advances to, and moves the stops to and from
 * parameter sets, binary records and XML. Stops given by a caller or a parameter set pass through
 * _SetTabItems, which checks and sorts them; the two archive readers fill the array directly, in
 * stored order. _FindNextTab walks the array from the front and takes the first stop that fits, so
 * its answer depends on that order. Positions stay in stored form, with bit 0 as a flag, until the
 * search converts them for a list.
 */
#include "engine/text/para/CPlvTabDef.h"

#include <algorithm>
#include <vector>

#include "engine/text/measure/PlvLengthURC.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

// Last error of a count that its record cannot hold.
constexpr uint32_t kErrorTruncated = 11;
// Last error of an element that cannot be made.
constexpr uint32_t kErrorMemory = 2;
// Values per stop in the parameter array.
constexpr int64_t kValuesPerItem = 3;

void WriteItem(CKwzDataBlock& block, const KWZTABITEM& item)
{
    // The field order is the record's layout, so it must stay the same as in the ReadItem below.
    block << item.position << item.type << item.leader << item.extra;
}

KWZTABITEM ReadItem(CKwzDataBlock& block)
{
    KWZTABITEM item{};
    block >> item.position >> item.type >> item.leader >> item.extra;
    return item;
}

// A stop's element. The position goes as the stored URC value: a length text could
// not always give back its bit 0 and its last digits.
bool WriteItem(CKwzXMLBlock& block, IKWZXMLElement* parent, const KWZTABITEM& item)
{
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:tabitem"));
    if (!element)
        return false;
    block.SetAttribute(element, L"m:position", item.position);
    block.SetAttribute(element, L"m:type", uint32_t{item.type});
    block.SetAttribute(element, L"m:leader", uint32_t{item.leader});
    block.SetAttribute(element, L"m:extra", uint32_t{item.extra});
    parent->appendChild(element);
    return true;
}

KWZTABITEM ReadItem(CKwzXMLBlock& block, IKWZXMLElement* element)
{
    KWZTABITEM item{};
    block.GetAttribute(element, L"m:position", item.position, 0, 0);
    block.GetAttribute(element, L"m:type", item.type, uint8_t{0}, uint8_t{0});
    block.GetAttribute(element, L"m:leader", item.leader, uint8_t{0}, uint8_t{0});
    block.GetAttribute(element, L"m:extra", item.extra, uint16_t{0}, uint16_t{0});
    return item;
}

}  // namespace

// Answers no interface at all, and clears the caller's pointer so that it never holds a stale
// value.
PRESULT CPlvTabDef::QueryInterface(const _GUID&, void** object)
{
    if (object)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

const KWZTABITEM* CPlvTabDef::_GetTabItem(int32_t index) const
{
    if (index < 0 || index >= m_items.GetSize())
        return nullptr;
    // The pointer leads into m_items itself, so it must not be kept across a call that replaces
    // the stops.
    return &m_items[index];
}

bool CPlvTabDef::_Assign(const CPlvTabDef& other)
{
    // The stops go first because only they can fail; the word is then still the old one.
    if (!m_items.Copy(other.m_items))
        return false;
    m_nWord = other.m_nWord;
    return true;
}

bool CPlvTabDef::_IsEqual(const CPlvTabDef& other) const
{
    if (m_nWord != other.m_nWord || m_items.GetSize() != other.m_items.GetSize())
        return false;
    for (int32_t i = 0; i < m_items.GetSize(); ++i) {
        if (!(m_items[i] == other.m_items[i]))
            return false;
    }
    return true;
}

bool CPlvTabDef::_SetTabItems(const KWZTABITEM* items, int32_t count)
{
    if (count < 0 || (count > 0 && !items))
        return false;
    for (int32_t i = 1; i < count; ++i) {
        // The XOR leaves bit 0 set when two neighbours differ in it, as 8000 and 8001 do.
        // Comparing neighbours is enough: if no pair differs, all stops share the same bit.
        if (((items[i - 1].position ^ items[i].position) & 1) != 0)
            return false;
    }
    if (!m_items.SetSize(count))
        return false;
    // With no stops there is no element 0 whose address could be taken below.
    if (count == 0)
        return true;
    std::copy(items, items + count, &m_items[0]);
    // The shift drops the flag bit from the comparison. Stops at the same position keep the order
    // they were given in, so the search meets the earlier one first.
    std::stable_sort(&m_items[0], &m_items[0] + count,
                     [](const KWZTABITEM& a, const KWZTABITEM& b) { return (a.position >> 1) < (b.position >> 1); });
    return true;
}

// A stop must lie past start, and its type then decides whether the text still fits before it.
// With start 1000 and end 1600, a right stop at 1500 is passed over because the text is 600 wide,
// while a centre stop at 1500 is taken because the middle, 1300, lies before it. A stop of an
// unknown type is skipped.
bool CPlvTabDef::_FindNextTab(const CPlvList* list, const CPlvParaShape*, int32_t start, int32_t end, int32_t decimal,
                              KWZTABITEM& result) const
{
    for (int32_t i = 0; i < m_items.GetSize(); ++i) {
        const KWZTABITEM& item = m_items[i];
        const int32_t position = PlvGetValueURC(list, item.position);
        if (position <= start)
            continue;
        bool taken = false;
        switch (item.type) {
            case KWZ_TAB_LEFT: taken = true; break;
            case KWZ_TAB_RIGHT: taken = end < position; break;
            // The sum is made in 64 bits, since two large positions could overflow 32.
            case KWZ_TAB_CENTER: taken = (int64_t{start} + end) / 2 < position; break;
            case KWZ_TAB_DECIMAL: taken = decimal < position; break;
            default: break;
        }
        if (taken) {
            result = item;
            result.position = position;
            return true;
        }
    }
    const int32_t interval = PlvGetValueURC(list, PLV_TABDEF_DEFAULT_INTERVAL);
    if (interval == 0)
        return false;
    result = KWZTABITEM{};
    // Searching from start + 1 keeps to the rule of the loop above, that the stop lies past start;
    // the wide addition cannot overflow.
    result.position = PlvFitToNextGrid(int64_t{start} + 1, interval);
    return true;
}

bool CPlvTabDef::_GetParameterSet(CKwzParameterSet& set) const
{
    if (set.IsEmpty())
        return false;
    const int32_t count = m_items.GetSize();
    if (count == 0)
        return true;
    // The values of stop i begin at 3 * i, so stop 2 fills indexes 6 to 8. The leader comes before
    // the type here, unlike in the record, and neither extra nor the word is passed on.
    CKwzParameterArray array;
    if (!set.CreateItemArray(PLV_TSP_ITEMS, kValuesPerItem * count, array))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        const KWZTABITEM& item = m_items[i];
        const int64_t at = kValuesPerItem * i;
        if (!array.SetInt(at, KWZ_PARAM_LONG, item.position) || !array.SetInt(at + 1, KWZ_PARAM_LONG, item.leader) ||
            !array.SetInt(at + 2, KWZ_PARAM_LONG, item.type))
            return false;
    }
    return true;
}

bool CPlvTabDef::_SetParameterSet(const CKwzParameterSet& set)
{
    if (set.IsEmpty())
        return false;
    CKwzParameterArray array;
    // A set without the array leaves the present stops as they are and still counts as success.
    if (!set.GetItemArray(PLV_TSP_ITEMS, array))
        return true;
    // The division drops an incomplete last stop: 8 values give 2 stops.
    const int64_t count = std::min<int64_t>(array.GetCount() / kValuesPerItem, PLV_TABDEF_MAX_SET_ITEMS);
    if (count <= 0)
        return true;
    std::vector<KWZTABITEM> items(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        KWZTABITEM& item = items[static_cast<size_t>(i)];
        item.position = array.GetInt(kValuesPerItem * i);
        item.leader = static_cast<uint8_t>(array.GetInt(kValuesPerItem * i + 1));
        item.type = static_cast<uint8_t>(array.GetInt(kValuesPerItem * i + 2));
    }
    return _SetTabItems(items.data(), static_cast<int32_t>(count));
}

bool CPlvTabDef::_Serialize(CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        block.BeginRecord(PLV_TAG_TABDEF);
        block << m_nWord << static_cast<int32_t>(m_items.GetSize());
        for (int32_t i = 0; i < m_items.GetSize(); ++i)
            WriteItem(block, m_items[i]);
        return block.EndRecord();
    }
    if (block.ReadRecord(PLV_TAG_TABDEF) != PLV_TAG_TABDEF)
        return false;
    // Everything is read into locals and copied to the members at the end, so a failed read leaves
    // the definition as it was.
    uint32_t word = 0;
    int32_t count = 0;
    block >> word >> count;
    // The count must fit in what is left of the record before anything is allocated.
    if (count < 0 || !block._HasRemain(int64_t{count} * static_cast<int64_t>(sizeof(KWZTABITEM)))) {
        _IntSetLastError(kErrorTruncated);
        // The record is closed before the error is raised, as no later line would run if the call
        // throws.
        block.EndRecord();
        KwzThrowLastError();
        return false;
    }
    CKwzArray<KWZTABITEM, const KWZTABITEM&> items;
    if (!items.SetSize(count)) {
        block.EndRecord();
        KwzThrowLastError();
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
        items[i] = ReadItem(block);
    block.EndRecord();
    if (!m_items.Copy(items))
        return false;
    m_nWord = word;
    return true;
}

void CPlvTabDef::_SerializePLVX(CKwzXMLBlock& block, uint32_t id)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (!block.IsStoring()) {
        std::vector<KWZTABITEM> read;
        CKwzComPtr<IKWZXMLElement> child(CKwzXMLBlock::_FindChildElement(parent, L"m:tabitem"));
        // The elements are collected first because their number is not known until the last
        // sibling is reached.
        for (; child; child = CKwzXMLBlock::_FindNextSiblingElement(child, L"m:tabitem"))
            read.push_back(ReadItem(block, child));
        if (!m_items.SetSize(static_cast<int32_t>(read.size()))) {
            KwzThrowLastError();
            return;
        }
        for (int32_t i = 0; i < m_items.GetSize(); ++i)
            m_items[i] = read[static_cast<size_t>(i)];
        if (uint32_t word = 0; block.GetAttribute(parent, L"m:word", word, 0u, 0u))
            m_nWord = word;
        return;
    }
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:tabdef"));
    if (!element) {
        _IntSetLastError(kErrorMemory);
        KwzThrowLastError();
        return;
    }
    block.SetAttribute(element, L"m:id", id);
    block.SetAttribute(element, L"m:word", m_nWord);
    for (int32_t i = 0; i < m_items.GetSize(); ++i) {
        if (!WriteItem(block, element, m_items[i])) {
            _IntSetLastError(kErrorMemory);
            KwzThrowLastError();
            return;
        }
    }
    // The element joins the document only after all its stops are written, so a failure above
    // leaves no partial definition there.
    if (parent)
        parent->appendChild(element);
}

CKwzShapeTbl<CPlvTabDef>* GetPlvTabDefTbl()
{
    // The table is built on the first call and then shared by all callers, who must not delete it.
    static CKwzShapeTbl<CPlvTabDef> table(PLV_TABDEF_TBL_TYPE, 0xFFFE);
    return &table;
}

// The argument's type alone selects this overload; its value is never looked at, so null will do.
CKwzShapeTbl<CPlvTabDef>* KwzShapeTblOf(const CPlvTabDef*)
{
    return GetPlvTabDefTbl();
}
