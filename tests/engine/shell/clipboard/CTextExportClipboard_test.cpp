// Plain text for the pasteboard and the item readers: the paragraph rules (lines,
// headings, tabs, the lists of inline objects), the walk over a sheet's topics, and the
// way back through the pasteboard import.
#include "engine/shell/clipboard/CTextExportClipboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/clipboard/CTextImportClipboard.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "engine/shell/services/CPlvSomaReaderHelper.h"
#include "engine/shell/services/CPlvTextBoxReader.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/shell/support/PlainTextLists.h"
#include "tests/engine/support/TextInputMarker.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using Form = PlvPlainTextForm;

std::wstring Plain(const CPlvList& list, Form form)
{
    std::wstring out;
    PlvAppendListPlainText(&list, form, out);
    return out;
}

class ParaPlainTextTest : public ::testing::Test {
protected:
    ParaShapeEnv env;
};

TEST_F(ParaPlainTextTest, LinesAndParagraphsEndInCR)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        std::vector<uint32_t> lines;  // of paragraph 0; empty: as made
        const wchar_t* pasteboard;
        const wchar_t* topicText;
        const wchar_t* textFile;
    };
    const Case cases[] = {
        {"OneParagraph", L"abc", {}, L"abc\r", L"abc\r", L"abc\n"},
        {"EmptyParagraph", L"", {}, L"\r", L"\r", L"\n"},
        {"ThreeParagraphs", L"ab|c|", {}, L"ab\rc\r\r", L"ab\rc\r\r", L"ab\nc\n\n"},
        {"ThreeLaidOutLines", L"abcdef", {0, 2, 4}, L"ab\rcd\ref\r", L"ab\rcd\ref\r", L"ab\r\ncd\r\nef\r\n"},
    };
    for (const Case& row : cases) {
        TestList list;
        FillList(list, nullptr, row.text);
        if (!row.lines.empty())
            LayOutLines(list.Para(0), row.lines);
        EXPECT_EQ(Plain(list, Form::Pasteboard), row.pasteboard) << row.name;
        EXPECT_EQ(Plain(list, Form::TopicText), row.topicText) << row.name;
        EXPECT_EQ(Plain(list, Form::TextFile), row.textFile) << row.name;
    }
    // Without a laid-out line the pasteboard skips the paragraph; the topic text reader
    // still gives it a line.
    TestList unlaid;
    FillList(unlaid, nullptr, L"ab|c");
    unlaid.Para(0)->_SetLineCount(0);
    EXPECT_EQ(Plain(unlaid, Form::Pasteboard), L"c\r");
    EXPECT_EQ(Plain(unlaid, Form::TopicText), L"ab\rc\r");
    EXPECT_EQ(Plain(unlaid, Form::TextFile), L"c\n");
}

// 16,000 letters and a CR as four-byte characters, found by fuzzing: typed one by one
// into a paragraph they make one laid-out line, which the pasteboard carries whole.
TEST_F(ParaPlainTextTest, ALongParagraphTypedLetterByLetterFoundByFuzzing)
{
    const std::vector<uint8_t> input = PlvReadFile(PlvSourceTree() / "tests" / "engine" / "shell" / "data" /
                                                   "clipboard-16000-letters-one-paragraph.bin");
    ASSERT_EQ(input.size(), 16001u * 4);
    TestList list;
    list._Init(nullptr, nullptr);
    CKwzPara* para = list._GetHeadPara();
    for (size_t at = 0; at + 4 < input.size(); at += 4) {
        const wchar_t ch[2] = {static_cast<wchar_t>(input[at] | input[at + 1] << 8), 0};
        ASSERT_TRUE(para->_InsertText(para->_GetCharCount() - 1, 1, ch, false)) << at;
    }
    EXPECT_EQ(input[input.size() - 4], '\r');
    LayOutLines(para, {0});
    const std::wstring letters(16000, L'A');
    EXPECT_EQ(Plain(list, Form::Pasteboard), letters + L"\r");
    TextInputMarker target;
    CTextImportClipboard importer;
    ASSERT_TRUE(importer.Import(&target, Plain(list, Form::Pasteboard)));
    EXPECT_EQ(target.paragraphs, (std::vector<std::wstring>{letters, L""}));
}

TEST_F(ParaPlainTextTest, ControlsAreWalkedCellByCell)
{
    // "a<tab>b<field end>c": the tab stays, the field mark goes.
    TestList list;
    FillList(list, nullptr, L"a");
    CKwzPara* para = list.Para(0);
    ASSERT_TRUE(AppendCtrlCell(list, para, KWZ_CH_TAB));
    WriteText(list, para, L"b]c");
    EXPECT_EQ(Plain(list, Form::Pasteboard), L"a\tbc\r");
    EXPECT_EQ(Plain(list, Form::TopicText), L"a\tbc\r");
    EXPECT_EQ(Plain(list, Form::TextFile), L"a\tbc\n");

    // A line break cell ends its laid-out line through the line rule: "ab<LF>cd" on two
    // lines, the second starting after the break, beside a tab that makes it walked.
    TestList broken;
    FillList(broken, nullptr, L"ab");
    CKwzPara* two = broken.Para(0);
    const wchar_t lf[2] = {L'\n', 0};
    two->_InsertText(2, 1, lf, false);
    WriteText(broken, two, L"cd");
    ASSERT_TRUE(AppendCtrlCell(broken, two, KWZ_CH_TAB));
    LayOutLines(two, {0, 3});
    EXPECT_EQ(Plain(broken, Form::Pasteboard), L"ab\rcd\t\r");
    EXPECT_EQ(Plain(broken, Form::TextFile), L"ab\r\ncd\t\n");
}

TEST_F(ParaPlainTextTest, ListsOfInlineObjectsFollowTheTextBeforeThem)
{
    // "outer" with a text box at cell 1 holding "in", itself holding a box with "in".
    NestedLists nested(2);
    EXPECT_EQ(Plain(*nested.lists[0], Form::Pasteboard), L"o\ri\rin\rn\ruter\r");
    EXPECT_EQ(Plain(*nested.lists[0], Form::TextFile), L"o\ni\nin\nn\nuter\n");
    // Deeper than the scans reach, the inner lists are left out, the text around stays.
    NestedLists deep(PLVSCAN_MAX_DEPTH + 3);
    const std::wstring text = Plain(*deep.lists[0], Form::Pasteboard);
    EXPECT_EQ(text.substr(0, 3), L"o\ri");
    EXPECT_EQ(text.substr(text.size() - 5), L"uter\r");
}

TEST_F(ParaPlainTextTest, HeadingsGoInFront)
{
    TestList list;
    FillList(list, nullptr, L"ab|cd");
    CPlvParaShape bulleted;
    bulleted._SetHeadingType(KWZ_HEADING_BULLET);
    bulleted._SetBulletID(ParaShapeEnv::NewBullet(wchar_t(0xF0A7)));
    ASSERT_TRUE(list.Para(0)->_SetParaShape(bulleted));
    CPlvParaShape other = bulleted;
    other._SetBulletID(ParaShapeEnv::NewBullet(L'*'));
    ASSERT_TRUE(list.Para(1)->_SetParaShape(other));
    EXPECT_EQ(Plain(list, Form::Pasteboard), L"\x25A0 ab\r* cd\r");
    EXPECT_EQ(Plain(list, Form::TopicText), L"- ab\r- cd\r");
    EXPECT_EQ(Plain(list, Form::TextFile), L"\x25A0 ab\n* cd\n");
}

TEST(PasteboardBullet, MapsThePrivateSymbolsOnly)
{
    const std::pair<wchar_t, wchar_t> cases[] = {
        {0xF046, 0x261E}, {0xF06C, 0x25CF}, {0xF09F, 0x25CF}, {0xF0FC, 0x25CF}, {0xF06E, 0x25A0}, {0xF0A7, 0x25A0},
        {0xF06F, 0x25A1}, {0xF0FE, 0x25A1}, {0xF075, 0x25C6}, {0xF077, 0x25C6}, {0xF076, 0x2605}, {0xF0AB, 0x2605},
        {0xF0A1, 0x25CB}, {0xF0A4, 0x25CB}, {0xF0A8, 0xF0A8}, {L'1', L'1'},
    };
    for (const auto& [from, to] : cases)
        EXPECT_EQ(PlvPasteboardBullet(from), to) << std::hex << int(from);
}

// A map whose topics carry texts, and a controller on it.
class ExportTest : public ::testing::Test, protected TopicMap {
protected:
    // Replaces the topic's title by paragraphs ('|' separates them).
    void Title(CPlvNeuron* topic, const std::wstring& text)
    {
        CPlvList* list = topic->_GetMainTextList();
        ASSERT_NE(list, nullptr);
        // The fixture's new topics come with a text list not yet started.
        if (list->_GetHeadPara() == nullptr) {
            ASSERT_TRUE(list->_Init(Ctx(), topic->_GetMainSoma()));
        }
        CKwzPara* para = list->_GetHeadPara();
        size_t from = 0;
        for (;;) {
            const size_t bar = text.find(L'|', from);
            const std::wstring part = text.substr(from, bar == std::wstring::npos ? std::wstring::npos : bar - from);
            para->_InsertText(para->_GetCharCount() - 1, static_cast<int64_t>(part.size()), part.c_str(), false);
            if (bar == std::wstring::npos)
                break;
            CKwzPara* next = list->_CreatePara();
            static_cast<CPlvPara*>(next)->_Reset();
            list->_InsertPara(nullptr, para, next);
            para = next;
            from = bar + 1;
        }
    }
    std::wstring Export(const std::wstring& options = L"")
    {
        std::wstring out = L">";
        CTextExportClipboard exporter;
        EXPECT_TRUE(exporter.Export(&marker, options, out));
        return out;
    }

    TestMarker marker;
    void SetUp() override { marker.root = &nerve; }
};

TEST_F(ExportTest, TopicsInReadingOrderEachParagraphALine)
{
    // H(A(A1) B): the central topic first, then each branch down before the next.
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* a1 = Add(a, 2, "A1");
    CPlvNeuron* b = Add(head, 2, "B");
    Title(head, L"centre");
    Title(a, L"a|second");
    Title(a1, L"");
    Title(b, L"b");
    Settle();
    EXPECT_EQ(Export(), std::wstring(L">centre\ra\rsecond\r\rb\r") + L'\0');
}

TEST_F(ExportTest, AWalkThatCannotStartLeavesTheZeroOnly)
{
    Title(head, L"centre");
    Settle();
    marker.root = nullptr;
    EXPECT_EQ(Export(), std::wstring(L">") + L'\0');
    std::wstring out;
    CTextExportClipboard exporter;
    EXPECT_TRUE(exporter.Export(nullptr, L"", out));
    EXPECT_EQ(out, std::wstring(1, L'\0'));
    // The exporter serves one export after another.
    marker.root = &nerve;
    EXPECT_TRUE(exporter.Export(&marker, L"", out));
    EXPECT_EQ(out, std::wstring(1, L'\0') + L"centre\r" + L'\0');
}

TEST_F(ExportTest, ExportedTextComesBackThroughThePasteboardImport)
{
    // The import turns every CR into a paragraph break, so the topic gets the paragraphs
    // back with an empty one after the last CR.
    Title(head, L"one|two|three  |");
    Settle();
    const std::wstring text = Export().substr(1);
    TextInputMarker target;
    CTextImportClipboard importer;
    ASSERT_TRUE(importer.Import(&target, text));
    EXPECT_EQ(target.paragraphs, (std::vector<std::wstring>{L"one", L"two", L"three  ", L"", L""}));
}

TEST_F(ExportTest, TheTextBoxReaderReadsTheListUnderTheCaret)
{
    Title(head, L"x|y");
    Settle();
    TestRange range;
    marker.range = &range;
    CPlvTextBoxReader reader;
    EXPECT_FALSE(reader.ReadAll());
    reader._SetMarkerList(&marker);
    EXPECT_FALSE(reader.ReadAll());
    range.caret._GetListPos()._Set(head->_GetMainTextList(), head->_GetMainTextList()->_GetHeadPara(), 0);
    ASSERT_TRUE(reader.ReadAll());
    EXPECT_EQ(std::wstring(reader.GetText()), L"x\ry\r");
}

// Enters a text box by putting its caret at the start of the topic's main text, as the
// controller does for the title's control; refuses every other control.
class TitleMarker : public TestMarker {
public:
    bool _MoveToList(bool test, CPlvCtrl* ctrl, int32_t index) override
    {
        if (topic == nullptr || ctrl != topic->_GetMainSoma() || index != 0)
            return false;
        if (!test)
            caret.caret._GetListPos()._Set(topic->_GetMainTextList(), topic->_GetMainTextList()->_GetHeadPara(), 0);
        return true;
    }
    TextInputRange caret;
    CPlvNeuron* topic = nullptr;
};

TEST_F(ExportTest, TheTitleReaderReadsTheCaretTopicsTextBox)
{
    CPlvNeuron* a = Add(head, 2, "A");
    Title(head, L"centre");
    Title(a, L"first|second");
    Settle();
    TitleMarker reading;
    reading.range = &reading.caret;
    CPlvTitleReader& reader = PlvGetTitleReader();
    EXPECT_FALSE(reader._ReadTitle(&reading)) << "no caret topic";
    EXPECT_STREQ(reader._GetText(), L"");

    const std::pair<CPlvNeuron*, const wchar_t*> reads[] = {{a, L"first\rsecond\r"}, {head, L"centre\r"}};
    for (const auto& [topic, text] : reads) {
        reading.caret.neuron = topic;
        reading.topic = topic;
        ASSERT_TRUE(reader._ReadTitle(&reading));
        EXPECT_EQ(reader._GetMarker(), &reading);
        EXPECT_STREQ(reader._GetText(), text) << "each read replaces the text before";
    }
    reading.caret.neuron = a;
    reading.topic = nullptr;
    EXPECT_FALSE(reader._ReadTitle(&reading)) << "a controller that cannot enter the text";
    EXPECT_STREQ(reader._GetText(), L"");
}

}  // namespace
