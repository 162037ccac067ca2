// The paper list: the fixed entries, matching a size to a paper, and the user papers in
// the settings registry.
#include "engine/styles/resources/CPlvPaperList.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "params/registry/XMLRegistry.h"
#include "tests/engine/styles/support/StylesTestEnv.h"

namespace {

// Both helpers open this key under kSystem, and it has to be the one the list itself uses, or the
// tests would read and write beside it.
const wchar_t kKey[] = L"PLV\\UserDefPaper\\Paper\\";

// One value fills each margin. The zeroed struct and the copy limit of one less than the buffer
// keep the name terminated even when it is too long.
_tagKWZPAPERINFO Paper(const wchar_t* name, int32_t width, int32_t height, int32_t margin, uint8_t flag)
{
    _tagKWZPAPERINFO paper{};
    std::wcsncpy(paper.name, name, KWZ_PAPER_NAME_SIZE - 1);
    paper.width = width;
    paper.height = height;
    for (int32_t& m : paper.margins)
        m = margin;
    paper.flag = flag;
    return paper;
}

// Reads through its own key object instead of the list, so the tests see the stored form; a count
// comes back as text, such as "2".
std::wstring RegistryText(const wchar_t* name)
{
    CommonMain::XMLRegistry key(kKey, CommonMain::XMLRegistry::kSystem);
    std::wstring text;
    key.QueryString(name, text);
    return text;
}

}  // namespace

class PaperList : public RegistryFolder {
protected:
    // The user papers as the registry holds them.
    static void Store(int count, std::initializer_list<const wchar_t*> values)
    {
        // The count is written as given and not taken from the values, so a test can announce more
        // papers than can be read. The values are numbered from Paper0.
        CommonMain::XMLRegistry key(kKey, CommonMain::XMLRegistry::kSystem);
        key.SetInt(L"Count", count);
        int i = 0;
        for (const wchar_t* value : values)
            key.SetString((L"Paper" + std::to_wstring(i++)).c_str(), value);
    }

    EngineTextScope m_texts;
};

TEST_F(PaperList, NewListHoldsA4AndTheUserSizeEntry)
{
    CPlvPaperList list;
    // With nothing stored the list has A4 at 0 and the user size entry at 1, and the built-in
    // count leaves the latter out. User papers therefore start at index 2.
    EXPECT_EQ(list.GetPaperCount(), 2);
    EXPECT_EQ(list.GetBuiltInCount(), 1);
    EXPECT_EQ(list.FindPaperByName(L"<ENGINE_IDS_PAPER_A4>"), 0);
    EXPECT_EQ(list.FindPaperByName(L"<ENGINE_IDS_PAPER_USER>"), 1);
    EXPECT_EQ(list.FindPaperByName(nullptr), -1);
    _tagKWZPAPERINFO a4{};
    ASSERT_TRUE(list.GetPaperInfo(0, &a4));
    // Sizes are in hundredths of a point: 210 mm is about 595.3 points, and the 10 mm margin is
    // 28.35 points, hence 2835.
    EXPECT_EQ(a4.width, 59529);
    EXPECT_EQ(a4.height, 84188);
    EXPECT_EQ(a4.margins[3], 2835);
    EXPECT_EQ(a4.flag, 0);
    EXPECT_FALSE(list.GetPaperInfo(2, &a4));
    EXPECT_EQ(list.GetPaperInfoPtr(-1), nullptr);

    // A short buffer takes what fits, without a terminator.
    wchar_t name[6] = {L'x', L'x', L'x', L'x', L'x', L'x'};
    ASSERT_TRUE(list.GetPaperName(0, name, 4));
    // The length is passed explicitly because there is no terminator to stop at. The fifth
    // character is still x, so nothing was written beyond the four allowed.
    EXPECT_EQ(std::wstring(name, 5), L"<ENGx");
    EXPECT_FALSE(list.GetPaperName(0, name, 0));
    EXPECT_FALSE(list.GetPaperName(2, name, 4));
}

TEST_F(PaperList, FindPaperPrefersUserPapersEqualInMarginsAndFlag)
{
    CPlvPaperList list;
    const struct {
        const char* name;
        _tagKWZPAPERINFO paper;
        int32_t index;
    } fixed[] = {
        {"within the tolerance of A4", Paper(L"", 59535, 84180, 0, 0), 0},
        {"too wide for A4", Paper(L"", 60000, 84188, 0, 0), 1},
        {"just beyond", Paper(L"", 59529 + 15, 84188, 0, 0), 1},
    };
    // Differences of 6 and 8 still match A4, while 15 does not. The rows have margins of 0 against
    // A4's 2835, so margins don't count for a fixed entry. Without a match the answer is 1, the
    // user size entry, as it is for null.
    for (const auto& row : fixed)
        EXPECT_EQ(list.FindPaper(&row.paper, 0), row.index) << row.name;
    EXPECT_EQ(list.FindPaper(nullptr, 0), 1);

    const _tagKWZPAPERINFO flagged = Paper(L"A4 flagged", 59529, 84188, 2835, 1);
    const _tagKWZPAPERINFO plain = Paper(L"A4 plain", 59529, 84188, 2835, 0);
    ASSERT_TRUE(list.AddPaper(&flagged));
    ASSERT_TRUE(list.AddPaper(&plain));
    // Both user papers have A4's size and margins, so only the flag separates index 2 from 3. In
    // both calls the second argument is the opposite of the paper's flag, yet the paper's own flag
    // decides.
    EXPECT_EQ(list.FindPaper(&plain, 1), 3);
    EXPECT_EQ(list.FindPaper(&flagged, 0), 2);
    const _tagKWZPAPERINFO otherMargins = Paper(L"", 59529, 84188, 100, 0);
    // Margins of 100 equal neither user paper's 2835, so the search falls back to the fixed A4
    // entry.
    EXPECT_EQ(list.FindPaper(&otherMargins, 0), 0);
    EXPECT_FALSE(list.AddPaper(nullptr));
}

TEST_F(PaperList, UserPapersPersistInTheRegistry)
{
    {
        // The inner scope destroys this list before the next one is built, so what the second list
        // holds can only have come from the registry.
        CPlvPaperList list;
        EXPECT_FALSE(list.Reload());
        // 215.9 x 279.4 mm with margins of 10 mm.
        const _tagKWZPAPERINFO letter = Paper(L"Letter", 61200, 79200, 2835, 0);
        const _tagKWZPAPERINFO odd = Paper(L"Odd [::] name", 1000, 2000, -1, 1);
        ASSERT_TRUE(list.AddPaper(&letter));
        ASSERT_TRUE(list.AddPaper(&odd));
        ASSERT_TRUE(list.SaveUserPapers());
    }
    EXPECT_EQ(RegistryText(L"Count"), L"2");
    // The stored form is the name, the mark, then width, height, four margins and the flag, each
    // ended by a semicolon, the last one too.
    EXPECT_EQ(RegistryText(L"Paper0"), L"Letter[::]61200;79200;2835;2835;2835;2835;0;");

    CPlvPaperList list;
    ASSERT_EQ(list.GetPaperCount(), 4);
    EXPECT_EQ(std::wstring(list.GetPaperInfoPtr(2)->name), L"Letter");
    const _tagKWZPAPERINFO* odd = list.GetPaperInfoPtr(3);
    // The name contains the mark itself. A split at the first mark would cut it to "Odd " and
    // leave text where the width belongs.
    EXPECT_EQ(std::wstring(odd->name), L"Odd [::] name");
    EXPECT_EQ(odd->margins[1], -1);
    EXPECT_EQ(odd->flag, 1);

    // The fixed entries stay; removing changes the registry only when saved.
    EXPECT_FALSE(list.RemovePaper(0));
    EXPECT_FALSE(list.RemovePaper(1));
    EXPECT_FALSE(list.RemovePaper(4));
    ASSERT_TRUE(list.RemovePaper(2));
    EXPECT_EQ(std::wstring(list.GetPaperInfoPtr(2)->name), L"Odd [::] name");
    // Reloading drops the unsaved removal and brings the count back to 4. The same removal
    // followed by a save leaves 3.
    ASSERT_TRUE(list.Reload());
    EXPECT_EQ(list.GetPaperCount(), 4);
    list.RemovePaper(2);
    ASSERT_TRUE(list.SaveUserPapers());
    ASSERT_TRUE(list.Reload());
    EXPECT_EQ(list.GetPaperCount(), 3);
}

TEST_F(PaperList, StoredPapersThatDoNotParseAreSkipped)
{
    const struct {
        const char* name;
        const wchar_t* value;
    } broken[] = {
        {"no name", L"[::]1;2;3;4;5;6;0;"},        {"no mark", L"A 1;2;3;4;5;6;0;"},
        {"nothing after the mark", L"A[::]"},      {"six fields", L"A[::]1;2;3;4;5;6;"},
        {"an empty field", L"A[::]1;;3;4;5;6;0;"}, {"an unended field", L"A[::]1;2;3;4;5;6;0"},
    };
    for (const auto& row : broken) {
        _tagKWZPAPERINFO paper{};
        EXPECT_FALSE(CPlvPaperList::_ParsePaper(row.value, paper)) << row.name;
    }
    _tagKWZPAPERINFO paper{};
    ASSERT_TRUE(CPlvPaperList::_ParsePaper(L"A[::]1;2;3;4;5;6;7;", paper));
    // The seventh field is 7 but the flag reads 1, so a nonzero number is reduced to 1. Fields 3
    // to 6 are the margins in order, which puts 6 in the last.
    EXPECT_EQ(paper.flag, 1);
    EXPECT_EQ(paper.margins[3], 6);

    // A bad value is passed over; a missing one ends the reading.
    Store(4, {L"bad", L"B[::]1;2;3;4;5;6;0;", L"", L"D[::]1;2;3;4;5;6;0;"});
    // Paper0 is skipped, Paper1 is taken, and the empty Paper2 ends the reading, so D is not
    // reached although the count says 4. That makes two fixed entries and one user paper.
    CPlvPaperList list;
    ASSERT_EQ(list.GetPaperCount(), 3);
    EXPECT_EQ(std::wstring(list.GetPaperInfoPtr(2)->name), L"B");
}
