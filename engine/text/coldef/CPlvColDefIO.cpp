// The stored and exchanged forms of a column definition: the property exchange table
// with its two handlers, the binary record, the undo snapshot and the XML form.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>

#include "engine/text/coldef/CPlvColDef.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {
constexpr int64_t N = KWZ_PF_NONE;
// Last-error codes of a failed load: memory, and data that cannot be a definition.
constexpr uint32_t kErrorNoMemory = 2;
constexpr uint32_t kErrorWrongRecord = 6;

// The exchange hands handlers the control base the class record was called on.
bool CountHandler(void* record, bool store, CKwzParameterSet& set, uint32_t id)
{
    return static_cast<CPlvColDef*>(static_cast<CPlvCtrl*>(record))->_ExchangeCount(store, set, id);
}

bool WidthsHandler(void* record, bool store, CKwzParameterSet& set, uint32_t id)
{
    return static_cast<CPlvColDef*>(static_cast<CPlvCtrl*>(record))->_ExchangeWidths(store, set, id);
}
}  // namespace

// Entries are applied in this order, so the same-size bit and the count are in place
// before the widths are read.
const KWZPARAMFIELD* CPlvColDef::_GetExchangeTable()
{
    static const uint64_t base = [] {
        const CPlvColDef probe;
        return static_cast<uint64_t>(reinterpret_cast<const char*>(&probe.m_props) -
                                     reinterpret_cast<const char*>(static_cast<const CPlvCtrl*>(&probe)));
    }();
    static const uint64_t flags = base + offsetof(PLVCOLDEFPROPS, m_nFlags);
    static const KWZPARAMFIELD table[] = {
        {PLVCOLDEF_ITEM_TYPE, 0, flags, 2, KWZ_PF_UINT32, 0, 2, nullptr, nullptr},
        {PLVCOLDEF_ITEM_SAMESIZE, 0, flags, 1, KWZ_PF_UINT32, kSameSizeShift, 1, nullptr, nullptr},
        {PLVCOLDEF_ITEM_COUNT, N, KWZ_PF_NO_OFFSET, N, KWZ_PF_HANDLER, KWZ_PF_NOBIT, KWZ_PF_NOBIT, CountHandler,
         nullptr},
        {PLVCOLDEF_ITEM_LAYOUT, 0, flags, 2, KWZ_PF_UINT32, kLayoutShift, 2, nullptr, nullptr},
        {PLVCOLDEF_ITEM_SAMEGAP, N, base + offsetof(PLVCOLDEFPROPS, m_nSameGap), N, KWZ_PF_INT16, KWZ_PF_NOBIT,
         KWZ_PF_NOBIT, nullptr, nullptr},
        {PLVCOLDEF_ITEM_WIDTHS, N, KWZ_PF_NO_OFFSET, N, KWZ_PF_HANDLER, KWZ_PF_NOBIT, KWZ_PF_NOBIT, WidthsHandler,
         nullptr},
        {PLVCOLDEF_ITEM_OPTION1, N, base + offsetof(PLVCOLDEFPROPS, m_nOption1), N, KWZ_PF_UINT8, KWZ_PF_NOBIT,
         KWZ_PF_NOBIT, nullptr, nullptr},
        {PLVCOLDEF_ITEM_OPTION2, N, base + offsetof(PLVCOLDEFPROPS, m_nOption2), N, KWZ_PF_UINT8, KWZ_PF_NOBIT,
         KWZ_PF_NOBIT, nullptr, nullptr},
        {PLVCOLDEF_ITEM_OPTIONWORD, N, base + offsetof(PLVCOLDEFPROPS, m_nOptionWord), N, KWZ_PF_UINT32, KWZ_PF_NOBIT,
         KWZ_PF_NOBIT, nullptr, nullptr},
        {0, N, 0, N, KWZ_PF_END, KWZ_PF_NOBIT, KWZ_PF_NOBIT, nullptr, nullptr},
    };
    return table;
}

bool CPlvColDef::_ExchangeCount(bool store, CKwzParameterSet& set, uint32_t id)
{
    if (store)
        return set.SetUInt(id, KWZ_PARAM_UINT8, _GetCount());
    const uint32_t count = set.GetUInt(id);
    if (count == 0 || count > PLVCOLDEF_MAX_COUNT)
        return false;
    return _SetCount(count);
}

bool CPlvColDef::_ExchangeWidths(bool store, CKwzParameterSet& set, uint32_t id)
{
    const uint32_t count = _GetCount();
    const int64_t expected = count > 0 ? 2 * int64_t{count} - 1 : 0;
    CKwzParameterArray array;
    if (store) {
        if (_GetSameSize() != 0)
            return true;
        const bool held =
            set.GetItemArray(id, array) ? array.SetCount(expected) : set.CreateItemArray(id, expected, array);
        if (!held)
            return false;
        for (int64_t i = 0; i < expected; ++i) {
            if (!array.SetUInt(i, KWZ_PARAM_UINT16, _GetWidthsValue(static_cast<uint64_t>(i))))
                return false;
        }
        return true;
    }
    if (!set.GetItemArray(id, array))
        return true;
    if (expected == 0 || array.GetCount() != expected)
        return false;
    // With a shared width the array may hold fewer values than the columns need.
    if (m_widths.GetSize() < expected && !m_widths.SetSize(static_cast<int32_t>(expected)))
        return false;
    for (int64_t i = 0; i < expected; ++i)
        m_widths[static_cast<int32_t>(i)] = static_cast<uint16_t>(array.GetUInt(i));
    return true;
}

bool CPlvColDef::_ApplyLoadedCount(const PLVCOLDEFPROPS& previous)
{
    const uint32_t count = _GetnCols();
    if (_SetCount(count))
        return true;
    _IntSetLastError(count == 0 ? kErrorWrongRecord : kErrorNoMemory);
    m_props = previous;
    KwzThrowLastError();
    return false;
}

void CPlvColDef::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvPropCtrl::_Archive(block, header);
    if (!header)
        return;
    if (block.IsStoring()) {
        block << static_cast<uint16_t>(m_props.m_nFlags & 0xFFFF) << m_props.m_nSameGap;
        for (uint32_t i = 0; i < _GetWidthsCount(); ++i)
            block << _GetWidthsValue(i);
        block << static_cast<uint16_t>(m_props.m_nFlags >> 16) << m_props.m_nOption1 << m_props.m_nOption2
              << m_props.m_nOptionWord;
        return;
    }
    const PLVCOLDEFPROPS previous = m_props;
    uint16_t low = 0;
    block >> low >> m_props.m_nSameGap;
    m_props.m_nFlags = low;
    if (!_ApplyLoadedCount(previous))
        return;
    for (uint32_t i = 0; i < _GetWidthsCount(); ++i)
        block >> m_widths[static_cast<int32_t>(i)];
    uint16_t high = 0;
    block >> high >> m_props.m_nOption1 >> m_props.m_nOption2 >> m_props.m_nOptionWord;
    m_props.m_nFlags = (m_props.m_nFlags & 0xFFFF) | (uint32_t{high} << 16);
}

// The XML form: the element "m:colDef" under the paragraph's run element with what the
// record keeps, so a column definition survives the document form too; readers that
// know no such element pass it by. Reading, the block's parent element is "m:colDef".
void CPlvColDef::_XMLArchive(CKwzXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (parent == nullptr)
        return;
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:colDef"));
        if (!element) {
            _IntSetLastError(kErrorNoMemory);
            KwzThrowLastError();
            return;
        }
        block.SetAttribute(element, L"m:flags", m_props.m_nFlags);
        block.SetAttribute(element, L"m:sameGap", int32_t{m_props.m_nSameGap});
        std::wstring widths;
        for (uint32_t i = 0; i < _GetWidthsCount(); ++i)
            widths += (i > 0 ? L" " : L"") + std::to_wstring(_GetWidthsValue(i));
        if (!widths.empty())
            block.SetAttributeNS(element, L"m:widths", widths.c_str());
        block.SetAttribute(element, L"m:option1", uint32_t{m_props.m_nOption1});
        block.SetAttribute(element, L"m:option2", uint32_t{m_props.m_nOption2});
        block.SetAttribute(element, L"m:optionWord", m_props.m_nOptionWord);
        parent->appendChild(element);
        block._SetParentElement(element);
        CPlvPropCtrl::_XMLArchive(block);
        block._SetParentElement(parent);
        return;
    }
    // Without "m:flags" the definition has no column count, which fails as a count of 0
    // does: a definition read without one could not be read back after saving.
    uint32_t flags = 0;
    block.GetAttribute(parent, L"m:flags", flags, 0u, 0u);
    const PLVCOLDEFPROPS previous = m_props;
    m_props.m_nFlags = flags;
    if (!_ApplyLoadedCount(previous))
        return;
    int32_t gap = 0;
    if (block.GetAttribute(parent, L"m:sameGap", gap, INT16_MIN, INT16_MAX))
        m_props.m_nSameGap = static_cast<int16_t>(gap);
    uint8_t option = 0;
    if (block.GetAttribute(parent, L"m:option1", option, uint8_t{0}, uint8_t{0}))
        m_props.m_nOption1 = option;
    if (block.GetAttribute(parent, L"m:option2", option, uint8_t{0}, uint8_t{0}))
        m_props.m_nOption2 = option;
    block.GetAttribute(parent, L"m:optionWord", m_props.m_nOptionWord, 0u, 0u);
    // Widths stop at the first text that is no number; the ones not given stay.
    const wchar_t* text = block.GetAttributeNS(parent, L"m:widths");
    for (uint32_t i = 0; text != nullptr && i < _GetWidthsCount(); ++i) {
        while (*text == L' ')
            ++text;
        if (*text < L'0' || *text > L'9')
            break;
        uint32_t value = 0;
        for (; *text >= L'0' && *text <= L'9'; ++text)
            value = std::min<uint32_t>(value * 10 + static_cast<uint32_t>(*text - L'0'), 0xFFFF);
        m_widths[static_cast<int32_t>(i)] = static_cast<uint16_t>(value);
    }
    CPlvPropCtrl::_XMLArchive(block);
}

void CPlvColDef::_SaveSnapshot(CKwzArchive& archive, CKwzParameterSet&)
{
    archive << m_props.m_nFlags << m_props.m_nSameGap << m_props.m_nOption1 << m_props.m_nOption2
            << m_props.m_nOptionWord;
    for (uint32_t i = 0; i < _GetWidthsCount(); ++i)
        archive << _GetWidthsValue(i);
}

void CPlvColDef::_RestoreSnapshot(CKwzArchive& archive, CKwzParameterSet&)
{
    const PLVCOLDEFPROPS previous = m_props;
    archive >> m_props.m_nFlags >> m_props.m_nSameGap >> m_props.m_nOption1 >> m_props.m_nOption2 >>
        m_props.m_nOptionWord;
    if (!_ApplyLoadedCount(previous))
        return;
    for (uint32_t i = 0; i < _GetWidthsCount(); ++i)
        archive >> m_widths[static_cast<int32_t>(i)];
}
