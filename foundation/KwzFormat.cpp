/*
 * Expands a printf-style wide format into a bounded buffer. The main loop alternates between
 * literal runs and conversions: flags, width and size are gathered into a Spec, the argument is
 * fetched and turned into the pieces of a Field, and one shared routine pads and writes that
 * field. Space is reserved for a whole piece before its first character is written, so a piece
 * that does not fit leaves the earlier text intact and terminated, and the call answers -1. The
 * last two functions hand the work to the C library's vswprintf instead, one of them after
 * rewriting the format.
 */
#include "foundation/KwzFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <system_error>

namespace {

// Beyond this many fractional digits every double prints only zeros, so larger
// precisions are made up of zeros behind the computed digits.
constexpr int kMaxComputedPrecision = 1100;

// Wrapped in a struct so that helpers can take it by reference: where va_list is an array type, a
// plain parameter would decay to a pointer. Each va_arg, in whichever helper, moves this one list
// on.
struct ArgList {
    va_list ap;
};

// The output of one _IntWvsprintf call: a bounded, always terminated buffer.
class Writer {
public:
    Writer(wchar_t* buffer, size_t size) : m_buffer(buffer), m_size(size)
    {
        // The terminator goes in before any piece, so even a first piece that fails leaves a valid
        // empty string.
        if (m_size > 0)
            m_buffer[0] = 0;
    }

    size_t Count() const { return m_count; }

    // True when a piece of length characters may be written: the count stays within
    // INT_MAX and the piece fits in front of the terminator.
    bool Reserve(size_t length) const
    {
        if (length > static_cast<size_t>(INT_MAX) - m_count)
            return false;
        // m_count never passes m_size - 1, so the subtraction cannot wrap. With size 8 and 5
        // characters written, 2 more fit.
        return m_size > 0 && length <= m_size - 1 - m_count;
    }

    // Put and Repeat check nothing and leave no terminator: a successful Reserve for the whole
    // piece must come first and Terminate last.
    void Put(wchar_t ch) { m_buffer[m_count++] = ch; }
    void Put(std::wstring_view text)
    {
        std::wmemcpy(m_buffer + m_count, text.data(), text.size());
        m_count += text.size();
    }
    void Repeat(wchar_t ch, size_t n)
    {
        std::wmemset(m_buffer + m_count, ch, n);
        m_count += n;
    }
    void Terminate() { m_buffer[m_count] = 0; }

private:
    wchar_t* m_buffer;
    size_t m_size;
    size_t m_count = 0;
};

struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    size_t width = 0;
    int precision = -1;  // -1: none
    int longs = 0;       // "l" count; "q" counts as two
    bool shortSize = false;
    bool longDouble = false;
};

// One converted item: [blanks][prefix][zeros][body][trailing zeros][blanks].
struct Field {
    std::wstring_view prefix;
    size_t zeros = 0;
    std::wstring_view body;
    size_t trailingZeros = 0;
};

// Lays out one field, or writes nothing when it does not fit whole. Width 8 with the "0" flag,
// prefix "-" and body "42" has 3 characters of content and 5 of padding; the padding joins the
// zeros behind the prefix and gives "-0000042".
bool EmitField(Writer& out, const Spec& spec, const Field& field, bool zeroPadAllowed)
{
    const size_t content = field.prefix.size() + field.zeros + field.body.size() + field.trailingZeros;
    const size_t pad = spec.width > content ? spec.width - content : 0;
    // The sum is the larger of content and width, so even a width saturated at SIZE_MAX does not
    // overflow here, and Reserve refuses it.
    if (!out.Reserve(content + pad))
        return false;
    size_t zeros = field.zeros;
    if (!spec.left && pad > 0) {
        if (spec.zero && zeroPadAllowed)
            zeros += pad;
        else
            out.Repeat(L' ', pad);
    }
    out.Put(field.prefix);
    out.Repeat(L'0', zeros);
    out.Put(field.body);
    out.Repeat(L'0', field.trailingZeros);
    if (spec.left)
        out.Repeat(L' ', pad);
    out.Terminate();
    return true;
}

// Digits of value in base, most significant first, into the end of buf; answers the
// start of the digits.
wchar_t* FormatDigits(uint64_t value, unsigned base, bool upper, wchar_t* end)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    wchar_t* p = end;
    // Zero yields no digits at all; the caller decides whether a "0" is printed.
    while (value != 0) {
        *--p = static_cast<wchar_t>(digits[value % base]);
        value /= base;
    }
    return p;
}

bool EmitInteger(Writer& out, Spec spec, wchar_t conv, uint64_t magnitude, bool negative, bool isSigned)
{
    unsigned base = 10;
    bool upper = false;
    if (conv == L'o')
        base = 8;
    else if (conv == L'x' || conv == L'X' || conv == L'p') {
        base = 16;
        upper = conv == L'X';
    }
    // A 64-bit value needs the most room in octal, 22 digits, so 64 places are enough.
    wchar_t digitsBuf[64];
    wchar_t* end = digitsBuf + 64;
    wchar_t* start = FormatDigits(magnitude, base, upper, end);
    size_t digitCount = static_cast<size_t>(end - start);

    size_t precisionZeros = 0;
    // A given precision is a minimum digit count and switches the "0" flag off: "%08.3d" of 42
    // prints five blanks and "042". A zero value with precision 0 prints no digits.
    if (spec.precision >= 0) {
        spec.zero = false;
        if (static_cast<size_t>(spec.precision) > digitCount)
            precisionZeros = static_cast<size_t>(spec.precision) - digitCount;
    } else if (digitCount == 0) {
        precisionZeros = 1;  // a zero value without precision prints "0"
    }

    std::wstring_view prefix;
    if (isSigned) {
        if (negative)
            prefix = L"-";
        else if (spec.plus)
            prefix = L"+";
        else if (spec.space)
            prefix = L" ";
    }
    // A pointer gets its prefix even for null, which prints "0x0", while "#" leaves a zero
    // hexadecimal value bare. In octal "#" only makes sure of one leading zero: 8 prints "010",
    // and 0 with precision 0 prints "0".
    if (conv == L'p')
        prefix = L"0x";
    else if (spec.alt && magnitude != 0 && conv == L'x')
        prefix = L"0x";
    else if (spec.alt && magnitude != 0 && conv == L'X')
        prefix = L"0X";
    else if (spec.alt && conv == L'o' && precisionZeros == 0 && (digitCount == 0 || *start != L'0'))
        precisionZeros = 1;

    Field field;
    field.prefix = prefix;
    field.zeros = precisionZeros;
    field.body = std::wstring_view(start, digitCount);
    return EmitField(out, spec, field, true);
}

// Formats |value| in the fixed ('f') or scientific ('e') form with the given precision
// into text; answers the zeros owed behind the text when precision was too large to
// compute.
size_t FormatFloatDigits(std::string& text, double value, bool scientific, int precision)
{
    const int computed = std::min(precision, kMaxComputedPrecision);
    // The largest double has 309 digits before the point, so 400 places beyond the precision hold
    // the result and to_chars cannot run out of room.
    text.resize(static_cast<size_t>(computed) + 400);
    auto res = std::to_chars(text.data(), text.data() + text.size(), value,
                             scientific ? std::chars_format::scientific : std::chars_format::fixed, computed);
    text.resize(static_cast<size_t>(res.ptr - text.data()));
    if (computed == precision)
        return 0;
    // Precision 1200 leaves 100 zeros owed. In the fixed form they are only counted for the
    // caller, not added to the text.
    const size_t owed = static_cast<size_t>(precision - computed);
    if (!scientific)
        return owed;
    // The owed zeros belong in front of the exponent: insert them there.
    const size_t e = text.find('e');
    text.insert(e, owed, '0');
    return 0;
}

bool EmitFloat(Writer& out, Spec spec, wchar_t conv, double value)
{
    const bool upper = conv == L'E' || conv == L'G';
    // signbit and not a comparison with 0, so that negative zero keeps its "-".
    const bool negative = std::signbit(value);
    std::wstring_view prefix;
    if (negative)
        prefix = L"-";
    else if (spec.plus)
        prefix = L"+";
    else if (spec.space)
        prefix = L" ";

    if (!std::isfinite(value)) {
        Field field;
        field.prefix = prefix;
        if (std::isnan(value))
            field.body = upper ? L"NAN" : L"nan";
        else
            field.body = upper ? L"INF" : L"inf";
        // Zero padding is refused here, so "%08f" of infinity is filled with blanks instead of
        // printing "00000inf".
        return EmitField(out, spec, field, false);
    }

    const double magnitude = std::fabs(value);
    int precision = spec.precision < 0 ? 6 : spec.precision;
    bool scientific = conv == L'e' || conv == L'E';
    bool stripZeros = false;
    if (conv == L'g' || conv == L'G') {
        if (precision == 0)
            precision = 1;
        // The exponent the "e" form would show, after rounding to precision digits.
        int exponent = 0;
        // Rounding can raise the exponent, so it is read from formatted text and not computed from
        // the value: 99.99 at precision 3 becomes "1.00e+02", exponent 2. Zero keeps exponent 0.
        if (magnitude != 0) {
            std::string probe;
            FormatFloatDigits(probe, magnitude, true, std::min(precision - 1, kMaxComputedPrecision));
            const size_t e = probe.find('e');
            // from_chars takes a minus sign but no plus, so a "+" is stepped over.
            std::from_chars(probe.data() + e + (probe[e + 1] == '+' ? 2 : 1), probe.data() + probe.size(), exponent);
        }
        // For "g" the precision counts significant digits; here it becomes the count behind the
        // point. 99.99 at precision 3 has exponent 2, stays fixed with 3 - 1 - 2 = 0 and prints
        // "100"; 999.9 rounds to exponent 3 and prints "1e+03".
        if (exponent < -4 || exponent >= precision) {
            scientific = true;
            precision -= 1;
        } else {
            precision = precision - 1 - exponent;
        }
        stripZeros = !spec.alt;
    }

    std::string text;
    size_t trailingZeros = FormatFloatDigits(text, magnitude, scientific, precision);
    if (stripZeros) {
        // The owed zeros are fractional, so stripping drops them too.
        trailingZeros = 0;
        const size_t e = scientific ? text.find('e') : text.size();
        const size_t dot = text.find('.');
        // Only zeros behind a point may go; the zeros of "100" carry value. "1.50000e+10" becomes
        // "1.5e+10", and with no fraction left the point goes as well: "1.00000e+06" becomes
        // "1e+06".
        if (dot != std::string::npos && dot < e) {
            size_t last = e;
            while (last > dot + 1 && text[last - 1] == '0')
                --last;
            if (last == dot + 1)
                last = dot;
            text.erase(last, e - last);
        }
    } else if (spec.alt && text.find('.') == std::string::npos) {
        // "#" keeps the decimal point even without fractional digits.
        const size_t e = scientific ? text.find('e') : text.size();
        text.insert(e, 1, '.');
    }

    // to_chars writes plain ASCII, so widening each char is enough. The string must stay alive
    // until EmitField returns, since the field only views it.
    std::wstring body(text.begin(), text.end());
    if (upper)
        std::transform(body.begin(), body.end(), body.begin(), [](wchar_t c) { return c == L'e' ? L'E' : c; });
    Field field;
    field.prefix = prefix;
    field.body = body;
    field.trailingZeros = trailingZeros;
    return EmitField(out, spec, field, true);
}

// Reads a decimal number at *p, advancing *p; saturates instead of overflowing.
size_t ReadNumber(const wchar_t*& p)
{
    size_t n = 0;
    while (*p >= L'0' && *p <= L'9') {
        const size_t digit = static_cast<size_t>(*p - L'0');
        // Once n is SIZE_MAX it stays there, while the remaining digits are still consumed. No
        // digits at all give 0, so "%.f" has precision 0.
        n = n > (SIZE_MAX - digit) / 10 ? SIZE_MAX : n * 10 + digit;
        ++p;
    }
    return n;
}

int ClampPrecision(size_t n)
{
    return n > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

// Copies the text up to the next "%" (or the end); false when it does not fit.
bool EmitLiteral(Writer& out, const wchar_t*& p)
{
    const wchar_t* run = p;
    while (*p != 0 && *p != L'%')
        ++p;
    const auto length = static_cast<size_t>(p - run);
    // A run is written whole or not at all, never cut at the end of the buffer.
    if (!out.Reserve(length))
        return false;
    out.Put(std::wstring_view(run, length));
    out.Terminate();
    return true;
}

// Reads the flags, width, precision and size of a conversion after its "%", taking "*"
// values from the arguments; answers the conversion character, 0 when the format ends
// inside the conversion.
wchar_t ReadSpec(const wchar_t*& p, ArgList& list, Spec& spec)
{
    // Flags, width, precision and size are accepted in any order, and a later width or precision
    // replaces an earlier one. In "%08lx" the "0" sets a flag, "8" the width, "l" the size, and
    // "x" is answered.
    while (*p != 0) {
        const wchar_t c = *p++;
        switch (c) {
            case L'-': spec.left = true; break;
            case L'+': spec.plus = true; break;
            case L' ': spec.space = true; break;
            case L'#': spec.alt = true; break;
            case L'0': spec.zero = true; break;
            case L'*': {
                const int w = va_arg(list.ap, int);
                if (w < 0) {
                    spec.left = true;
                    // Negated in 64 bits, because -INT_MIN does not fit in an int.
                    spec.width = static_cast<size_t>(-static_cast<int64_t>(w));
                } else {
                    spec.width = static_cast<size_t>(w);
                }
                break;
            }
            case L'.':
                if (*p == L'*') {
                    ++p;
                    const int prec = va_arg(list.ap, int);
                    // A negative precision argument counts as none given, so the conversion's
                    // default applies.
                    spec.precision = prec < 0 ? -1 : prec;
                } else {
                    spec.precision = ClampPrecision(ReadNumber(p));
                }
                break;
            case L'h': spec.shortSize = true; break;
            case L'l': ++spec.longs; break;
            case L'q': spec.longs = 2; break;
            case L'L': spec.longDouble = true; break;
            default:
                // A character without a meaning of its own ends the spec, "%" included, which is
                // how "%%" comes to print a percent sign.
                if (c < L'1' || c > L'9')
                    return c;
                // The first digit is already consumed, and ReadNumber has to see it.
                --p;
                spec.width = ReadNumber(p);
                break;
        }
    }
    return 0;
}

bool EmitSigned(Writer& out, const Spec& spec, wchar_t conv, ArgList& list)
{
    int64_t v;
    // "D" or a single "l" is enough to read 64 bits. A short arrives widened to int and is cut
    // back to its own size: 70000 with "h" prints 4464.
    if (conv == L'D' || spec.longs > 0)
        v = va_arg(list.ap, int64_t);
    else if (spec.shortSize)
        v = static_cast<short>(va_arg(list.ap, int));
    else
        v = va_arg(list.ap, int);
    // Subtracting in unsigned arithmetic also gives the magnitude of INT64_MIN,
    // 9223372036854775808, which no int64_t can hold.
    const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return EmitInteger(out, spec, L'd', magnitude, v < 0, true);
}

bool EmitUnsigned(Writer& out, const Spec& spec, wchar_t conv, ArgList& list)
{
    uint64_t v;
    if (conv == L'U' || conv == L'O' || spec.longs > 0)
        v = va_arg(list.ap, uint64_t);
    else if (spec.shortSize)
        v = static_cast<unsigned short>(va_arg(list.ap, unsigned int));
    else
        v = va_arg(list.ap, unsigned int);
    // The capitals "U" and "O" only chose the 64-bit size and print like the small letters. "X"
    // passes through, as its case decides the digits.
    const wchar_t base = conv == L'U' ? L'u' : conv == L'O' ? L'o' : conv;
    return EmitInteger(out, spec, base, v, false, false);
}

bool EmitString(Writer& out, const Spec& spec, ArgList& list)
{
    const wchar_t* s = va_arg(list.ap, const wchar_t*);
    if (s == nullptr)
        s = L"<NULL>";
    size_t length = 0;
    // With a precision at most that many characters are read, so the text need not be terminated
    // within them. The text for null is cut too: "%.3s" prints "<NU".
    if (spec.precision >= 0) {
        const size_t limit = static_cast<size_t>(spec.precision);
        while (length < limit && s[length] != 0)
            ++length;
    } else {
        length = std::wcslen(s);
    }
    Field field;
    field.body = std::wstring_view(s, length);
    // The "0" flag pads text as well: "%05s" of "ab" prints "000ab".
    return EmitField(out, spec, field, true);
}

// "%n": stores the count written so far.
void StoreCount(const Writer& out, const Spec& spec, ArgList& list)
{
    // The argument is taken even when it is null, so that the following conversions read their
    // own. The size flags must match the variable, because they choose how many bytes are stored.
    void* target = va_arg(list.ap, void*);
    if (target == nullptr)
        return;
    const size_t count = out.Count();
    if (spec.longs > 0)
        *static_cast<int64_t*>(target) = static_cast<int64_t>(count);
    else if (spec.shortSize)
        *static_cast<short*>(target) = static_cast<short>(count);
    else
        *static_cast<int*>(target) = static_cast<int>(count);
}

// One conversion with its argument; false when its text does not fit.
bool EmitConversion(Writer& out, const Spec& spec, wchar_t conv, ArgList& list)
{
    switch (conv) {
        case L'd':
        case L'i':
        case L'D': return EmitSigned(out, spec, conv, list);
        case L'u':
        case L'U':
        case L'o':
        case L'O':
        case L'x':
        case L'X': return EmitUnsigned(out, spec, conv, list);
        case L'p': {
            const void* v = va_arg(list.ap, void*);
            return EmitInteger(out, spec, L'p', reinterpret_cast<uintptr_t>(v), false, false);
        }
        case L'c': {
            const wchar_t ch = static_cast<wchar_t>(va_arg(list.ap, int));
            Field field;
            field.body = std::wstring_view(&ch, 1);
            return EmitField(out, spec, field, true);
        }
        case L's': return EmitString(out, spec, list);
        case L'e':
        case L'E':
        case L'f':
        case L'g':
        case L'G': {
            // A long double must be fetched as its own type to keep the list in step; its value is
            // then narrowed to double before formatting.
            const double v =
                spec.longDouble ? static_cast<double>(va_arg(list.ap, long double)) : va_arg(list.ap, double);
            return EmitFloat(out, spec, conv, v);
        }
        case L'n': StoreCount(out, spec, list); return true;
        // An unknown letter takes no argument, so later conversions still meet theirs, and it is
        // padded to the width like other text.
        default: {
            Field field;
            field.body = std::wstring_view(&conv, 1);
            return EmitField(out, spec, field, true);
        }
    }
}

}  // namespace

int _IntWvsprintf(wchar_t* buffer, size_t size, const wchar_t* format, va_list args)
{
    // Built before the checks, so a null format still leaves an empty string in a buffer of
    // nonzero size.
    Writer out(buffer, size);
    if (size == 0)
        return -1;
    if (format == nullptr)
        return 0;
    ArgList list;
    // Working on a copy keeps the caller's list where it was. The loop below has no return in it,
    // so va_end is always reached.
    va_copy(list.ap, args);
    bool ok = true;
    const wchar_t* p = format;
    while (ok && *p != 0) {
        if (*p != L'%') {
            ok = EmitLiteral(out, p);
            continue;
        }
        ++p;
        Spec spec;
        const wchar_t conv = ReadSpec(p, list, spec);
        // This is no failure: "abc%5" prints "abc" and answers 3.
        if (conv == 0)
            break;  // the format ended inside a conversion
        // Decided only after the whole spec is read, since "-" may follow "0" or come from a
        // negative "*" width.
        if (spec.left)
            spec.zero = false;  // "-" wins over "0"
        ok = EmitConversion(out, spec, conv, list);
    }
    va_end(list.ap);
    return ok ? static_cast<int>(out.Count()) : -1;
}

int _IntWsprintf(wchar_t* buffer, size_t size, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = _IntWvsprintf(buffer, size, format, args);
    va_end(args);
    return result;
}

std::wstring KwzWidenStringConversions(const wchar_t* format)
{
    std::wstring text = format != nullptr ? format : L"";
    // Each letter has its own pass. Only a "%" directly before the letter matches, so "%5s" stays
    // as it is. The first pass leaves "%ls", which the second cannot match.
    for (const wchar_t* from : {L"%s", L"%c"}) {
        const wchar_t letter = from[1];
        const wchar_t to[] = {L'%', L'l', letter, 0};
        size_t pos = 0;
        while ((pos = text.find(from, pos)) != std::wstring::npos) {
            text.replace(pos, 2, to);
            pos += 3;
        }
    }
    return text;
}

int _IntVswprintf(wchar_t* buffer, const wchar_t* format, va_list args)
{
    return std::vswprintf(buffer, KWZ_SWPRINTF_LIMIT, format, args);
}

int _IntSwprintf(wchar_t* buffer, const wchar_t* format, ...)
{
    // The rewriting only inserts "l", so the arguments keep their number and order. The text must
    // outlive the vswprintf call, which reads it through c_str().
    const std::wstring widened = KwzWidenStringConversions(format);
    va_list args;
    va_start(args, format);
    const int result = std::vswprintf(buffer, KWZ_SWPRINTF_LIMIT, widened.c_str(), args);
    va_end(args);
    return result;
}
