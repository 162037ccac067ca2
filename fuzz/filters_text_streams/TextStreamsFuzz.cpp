// Any bytes as a text file read by the Unicode reader to its end. Checks that the
// opener's decision follows the byte-order marks and the UTF-8 tests taken over the
// whole input as one buffer (the opener takes them block by block), that every character
// read is a Unicode scalar value, that no character is made of no byte, and that a file
// of valid UTF-8 reads as its strict decoding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "filters/text/PlvTextFiles.h"
#include "filters/text/PlvUtf8Tests.h"
#include "foundation/KwzConvert.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzScratchFile.h"

namespace {

// The pair test's rules over the whole buffer, written out on their own.
bool PairsPass(const uint8_t* data, size_t size)
{
    int64_t good = 0;
    int64_t bad = 0;
    for (size_t i = 1; i < size; ++i) {
        const uint8_t previous = data[i - 1];
        const uint8_t current = data[i];
        const bool continuation = current >= 0x80 && current <= 0xBF;
        if (previous >= 0xC0 && !continuation)
            ++bad;
        else if (continuation && previous < 0x80)
            ++bad;
        else if (continuation && previous >= 0xC0)
            ++good;
    }
    return good + bad > 0 && 2 * bad < good;
}

bool StartsWith(const uint8_t* data, size_t size, const char* mark, size_t length)
{
    return size >= length && std::equal(mark, mark + length, reinterpret_cast<const char*>(data));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzScratchFile file;
    if (!file.Hold(data, size))
        return 0;
    const std::wstring path = file.WidePath();
    const uint32_t codePage = size > 0 && (data[0] & 1) != 0 ? PLV_CODEPAGE_UTF8 : 0;
    std::unique_ptr<CFileReadUni> reader = _OpenCFileUni(path.c_str(), codePage);
    FuzzCheck(reader != nullptr);

    const bool utf16 = StartsWith(data, size, "\xFF\xFE", 2) || StartsWith(data, size, "\xFE\xFF", 2);
    const bool utf8Mark = StartsWith(data, size, "\xEF\xBB\xBF", 3);
    const bool utf8 = !utf16 && (utf8Mark || (PairsPass(data, size) && _TestFirstUtf8Sequence(data, size)) ||
                                 codePage == PLV_CODEPAGE_UTF8);
    FuzzCheck(reader->IsUnicode() == (utf16 || utf8));
    FuzzCheck((reader->GetUnits() == CFileReadUni::Units::Utf8) == utf8);
    FuzzCheck(reader->IsBigEndian() == StartsWith(data, size, "\xFE\xFF", 2));

    std::wstring read;
    uint32_t c = 0;
    while (reader->ReadChar(&c)) {
        FuzzCheck(KwzIsScalarValue(c));
        read.push_back(static_cast<wchar_t>(c));
        FuzzCheck(read.size() <= size);
    }
    std::wstring strict;
    if (utf8 && _IntIconvToWide("UTF-8", reinterpret_cast<const char*>(data), size, strict))
        FuzzCheck(read == strict);
    return 0;
}
