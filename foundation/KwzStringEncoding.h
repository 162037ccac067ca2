// The host's string-encoding numbers, by which its text windows offer encodings and the
// text filters name them in their host messages, with the iconv name of each and the
// conversions by number. The engine decodes and encodes with this table itself and asks
// the host only for a number the table does not know.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr uint32_t KWZ_STRENC_ASCII = 1;
inline constexpr uint32_t KWZ_STRENC_UTF8 = 4;
inline constexpr uint32_t KWZ_STRENC_LATIN1 = 5;
// UTF-16 with a byte-order mark: read in the order the mark gives (big-endian without
// one), written little-endian after the mark FF FE.
inline constexpr uint32_t KWZ_STRENC_UNICODE = 10;
inline constexpr uint32_t KWZ_STRENC_UTF16BE = 0x90000100;
inline constexpr uint32_t KWZ_STRENC_UTF16LE = 0x94000100;
// UTF-32 with a byte-order mark, read and written as UTF-16 with one.
inline constexpr uint32_t KWZ_STRENC_UTF32 = 0x8C000100;

struct KWZSTRINGENCODING {
    uint32_t number;
    const char* iconvName;
    // The name the text windows list it by: the script or region, then the form.
    const char* displayName;
};

// Every encoding of the table, the Unicode forms first.
std::span<const KWZSTRINGENCODING> KwzStringEncodings();
// The table's entry of the number; null for a number the table does not know. Number 0,
// the system encoding, is UTF-8.
const KWZSTRINGENCODING* KwzFindStringEncoding(uint32_t number);
// The iconv name of the number; null for a number the table does not know. Number 0,
// the system encoding, is UTF-8.
const char* KwzStringEncodingName(uint32_t number);
// The bytes in the encoding of the number as wide text; false, out empty, for a number
// the table does not know or bytes that are not valid in the encoding.
bool KwzStringEncodingDecode(uint32_t number, const char* bytes, size_t count, std::wstring& out);
// The text in the encoding of the number; with lossy a character the encoding lacks
// becomes a question mark, without it fails the conversion. False, out empty, for a
// number the table does not know and on failure. An encoding that shifts its state by
// codes among the text (ISO 2022) refuses a text its bytes would not read back as, such
// as one holding those codes itself.
bool KwzStringEncodingEncode(uint32_t number, std::wstring_view text, bool lossy, std::string& out);
