// The text import: lines and pieces of lines as topics hung by their level separators,
// the whole text into the central topic without separators, the encodings of narrow
// files, the discovery test and the option dialog.
#include "filters/text/CTextImport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/shell/host/PlvParameterSetBridge.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/filters/support/ImportWorld.h"
#include "tests/filters/support/MapDigest.h"

namespace {

// An option set with the items given switched on.
CKwzParameterSet Options(std::initializer_list<uint32_t> on, int32_t encoding = 0, const wchar_t* other = nullptr)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT_IMPORT), false);
    for (uint32_t id : on) {
        EXPECT_TRUE(set.SetUInt(id, KWZ_PARAM_UINT8, 1));
    }
    // The encoding goes into each set made here, 0 included; the other-character text goes in only
    // when one is passed, so the remaining sets lack that item altogether.
    EXPECT_TRUE(set.SetInt(PLV_TEXTIMPORT_ENCODING, KWZ_PARAM_INT32, encoding));
    if (other != nullptr) {
        EXPECT_TRUE(set.SetString(PLV_TEXTIMPORT_LEVEL_OTHER_TEXT, other));
    }
    return set;
}

// The list is built straight from the braces at namespace scope, so its backing array lives as
// long as the list and the functions below may read it at any time. A list returned from a
// function would dangle.
const std::initializer_list<uint32_t> kTabLines = {PLV_TEXTIMPORT_LEVEL_TAB, PLV_TEXTIMPORT_TOPIC_NEWLINE};

// One file and what the import must make of it. The options are held as a function, not as a
// finished set, so the set is built inside the running test, where a failed expectation in Options
// is reported against that case.
struct ImportCase {
    const char* name;
    std::string bytes;
    CKwzParameterSet (*options)();
    // Passed to Import as it stands. The case decides it and nothing derives it from the bytes: C3
    // BF without a mark is imported with false and still decodes to one character.
    bool unicode;
    // Two spaces of indentation for each level below the central topic, the text in quotes, with |
    // between the paragraphs of one topic and \t for a tab kept in the text.
    std::wstring digest;  // the topics of the new sheet
};

CKwzParameterSet TabLines()
{
    return Options(kTabLines);
}
CKwzParameterSet NoSeparators()
{
    return Options({});
}
CKwzParameterSet NoSet()
{
    // A set that was never created must act like one with nothing switched on: the tab of the
    // second line stays in the text and makes no level.
    return CKwzParameterSet();
}
CKwzParameterSet SpacesAndSemicolons()
{
    // Both the line end and the semicolon close a topic here. "A\n B; C\n" falls into "A", " B"
    // and " C", and the one space before B and C hangs both directly below A.
    return Options({PLV_TEXTIMPORT_LEVEL_SPACE, PLV_TEXTIMPORT_TOPIC_NEWLINE, PLV_TEXTIMPORT_TOPIC_SEMICOLON});
}
CKwzParameterSet OtherCharacter()
{
    // Two characters are given, but only the > counts as a separator: ">>C" lands two levels below
    // A.
    return Options({PLV_TEXTIMPORT_LEVEL_OTHER, PLV_TEXTIMPORT_TOPIC_NEWLINE}, 0, L">x");
}
CKwzParameterSet ShiftJis()
{
    return Options(kTabLines, 8);
}
CKwzParameterSet Latin1()
{
    // The same bytes C3 BF that give one character under encoding 0 must stay two under this one,
    // which shows that a chosen encoding overrides the UTF-8 decoding.
    return Options(kTabLines, 5);
}

// An unindented line after the first shifts the levels that follow by one. In LevelOffsetOnceSet,
// B with one tab is at level 1; C without tabs also goes to level 1, below A, and from then on one
// tab means level 2, where D lands. Texts with zero bytes carry an explicit length, because a
// plain literal would end at the first zero. Literals are split after a hex escape when a hex
// digit follows, since the escape would otherwise swallow it.
const ImportCase kImportCases[] = {
    {"ChildrenByTabs", "A\n\tB\n\tC\n", TabLines, false, L"0 \"A\"\n  0 \"B\"\n  0 \"C\"\n"},
    {"UnindentedLinesHangBelowTheFirst", "A\nB\n\tC\n", TabLines, false, L"0 \"A\"\n  0 \"B\"\n    0 \"C\"\n"},
    {"LevelOffsetOnceSet", "A\n\tB\nC\n\tD\n", TabLines, false, L"0 \"A\"\n  0 \"B\"\n  0 \"C\"\n    0 \"D\"\n"},
    {"CrLfLines", "A\r\n\tB\r\n\t\tC", TabLines, false, L"0 \"A\"\n  0 \"B\"\n    0 \"C\"\n"},
    {"EmptyAndTabOnlyLinesMakeNoTopic", "A\n\n\t\t\n\tB\n", TabLines, false, L"0 \"A\"\n  0 \"B\"\n"},
    {"TabInsideATokenStays", "A\tB\n", TabLines, false, L"0 \"A\\tB\"\n"},
    {"TrailingBlanksGo", "A  \t\n", TabLines, false, L"0 \"A\"\n"},
    {"NoSeparatorsOneTextNoEmptyLastParagraph", "one\ntwo\nthree\n", NoSeparators, false, L"0 \"one|two|three\"\n"},
    {"NoSeparatorsCrLf", "a\r\nb\r\n", NoSeparators, false, L"0 \"a|b\"\n"},
    {"NoSeparatorsLineFeedOnlyLineAddsNothing", "a\n\nb\n", NoSeparators, false, L"0 \"a|b\"\n"},
    {"NoSetIsNoSeparators", "a\n\tb\n", NoSet, false, L"0 \"a|\\tb\"\n"},
    {"NoSeparatorsUnicode",
     "\xEF\xBB\xBF"
     "a\nb\n",
     NoSeparators, true, L"0 \"a|b\"\n"},
    {"SpacesAndSemicolons", "A\n B; C\n", SpacesAndSemicolons, false, L"0 \"A\"\n  0 \"B\"\n  0 \"C\"\n"},
    {"OtherCharacterIsItsFirst", "A\n>B\n>>C\n", OtherCharacter, false, L"0 \"A\"\n  0 \"B\"\n    0 \"C\"\n"},
    {"ByteFFIsLatin1WhenNoUtf8", "A\xFF\n\tB\xE9\n", TabLines, false, L"0 \"A\u00FF\"\n  0 \"B\u00E9\"\n"},
    {"Utf8BytesDecodeWhole", "\xC3\xBF\n", TabLines, false, L"0 \"\u00FF\"\n"},
    {"ChosenEncoding", "\x82\xA0\n\t\x82\xA2\n", ShiftJis, false, L"0 \"\u3042\"\n  0 \"\u3044\"\n"},
    {"Latin1Chosen", "\xC3\xBF\n", Latin1, false, L"0 \"\u00C3\u00BF\"\n"},
    {"ZeroByteIsABlank", std::string("A\0B\n", 4), TabLines, false, L"0 \"A B\"\n"},
    {"Utf8MarkDropped",
     "\xEF\xBB\xBF"
     "A\n\tB\n",
     TabLines, true, L"0 \"A\"\n  0 \"B\"\n"},
    {"Utf8MarkDroppedOnlyAtTheStart",
     "\xEF\xBB\xBF"
     "A\xEF\xBB\xBF\n\t\xEF\xBB\xBF"
     "B\n",
     TabLines, true, L"0 \"A\uFEFF\"\n  0 \"\uFEFFB\"\n"},
    {"Utf16MarkThenAZeroWidthSpaceKept", std::string("\xFE\xFF\xFE\xFF\0A", 6), TabLines, true, L"0 \"\uFEFFA\"\n"},
    {"Utf16File",
     std::string("\xFF\xFE"
                 "A\0\n\0\t\0\x3D\xD8\x00\xDE",
                 12),
     TabLines, true, L"0 \"A\"\n  0 \"\U0001F600\"\n"},
    {"ZeroCharacterEndsAUnicodeFile",
     std::string("\xFF\xFE"
                 "A\0\0\0B\0",
                 8),
     TabLines, true, L"0 \"A\"\n"},
};

class TextImportCases : public testing::TestWithParam<ImportCase> {
protected:
    // The new sheet takes its title from this host string, so it has to be in place before any
    // import runs; each expected digest starts with it.
    TextImportCases() { world.host.strings["PV_DOCGROUP_IDS_EMPTY_SHEET_NAME"] = L"Imported"; }
    ImportWorld world;
};

TEST_P(TextImportCases, MakeTheTopics)
{
    const ImportCase& c = GetParam();
    // The book starts without a sheet, so the digest can be compared whole: the imported sheet is
    // the only one in it.
    CPlvBook* book = world.NewBook(0);
    CTextImport importer;
    // The path string is a temporary that lives until the end of this whole expression, long
    // enough for the import to finish with it.
    ASSERT_TRUE(importer.Import(book, world.Write("in.txt", c.bytes).c_str(), c.options(), c.unicode));
    EXPECT_EQ(MapDigest(book), L"sheet \"Imported\"\n" + c.digest);
    book->Release();
}

// The case names become test names, so they must be unique and hold nothing but letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, TextImportCases, testing::ValuesIn(kImportCases),
                         [](const testing::TestParamInfo<ImportCase>& param) { return std::string(param.param.name); });

class TextImportTest : public ::testing::Test {
protected:
    ImportWorld world;
};

TEST_F(TextImportTest, AnEncodingTheTableDoesNotKnowGoesToTheHost)
{
    CPlvBook* book = world.NewBook(0);
    CTextImport importer;
    // The import still succeeds with an unknown encoding; it only takes the detour through the
    // host.
    ASSERT_TRUE(importer.Import(book, world.Write("in.txt", "abc\n").c_str(), Options(kTabLines, 0x12345), false));
    ASSERT_EQ(world.host.textRequests.size(), 1u);
    EXPECT_EQ(world.host.textRequests[0].code, PLV_FRAMEAPI_NARROW_TO_WIDE);
    EXPECT_EQ(world.host.textRequests[0].word, 0x12345u);
    // The host receives the four bytes of the file with a carriage return added behind them.
    EXPECT_EQ(world.host.textRequests[0].bytes, "abc\n\r");
    // The host knows no such encoding either: the bytes are taken one by one.
    EXPECT_NE(MapDigest(book).find(L"0 \"abc\""), std::wstring::npos);
    book->Release();
}

TEST_F(TextImportTest, NoFileNoImportAndNothingOfTheBookFilled)
{
    // One sheet is there beforehand. Only the first twelve characters of the digest are compared,
    // its title line and the 0 of its central topic, as the sheet of the failed import comes after
    // it.
    CPlvBook* book = world.NewBook(1);
    CTextImport importer;
    EXPECT_FALSE(importer.Import(book, world.Path("missing.txt").c_str(), Options(kTabLines), false));
    // The new sheet stays for the book's services to remove; the user's is as it was.
    EXPECT_EQ(MapDigest(book).substr(0, 12), L"sheet \"S1\"\n0");
    // Without a book and without a file the answer is a plain false, not a crash.
    CTextImport second;
    EXPECT_FALSE(second.Import(nullptr, world.Path("missing.txt").c_str(), Options(kTabLines), false));
    book->Release();
}

TEST_F(TextImportTest, DiscoveryLooksAtTheFirstLine)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool text;
    };
    // The third and fourth cases share the bytes 01 80 20 and differ only in the line end and the
    // text after it, yet the answers are opposite. An empty first line is enough for a yes,
    // whatever controls follow it.
    const Case cases[] = {
        {"LittleEndianMark", std::string("\xFF\xFE\x01\x00", 4), true},
        {"EmptyFirstLine", "\n\x01\x02\n", true},
        {"ControlsAndHighBytesThenALine", "\x01\x80\x20\nsecond\n", false},
        {"TheSameAsTheWholeFile", "\x01\x80\x20", true},
        {"SingleByteCandidateAlone", "abc\xE9\nmore\n", true},
        {"DoubleByteCandidateOnly", "\x01\x82\xA0\n", true},
        {"ControlsOfAnAsciiLine", "a\x01\x02\n", true},
        {"NoCandidateLeft", "\x01\xFF\xFF\n", false},
        {"Missing", "", false},
    };
    for (const Case& c : cases) {
        // Empty bytes stand for a file that does not exist; nothing is written for that case.
        const std::wstring path = c.bytes.empty() ? world.Path("missing.txt") : world.Write("d.txt", c.bytes);
        EXPECT_EQ(CTextImport::Discovery(path.c_str()), c.text) << c.name;
    }
}

TEST_F(TextImportTest, TheDialogSendsTheOptionsAndTakesBackWhatTheHostGives)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT_IMPORT), false);
    CTextImport importer;
    // Kept in a variable because the request is matched below by the address of the characters,
    // not by their content.
    const std::wstring path = world.Path("file.txt");
    ASSERT_TRUE(importer.Setup(path.c_str(), set));
    ASSERT_EQ(world.host.textRequests.size(), 1u);
    EXPECT_EQ(world.host.textRequests[0].code, PLV_FRAMEAPI_TEXT_IMPORT_DIALOG);
    EXPECT_EQ(world.host.requests.back().word, reinterpret_cast<uint64_t>(path.c_str()));
    // The defaults: tab levels, line topics, encoding 0.
    EXPECT_EQ(set.GetUInt(PLV_TEXTIMPORT_LEVEL_TAB), 1u);
    EXPECT_EQ(set.GetUInt(PLV_TEXTIMPORT_TOPIC_NEWLINE), 1u);
    EXPECT_EQ(set.GetUInt(PLV_TEXTIMPORT_LEVEL_SPACE), 0u);
    EXPECT_TRUE(set.ItemExist(PLV_TEXTIMPORT_ENCODING));

    // The host's edited set comes back.
    CKwzParameterSet edited = Options({PLV_TEXTIMPORT_LEVEL_SPACE}, 8);
    CKwzStringW xml;
    ASSERT_TRUE(PlvParameterSetToXMLString(edited, xml));
    // The host answers with a set in XML form. The tab level was on in the set before, so the
    // encoding 8 and the space level found afterwards can only come from this answer.
    world.host.dialogAnswer = static_cast<const wchar_t*>(xml);
    ASSERT_TRUE(importer.Setup(path.c_str(), set));
    EXPECT_EQ(set.GetInt(PLV_TEXTIMPORT_ENCODING), 8);
    EXPECT_EQ(set.GetUInt(PLV_TEXTIMPORT_LEVEL_SPACE), 1u);

    world.host.cancelDialogs = true;
    EXPECT_FALSE(importer.Setup(path.c_str(), set));
    // Cancelling is switched off again so that the next failure can come only from the unreadable
    // answer.
    world.host.cancelDialogs = false;
    world.host.dialogAnswer = L"<not a set";
    EXPECT_FALSE(importer.Setup(path.c_str(), set));
}

}  // namespace
