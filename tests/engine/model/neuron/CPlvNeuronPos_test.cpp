// The order of topic and map positions: by item within a topic, by topic id across topics,
// and never against a null position.
#include "engine/model/neuron/CPlvNeuronPos.h"

#include <gtest/gtest.h>

#include "engine/model/nerve/CPlvNervePos.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

class NeuronPosOrderTest : public ::testing::Test, public TopicMap {};

TEST_F(NeuronPosOrderTest, OrderByItemThenByTopicId)
{
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* b = Add(head, 2, "B");
    Settle();
    ASSERT_NE(a->_GetNeuronID(), b->_GetNeuronID());
    CPlvNeuron* low = a->_GetNeuronID() < b->_GetNeuronID() ? a : b;
    CPlvNeuron* high = low == a ? b : a;
    const CPlvNeuronPos item0(high, 0);
    const CPlvNeuronPos item2(high, 2);
    const CPlvNeuronPos other(low, 5);
    EXPECT_TRUE(item0 < item2);
    EXPECT_TRUE(other < item0) << "a lower topic id comes first whatever the index";
    EXPECT_TRUE(item2 >= item0);
    EXPECT_TRUE(item0 <= item0);
    EXPECT_TRUE(item0 != item2);
    EXPECT_FALSE(item0 != CPlvNeuronPos(high, 0));

    // A null position is neither before, after nor different from any other.
    const CPlvNeuronPos null;
    for (const CPlvNeuronPos* pos : {&null, &item0}) {
        EXPECT_FALSE(null < *pos);
        EXPECT_FALSE(*pos < null);
        EXPECT_FALSE(null <= *pos);
        EXPECT_FALSE(*pos >= null);
        EXPECT_FALSE(null > *pos);
        EXPECT_FALSE(null != *pos);
    }

    // Map positions in one container follow their topic positions.
    const CPlvNervePos first(&nerve, high, 0);
    const CPlvNervePos second(&nerve, high, 2);
    EXPECT_TRUE(first < second);
    EXPECT_TRUE(first != second);
    EXPECT_FALSE(CPlvNervePos() < first);
    EXPECT_TRUE(CPlvNervePos() != first) << "different containers differ";
}

}  // namespace
