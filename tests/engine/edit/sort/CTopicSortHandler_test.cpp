// Reordering children of a real map through the controller's recorded swaps.
#include "engine/edit/sort/CTopicSortHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "engine/edit/sort/CCompareMethod.h"
#include "engine/edit/sort/PlvSortKeyRecords.h"
#include "params/CKwzParameterSet.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"

namespace {

class TopicSortTest : public MarkerMapTest {
protected:
    // Gives B's children the values in order, sorts them ascending and reorders.
    std::vector<CPlvNeuron*> SortChildrenOfB(const std::vector<uint32_t>& values)
    {
        std::vector<CPlvNeuron*> made;
        for (size_t k = 0; k < values.size(); ++k)
            made.push_back(Add(b, 2));
        root->_UpdateLink();
        Caret(marker, made.front());
        const size_t before = Undo().items.size();
        unsorted = replay::Shape(root);

        std::vector<CTopicSortHandler::ORIGINAL_DATA> data;
        const auto* node = root->_GetTree()._FindNode(b);
        for (auto it = node->begin(); it != node->end(); ++it)
            data.push_back({nullptr, it});
        EXPECT_EQ(data.size(), values.size());
        std::vector<CKeyObjectTopic> keys(values.size());
        for (size_t k = 0; k < keys.size(); ++k) {
            keys[k]._InitKeyObject(&data[k].m_node, static_cast<uint32_t>(k));
            keys[k]._SetUInt(values[k]);
        }
        const CCompareMethod_Int method(0);
        EXPECT_TRUE(SortKeyRecords(std::span(keys), [&](const CKeyObjectTopic& x, const CKeyObjectTopic& y) {
            return CompareKeys(&x, &y, &method);
        }));
        for (CKeyObjectTopic& key : keys)
            data[key.GetOriginalIndex()].m_key = &key;

        root->_ClearUpdateFlags(0x3000);
        const CTopicSortHandler handler{CKwzParameterSet()};
        EXPECT_TRUE(handler._ReorderTopics(*marker, std::span(keys), data));
        for (size_t p = 0; p < keys.size(); ++p) {
            EXPECT_EQ(keys[p].GetOriginalIndex(), p);
            EXPECT_EQ(data[p].m_key, &keys[p]);
        }
        swaps = Undo().items.size() - before;
        // The expected order: the made topics by value, equal values in their order.
        std::vector<size_t> order(made.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return values[x] < values[y]; });
        std::vector<CPlvNeuron*> expected;
        for (size_t k : order)
            expected.push_back(made[k]);
        return expected;
    }

    size_t swaps = 0;
    decltype(replay::Shape(nullptr)) unsorted;
};

TEST_F(TopicSortTest, ReverseOrderTakesOneSwap)
{
    const std::vector<CPlvNeuron*> expected = SortChildrenOfB({3, 2, 1});
    EXPECT_EQ(Children(b), expected);
    EXPECT_EQ(swaps, 1u);
    EXPECT_EQ(Codes().back(), kSwto);
}

TEST_F(TopicSortTest, SortedChildrenRecordNoSwap)
{
    const std::vector<CPlvNeuron*> expected = SortChildrenOfB({1, 1, 2, 2});
    EXPECT_EQ(Children(b), expected);
    EXPECT_EQ(swaps, 0u);
    EXPECT_EQ(root->_GetUpdateFlags() & 0x3000, 0x3000) << "the map is laid out again all the same";
}

TEST_F(TopicSortTest, MixedOrderEndsSortedAndUndoesBack)
{
    const std::vector<CPlvNeuron*> expected = SortChildrenOfB({5, 1, 4, 2, 3, 1});
    const std::vector<CPlvNeuron*> sortedOrder = Children(b);
    EXPECT_EQ(sortedOrder, expected);
    EXPECT_GT(swaps, 0u);
    EXPECT_LT(swaps, 6u);
    EXPECT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), unsorted);
}

}  // namespace
