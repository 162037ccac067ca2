#include "engine/select/CPlvScan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/select/support/TextItem.h"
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

    // A record that also names a text place is refused rather than read as a topic.
    tagPLVTOPICPOS withText{atA, {}};
    withText.m_text.m_listID = 1;
    EXPECT_FALSE(scan._SetTopicRange(0x107, &withText, nullptr));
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

    ASSERT_TRUE(scan._Start(0x708));
    scan._SetEnterMask(pictures, pictures);
    std::wstring out;
    const wchar_t* text = nullptr;
    uint32_t count = 0;
    while (scan._NextText(&text, &count))
        out += L"[" + std::wstring(text, count) + L"]";
    EXPECT_EQ(out, L"[pq][r][s]");

    // The same stretch paragraph by paragraph: each from its first cell, with its count.
    ASSERT_TRUE(scan._Start(0x708));
    scan._SetEnterMask(pictures, pictures);
    std::wstring firsts;
    std::vector<uint32_t> counts;
    uint32_t cells = 0;
    while (const uint32_t* para = scan._NextPara(&cells)) {
        firsts.push_back(static_cast<wchar_t>(para[0]));
        counts.push_back(cells);
    }
    EXPECT_EQ(firsts, L"prs");
    EXPECT_EQ(counts, (std::vector<uint32_t>{pqr._GetHeadPara()->_GetCharCount(), pqr._GetLastPara()->_GetCharCount(),
                                             s._GetHeadPara()->_GetCharCount()}));

    // A code the scan does not know sets nothing, and no text is read.
    EXPECT_FALSE(scan._Start(0x302));
}

}  // namespace
