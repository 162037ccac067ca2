// The topic selection's lookup: by topic alone, or by the item a position names.
#include "engine/select/range/CPlvNeuronSelMan.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/CPlvNeuronPos.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

// Checks how the topic selection finds, reduces and keeps its records in step, using small maps
// built by the fixture. Each test that needs a selection adds its topics first, then builds a
// range and a record vector and constructs the manager over both. Selecting puts records at the
// front, so expected indexes run opposite to the order of the calls. The last test skips the
// manager and asks the ancestor check directly.
class SelManTest : public ::testing::Test, public TopicMap {};

TEST_F(SelManTest, FindsTheFirstEntryOnTheTopicOrOnItsItem)
{
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* b = Add(head, 2, "B");
    ASSERT_TRUE(a->_ReserveSomas(1, 2, false));
    ASSERT_TRUE(a->_PutSoma(1, new TestSoma(PLVCTRLID_PICTURE)));
    ASSERT_TRUE(a->_PutSoma(2, new TestSoma(PLVCTRLID_PICTURE)));
    CPlvSomaComponent* first = a->_GetSomaAt(1);
    CPlvSomaComponent* second = a->_GetSomaAt(2);

    CPlvRange range(nullptr);
    std::vector<uint8_t> records;
    CPlvNeuronSelMan<6> selection(&range, records);
    EXPECT_EQ(selection._FindIndex(a, nullptr), -1);
    // Each new record goes to the front.
    ASSERT_TRUE(selection._Select(false, a, first, 0, false));
    ASSERT_TRUE(selection._Select(false, a, second, 0, false));
    ASSERT_TRUE(selection._Select(false, b, nullptr, 0, false));
    struct Case {
        const char* name;
        const CPlvNeuron* topic;
        const CPlvSomaComponent* item;
        int32_t index;
    };
    // After the three selections the records run B at 0, A with the second item at 1, A with the
    // first item at 2. A look-up by topic alone therefore gives 1 for A, the lowest match. With an
    // item given, topic and item must both match, so A's main soma gives -1 although A itself is
    // selected.
    const Case cases[] = {
        {"a topic alone: its first entry", a, nullptr, 1},
        {"the entry naming the item", a, first, 2},
        {"the other item", a, second, 1},
        {"an item of another topic", b, first, -1},
        {"the title of a topic selected on an item", a, a->_GetMainSoma(), -1},
        {"the central topic is not selected", head, nullptr, -1},
        {"no topic", nullptr, nullptr, -1},
    };
    for (const Case& row : cases)
        EXPECT_EQ(selection._FindIndex(row.topic, row.item), row.index) << row.name;
    EXPECT_EQ(selection._GetCount(), 3);
    EXPECT_EQ(selection._GetNeuronSel(0)->m_neuron, b);
    // Index 3 equals the count, one past the last record, and yields null rather than a record.
    EXPECT_EQ(selection._GetNeuronSel(3), nullptr);
}

// Duplicates: topics under another selected topic. The map is H(A(A1(A11) A2) B F(F1)) with
// F floating.
TEST_F(SelManTest, DuplicatesAreFoundAndReducedToTheTopMostTopics)
{
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* a1 = Add(a, 2, "a");
    CPlvNeuron* a11 = Add(a1, 2, "x");
    CPlvNeuron* a2 = Add(a, 2, "b");
    CPlvNeuron* b = Add(head, 2, "B");
    CPlvNeuron* f = Add(head, 2, "F", PLVNEURON_KIND_FLOATING);
    CPlvNeuron* f1 = Add(f, 2, "f");
    Settle();
    CPlvRange range(nullptr);
    std::vector<uint8_t> records;
    CPlvNeuronSelMan<6> selection(&range, records);
    // Clearing first keeps the rows independent, since records left from the row before would add
    // ancestors or siblings.
    auto select = [&](std::initializer_list<CPlvNeuron*> topics) {
        selection._UnselectAll(false);
        for (CPlvNeuron* topic : topics)
            EXPECT_TRUE(selection._Select(false, topic, nullptr, 0, false));
    };
    // Joins the topic names from index 0 up. Selecting a1, a2, b leaves the records b, a2, a1,
    // which reads "Bba".
    auto kept = [&]() {
        std::string out;
        for (int32_t i = 0; i < selection._GetCount(); ++i)
            out += Name(selection._GetNeuronSel(i)->m_neuron);
        return out;
    };
    struct Case {
        const char* name;
        std::initializer_list<CPlvNeuron*> topics;  // selected in this order (base last)
        bool duplicate;
        const char* kept;  // base first
    };
    const Case cases[] = {
        {"siblings only", {a1, a2, b}, false, "Bba"},
        {"a grandchild under its grandparent", {a11, a}, true, "A"},
        {"the ancestor selected first", {a, a11, a2}, true, "A"},
        {"a chain of three keeps the top", {a, a1, a11}, true, "A"},
        {"a floating topic's child", {f, f1}, true, "F"},
        {"a floating topic stays beside others", {f, b}, false, "BF"},
    };
    for (const Case& row : cases) {
        select(row.topics);
        // The test for duplicates has to run before the reduction, which removes the very records
        // it looks for.
        EXPECT_EQ(selection._TestSelectDuplicate(), row.duplicate) << row.name;
        // Success does not mean that something was removed: the rows without duplicates also
        // return true and keep all their records.
        EXPECT_TRUE(selection._SelectDuplicateSpecimen()) << row.name;
        EXPECT_EQ(kept(), row.kept) << row.name;
        // The marks sit on the topics, which outlive a row, so one left behind would carry over
        // into the next. Topics outside the selection are checked too.
        for (CPlvNeuron* topic : {a, a1, a11, a2, b, f, f1})
            EXPECT_FALSE(topic->_GetSelect() || topic->_GetSelectParentCheck() || topic->_GetSelectHigherParent())
                << row.name << ": marks are cleared";
    }
    selection._UnselectAll(false);
    EXPECT_FALSE(selection._TestSelectDuplicate());
    EXPECT_FALSE(selection._SelectDuplicateSpecimen()) << "nothing to reduce";
}

// Look-ups by topic answer what a walk of the records answers, whatever changed the
// records: inserts, moves to the front, unselects, copies and edits of the map.
TEST_F(SelManTest, LookUpsByTopicFollowEveryChangeOfTheRecords)
{
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* b = Add(head, 2, "B");
    CPlvNeuron* c = Add(head, 2, "C");
    Settle();
    CPlvRange range(nullptr);
    std::vector<uint8_t> records;
    CPlvNeuronSelMan<6> selection(&range, records);
    auto agrees = [&](const CPlvNeuronSelMan<6>& manager, const char* step) {
        for (CPlvNeuron* topic : {head, a, b, c}) {
            // Walking from the last record to the first leaves the lowest matching index, or -1
            // when none matches, which is what the look-up must return.
            int32_t walked = -1;
            for (int32_t i = manager._GetCount() - 1; i >= 0; --i)
                if (manager._GetNeuronSel(i)->m_pos._GetNervePos()._GetNeuron() == topic)
                    walked = i;
            EXPECT_EQ(manager._FindIndex(topic, nullptr), walked) << step << ": " << Name(topic);
        }
    };
    agrees(selection, "empty");
    for (CPlvNeuron* topic : {a, b, c, a})
        ASSERT_TRUE(selection._Select(false, topic, nullptr, 0, false));
    agrees(selection, "selected, A twice");
    // The records stand as A, C, B, A, so B is found at 2 and moves to 0.
    selection._SetBase(false, selection._GetNeuronSel(selection._FindIndex(b, nullptr)), 0, true);
    agrees(selection, "B moved to the front");
    // Only the A nearest the front goes; the look-up must then find the older one further back.
    ASSERT_TRUE(selection._Unselect(selection._FindIndex(a, nullptr)));
    agrees(selection, "one A unselected");
    ASSERT_TRUE(selection._Select(false, c, nullptr, 0, true));
    agrees(selection, "C selected again with its old record dropped");
    std::vector<uint8_t> copied;
    CPlvNeuronSelMan<6> copy(&range, copied);
    // The target starts with a record of its own, so a look-up still answering for the central
    // topic after the copy would show.
    ASSERT_TRUE(copy._Select(false, head, nullptr, 0, false));
    ASSERT_TRUE(copy._Copy(selection));
    agrees(copy, "a copy");
    ASSERT_TRUE(selection._AdjustTopicSel(PLVADJUST_TOPIC_DELETED, CPlvNervePos(&nerve, b, 0)));
    agrees(selection, "B deleted from the map");
    // The count is one past the last valid index, so the call is refused.
    EXPECT_FALSE(selection._Unselect(selection._GetCount()));
}

// A damaged parent chain (a loop) ends after as many steps as the map has topics.
TEST_F(SelManTest, ALoopInTheParentChainEnds)
{
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* a1 = Add(a, 2, "a");
    Settle();
    CPlvNeuron* parent = a->_GetParentNeuron();
    // Now a1 leads to a and a back to a1. Neither is selected and the walk never reaches a topic
    // without a parent, so only the limit on steps ends it.
    a->_SetParentNeuron(a1);
    EXPECT_FALSE(PlvHasSelectedAncestor(&nerve, a1));
    // Puts the tree back in order before the fixture is torn down.
    a->_SetParentNeuron(parent);
}

}  // namespace
