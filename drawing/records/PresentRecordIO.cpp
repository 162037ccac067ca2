/*
 * Supplies the steps that record serializers build on: translating ids, framing binary records,
 * finding or creating XML elements, and turning numbers into attribute text and back. Live ids go
 * through the mapper on their way out and stored indexes on their way in, with a reserved marker
 * or the word "none" standing for no record. Readers report an absent attribute by returning false
 * and leave the output alone, so callers can preset a default. Begin and end calls must be paired,
 * because they also move the block's nesting level.
 */
#include "drawing/records/PresentRecordIO.h"

#include <cmath>
#include <cwchar>

#include "engine/files/IKwzShapeMapperCtx.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzFormat.h"
#include "foundation/KwzStrUtil.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

constexpr uint32_t kErrorMemory = 2;
constexpr size_t kNumberText = 48;

// A parsed number scaled to a field: truncated toward zero and cut into its range
// first, so no text can make the conversion overflow.
int64_t TruncateScaled(double value)
{
    // NaN fails both range comparisons below, so it has to be caught before the cast.
    if (std::isnan(value))
        return 0;
    constexpr double kLimit = 2147483647.0;
    if (value > kLimit)
        return static_cast<int64_t>(kLimit);
    // This bound is -2147483648, the lowest 32-bit value, which a double holds exactly.
    if (value < -kLimit - 1)
        return static_cast<int64_t>(-kLimit - 1);
    return static_cast<int64_t>(value);
}

}  // namespace

IKwzShapeMapperCtx* PresentRecordMapper(IKwzShapeMapperCtx* blockMapper)
{
    return blockMapper ? blockMapper->GetCtx(1) : nullptr;
}

uint32_t PresentToStoredIndex(IKwzShapeMapperCtx* mapper, uint32_t table, uint32_t id)
{
    return KwzToFileID(mapper, table, id);
}

uint32_t PresentToLiveID(IKwzShapeMapperCtx* mapper, uint32_t table, uint32_t index)
{
    return KwzFromFileID(mapper, table, index);
}

uint32_t PresentWriteSubID(IKwzShapeMapperCtx* mapper, uint32_t table, uint32_t id)
{
    return id == 0 ? PRESENT_NO_INDEX : PresentToStoredIndex(mapper, table, id);
}

uint32_t PresentReadSubID(IKwzShapeMapperCtx* mapper, uint32_t table, uint32_t stored)
{
    return stored == PRESENT_NO_INDEX ? 0 : PresentToLiveID(mapper, table, stored);
}

bool PresentBeginRecord(CKwzDataBlock& block, uint32_t tag)
{
    if (block.IsStoring()) {
        block.IncLevel();
        return block.BeginRecord(tag);
    }
    // When loading, the level rises only after the tag has matched, so a caller that gets false
    // from a wrong tag must not call PresentEndRecord.
    if (block.ReadRecord(tag) != tag)
        return false;
    block.IncLevel();
    return true;
}

bool PresentEndRecord(CKwzDataBlock& block)
{
    // The result is kept until the level has been lowered, so a failed close still restores the
    // nesting.
    const bool ok = block.EndRecord();
    block.DecLevel();
    return ok;
}

CKwzComPtr<IKWZXMLElement> PresentFindElement(IKWZXMLElement* parent, const wchar_t* name, uint32_t position)
{
    if (!parent)
        return {};
    CKwzComPtr<IKWZXMLNodeList> list(parent->getElementsByTagName(name));
    if (!list || position >= list->getLength())
        return {};
    CKwzComPtr<IKWZXMLNode> node(list->item(static_cast<int32_t>(position)));
    return CKwzComPtr<IKWZXMLElement>(dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node)), true);
}

CKwzComPtr<IKWZXMLElement> PresentFindRecordElement(CKwzXMLBlock& block, const wchar_t* name, uint32_t index)
{
    // The prepared list is only a shortcut: a position past its end, or an element of another name
    // there, falls through to the search below the current element. With two elements in the list,
    // index 3 looks for the fourth element of that name instead.
    if (IKWZXMLNodeList* list = block._GetNodeList(); list && index < list->getLength()) {
        CKwzComPtr<IKWZXMLNode> node(list->item(static_cast<int32_t>(index)));
        auto* element = dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node));
        const wchar_t* tag = element ? element->getTagName() : nullptr;
        if (tag && std::wcscmp(tag, name) == 0)
            return CKwzComPtr<IKWZXMLElement>(element, true);
    }
    return PresentFindElement(block._GetParentElement(), name, index);
}

CKwzComPtr<IKWZXMLElement> PresentAppendElement(CKwzXMLBlock& block, IKWZXMLElement* parent, const wchar_t* name)
{
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(name));
    if (!element) {
        KwzRaiseError(kErrorMemory);
        return {};
    }
    // Without a parent the new element is still returned, attached to nothing.
    if (parent)
        parent->appendChild(element);
    return element;
}

void PresentSetTenths(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* name, int32_t tenths,
                      const wchar_t* suffix)
{
    wchar_t text[kNumberText];
    // The remainder test also holds for negative values. With "%" as suffix, 500 becomes "50%",
    // 125 becomes "12.500%" and -20 becomes "-2%".
    if (tenths % 10 == 0)
        _IntWsprintf(text, kNumberText, L"%d%ls", tenths / 10, suffix);
    else
        _IntWsprintf(text, kNumberText, L"%.3f%ls", tenths / 10.0, suffix);
    block.SetAttributeNS(element, name, text);
}

bool PresentGetTenths(IKWZXMLElement* element, const wchar_t* name, int32_t& out)
{
    const wchar_t* text = element ? element->getAttribute(name) : nullptr;
    if (!text)
        return false;
    // Digits past the first decimal are dropped, not rounded: "12.59%" scales to 125.9 and is
    // stored as 125.
    out = static_cast<int32_t>(TruncateScaled(_IntParseDouble(text) * 10.0));
    return true;
}

bool PresentGetTenths(IKWZXMLElement* element, const wchar_t* name, int16_t& out)
{
    // Reading into a local keeps the caller's value intact when the attribute is absent.
    int32_t wide = 0;
    if (!PresentGetTenths(element, name, wide))
        return false;
    out = static_cast<int16_t>(wide);
    return true;
}

bool PresentGetDecimal(IKWZXMLElement* element, const wchar_t* name, int64_t& out)
{
    const wchar_t* text = element ? element->getAttribute(name) : nullptr;
    // Empty text counts as absent, so a caller's preset default survives it instead of turning
    // into a parsed number.
    if (!text || *text == 0)
        return false;
    out = _IntParseLong(text);
    return true;
}

void PresentSetDecimal(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* name, int64_t value)
{
    wchar_t text[kNumberText];
    _IntWsprintf(text, kNumberText, L"%lld", static_cast<long long>(value));
    block.SetAttributeNS(element, name, text);
}

void PresentSetSubIDAttribute(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* name,
                              IKwzShapeMapperCtx* mapper, uint32_t table, uint32_t id)
{
    const uint32_t stored = PresentWriteSubID(mapper, table, id);
    if (stored == PRESENT_NO_INDEX)
        block.SetAttributeNS(element, name, L"none");
    else
        block.SetAttribute(element, name, stored);
}

uint32_t PresentGetSubIDAttribute(IKWZXMLElement* element, const wchar_t* name, IKwzShapeMapperCtx* mapper,
                                  uint32_t table)
{
    // The element must not be null here, unlike in PresentGetDecimal, which accepts null.
    const wchar_t* text = element->getAttribute(name);
    if (text && _IntWcsicmp(text, L"none") == 0)
        return 0;
    int64_t number = 0;
    PresentGetDecimal(element, name, number);
    // The comparison is made in 64 bits, so large numbers are rejected before the cast could cut
    // them down. The upper bound also shuts out 0xFFFFFFFF, the marker for no record; 4294967294
    // is the highest index passed to the mapper.
    if (number <= 0 || number >= PRESENT_NO_INDEX)
        return 0;
    return PresentToLiveID(mapper, table, static_cast<uint32_t>(number));
}
