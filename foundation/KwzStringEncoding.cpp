#include "foundation/KwzStringEncoding.h"

#include <cstring>

#include "foundation/KwzConvert.h"

namespace {

// Numbers from 0x80000000 up carry a platform encoding of the older numbering in their
// low bits.
constexpr KWZSTRINGENCODING kEncodings[] = {
    {KWZ_STRENC_UTF8, "UTF-8", "Unicode (UTF-8)"},
    {KWZ_STRENC_UNICODE, "UTF-16", "Unicode (UTF-16)"},
    {KWZ_STRENC_UTF16BE, "UTF-16BE", "Unicode (UTF-16BE)"},
    {KWZ_STRENC_UTF16LE, "UTF-16LE", "Unicode (UTF-16LE)"},
    {KWZ_STRENC_UTF32, "UTF-32", "Unicode (UTF-32)"},
    {0x98000100, "UTF-32BE", "Unicode (UTF-32BE)"},
    {0x9C000100, "UTF-32LE", "Unicode (UTF-32LE)"},
    {KWZ_STRENC_ASCII, "ASCII", "Western (ASCII)"},
    {3, "EUC-JP", "Japanese (EUC)"},
    {KWZ_STRENC_LATIN1, "ISO-8859-1", "Western (ISO Latin 1)"},
    {8, "SHIFT_JIS", "Japanese (Shift JIS)"},
    {9, "ISO-8859-2", "Central European (ISO Latin 2)"},
    {11, "CP1251", "Cyrillic (Windows)"},
    {12, "CP1252", "Western (Windows Latin 1)"},
    {13, "CP1253", "Greek (Windows)"},
    {14, "CP1254", "Turkish (Windows Latin 5)"},
    {15, "CP1250", "Central European (Windows Latin 2)"},
    {21, "ISO-2022-JP", "Japanese (ISO 2022-JP)"},
    {30, "MACINTOSH", "Western (Mac Roman)"},
    {0x80000203, "ISO-8859-3", "Western (ISO Latin 3)"},
    {0x80000204, "ISO-8859-4", "Central European (ISO Latin 4)"},
    {0x80000205, "ISO-8859-5", "Cyrillic (ISO 8859-5)"},
    {0x80000206, "ISO-8859-6", "Arabic (ISO 8859-6)"},
    {0x80000207, "ISO-8859-7", "Greek (ISO 8859-7)"},
    {0x80000208, "ISO-8859-8", "Hebrew (ISO 8859-8)"},
    {0x80000209, "ISO-8859-9", "Turkish (ISO Latin 5)"},
    {0x8000020A, "ISO-8859-10", "Nordic (ISO Latin 6)"},
    {0x8000020B, "ISO-8859-11", "Thai (ISO 8859-11)"},
    {0x8000020D, "ISO-8859-13", "Baltic (ISO Latin 7)"},
    {0x8000020E, "ISO-8859-14", "Celtic (ISO Latin 8)"},
    {0x8000020F, "ISO-8859-15", "Western (ISO Latin 9)"},
    {0x80000400, "CP437", "Latin-US (DOS)"},
    {0x8000041D, "CP874", "Thai (Windows, DOS)"},
    {0x80000420, "CP932", "Japanese (Windows, DOS)"},
    {0x80000421, "CP936", "Simplified Chinese (Windows, DOS)"},
    {0x80000422, "CP949", "Korean (Windows, DOS)"},
    {0x80000423, "CP950", "Traditional Chinese (Windows, DOS)"},
    {0x80000505, "CP1255", "Hebrew (Windows)"},
    {0x80000506, "CP1256", "Arabic (Windows)"},
    {0x80000507, "CP1257", "Baltic (Windows)"},
    {0x80000508, "CP1258", "Vietnamese (Windows)"},
    {0x80000510, "JOHAB", "Korean (Johab)"},
    {0x80000631, "GBK", "Simplified Chinese (GBK)"},
    {0x80000632, "GB18030", "Simplified Chinese (GB 18030)"},
    {0x80000840, "ISO-2022-KR", "Korean (ISO 2022-KR)"},
    {0x80000930, "EUC-CN", "Simplified Chinese (GB 2312)"},
    {0x80000940, "EUC-KR", "Korean (EUC)"},
    {0x80000A02, "KOI8-R", "Cyrillic (KOI8-R)"},
    {0x80000A03, "BIG5", "Traditional Chinese (Big 5)"},
    {0x80000A06, "BIG5-HKSCS", "Traditional Chinese (Big 5 HKSCS)"},
    {0x80000A08, "KOI8-U", "Ukrainian (KOI8-U)"},
};

bool StartsWith(const char* bytes, size_t count, const char* mark, size_t length)
{
    return count >= length && std::memcmp(bytes, mark, length) == 0;
}

// The bytes of a form with a byte-order mark in the order the mark gives, big-endian
// without one. A converter kept between conversions may keep the order an earlier text
// gave, so the mark is read here and the converter told the order.
bool DecodeMarked(const char* bytes, size_t count, bool wide32, std::wstring& out)
{
    const size_t unit = wide32 ? 4 : 2;
    const char* little = wide32 ? "\xFF\xFE\0\0" : "\xFF\xFE";
    const char* big = wide32 ? "\0\0\xFE\xFF" : "\xFE\xFF";
    const char* le = wide32 ? "UTF-32LE" : "UTF-16LE";
    const char* be = wide32 ? "UTF-32BE" : "UTF-16BE";
    if (StartsWith(bytes, count, little, unit))
        return _IntIconvToWide(le, bytes + unit, count - unit, out);
    if (StartsWith(bytes, count, big, unit))
        return _IntIconvToWide(be, bytes + unit, count - unit, out);
    return _IntIconvToWide(be, bytes, count, out);
}

// The encodings that switch between character sets by escape sequences and shift
// codes written among the text: a text holding those codes itself writes bytes that
// read back as another text, or not at all.
bool ShiftsState(const char* name)
{
    return std::strncmp(name, "ISO-2022-", 9) == 0;
}

// Whether the bytes read back as the text, a question mark standing for any character
// a lossy conversion replaced.
bool ReadsBack(const char* name, const std::string& bytes, std::wstring_view text, bool lossy)
{
    std::wstring back;
    if (!_IntIconvToWide(name, bytes.data(), bytes.size(), back) || back.size() != text.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (back[i] != text[i] && !(lossy && back[i] == L'?'))
            return false;
    return true;
}

}  // namespace

std::span<const KWZSTRINGENCODING> KwzStringEncodings()
{
    return kEncodings;
}

const KWZSTRINGENCODING* KwzFindStringEncoding(uint32_t number)
{
    if (number == 0)
        number = KWZ_STRENC_UTF8;
    for (const KWZSTRINGENCODING& encoding : kEncodings)
        if (encoding.number == number)
            return &encoding;
    return nullptr;
}

const char* KwzStringEncodingName(uint32_t number)
{
    const KWZSTRINGENCODING* encoding = KwzFindStringEncoding(number);
    return encoding != nullptr ? encoding->iconvName : nullptr;
}

bool KwzStringEncodingDecode(uint32_t number, const char* bytes, size_t count, std::wstring& out)
{
    const char* name = KwzStringEncodingName(number);
    if (name == nullptr) {
        out.clear();
        return false;
    }
    if (bytes == nullptr && count > 0) {
        out.clear();
        return false;
    }
    if (std::strcmp(name, "UTF-16") == 0 || std::strcmp(name, "UTF-32") == 0)
        return DecodeMarked(bytes, count, name[4] == '3', out);
    return _IntIconvToWide(name, bytes, count, out);
}

bool KwzStringEncodingEncode(uint32_t number, std::wstring_view text, bool lossy, std::string& out)
{
    const char* name = KwzStringEncodingName(number);
    if (name == nullptr) {
        out.clear();
        return false;
    }
    // The forms with a mark are written little-endian after it.
    const bool wide32 = number == KWZ_STRENC_UTF32;
    if (ShiftsState(name)) {
        if (_IntWideToIconv(name, text.data(), text.size(), lossy, out) && ReadsBack(name, out, text, lossy))
            return true;
        out.clear();
        return false;
    }
    if (number != KWZ_STRENC_UNICODE && !wide32)
        return _IntWideToIconv(name, text.data(), text.size(), lossy, out);
    if (!_IntWideToIconv(wide32 ? "UTF-32LE" : "UTF-16LE", text.data(), text.size(), lossy, out))
        return false;
    out.insert(0, wide32 ? std::string("\xFF\xFE\0\0", 4) : std::string("\xFF\xFE"));
    return true;
}
