// Reordering children of a real map through the controller's recorded swaps.
#include "engine/edit/sort/CTopicSortHandler.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/edit/sort/CCompareMethod.h"
#include "engine/edit/sort/PlvSortKeyRecords.h"
#include "engine/model/nerve/PlvTopicDepth.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"

namespace {

// Builds children with known sort values in a marker map and sorts them in two ways:
// SortChildrenOfB hands ready-made keys to _ReorderTopics, while the tests using Rate and Rated
// let the handler read completion rates from task items. Swaps are recorded in the undo list, so
// tests can count them and take them back.
class TopicSortTest : public MarkerMapTest {
protected:
    // Gives B's children the values in order, sorts them ascending and reorders.
    std::vector<CPlvNeuron*> SortChildrenOfB(const std::vector<uint32_t>& values, bool swapsAllowed = true)
    {
        std::vector<CPlvNeuron*> made;
        for (size_t k = 0; k < values.size(); ++k)
            made.push_back(Add(b, 2));
        // Run once after all children are added, before the shape is recorded and the tree nodes
        // are looked up.
        root->_UpdateLink();
        Caret(marker, made.front());
        // Taken after the children are made and the caret is set, so that the difference at the
        // end counts just what the reordering recorded.
        const size_t before = Undo().items.size();
        unsorted = replay::Shape(root);

        // One entry per child in its original order, so entry k belongs to the key with original
        // index k. The key pointers stay null for now, because sorting moves the key records and
        // would leave earlier pointers aimed at the wrong ones.
        std::vector<CTopicSortHandler::ORIGINAL_DATA> data;
        const auto* node = root->_GetTree()._FindNode(b);
        for (auto it = node->begin(); it != node->end(); ++it)
            data.push_back({nullptr, it});
        EXPECT_EQ(data.size(), values.size());
        // Sized once and not resized afterwards, since the entries in data will point into this
        // vector.
        std::vector<CKeyObjectTopic> keys(values.size());
        for (size_t k = 0; k < keys.size(); ++k) {
            keys[k]._InitKeyObject(&data[k].m_node, static_cast<uint32_t>(k));
            keys[k]._SetUInt(values[k]);
        }
        const CCompareMethod_Int method(0);
        EXPECT_TRUE(SortKeyRecords(std::span(keys), [&](const CKeyObjectTopic& x, const CKeyObjectTopic& y) {
            return CompareKeys(&x, &y, &method);
        }));
        // Each key now stands at its sorted place, while its original index still names the node
        // it came from. For the values 3, 2, 1 the sorted keys have original indexes 2, 1, 0, so
        // data[2] gets the address of keys[0].
        for (CKeyObjectTopic& key : keys)
            data[key.GetOriginalIndex()].m_key = &key;

        // The update flags and the invalid map are cleared first, so what a test finds set
        // afterwards comes from the reordering.
        root->_ClearUpdateFlags(0x3000);
        root->_SetInvalidMap(0);
        const CTopicSortHandler handler{CKwzParameterSet()};
        // This answer is shared state outside the fixture object. It is put back to true right
        // after the call, or a refusal would carry over into later actions and tests.
        replay::s_initAnswer = swapsAllowed;
        EXPECT_EQ(handler._ReorderTopics(*marker, std::span(keys), data), swapsAllowed);
        replay::s_initAnswer = true;
        // After a successful reordering the bookkeeping has followed the swaps: the key at place p
        // has original index p, and data[p] points back to it. A refused swap leaves the arrays as
        // they were, so the check is skipped.
        for (size_t p = 0; swapsAllowed && p < keys.size(); ++p) {
            EXPECT_EQ(keys[p].GetOriginalIndex(), p);
            EXPECT_EQ(data[p].m_key, &keys[p]);
        }
        swaps = Undo().items.size() - before;
        // The expected order: the made topics by value, equal values in their order.
        std::vector<size_t> order(made.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        // An independent stable sort of indexes gives the reference. For 3, 2, 1 the order is 2,
        // 1, 0, so the last topic made is expected first.
        std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return values[x] < values[y]; });
        std::vector<CPlvNeuron*> expected;
        for (size_t k : order)
            expected.push_back(made[k]);
        return expected;
    }

    // A task item with the completion rate on the topic.
    void Rate(CPlvNeuron* topic, int32_t rate)
    {
        CKwzParameterSet set(KwzCreateParameterSet(0), false);
        CKwzParameterSet task;
        ASSERT_TRUE(set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, task));
        task.SetInt(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32, rate);
        auto* item = new CPlvSomaResource;
        // The item is placed on the topic first and initialised from the set afterwards. A failing
        // ASSERT leaves this helper only, and the calling test runs on.
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, item);
        ASSERT_TRUE(item->_InitCtrl(root->_GetRootNerveCtx(), set.GetInterface()));
    }
    // Options of one key kind and a range.
    static CKwzParameterSet Options(uint32_t kind, uint32_t range, uint32_t level = 0)
    {
        // The level matters to the tests with range 2, where it limits the depth; the others leave
        // it at 0.
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SORT), false);
        CKwzParameterArray array;
        EXPECT_TRUE(set.CreateItemArray(PLVSORT_ITEM_KEYS, 1, array));
        array.SetUInt(0, KWZ_PARAM_UINT32, kind);
        set.SetUInt(PLVSORT_ITEM_RANGE, KWZ_PARAM_UINT32, range);
        set.SetUInt(PLVSORT_ITEM_RANGE_LEVEL, KWZ_PARAM_UINT32, level);
        return set;
    }
    // Children of parent made with the rates, in order.
    std::vector<CPlvNeuron*> Rated(CPlvNeuron* parent, std::initializer_list<int32_t> rates)
    {
        std::vector<CPlvNeuron*> made;
        for (int32_t rate : rates) {
            made.push_back(Add(parent, 2));
            Rate(made.back(), rate);
        }
        // The links are updated after the whole row is added and rated, so callers can nest
        // further rows under the returned topics.
        root->_UpdateLink();
        return made;
    }

    // The number of undo items the last SortChildrenOfB call added.
    size_t swaps = 0;
    // The map's shape just before the sort, which a refused sort must keep and an undo must bring
    // back.
    decltype(replay::Shape(nullptr)) unsorted;
};

TEST_F(TopicSortTest, ARefusedSwapIsReportedAndMovesNothing)
{
    // The values 3, 2, 1 need a swap, so the refusal is really met. The helper itself checks that
    // _ReorderTopics returns false.
    SortChildrenOfB({3, 2, 1}, false);
    EXPECT_EQ(replay::Shape(root), unsorted);
    EXPECT_EQ(swaps, 0u);
}

TEST_F(TopicSortTest, ReverseOrderTakesOneSwap)
{
    const std::vector<CPlvNeuron*> expected = SortChildrenOfB({3, 2, 1});
    EXPECT_EQ(Children(b), expected);
    // Exchanging the first and last child is enough, as the middle one is already in place.
    EXPECT_EQ(swaps, 1u);
    EXPECT_EQ(Codes().back(), kSwto);
    // An invalid map is what has the views lay it out and draw it at once.
    EXPECT_TRUE(root->_HasInvalidMap()) << "the new order is shown";
    // Cleared again so that the check after the undo can pass only if the undo itself invalidates
    // the map.
    root->_SetInvalidMap(0);
    EXPECT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), unsorted);
    EXPECT_TRUE(root->_HasInvalidMap()) << "the old order is shown again";
}

TEST_F(TopicSortTest, SortedChildrenRecordNoSwap)
{
    const std::vector<CPlvNeuron*> expected = SortChildrenOfB({1, 1, 2, 2});
    EXPECT_EQ(Children(b), expected);
    EXPECT_EQ(swaps, 0u);
    // The helper cleared these two bits before the reordering, so both were set by it even though
    // no topic moved.
    EXPECT_EQ(root->_GetUpdateFlags() & 0x3000, 0x3000) << "the map is laid out again all the same";
}

TEST_F(TopicSortTest, ADeepMapIsSortedToItsLastLevelOnASmallStack)
{
    // Every level has two children, one of which goes on, down to the deepest level a
    // topic may have. The sort runs on a thread with a small stack: a call per level
    // would run it out long before the last level.
    constexpr int kLevels = PLV_MAX_TOPIC_LEVEL - 2;
    CPlvNeuron* parent = c;
    for (int level = 0; level < kLevels; ++level) {
        // The second child on each level is needed because the sort does not go below a topic with
        // a single ordinary child. Neither child has a rate, so they compare equal and no level on
        // the way down records a swap.
        CPlvNeuron* next = Add(parent, 2);
        Add(parent, 2);
        parent = next;
    }
    // Only this last pair is out of order, so a sort that ended early would leave it as 2, 1.
    const std::vector<CPlvNeuron*> last = Rated(parent, {2, 1});
    Caret(marker, c);
    struct Run {
        // The handler is built on the test's own stack, so the small stack has to carry the
        // sorting alone.
        CTopicSortHandler handler{Options(18, 1)};
        CPlvMarker* marker = nullptr;
        CPlvNeuron* topic = nullptr;
        bool sorted = false;
    } run;
    run.marker = marker;
    run.topic = c;
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    // Set to 64 KiB before the thread is created, since the attributes are read at creation.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 64 * 1024), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* data) -> void* {
                      auto* sort = static_cast<Run*>(data);
                      sort->sorted = sort->handler._SortChildren(*sort->marker, sort->topic, 1);
                      return nullptr;
                  },
                  &run),
              0);
    // The thread works on run, which lives in this function, so it must have ended before the
    // result is read or the function returns.
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
    EXPECT_TRUE(run.sorted);
    EXPECT_EQ(Children(parent), (std::vector<CPlvNeuron*>{last[1], last[0]}));
    // Exactly one swap in the whole map: the equal pairs above the last level were left alone.
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kSwto}));
}

TEST_F(TopicSortTest, MixedOrderEndsSortedAndUndoesBack)
{
    // The stable order takes the children at 1, 5, 3, 4, 2, 0: the two ones keep their order and
    // the five goes last.
    const std::vector<CPlvNeuron*> expected = SortChildrenOfB({5, 1, 4, 2, 3, 1});
    const std::vector<CPlvNeuron*> sortedOrder = Children(b);
    EXPECT_EQ(sortedOrder, expected);
    EXPECT_GT(swaps, 0u);
    // If each swap settles at least one place, six children need at most five swaps, because the
    // last one falls into place by itself.
    EXPECT_LT(swaps, 6u);
    EXPECT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), unsorted);
}

// Every level below the topic, by completion; descending keeps the order of equals.
TEST_F(TopicSortTest, SortChildrenSortsEveryLevelBelow)
{
    const std::vector<CPlvNeuron*> kids = Rated(b, {10, 50, 30});
    const std::vector<CPlvNeuron*> grand = Rated(kids[0], {20, 90, 20});
    Caret(marker, b);
    const CTopicSortHandler handler(Options(19, 1));
    // The final argument is 1 here, yet two levels get sorted, so it does not limit the depth in
    // range 1.
    EXPECT_TRUE(handler._SortChildren(*marker, b, 1));
    EXPECT_EQ(Children(b), (std::vector<CPlvNeuron*>{kids[1], kids[2], kids[0]}));
    // kids[0] has itself moved to the last place, and its children went with it. The rate 90 comes
    // first, then the two twenties in their old order.
    EXPECT_EQ(Children(kids[0]), (std::vector<CPlvNeuron*>{grand[1], grand[0], grand[2]}));
    EXPECT_TRUE(UndoAll());
    EXPECT_EQ(Children(b), kids);
    EXPECT_EQ(Children(kids[0]), grand);
}

// Range 2 takes one level per step: level 1 sorts the topic's children only.
TEST_F(TopicSortTest, RangeLevelLimitsTheDepth)
{
    const std::vector<CPlvNeuron*> kids = Rated(b, {3, 1});
    const std::vector<CPlvNeuron*> grand = Rated(kids[0], {2, 1});
    Caret(marker, b);
    // Level 1 is given both in the options and as the argument. The rates 3, 1 are swapped, while
    // the 2, 1 one level below must stay.
    EXPECT_TRUE(CTopicSortHandler(Options(18, 2, 1))._SortChildren(*marker, b, 1));
    EXPECT_EQ(Children(b), (std::vector<CPlvNeuron*>{kids[1], kids[0]}));
    EXPECT_EQ(Children(kids[0]), grand);
    // The children of b are already in order from the first call, so this one has work only on the
    // second level.
    EXPECT_TRUE(CTopicSortHandler(Options(18, 2, 2))._SortChildren(*marker, b, 2));
    EXPECT_EQ(Children(kids[0]), (std::vector<CPlvNeuron*>{grand[1], grand[0]}));
}

// A floating topic keeps its place and takes no part.
TEST_F(TopicSortTest, FloatingTopicKeepsItsPlace)
{
    Rate(c, 1);
    Rate(floating, 99);
    Caret(marker, head);
    // Fixes the starting point: the floating topic is listed among the children, so the sort has
    // to pass over it by itself.
    ASSERT_EQ(Children(head), (std::vector<CPlvNeuron*>{floating, a, b, c}));
    EXPECT_TRUE(CTopicSortHandler(Options(18, 1))._SortChildren(*marker, head, 1));
    // c has rate 1 and comes first. a and b have no rate, so both get the missing value, sort
    // behind c and keep their order.
    EXPECT_EQ(Children(head), (std::vector<CPlvNeuron*>{floating, c, a, b}));
}

// Range 1: below each selected topic, every level; the others stay.
TEST_F(TopicSortTest, SelectedTopicsAreSortedBelow)
{
    const std::vector<CPlvNeuron*> underB = Rated(b, {2, 1});
    const std::vector<CPlvNeuron*> underC = Rated(c, {9, 8});
    const std::vector<CPlvNeuron*> deeper = Rated(underC[0], {7, 6});
    // a1 and a2 are rated in falling order although a is not selected, so a sort reaching beyond
    // the selection would turn them round.
    Rate(a1, 5);
    Rate(a2, 4);
    root->_UpdateLink();
    Caret(marker, b);
    CPlvRange* range = marker->_GetRange();
    ASSERT_TRUE(range->_SetNeuronSelect(true, b, false));
    ASSERT_TRUE(range->_SetNeuronSelect(true, c, false));
    // The low four bits of the selection mode hold the kind of selection. The test means something
    // only if whole topics are selected.
    ASSERT_EQ(range->_GetSelectionMode() & 0xF, PLV_SELKIND_TOPIC);
    EXPECT_TRUE(CTopicSortHandler(Options(18, 1))._SortTopics(*marker));
    EXPECT_EQ(Children(b), (std::vector<CPlvNeuron*>{underB[1], underB[0]}));
    EXPECT_EQ(Children(c), (std::vector<CPlvNeuron*>{underC[1], underC[0]}));
    EXPECT_EQ(Children(underC[0]), (std::vector<CPlvNeuron*>{deeper[1], deeper[0]}));
    EXPECT_EQ(Children(a), (std::vector<CPlvNeuron*>{a1, a2}));
}

TEST_F(TopicSortTest, WithoutSelectionTheCaretTopic)
{
    const std::vector<CPlvNeuron*> underB = Rated(b, {2, 1});
    Caret(marker, b);
    EXPECT_TRUE(CTopicSortHandler(Options(18, 1))._SortTopics(*marker));
    EXPECT_EQ(Children(b), (std::vector<CPlvNeuron*>{underB[1], underB[0]}));
}

// Ranges 0 and 2 start at the central topic wherever the caret stands.
TEST_F(TopicSortTest, CentralTopicRanges)
{
    Rate(a, 3);
    Rate(b, 2);
    Rate(c, 1);
    Rate(a1, 5);
    Rate(a2, 4);
    root->_UpdateLink();
    Caret(marker, a2);
    // The caret is on a2, yet the children of the central topic are sorted. With level 1 the pair
    // a1, a2 below a keeps its order 5, 4.
    EXPECT_TRUE(CTopicSortHandler(Options(18, 2, 1))._SortTopics(*marker));
    EXPECT_EQ(Children(head), (std::vector<CPlvNeuron*>{floating, c, b, a}));
    EXPECT_EQ(Children(a), (std::vector<CPlvNeuron*>{a1, a2}));
    Caret(marker, a2);
    // Range 0 has no level limit here. The first row is in order already, so what changes is the
    // pair below a.
    EXPECT_TRUE(CTopicSortHandler(Options(18, 0))._SortTopics(*marker));
    EXPECT_EQ(Children(a), (std::vector<CPlvNeuron*>{a2, a1}));
}

// One ordinary child: nothing is sorted, not even below it.
TEST_F(TopicSortTest, SingleChildStopsTheDescent)
{
    const std::vector<CPlvNeuron*> kids = Rated(c, {1});
    const std::vector<CPlvNeuron*> grand = Rated(kids[0], {2, 1});
    Caret(marker, c);
    const size_t before = Undo().items.size();
    // False reports that there was nothing to sort. The rates 2, 1 one level further down would
    // need a swap, so the unchanged order and undo count show that the descent stopped.
    EXPECT_FALSE(CTopicSortHandler(Options(18, 1))._SortChildren(*marker, c, 1));
    EXPECT_EQ(Children(kids[0]), grand);
    EXPECT_EQ(Undo().items.size(), before);
}

}  // namespace
