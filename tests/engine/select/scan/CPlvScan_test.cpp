#include "engine/select/scan/CPlvScan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/para/CPlvPara.h"
#include "foundation/KwzConvert.h"
#include "tests/engine/select/support/TextItem.h"
#include "tests/engine/text/support/ListTextFixture.h"
#include "tests/engine/text/support/PlvListDoubles.h"

#include "engine/model/neuron/CPlvNeuron.h"
#include "tests/engine/select/support/RangeFixture.h"

namespace {

// A controller whose range is a real one on the map.
class ScanningMarker : public RecordingMarker {
public:
    IPlvRange* _GetRange() override { return ownRange; }
    IPlvRange* ownRange = nullptr;
};

// H with children A (with A1) and B; the caret on H.
class ScanTest : public ::testing::Test, public TopicMap {
public:
    ScanTest()
    {
        a = Add(head, 2, "A");
        b = Add(head, 2, "B");
        a1 = Add(a, 2, "A1");
        Settle();
        marker.root = &nerve;
        marker.ownRange = &range;
        CaretOn(head);
    }
    void CaretOn(CPlvNeuron* topic) { range._GetTopicPos()->_GetNervePos()._Set(&nerve, topic, 0); }
    // The topics a begun scan yields, by name.
    std::string Topics()
    {
        std::string out;
        while (CPlvSomaComponent* item = scan._NextTopic())
            out += (out.empty() ? "" : " ") + Name(static_cast<CPlvNeuron*>(item));
        return out;
    }
    std::string Range(uint32_t flags)
    {
        if (!scan._SetTopicRange(flags, nullptr, nullptr) || !scan._BeginTopicScan(0, 0, 0, 0))
            return "failed";
        return Topics();
    }

    ScanningMarker marker;
    TestableRange range{&marker};
    CPlvScan scan{&marker};
    CPlvNeuron* a = nullptr;
    CPlvNeuron* b = nullptr;
    CPlvNeuron* a1 = nullptr;
};

TEST_F(ScanTest, FlagWordChoosesStretchAndOrder)
{
    struct Case {
        uint32_t flags;
        CPlvNeuron* ScanTest::*caret;
        const char* topics;
    };
    const Case cases[] = {
        {0x708, &ScanTest::head, "H A A1 B"},      // the whole map, pre-order
        {0x2000708, &ScanTest::head, "H A B A1"},  // level order
        {0x1000708, &ScanTest::head, "H A A1 B"},  // order 1 is pre-order
        {0x3000708, &ScanTest::head, "H A A1 B"},  // so is order 3
        {0x007, &ScanTest::a, "A A1"},             // the caret topic's branch
        {0x007, &ScanTest::b, "B"},                // a childless branch is the topic alone
        {0x008, &ScanTest::a, "A A1 B"},           // from the caret to the map's end
        {0x002, &ScanTest::head, "failed"},        // no end mode 2
        {0x300, &ScanTest::head, "failed"},        // no start mode 3
        {0x108, &ScanTest::head, "failed"},        // a record mode without its record
        {0xFFFFF, &ScanTest::head, "failed"},      // no topic selection to walk
    };
    for (const Case& c : cases) {
        CaretOn(this->*c.caret);
        EXPECT_EQ(Range(c.flags), c.topics) << std::hex << c.flags;
    }
}

TEST_F(ScanTest, RecordsNameTheStartAndEnd)
{
    const tagPLVNERVEPOS atA{-1, static_cast<int32_t>(a->_GetNeuronID()), 0, 0};
    ASSERT_TRUE(scan._SetTopicRangeByNerve(0x107, &atA, nullptr));
    ASSERT_TRUE(scan._BeginTopicScan(0, 0, 0, 0));
    EXPECT_EQ(Topics(), "A A1");

    // A record of a topic that is gone falls back to the map's start.
    const tagPLVNERVEPOS gone{-1, 9999, 0, 0};
    ASSERT_TRUE(scan._SetTopicRangeByNerve(0x107, &gone, nullptr));
    ASSERT_TRUE(scan._BeginTopicScan(0, 0, 0, 0));
    EXPECT_EQ(Topics(), "H A A1 B");

    // A branch end narrows the stretch set last, its start kept.
    ASSERT_TRUE(scan._SetTopicRange(0x708, nullptr, nullptr));
    ASSERT_TRUE(scan._SetTopicRangeEnd(&atA));
    ASSERT_TRUE(scan._BeginTopicScan(0, 0, 0, 0));
    EXPECT_EQ(Topics(), "H A A1");
}

TEST_F(ScanTest, PositionsFollowEveryStep)
{
    ASSERT_TRUE(scan._SetTopicRange(0x708, nullptr, nullptr));
    ASSERT_TRUE(scan._BeginTopicScan(0, 0, 0, 0));
    for (CPlvNeuron* expected : {head, a, a1, b}) {
        ASSERT_EQ(scan._NextTopic(), expected);
        tagPLVNERVEPOS record;
        scan._GetRetNervePos(&record);
        EXPECT_EQ(record.m_neuronID, static_cast<int32_t>(expected->_GetNeuronID()));
        tagPLVTOPICPOS both;
        scan._GetRetTopicPos(&both);
        EXPECT_EQ(both.m_nerve.m_neuronID, record.m_neuronID);
        EXPECT_EQ(scan._GetTopicPosInfo()->_GetPos()._GetNeuron(), expected);
    }
    EXPECT_EQ(scan._NextTopic(), nullptr);

    // The scan lives with its controller: no counting, no other interfaces.
    EXPECT_EQ(scan.AddRef(), 1u);
    EXPECT_EQ(scan.Release(), 1u);
    void* other = &other;
    EXPECT_EQ(scan.QueryInterface(_GUID{}, &other), KWZ_E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
}

TEST_F(ScanTest, MapWalkReachesEveryTopicOnceWithItsParent)
{
    a->_SetCollapse(true);
    ASSERT_TRUE(scan._BeginMapWalk());
    std::string out;
    while (scan._NextMapWalk()) {
        CPlvNeuron* parent = scan._GetWalkParent();
        out += (out.empty() ? "" : " ") + Name(scan._GetWalkTopic()) + "/" + (parent ? Name(parent) : "-");
    }
    EXPECT_EQ(out, "H/- A/H A1/A B/H");
    EXPECT_FALSE(scan._NextMapWalk());
    EXPECT_EQ(scan._GetWalkTopic(), nullptr);

    // A scan retargeted to a controller without a map has nothing to walk.
    ScanningMarker mapless;
    scan._SetMarker(&mapless);
    EXPECT_EQ(scan._GetMarker(), &mapless);
    EXPECT_FALSE(scan._BeginMapWalk());
    EXPECT_FALSE(scan._NextMapWalk());
}

}  // namespace

namespace {

TEST_F(ScanTest, TextRunsOfTheEnteredItems)
{
    ParaShapeEnv env;
    // B has a picture with the text "pq|r" (two paragraphs) and "s" in two lists.
    TestList pqr;
    TestList s;
    ASSERT_TRUE(b->_ReserveSomas(1, 1, false));
    auto* picture = new TextItem(PLVCTRLID_PICTURE, {&pqr, &s});
    ASSERT_TRUE(b->_PutSoma(1, picture));
    FillList(pqr, picture, L"pq|r");
    FillList(s, picture, L"s");
    const uint32_t pictures = 1u << ((PLVCTRLID_PICTURE & 0xFF) - '0');

    ASSERT_TRUE(scan._SetTopicRangeByNerve(0x708, nullptr, nullptr));
    ASSERT_TRUE(scan._BeginTopicScan(pictures, pictures, 0, 0));
    std::wstring out;
    const uint32_t* cells = nullptr;
    int32_t count = 0;
    while (scan._NextText(&cells, &count))
        out += L"[" + std::wstring(cells, cells + count) + L"]";
    EXPECT_EQ(out, L"[pq][r][s]");

    // The same stretch paragraph by paragraph: each from its first cell, with its count.
    ASSERT_TRUE(scan._SetTopicRangeByNerve(0x708, nullptr, nullptr));
    ASSERT_TRUE(scan._BeginTopicScan(pictures, pictures, 0, 0));
    std::wstring firsts;
    std::vector<uint32_t> counts;
    uint32_t paraCells = 0;
    while (const uint32_t* para = scan._NextPara(&paraCells)) {
        firsts.push_back(static_cast<wchar_t>(para[0]));
        counts.push_back(paraCells);
    }
    EXPECT_EQ(firsts, L"prs");
    EXPECT_EQ(counts, (std::vector<uint32_t>{pqr._GetHeadPara()->_GetCharCount(), pqr._GetLastPara()->_GetCharCount(),
                                             s._GetHeadPara()->_GetCharCount()}));

    // A code the scan does not know sets nothing, and no text is read.
    EXPECT_FALSE(scan._SetTopicRangeByNerve(0x302, nullptr, nullptr));
}

}  // namespace

namespace {

// A's title "ab|cd|ef", the caret in it before 'd'.
class ScanTextTest : public ScanTest {
public:
    ScanTextTest()
    {
        title = a->_GetMainTextList();
        EXPECT_TRUE(title->_Init(Ctx(), a->_GetMainSoma()));
        WriteListText(title, L"ab|cd|ef");
        Settle();
        CaretText(1, 1);
    }
    void CaretText(uint32_t para, uint32_t index)
    {
        CaretOn(a);
        range._GetTopicPos()->_GetListPos()._Set(title, NthPara(title, para), index);
    }
    tagPLVTEXTPOS Record(uint32_t para, uint32_t index) const
    {
        tagPLVTEXTPOS record;
        CPlvListPos(title, NthPara(title, para), index)._ToTextPos(record);
        return record;
    }
    // The runs a begun scan yields, each in brackets.
    std::wstring Runs()
    {
        std::wstring out;
        const uint32_t* cells = nullptr;
        int32_t count = 0;
        while (scan._NextText(&cells, &count))
            out += L"[" + std::wstring(cells, cells + count) + L"]";
        return out;
    }
    std::wstring TextRange(uint32_t flags, const tagPLVTEXTPOS* start = nullptr, const tagPLVTEXTPOS* end = nullptr)
    {
        if (!scan._SetTextRange(flags, start, end))
            return L"failed";
        if (!scan._BeginTextScan(0, 0))
            return L"not begun";
        return Runs();
    }

    ParaShapeEnv env;
    CPlvList* title = nullptr;
};

TEST_F(ScanTextTest, FlagWordChoosesTheStretchAroundTheCaret)
{
    const tagPLVTEXTPOS from = Record(0, 1);
    const tagPLVTEXTPOS to = Record(2, 1);
    struct Case {
        uint32_t flags;
        const tagPLVTEXTPOS* start;
        const tagPLVTEXTPOS* end;
        const wchar_t* runs;
    };
    const Case cases[] = {
        {0x000, nullptr, nullptr, L"[d]"},                // the caret to one place past it
        {0x300, nullptr, nullptr, L"[cd]"},               // the paragraph's start to past the caret
        {0x003, nullptr, nullptr, L"[d]"},                // the caret to the paragraph's end
        {0x202, nullptr, nullptr, L"[cd]"},               // the caret's line
        {0x505, nullptr, nullptr, L"[ab][cd][ef]"},       // the whole list
        {0x10000505, nullptr, nullptr, L"[ef][cd][ab]"},  // backward
        {0x10000300, nullptr, nullptr, L"[cd]"},          // the view's look for a control
        {0x101, &from, &to, L"[b][cd][e]"},               // two records
        {0x101, nullptr, &to, L"failed"},                 // a record mode without its record
        {0x004, nullptr, nullptr, L"not begun"},          // end modes 4, 7 and 9 leave the end open
        {0x007, nullptr, nullptr, L"not begun"},
        {0x009, nullptr, nullptr, L"not begun"},
        {0x400, nullptr, nullptr, L"not begun"},  // so does an unknown start mode
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextRange(c.flags, c.start, c.end), c.runs) << std::hex << c.flags;
}

TEST_F(ScanTextTest, ThePositionInterfacesDescribeWhereTheScanStopped)
{
    IPlvScan& face = scan;
    IPlvTopicPosInfo* topic = face._GetTopicPosInfo();
    IPlvTextPosInfo* text = face._GetTextPosInfo();
    ASSERT_TRUE(face._SetTopicRangeByNerve(0x708, nullptr, nullptr));
    ASSERT_TRUE(face._BeginTopicScan(0, 0, 0, 0));
    ASSERT_EQ(face._NextTopic(), head);
    ASSERT_EQ(face._NextTopic(), a);
    tagPLVNERVEPOS onA;
    topic->_GetTopicPos(&onA);
    EXPECT_EQ(onA.m_neuronID, static_cast<int32_t>(a->_GetNeuronID()));
    EXPECT_EQ(topic->_GetTopicLevel(), a->_GetLevel());
    EXPECT_FALSE(topic->_IsTopicPos(10)) << "A has a child";

    ASSERT_TRUE(face._SetTextRange(0x505, nullptr, nullptr));
    ASSERT_TRUE(face._BeginTextScan(0, 0));
    const uint32_t* cells = nullptr;
    int32_t count = 0;
    for (const wchar_t* run : {L"ab", L"cd"}) {
        ASSERT_TRUE(face._NextText(&cells, &count));
        ASSERT_EQ(std::wstring(cells, cells + count), run);
        tagPLVTEXTPOS stopped;
        face._GetRetTextPos(&stopped);
        tagPLVTEXTPOS record;
        text->_GetTextPos(&record);
        EXPECT_EQ(record.m_listID, stopped.m_listID) << run;
        EXPECT_EQ(record.m_paraNum, stopped.m_paraNum) << run;
        EXPECT_EQ(record.m_index, stopped.m_index) << run;
        EXPECT_EQ(text->_GetParentCtrl(), title->_GetParentCtrl()) << run;
    }

    // The scan keeps its own reference to each.
    EXPECT_EQ(text->AddRef(), 2u);
    EXPECT_EQ(text->Release(), 1u);
}

TEST_F(ScanTextTest, ATopicScanReadsTheTitlesOfTopicsWhoseTextItEnters)
{
    // Bit 1 names the title's text box; B's title has no text.
    ASSERT_TRUE(scan._SetTopicRangeByNerve(0x708, nullptr, nullptr));
    ASSERT_TRUE(scan._BeginTopicScan(0x2, 0x2, 0, 0));
    EXPECT_EQ(Runs(), L"[ab][cd][ef]");
    ASSERT_TRUE(scan._SetTopicRangeByNerve(0x708, nullptr, nullptr));
    ASSERT_TRUE(scan._BeginTopicScan(0x400, 0x400, 0, 0));
    EXPECT_EQ(Runs(), L"");
}

TEST_F(ScanTextTest, ARecordsTextPlaceMustLieInItsTopic)
{
    const tagPLVNERVEPOS atA{-1, static_cast<int32_t>(a->_GetNeuronID()), 0, 0};
    tagPLVTOPICPOS record{atA, Record(1, 0)};
    EXPECT_TRUE(scan._SetTopicRange(0x101, &record, &record));
    // The same text named with another topic is refused.
    record.m_nerve.m_neuronID = static_cast<int32_t>(b->_GetNeuronID());
    EXPECT_FALSE(scan._SetTopicRange(0x107, &record, nullptr));
}

TEST_F(ScanTextTest, ControlModesNeedTheControlHoldingTheList)
{
    // B's picture holds the lists "pq|r" and "s"; the caret in "s".
    TestList pqr;
    TestList s;
    ASSERT_TRUE(b->_ReserveSomas(1, 1, false));
    auto* picture = new TextItem(PLVCTRLID_PICTURE, {&pqr, &s});
    ASSERT_TRUE(b->_PutSoma(1, picture));
    FillList(pqr, picture, L"pq|r");
    FillList(s, picture, L"s");
    CaretOn(b);
    range._GetTopicPos()->_GetListPos()._Set(&s, s._GetHeadPara(), 0);
    EXPECT_EQ(TextRange(0x606), L"[pq][r][s]");

    // A list that no control holds has no control lists.
    TestList loose;
    FillList(loose, nullptr, L"x");
    range._GetTopicPos()->_GetListPos()._Set(&loose, loose._GetHeadPara(), 0);
    EXPECT_EQ(TextRange(0x606), L"failed");
    EXPECT_EQ(TextRange(0x505), L"[x]");
}

TEST_F(ScanTextTest, WithoutCaretTextTheCaretItemsTextIsTheReference)
{
    CaretOn(a);
    range._GetTopicPos()->_GetListPos()._Clear();
    EXPECT_EQ(TextRange(0x003), L"[ab]");
    // A topic without any text has no reference place.
    CaretOn(b);
    range._GetTopicPos()->_GetListPos()._Clear();
    ASSERT_EQ(b->_GetMainTextList()->_GetHeadPara(), nullptr);
    EXPECT_EQ(TextRange(0x003), L"failed");
}

TEST_F(ScanTextTest, TheTextSelectionIsWalkedPieceByPiece)
{
    auto at = [&](uint32_t para, uint32_t index) { return CPlvListPos(title, NthPara(title, para), index); };
    ASSERT_TRUE(range._BeginTextSelection(PLV_SELKIND_TEXT));
    auto* manager = dynamic_cast<TextSelection*>(range._GetTextSelMan(false));
    ASSERT_NE(manager, nullptr);
    // The first piece, from the caret back to the list's head, is written end first: the
    // scan puts it in reading order.
    manager->_ExtendTo(at(0, 0));
    ASSERT_TRUE(manager->_StartAt(at(2, 0)));
    manager->_ExtendTo(at(2, 1));
    EXPECT_EQ(TextRange(0xFFFFF), L"[ab][c][e]");
    EXPECT_EQ(TextRange(0x100FFFFF), L"[e][c][ab]");
    // Paragraph by paragraph and control by control, the walk goes on in the same way.
    ASSERT_TRUE(scan._SetTextRange(0xFFFFF, nullptr, nullptr));
    ASSERT_TRUE(scan._BeginTextScan(0, 0));
    std::wstring firsts;
    while (const uint32_t* para = scan._NextPara(nullptr))
        firsts.push_back(static_cast<wchar_t>(para[0]));
    EXPECT_EQ(firsts, L"ace");

    // A topic flag word over a text selection finds no topic piece.
    EXPECT_FALSE(scan._SetTopicRange(0xFFFFF, nullptr, nullptr));
    range._CancelSelection();
    EXPECT_EQ(TextRange(0xFFFFF), L"failed");
}

TEST_F(ScanTextTest, TheTopicSelectionIsWalkedPieceByPiece)
{
    // Records are put in front: B is record 0, A1 record 1.
    ASSERT_TRUE(range._SelectNeuron(false, a1));
    ASSERT_TRUE(range._GetNeuronSelMan(false)->_Select(false, b, nullptr, 0, false));
    EXPECT_EQ(Range(0xFFFFF), "B A1");
    EXPECT_EQ(Range(0x100FFFFF), "A1 B");
    // A text flag word over a topic selection finds no text piece.
    EXPECT_FALSE(scan._SetTextRange(0xFFFFF, nullptr, nullptr));
}

TEST_F(ScanTextTest, TheControlBeforeTheCaret)
{
    CPlvPara* para = NthPara(title, 1);
    WriteText(*title, para, L"[x]");
    title->_UpdateParaInfo();
    // The caret after the field's end: the nearest wanted control back is its begin.
    CaretText(1, para->_GetCharCount() - 1);
    ASSERT_TRUE(scan._SetTextRange(0x10000300, nullptr, nullptr));
    ASSERT_TRUE(scan._BeginTextScan(0, 0xFFFFFFFF));
    CPlvCtrl* ctrl = scan._NextCtrl();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_NE(dynamic_cast<TestField*>(ctrl), nullptr);
    EXPECT_EQ(scan._NextCtrl(), nullptr);
}

TEST_F(ScanTextTest, CaretParagraphNumbers)
{
    NthPara(title, 1)->_SetLevInfo0(PLVLEVLINK{}, 3);
    uint16_t numbers[9] = {};
    ASSERT_TRUE(scan._GetCaretParaNumbers(numbers));
    EXPECT_EQ(numbers[0], 3);
    for (int level = 1; level < 9; ++level)
        EXPECT_EQ(numbers[level], 1) << level;
    EXPECT_FALSE(scan._GetCaretParaNumbers(nullptr));
    range._GetTopicPos()->_GetListPos()._Clear();
    EXPECT_FALSE(scan._GetCaretParaNumbers(numbers));
}

TEST_F(ScanTest, TextToMultiByteKeepsOneCellPerControlAndCutsWhole)
{
    const uint32_t tab[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    std::vector<uint32_t> tabbed = {'a'};
    tabbed.insert(tabbed.end(), tab, tab + 8);
    tabbed.push_back('b');
    struct Case {
        std::vector<uint32_t> cells;
        uint32_t size;
        uint32_t codePage;
        bool answer;
        std::string bytes;
    };
    const Case cases[] = {
        {{'a', 'b', 'c'}, 8, KWZ_CP_UTF8, true, "abc"},
        {tabbed, 8, KWZ_CP_UTF8, true, "a\tb"},  // a tab is one character
        {{'a', 0xE9, 'b'},
         8,
         KWZ_CP_UTF8,
         true,
         "a\xC3\xA9"
         "b"},
        {{'a', 0xE9, 'b'}, 3, KWZ_CP_UTF8, true, "a"},  // never half a character
        {{'a', 'b', 'c'}, 3, KWZ_CP_UTF8, true, "ab"},  // terminated within the size
        {{'a', 'b'}, 1, KWZ_CP_UTF8, false, ""},        // no room for any of it
        {{}, 4, KWZ_CP_UTF8, true, ""},
        {{'a'}, 4, 12345, false, ""},  // an unknown code page
    };
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(
            scan._TextToMultiByte(buffer, c.size, c.cells.data(), static_cast<uint32_t>(c.cells.size()), c.codePage),
            c.answer)
            << c.bytes;
        EXPECT_EQ(std::string(buffer), c.bytes);
        EXPECT_EQ(buffer[c.size], 'x') << "nothing written past the size";
    }
    char buffer[4] = "xxx";
    EXPECT_FALSE(scan._TextToMultiByte(buffer, 0, tab, 8, KWZ_CP_UTF8));
    EXPECT_EQ(buffer[0], 'x');
}

}  // namespace
