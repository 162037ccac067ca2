#include "storage/archive/DecimalText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "foundation/KwzFormat.h"

namespace {

constexpr size_t kTextSize = 64;
constexpr float kLargest = 1e12f;
constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// |value| times 10^decimals, rounded to the nearest integer, a half to the even one. The
// value is mantissa * 2^exponent exactly; the product stays below 2^64 for |value|
// below 1e12 and six decimals.
uint64_t ScaledMagnitude(float value, int decimals)
{
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    const uint64_t mantissa = biased != 0 ? (bits & 0x7FFFFF) | 0x800000 : bits & 0x7FFFFF;
    const int exponent = (biased != 0 ? biased : 1) - 150;
    const uint64_t scaled = mantissa * kPowersOfTen[decimals];
    if (exponent >= 0)
        return scaled << exponent;
    const int shift = -exponent;
    if (shift >= 64)
        return 0;
    const uint64_t whole = scaled >> shift;
    const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    return rest > half || (rest == half && (whole & 1) != 0) ? whole + 1 : whole;
}

// Writes the digits of number, at least `least` of them, backwards from end; answers
// where they start.
wchar_t* DigitsBackwards(uint64_t number, int least, wchar_t* end)
{
    int written = 0;
    do {
        *--end = static_cast<wchar_t>(L'0' + number % 10);
        number /= 10;
        ++written;
    } while (number != 0 || written < least);
    return end;
}

// Copies [start, end) into out, terminated; answers its length.
size_t CopyOut(const wchar_t* start, const wchar_t* end, wchar_t* out)
{
    size_t length = 0;
    while (start != end)
        out[length++] = *start++;
    out[length] = 0;
    return length;
}

}  // namespace

size_t WriteWholeNumber(int64_t value, wchar_t* out)
{
    wchar_t digits[kTextSize];
    wchar_t* const end = digits + kTextSize;
    // The magnitude in unsigned arithmetic: the most negative value has no positive twin.
    const uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    wchar_t* start = DigitsBackwards(magnitude, 1, end);
    if (value < 0)
        *--start = L'-';
    return CopyOut(start, end, out);
}

size_t WriteFixedDecimal(float value, int decimals, wchar_t* out)
{
    if (!std::isfinite(value) || std::fabs(value) >= kLargest || decimals < 0 || decimals > 6)
        return static_cast<size_t>(
            std::max(0, _IntWsprintf(out, kTextSize, L"%.*f", decimals, static_cast<double>(value))));
    const uint64_t scaled = ScaledMagnitude(value, decimals);
    const uint64_t unit = kPowersOfTen[decimals];
    wchar_t digits[kTextSize];
    wchar_t* const end = digits + kTextSize;
    wchar_t* start = end;
    if (decimals > 0) {
        start = DigitsBackwards(scaled % unit, decimals, start);
        *--start = L'.';
    }
    start = DigitsBackwards(scaled / unit, 1, start);
    if (std::signbit(value))
        *--start = L'-';
    return CopyOut(start, end, out);
}
