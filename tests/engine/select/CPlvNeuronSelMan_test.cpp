// The topic selection's lookup: by topic alone, or by the item a position names.
#include "engine/select/CPlvNeuronSelMan.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

class SelManTest : public ::testing::Test, public TopicMap {};

TEST_F(SelManTest, FindsTheFirstEntryOnTheTopicOrOnItsItem)
{
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* b = Add(head, 2, "B");
    ASSERT_TRUE(a->_ReserveSomas(1, 2, false));
    // Both items are of the same kind, so a lookup that compared kinds instead of the items
    // themselves would mix them up.
    ASSERT_TRUE(a->_PutSoma(1, new TestSoma(PLVCTRLID_PICTURE)));
    ASSERT_TRUE(a->_PutSoma(2, new TestSoma(PLVCTRLID_PICTURE)));
    CPlvSomaComponent* first = a->_GetSomaAt(1);
    CPlvSomaComponent* second = a->_GetSomaAt(2);

    CPlvRange range(nullptr);
    std::vector<uint8_t> records;
    CPlvNeuronSelMan<6> selection(&range, records);
    // An empty selection has nothing to find; -1 is the answer for no match.
    EXPECT_EQ(selection._FindIndex(a, nullptr), -1);
    // Each new record goes to the front.
    ASSERT_TRUE(selection._Select(false, a, first, 0, false));
    ASSERT_TRUE(selection._Select(false, a, second, 0, false));
    // The order is now b at 0, a with second at 1 and a with first at 2.
    ASSERT_TRUE(selection._Select(false, b, nullptr, 0, false));
    struct Case {
        const char* name;
        const CPlvNeuron* topic;
        const CPlvSomaComponent* item;
        int32_t index;
    };
    // Without an item the lookup stops at the topic's first entry, so a gives 1 although entry 2
    // is on it too. With an item, topic and item must match in the same entry: b and first are
    // both selected, but not together, so that pair gives -1.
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
    // Valid indexes run from 0 to 2, so the count itself is already out of range and gives null.
    EXPECT_EQ(selection._GetNeuronSel(3), nullptr);
}

}  // namespace
