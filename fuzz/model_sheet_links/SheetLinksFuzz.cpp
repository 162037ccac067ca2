// Arbitrary bytes as the target of a hyperlink into the current document (one character
// per byte), on the central topic of a sheet whose identity changes, as opening a
// document into a sheet makes it: the link is re-pointed at the sheet's new identity
// exactly when the part before its first bar is the old identity as a braced GUID (hex
// digits in either case), the rest staying as it was; any other link stays as it was.
#include <cstddef>
#include <cstdint>
#include <cwctype>
#include <string>

#include "engine/model/soma/CPlvSomaHyperlink.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "foundation/KwzPlatform.h"
#include "fuzz/support/DocumentFuzzWorld.h"

namespace {

// The type of a hyperlink into the current document.
constexpr uint32_t kCurrentDocument = 6;
const _GUID kOldSheet = {0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
const _GUID kNewSheet = {0x76543210, 0xBA98, 0xFEDC, {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE}};

std::wstring GuidText(const _GUID& guid)
{
    wchar_t text[80] = {};
    FuzzCheck(_IntStringFromGUID2(guid, text, 80) == KWZ_GUID_TEXT_LENGTH);
    return text;
}

bool SameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i]))
            return false;
    return true;
}

std::wstring LinkOf(CPlvSomaHyperlink& item)
{
    uint32_t type = 0;
    int32_t absolute = 0;
    CKwzStringW link, subject, text;
    FuzzCheck(CPlvFieldParser::_ParseHyperlink(item._GetText(), type, absolute, link, subject, text) &&
              type == kCurrentDocument);
    return static_cast<const wchar_t*>(link);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::wstring target;
    for (size_t i = 0; i < size && i < 256; ++i)
        target.push_back(data[i] == 0 ? L' ' : static_cast<wchar_t>(data[i]));
    CKwzStringW description;
    if (!CPlvFieldParser::_MakeHyperlink(description, kCurrentDocument, 1, target.c_str(), L"", L"shown"))
        return 0;

    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    CPlvBook* book = world.NewBook();
    CPlvSheet* sheet = book->_GetSheet(0);
    CPlvNeuron* topic = sheet->_GetRootNerve()->_GetHeadNeuron();
    auto* item = new CPlvSomaHyperlink();
    item->_SetText(description);
    FuzzCheck(topic->_ReserveSomas(1, 1, false) && topic->_PutSoma(1, item));
    // The link as the item holds it: the description may have changed what it stores.
    const std::wstring before = LinkOf(*item);

    sheet->_SetSheetUUID(kNewSheet);
    sheet->_GetRootNerve()->_RetargetSheetLinks(kOldSheet);
    const std::wstring after = LinkOf(*item);
    const size_t bar = before.find(L'|');
    if (bar != std::wstring::npos && SameIgnoringCase(before.substr(0, bar), GuidText(kOldSheet)))
        FuzzCheck(after == GuidText(kNewSheet) + before.substr(bar));
    else
        FuzzCheck(after == before);
    DocumentFuzzWorld::Release(book);
    return 0;
}
