/*
 * Exercises one typography facade per test: counted copies of font records, questions about
 * installed fonts, character classes and cached font faces. The font tests need a catalogue on the
 * host that holds DejaVu Sans, so most of them first assert that GetCatalog answers something.
 * Name questions write into a buffer the caller owns, and the tests pre-fill such buffers to tell
 * a refusal from an answer. FontExist then serves as the judge of names that depend on the machine
 * and cannot be spelled out in the test.
 */
#include "drawing/facade/PresentTypography.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "foundation/KwzCharClass.h"

namespace {

// A copy starts with one holder and each release takes one away. ReleaseFontRecord answers true
// only on the call that drops the last holder, so the copy must not be touched after that; null
// answers false.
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
    // The downcast relies on CreateFontRecord allocating the larger counted type and handing it
    // out as its base.
    auto* counted = static_cast<PresentFontRecordCopy*>(copy);
    EXPECT_EQ(counted->refCount, 1);
    EXPECT_EQ(counted->second, 1u);
    // Writing 2 stands for a second holder: the first release goes from 2 to 1 and answers false,
    // the next one ends the copy.
    counted->refCount = 2;
    EXPECT_FALSE(typography.ReleaseFontRecord(copy)) << "still held";
    EXPECT_EQ(counted->refCount, 1);
    EXPECT_TRUE(typography.ReleaseFontRecord(copy));
    EXPECT_FALSE(typography.ReleaseFontRecord(nullptr));
}

TEST(PresentTypographyTest, DefaultNameIsAnInstalledFamilyAndFitsTheBuffer)
{
    PresentTypography typography;
    ASSERT_NE(typography.GetCatalog(), nullptr);
    wchar_t whole[PRESENT_FONT_NAME_CAPACITY];
    typography.GetDefaultFontName(0, whole, PRESENT_FONT_NAME_CAPACITY);
    EXPECT_TRUE(typography.FontExist(0, whole)) << whole;
    typography.GetDefaultFontName(1, whole, PRESENT_FONT_NAME_CAPACITY);
    EXPECT_TRUE(typography.FontExist(1, whole)) << whole;
    wchar_t buffer[8];
    // The fill character shows exactly which cells a call wrote.
    std::wmemset(buffer, L'#', 8);
    typography.GetDefaultFontName(0, buffer, 0);
    EXPECT_EQ(buffer[0], L'#') << "no room, nothing written";
    typography.GetDefaultFontName(1, buffer, 5);
    // whole holds the name for argument 1 here, because the second call above overwrote the first
    // answer. A capacity of 5 leaves four characters and the terminator, so the name is cut to its
    // first four.
    EXPECT_EQ(std::wstring(buffer), std::wstring(whole).substr(0, 4));
    // Cell 5 is the first one past the stated capacity and must keep its fill.
    EXPECT_EQ(buffer[5], L'#');
}

TEST(PresentTypographyTest, FontServicesAnswerFromTheCatalog)
{
    PresentTypography typography;
    ASSERT_NE(typography.GetCatalog(), nullptr);
    EXPECT_TRUE(typography.FontExist(0, L"DejaVu Sans"));
    // Family names match without regard to case.
    EXPECT_TRUE(typography.FontExist(0, L"dejavu sans"));
    EXPECT_FALSE(typography.FontExist(0, L"No Such Face"));
    EXPECT_FALSE(typography.FontExist(0, L""));

    // Each name answer is an installed family, or 0 with the buffer untouched.
    const struct {
        const char* row;
        // The lambdas capture nothing, so they convert to plain function pointers and one table
        // can drive both methods.
        int32_t (*ask)(PresentTypography&, const wchar_t*, wchar_t*);
        const wchar_t* name;
        bool answered;
    } cases[] = {
        {"generic name", [](PresentTypography& t, const wchar_t* n, wchar_t* b) { return t.GetSystemFontName(n, b); },
         L"sans-serif", true},
        {"family is no system name",
         [](PresentTypography& t, const wchar_t* n, wchar_t* b) { return t.GetSystemFontName(n, b); }, L"DejaVu Sans",
         false},
        {"missing family's substitute",
         [](PresentTypography& t, const wchar_t* n, wchar_t* b) { return t.GetSubstFontNameSimple(n, b); },
         L"No Such Face", true},
        {"installed family needs none",
         [](PresentTypography& t, const wchar_t* n, wchar_t* b) { return t.GetSubstFontNameSimple(n, b); },
         L"DejaVu Sans", false},
    };
    for (const auto& c : cases) {
        // The marker text must survive a 0 answer, so a caller may preset a fallback name in the
        // buffer.
        wchar_t buffer[PRESENT_FONT_NAME_CAPACITY] = L"untouched";
        EXPECT_EQ(c.ask(typography, c.name, buffer), c.answered ? 1 : 0) << c.row;
        if (c.answered) {
            EXPECT_TRUE(typography.FontExist(0, buffer)) << c.row << ": " << buffer;
        } else {
            EXPECT_EQ(std::wstring(buffer), L"untouched") << c.row;
        }
    }

    wchar_t base[PRESENT_FONT_NAME_CAPACITY] = {};
    uint16_t weight = 0;
    // The style words are taken off the end and the rest must be an installed family. A name
    // without style words answers 0, and so does a styled name whose family is missing.
    ASSERT_EQ(typography.GetBaseFontName(L"DejaVu Sans Bold Oblique", base, &weight), 1);
    EXPECT_EQ(std::wstring(base), L"DejaVu Sans");
    EXPECT_GT(weight, 100);
    EXPECT_EQ(typography.GetBaseFontName(L"DejaVu Sans", base, &weight), 0);
    EXPECT_EQ(typography.GetBaseFontName(L"No Such Face Bold", base, &weight), 0);

    // The class candidates walk the catalogue's ranking, each once, and end.
    uint32_t first = 0xFFFFFFFF;
    // The two counters are the walk's cursor, kept by the caller and passed back unchanged. From
    // 0xFFFFFFFF and 0, the first answer leaves 0 and 1, the second 1 and 2, and so on.
    uint32_t second = 0;
    std::vector<std::wstring> candidates;
    wchar_t candidate[PRESENT_FONT_NAME_CAPACITY];
    while (typography.GetSubstClassFontNameSimple(1, L"No Such Face", candidate, &first, &second) == 1) {
        // Bounds the loop, so that a walk that never ends fails the test instead of hanging it.
        ASSERT_LE(candidates.size(), PresentTypography::kMaxCandidates);
        candidates.push_back(candidate);
        EXPECT_EQ(first, candidates.size() - 1);
        EXPECT_EQ(second, candidates.size());
    }
    EXPECT_FALSE(candidates.empty());
    // A set drops duplicates, so equal sizes mean that no family came up twice.
    EXPECT_EQ(std::set<std::wstring>(candidates.begin(), candidates.end()).size(), candidates.size());
}

TEST(PresentTypographyTest, CharClassesTakeTheLowSixteenBits)
{
    PresentTypography typography;
    // 0x1AC00 with its upper bits dropped is 0xAC00, so both calls must give the same class.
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
    // Equal pointers prove that the second request was served from the cache; another size has a
    // face of its own.
    EXPECT_EQ(typography.FindFace(entry, 18), face);
    EXPECT_NE(typography.FindFace(entry, 19), face);
    // The default face resolves to an installed one; an empty name has none.
    std::wcscpy(entry.faceName, PresentTypography::kDefaultFontName);
    EXPECT_NE(typography.FindFace(entry, 18), nullptr);
    entry.faceName[0] = L'\0';
    EXPECT_EQ(typography.FindFace(entry, 18), nullptr);
}

}  // namespace
