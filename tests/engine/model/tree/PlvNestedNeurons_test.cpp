/*
 * Checks that reducing a topic list drops each topic whose ancestor is also listed, keeps the rest
 * in list order and leaves no temporary flags set.
 */
#include "engine/model/tree/PlvNestedNeurons.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

TEST(PlvNestedNeurons, KeepsOnlyTopicsWithoutAnAncestorInTheSet)
{
    TopicMap map;
    CPlvNeuron* a = map.Add(map.head, 2, "A");
    CPlvNeuron* child = map.Add(a, 2, "A1");
    CPlvNeuron* grandchild = map.Add(child, 2, "A11");
    CPlvNeuron* other = map.Add(map.head, 2, "B");
    NeuronLevelItems items;
    EXPECT_FALSE(PlvRemoveNestedNeurons(items));
    // The grandchild comes before its ancestor a and the child after it, so dropping nested topics
    // must not depend on their order in the list.
    for (CPlvNeuron* topic : {grandchild, a, other, child}) {
        NeuronLevelItem item;
        item.m_neuron = topic;
        items.Add(item);
    }
    ASSERT_TRUE(PlvRemoveNestedNeurons(items));
    std::vector<CPlvNeuron*> kept;
    for (int32_t i = 0; i < items.GetSize(); ++i)
        kept.push_back(items.ElementAt(i).m_neuron);
    EXPECT_EQ(kept, (std::vector<CPlvNeuron*>{a, other}));
    for (CPlvNeuron* topic : {a, child, grandchild, other})
        EXPECT_EQ(topic->_GetFlagsTemporary(), 0) << map.Name(topic);
    a->_SetLevelAndMaster(1, 1, -1);
    grandchild->_SetLevelAndMaster(3, 3, -1);
    // The answer is a signed distance, 1 - 3 = -2, not just a sign.
    EXPECT_EQ(a->_CompareLevel(*grandchild), -2);
}

}  // namespace
