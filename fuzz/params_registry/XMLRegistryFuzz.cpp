// Arbitrary bytes as the settings registry file (UTF-16 XML text): a key is opened and
// its values queried in every type. A file that reads back whole takes a changed text
// and binary value, saves, and on opening again answers the same queries of plain values
// as before and the changed values; a file that does not read whole, or holds a name
// that would not read back, is never written over.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ProgramInfoFolder.h"
#include "fuzz/support/ScratchFolder.h"
#include "params/registry/XMLRegistry.h"
#include "params/xml/XMLite.h"

using CommonMain::XMLRegistry;

namespace {

using CommonMain::XMLite::XMLNode;

const wchar_t* const kKey = L"PLV\\Fonts\\MRU";
const wchar_t* const kKeyElements[] = {L"PLV", L"PLVFonts", L"PLVFontsMRU"};
const wchar_t* const kNames[] = {L"Count", L"Item0", L"Data", L"IsKey"};

// The names whose values survive a save: the writer puts the text of an element that
// also holds elements behind them, after the indentation, so only plain values are
// meant to read back the same.
std::vector<const wchar_t*> PlainNames(const XMLNode& root)
{
    const XMLNode* key = &root;
    for (const wchar_t* name : kKeyElements) {
        const XMLNode* next = nullptr;
        for (const XMLNode* child : key->childs) {
            const wchar_t* flag = child->GetAttrValue(L"IsKey");
            if (child->name.Compare(name) == 0 && flag != nullptr && std::wcscmp(flag, L"TRUE") == 0) {
                next = child;
                break;
            }
        }
        if (next == nullptr)
            return {std::begin(kNames), std::end(kNames)};
        key = next;
    }
    std::vector<const wchar_t*> plain;
    for (const wchar_t* name : kNames)
        if (const XMLNode* value = key->GetChild(name); value == nullptr || value->childs.empty())
            plain.push_back(name);
    return plain;
}

// Everything the key answers for the names, in one text.
std::wstring Answers(XMLRegistry& registry, const std::vector<const wchar_t*>& names)
{
    std::wstring out;
    for (const wchar_t* name : names) {
        int number = 0;
        short small = 0;
        unsigned long wide = 0;
        std::wstring text;
        out += registry.QueryInt(name, number) ? std::to_wstring(number) : L"-";
        out += registry.QueryShort(name, small) ? std::to_wstring(small) : L"-";
        out += registry.QueryULong(name, wide) ? std::to_wstring(wide) : L"-";
        out += registry.QueryString(name, text) ? text : L"-";
        wchar_t buffer[8];
        out += registry.QueryString(name, buffer, 8) ? buffer : L"-";
        uint8_t* bytes = nullptr;
        int count = 0;
        if (registry.QueryBinary(name, &bytes, count))
            out += std::wstring(bytes, bytes + count);
        std::free(bytes);
        out += L'|';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFolder folder;
    static const bool bound = BindProgramInfo(folder);
    FuzzCheck(bound);
    FuzzCheck(folder.Write("XMLRegistry.xml", data, size));
    XMLNode probe;
    const bool loaded = probe.LoadFile(folder.WideFile("XMLRegistry.xml").c_str());
    // A tree holding a name that would not read back is never saved either.
    const bool whole = loaded && probe.FindUnreadableName() == nullptr;
    const std::vector<const wchar_t*> plain = PlainNames(probe);

    const std::vector<uint8_t> value(data, data + std::min<size_t>(size, 48));
    std::wstring before;
    {
        XMLRegistry registry;
        FuzzCheck(registry.Open(kKey, XMLRegistry::kSystem));
        before = Answers(registry, plain);
        if (!whole) {
            FuzzCheck(!registry.Save() || folder.Read("XMLRegistry.xml") == std::vector<uint8_t>(data, data + size));
            return 0;
        }
        FuzzCheck(registry.SetString(L"FuzzText", L"a<b & \"c\""));
        FuzzCheck(registry.SetBinary(L"FuzzData", value.data(), static_cast<int>(value.size())));
        FuzzCheck(registry.Save());
    }
    XMLRegistry again;
    FuzzCheck(again.Open(kKey, XMLRegistry::kSystem));
    FuzzCheck(Answers(again, plain) == before);
    std::wstring text;
    FuzzCheck(again.QueryString(L"FuzzText", text) && text == L"a<b & \"c\"");
    uint8_t* bytes = nullptr;
    int count = 0;
    const bool binary = again.QueryBinary(L"FuzzData", &bytes, count);
    FuzzCheck(value.empty() ? !binary : binary && std::vector<uint8_t>(bytes, bytes + count) == value);
    std::free(bytes);
    return 0;
}
