#include "drawing/facade/PresentTypography.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "foundation/KwzCharClass.h"

namespace {

TEST(PresentTypographyTest, FontRecordCopiesAreCounted)
{
    PresentTypography typography;
    PresentFontRecord record;
    record.entries[1].height = -1024;
    std::wcscpy(record.entries[1].faceName, L"NanumGothic");
    EXPECT_EQ(typography.CreateFontRecord(nullptr), nullptr);
    PresentFontRecord* copy = typography.CreateFontRecord(&record);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->entries[1].height, -1024);
    EXPECT_EQ(std::wstring(copy->entries[1].faceName), L"NanumGothic");
    auto* counted = static_cast<PresentFontRecordCopy*>(copy);
    EXPECT_EQ(counted->refCount, 1);
    EXPECT_EQ(counted->second, 1u);
    counted->refCount = 2;
    EXPECT_FALSE(typography.ReleaseFontRecord(copy)) << "still held";
    EXPECT_EQ(counted->refCount, 1);
    EXPECT_TRUE(typography.ReleaseFontRecord(copy));
    EXPECT_FALSE(typography.ReleaseFontRecord(nullptr));
}

TEST(PresentTypographyTest, DefaultNameFitsTheBuffer)
{
    PresentTypography typography;
    wchar_t buffer[8];
    std::wmemset(buffer, L'#', 8);
    typography.GetDefaultFontName(0, buffer, 0);
    EXPECT_EQ(buffer[0], L'#') << "no room, nothing written";
    typography.GetDefaultFontName(1, buffer, 5);
    EXPECT_EQ(std::wstring(buffer), L"Aria");
    EXPECT_EQ(buffer[5], L'#');
    wchar_t whole[32];
    typography.GetDefaultFontName(0, whole, 32);
    EXPECT_EQ(std::wstring(whole), L"ArialUnicodeMS");
}

TEST(PresentTypographyTest, FixedAnswersAndCharClasses)
{
    PresentTypography typography;
    wchar_t buffer[4] = L"ab";
    EXPECT_TRUE(typography.FontExist(0, L"No Such Face"));
    EXPECT_EQ(typography.GetSystemFontName(L"x", buffer), 0);
    EXPECT_EQ(typography.GetSubstFontNameSimple(L"x", buffer), 0);
    EXPECT_EQ(std::wstring(buffer), L"ab");
    // Only the low 16 bits count.
    EXPECT_EQ(typography.GetCharClass(0x1AC00), _IntGetCharClass(static_cast<wchar_t>(0xAC00)));
    EXPECT_EQ(typography.GetCharClass(L'A'), _IntGetCharClass(L'A'));
}

TEST(PresentTypographyTest, FacesAreCachedByNameAndSize)
{
    PresentTypography typography;
    ASSERT_NE(typography.GetCatalog(), nullptr);
    PresentFontEntry entry;
    std::wcscpy(entry.faceName, L"DejaVu Sans");
    const CFontFace* face = typography.FindFace(entry, 18);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(face->PointSize(), 18);
    EXPECT_EQ(typography.FindFace(entry, 18), face);
    EXPECT_NE(typography.FindFace(entry, 19), face);
    // The default face resolves to an installed one; an empty name has none.
    std::wcscpy(entry.faceName, PresentTypography::kDefaultFontName);
    EXPECT_NE(typography.FindFace(entry, 18), nullptr);
    entry.faceName[0] = L'\0';
    EXPECT_EQ(typography.FindFace(entry, 18), nullptr);
}

}  // namespace
