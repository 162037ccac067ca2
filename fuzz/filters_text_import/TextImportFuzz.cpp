// Any bytes as a text file imported through the plain and the Unicode text filter, the
// first byte choosing the options: no separator; tab levels and line topics; space
// levels; another character's levels; ";" and "," as topic separators. The host answers
// nothing. Checks that every topic text holds no surrogate and no control character but
// the tab, that without separators the whole text is the central topic's, that the map
// stays within the input's size, and that the book saves and opens back with the same
// sheets, tree and texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "filters/text/CTextImport.h"
#include "filters/text/CTextItem.h"
#include "filters/text/CUniCodeItem.h"
#include "foundation/KwzConvert.h"
#include "fuzz/support/DocumentFuzzWorld.h"
#include "fuzz/support/ImportFuzzWorld.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"

namespace {

// The option set the first byte chooses; empty for no separators.
CKwzParameterSet Options(uint8_t choice)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT_IMPORT), false);
    const auto on = [&set](uint32_t id) { set.SetUInt(id, KWZ_PARAM_UINT8, 1); };
    switch (choice % 5) {
        case 0: return CKwzParameterSet();
        case 1:
            on(PLV_TEXTIMPORT_LEVEL_TAB);
            on(PLV_TEXTIMPORT_TOPIC_NEWLINE);
            break;
        case 2:
            on(PLV_TEXTIMPORT_LEVEL_SPACE);
            on(PLV_TEXTIMPORT_TOPIC_NEWLINE);
            break;
        case 3:
            on(PLV_TEXTIMPORT_LEVEL_OTHER);
            on(PLV_TEXTIMPORT_TOPIC_NEWLINE);
            set.SetString(PLV_TEXTIMPORT_LEVEL_OTHER_TEXT, L"-");
            break;
        default:
            on(PLV_TEXTIMPORT_TOPIC_SEMICOLON);
            on(PLV_TEXTIMPORT_TOPIC_COMMA);
            break;
    }
    return set;
}

void CheckTexts(CPlvBook* book, size_t inputSize, bool separated)
{
    const std::vector<std::wstring> texts = ImportedTexts(book);
    // The template's sheet: one map.
    FuzzCheck(separated || texts.size() == 1);
    FuzzCheck(texts.size() <= inputSize + 1);
    size_t characters = 0;
    for (const std::wstring& text : texts) {
        characters += text.size();
        for (const wchar_t cell : text) {
            const auto c = static_cast<uint32_t>(cell);
            FuzzCheck(c >= 32 || c == L'\t' || c == L'\r');
            FuzzCheck(KwzIsScalarValue(c));
        }
    }
    // Every character came from at least one byte; each paragraph end adds one.
    FuzzCheck(characters <= 2 * inputSize + texts.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    ImportFuzzWorld::Get();
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    FuzzCheck(world.folder.Write("input.txt", data + 1, size - 1));
    const std::wstring input = world.folder.WideFile("input.txt");
    const bool separated = data[0] % 5 != 0;
    CTextItem text;
    CUniCodeItem unicode;
    for (CFilterLibraryItem* item :
         {static_cast<CFilterLibraryItem*>(&text), static_cast<CFilterLibraryItem*>(&unicode)}) {
        item->_GetOptions(true) = Options(data[0]);
        CPlvBook* book = world.NewBook();
        book->DeleteSheet(-1);
        if (item->ImportDirect(book, input.c_str(), L"")) {
            CheckTexts(book, size, separated);
            CheckImportRoundTrip(book);
        }
        DocumentFuzzWorld::Release(book);
    }
    return 0;
}
