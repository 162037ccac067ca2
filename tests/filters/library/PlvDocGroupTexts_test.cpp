// The library's texts and the two that carry values.
#include "filters/library/PlvDocGroupTexts.h"

#include <gtest/gtest.h>

#include "foundation/KwzPathVar.h"
#include "tests/engine/support/FakeHostTable.h"

namespace {

// Checks the texts the library asks its host for, two of which need work after the fetch: the
// attachment limit is parsed as a number, and the path of the unknown icon has its variables
// replaced. A FakeHostTable stands in for the host, and each test sets its strings before calling
// the function that reads them.
TEST(DocGroupTexts, TheAttachmentLimitFallsBackUnlessAPositiveNumber)
{
    struct Case {
        const char* name;
        const wchar_t* text;  // empty: the host has no such text
        uint64_t size;
    };
    // The whole text must be a number, so "12 MB" falls back despite its leading digits. Twenty
    // nines exceed 64 bits and fall back too, while nineteen nines fit an unsigned 64-bit value,
    // though not a signed one.
    const Case cases[] = {
        {"Missing", L"", PLV_DOCGROUP_ATTACH_MAX_DEFAULT},
        {"Given", L"1048576", 1048576},
        {"Zero", L"0", PLV_DOCGROUP_ATTACH_MAX_DEFAULT},
        {"Negative", L"-5", PLV_DOCGROUP_ATTACH_MAX_DEFAULT},
        {"Words", L"12 MB", PLV_DOCGROUP_ATTACH_MAX_DEFAULT},
        {"Overflowing", L"99999999999999999999", PLV_DOCGROUP_ATTACH_MAX_DEFAULT},
        {"LargestTaken", L"9999999999999999999", 9999999999999999999ull},
    };
    for (const Case& c : cases) {
        FakeHostTable host;
        host.strings["PV_DOCGROUP_IDS_ATTACHMAXSIZE"] = c.text;
        EXPECT_EQ(PlvDocGroupAttachMaxSize(), c.size) << c.name;
    }
}

TEST(DocGroupTexts, AMissingTextIsEmpty)
{
    FakeHostTable host;
    host.strings = {{"PV_DOCGROUP_IDS_UNKNOWN_ICON_PATH", L""}, {"PV_DOCGROUP_IDS_EMPTY_SHEET_NAME", L"Imported"}};
    EXPECT_EQ(PlvDocGroupUnknownIconPath(), L"");
    EXPECT_EQ(PlvDocGroupSheetTitle(), L"Imported");
}

TEST(DocGroupTexts, TheUnknownIconPictureIsFoundThroughThePathVariables)
{
    FakeHostTable host;
    ASSERT_TRUE(_IntAddPathVar(L"ShippedForTest", L"/shipped/contents"));
    host.strings["PV_DOCGROUP_IDS_UNKNOWN_ICON_PATH"] = L"${ShippedForTest}/BuiltIn/Unknown.png";
    EXPECT_EQ(PlvDocGroupUnknownIconPath(), L"/shipped/contents/BuiltIn/Unknown.png");
    // Removed again so that the variable does not outlast this test.
    EXPECT_TRUE(_IntRemovePathVar(L"ShippedForTest"));
    host.strings["PV_DOCGROUP_IDS_UNKNOWN_ICON_PATH"] = L"/elsewhere/unknown.png";
    EXPECT_EQ(PlvDocGroupUnknownIconPath(), L"/elsewhere/unknown.png");
}

}  // namespace
