// Map-wide operations of the root branch container: the pending-update word, the dense
// renumbering of field z-orders, hyperlinks re-pointed at a sheet's new identity and the
// emptying of a map.
#include "engine/model/nerve/CPlvRootNerve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/nerve/CPlvFieldCtrlList.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "foundation/KwzCharClass.h"
#include "foundation/KwzPlatform.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// ---- Pending-update word ------------------------------------------------------------------------

TEST(RootNerveMapTest, LinkUpdateRunsOnlyForPendingWork)
{
    TopicMap map;
    // A new map owes both kinds of work. The first _UpdateLink does it and answers with the
    // container; the second finds nothing pending and answers null.
    EXPECT_EQ(map.nerve._GetUpdateFlags(), PLVNERVE_UPDATE_NEURONINFO | PLVNERVE_UPDATE_REMAPPING);
    EXPECT_EQ(map.nerve._UpdateLink(), &map.nerve);
    EXPECT_EQ(map.nerve._UpdateLink(), nullptr);

    // New topic information brings new outline levels along.
    CPlvNeuron* child = map.Add(map.head, 2, "A");
    map.head->_SetOutline(true);
    map.head->_SetOutlineDepth(1);
    // Only the topic-information bit is raised here, yet the pass also gives A outline level 1,
    // because the head's outline is now on with depth 1.
    map.nerve._AddUpdateFlags(PLVNERVE_UPDATE_NEURONINFO, 0, map.Ctx());
    map.nerve._UpdateLink();
    EXPECT_EQ(child->_GetOutlineLevel(), 1);
    EXPECT_EQ(map.nerve._GetUpdateFlags(), 0);

    // The pending word is already 0 for both calls below, so their different answers come from the
    // sheet's flags: false with none set, true with the protected flag.
    map.sheet._SetSheetFlags(0);
    EXPECT_FALSE(map.nerve._UpdateLinkIfDirty());
    map.sheet._SetSheetFlags(PLVSHEET_FLAG_PROTECTED);
    EXPECT_TRUE(map.nerve._UpdateLinkIfDirty());
}

// ---- Field z-orders -------------------------------------------------------------------------------

// Fields written into a list, chained as the link pass chains them, with their begins
// and ends numbered as given.
class FieldZOrderTest : public ::testing::Test {
protected:
    FieldZOrderTest()
    {
        map.Settle();
        // This text gives three fields, a, b and c, so a vector passed to Number needs at least
        // three values; it is indexed without a bounds check.
        FillList(list, &owner, L"[a]x[b]|y[c]");
    }

    // Values are handed out in text order, separately for begins and ends: {5, 9, 2} gives a 5, b
    // 9 and c 2 at both places. The nth end matches the nth begin only because no field here lies
    // inside another; in nested fields the first end would belong to the inner field.
    void Number(const std::vector<uint32_t>& zOrders, bool withEnds = true)
    {
        std::size_t field = 0;
        std::size_t end = 0;
        CPlvCtrl* last = nullptr;
        CPlvRootNerveCtx* ctx = map.Ctx();
        // Starting from an empty chain leaves just this list's fields reachable from the head, so
        // the renumbering does not meet the map's own controls.
        ctx->m_linkHead = nullptr;
        for (uint32_t n = 0; n < list._GetParaCount(); ++n) {
            CPlvPara* para = list.Para(n);
            // A control takes a group of several cells. Stepping by the group's size lands on the
            // next character or control and not on a cell inside the group.
            for (uint32_t i = 0; i < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i))) {
                if (para->_GetChar(i) == KWZ_CH_FIELDBEGIN) {
                    auto* begin = static_cast<TestField*>(para->_GetCtrl(i));
                    begin->_SetZOrder(zOrders[field++]);
                    begins.push_back(begin);
                    begin->_SetPrevLink(last);
                    (last != nullptr ? last->_SetNextLink(begin) : void(ctx->m_linkHead = begin));
                    last = begin;
                } else if (para->_GetChar(i) == KWZ_CH_FIELDEND && withEnds) {
                    // CPlvFieldEnd is a view that writes through to the paragraph's cells. The
                    // number therefore outlives this local object and can be read later through
                    // another view on the same cells.
                    CPlvFieldEnd cells(*para->_GetCtrlCh(i));
                    cells._Init(TestField::s_info._GetCtrlID() & 0xFFFFFF);
                    cells._SetZOrder(zOrders[end++]);
                    ends.push_back(para->_GetCtrlCh(i));
                }
            }
        }
        // The chain must end in null, or a walk from the head would run on past the last field.
        if (last != nullptr)
            last->_SetNextLink(nullptr);
    }

    // The numbers come back in text order, whatever order the renumbering visited the fields in.
    std::vector<uint32_t> BeginZOrders() const
    {
        std::vector<uint32_t> out;
        for (TestField* begin : begins)
            out.push_back(begin->_GetZOrder());
        return out;
    }
    std::vector<uint32_t> EndZOrders() const
    {
        std::vector<uint32_t> out;
        for (CPlvCtrlCh* cells : ends)
            out.push_back(CPlvFieldEnd(*cells)._GetZOrder());
        return out;
    }

    // Members are destroyed in reverse order, so the list goes before its owner and the map.
    TopicMap map;
    TestOwner owner;
    TestList list;
    // Number appends to both vectors and never empties them. A test that numbers twice must clear
    // them in between, or it would read six entries in place of three.
    std::vector<TestField*> begins;
    std::vector<CPlvCtrlCh*> ends;
};

TEST_F(FieldZOrderTest, FieldsAndTheirEndsTakeDenseNumbersInZOrder)
{
    // Sorted, the numbers are 2, 5 and 9, so c becomes 1, a becomes 2 and b becomes 3. Each end
    // follows its begin, and the next free number is 4.
    Number({5, 9, 2});
    CPlvFieldCtrlList fields;
    ASSERT_TRUE(map.nerve._RenumberFieldZOrder(fields));
    EXPECT_EQ(BeginZOrders(), (std::vector<uint32_t>{2, 3, 1}));
    EXPECT_EQ(EndZOrders(), (std::vector<uint32_t>{2, 3, 1}));
    EXPECT_EQ(map.Ctx()->m_nextFieldZOrder, 4);
    ASSERT_EQ(fields._GetCount(), 3);
    // The caller's list is filled as well, in z-order: its first entry is c, the last field in the
    // text.
    EXPECT_EQ(fields._GetAt(0), begins[2]);
}

TEST_F(FieldZOrderTest, UnnumberedFieldsAreLeftAndAMissingEndFails)
{
    Number({0, 0, 0});
    CPlvFieldCtrlList none;
    // A z-order of 0 marks a field as unnumbered. With no numbered field the call still succeeds,
    // and the counter restarts at 1 whatever it held before; the 8 makes that visible.
    map.Ctx()->m_nextFieldZOrder = 8;
    ASSERT_TRUE(map.nerve._RenumberFieldZOrder(none));
    EXPECT_EQ(map.Ctx()->m_nextFieldZOrder, 1);

    begins.clear();
    ends.clear();
    Number({4, 6, 7});
    // The second field's end no longer carries its number.
    CPlvFieldEnd(*ends[1])._SetZOrder(99);
    CPlvFieldCtrlList fields;
    EXPECT_FALSE(map.nerve._RenumberFieldZOrder(fields));
    // The pass goes upwards by z-order and stops at the first field whose end it cannot match.
    // Field a has already gone from 4 to 1 and stays so, while b and c keep 6 and 7.
    EXPECT_EQ(BeginZOrders(), (std::vector<uint32_t>{1, 6, 7}));
    EXPECT_EQ(map.Ctx()->m_nextFieldZOrder, 1);
}

// Ascending, b comes first with 1; a and c tie at 3, so the ids decide and c (10) precedes a (20).
// Passing false reverses both keys, which gives a, c, b.
TEST(FieldCtrlListTest, SortsByZOrderThenInstanceId)
{
    TestField a;
    TestField b;
    TestField c;
    a._SetZOrder(3);
    b._SetZOrder(1);
    c._SetZOrder(3);
    a._SetItemID(20);
    c._SetItemID(10);
    CPlvFieldCtrlList list;
    for (TestField* field : {&a, &b, &c})
        ASSERT_TRUE(list._Add(field));
    list._Sort(true);
    EXPECT_EQ(std::vector<CPlvFieldCtrl*>({list._GetAt(0), list._GetAt(1), list._GetAt(2)}),
              std::vector<CPlvFieldCtrl*>({&b, &c, &a}));
    list._Sort(false);
    EXPECT_EQ(std::vector<CPlvFieldCtrl*>({list._GetAt(0), list._GetAt(1), list._GetAt(2)}),
              std::vector<CPlvFieldCtrl*>({&a, &c, &b}));
}

// ---- Hyperlinks into a sheet ------------------------------------------------------------------------

std::wstring GuidText(const _GUID& guid)
{
    wchar_t text[80] = {};
    // EXPECT is used because a failing ASSERT returns without a value, which a function returning
    // a string cannot do.
    EXPECT_EQ(_IntStringFromGUID2(guid, text, 80), KWZ_GUID_TEXT_LENGTH);
    return text;
}

std::wstring Description(uint32_t type, const std::wstring& link)
{
    CKwzStringW out;
    // Building the text with the parser's own writer keeps it in the form that _ParseHyperlink
    // reads back below.
    EXPECT_TRUE(CPlvFieldParser::_MakeHyperlink(out, type, 1, link.c_str(), L"", L"shown"));
    return static_cast<const wchar_t*>(out);
}

TEST(RootNerveMapTest, LinksIntoTheOldSheetNameTheNewOne)
{
    TopicMap map;
    const _GUID oldSheet = PlvCreateGUID();
    const _GUID newSheet = PlvCreateGUID();
    const _GUID other = PlvCreateGUID();
    // The sheet must carry its new GUID before the links are re-pointed, since _RetargetSheetLinks
    // is given only the old one.
    map.sheet._SetSheetUUID(newSheet);
    const std::wstring oldText = GuidText(oldSheet);
    const std::wstring newText = GuidText(newSheet);
    struct Case {
        const char* name;
        uint32_t type;
        std::wstring link;
        std::wstring expected;
    };
    // A link changes only if it is of the current-document type and the text before its first bar
    // is exactly the old GUID. Whatever follows that bar is kept, further bars included.
    const Case cases[] = {
        {"sheet and topic", PLVLINK_CURRENT, oldText + L"|{topic}", newText + L"|{topic}"},
        {"further bars stay", PLVLINK_CURRENT, oldText + L"|a|b", newText + L"|a|b"},
        {"no bar", PLVLINK_CURRENT, oldText, oldText},
        {"another sheet", PLVLINK_CURRENT, GuidText(other) + L"|x", GuidText(other) + L"|x"},
        {"more than a GUID before the bar", PLVLINK_CURRENT, oldText + L"x|y", oldText + L"x|y"},
        {"a web link", PLVLINK_WEB, oldText + L"|y", oldText + L"|y"},
    };
    std::vector<TestFieldItem*> items;
    for (const Case& c : cases) {
        CPlvNeuron* topic = map.Add(map.head, 2, c.name);
        auto* item = new TestFieldItem(PLVCTRLID_HYPERLINK);
        item->_SetText(Description(c.type, c.link).c_str());
        // Room at index 1 is made before the item is put there.
        ASSERT_TRUE(topic->_ReserveSomas(1, 1, false));
        ASSERT_TRUE(topic->_PutSoma(1, item));
        items.push_back(item);
    }
    map.nerve._RetargetSheetLinks(oldSheet);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        uint32_t type = 0;
        int32_t absolute = 0;
        CKwzStringW link;
        CKwzStringW subject;
        CKwzStringW text;
        // Parsing the whole description again shows that the rewrite touched the link alone: type
        // and shown text must come back as they were written.
        ASSERT_TRUE(CPlvFieldParser::_ParseHyperlink(items[i]->_GetText(), type, absolute, link, subject, text));
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(link)), cases[i].expected);
        EXPECT_EQ(type, cases[i].type);
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(text)), L"shown");
    }
}

// ---- Emptying -------------------------------------------------------------------------------------

TEST(RootNerveMapTest, ResetLeavesTheCentralTopicAloneAndBlank)
{
    TopicMap map;
    map.Add(map.Add(map.head, 2, "A"), 2, "A1");
    map.Add(map.head, 2, "B");
    // The catalog is moved off 1 so that its return to 1 shows the reset at work.
    map.head->_SetNeuronCatalog(4);
    map.Ctx()->m_options = CPlvDocOption();
    map.nerve._Reset();
    EXPECT_EQ(map.Shape(), "H");
    // The same head object survives the reset, so pointers to it stay good, while A, A1 and B are
    // gone from the tree.
    EXPECT_EQ(map.nerve._GetHeadNeuron(), map.head);
    EXPECT_EQ(map.head->_GetNeuronCatalog(), 1u);
    EXPECT_EQ(map.Ctx()->m_options._GetBaseNumber(0), 1);
    EXPECT_EQ(map.nerve._GetNextNerve(), nullptr);
}

TEST(RootNerveMapTest, LookupsAndNotesAlongTheChain)
{
    RegisterItemKinds();
    TopicMap map;
    map.Settle();
    // Numbering starts at 0 and this map has a single container, so id 1 finds nothing, as does a
    // freshly made GUID.
    EXPECT_EQ(map.nerve._GetNerveWithID(0), &map.nerve);
    EXPECT_EQ(map.nerve._GetNerveWithID(1), nullptr);
    EXPECT_EQ(map.nerve._GetNerveWithInstID(map.nerve._GetInstUUID()), &map.nerve);
    EXPECT_EQ(map.nerve._GetNerveWithInstID(PlvCreateGUID()), nullptr);

    // A note below a collapsed topic is there, but not shown.
    CPlvNeuron* a = map.Add(map.head, 2, "A");
    CPlvNeuron* a1 = map.Add(a, 2, "A1");
    EXPECT_FALSE(map.nerve._HasNoteInChain(false));
    CPlvSomaComponent* note = a1->_CreateSoma(PLVCTRLINFO::_Lookup(PLVCTRLID_NOTE));
    ASSERT_TRUE(a1->_ReserveSomas(1, 1, false));
    ASSERT_TRUE(a1->_PutSoma(1, note));
    // The note sits on A1, so collapsing its parent A hides it. The argument true asks for shown
    // notes only, false for notes anywhere.
    a->_SetCollapse(true);
    map.nerve._UpdateLink();
    EXPECT_TRUE(map.nerve._HasNoteInChain(false));
    EXPECT_FALSE(map.nerve._HasNoteInChain(true));
    // No link pass is run after opening the topic again; the answer changes at once.
    a->_SetCollapse(false);
    EXPECT_TRUE(map.nerve._HasNoteInChain(true));
}

}  // namespace
