// The hand-written decimal forms against the C formatter they stand in for: the same
// characters for every value tried, ties and signs included.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cwchar>
#include <limits>
#include <string>

#include "foundation/KwzFormat.h"
#include "foundation/KwzPlatform.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/archive/DecimalText.h"

namespace {

std::wstring Formatted(const wchar_t* format, auto... values)
{
    wchar_t text[128];
    _IntWsprintf(text, 128, format, values...);
    return text;
}

std::wstring Fixed(float value, int decimals)
{
    wchar_t text[64];
    const size_t length = WriteFixedDecimal(value, decimals, text);
    EXPECT_EQ(length, std::wcslen(text));
    return text;
}

TEST(DecimalText, FixedDecimalsMatchTheFormatter)
{
    // Exact halves round to the even digit; negative zero and values rounding to zero keep
    // their sign; subnormals, the largest handled values and the ones handed over.
    const float named[] = {0.0f,
                           -0.0f,
                           0.0625f,
                           0.1875f,
                           2.5f,
                           3.5f,
                           -2.5f,
                           0.0005f,
                           -0.0004f,
                           1.0625f,
                           524288.0625f,
                           1e-45f,
                           1.17e-38f,
                           999999.9f,
                           9.99999e11f,
                           1e12f,
                           -1e13f,
                           std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (float value : named)
        for (int decimals = 0; decimals <= 7; ++decimals)
            EXPECT_EQ(Fixed(value, decimals), Formatted(L"%.*f", decimals, static_cast<double>(value)))
                << value << " to " << decimals;
    // A sweep over the bit patterns of both signs, from subnormals past the handled range.
    int differing = 0;
    for (uint64_t bits = 0; bits < 0x80000000u; bits += 65521) {
        for (uint32_t sign : {0u, 0x80000000u}) {
            const float value = std::bit_cast<float>(static_cast<uint32_t>(bits) | sign);
            for (int decimals : {0, 2, 3, 6})
                differing += Fixed(value, decimals) != Formatted(L"%.*f", decimals, static_cast<double>(value)) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(DecimalText, WholeNumbersMatchTheFormatter)
{
    for (int64_t value : {int64_t{0}, int64_t{7}, int64_t{-7}, int64_t{100}, int64_t{-21474836},
                          int64_t{std::numeric_limits<int32_t>::min()}, std::numeric_limits<int64_t>::max(),
                          std::numeric_limits<int64_t>::min()}) {
        wchar_t text[24];
        EXPECT_EQ(std::wstring(text, WriteWholeNumber(value, text)), Formatted(L"%lld", static_cast<long long>(value)));
        EXPECT_EQ(std::wstring(text), Formatted(L"%lld", static_cast<long long>(value)));
    }
}

// Lengths as the block wrote them with the C formatter, from the same single-precision
// quotient of the rounded hundredths.
std::wstring FormerLength(int32_t value, int unit)
{
    static const struct {
        const wchar_t* suffix;
        int32_t a;
        int32_t b;
    } units[] = {
        {L"pt", 1, 100},  {L"ch", 1, 500},    {L"cm", 100, 283465}, {L"mm", 1000, 283465},
        {L"\"", 1, 7200}, {L"px", 132, 7200}, {L"pi", 1, 1200},     {L"geup", 34, 2400},
    };
    const auto& row = units[unit];
    const int32_t d = _IntMulDiv(static_cast<int32_t>(static_cast<uint32_t>(int64_t{value} * 100)), row.a, row.b);
    const float f = static_cast<float>(d) / 100.0f;
    if (d % 10 != 0)
        return Formatted(L"%.3f%s", static_cast<double>(f), row.suffix);
    if (d % 100 != 0)
        return Formatted(L"%.2f%s", static_cast<double>(f), row.suffix);
    return Formatted(L"%d%s", d / 100, row.suffix);
}

TEST(DecimalText, LengthsAreWrittenAsTheFormatterWroteThem)
{
    CKwzXMLBlock block;
    int differing = 0;
    for (int unit = 0; unit < 8; ++unit) {
        // Every small length, then a sweep to the ends of the range, where the quotient
        // loses digits to single precision.
        for (int32_t value = -3000; value <= 30000; ++value)
            differing += block._PlvUnitToString(value, unit) != FormerLength(value, unit) ? 1 : 0;
        for (int64_t value = std::numeric_limits<int32_t>::min(); value <= std::numeric_limits<int32_t>::max();
             value += 104729) {
            const auto length = static_cast<int32_t>(value);
            differing += block._PlvUnitToString(length, unit) != FormerLength(length, unit) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
