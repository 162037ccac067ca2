// Colour and date texts of the foreign files.
#include "filters/library/PlvImportValues.h"

#include <gtest/gtest.h>

#include "foundation/CKwzTime.h"

namespace {

TEST(ImportValues, ColourTexts)
{
    struct Case {
        const wchar_t* text;
        bool read;
        uint32_t argb;
    };
    // Six digits get the alpha FF and eight keep their own, so "#00ff7f" reads as FF00FF7F; the
    // leading # may be left out. "0x123456" has eight characters and fails on its x, not on its
    // length.
    const Case cases[] = {
        {L"80FF0000", true, 0x80FF0000},
        {L"#00ff7f", true, 0xFF00FF7F},
        {L"123ABC", true, 0xFF123ABC},
        {L"#80FF0000", true, 0x80FF0000},
        {L"#12345", false, 0},
        {L"12345G", false, 0},
        {L"", false, 0},
        {L"#", false, 0},
        {L"0x123456", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects 7, so a refused text that still writes to its output is caught by the
        // second check.
        uint32_t argb = 7;
        EXPECT_EQ(PlvImportColorText(c.text, &argb), c.read) << std::wstring(c.text);
        EXPECT_EQ(argb, c.read ? c.argb : 7u) << std::wstring(c.text);
    }
    EXPECT_FALSE(PlvImportColorText(nullptr, nullptr));
    // The packed colour is always opaque.
    EXPECT_EQ(PlvImportPackedColor(0x80123456), 0x00FF0000FF123456ull);
}

TEST(ImportValues, DateTextsOfExactlySixNumbers)
{
    const int64_t expected = CKwzTime(2021, 3, 4, 5, 6, 7).GetTime();
    EXPECT_EQ(PlvImportDateText(L"2021-03-04T05:06:07", L"-T:"), expected);
    EXPECT_EQ(PlvImportDateText(L"2021/3/4 5:6:7", L"/ :"), expected);
    // Each of these must give 0: too few or too many numbers, a letter among the digits, nothing
    // at all, a trailing Z, or a first number of thirteen digits.
    for (const wchar_t* text : {L"2021-03-04", L"2021-03-04T05:06:07:08", L"2021-03-04T05:06:0x", L"", L"a-b-c-d-e-f",
                                L"2021-03-04T05:06:07Z", L"1234567890123-1-1-1-1-1"})
        EXPECT_EQ(PlvImportDateText(text, L"-T:"), 0) << std::wstring(text);
    EXPECT_EQ(PlvImportDateText(nullptr, L"-"), 0);
}

}  // namespace
