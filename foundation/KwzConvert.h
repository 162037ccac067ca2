// Conversions between wide text and numbers, bytes and Base64 text, code-page text
// and wide text, and the UTF-16 and UTF-32 forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// ---- Text to number, own parsers ------------------------------------------------
// Skip blanks and tabs only, take one optional sign, stop at the first character that
// does not fit. Integers wrap on overflow. Text without digits (or null) reads 0.
int32_t _IntParseInt(const wchar_t* text);
int64_t _IntParseLong(const wchar_t* text);
// Digits accumulate as a double; the decimal exponent (from "." digits and an "e"
// part) is applied by repeated multiplication by 10 or 0.1. "12px" reads 12.
double _IntParseDouble(const wchar_t* text);

// ---- Text to number, C-library rules --------------------------------------------
// Always read in the "C" locale (the decimal point is "."), whatever the process
// locale is. A null text reads 0. The end pointers are ignored and not written.
int _IntWtoi(const wchar_t* text);
long _IntWtol(const wchar_t* text);
int64_t _IntWtoi64(const wchar_t* text);
double _IntWtof(const wchar_t* text);
int64_t _IntWcstoll(const wchar_t* text, wchar_t** end, int base);
uint64_t _IntWcstoull(const wchar_t* text, wchar_t** end, int base);
uint64_t _IntWcstoul(const wchar_t* text);

// ---- Number to text --------------------------------------------------------------
// Digits from "0123456789abcdefghijklmnopqrstuvwxyz"; the radix must lie between 2
// and 35, any other radix yields the empty string. Negative signed values get a "-"
// in every radix. The buffer must hold 66 characters (64 binary digits, sign,
// terminator). Each answers the buffer.
wchar_t* _IntItow(int32_t value, wchar_t* buffer, int radix);
wchar_t* _IntI64tow(int64_t value, wchar_t* buffer, int radix);
wchar_t* _IntUi64tow(uint64_t value, wchar_t* buffer, int radix);
// The same into a buffer of size characters: 0 when done; KWZ_EINVAL for a null
// buffer or a size of 0; KWZ_ERANGE, with an empty string written, when the text
// does not fit.
int _IntItow_s(int32_t value, wchar_t* buffer, size_t size, int radix);
int _IntI64tow_s(int64_t value, wchar_t* buffer, size_t size, int radix);
int _IntUi64tow_s(uint64_t value, wchar_t* buffer, size_t size, int radix);

inline constexpr int KWZ_EINVAL = 22;
inline constexpr int KWZ_ERANGE = 34;

// ---- Base64 (RFC 4648 alphabet, "=" padding, narrow text) --------------------------
// Characters (with line feeds and the terminator) that encoding count bytes needs.
size_t _IntBase64EncodedSize(size_t count);
// Encodes count bytes; a line feed follows every 72 characters of full three-byte
// groups (also after the last full group when they end on a multiple of 72); no
// line feed follows a final padded group. When *text is null a buffer is allocated
// with malloc (the caller frees it) and stored in *text; otherwise at most textSize
// characters are written to *text. Answers the characters written without the
// terminator, or -1 when the caller's buffer is too small (it then holds an empty
// string, when textSize is at least 1) or the allocation failed.
long _IntBase64Encode(const uint8_t* bytes, size_t count, char** text, size_t textSize = 0);
// Bytes that a valid text decodes to; 0 for a null, empty or invalid text.
size_t _IntBase64DecodedSize(const char* text);
// Decodes text. When *bytes is null a buffer of exactly the decoded size is
// allocated with malloc (the caller frees it); otherwise the caller's buffer of
// capacity bytes is written. Answers the bytes decoded; 0 for a null, empty or
// invalid text, a caller's buffer smaller than the decoded size or a failed
// allocation, and *bytes is then left untouched.
size_t _IntBase64Decode(const char* text, uint8_t** bytes, size_t capacity = 0);

// ---- Code pages ---------------------------------------------------------------------
// Windows code-page numbers. Code page 0 (the system encoding) is UTF-8.
inline constexpr uint32_t KWZ_CP_ACP = 0;
inline constexpr uint32_t KWZ_CP_UTF8 = 65001;
// The platform's encoding identifier for a code page, KWZ_ENCODING_INVALID when the
// platform does not know the code page. The identifier of a known code page is its
// own number, 0 being taken as UTF-8.
inline constexpr uint32_t KWZ_ENCODING_INVALID = 0xFFFFFFFFu;
uint32_t _IntCodePageToEncoding(uint32_t codePage);

// Multibyte text (count bytes, -1: up to its terminator) to wide text. The bytes are
// decoded as a whole: invalid bytes or an unknown code page answer 0. At most
// size - 1 characters are written, then a terminator; a buffer of fewer than 2
// characters gets an empty string (none at all when size is 0) and 0 is answered.
// Answers the characters written without the terminator.
int _IntMultiByteToWideChar(uint32_t flags, uint32_t codePage, const char* text, int count, wchar_t* buffer, int size,
                            uint32_t reserved = 0);
// Wide text (count characters, -1: up to its terminator) to multibyte text: at most
// size - 1 bytes and a terminator; conversion stops before the first character the
// code page cannot represent and before a character that would not fit whole.
// Answers the bytes written without the terminator.
int _IntWideCharToMultiByte(uint32_t flags, uint32_t codePage, const wchar_t* text, int count, char* buffer, int size,
                            const char* defaultChar = nullptr);
// count bytes of sourceCodePage text into targetCodePage text, through wide text.
// Answers the result of the second step.
int _IntConvertCodePage(uint32_t flags, uint32_t sourceCodePage, const char* text, int count, uint32_t targetCodePage,
                        char* output, int outputSize, const char* defaultChar = nullptr);
// As the code-page calls, by platform encoding identifier, converting as much as fits:
// at most size - 1 characters (bytes); 0 on failure; the output is always
// terminated (when size is at least 1).
int _IntEncodingToWide(uint32_t encoding, uint32_t flags, const char* bytes, int count, wchar_t* buffer, int size);
int _IntWideToEncoding(uint32_t encoding, uint32_t flags, const wchar_t* text, int count, char* buffer, int size);

// ---- Encodings by their iconv names ----------------------------------------------------
// The bytes decoded as a whole into out ("UTF-8" by this library's own strict decoder);
// false, out empty, for a name iconv does not know or bytes not valid in the encoding.
bool _IntIconvToWide(const char* name, const char* bytes, size_t count, std::wstring& out);
// The text encoded as a whole into out, a stateful encoding ending in its initial state.
// With lossy, a character the encoding lacks becomes a question mark (nothing when the
// encoding has none); without, it fails the conversion. False, out empty, for a name
// iconv does not know and on failure.
bool _IntWideToIconv(const char* name, const wchar_t* text, size_t count, bool lossy, std::string& out);

// ---- Code points -----------------------------------------------------------------------
// What stands for a character that cannot be read.
inline constexpr uint32_t KWZ_REPLACEMENT_CHARACTER = 0xFFFD;
inline bool KwzIsHighSurrogate(uint32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
inline bool KwzIsLowSurrogate(uint32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}
// A byte-order mark either way round, or the first two bytes of a UTF-8 one read as one
// UTF-16 unit: what a text reader drops.
inline bool KwzIsByteOrderMark(uint32_t c)
{
    return c == 0xFEFF || c == 0xFFFE || c == 0xBBEF;
}
// A code point that is a character: no surrogate, nothing beyond U+10FFFF.
inline bool KwzIsScalarValue(uint32_t c)
{
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// ---- UTF-16 and UTF-32 ----------------------------------------------------------------
inline constexpr int KWZ_UTF_OK = 0;
inline constexpr int KWZ_UTF_TARGET_FULL = 2;
inline constexpr int KWZ_UTF_ILLEGAL = 3;
inline constexpr int KWZ_UTF_STRICT = 0;
inline constexpr int KWZ_UTF_LENIENT = 1;

// Convert the units from *sourceStart up to sourceEnd into the target from
// *targetStart up to targetEnd. The start pointers are read, not advanced; when
// written is given it receives the number of target units stored. Answers
// KWZ_UTF_OK, KWZ_UTF_TARGET_FULL (the next unit did not fit) or KWZ_UTF_ILLEGAL
// (strict mode only: a lone surrogate, a high one as the last unit included; from
// UTF-32 also a value of 0x110000 or more, which is skipped and reported at the end).
int _IntUTF16ToUTF32(const uint16_t** sourceStart, const uint16_t* sourceEnd, wchar_t** targetStart, wchar_t* targetEnd,
                     int mode, size_t* written = nullptr);
int _IntUTF32ToUTF16(const wchar_t** sourceStart, const wchar_t* sourceEnd, uint16_t** targetStart, uint16_t* targetEnd,
                     int mode, size_t* written = nullptr);
