#include "params/forms/KwzParamSetXML.h"

#include <cstdint>

#include "foundation/KwzConvert.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/stream/KwzThrowMode.h"

using CommonMain::XMLite::XMLNode;

namespace {

constexpr wchar_t kSet[] = L"SET";
constexpr wchar_t kItem[] = L"ITEM";
constexpr wchar_t kSid[] = L"sid";
constexpr wchar_t kItemCount[] = L"itemcount";
constexpr wchar_t kId[] = L"id";
constexpr wchar_t kType[] = L"type";
constexpr wchar_t kCount[] = L"count";
// Last-error code of a text that breaks a bound of the form.
constexpr uint32_t kErrorInvalidData = 13;

// Room for any 64-bit decimal with its sign and terminator.
struct Decimal {
    wchar_t text[66];
};

Decimal Signed(int64_t value)
{
    Decimal d;
    _IntI64tow(value, d.text, 10);
    return d;
}

Decimal Unsigned(uint64_t value)
{
    Decimal d;
    _IntUi64tow(value, d.text, 10);
    return d;
}

// Unsigned decimal text as strtoull reads it: a leading "-" negates modulo 2^64.
uint64_t ReadUnsigned(const wchar_t* text)
{
    return _IntWcstoull(text, nullptr, 10);
}

// Takes over one reference to the nested object.
void HoldSet(CKwzParam& value, IKwzParameterSet* set)
{
    value.ParamInit(KWZ_PARAM_SET);
    value.value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(set));
}

void HoldArray(CKwzParam& value, IKwzParameterArray* array)
{
    value.ParamInit(KWZ_PARAM_ARRAY);
    value.value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(array));
}

void FillSet(XMLNode* element, const CKwzParameterSet& set)
{
    element->name = kSet;
    element->AppendAttr(kSid, Signed(static_cast<int32_t>(set.GetSetID())).text);
    element->AppendAttr(kItemCount, Signed(set.GetItemCount()).text);
    KWZPOSITION position = set.EnumItem();
    while (position) {
        CKwzParam value;
        const uint32_t id = set.NextItem(position, value);
        _KwzParamToXML(element, id, value);
    }
}

// The text of a value item (not a nested set or array) into out; false when the text
// could not be stored.
bool ValueText(const tagKWZPARAM& value, CKwzStringW& out)
{
    switch (value.type) {
        case KWZ_PARAM_STRING: return out = value.GetString();
        case KWZ_PARAM_INT64: return out = Signed(static_cast<int64_t>(value.value)).text;
        case KWZ_PARAM_UINT64:
        case KWZ_PARAM_FLOAT:
        case KWZ_PARAM_DOUBLE: return out = Unsigned(value.value).text;
        case KWZ_PARAM_GUID: {
            wchar_t text[80];
            _IntStringFromGUID2(value.GetGUID(), text, 80);
            return out = text;
        }
        case KWZ_PARAM_BINDATA: return out = Signed(static_cast<int32_t>(value.GetBinData())).text;
        default: return out = Signed(static_cast<int32_t>(static_cast<uint32_t>(value.value))).text;
    }
}

// What reading an element gave: an item, no item (the element is skipped), or a text
// that breaks a bound, which fails the whole read.
enum class Outcome { kRead, kNone, kBroken };

Outcome ReadItem(const XMLNode* element, CKwzParam& value, uint32_t& id, IKwzBinDataManager* manager);

Outcome Broken()
{
    _IntSetLastError(kErrorInvalidData);
    return Outcome::kBroken;
}

// Reads every child item and hands it to store(id, value), which answers kRead to go
// on, kNone to end the element (a failed store) or kBroken to fail the read.
template <class Store>
Outcome ReadChildren(const XMLNode* element, IKwzBinDataManager* manager, Store store)
{
    for (const XMLNode* child : element->childs) {
        CKwzParam value;
        uint32_t id = 0;
        Outcome outcome = ReadItem(child, value, id, manager);
        if (outcome == Outcome::kNone)
            continue;
        if (outcome == Outcome::kRead)
            outcome = store(id, value);
        if (outcome == Outcome::kBroken)
            return outcome;
        if (outcome == Outcome::kNone)
            break;
    }
    return Outcome::kRead;
}

// A store that failed raises the archive error and ends the element.
Outcome Stored(bool stored)
{
    if (stored)
        return Outcome::kRead;
    KwzThrowLastError();
    return Outcome::kNone;
}

// Reads the items of a "SET" element into the set.
Outcome ReadItems(const XMLNode* element, CKwzParameterSet& into, IKwzBinDataManager* manager)
{
    return ReadChildren(element, manager,
                        [&into](uint32_t id, CKwzParam& value) { return Stored(into.SetItemValue(id, value)); });
}

uint32_t SetIdOf(const XMLNode* element)
{
    return static_cast<uint32_t>(_IntWtoi(element->GetAttrValue(kSid)));
}

// Reads a "SET" element into a new set that the caller holds.
Outcome ReadSet(const XMLNode* element, CKwzParameterSet& out, IKwzBinDataManager* manager)
{
    out = KwzCreateParameterSet(SetIdOf(element));
    if (out.IsEmpty())
        return Outcome::kNone;
    return ReadItems(element, out, manager);
}

// Every element of an array is one child "ITEM", so a count beyond the children, or an
// element id beyond the count, is not a text this form writes: such a text is refused
// before anything is allocated for it.
Outcome ReadArray(const XMLNode* element, CKwzParam& value, IKwzBinDataManager* manager)
{
    KwzParamClear(value);
    const int64_t count = _IntWtoi64(element->GetAttrValue(kCount));
    if (count < 0 || count > KWZ_PARAM_XML_MAX_ELEMENTS || static_cast<uint64_t>(count) > element->childs.size())
        return Broken();
    CKwzParameterArray array;
    array = KwzCreateParameterArray(count);
    if (array.IsEmpty()) {
        KwzThrowLastError();
        return Outcome::kNone;
    }
    const Outcome outcome = ReadChildren(element, manager, [&array, count](uint32_t index, CKwzParam& elementValue) {
        return index >= count ? Broken() : Stored(array.SetItemValue(index, elementValue));
    });
    if (outcome == Outcome::kBroken)
        return outcome;
    IKwzParameterArray* held = array.GetInterface();
    held->AddRef();
    HoldArray(value, held);
    return Outcome::kRead;
}

Outcome ReadNestedSet(const XMLNode* element, CKwzParam& value, IKwzBinDataManager* manager)
{
    // A nested-set item never stands without its set: an element without a child yields
    // no item.
    if (element->childs.empty())
        return Outcome::kNone;
    CKwzParameterSet nested;
    const Outcome outcome = ReadSet(element->childs.front(), nested, manager);
    if (outcome != Outcome::kRead)
        return outcome;
    IKwzParameterSet* held = nested.GetInterface();
    held->AddRef();
    HoldSet(value, held);
    return Outcome::kRead;
}

Outcome ReadItem(const XMLNode* element, CKwzParam& value, uint32_t& id, IKwzBinDataManager* manager)
{
    KwzParamClear(value);
    const wchar_t* idText = element->GetAttrValue(kId);
    const wchar_t* typeText = element->GetAttrValue(kType);
    if (!idText || !typeText)
        return Outcome::kNone;
    id = static_cast<uint32_t>(ReadUnsigned(idText));
    const auto type = static_cast<uint16_t>(_IntWtoi(typeText));
    const wchar_t* text = element->value;
    switch (type) {
        case KWZ_PARAM_STRING:
            if (!value.InitString(text)) {
                KwzThrowLastError();
                return Outcome::kNone;
            }
            return Outcome::kRead;
        case KWZ_PARAM_SET: return ReadNestedSet(element, value, manager);
        case KWZ_PARAM_ARRAY:
            if (!element->childs.empty())
                return ReadArray(element, value, manager);
            if (IKwzParameterArray* array = KwzCreateParameterArray(0)) {
                HoldArray(value, array);
                return Outcome::kRead;
            }
            return Outcome::kNone;
        case KWZ_PARAM_GUID: {
            _GUID guid{};
            _IntGUIDFromString(text, &guid);
            if (!value.InitGUID(guid)) {
                KwzThrowLastError();
                return Outcome::kNone;
            }
            return Outcome::kRead;
        }
        case KWZ_PARAM_INT64: value.InitInt64(type, _IntWtoi64(text)); return Outcome::kRead;
        case KWZ_PARAM_UINT64:
        case KWZ_PARAM_FLOAT:
        case KWZ_PARAM_DOUBLE: value.InitUInt64(type, ReadUnsigned(text)); return Outcome::kRead;
        case KWZ_PARAM_BINDATA:
            if (!value.InitBinData(static_cast<uint32_t>(ReadUnsigned(text)), manager, false))
                value.ParamInit(KWZ_PARAM_BINDATA);
            return Outcome::kRead;
        default: value.InitUInt(type, static_cast<uint32_t>(ReadUnsigned(text))); return Outcome::kRead;
    }
}

}  // namespace

void KwzParamSetToXML(XMLNode* element, const CKwzParameterSet& set)
{
    if (!element || set.IsEmpty())
        return;
    FillSet(element, set);
}

void _KwzParamToXML(XMLNode* parent, uint32_t id, const tagKWZPARAM& value)
{
    XMLNode* item = parent->AppendChild(kItem);
    item->AppendAttr(kId, Unsigned(id).text);
    item->AppendAttr(kType, Signed(value.type).text);
    if (value.type == KWZ_PARAM_SET) {
        if (IKwzParameterSet* nested = value.GetSet())
            FillSet(item->AppendChild(kSet), CKwzParameterSet(nested, true));
        return;
    }
    if (value.type == KWZ_PARAM_ARRAY) {
        KwzParamArrayToXML(item, CKwzParameterArray(value.GetArray(), true));
        return;
    }
    CKwzStringW text;
    if (ValueText(value, text))
        item->value = text;
}

void KwzParamArrayToXML(XMLNode* element, const CKwzParameterArray& array)
{
    const int64_t count = array.IsEmpty() ? 0 : array.GetCount();
    element->AppendAttr(kCount, Signed(count).text);
    for (int64_t i = 0; i < count; ++i)
        _KwzParamToXML(element, static_cast<uint32_t>(i), *array.GetItemParam(i));
}

bool KwzParamSetFromXML(const XMLNode* element, CKwzParameterSet& set, IKwzBinDataManager* manager)
{
    if (!element)
        return false;
    // The text is read whole into a set of its own first, so a text that breaks a bound
    // fails before the wrapper's set is touched.
    CKwzParameterSet read;
    if (ReadSet(element, read, manager) != Outcome::kRead)
        return false;
    if (set.IsEmpty()) {
        set = read;
        return true;
    }
    // A held set keeps its object and is filled as the read set was.
    set.RemoveAll(SetIdOf(element));
    return ReadItems(element, set, manager) == Outcome::kRead;
}

bool _KwzParamFromXML(const XMLNode* element, CKwzParam& value, uint32_t& id, IKwzBinDataManager* manager)
{
    return ReadItem(element, value, id, manager) == Outcome::kRead;
}

bool KwzParamArrayFromXML(const XMLNode* element, CKwzParam& value, IKwzBinDataManager* manager)
{
    return ReadArray(element, value, manager) == Outcome::kRead;
}
