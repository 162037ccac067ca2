// Pasteboard text read into a topic: the bytes are taken four at a time as 32-bit
// characters of any value. Checks that every line end gives exactly one paragraph, that
// no surrogate, no value beyond Unicode and no control character but the tab reaches the
// topic's text, that the import stops at the text's first zero character, and that the
// paragraphs joined by LF import again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/shell/clipboard/CTextImportClipboard.h"
#include "fuzz/support/FuzzCheck.h"
#include "tests/engine/support/TextInputMarker.h"

namespace {

// LF, lone CR and CR LF each end one line; counted up to the first zero, with the
// byte-order marks, which the import drops, left out.
size_t CountLineEnds(const std::wstring& text)
{
    std::wstring kept;
    for (wchar_t c : text) {
        if (c == L'\0')
            break;
        if (c != 0xFEFF && c != 0xFFFE && c != 0xBBEF)
            kept.push_back(c);
    }
    size_t ends = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] == L'\n')
            ++ends;
        else if (kept[i] == L'\r' && !(i + 1 < kept.size() && kept[i + 1] == L'\n'))
            ++ends;
    }
    return ends;
}

bool IsCellAllowed(wchar_t cell)
{
    const auto c = static_cast<uint32_t>(cell);
    return (c >= 32 || c == L'\t') && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::wstring text;
    for (size_t at = 0; at + 4 <= size; at += 4) {
        uint32_t c = 0;
        std::memcpy(&c, data + at, 4);
        text.push_back(static_cast<wchar_t>(c));
    }
    const size_t lineEnds = CountLineEnds(text);
    // What follows the end of the text must never be read: it would add paragraphs.
    std::wstring held = text;
    held.push_back(L'\0');
    held.append(L"\n\r\nX");

    TextInputMarker marker;
    CTextImportClipboard importer;
    FuzzCheck(importer.Import(&marker, held));
    FuzzCheck(marker.paragraphs.size() == lineEnds + 1);
    std::wstring joined;
    for (size_t i = 0; i < marker.paragraphs.size(); ++i) {
        for (wchar_t cell : marker.paragraphs[i])
            FuzzCheck(IsCellAllowed(cell));
        if (i > 0)
            joined.push_back(L'\n');
        joined += marker.paragraphs[i];
    }

    TextInputMarker again;
    CTextImportClipboard reimporter;
    FuzzCheck(reimporter.Import(&again, joined));
    FuzzCheck(again.paragraphs == marker.paragraphs);
    return 0;
}
