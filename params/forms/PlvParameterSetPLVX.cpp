/*
 * Turns parameter sets and arrays into the "m:" elements of a document's XML parts and back. Both
 * directions recurse through the single item: PlvSaveParamPLVX and PlvLoadParamPLVX call the set
 * and array functions for a nested value, and those call them back for the items they hold. The
 * writers share one piece of state, the block's current parent element, which must be set before a
 * save and is swapped while a nested value is written. The readers get their element from the
 * caller and set the last error before raising a failure. The last two functions hand a set to the
 * binary form instead.
 */
#include "params/forms/PlvParameterSetPLVX.h"

#include <cinttypes>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzPlatform.h"
#include "params/forms/KwzParamSetBinary.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterArray.h"
#include "params/sets/PlvBinDataManagerSlot.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/IKWZXMLDocument.h"
#include "storage/xml/IKWZXMLElement.h"
#include "storage/xml/IKWZXMLText.h"

namespace {
constexpr const wchar_t* kSet = L"m:parameterSet";
constexpr const wchar_t* kArray = L"m:parameterArray";
// The prefix is part of the name: the loaders compare a child's whole node name with this text.
constexpr const wchar_t* kItem = L"m:item";
constexpr const wchar_t* kType = L"m:type";
constexpr const wchar_t* kItemId = L"m:itemId";
constexpr const wchar_t* kSetId = L"m:setId";
// Written by both savers. The loaders go by the child elements and do not read it.
constexpr const wchar_t* kCount = L"m:count";
// Holds any value text, GUIDs included (their writer wants more than 70 characters).
constexpr int kValueTextSize = 80;

struct TypeName {
    uint16_t code;
    const wchar_t* name;
};
// A name read back gives the first code that bears it.
constexpr TypeName kTypeNames[] = {
    {KWZ_PARAM_STRING, L"text"},     {KWZ_PARAM_INT8, L"integer"},     {KWZ_PARAM_INT16, L"integer"},
    {KWZ_PARAM_INT32, L"integer"},   {KWZ_PARAM_LONG, L"integer"},     {KWZ_PARAM_UINT8, L"integer"},
    {KWZ_PARAM_UINT16, L"integer"},  {KWZ_PARAM_UINT32, L"integer"},   {KWZ_PARAM_ULONG, L"integer"},
    {KWZ_PARAM_INT64, L"integer64"}, {KWZ_PARAM_UINT64, L"integer64"}, {KWZ_PARAM_FLOAT, L"float"},
    {KWZ_PARAM_DOUBLE, L"float"},    {KWZ_PARAM_GUID, L"GUID"},        {KWZ_PARAM_SET, L"set"},
    {KWZ_PARAM_ARRAY, L"array"},     {KWZ_PARAM_BINDATA, L"binaryID"},
};

// Several codes share one name, so the text does not tell the integer widths apart. Null for a
// code without a row.
const wchar_t* TypeToName(uint16_t code)
{
    for (const TypeName& row : kTypeNames) {
        if (row.code == code)
            return row.name;
    }
    return nullptr;
}

// The order of the rows decides the result: "integer" gives KWZ_PARAM_INT8, "integer64"
// KWZ_PARAM_INT64 and "float" KWZ_PARAM_FLOAT. Moving a row within its group changes the type that
// existing documents load as.
bool NameToType(const wchar_t* name, uint16_t& code)
{
    if (name == nullptr)
        return false;
    for (const TypeName& row : kTypeNames) {
        if (std::wcscmp(row.name, name) == 0) {
            code = row.code;
            return true;
        }
    }
    return false;
}

// Raises whatever the last error holds, so a caller sets the error first or relies on the one a
// nested load left. The false matters when the raise returns to here.
bool Fail()
{
    KwzThrowLastError();
    return false;
}

void SetDecimal(IKWZXMLElement* element, const wchar_t* name, long long value)
{
    element->setAttribute(name, std::to_wstring(value).c_str());
}

// The attribute as an unsigned decimal; 0 when missing or empty.
uint64_t ReadUnsigned(IKWZXMLElement* element, const wchar_t* name)
{
    const wchar_t* text = element->getAttribute(name);
    return text != nullptr ? static_cast<uint64_t>(_IntParseLong(text)) : 0;
}

uint32_t HexDigit(wchar_t ch)
{
    // A character that is neither letter nor digit counts as 0 and does not stop the parse.
    if (!std::iswalnum(static_cast<wint_t>(ch)))
        return 0;
    if (std::iswdigit(static_cast<wint_t>(ch)))
        return static_cast<uint32_t>(ch - L'0');
    // Upper and lower case read alike: 'F' becomes 'f', and 5 + 10 gives 15.
    const wint_t lower = std::towlower(static_cast<wint_t>(ch));
    return static_cast<uint32_t>(lower - L'a') + 10;
}

uint64_t HexToU64(const wchar_t* text)
{
    uint64_t value = 0;
    // Each digit shifts the value up by four bits: "1f" gives 1 * 16 + 15 = 31. Beyond 16 digits
    // the leading ones drop out of the 64 bits. Null or empty text gives 0.
    for (const wchar_t* p = text; p != nullptr && *p != L'\0'; ++p)
        value = value * 16 + HexDigit(*p);
    return value;
}

// The text node's content for an item that is neither a set nor an array. The formats must match
// what PlvLoadParamPLVX parses for the same type name: 64-bit values are hexadecimal, the other
// integers decimal.
std::wstring ValueText(CKwzXMLBlock& block, const tagKWZPARAM& item)
{
    wchar_t text[kValueTextSize] = {};
    switch (item.type) {
        case KWZ_PARAM_STRING: return item.GetString() != nullptr ? item.GetString() : L"";
        case KWZ_PARAM_INT64:
        // The raw 64 bits as 16 hexadecimal digits, for signed and unsigned alike: 255 becomes
        // "00000000000000ff" and -1 sixteen times "f". HexToU64 reads this back.
        case KWZ_PARAM_UINT64: std::swprintf(text, kValueTextSize, L"%016" PRIx64, item.GetUInt64()); return text;
        case KWZ_PARAM_FLOAT:
            std::swprintf(text, kValueTextSize, L"%f", static_cast<double>(item.GetFloat()));
            return text;
        case KWZ_PARAM_DOUBLE: std::swprintf(text, kValueTextSize, L"%f", item.GetDouble()); return text;
        case KWZ_PARAM_GUID: _IntStringFromGUID2(item.GetGUID(), text, kValueTextSize); return text;
        case KWZ_PARAM_BINDATA: {
            uint32_t id = item.GetBinData();
            // The mapper, when the block has one, turns the id into its index in the document, and
            // the loader's GetID undoes that. The item's own manager is asked only when there is
            // no mapper.
            if (IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx())
                id = mapper->GetIndex(KWZ_IDMAP_BINDATA, id);
            else if (IKwzBinDataManager* manager = item.GetBinDataManager())
                manager->MapID(nullptr, &id, true);
            // Only the low 16 bits are stored: 0x10005 is written as "5".
            return std::to_wstring(static_cast<int32_t>(id & 0xFFFF));
        }
        default: return std::to_wstring(item.GetInt());
    }
}
// A written set or array becomes the last child of the element the block is writing into.
bool AppendToParent(CKwzXMLBlock& block, IKWZXMLElement* element)
{
    // Without a parent the finished element has nowhere to go and the save fails, so a caller sets
    // the block's parent element first.
    IKWZXMLElement* parent = block._GetParentElement();
    if (parent == nullptr)
        return false;
    parent->appendChild(element);
    return true;
}

}  // namespace

IKWZXMLElement* PlvSaveParamPLVX(CKwzXMLBlock& block, const tagKWZPARAM& item)
{
    if (item.type == KWZ_PARAM_EMPTY)
        return nullptr;
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(kItem));
    if (!element)
        return nullptr;
    if (const wchar_t* name = TypeToName(item.type))
        element->setAttribute(kType, name);

    if (item.type == KWZ_PARAM_SET || item.type == KWZ_PARAM_ARRAY) {
        // The nested writer appends to the block's parent element, so this item stands in as the
        // parent meanwhile.
        IKWZXMLElement* previous = block._SetParentElement(element);
        bool ok = true;
        if (item.type == KWZ_PARAM_SET)
            ok = PlvSaveParameterSetPLVX(block, CKwzParameterSet(item.GetSet(), true));
        else
            ok = PlvSaveParameterArrayPLVX(block, CKwzParameterArray(item.GetArray(), true));
        // Restored on failure too, before the result is looked at; otherwise later elements would
        // be appended to an item that is being given up.
        block._SetParentElement(previous);
        // A nested set or array without items writes nothing and still counts as success. The item
        // then carries its type alone, which the loader accepts.
        return ok ? element.Detach(false) : nullptr;
    }

    const std::wstring text = ValueText(block, item);
    // An empty string gets no text node. The loader takes the missing node for an item of that
    // type without text.
    if (!text.empty()) {
        IKWZXMLDocument* document = block._GetXMLDoc();
        CKwzComPtr<IKWZXMLText> node(document != nullptr ? document->createTextNode(text.c_str()) : nullptr);
        if (!node)
            return nullptr;
        element->appendChild(node);
    }
    return element.Detach(false);
}

bool PlvSaveParameterSetPLVX(CKwzXMLBlock& block, const CKwzParameterSet& set)
{
    if (set.IsEmpty() || set.GetItemCount() == 0)
        return true;
    if (set.GetSetID() == 0)
        return false;
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(kSet));
    if (!element)
        return false;
    // Written as a signed number: the id 0xFFFFFFFF becomes "-1". The loader's cast to 32 bits
    // turns a parsed -1 into 0xFFFFFFFF again.
    SetDecimal(element, kSetId, static_cast<int32_t>(set.GetSetID()));
    SetDecimal(element, kCount, set.GetItemCount());
    KWZPOSITION position = set.EnumItem();
    while (position != 0) {
        CKwzParam value;
        const uint32_t id = set.NextItem(position, value);
        CKwzComPtr<IKWZXMLElement> item(PlvSaveParamPLVX(block, value));
        // The set's element is attached to the parent only after its last item, so giving up here
        // leaves no half-written set in the document.
        if (!item)
            return false;
        // The id is added here and not in PlvSaveParamPLVX, because array elements are known by
        // their order and carry none.
        item->setAttribute(kItemId, std::to_wstring(id).c_str());
        element->appendChild(item);
    }
    return AppendToParent(block, element);
}

bool PlvSaveParameterArrayPLVX(CKwzXMLBlock& block, const CKwzParameterArray& array)
{
    if (array.IsEmpty() || array.GetCount() == 0)
        return true;
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(kArray));
    if (!element)
        return false;
    SetDecimal(element, kCount, array.GetCount());
    for (int64_t i = 0; i < array.GetCount(); ++i) {
        CKwzParam value;
        array.GetItemValue(i, value);
        CKwzComPtr<IKWZXMLElement> item(PlvSaveParamPLVX(block, value));
        // An empty element has no text form: PlvSaveParamPLVX answers null for it, and the whole
        // array fails.
        if (!item)
            return false;
        element->appendChild(item);
    }
    return AppendToParent(block, element);
}

bool PlvLoadParamPLVX(CKwzXMLBlock& block, IKWZXMLElement* element, CKwzParam& item)
{
    // Cleared before the checks, so a refused element does not leave the caller with the previous
    // value.
    KwzParamClear(item);
    uint16_t code = 0;
    if (element == nullptr || !NameToType(element->getAttribute(kType), code)) {
        _IntSetLastError(6);
        return Fail();
    }

    if (code == KWZ_PARAM_SET || code == KWZ_PARAM_ARRAY) {
        item.ParamInit(code);
        CKwzComPtr<IKWZXMLElement> child(
            CKwzXMLBlock::_FindChildElement(element, code == KWZ_PARAM_SET ? kSet : kArray));
        // The counterpart of a nested set or array saved without items: the item keeps its type
        // and gets no object.
        if (!child)
            return true;
        // The item owns one reference of its own; the holder lets its own go.
        if (code == KWZ_PARAM_SET) {
            // A local holder takes the nested set, so the item receives the pointer only after the
            // whole set has loaded.
            CKwzParameterSet holder;
            if (!PlvLoadParameterSetPLVX(block, child, holder))
                return Fail();
            // Not null here: the load started from an empty holder and succeeded, so it created
            // the set.
            IKwzParameterSet* nested = holder.GetInterface();
            nested->AddRef();
            item.value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(nested));
        } else {
            CKwzParameterArray holder;
            if (!PlvLoadParameterArrayPLVX(block, child, holder))
                return Fail();
            IKwzParameterArray* nested = holder.GetInterface();
            nested->AddRef();
            item.value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(nested));
        }
        return true;
    }

    CKwzComPtr<IKWZXMLNode> first(element->getFirstChild());
    const wchar_t* text = nullptr;
    // Only the first child is looked at. When it is missing or not a text node, text stays null
    // and each case below falls back to an empty or zero value.
    if (first && first->getNodeType() == KWZXML_TEXT_NODE)
        text = first->getNodeValue();

    switch (code) {
        case KWZ_PARAM_BINDATA: {
            auto id = static_cast<uint32_t>(text != nullptr ? _IntParseLong(text) : 0);
            // Undoes the writer's GetIndex. Without a mapper the stored number is taken as the id
            // itself.
            if (IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx())
                id = mapper->GetID(KWZ_IDMAP_BINDATA, id);
            item.ParamInit(code);
            item.value = id;
            return true;
        }
        case KWZ_PARAM_STRING:
            if (text == nullptr) {
                item.ParamInit(code);
                return true;
            }
            if (!item.InitString(text)) {
                _IntSetLastError(2);
                return Fail();
            }
            return true;
        case KWZ_PARAM_GUID: {
            // Starts zeroed, so an item without text yields the all-zero GUID.
            _GUID guid{};
            if (text != nullptr)
                _IntGUIDFromString(text, &guid);
            if (!item.InitGUID(guid)) {
                _IntSetLastError(2);
                return Fail();
            }
            return true;
        }
        // Of the two 64-bit codes only this one can arrive, since NameToType answers the first row
        // for "integer64". Null text gives 0.
        case KWZ_PARAM_INT64: item.InitUInt64(code, HexToU64(text)); return true;
        case KWZ_PARAM_FLOAT:
            item.InitFloat(code, static_cast<float>(text != nullptr ? _IntParseDouble(text) : 0.0));
            return true;
        // Reached for "integer", where the code is KWZ_PARAM_INT8. The parsed number is passed on
        // as 32 bits.
        default: item.InitInt(code, static_cast<int32_t>(text != nullptr ? _IntParseLong(text) : 0)); return true;
    }
}

// The set id is checked before the holder is touched. After that the items go straight into the
// holder's set, so a failure halfway leaves the items read so far in it.
bool PlvLoadParameterSetPLVX(CKwzXMLBlock& block, IKWZXMLElement* element, CKwzParameterSet& set)
{
    if (element == nullptr) {
        _IntSetLastError(10);
        return Fail();
    }
    const auto setId = static_cast<uint32_t>(ReadUnsigned(element, kSetId));
    // No set is ever written with id 0: one read with it could not be saved again.
    if (setId == 0) {
        _IntSetLastError(6);
        return Fail();
    }
    if (set.IsEmpty()) {
        IKwzParameterSet* created = KwzCreateParameterSet(setId);
        if (created == nullptr) {
            _IntSetLastError(2);
            return Fail();
        }
        set = created;
    } else {
        // The held set object stays the same, so other holders of it see the new id and items as
        // well.
        set.RemoveAll(setId);
    }
    for (CKwzComPtr<IKWZXMLNode> node(element->getFirstChild()); node; node = node->getNextSibling()) {
        auto* child = dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node));
        // Text between the elements, other elements and items without an id are passed over; they
        // are not errors.
        if (child == nullptr || node->getNodeType() != KWZXML_ELEMENT_NODE ||
            std::wcscmp(node->getNodeName(), kItem) != 0 || child->getAttribute(kItemId) == nullptr)
            continue;
        const auto id = static_cast<uint32_t>(ReadUnsigned(child, kItemId) & 0xFFFF);
        CKwzParam value;
        // PlvLoadParamPLVX has already raised the error, so it is not raised a second time here.
        if (!PlvLoadParamPLVX(block, child, value))
            return false;
        if (!set.SetItemValue(id, value)) {
            _IntSetLastError(2);
            return Fail();
        }
    }
    return true;
}

bool PlvLoadParameterArrayPLVX(CKwzXMLBlock& block, IKWZXMLElement* element, CKwzParameterArray& array)
{
    // A missing element and a failed creation take the same error path, with the holder still
    // untouched.
    IKwzParameterArray* created = element != nullptr ? KwzCreateParameterArray(0) : nullptr;
    if (created == nullptr) {
        _IntSetLastError(2);
        return Fail();
    }
    // Replaces what the holder held before any item is read. If an item fails later, the holder
    // keeps the new, partly filled array.
    array = created;
    // The items take the places 0, 1, 2, ... in their order: text or another element
    // between two items leaves no empty place, which the writer could not write again.
    int64_t index = 0;
    for (CKwzComPtr<IKWZXMLNode> node(element->getFirstChild()); node; node = node->getNextSibling()) {
        auto* child = dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node));
        if (child == nullptr || node->getNodeType() != KWZXML_ELEMENT_NODE ||
            std::wcscmp(node->getNodeName(), kItem) != 0)
            continue;
        CKwzParam value;
        if (!PlvLoadParamPLVX(block, child, value))
            return false;
        // The index moves on only for an "m:item", which keeps the places without gaps.
        if (!array.GetInterface()->SetItemValue(index++, value)) {
            _IntSetLastError(2);
            return Fail();
        }
    }
    return true;
}

bool PlvSaveParameterSet(CKwzArchive& archive, const CKwzParameterSet& set, IKwzShapeMapperCtx* mapper, void* extra)
{
    // The engine's manager is fetched on each call; the load below passes the same one.
    return KwzParamSetSave(archive, set, PlvGetBinDataManager(), mapper, extra);
}

bool PlvLoadParameterSet(CKwzArchive& archive, CKwzParameterSet& set, IKwzShapeMapperCtx* mapper, void* extra)
{
    return KwzParamSetLoad(archive, set, PlvGetBinDataManager(), mapper, extra);
}
