// The text file streams: how the Unicode opener decides what a file is, what each reader
// makes of the bytes, and what the writers put into a file.
#include "filters/text/PlvTextFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/text/PlvUtf8Tests.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using Units = CFileReadUni::Units;

class TextFilesTest : public ::testing::Test {
protected:
    std::wstring File(const std::string& bytes)
    {
        // The counter gives each file of a test its own name, f1, f2 and so on, so a later file
        // never overwrites one that a reader may still have open.
        const auto path = folder / ("f" + std::to_string(++m_count));
        PlvWriteText(path, bytes);
        return path.wstring();
    }
    // Reads until ReadChar returns false. Broken input does not stop the loop, since the readers
    // hand out U+FFFD for it and go on, so the result covers the file to its end.
    static std::u32string ReadAll(CBuffIO& reader)
    {
        std::u32string out;
        uint32_t c = 0;
        while (reader.ReadChar(&c))
            out.push_back(static_cast<char32_t>(c));
        return out;
    }

    PlvTempFolder folder;

private:
    int m_count = 0;
};

// The code page is what the opener is told; the flag, the units and the characters are what it
// must conclude from that and the bytes.
struct OpenCase {
    const char* name;
    std::string bytes;
    uint32_t codePage;
    bool unicode;
    Units units;
    std::u32string characters;
};

// With code page 0 the bytes decide; with the UTF-8 code page the file is UTF-8 whatever it holds.
// So "ab" under 0 is no Unicode and its two bytes pair up, low byte first, to U+6261, while under
// UTF-8 it stays "ab". A UTF-16 mark is consumed, but a UTF-8 mark arrives as U+FEFF. A cut
// sequence gives one U+FFFD and the byte that broke it is read again: C3 followed by A gives
// U+FFFD and A. The five bytes C0 AF ED A0 80 give five.
const OpenCase kOpenCases[] = {
    {"LittleEndianMark",
     std::string("\xFF\xFE"
                 "A\0\x00\xAC",
                 6),
     0, true, Units::Utf16, U"A\uAC00"},
    {"BigEndianMark", std::string("\xFE\xFF\0A", 4), 0, true, Units::Utf16, U"A"},
    {"Utf8MarkReadAsACharacter", "\xEF\xBB\xBFok", 0, true, Units::Utf8, U"\uFEFFok"},
    {"Utf8WithoutMark", "\xC3\xA9t\xC3\xA9 ascii", 0, true, Units::Utf8, U"\u00E9t\u00E9 ascii"},
    {"FourByteCharacter", "\xF0\x9F\x98\x80!", 0, true, Units::Utf8, U"\U0001F600!"},
    {"PlainAsciiIsNoUtf8", "ab", 0, false, Units::Utf16, U"\u6261"},
    {"StrayContinuationFirst", "\x80\xC3\xA9", 0, false, Units::Utf16, U"\uC380"},
    {"EmptyFile", "", 0, false, Units::Utf16, U""},
    {"EmptyFileAsUtf8", "", PLV_CODEPAGE_UTF8, true, Units::Utf8, U""},
    {"AsciiAsUtf8", "ab", PLV_CODEPAGE_UTF8, true, Units::Utf8, U"ab"},
    {"HalfAMarkIsText",
     "\xEF\xBB"
     "A",
     PLV_CODEPAGE_UTF8, true, Units::Utf8, U"\uFFFDA"},
    {"SurrogatePairJoined", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), 0, true, Units::Utf16, U"\U0001F600"},
    {"LoneSurrogates",
     std::string("\xFF\xFE\x00\xD8"
                 "A\0\x00\xDC",
                 8),
     0, true, Units::Utf16, U"\uFFFDA\uFFFD"},
    {"HighSurrogateAtTheEnd", std::string("\xFF\xFE\x00\xD8", 4), 0, true, Units::Utf16, U"\uFFFD"},
    {"OddByteLeftOver",
     std::string("\xFF\xFE"
                 "A\0B",
                 5),
     0, true, Units::Utf16, U"A"},
    {"BrokenSequencesKeepTheNextByte",
     "\xC3\xA9\xC3"
     "A\xE2\x82",
     PLV_CODEPAGE_UTF8, true, Units::Utf8, U"\u00E9\uFFFDA\uFFFD"},
    {"OverlongAndSurrogateForms", "\xC3\xA9\xC0\xAF\xED\xA0\x80", PLV_CODEPAGE_UTF8, true, Units::Utf8,
     U"\u00E9\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class OpenUni : public TextFilesTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenUni, DecidesAndDecodes)
{
    const OpenCase& c = GetParam();
    std::unique_ptr<CFileReadUni> reader = _OpenCFileUni(File(c.bytes).c_str(), c.codePage);
    ASSERT_NE(reader, nullptr);
    // A reader is returned even when the file is judged not to be Unicode. The caller has to ask
    // IsUnicode, because reading works either way and then yields 16-bit units.
    EXPECT_EQ(reader->IsUnicode(), c.unicode);
    EXPECT_EQ(reader->GetUnits(), c.units);
    EXPECT_EQ(ReadAll(*reader), c.characters);
}

INSTANTIATE_TEST_SUITE_P(Files, OpenUni, testing::ValuesIn(kOpenCases),
                         [](const testing::TestParamInfo<OpenCase>& param) { return std::string(param.param.name); });

TEST_F(TextFilesTest, TheByteReaderRefusesALittleEndianMark)
{
    EXPECT_EQ(_OpenCFileAscii(File(std::string("\xFF\xFE"
                                               "A\0",
                                               4))
                                  .c_str()),
              nullptr);
    // Only the little-endian mark is refused. FE FF is taken as two ordinary bytes, and C3 A9
    // stays two characters because this reader decodes nothing.
    std::unique_ptr<CFileReadAscii> reader = _OpenCFileAscii(File("\xFE\xFF\xC3\xA9").c_str());
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(reader->IsUnicode());
    EXPECT_EQ(ReadAll(*reader), (std::u32string{0xFE, 0xFF, 0xC3, 0xA9}));
    // A missing file or a null path yields a null reader from the openers, so callers must test
    // the pointer before use.
    EXPECT_EQ(_OpenCFileAscii((folder / "missing").wstring().c_str()), nullptr);
    EXPECT_EQ(_OpenCFileUni((folder / "missing").wstring().c_str(), 0), nullptr);
    EXPECT_EQ(_OpenCFileAscii(nullptr), nullptr);
}

TEST_F(TextFilesTest, StreamsMoveAndMeasure)
{
    std::unique_ptr<CFileReadAscii> reader = _OpenCFileAscii(File("abcdef").c_str());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetLength(), 6);
    EXPECT_EQ(reader->Seek(2, SEEK_SET), 2);
    uint32_t c = 0;
    ASSERT_TRUE(reader->ReadChar(&c));
    EXPECT_EQ(c, uint32_t{'c'});
    // The length is asked for again in mid-file because measuring must not move the position: it
    // is still 3 afterwards, two skipped plus one read.
    EXPECT_EQ(reader->GetLength(), 6);
    EXPECT_EQ(reader->GetPosition(), 3);
    EXPECT_EQ(reader->Seek(-1, SEEK_END), 5);
    // After Close the calls report failure, false or -1, rather than touching the closed stream.
    reader->Close();
    EXPECT_FALSE(reader->ReadChar(&c));
    EXPECT_EQ(reader->GetLength(), -1);
    EXPECT_EQ(reader->Seek(0, SEEK_SET), -1);
}

TEST_F(TextFilesTest, WritersWriteUtf16AfterTheMarkOrBytesAsTheyAre)
{
    const std::wstring uni = (folder / "uni").wstring();
    {
        std::unique_ptr<CFileWriteUni> writer = _CreateCFileUni(uni.c_str(), false);
        ASSERT_NE(writer, nullptr);
        // The last character lies beyond 16 bits, so the file must hold it as the surrogate pair
        // D83D DE00, even where wchar_t is wide enough to carry it in one unit.
        const std::wstring text = L"ab\U0001F600";
        EXPECT_TRUE(writer->WriteBlock(text.data(), static_cast<int32_t>(text.size())));
        // A lone surrogate and a value above 10FFFF are not errors: each is written as U+FFFD.
        // That makes 14 bytes in all, 2 for the mark, 4 for "ab", 4 for the pair and 4 for the two
        // replacements.
        EXPECT_TRUE(writer->WriteChar(0xD800));
        EXPECT_TRUE(writer->WriteChar(0x110000));
        EXPECT_TRUE(writer->Finish());
    }
    EXPECT_EQ(PlvReadText(folder / "uni"), std::string("\xFF\xFE"
                                                       "a\0b\0\x3D\xD8\x00\xDE\xFD\xFF\xFD\xFF",
                                                       14));
    {
        // With true no mark is written. The file is the one from above, so the two bytes found
        // also show that the old content was dropped. Leaving the scope destroys the writer before
        // the file is read.
        std::unique_ptr<CFileWriteUni> writer = _CreateCFileUni(uni.c_str(), true);
        ASSERT_NE(writer, nullptr);
        EXPECT_TRUE(writer->WriteChar(L'a'));
    }
    EXPECT_EQ(PlvReadText(folder / "uni"), std::string("a\0", 2));

    const std::wstring narrow = (folder / "narrow").wstring();
    std::unique_ptr<CFileWriteAscii> writer = _CreateCFileAscii(narrow.c_str());
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(writer->WriteBlock("\xC3\xA9", 2));
    // Only the low byte of the character is kept, so 0x141 ends up as 41.
    EXPECT_TRUE(writer->WriteChar(0x141));
    // A negative length is refused and writes nothing, and the refusal does not spoil the Finish
    // that follows.
    EXPECT_FALSE(writer->WriteBlock("x", -1));
    EXPECT_TRUE(writer->Finish());
    EXPECT_EQ(PlvReadText(folder / "narrow"), "\xC3\xA9\x41");
    // The creator makes no folders, so a path through a missing one gives null.
    EXPECT_EQ(_CreateCFileAscii((folder / "no" / "such").wstring().c_str()), nullptr);
}

TEST_F(TextFilesTest, AWriteThatIsLostFailsTheFinish)
{
    // This Linux device opens normally but fails each write as if the disk were full.
    std::unique_ptr<CFileWriteAscii> writer = _CreateCFileAscii(L"/dev/full");
    ASSERT_NE(writer, nullptr);
    // The result is left unchecked because buffering decides whether the loss already shows here;
    // Finish has to report it in either case.
    writer->WriteBlock(std::string(100000, 'x').data(), 100000);
    EXPECT_FALSE(writer->Finish());
}

TEST(Utf8Tests, PairsAndFirstSequences)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool pairs;
        bool first;
    };
    // The two answers are independent. Plain ASCII has no multibyte pair and fails the first test,
    // but its first sequence is valid. Four good pairs against two stray bytes still fail. ED A0
    // 80 passes as a first sequence although the reader above replaces each of its bytes.
    const Case cases[] = {
        {"Ascii", "plain", false, true},
        {"OneGoodPair", "\xC3\xA9xyz", true, true},
        {"MoreBadThanGood", "\xC3\xA9 a\x80 b\x80", false, true},
        {"TwiceBadIsTooMany", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \x80 \x80", false, true},
        {"ThreeByte", "\xE2\x82\xAC", true, true},
        {"CutFirstSequence", "\xE2\x82", true, false},
        {"OverlongLead", "\xC1\xBF", true, false},
        {"BeyondTheLastPlane", "\xF5\x80\x80\x80", true, false},
        {"FourByteLimit", "\xF4\x90\x80\x80", true, false},
        {"SurrogateRangeAllowed", "\xED\xA0\x80", true, true},
        {"Empty", "", false, false},
    };
    for (const Case& c : cases) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
        CUtf8PairTest whole;
        whole.Feed(bytes, c.bytes.size());
        EXPECT_EQ(whole.Passes(), c.pairs) << c.name;
        // Fed byte by byte, the test gives the same answer.
        CUtf8PairTest pieces;
        // A pair may be split between two calls, C3 in one and A9 in the next, so the test has to
        // carry its state from call to call.
        for (size_t i = 0; i < c.bytes.size(); ++i)
            pieces.Feed(bytes + i, 1);
        EXPECT_EQ(pieces.Passes(), c.pairs) << c.name;
        EXPECT_EQ(_TestFirstUtf8Sequence(bytes, c.bytes.size()), c.first) << c.name;
    }
}

}  // namespace
