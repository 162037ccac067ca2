/*
 * Converts wide text to and from numbers, Base64, code-page bytes and UTF-16, with file-local
 * helpers doing most of the work behind the public functions. Code-page calls first turn the page
 * number into an encoding, then go through DecodeInto or EncodeInto, which own the size and
 * terminator rules. Code page 65001 uses the codec written out here, other pages a leased iconv
 * converter. Decoding must accept the entire input before a character is copied out, while
 * encoding into a fixed buffer keeps the part that was converted. The code here keeps no state
 * between calls beyond constant tables and one cached locale.
 */
#include "foundation/KwzConvert.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>

#include "foundation/KwzIconvLease.h"

namespace {

// ---- Parsing helpers --------------------------------------------------------------

const wchar_t* SkipBlanks(const wchar_t* p)
{
    while (*p == L' ' || *p == L'\t')
        ++p;
    return p;
}

// Unsigned arithmetic makes overflow wrap instead of being undefined: "4294967297" read as 32 bits
// gives 1. The sign is only reported, so the caller negates.
template <typename Unsigned>
Unsigned ParseWrapping(const wchar_t* text, bool& negative)
{
    negative = false;
    if (text == nullptr)
        return 0;
    const wchar_t* p = SkipBlanks(text);
    if (*p == L'-' || *p == L'+')
        negative = *p++ == L'-';
    Unsigned value = 0;
    while (*p >= L'0' && *p <= L'9')
        value = static_cast<Unsigned>(value * 10u + static_cast<Unsigned>(*p++ - L'0'));
    return value;
}

// The "C" locale, so the C-library parsers read "." as the decimal point whatever
// locale the process has switched to.
locale_t ClassicLocale()
{
    // Created once, on first use, and kept for the life of the process, so callers must not free
    // it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// ---- Number to text ------------------------------------------------------------------

constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
// 64 binary digits, a sign and the terminator.
constexpr size_t kNumberTextSize = 66;

// Writes the digits of magnitude (with a "-" when negative) into text, terminated;
// answers the length, or 0 with an empty text for a radix outside 2 to 35.
size_t NumberText(uint64_t magnitude, bool negative, int radix, wchar_t (&text)[kNumberTextSize])
{
    text[0] = 0;
    if (radix < 2 || radix > 35)
        return 0;
    // The remainders come out lowest digit first, so they are collected here and copied back in
    // reverse: 255 in radix 16 is stored as "ff", 10 in radix 2 as "0101" and then turned into
    // "1010".
    wchar_t reversed[kNumberTextSize];
    size_t n = 0;
    // The body runs before the test so that a magnitude of 0 still yields the digit "0".
    do {
        reversed[n++] = static_cast<wchar_t>(kDigits[magnitude % static_cast<unsigned>(radix)]);
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude != 0);
    size_t length = 0;
    if (negative)
        text[length++] = L'-';
    while (n > 0)
        text[length++] = reversed[--n];
    text[length] = 0;
    return length;
}

// Negates in unsigned arithmetic because the smallest int64_t has no positive counterpart; it
// gives 9223372036854775808 here without signed overflow.
uint64_t Magnitude(int64_t value)
{
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// Has no size to check against, so the caller's buffer must be large enough for the radix used. A
// refused radix copies just the terminator.
wchar_t* CopyNumber(uint64_t magnitude, bool negative, wchar_t* buffer, int radix)
{
    if (buffer == nullptr)
        return nullptr;
    wchar_t text[kNumberTextSize];
    const size_t length = NumberText(magnitude, negative, radix, text);
    std::wmemcpy(buffer, text, length + 1);
    return buffer;
}

// Builds the text in a local buffer first, so a number that does not fit never leaves some of its
// digits behind.
int CopyNumber_s(uint64_t magnitude, bool negative, wchar_t* buffer, size_t size, int radix)
{
    if (buffer == nullptr || size == 0)
        return KWZ_EINVAL;
    wchar_t text[kNumberTextSize];
    const size_t length = NumberText(magnitude, negative, radix, text);
    // The terminator counts: "-12" has length 3 and needs a size of 4, so a size of 3 answers
    // KWZ_ERANGE.
    if (length + 1 > size) {
        buffer[0] = 0;
        return KWZ_ERANGE;
    }
    std::wmemcpy(buffer, text, length + 1);
    return 0;
}

// ---- Base64 ---------------------------------------------------------------------------

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Counted in groups of four characters, so a line break never falls inside a group. The size
// calculation and the encoder both use it and must agree.
constexpr size_t kGroupsPerLine = 18;  // 72 characters

// Value of each byte in the alphabet, -1 outside it.
constexpr auto kBase64Values = [] {
    // Covers all 256 byte values, so a byte can index the table without a range check. The element
    // type is signed to hold the -1.
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(kBase64[i])] = static_cast<int8_t>(i);
    return values;
}();

int Base64Value(unsigned char c)
{
    return kBase64Values[c];
}

// White space of the C library's space class in the "C" locale.
bool IsSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// ---- UTF-8, the codec of code page 0 and 65001 -----------------------------------------

bool IsScalar(uint32_t c)
{
    // Surrogates are excluded because they are halves of UTF-16 pairs, not characters, and have no
    // well-formed UTF-8 form.
    return c < 0x110000 && (c < 0xD800 || c > 0xDFFF);
}

// Decodes all of text; false for any ill-formed sequence.
bool DecodeUtf8(const unsigned char* text, size_t count, std::wstring& out)
{
    out.clear();
    // A sequence takes at least one byte for each character, so count is an upper bound and the
    // string does not grow again.
    out.reserve(count);
    size_t i = 0;
    while (i < count) {
        const unsigned char lead = text[i];
        if (lead < 0x80) {
            out.push_back(static_cast<wchar_t>(lead));
            ++i;
            continue;
        }
        size_t extra;
        uint32_t c;
        uint32_t minimum;
        // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; above
        // 0xF4 every value would lie beyond U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            c = lead & 0x1Fu;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            c = lead & 0x0Fu;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            c = lead & 0x07u;
            minimum = 0x10000;
        } else {
            return false;
        }
        // The lead and its extra bytes must all be present. With 2 bytes left and extra at 2 the
        // sequence is cut off, and the loop below would read past the end.
        if (count - i <= extra)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char next = text[i + k];
            if ((next & 0xC0u) != 0x80u)
                return false;
            // Each continuation byte adds six bits: E2 82 AC starts at 0x2, becomes 0x82 and ends
            // as 0x20AC.
            c = (c << 6) | (next & 0x3Fu);
        }
        // The minimum catches overlong three- and four-byte forms: E0 80 80 decodes to 0, below
        // 0x800. The scalar test catches encoded surrogates and F4 90 80 80, which is 0x110000. On
        // failure out still holds the earlier characters, so callers discard it.
        if (c < minimum || !IsScalar(c))
            return false;
        out.push_back(static_cast<wchar_t>(c));
        i += extra + 1;
    }
    return true;
}

// Encodes characters while they are representable and fit in capacity bytes;
// answers the bytes written.
size_t EncodeUtf8(const wchar_t* text, size_t count, char* out, size_t capacity)
{
    size_t written = 0;
    for (size_t i = 0; i < count; ++i) {
        const auto c = static_cast<uint32_t>(text[i]);
        if (!IsScalar(c))
            break;
        // A character is assembled here first so that the capacity test can accept or refuse it
        // whole. U+20AC becomes E2 82 AC, and with two bytes left none of them is written.
        unsigned char bytes[4];
        size_t n;
        if (c < 0x80) {
            bytes[0] = static_cast<unsigned char>(c);
            n = 1;
        } else if (c < 0x800) {
            bytes[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
            bytes[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            n = 2;
        } else if (c < 0x10000) {
            bytes[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
            bytes[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            bytes[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            n = 3;
        } else {
            bytes[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
            bytes[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            bytes[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            bytes[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            n = 4;
        }
        // The subtraction cannot wrap, since written grows only after this test and so never
        // exceeds capacity.
        if (capacity - written < n)
            break;
        std::memcpy(out + written, bytes, n);
        written += n;
    }
    return written;
}

// ---- Other code pages through iconv ------------------------------------------------------

struct CodePageName {
    uint32_t codePage;
    const char* name;
};

// Pairs a code-page number with the name handed to iconv. UTF-8 has no entry because the callers
// branch off before looking for a name. The UTF-16 and UTF-32 names state their byte order, so the
// converter neither expects nor adds a byte-order mark.
constexpr CodePageName kCodePages[] = {
    {37, "IBM037"},        {437, "CP437"},         {500, "IBM500"},        {737, "CP737"},
    {775, "CP775"},        {850, "CP850"},         {852, "CP852"},         {855, "CP855"},
    {857, "CP857"},        {860, "CP860"},         {861, "CP861"},         {862, "CP862"},
    {863, "CP863"},        {864, "CP864"},         {865, "CP865"},         {866, "CP866"},
    {869, "CP869"},        {874, "CP874"},         {932, "CP932"},         {936, "CP936"},
    {949, "CP949"},        {950, "CP950"},         {1200, "UTF-16LE"},     {1201, "UTF-16BE"},
    {1250, "CP1250"},      {1251, "CP1251"},       {1252, "CP1252"},       {1253, "CP1253"},
    {1254, "CP1254"},      {1255, "CP1255"},       {1256, "CP1256"},       {1257, "CP1257"},
    {1258, "CP1258"},      {1361, "JOHAB"},        {10000, "MACINTOSH"},   {12000, "UTF-32LE"},
    {12001, "UTF-32BE"},   {20127, "ASCII"},       {20866, "KOI8-R"},      {21866, "KOI8-U"},
    {28591, "ISO-8859-1"}, {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"},
    {28595, "ISO-8859-5"}, {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},
    {28599, "ISO-8859-9"}, {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"}, {50220, "ISO-2022-JP"},
    {51932, "EUC-JP"},     {51936, "EUC-CN"},      {51949, "EUC-KR"},      {52936, "HZ"},
    {54936, "GB18030"},    {65000, "UTF-7"},
};

// The iconv name of a code page other than UTF-8: the table's name, else "CP<n>",
// which iconv may or may not know.
std::string IconvName(uint32_t codePage)
{
    for (const auto& entry : kCodePages)
        if (entry.codePage == codePage)
            return entry.name;
    return "CP" + std::to_string(codePage);
}

// Code page 0 does not count as UTF-8 here; _IntCodePageToEncoding has to map it to 65001
// beforehand.
bool IsUtf8(uint32_t encoding)
{
    return encoding == KWZ_CP_UTF8;
}

// Decodes everything or fails; out is meaningful only when the answer is true.
bool DecodeText(uint32_t encoding, const char* text, size_t count, std::wstring& out)
{
    if (IsUtf8(encoding))
        return DecodeUtf8(reinterpret_cast<const unsigned char*>(text), count, out);
    return _IntIconvToWide(IconvName(encoding).c_str(), text, count, out);
}

// Encodes as many whole characters as are representable and fit in capacity bytes.
size_t EncodeText(uint32_t encoding, const wchar_t* text, size_t count, char* out, size_t capacity)
{
    if (IsUtf8(encoding))
        return EncodeUtf8(text, count, out, capacity);
    // The target encoding comes first and the source second, the reverse of the lease taken for
    // decoding.
    KwzIconvLease cd(IconvName(encoding), "WCHAR_T");
    if (!cd.Valid())
        return 0;
    // iconv takes its input through a non-const pointer but does not write to the text. Both
    // remaining lengths are in bytes, hence the multiplication by the character size.
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(text));
    size_t inLeft = count * sizeof(wchar_t);
    char* outPtr = out;
    size_t outLeft = capacity;
    // Running out of room (E2BIG) skips the reset. After full success, or a stop at a character
    // the encoding lacks, the bytes already written are kept and the shift state is closed behind
    // them.
    if (iconv(cd.Get(), &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) || errno != E2BIG) {
        // Return a stateful encoding to its initial shift state when the bytes fit.
        char* mark = outPtr;
        size_t markLeft = outLeft;
        // If the reset sequence does not fit, the saved position is put back so that the answered
        // length covers only the text.
        if (iconv(cd.Get(), nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            outPtr = mark;
            outLeft = markLeft;
        }
    }
    return capacity - outLeft;
}

// A negative count means terminated text. Callers let no negative value other than -1 get this
// far.
size_t MeasureBytes(const char* text, int count)
{
    return count < 0 ? std::strlen(text) : static_cast<size_t>(count);
}

size_t MeasureWide(const wchar_t* text, int count)
{
    return count < 0 ? std::wcslen(text) : static_cast<size_t>(count);
}

// Stores an empty string before any other check, so every failure after that leaves terminated
// output. Invalid input and an empty text both answer 0.
int DecodeInto(uint32_t encoding, const char* text, int count, wchar_t* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    buffer[0] = 0;
    if (size < 2 || text == nullptr || count < -1 || encoding == KWZ_ENCODING_INVALID)
        return 0;
    std::wstring wide;
    // The entire input is decoded before it is cut to size, so an invalid byte fails the call even
    // if it lies beyond the part that would have fitted.
    if (!DecodeText(encoding, text, MeasureBytes(text, count), wide))
        return 0;
    // One place is kept for the terminator: five decoded characters and a size of 4 store three
    // characters and the terminator, and answer 3.
    const size_t n = std::min(wide.size(), static_cast<size_t>(size) - 1);
    std::wmemcpy(buffer, wide.data(), n);
    buffer[n] = 0;
    return static_cast<int>(n);
}

// Encodes straight into the caller's buffer. Unlike DecodeInto it does not fail on a character it
// cannot convert but keeps what came before it.
int EncodeInto(uint32_t encoding, const wchar_t* text, int count, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    buffer[0] = 0;
    if (size < 2 || text == nullptr || count < -1 || encoding == KWZ_ENCODING_INVALID)
        return 0;
    // The encoder is offered one byte less than the buffer has, so the terminator written at n
    // stays in bounds.
    const size_t n = EncodeText(encoding, text, MeasureWide(text, count), buffer, static_cast<size_t>(size) - 1);
    buffer[n] = 0;
    return static_cast<int>(n);
}

}  // namespace

// ---- Text to number ------------------------------------------------------------------------

int32_t _IntParseInt(const wchar_t* text)
{
    bool negative;
    const uint32_t v = ParseWrapping<uint32_t>(text, negative);
    // Negating as unsigned lets "-2147483648" come out right, and "2147483648" wraps to that same
    // value instead of overflowing.
    return static_cast<int32_t>(negative ? 0u - v : v);
}

int64_t _IntParseLong(const wchar_t* text)
{
    bool negative;
    const uint64_t v = ParseWrapping<uint64_t>(text, negative);
    return static_cast<int64_t>(negative ? 0u - v : v);
}

// Gathers the digits on both sides of the point into one number and counts the scale separately:
// "1.25e3" gives 125 with exponent -2, the "e" part raises that to 1, and one multiplication makes
// 1250. Each scaling step rounds, so the last digits can differ from what _IntWtof answers.
double _IntParseDouble(const wchar_t* text)
{
    if (text == nullptr)
        return 0;
    const wchar_t* p = SkipBlanks(text);
    bool negative = false;
    if (*p == L'-' || *p == L'+')
        negative = *p++ == L'-';
    double value = 0;
    int64_t exponent = 0;
    while (*p >= L'0' && *p <= L'9')
        value = value * 10 + (*p++ - L'0');
    if (*p == L'.') {
        ++p;
        while (*p >= L'0' && *p <= L'9') {
            value = value * 10 + (*p++ - L'0');
            --exponent;
        }
    }
    // An "e" without digits after it leaves the exponent as it was, so "2e" reads 2.
    if (*p == L'e' || *p == L'E') {
        ++p;
        bool negativeExponent = false;
        if (*p == L'-' || *p == L'+')
            negativeExponent = *p++ == L'-';
        int64_t e = 0;
        while (*p >= L'0' && *p <= L'9') {
            // Stops accumulating once e has reached INT32_MAX, which keeps it near 2.1e10 at most,
            // well inside 64 bits. Further digits are still stepped over.
            if (e < INT32_MAX)
                e = e * 10 + (*p - L'0');
            ++p;
        }
        exponent += negativeExponent ? -e : e;
    }
    // Once the value reaches 0 or infinity further steps change nothing, so a huge
    // exponent costs no more than a few hundred multiplications. Infinity stops the
    // dividing loop too: digits enough to overflow followed by a huge negative
    // exponent would otherwise run billions of steps.
    for (; exponent > 0 && value != 0 && !std::isinf(value); --exponent)
        value *= 10;
    for (; exponent < 0 && value != 0 && !std::isinf(value); ++exponent)
        value *= 0.1;
    return negative ? -value : value;
}

int _IntWtoi(const wchar_t* text)
{
    // Null is answered here because the library parser would read through it.
    return text == nullptr ? 0 : static_cast<int>(wcstol_l(text, nullptr, 10, ClassicLocale()));
}

long _IntWtol(const wchar_t* text)
{
    return text == nullptr ? 0 : wcstol_l(text, nullptr, 10, ClassicLocale());
}

int64_t _IntWtoi64(const wchar_t* text)
{
    return text == nullptr ? 0 : wcstoll_l(text, nullptr, 10, ClassicLocale());
}

double _IntWtof(const wchar_t* text)
{
    return text == nullptr ? 0 : wcstod_l(text, nullptr, ClassicLocale());
}

// The base goes to the library unchanged, so 0 selects octal, decimal or hexadecimal by the text's
// prefix.
int64_t _IntWcstoll(const wchar_t* text, wchar_t** /*end: not written*/, int base)
{
    return text == nullptr ? 0 : wcstoll_l(text, nullptr, base, ClassicLocale());
}

uint64_t _IntWcstoull(const wchar_t* text, wchar_t** /*end: not written*/, int base)
{
    return text == nullptr ? 0 : wcstoull_l(text, nullptr, base, ClassicLocale());
}

// Follows the library's unsigned rules: a minus sign is accepted and the value negated, so "-1"
// reads as the largest 64-bit number, and too large a number stops at that same limit.
uint64_t _IntWcstoul(const wchar_t* text)
{
    return _IntWcstoull(text, nullptr, 10);
}

// ---- Number to text ------------------------------------------------------------------------

wchar_t* _IntItow(int32_t value, wchar_t* buffer, int radix)
{
    // The value widens to 64 bits before its sign is removed, so the smallest int32_t becomes
    // 2147483648 with a "-" in front.
    return CopyNumber(Magnitude(value), value < 0, buffer, radix);
}

wchar_t* _IntI64tow(int64_t value, wchar_t* buffer, int radix)
{
    return CopyNumber(Magnitude(value), value < 0, buffer, radix);
}

// Passes false for the sign, so values with the top bit set print as large positive numbers.
wchar_t* _IntUi64tow(uint64_t value, wchar_t* buffer, int radix)
{
    return CopyNumber(value, false, buffer, radix);
}

int _IntItow_s(int32_t value, wchar_t* buffer, size_t size, int radix)
{
    return CopyNumber_s(Magnitude(value), value < 0, buffer, size, radix);
}

int _IntI64tow_s(int64_t value, wchar_t* buffer, size_t size, int radix)
{
    return CopyNumber_s(Magnitude(value), value < 0, buffer, size, radix);
}

int _IntUi64tow_s(uint64_t value, wchar_t* buffer, size_t size, int radix)
{
    return CopyNumber_s(value, false, buffer, size, radix);
}

// ---- Base64 ---------------------------------------------------------------------------------

size_t _IntBase64EncodedSize(size_t count)
{
    // Base64 grows the data by about a third, so up to half the range the sum below cannot wrap.
    // SIZE_MAX marks a count too large to encode.
    if (count > SIZE_MAX / 2)
        return SIZE_MAX;
    const size_t groups = count / 3;
    // For 55 bytes there are 18 full groups: 72 characters, one line feed, four characters for the
    // leftover byte and the terminator make 78.
    return groups * 4 + groups / kGroupsPerLine + (count % 3 != 0 ? 4 : 0) + 1;
}

long _IntBase64Encode(const uint8_t* bytes, size_t count, char** text, size_t textSize)
{
    // A null input is accepted together with a count of 0, which encodes to an empty string.
    if (text == nullptr || (bytes == nullptr && count > 0))
        return -1;
    const size_t needed = _IntBase64EncodedSize(count);
    char* out = *text;
    if (out == nullptr) {
        if (needed == SIZE_MAX)
            return -1;
        out = static_cast<char*>(std::malloc(needed));
        if (out == nullptr)
            return -1;
        *text = out;
    } else if (textSize < needed) {
        // The empty string needs room for its terminator, so a textSize of 0 leaves the buffer
        // alone.
        if (textSize > 0)
            out[0] = 0;
        return -1;
    }
    char* p = out;
    const size_t groups = count / 3;
    const uint8_t* in = bytes;
    for (size_t g = 0; g < groups; ++g, in += 3) {
        // Three bytes form 24 bits that are read back as four six-bit indexes: "Man" is 0x4D616E,
        // giving 19, 22, 5 and 46, or "TWFu".
        const uint32_t v = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
        p[0] = kBase64[v >> 18];
        p[1] = kBase64[(v >> 12) & 0x3F];
        p[2] = kBase64[(v >> 6) & 0x3F];
        p[3] = kBase64[v & 0x3F];
        p += 4;
        if ((g + 1) % kGroupsPerLine == 0)
            *p++ = '\n';
    }
    const size_t rest = count % 3;
    if (rest != 0) {
        // The missing bytes count as zero bits: the single byte 0x41 becomes 0x410000 and encodes
        // as "QQ==", while two leftover bytes fill a third character and need one "=".
        const uint32_t v = (uint32_t{in[0]} << 16) | (rest == 2 ? uint32_t{in[1]} << 8 : 0);
        p[0] = kBase64[v >> 18];
        p[1] = kBase64[(v >> 12) & 0x3F];
        p[2] = rest == 2 ? kBase64[(v >> 6) & 0x3F] : '=';
        p[3] = '=';
        p += 4;
    }
    *p = 0;
    // The length includes line feeds but not the terminator, so it is one less than the size
    // calculated above.
    return static_cast<long>(p - out);
}

// Counts alphabet characters and validates the rest without decoding. White space may appear
// anywhere, and an "=" is accepted only after two or three characters of a group. A single
// unaccepted character makes the entire text count as 0 bytes.
size_t _IntBase64DecodedSize(const char* text)
{
    if (text == nullptr)
        return 0;
    size_t alphabet = 0;
    size_t padding = 0;
    bool skippingRun = false;  // the rest of a run after an accepted "=" is not looked at
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (Base64Value(*p) >= 0) {
            ++alphabet;
            skippingRun = false;
            continue;
        }
        if (skippingRun || IsSpace(*p))
            continue;
        if (*p != '=')
            return 0;
        // Two characters before the "=" carry one byte and three carry two, which is the remainder
        // minus one. A remainder of 0 or 1 cannot be padded.
        const size_t remainder = alphabet % 4;
        if (remainder != 2 && remainder != 3)
            return 0;
        padding = remainder - 1;
        skippingRun = true;
    }
    // "QUI=" has three alphabet characters, so no full group and two bytes from the padded one.
    // Without the "=" the incomplete group adds nothing and the size is 0.
    return alphabet / 4 * 3 + padding;
}

size_t _IntBase64Decode(const char* text, uint8_t** bytes, size_t capacity)
{
    if (bytes == nullptr)
        return 0;
    // Validates and measures first, which also covers a null text, so the loop below meets nothing
    // but alphabet characters, white space and "=" before it stops.
    const size_t size = _IntBase64DecodedSize(text);
    if (size == 0)
        return 0;
    uint8_t* out = *bytes;
    const bool allocate = out == nullptr;
    if (allocate) {
        out = static_cast<uint8_t*>(std::malloc(size));
        if (out == nullptr)
            return 0;
    } else if (capacity < size) {
        return 0;
    }
    size_t written = 0;
    uint32_t bits = 0;
    int pending = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    // Stops at the first "=" and never writes past size, which also drops a trailing group that
    // has no padding.
    for (; *p != 0 && *p != '=' && written < size; ++p) {
        // Whole groups of four alphabet characters, the common case, in one step.
        if (pending == 0 && size - written >= 3) {
            // Each byte is looked up only if the one before it was in the alphabet. The terminator
            // is not, so the chain cannot read beyond the end of the text.
            const int a = Base64Value(p[0]);
            const int b = a >= 0 ? Base64Value(p[1]) : -1;
            const int c = b >= 0 ? Base64Value(p[2]) : -1;
            const int d = c >= 0 ? Base64Value(p[3]) : -1;
            if (d >= 0) {
                const auto group = static_cast<uint32_t>((a << 18) | (b << 12) | (c << 6) | d);
                out[written] = static_cast<uint8_t>(group >> 16);
                out[written + 1] = static_cast<uint8_t>(group >> 8);
                out[written + 2] = static_cast<uint8_t>(group);
                written += 3;
                // The loop's own increment supplies the fourth step.
                p += 3;
                continue;
            }
        }
        // The slow path takes one character at a time, for groups interrupted by white space. Once
        // such a group is complete, pending is 0 again and the fast path resumes.
        const int v = Base64Value(*p);
        if (v < 0)
            continue;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++pending == 4) {
            for (int shift = 16; shift >= 0 && written < size; shift -= 8)
                out[written++] = static_cast<uint8_t>(bits >> shift);
            bits = 0;
            pending = 0;
        }
    }
    // A final group of two or three characters carries one or two bytes.
    if (pending >= 2 && written < size) {
        // Moves the bits to where a full group would have them. For "QUI=" the three characters
        // give 0x10508, shifted by six 0x414200, so the bytes are 0x41 and 0x42.
        bits <<= 6 * (4 - pending);
        out[written++] = static_cast<uint8_t>(bits >> 16);
        if (pending == 3 && written < size)
            out[written++] = static_cast<uint8_t>(bits >> 8);
    }
    if (allocate) {
        // Text after the padding adds to the size without being decoded.
        std::memset(out + written, 0, size - written);
        *bytes = out;
    }
    // Counts only the bytes really decoded, which can be fewer than were allocated.
    return written;
}

// ---- Conversions by iconv name ----------------------------------------------------------------

bool _IntIconvToWide(const char* name, const char* bytes, size_t count, std::wstring& out)
{
    out.clear();
    if (name == nullptr || (bytes == nullptr && count > 0))
        return false;
    // Only this exact spelling selects the decoder in this file; another spelling of the name goes
    // to iconv.
    if (std::strcmp(name, "UTF-8") == 0) {
        if (DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes), count, out))
            return true;
        out.clear();
        return false;
    }
    KwzIconvLease cd("WCHAR_T", name);
    if (!cd.Valid())
        return false;
    // The extra character keeps the buffer from being empty when count is 0. The length is a first
    // guess and the loop enlarges it if needed.
    out.assign(count + 1, 0);
    char* in = const_cast<char*>(bytes);
    size_t inLeft = count;
    size_t produced = 0;
    // Once the input is consumed the converter is flushed: some encodings hold the last
    // character back in case a combining mark follows it.
    bool flushing = false;
    for (;;) {
        // The pointers are worked out anew on each pass because growing the string may move its
        // storage.
        char* outPtr = reinterpret_cast<char*>(out.data() + produced);
        size_t outLeft = (out.size() - produced) * sizeof(wchar_t);
        const size_t before = outLeft;
        const size_t r = flushing ? iconv(cd.Get(), nullptr, nullptr, &outPtr, &outLeft)
                                  : iconv(cd.Get(), &in, &inLeft, &outPtr, &outLeft);
        produced += (before - outLeft) / sizeof(wchar_t);
        if (r != static_cast<size_t>(-1)) {
            if (flushing)
                break;
            // Success leads to one more pass, this time without input; success on that pass ends
            // the loop.
            flushing = inLeft == 0;
            continue;
        }
        // Any error other than a full buffer, such as an invalid or cut-off sequence, discards
        // what was decoded so far.
        if (errno != E2BIG) {
            out.clear();
            return false;
        }
        // in and inLeft already stand behind the converted part, so the next pass carries on there
        // with twice the space.
        out.resize(out.size() * 2);
    }
    // Cuts off the unused zero characters that were there only as room for the converter.
    out.resize(produced);
    return true;
}

namespace {

// Writes a question mark through the converter at the produced position of out, when
// the encoding has one.
void AppendMark(iconv_t cd, std::string& out, size_t& produced)
{
    // Leaves at least 16 bytes free, so the mark and a shift sequence before it have room. This
    // must come before the output pointer is taken, as resizing can move the string.
    if (out.size() - produced < 16)
        out.resize(out.size() + 16);
    wchar_t mark[] = L"?";
    char* in = reinterpret_cast<char*>(mark);
    size_t inLeft = sizeof(wchar_t);
    char* outPtr = out.data() + produced;
    size_t outLeft = out.size() - produced;
    // produced moves only on success, so an encoding that refuses the question mark simply loses
    // the character.
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
        produced = static_cast<size_t>(outPtr - out.data());
}

}  // namespace

bool _IntWideToIconv(const char* name, const wchar_t* text, size_t count, bool lossy, std::string& out)
{
    // The bytes are collected in a separate string and moved here at the end, so every failure
    // leaves out empty.
    out.clear();
    if (name == nullptr || (text == nullptr && count > 0))
        return false;
    // UTF-8 has no branch of its own in this direction and goes through iconv like the others.
    KwzIconvLease cd(name, "WCHAR_T");
    if (!cd.Valid())
        return false;
    std::string result(count * 4 + 16, '\0');
    size_t produced = 0;
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(text));
    size_t inLeft = count * sizeof(wchar_t);
    // After the text, one call without input returns a stateful encoding to its initial
    // shift state.
    bool flushing = false;
    for (;;) {
        char* outPtr = result.data() + produced;
        size_t outLeft = result.size() - produced;
        const size_t r = flushing ? iconv(cd.Get(), nullptr, nullptr, &outPtr, &outLeft)
                                  : iconv(cd.Get(), &in, &inLeft, &outPtr, &outLeft);
        // Kept as an offset because a pointer into the string would not survive the resizing
        // below. It is updated before the error check, since a call that fails may already have
        // written output.
        produced = static_cast<size_t>(outPtr - result.data());
        if (r != static_cast<size_t>(-1)) {
            if (flushing)
                break;
            flushing = true;
            continue;
        }
        if (errno == E2BIG) {
            result.resize(result.size() * 2);
            continue;
        }
        // Only a character in the text itself can be replaced. An error while flushing, or less
        // than one whole character of input, ends the conversion even in lossy mode.
        if (errno != EILSEQ || !lossy || flushing || inLeft < sizeof(wchar_t))
            return false;
        // A character the encoding lacks.
        in += sizeof(wchar_t);
        inLeft -= sizeof(wchar_t);
        // Going through the same converter keeps its shift state right. If the converter refuses
        // the middle character of "aéb" for ASCII, the result is "a?b" and conversion resumes at
        // the "b".
        AppendMark(cd.Get(), result, produced);
    }
    result.resize(produced);
    out = std::move(result);
    return true;
}

// ---- Code pages -----------------------------------------------------------------------------

uint32_t _IntCodePageToEncoding(uint32_t codePage)
{
    if (codePage == KWZ_CP_ACP || codePage == KWZ_CP_UTF8)
        return KWZ_CP_UTF8;
    // Opens a converter merely to learn whether iconv knows the page. Only the direction into wide
    // text is tried.
    const KwzIconvLease cd("WCHAR_T", IconvName(codePage));
    return cd.Valid() ? codePage : KWZ_ENCODING_INVALID;
}

int _IntMultiByteToWideChar(uint32_t /*flags*/, uint32_t codePage, const char* text, int count, wchar_t* buffer,
                            int size, uint32_t /*reserved*/)
{
    // An unknown page arrives as KWZ_ENCODING_INVALID, which DecodeInto answers with an empty
    // string and 0.
    return DecodeInto(_IntCodePageToEncoding(codePage), text, count, buffer, size);
}

int _IntWideCharToMultiByte(uint32_t /*flags*/, uint32_t codePage, const wchar_t* text, int count, char* buffer,
                            int size, const char* /*defaultChar*/)
{
    return EncodeInto(_IntCodePageToEncoding(codePage), text, count, buffer, size);
}

int _IntConvertCodePage(uint32_t flags, uint32_t sourceCodePage, const char* text, int count, uint32_t targetCodePage,
                        char* output, int outputSize, const char* defaultChar)
{
    // Clears the output up front because the early returns below never reach the encoder that
    // would terminate it.
    if (output != nullptr && outputSize > 0)
        output[0] = 0;
    if (text == nullptr || count < -1)
        return 0;
    const size_t bytes = MeasureBytes(text, count);
    // Leaves room for the added terminator, so the buffer size below still fits an int.
    if (bytes >= static_cast<size_t>(INT_MAX))
        return 0;
    std::wstring wide(bytes + 1, 0);
    // The measured length replaces a count of -1. A failed or empty decode gives n = 0, and the
    // second step then produces an empty string and 0.
    const int n = _IntMultiByteToWideChar(flags, sourceCodePage, text, static_cast<int>(bytes), wide.data(),
                                          static_cast<int>(wide.size()));
    return _IntWideCharToMultiByte(flags, targetCodePage, wide.data(), n, output, outputSize, defaultChar);
}

// Takes the encoding as given. Code page 0 must be translated by _IntCodePageToEncoding first, or
// it would be looked up under the name "CP0".
int _IntEncodingToWide(uint32_t encoding, uint32_t /*flags*/, const char* bytes, int count, wchar_t* buffer, int size)
{
    return DecodeInto(encoding, bytes, count, buffer, size);
}

int _IntWideToEncoding(uint32_t encoding, uint32_t /*flags*/, const wchar_t* text, int count, char* buffer, int size)
{
    return EncodeInto(encoding, text, count, buffer, size);
}

// ---- UTF-16 and UTF-32 --------------------------------------------------------------------------

int _IntUTF16ToUTF32(const uint16_t** sourceStart, const uint16_t* sourceEnd, wchar_t** targetStart, wchar_t* targetEnd,
                     int mode, size_t* written)
{
    const uint16_t* s = *sourceStart;
    wchar_t* const first = *targetStart;
    wchar_t* t = first;
    int result = KWZ_UTF_OK;
    while (s < sourceEnd) {
        uint32_t c = *s++;
        if (c >= 0xD800 && c <= 0xDBFF) {
            // A high surrogate as the last unit is as lone as one before a unit that is
            // not a low surrogate: the reverse conversion would refuse it.
            if (s < sourceEnd && *s >= 0xDC00 && *s <= 0xDFFF) {
                // Each half supplies ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (*s - 0xDC00);
                ++s;
            } else if (mode == KWZ_UTF_STRICT) {
                result = KWZ_UTF_ILLEGAL;
                break;
            }
        } else if (c >= 0xDC00 && c <= 0xDFFF && mode == KWZ_UTF_STRICT) {
            // In lenient mode a lone surrogate, high or low, is copied through as its own value.
            result = KWZ_UTF_ILLEGAL;
            break;
        }
        if (t >= targetEnd) {
            result = KWZ_UTF_TARGET_FULL;
            break;
        }
        *t++ = static_cast<wchar_t>(c);
    }
    // Reached on every exit, so after an error the count still tells how many units in the target
    // are valid.
    if (written != nullptr)
        *written = static_cast<size_t>(t - first);
    return result;
}

int _IntUTF32ToUTF16(const wchar_t** sourceStart, const wchar_t* sourceEnd, uint16_t** targetStart, uint16_t* targetEnd,
                     int mode, size_t* written)
{
    const wchar_t* s = *sourceStart;
    uint16_t* const first = *targetStart;
    uint16_t* t = first;
    int result = KWZ_UTF_OK;
    bool skippedIllegal = false;
    while (s < sourceEnd) {
        uint32_t c = static_cast<uint32_t>(*s++);
        // The conversion to unsigned turns a negative wchar_t into a huge value, which this test
        // catches as well.
        if (c >= 0x110000) {
            if (mode == KWZ_UTF_STRICT) {
                skippedIllegal = true;
                continue;
            }
            // Lenient mode stores the replacement character, which fits one unit and so takes the
            // short path below.
            c = 0xFFFD;
        } else if (c >= 0xD800 && c <= 0xDFFF && mode == KWZ_UTF_STRICT) {
            result = KWZ_UTF_ILLEGAL;
            break;
        }
        if (c > 0xFFFF) {
            // Both halves must fit or neither is written, so a full target never ends in half a
            // pair.
            if (targetEnd - t < 2) {
                result = KWZ_UTF_TARGET_FULL;
                break;
            }
            // Reverses the pair formula: 0x1F600 leaves 0xF600, whose upper ten bits are 0x3D and
            // lower ten 0x200, giving D83D and DE00.
            c -= 0x10000;
            *t++ = static_cast<uint16_t>(0xD800 + (c >> 10));
            *t++ = static_cast<uint16_t>(0xDC00 + (c & 0x3FF));
            continue;
        }
        if (t >= targetEnd) {
            result = KWZ_UTF_TARGET_FULL;
            break;
        }
        *t++ = static_cast<uint16_t>(c);
    }
    if (written != nullptr)
        *written = static_cast<size_t>(t - first);
    // A skipped value is reported only if nothing else stopped the loop, so a full target still
    // answers KWZ_UTF_TARGET_FULL.
    if (result == KWZ_UTF_OK && skippedIllegal)
        result = KWZ_UTF_ILLEGAL;
    return result;
}
