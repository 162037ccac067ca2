/*
 * Checks how plain text becomes edits on a controller, with a recording TextInputMarker in place
 * of a real one. A table of strings goes through a fresh importer per row and the resulting
 * paragraphs are compared. The other tests give the marker a caret topic and read its log to see
 * how old text is emptied before the new text goes in. An importer is used up by its first import
 * into a controller, so a further import needs another object.
 */
#include "engine/shell/clipboard/CTextImportClipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/support/TextInputMarker.h"

namespace {

using Paragraphs = std::vector<std::wstring>;

struct ImportCase {
    const char* name;
    // Held as a string with its own length, not as a pointer, so a row can carry a zero in the
    // middle: the five characters of "ab\0cd" reach the importer whole, and dropping "cd" is its
    // own doing.
    std::wstring text;
    // A break opens a new paragraph even when nothing follows it: "a\r\n" expects "a" and an empty
    // one, and empty text still expects one empty paragraph.
    Paragraphs expected;
};

class ImportLines : public testing::TestWithParam<ImportCase> {};

TEST_P(ImportLines, GivesOneParagraphPerLine)
{
    TextInputMarker marker;
    CTextImportClipboard importer;
    EXPECT_TRUE(importer.Import(&marker, GetParam().text));
    EXPECT_EQ(marker.paragraphs, GetParam().expected);
}

// Rows with 0x110000 need a wchar_t of 32 bits, as 16 bits would cut the value to 0 and end the
// text. An unpaired surrogate costs one U+FFFD and the unit after it is read afresh: 0xD800, 'x'
// gives U+FFFD, 'x'.
const ImportCase kImportCases[] = {
    {"Empty", L"", {L""}},
    {"LineFeeds", L"a\nb\nc", {L"a", L"b", L"c"}},
    {"CarriageReturns", L"a\rb\rc", {L"a", L"b", L"c"}},
    // A CR LF pair ends one line: no empty paragraph between the lines.
    {"CrLfPairs", L"a\r\nb\r\nc", {L"a", L"b", L"c"}},
    {"CrLfAtEnd", L"a\r\n", {L"a", L""}},
    {"EmptyLineBetweenLfs", L"a\n\nb", {L"a", L"", L"b"}},
    {"EmptyLineBetweenCrs", L"a\r\rb", {L"a", L"", L"b"}},
    {"LfThenCrIsTwoBreaks", L"a\n\rb", {L"a", L"", L"b"}},
    {"TabStaysOtherControlsGo", L"a\tb\fc\x01\x1F", {L"a\tbc"}},
    {"ByteOrderMarksDropped",
     L"\xFEFF"
     L"a\xFFFE"
     L"b\xBBEF",
     {L"ab"}},
    {"MarkInsideCrLf", L"a\r\xFEFF\nb", {L"a", L"b"}},
    {"AstralCharacterIsOneCell", L"a\U0001F600b", {L"a\U0001F600b"}},
    {"SurrogatePairJoined", std::wstring{L'a', wchar_t(0xD83D), wchar_t(0xDE00)}, {L"a\U0001F600"}},
    {"LoneHighSurrogate", std::wstring{wchar_t(0xD800), L'x'}, {L"\xFFFDx"}},
    {"HighSurrogateBeforeNonCharacter",
     std::wstring{wchar_t(0xD800), wchar_t(0x110000), wchar_t(0xD801)},
     {L"\xFFFD\xFFFD\xFFFD"}},
    {"LoneHighSurrogateBeforeLineEnd", std::wstring{wchar_t(0xD800), L'\n', L'y'}, {L"\xFFFD", L"y"}},
    {"LoneHighSurrogateAtEnd", std::wstring{L'x', wchar_t(0xDBFF)}, {L"x\xFFFD"}},
    {"LoneLowSurrogate", std::wstring{wchar_t(0xDC00), L'x'}, {L"\xFFFDx"}},
    {"BeyondUnicode", std::wstring{wchar_t(0x110000), wchar_t(-1)}, {L"\xFFFD\xFFFD"}},
    {"ZeroEndsText", std::wstring(L"ab\0cd", 5), {L"ab"}},
    // A surrogate waiting for its second half must not read on past the zero.
    {"ZeroAfterHighSurrogate", std::wstring{L'a', wchar_t(0xD800), L'\0', L'\n', L'b'}, {L"a\xFFFD"}},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Texts, ImportLines, testing::ValuesIn(kImportCases),
                         [](const testing::TestParamInfo<ImportCase>& param) { return std::string(param.param.name); });

// A caret topic with a text box, whose text the importer replaces.
struct TopicWithText {
    TopicWithText()
    {
        // The importer looks for this text box; a topic without it gets no further than making and
        // releasing the child, as the log "C R" of the bare topic shows.
        topic._SetMainSoma(new TestSoma(PLVCTRLID_TEXTBOX));
        marker.SetCaretTopic(&topic);
        marker.paragraphs = {L"old", L"text"};
    }
    // Declared before the marker, which is given its address, so the topic is destroyed after it.
    CPlvNeuron topic;
    TextInputMarker marker;
};

TEST(TextImportClipboard, EmptiesTheCaretTopicThroughAChildController)
{
    TopicWithText fixture;
    CTextImportClipboard importer;
    EXPECT_TRUE(importer.Import(&fixture.marker, L"new"));
    EXPECT_EQ(fixture.marker.paragraphs, Paragraphs({L"new"}));
    // Into the text at its start, selected to the end of the list, tested, deleted.
    EXPECT_EQ(fixture.marker.log, "C L+0 M1:33683 d D R");
}

TEST(TextImportClipboard, KeepsTheTextWhenTheDeletionIsRefused)
{
    TopicWithText fixture;
    fixture.marker.deletable = false;
    CTextImportClipboard importer;
    // A refused deletion does not fail the import. Empty text adds no edit of its own, so the old
    // paragraphs stand exactly as they were.
    EXPECT_TRUE(importer.Import(&fixture.marker, L""));
    EXPECT_EQ(fixture.marker.paragraphs, Paragraphs({L"old", L"text"}));
    // Compared with the accepted case the D is missing: the deletion is tested but not carried
    // out, and the closing R still comes.
    EXPECT_EQ(fixture.marker.log, "C L+0 M1:33683 d R");
}

TEST(TextImportClipboard, EmptiesNothingWithoutTopicOrTextBox)
{
    TextInputMarker noTopic;
    CTextImportClipboard first;
    EXPECT_TRUE(first.Import(&noTopic, L"x"));
    EXPECT_EQ(noTopic.log, "");

    CPlvNeuron bare;
    TextInputMarker noTextBox;
    noTextBox.SetCaretTopic(&bare);
    CTextImportClipboard second;
    EXPECT_TRUE(second.Import(&noTextBox, L"x"));
    EXPECT_EQ(noTextBox.log, "C R");

    // Without a child controller the text is still inserted.
    TopicWithText fixture;
    fixture.marker.makesChild = false;
    CTextImportClipboard third;
    EXPECT_TRUE(third.Import(&fixture.marker, L"x"));
    EXPECT_EQ(fixture.marker.paragraphs, Paragraphs({L"old", L"textx"}));
}

TEST(TextImportClipboard, StopsAtTheFirstFailingEdit)
{
    // The run "a" goes in; the paragraph break fails and nothing after it is tried.
    TextInputMarker marker;
    marker.editsLeft = 1;
    CTextImportClipboard importer;
    EXPECT_FALSE(importer.Import(&marker, L"a\nb\tc"));
    EXPECT_EQ(marker.paragraphs, Paragraphs({L"a"}));
    EXPECT_EQ(marker.editsLeft, 0);
}

TEST(TextImportClipboard, RefusesANullControllerAndASecondImport)
{
    CTextImportClipboard importer;
    // The refused null does not use up the importer: the same object takes "a" next, and that
    // import is what makes it refuse "b".
    EXPECT_FALSE(importer.Import(nullptr, L"a"));
    TextInputMarker marker;
    EXPECT_TRUE(importer.Import(&marker, L"a"));
    EXPECT_FALSE(importer.Import(&marker, L"b"));
    EXPECT_EQ(marker.paragraphs, Paragraphs({L"a"}));
}

}  // namespace
