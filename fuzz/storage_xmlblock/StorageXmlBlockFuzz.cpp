// Arbitrary bytes parsed as a document and read back through the XML block's typed
// readers on every element: integers, enumerations, lengths with units, GUIDs, times,
// dates, texts and element paths. Document text is untrusted, so every reader must
// stay within its bounds and keep clamped values inside their limits.
#include <cstdint>
#include <cwchar>
#include <string>

#include "foundation/CKwzDatePresets.h"
#include "foundation/CKwzStringW.h"
#include "fuzz/support/FuzzCheck.h"
#include "storage/CKWZXML.h"
#include "storage/CKwzXMLBlock.h"

namespace {

const tagENUMLIST kNames[] = {{1, L"left"}, {2, L"right"}, {3, L"today"}, {0, nullptr}};
const wchar_t* const kAttributes[] = {L"v", L"w", L"m:val"};
const wchar_t* const kElements[] = {L"t", L"d", L"a"};

void ReadAttributes(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* name)
{
    bool flag = false;
    block.GetAttribute(element, name, flag);
    int32_t i32 = 0;
    if (block.GetAttribute(element, name, i32, -10, 10))
        FuzzCheck(i32 >= -10 && i32 <= 10);
    uint32_t u32 = 0;
    if (block.GetAttribute(element, name, u32, 5, 9))
        FuzzCheck(u32 >= 5 && u32 <= 9);
    block.GetAttribute(element, name, u32, L"auto", 0xFFFFFFFFu);
    block.GetAttribute(element, name, kNames, u32);
    uint16_t u16 = 0;
    block.GetAttribute(element, name, u16, 0, 0);
    uint8_t u8 = 0;
    block.GetAttribute(element, name, u8, 0, 0);
    int64_t i64 = 0;
    if (block.GetAttribute(element, name, i64, -1, 1))
        FuzzCheck(i64 >= -1 && i64 <= 1);
    double real = 0;
    if (block.GetAttribute(element, name, real, -2.5, 2.5))
        FuzzCheck(real >= -2.5 && real <= 2.5);
    _GUID guid{};
    block.GetAttributeUUID(element, name, guid);
    int32_t length = 0;
    if (block.GetAttributeUNIT(element, name, length, 100, 409600))
        FuzzCheck(length >= 100 && length <= 409600);
    int64_t wide = 0;
    block.GetAttributeUNIT(element, name, wide, 0, 0);
    int16_t narrow = 0;
    block.GetAttributeUNIT(element, name, narrow, 0, 0);
    block.GetAttributeURC(element, name, length);
    if (const wchar_t* text = block.GetAttributeNS(element, name)) {
        const int unit = CKwzXMLBlock::_GetUnitType(text);
        FuzzCheck(unit >= -1 && unit <= 7);
        for (int code = -1; code <= 8; ++code)
            block._PlvUnitToString(CKwzXMLBlock::_StringToPlvUnit(text, code), code);
    }
}

void ReadElement(CKwzXMLBlock& block, IKWZXMLElement* element)
{
    for (const wchar_t* name : kAttributes)
        ReadAttributes(block, element, name);
    for (const wchar_t* name : kElements) {
        wchar_t small[4];
        if (block.ReadTextElementNS(element, name, small, 4))
            FuzzCheck(std::wcslen(small) < 4);
        CKwzStringW text;
        block.ReadTextElementNS(element, name, text);
        _FILETIME time{};
        block.ReadTimeElementNS(element, name, time);
        int64_t date = 0;
        block.ReadElementDate(element, name, kNames, date);
        block.ReadElementNS(element, name, L"v");
        int32_t value = 0;
        block.ReadElementNS(element, name, L"v", value, 0, 0);
        block.ChildElementExist(element, name);
        if (IKWZXMLElement* child = CKwzXMLBlock::_FindChildElement(element, name))
            child->Release();
    }
    uint32_t key = 0;
    if (IKWZXMLElement* found = block._FindElementByPath(element, {L"a", L"t"}, key)) {
        found->Release();
        FuzzCheck(block._ReleasePath(key));
    }
}

void Walk(CKwzXMLBlock& block, IKWZXMLNode* node, int depth)
{
    if (auto* element = dynamic_cast<IKWZXMLElement*>(node))
        ReadElement(block, element);
    if (depth > 32)
        return;
    IKWZXMLNodeList* children = node->getChildNodes();
    if (!children)
        return;
    for (uint32_t i = 0; i < children->getLength(); ++i) {
        if (IKWZXMLNode* child = children->item(static_cast<int32_t>(i))) {
            Walk(block, child, depth + 1);
            child->Release();
        }
    }
    children->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    IKWZXMLDocument* document = GetXMLFactory()->GetDOMImplementation()->parseDocument(text.c_str());
    {
        CKwzXMLBlock block;
        block.SetAccessMode(1);
        block._SetXMLDoc(document);
        if (IKWZXMLElement* root = document->getDocumentElement()) {
            block._SetParentElement(root);
            Walk(block, root, 0);
            root->Release();
        }
    }
    document->Release();
    return 0;
}
