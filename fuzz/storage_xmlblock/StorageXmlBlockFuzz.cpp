// Arbitrary bytes parsed as a document and read back through the XML block's typed
// readers on every element: integers, enumerations, lengths with units, GUIDs, times,
// dates, texts and element paths. Document text is untrusted, so every reader must
// stay within its bounds and keep clamped values inside their limits; each typed value
// read, written by its writer into a fresh element, reads back equal.
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <string>

#include "foundation/CKwzDatePresets.h"
#include "foundation/CKwzStringW.h"
#include "fuzz/support/FuzzCheck.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/xml/CKWZXML.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// No call here passes a row count, so the row with the null name has to stay last. Its value 0
// names nothing, and the table check in ReadElement asks for 9 in its place, a value no row holds.
const tagENUMLIST kNames[] = {{1, L"left"}, {2, L"right"}, {3, L"today"}, {0, nullptr}};
const wchar_t* const kAttributes[] = {L"v", L"w", L"m:val"};
// The names "a" and "t" also form the path that ReadElement looks up, so a document with a "t"
// inside an "a" reaches both kinds of lookup.
const wchar_t* const kElements[] = {L"t", L"d", L"a"};

// A fresh element that every value read is written to and read back from.
class WriteBack {
public:
    // The writer puts value on the element; the reader must then give it back equal.
    template <class T, class Write, class Read>
    void Check(const T& value, Write write, Read read)
    {
        // Started again for each check, so that an "x" or "t" written by an earlier check cannot
        // answer for this one.
        m_doc.Start(nullptr);
        write(m_doc.block, m_doc.root, value);
        // Starts at zero, so a reader that reports success without storing anything is caught
        // whenever value is not zero.
        T back{};
        FuzzCheck(read(m_doc.block, m_doc.root, back) && back == value);
    }

private:
    XmlTestDoc m_doc;
};

// Each typed reader tries the same attribute text. One that returns false ends its own check
// without a failure; one that returns true has its value checked against the limits, where it has
// them, and passed to out. The write goes to "x" on the other document, so the parsed element
// stays as it was for the next reader.
void ReadAttributes(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* name, WriteBack& out)
{
    bool flag = false;
    if (block.GetAttribute(element, name, flag))
        out.Check(
            flag, [](CKwzXMLBlock& b, IKWZXMLElement* e, bool v) { b.SetAttribute(e, L"x", v); },
            [](CKwzXMLBlock& b, IKWZXMLElement* e, bool& v) { return b.GetAttribute(e, L"x", v); });
    int32_t i32 = 0;
    // The read back uses the same limits, so a value already inside them must come through
    // unchanged: 10 is written as 10 and read within -10 to 10 as 10.
    if (block.GetAttribute(element, name, i32, -10, 10)) {
        FuzzCheck(i32 >= -10 && i32 <= 10);
        out.Check(
            i32, [](CKwzXMLBlock& b, IKWZXMLElement* e, int32_t v) { b.SetAttribute(e, L"x", v); },
            [](CKwzXMLBlock& b, IKWZXMLElement* e, int32_t& v) { return b.GetAttribute(e, L"x", v, -10, 10); });
    }
    // Zero lies outside 5 to 9, so a reader that returns true but leaves the variable alone fails
    // the range check.
    uint32_t u32 = 0;
    if (block.GetAttribute(element, name, u32, 5, 9)) {
        FuzzCheck(u32 >= 5 && u32 <= 9);
        out.Check(
            u32, [](CKwzXMLBlock& b, IKWZXMLElement* e, uint32_t v) { b.SetAttribute(e, L"x", v); },
            [](CKwzXMLBlock& b, IKWZXMLElement* e, uint32_t& v) { return b.GetAttribute(e, L"x", v, 5, 9); });
    }
    // Writer and reader get the same word and number, so 0xFFFFFFFF must survive the trip too.
    // There is no range to check, as the result may be any 32-bit value.
    if (block.GetAttribute(element, name, u32, L"auto", 0xFFFFFFFFu))
        out.Check(
            u32,
            [](CKwzXMLBlock& b, IKWZXMLElement* e, uint32_t v) { b.SetAttribute(e, L"x", v, L"auto", 0xFFFFFFFFu); },
            [](CKwzXMLBlock& b, IKWZXMLElement* e, uint32_t& v) {
                return b.GetAttribute(e, L"x", v, L"auto", 0xFFFFFFFFu);
            });
    // Cleared because the reads above may have left a number in it.
    u32 = 0;
    if (block.GetAttribute(element, name, kNames, u32))
        out.Check(
            u32, [](CKwzXMLBlock& b, IKWZXMLElement* e, uint32_t v) { b.SetAttribute(e, L"x", kNames, v); },
            [](CKwzXMLBlock& b, IKWZXMLElement* e, uint32_t& v) { return b.GetAttribute(e, L"x", kNames, v); });
    uint16_t u16 = 0;
    // The results of the 16-bit and 8-bit reads are not compared with anything; the calls only
    // have to return.
    block.GetAttribute(element, name, u16, 0, 0);
    uint8_t u8 = 0;
    block.GetAttribute(element, name, u8, 0, 0);
    int64_t i64 = 0;
    if (block.GetAttribute(element, name, i64, -1, 1)) {
        FuzzCheck(i64 >= -1 && i64 <= 1);
        out.Check(
            i64, [](CKwzXMLBlock& b, IKWZXMLElement* e, int64_t v) { b.SetAttribute(e, L"x", v); },
            [](CKwzXMLBlock& b, IKWZXMLElement* e, int64_t& v) {
                return b.GetAttribute(e, L"x", v, int64_t{-1}, int64_t{1});
            });
    }
    double real = 0;
    if (block.GetAttribute(element, name, real, -2.5, 2.5)) {
        // A NaN fails here as well, since both comparisons are false for it.
        FuzzCheck(real >= -2.5 && real <= 2.5);
        // Six digits behind the point are written.
        out.Check(
            std::round(real * 1e6),
            [](CKwzXMLBlock& b, IKWZXMLElement* e, double v) { b.SetAttribute(e, L"x", v / 1e6, 6); },
            [](CKwzXMLBlock& b, IKWZXMLElement* e, double& v) {
                const bool read = b.GetAttribute(e, L"x", v, -2.5, 2.5);
                // Both sides are compared as whole millionths, which absorbs the digits lost in
                // printing and the binary rounding. For example 1.23456789 becomes 1234568, is
                // written as 1.234568, and is scaled and rounded to 1234568 again.
                v = std::round(v * 1e6);
                return read;
            });
    }
    _GUID guid{};
    if (block.GetAttributeUUID(element, name, guid))
        out.Check(
            guid, [](CKwzXMLBlock& b, IKWZXMLElement* e, const _GUID& v) { b.SetAttributeUUID(e, L"x", v); },
            [](CKwzXMLBlock& b, IKWZXMLElement* e, _GUID& v) { return b.GetAttributeUUID(e, L"x", v); });
    int32_t length = 0;
    if (block.GetAttributeUNIT(element, name, length, 100, 409600)) {
        FuzzCheck(length >= 100 && length <= 409600);
        // Points hold engine lengths exactly.
        out.Check(
            length, [](CKwzXMLBlock& b, IKWZXMLElement* e, int32_t v) { b.SetAttributeUNIT(e, L"x", v, 0); },
            [](CKwzXMLBlock& b, IKWZXMLElement* e, int32_t& v) { return b.GetAttributeUNIT(e, L"x", v, 100, 409600); });
    }
    int64_t wide = 0;
    block.GetAttributeUNIT(element, name, wide, 0, 0);
    int16_t narrow = 0;
    block.GetAttributeUNIT(element, name, narrow, 0, 0);
    block.GetAttributeURC(element, name, length);
    if (const wchar_t* text = block.GetAttributeNS(element, name)) {
        const int unit = CKwzXMLBlock::_GetUnitType(text);
        FuzzCheck(unit >= -1 && unit <= 7);
        // The codes run from the lowest unit accepted above to one past the highest, so the same
        // text is converted both ways under each code, whatever unit it names.
        for (int code = -1; code <= 8; ++code)
            block._PlvUnitToString(CKwzXMLBlock::_StringToPlvUnit(text, code), code);
    }
}

void ReadElement(CKwzXMLBlock& block, IKWZXMLElement* element, WriteBack& out)
{
    for (const wchar_t* name : kAttributes)
        ReadAttributes(block, element, name, out);
    for (const wchar_t* name : kElements) {
        // Room for three characters and the terminator; a length below 4 shows that the terminator
        // lies inside the buffer.
        wchar_t small[4];
        if (block.ReadTextElementNS(element, name, small, 4))
            FuzzCheck(std::wcslen(small) < 4);
        CKwzStringW text;
        if (block.ReadTextElementNS(element, name, text) && !CKwzXMLBlock::IsStringWithOnlyWhiteSpace(text))
            out.Check(
                std::wstring(text),
                [](CKwzXMLBlock& b, IKWZXMLElement* e, const std::wstring& v) {
                    b.WriteTextElementNS(e, L"t", v.c_str(), false);
                },
                [](CKwzXMLBlock& b, IKWZXMLElement* e, std::wstring& v) {
                    CKwzStringW back;
                    const bool read = b.ReadTextElementNS(e, L"t", back);
                    // Copied into v because back, which owns the characters, ends with this
                    // lambda.
                    v = static_cast<const wchar_t*>(back);
                    return read;
                });
        _FILETIME time{};
        // A zero time is left out of the round trip. Other times are joined into one 64-bit number
        // so that Check can compare them: high 1 and low 2 give 0x100000002, which the writer
        // splits into 2 and 1 again.
        if (block.ReadTimeElementNS(element, name, time) && (time.dwLowDateTime != 0 || time.dwHighDateTime != 0))
            out.Check(
                uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime,
                [](CKwzXMLBlock& b, IKWZXMLElement* e, uint64_t v) {
                    b.WriteTimeElementNS(e, L"t", _FILETIME{static_cast<uint32_t>(v), static_cast<uint32_t>(v >> 32)});
                },
                [](CKwzXMLBlock& b, IKWZXMLElement* e, uint64_t& v) {
                    _FILETIME back{};
                    const bool read = b.ReadTimeElementNS(e, L"t", back);
                    v = uint64_t{back.dwHighDateTime} << 32 | back.dwLowDateTime;
                    return read;
                });
        int64_t date = 0;
        block.ReadElementDate(element, name, kNames, date);
        // Every reader by element finds the first such element, or nothing.
        const bool present = block.ReadElementNS(element, name);
        // The check goes one way only: without the child these readers must find nothing, but a
        // child that is present may still lack a usable "v".
        FuzzCheck(present || block.ReadElementNS(element, name, L"v") == nullptr);
        int32_t value = 0;
        FuzzCheck(present || !block.ReadElementNS(element, name, L"v", value, 0, 0));
        bool flag = false;
        FuzzCheck(present || !block.ReadElementNS(element, name, L"v", flag));
        block.ChildElementExist(element, name);
        if (IKWZXMLElement* child = CKwzXMLBlock::_FindChildElement(element, name))
            child->Release();
    }
    // By a table's name for a value: as by that name, and nothing for a value without one.
    for (const tagENUMLIST& row : kNames)
        FuzzCheck(block.ReadElementNS(element, kNames, row.value ? row.value : 9) ==
                  (row.name != nullptr && block.ReadElementNS(element, row.name)));
    uint32_t key = 0;
    // A successful lookup leaves two things to give back: the reference to the element and the
    // path held under key.
    if (IKWZXMLElement* found = block._FindElementByPath(element, {L"a", L"t"}, key)) {
        found->Release();
        FuzzCheck(block._ReleasePath(key));
    }
}

// Visits the subtree depth first, passing through nodes that are not elements to reach their
// children. The depth limit bounds the recursion: an element at depth 33 is still read, but its
// children are not.
void Walk(CKwzXMLBlock& block, IKWZXMLNode* node, int depth, WriteBack& out)
{
    if (auto* element = dynamic_cast<IKWZXMLElement*>(node))
        ReadElement(block, element, out);
    if (depth > 32)
        return;
    IKWZXMLNodeList* children = node->getChildNodes();
    if (!children)
        return;
    for (uint32_t i = 0; i < children->getLength(); ++i) {
        // The list hands out a counted reference, which is held until the child's whole subtree
        // has been walked.
        if (IKWZXMLNode* child = children->item(static_cast<int32_t>(i))) {
            Walk(block, child, depth + 1, out);
            child->Release();
        }
    }
    children->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The copy adds the terminator that the input lacks. The parser gets only a pointer, so a zero
    // byte in the input ends the document there.
    const std::string text(reinterpret_cast<const char*>(data), size);
    IKWZXMLDocument* document = GetXMLFactory()->GetDOMImplementation()->parseDocument(text.c_str());
    {
        // The inner scope destroys the block before the document it reads is released.
        CKwzXMLBlock block;
        block.SetAccessMode(1);
        block._SetXMLDoc(document);
        // A document without a root element has nothing to walk and is just released.
        if (IKWZXMLElement* root = document->getDocumentElement()) {
            block._SetParentElement(root);
            WriteBack out;
            Walk(block, root, 0, out);
            root->Release();
        }
    }
    document->Release();
    return 0;
}
