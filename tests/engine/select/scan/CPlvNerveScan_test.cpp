// The scanner over text (runs, paragraphs, controls, nested lists) and over topics and
// their items, forwards and backwards, with its bounds.
#include "engine/select/scan/CPlvNerveScan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/select/support/TextItem.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

constexpr uint32_t kBoxes = 1u << 11;

class TextScanTest : public ::testing::Test {
protected:
    // The runs of text as "list:para:from-para:to", list 0 the outer one.
    static std::string Runs(CPlvNerveScan& scan, const std::vector<const CPlvList*>& lists)
    {
        std::string out;
        CPlvListPos from;
        CPlvListPos to;
        while (scan._EnumText(&from, &to)) {
            const CPlvList* list = from._GetList();
            size_t n = 0;
            while (n < lists.size() && lists[n] != list)
                ++n;
            out += (out.empty() ? "" : " ") + std::to_string(n) + ":" + std::to_string(from._GetPara()->_GetParaNum()) +
                   ":" + std::to_string(from._GetPos()) + "-" + std::to_string(to._GetPara()->_GetParaNum()) + ":" +
                   std::to_string(to._GetPos());
        }
        return out;
    }
    // The first characters of the paragraphs scanned.
    static std::string Paras(CPlvNerveScan& scan)
    {
        std::string out;
        while (CKwzPara* para = scan._EnumPara())
            out += static_cast<char>(para->_GetChar(para->_GetBufBegin()));
        return out;
    }

    ParaShapeEnv env;
};

// "ab]cd|ef": a 0, b 1, a field end 2-9, c 10, d 11, end 12 | e 0, f 1, end 2.
TEST_F(TextScanTest, RunsCoverStartToEndForwardsAndBackwards)
{
    TestList list;
    FillList(list, nullptr, L"ab]cd|ef");
    struct Case {
        bool backward;
        uint32_t findCtrl;
        bool withinPara;
        const char* runs;
    };
    const Case cases[] = {
        {false, 0, false, "0:0:0-0:2 0:0:10-0:12 0:1:0-1:1"},
        {true, 0, false, "0:1:0-1:1 0:0:10-0:12 0:0:0-0:2"},
        // A wanted control belongs to its run.
        {false, 1u << 4, false, "0:0:0-0:12 0:1:0-1:1"},
        // Runs bounded by their paragraph go on past its end mark into the next one.
        {false, 0, true, "0:0:0-0:2 0:0:10-0:12 0:1:0-1:1"},
        {true, 0, true, "0:1:0-1:1 0:0:10-0:12 0:0:0-0:2"},
    };
    for (const Case& row : cases) {
        CPlvNerveScan scan;
        scan._SetRange(&list, list.Para(0), 0, list.Para(1), 1);
        scan._SetBackward(row.backward);
        scan._SetTextScanWithinPara(row.withinPara);
        ASSERT_TRUE(scan._StartTextScan(row.findCtrl));
        EXPECT_EQ(Runs(scan, {&list}), row.runs) << row.backward;
    }
    // Within one paragraph the end cell is excluded and a backward scan starts before it.
    CPlvNerveScan scan;
    scan._SetRange(&list, list.Para(1), 0, 1);
    ASSERT_TRUE(scan._StartTextScan(0));
    EXPECT_EQ(Runs(scan, {&list}), "0:1:0-1:1");
    scan._SetRange(&list, list.Para(0), 1, 11);
    scan._SetBackward(true);
    ASSERT_TRUE(scan._StartTextScan(0));
    EXPECT_EQ(Runs(scan, {&list}), "0:0:10-0:11 0:0:1-0:2");
    // Without text at the start there is nothing to scan.
    scan._SetRange(nullptr, nullptr, 0, list.Para(0), 1);
    scan._SetBackward(false);
    EXPECT_FALSE(scan._StartTextScan(0));
}

TEST_F(TextScanTest, TextBoxesAreEnteredBeforeTheTextAfterThem)
{
    // "a<box>c|e" with the box holding "x|y": a 0, the box 1-8, c 9, end 10.
    TestList outer;
    FillList(outer, nullptr, L"a|e");
    auto* box = new TestOwner(&TestOwner::s_shapeInfo);
    ASSERT_TRUE(outer._InsertCtrlEx(outer.Para(0), 1, box));
    WriteText(outer, outer.Para(0), L"c");
    TestList inner(0);
    FillList(inner, box, L"x|y");
    box->m_lists.push_back(&inner);
    outer._UpdateParaInfo();

    CPlvNerveScan scan;
    scan._SetRangeFromList(&outer, outer.Para(0), 0, PLVSCANTO_LIST);
    scan._SetEnterMask(kBoxes, 0xFFFFFFFF);
    ASSERT_TRUE(scan._StartTextScan(0));
    EXPECT_EQ(Runs(scan, {&outer, &inner}), "0:0:0-0:1 1:0:0-0:1 1:1:0-1:1 0:0:9-0:10 0:1:0-1:1");
    ASSERT_TRUE(scan._StartTextScan(0));
    EXPECT_EQ(Paras(scan), "axye");

    // The control step yields the box itself when it is wanted, then what lies inside.
    scan._SetRangeFromList(&outer, outer.Para(0), 0, PLVSCANTO_LIST);
    ASSERT_TRUE(scan._StartTextScan(kBoxes));
    EXPECT_EQ(scan._EnumCtrl(), box);
    EXPECT_FALSE(scan._InOtherList());
    EXPECT_EQ(scan._EnumCtrl(), nullptr);

    // A hook may refuse the box's lists.
    struct NoBoxes : CPlvNerveScan {
        bool _OnEnterCtrl(CPlvCtrl*) override { return false; }
    } refusing;
    refusing._SetRangeFromList(&outer, outer.Para(0), 0, PLVSCANTO_LIST);
    refusing._SetEnterMask(kBoxes, 0xFFFFFFFF);
    ASSERT_TRUE(refusing._StartTextScan(0));
    EXPECT_EQ(Paras(refusing), "ae");
}

TEST_F(TextScanTest, BoundsOfTheScan)
{
    // The box holds two lists; a scan bound to the box reads both, whatever the end.
    TestList outer;
    FillList(outer, nullptr, L"a");
    auto* box = new TestOwner(&TestOwner::s_shapeInfo);
    ASSERT_TRUE(outer._InsertCtrlEx(outer.Para(0), 1, box));
    TestList first(0);
    TestList second(0);
    FillList(first, box, L"p|q");
    FillList(second, box, L"r");
    box->m_lists = {&first, &second};

    CPlvNerveScan scan;
    scan._SetRange(&first, first.Para(0), 0, first.Para(0), 1);
    ASSERT_TRUE(scan._StartTextScan(0));
    EXPECT_EQ(Paras(scan), "p") << "up to the end";
    scan._SetScanTo(PLVSCANTO_BOUND);
    scan._SetTextBound(box);
    ASSERT_TRUE(scan._StartTextScan(0));
    EXPECT_EQ(Paras(scan), "pqr") << "the end ignored";
    scan._SetRangeFromList(&first, first.Para(1), 0, PLVSCANTO_LIST);
    ASSERT_TRUE(scan._StartTextScan(0));
    EXPECT_EQ(Paras(scan), "q") << "to the end of the list";
    scan._SetBackward(true);
    scan._SetRangeFromList(&first, first.Para(1), 0, PLVSCANTO_LIST);
    ASSERT_TRUE(scan._StartTextScan(0));
    EXPECT_EQ(Paras(scan), "qp") << "backwards from the place itself";
    scan._SetScanTo(PLVSCANTO_NERVE);
    EXPECT_FALSE(scan._StartTextScan(0));

    // Enclosing levels: from inside the box the scan climbs out and goes on after the box,
    // in the rest of the outer paragraph.
    scan._SetBackward(false);
    scan._SetRangeFromList(&second, second.Para(0), 0, PLVSCANTO_ENCLOSING);
    ASSERT_TRUE(scan._StartTextScan(0));
    EXPECT_EQ(Paras(scan), "ra");
    EXPECT_EQ(scan._GetTextDepth(), 0);
}

TEST_F(TextScanTest, DeepNestingEndsTheScanCleanly)
{
    NestedLists nest(PLVSCAN_LEVELS + 5);
    CPlvNerveScan scan;
    scan._SetRangeFromList(nest.lists[0].get(), nest.lists[0]->Para(0), 0, PLVSCANTO_LIST);
    scan._SetEnterMask(kBoxes, 0xFFFFFFFF);
    ASSERT_TRUE(scan._StartTextScan(0));
    // The outer paragraph and one per level down to the deepest usable one.
    EXPECT_EQ(Paras(scan).size(), static_cast<size_t>(PLVSCAN_MAX_DEPTH + 1));
    EXPECT_EQ(scan._EnumPara(), nullptr);
}

class TreeScanTest : public ::testing::Test, public TopicMap {
protected:
    void Items(CPlvNeuron* topic, std::initializer_list<uint32_t> ids)
    {
        ASSERT_TRUE(topic->_ReserveSomas(1, static_cast<int32_t>(ids.size()), false));
        int i = 1;
        for (uint32_t id : ids)
            ASSERT_TRUE(topic->_PutSoma(i++, new TestSoma(id)));
    }
    std::string Topics(CPlvNerveScan& scan)
    {
        std::string out;
        while (CPlvNeuron* topic = scan._EnumNeuron())
            out += Name(topic);
        return out;
    }
    std::string Somas(CPlvNerveScan& scan)
    {
        std::string out;
        while (scan._EnumSoma() != nullptr)
            out += (out.empty() ? "" : " ") + Name(scan._GetRetPos()._GetNervePos()._GetNeuron()) + ":" +
                   std::to_string(scan._GetRetPos()._GetNervePos()._GetIndex());
        return out;
    }
};

// A map of its own held by an item of a topic in another map (a map in a text box).
class HeldMap : public CPlvMarkerNerve {
public:
    explicit HeldMap(CPlvCtrl* holder)
    {
        EXPECT_TRUE(_Init(nullptr, nullptr));
        _SetParentCtrl(holder);
    }
    uint32_t _GetNerveAbleFlags() const override { return PLVNERVE_ABLE_ROOT | PLVNERVE_ABLE_LISTS; }
};

class HeldMapScanTest : public TreeScanTest {
protected:
    // A new map held by a new picture item of the topic; its centre takes the name.
    HeldMap& Hold(CPlvNeuron* topic, const std::string& name)
    {
        auto* item = new TestSoma(PLVCTRLID_PICTURE);
        EXPECT_TRUE(topic->_ReserveSomas(topic->_GetSomaListCount() + 1, 1, false));
        EXPECT_TRUE(topic->_PutSoma(topic->_GetSomaListCount(), item));
        item->_OnParentChange(nullptr, topic->_GetParentNerve(), topic, 2);
        maps.push_back(std::make_unique<HeldMap>(item));
        names[maps.back()->_GetHeadNeuron()] = name;
        return *maps.back();
    }
    CPlvNeuron* AddIn(HeldMap& map, CPlvNeuron* parent, const std::string& name)
    {
        CPlvNeuron* topic = map._CreateNeuron();
        names[topic] = name;
        map._InsertNeuron(map._GetRootNerveCtx(), parent, topic, 2, nullptr);
        return topic;
    }
    std::string Scan(CPlvNerve* map, CPlvNeuron* topic, uint32_t scanTo, bool backward)
    {
        CPlvNerveScan scan;
        scan._SetBackward(backward);
        scan._SetRangeFromNerve(map, topic, 0, scanTo);
        return scan._StartScan(0, 0) ? Topics(scan) : "refused";
    }
    void TearDown() override
    {
        // Inner maps go first: each is held by an item of the one before.
        while (!maps.empty())
            maps.pop_back();
    }

    std::vector<std::unique_ptr<HeldMap>> maps;
};

TEST_F(HeldMapScanTest, AScanFromAHeldMapGoesOnInTheMapsAroundIt)
{
    // H(A B C); A's item holds the map X(Y).
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* b = Add(head, 2, "B");
    Add(head, 2, "C");
    HeldMap& inner = Hold(a, "X");
    CPlvNeuron* x = inner._GetHeadNeuron();
    CPlvNeuron* y = AddIn(inner, x, "Y");
    Settle();
    inner._UpdateLink();

    EXPECT_EQ(Scan(&inner, x, PLVSCANTO_ENCLOSING, false), "XYBC") << "on after the holding item";
    EXPECT_EQ(Scan(&inner, y, PLVSCANTO_ENCLOSING, true), "YXAH") << "back onto the holder and before it";
    EXPECT_EQ(Scan(&inner, x, PLVSCANTO_NERVE, false), "XY") << "the held map alone";

    // Up to an end in the enclosing map; an end in the held map keeps the scan there.
    CPlvTopicPos2 from;
    CPlvTopicPos2 to;
    from._GetNervePos()._Set(&inner, x, 0);
    to._GetNervePos()._Set(&nerve, b, 0);
    CPlvNerveScan scan;
    scan._SetRangeTopic(from, to, PLVSCANTO_END);
    ASSERT_TRUE(scan._StartScan(0, 0));
    EXPECT_EQ(Topics(scan), "XYB");
    to._GetNervePos()._Set(&inner, x, 0);
    scan._SetRangeTopic(from, to, PLVSCANTO_END);
    ASSERT_TRUE(scan._StartScan(0, 0));
    EXPECT_EQ(Topics(scan), "X");
}

TEST_F(HeldMapScanTest, MapsHeldTooDeepKeepTheScanInTheirOwnMap)
{
    // Each map's centre holds the next; the thirteenth has no place in the chain bound.
    CPlvNeuron* holder = Add(head, 2, "A");
    for (int i = 0; i <= PLV_CTRLPATH_MAX; ++i)
        holder = Hold(holder, "M" + std::to_string(i))._GetHeadNeuron();
    Add(head, 2, "B");
    Settle();
    EXPECT_EQ(Scan(maps.back().get(), holder, PLVSCANTO_ENCLOSING, false), "M12");
    EXPECT_EQ(Scan(maps[maps.size() - 2].get(), maps[maps.size() - 2]->_GetHeadNeuron(), PLVSCANTO_ENCLOSING, false),
              "M11B")
        << "twelve enclosing maps still fit; the map held in M11 is not entered";
}

TEST_F(TreeScanTest, TopicsAndItemsInOrder)
{
    // H(A(A1) B); A has a picture and a marker, A1 a picture.
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* a1 = Add(a, 2, "A1");
    CPlvNeuron* b = Add(head, 2, "B");
    Items(a, {PLVCTRLID_PICTURE, PLVCTRLID_ICONMARKER});
    Items(a1, {PLVCTRLID_PICTURE});
    Settle();
    CPlvNerveScan scan;
    scan._SetRangeFromNerve(&nerve, head, 0, PLVSCANTO_NERVE);
    ASSERT_TRUE(scan._StartScan(0, 0));
    EXPECT_EQ(Topics(scan), "HAA1B");
    scan._SetBackward(true);
    scan._SetRangeFromNerve(&nerve, b, 0, PLVSCANTO_NERVE);
    ASSERT_TRUE(scan._StartScan(0, 0));
    EXPECT_EQ(Topics(scan), "BA1AH");
    scan._SetBackward(false);
    scan._SetScanTo(PLVSCANTO_LIST);
    EXPECT_FALSE(scan._StartScan(0, 0));

    // Items: the entered kind is yielded; one wanted only by the find mask is passed.
    const uint32_t pictures = 1u << ((PLVCTRLID_PICTURE & 0xFF) - '0');
    const uint32_t markers = 1u << ((PLVCTRLID_ICONMARKER & 0xFF) - '0');
    scan._SetRangeFromNerve(&nerve, head, 0, PLVSCANTO_NERVE);
    scan._SetEnterMaskNerve(pictures, 0);
    ASSERT_TRUE(scan._StartScan(markers, 0));
    EXPECT_EQ(Somas(scan), "A:1 A1:1");
    // A collapsed branch hides its items when asked.
    a->_SetCollapse(true);
    scan._SetIgnoreCollapse(true);
    scan._SetRangeFromNerve(&nerve, head, 0, PLVSCANTO_NERVE);
    ASSERT_TRUE(scan._StartScan(0, 0));
    EXPECT_EQ(Somas(scan), "A:1");
    // Up to an end place.
    CPlvTopicPos2 from;
    CPlvTopicPos2 to;
    from._GetNervePos()._Set(&nerve, head, 0);
    to._GetNervePos()._Set(&nerve, a, 0);
    scan._SetRangeTopic(from, to, 0);
    ASSERT_TRUE(scan._StartScan(0, 0));
    EXPECT_EQ(Topics(scan), "HA");
    // Up to the last place of a topic's branch.
    scan._SetRangeToLast(to);
    ASSERT_TRUE(scan._StartScan(0, 0));
    EXPECT_EQ(Topics(scan), "AA1");
}

// H(A B): A has a picture with the text "pp|qq" and "s" in two lists and a marker with
// "m"; B has a picture with "r".
class ItemTextScanTest : public TreeScanTest {
protected:
    ItemTextScanTest()
    {
        a = Add(head, 2, "A");
        b = Add(head, 2, "B");
        EXPECT_TRUE(a->_ReserveSomas(1, 2, false));
        picture = new TextItem(PLVCTRLID_PICTURE, {&pq, &s});
        EXPECT_TRUE(a->_PutSoma(1, picture));
        EXPECT_TRUE(a->_PutSoma(2, new TextItem(PLVCTRLID_ICONMARKER, {&m})));
        EXPECT_TRUE(b->_ReserveSomas(1, 1, false));
        EXPECT_TRUE(b->_PutSoma(1, new TextItem(PLVCTRLID_PICTURE, {&r})));
        FillList(pq, picture, L"pp|qq");
        FillList(s, picture, L"s");
        FillList(m, nullptr, L"m");
        FillList(r, nullptr, L"r");
        Settle();
    }
    // The runs the scan yields: the first character of each, and with places its index.
    static std::string Runs(CPlvNerveScan& scan, bool places)
    {
        std::string runs;
        CPlvListPos from;
        CPlvListPos to;
        while (scan._EnumText(&from, &to)) {
            if (places && !runs.empty())
                runs += ' ';
            runs += static_cast<char>(from._GetChar());
            if (places)
                runs += "@" + std::to_string(from._GetPos());
        }
        return runs;
    }
    static constexpr uint32_t kPictures = 1u << ((PLVCTRLID_PICTURE & 0xFF) - '0');

    ParaShapeEnv env;
    TestList pq;
    TestList s;
    TestList m;
    TestList r;
    CPlvNeuron* a = nullptr;
    CPlvNeuron* b = nullptr;
    TextItem* picture = nullptr;
};

TEST_F(ItemTextScanTest, TheTextOfEnteredItemsIsReadItemByItem)
{
    CPlvNerveScan scan;
    scan._SetRangeFromNerve(&nerve, head, 0, PLVSCANTO_NERVE);
    scan._SetEnterMaskNerve(kPictures, 0);
    ASSERT_TRUE(scan._StartScan(0, 0));
    std::string paras;
    while (CKwzPara* para = scan._EnumPara())
        paras += static_cast<char>(para->_GetChar(0));
    EXPECT_EQ(paras, "pqsr") << "the marker's text is not entered";
    EXPECT_EQ(scan._GetRetPos()._GetListPos()._GetList(), &r) << "the return rests at the end of the last text";
    EXPECT_EQ(scan._GetRetPos()._GetListPos()._GetPos(), 1u);

    scan._SetBackward(true);
    scan._SetRangeFromNerve(&nerve, b, 1, PLVSCANTO_NERVE);
    ASSERT_TRUE(scan._StartScan(0, 0));
    EXPECT_EQ(Runs(scan, false), "rsqp");
}

TEST_F(ItemTextScanTest, AScanBegunInsideAnItemsTextReadsItFromThere)
{
    struct Case {
        const char* name;
        bool backward;
        uint32_t para;
        uint32_t index;
        const char* runs;
    };
    const Case cases[] = {
        // Forward from the place on, then the item's other list and the next item's text.
        {"forward from a text place", false, 0, 1, "p@1 q@0 s@0 r@0"},
        // Backward up to the place only: neither the rest of its list nor its later list.
        {"backward up to a text place", true, 1, 1, "q@0 p@0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlvTopicPos2 place;
        place._GetNervePos()._Set(&nerve, a, 1);
        place._GetListPos()._Set(&pq, pq.Para(c.para), c.index);
        CPlvTopicPos2 other;
        if (c.backward)
            other._GetNervePos()._Set(&nerve, head, 0);
        else
            other._GetNervePos()._Set(&nerve, b, static_cast<int32_t>(b->_GetCaretEnd()));
        CPlvNerveScan scan;
        scan._SetBackward(c.backward);
        scan._SetRangeTopic(c.backward ? other : place, c.backward ? place : other, 0);
        scan._SetEnterMaskNerve(kPictures, 0);
        ASSERT_TRUE(scan._StartScan(0, 0));
        EXPECT_EQ(Runs(scan, true), c.runs);
    }
}

}  // namespace
