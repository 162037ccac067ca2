/*
 * Attaches a data record to TinyXML nodes and attributes and converts between their UTF-8 values
 * and the DOM's wide strings. A record is made on first need and holds the wide text handed to
 * callers, so the next request on the same node overwrites it. TinyXML never frees these records:
 * TiXmlExFreeData must run before a subtree is destroyed, and TiXmlExForgetData must run on a
 * clone before its data is used, or two nodes would share one record.
 */
#include "storage/xml/TiXmlExNodeData.h"

#include <tinyxml.h>

#include <algorithm>
#include <cwchar>

#include "foundation/KwzConvert.h"
#include "storage/xml/TiXmlExTree.h"

TiXmlExNodeData& TiXmlExDataOf(TiXmlBase& base)
{
    auto* data = static_cast<TiXmlExNodeData*>(base.GetUserData());
    if (!data) {
        data = new TiXmlExNodeData;
        base.SetUserData(data);
    }
    return *data;
}

TiXmlExNodeData* TiXmlExFindData(const TiXmlBase& base)
{
    return static_cast<TiXmlExNodeData*>(const_cast<void*>(base.GetUserData()));
}

namespace {

bool IsAscii(const std::string& utf8)
{
    // The cast matters where char is signed: the byte 0xC3 would otherwise compare as -61 and pass
    // for ASCII.
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Converts utf8 into the size characters at out, which hold at least utf8.size() + 1;
// answers the characters written.
int Widen(const std::string& utf8, wchar_t* out, size_t size)
{
    // Names, numbers and most titles are ASCII: each byte is its character.
    if (IsAscii(utf8)) {
        std::copy(utf8.begin(), utf8.end(), out);
        return static_cast<int>(utf8.size());
    }
    const int written = _IntMultiByteToWideChar(0, KWZ_CP_UTF8, utf8.data(), static_cast<int>(utf8.size()), out,
                                                static_cast<int>(size));
    return written > 0 ? written : 0;
}

}  // namespace

const wchar_t* TiXmlExWideValue(TiXmlBase& base, const std::string& utf8)
{
    std::wstring& text = TiXmlExDataOf(base).text;
    // Sized for the worst case of one character per byte, then cut to what was written: a two-byte
    // "é" gets 3 characters and keeps 1. A failed conversion leaves an empty text.
    text.resize(utf8.size() + 1);
    text.resize(static_cast<size_t>(Widen(utf8, text.data(), text.size())));
    return text.c_str();
}

int TiXmlExWideInto(const std::string& utf8, wchar_t* buffer, int size)
{
    // A UTF-8 text never has more characters than bytes.
    if (size <= 0 || utf8.size() >= static_cast<size_t>(size))
        return -1;
    const int written = Widen(utf8, buffer, static_cast<size_t>(size));
    // Zero characters is a correct result only for an empty text; otherwise it means the
    // conversion failed.
    if (written == 0 && !utf8.empty())
        return -1;
    buffer[written] = L'\0';
    return written;
}

bool TiXmlExSameText(const std::string& utf8, const wchar_t* wide)
{
    size_t i = 0;
    for (; wide[i] != L'\0'; ++i) {
        // The first character beyond ASCII hands the whole comparison to a converted copy, since
        // bytes and characters no longer pair up.
        if (static_cast<unsigned>(wide[i]) >= 0x80)
            return utf8 == TiXmlExUtf8(wide);
        if (i == utf8.size() || static_cast<unsigned char>(utf8[i]) != static_cast<unsigned>(wide[i]))
            return false;
    }
    // Rejects a mere prefix: "name2" against L"name" leaves the loop with i at 4 and a size of 5.
    return i == utf8.size();
}

namespace {

void FreeOne(TiXmlBase& base)
{
    delete TiXmlExFindData(base);
    // Clearing the pointer makes a repeated call harmless, as deleting null does nothing.
    base.SetUserData(nullptr);
}

}  // namespace

void TiXmlExFreeData(TiXmlNode* root)
{
    for (TiXmlNode* node = root; node; node = TiXmlExNextInTree(node, root)) {
        FreeOne(*node);
        if (TiXmlElement* element = node->ToElement())
            for (TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
                FreeOne(*a);
    }
}

void TiXmlExForgetData(TiXmlNode* root)
{
    // The records still belong to the source nodes, so they are not deleted. Attributes need no
    // clearing, because TinyXML builds a clone's attributes anew from name and value.
    for (TiXmlNode* node = root; node; node = TiXmlExNextInTree(node, root))
        node->SetUserData(nullptr);
}

std::string TiXmlExUtf8(const wchar_t* text)
{
    if (!text || !*text)
        return std::string();
    const size_t length = std::wcslen(text);
    // Names and most values are ASCII: each character is its byte.
    if (std::all_of(text, text + length, [](wchar_t c) { return static_cast<unsigned>(c) < 0x80; }))
        return std::string(text, text + length);
    // Four bytes is the most a character takes in UTF-8; the surplus is cut off below, and a
    // failed conversion gives the empty string.
    std::string utf8(length * 4 + 4, '\0');
    const int written = _IntWideCharToMultiByte(0, KWZ_CP_UTF8, text, static_cast<int>(length), utf8.data(),
                                                static_cast<int>(utf8.size()));
    utf8.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return utf8;
}
