// What the topic position information tells of one position: where it stands in the
// laid-out map, and the topic's items counted from the position's own item.
#include "engine/select/position/CPlvTopicPosInfo.h"

#include <gtest/gtest.h>

#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/select/PlvNervePosValidate.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/select/support/RangeFixture.h"

namespace {

// The map H(A(A1) B); A carries a boundary after its main text box.
class TopicPosInfoTest : public RangeTest {
protected:
    // Adding A, A1 and B in this order fixes pre-order and sibling order, which the table of
    // places below relies on.
    TopicPosInfoTest()
    {
        a = Add(head, 2, "A");
        a1 = Add(a, 2, "A1");
        b = Add(head, 2, "B");
        boundary = new CPlvSomaBoundary;
        nerve._InsertSubSoma(Ctx(), a, nullptr, boundary);
        Settle();
    }
    // An own copy of the position on the topic's item.
    const BaseComObject<CPlvTopicPosInfo>& On(CPlvNeuron* topic, int32_t index = 0)
    {
        // The local position dies on return, so the info has to hold its own copy. All calls fill
        // the one shared info, so a returned reference describes only the topic set last; use it
        // before calling again.
        const CPlvNervePos pos(&nerve, topic, index);
        info._Set(&pos, false);
        return info;
    }

    CPlvNeuron* a = nullptr;
    CPlvNeuron* a1 = nullptr;
    CPlvNeuron* b = nullptr;
    CPlvSomaBoundary* boundary = nullptr;
    BaseComObject<CPlvTopicPosInfo> info;
};

// Accepts a position by answering the nerve it already holds and leaves the two out parameters
// unwritten.
CPlvNerve* Validated(const CPlvNervePos& pos, IPlvMarkerCore*, int32_t*, int32_t*)
{
    return pos._GetNerve();
}

TEST_F(TopicPosInfoTest, PlacesInTheLaidOutMap)
{
    PlvNervePosValidator::Scoped validator{&Validated};
    // The last four columns are the expected answers for H, A, A1 and B. Kind 7, for example,
    // holds for H, for A and for the only child A1, but not for B, which has A before it.
    const struct {
        const char* name;
        int kind;
        bool h;
        bool a;
        bool a1;
        bool b;
    } cases[] = {
        {"head position", 5, true, false, false, false}, {"head position again", 9, true, false, false, false},
        {"last position", 6, false, false, false, true}, {"first sibling", 7, true, true, true, false},
        {"last sibling", 8, true, false, true, true},    {"no child topics", 10, false, false, true, true},
        {"on a text box", 11, true, true, true, true},   {"no such kind", 12, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(On(head)._IsTopicPos(c.kind), c.h);
        EXPECT_EQ(On(a)._IsTopicPos(c.kind), c.a);
        EXPECT_EQ(On(a1)._IsTopicPos(c.kind), c.a1);
        EXPECT_EQ(On(b)._IsTopicPos(c.kind), c.b);
    }
    // Only the index differs from the passing table rows: kind 5 holds for H at index 0 and kind
    // 11 for A at index 0, so neither question is settled by the topic alone.
    EXPECT_FALSE(On(head, 1)._IsTopicPos(5)) << "past the topic itself";
    EXPECT_FALSE(On(a, 1)._IsTopicPos(11)) << "on the boundary, not the text box";

    // With no validator in force, kind 5 turns false for the same position that passed in the
    // table, while kind 2 still answers.
    PlvNervePosValidator::Scoped none{nullptr};
    EXPECT_FALSE(On(head)._IsTopicPos(5)) << "a position that does not validate";
    EXPECT_TRUE(On(head)._IsTopicPos(2)) << "the topic's kind needs no layout";
}

TEST_F(TopicPosInfoTest, ItemsCountFromThePositionsOwnItem)
{
    // Called for its effect on the shared info; the reference it returns is that same object.
    On(a);
    EXPECT_EQ(info._GetSomaCount(), 2);
    EXPECT_EQ(info._GetMainSoma(), a->_GetMainSoma());
    EXPECT_EQ(info._GetMainSomaItem(), a->_GetMainSoma()->_GetSoma());
    EXPECT_EQ(info._GetSomaAt(1), boundary);
    EXPECT_EQ(info._GetSomaIDAt(1), PLVCTRLID_BOUNDARY);
    EXPECT_EQ(info._GetSomaItemAt(1), static_cast<IPlvSoma*>(boundary));
    EXPECT_EQ(info._GetSomaIDAt(2), 0u) << "past the items";
    EXPECT_NE(info._SomaExistMask(0xFFFFFFFF) & (1u << 15), 0u) << "a boundary";
    EXPECT_EQ(info._GetTopicInstID(), a->_GetInstUUID());

    // Offsets are relative to the position: from index 1, offset 0 is item 1, the boundary, and
    // offset -1 is item 0, the main text box.
    On(a, 1);
    EXPECT_EQ(info._GetSomaAt(0), boundary) << "counted from the position's item";
    EXPECT_EQ(info._GetSomaAt(-1), a->_GetMainSoma());

    // Setting a null position must also clear what the earlier one left behind, so the counts,
    // pointers and masks are asked for again.
    info._Set(static_cast<const CPlvNervePos*>(nullptr), false);
    EXPECT_EQ(info._GetSomaCount(), 0);
    EXPECT_EQ(info._GetMainSoma(), nullptr);
    EXPECT_EQ(info._GetMainSomaItem(), nullptr);
    EXPECT_EQ(info._GetSomaItemAt(0), nullptr);
    EXPECT_EQ(info._SomaExistMask(0xFFFFFFFF), 0u);
    EXPECT_EQ(info._GetTopicInstID(), _GUID{}) << "zero for a null position";
}

// The four questions go to the styles of the topic's map.
TEST_F(TopicPosInfoTest, DifferencesFromTheMapsStyles)
{
    On(b);
    for (int test = 0; test < 5; ++test)
        EXPECT_FALSE(info._DiffersFromMaster(test)) << "a map without styles, test " << test;
    // The styles have to exist before the next topic is inserted, because that topic is expected
    // to match them from the start.
    ASSERT_TRUE(sheet._Init(nullptr)) << "the sheet's styles";
    CPlvNeuron* styled = nerve._InsertNewNeuron(head, 2, nullptr);
    ASSERT_NE(styled, nullptr);
    On(styled);
    for (int test = 0; test < 5; ++test)
        EXPECT_FALSE(info._DiffersFromMaster(test)) << "a topic made as its style says, test " << test;
    // Changing the margins alone separates the questions: test 0 sees the difference and test 1
    // does not.
    styled->_SetInsideMargins(3, 1);
    EXPECT_TRUE(info._DiffersFromMaster(0)) << "its own look";
    EXPECT_FALSE(info._DiffersFromMaster(1)) << "its text is the default";
    info._Set(static_cast<const CPlvNervePos*>(nullptr), false);
    EXPECT_FALSE(info._DiffersFromMaster(0));
}

}  // namespace
