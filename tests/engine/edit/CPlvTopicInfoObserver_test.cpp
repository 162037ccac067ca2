// The topic information observer: the selected topics' values merged into a set (nothing
// past 513 topics, read again while layout is pending), the caret topic in text editing,
// and previews of catalogs and picture placement taken back on release.
#include "engine/edit/CPlvTopicInfoObserver.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/edit/info/CPlvTopicInfoCtx.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/TextHandlerKit.h"

namespace {

// The real context, counting the topics merged into it.
class CountingTopicInfoCtx : public CPlvTopicInfoCtx {
public:
    using CPlvTopicInfoCtx::CPlvTopicInfoCtx;
    // The count goes up before the real merge runs, so merges tells how many topics the observer
    // handed over, whatever the base class does with them.
    void _MergeFromTopic(CPlvNeuron* topic) override
    {
        ++merges;
        CPlvTopicInfoCtx::_MergeFromTopic(topic);
    }
    // Has the plain function form that the maker's first slot takes, so the observer gets a
    // counting context wherever it would make its own.
    static IPlvTopicInfoCtx* Make(uint8_t state) { return new CountingTopicInfoCtx(state); }
    // Static because the observer creates the contexts itself and a test holds no instance to ask.
    // It outlives each test, so the fixture resets it.
    inline static int merges = 0;
};

// Replaces the observer's context maker with the counting one and gives the three topics known
// values, so a test can check both what was merged and how often.
class TopicInfoTest : public TextHandlerTest {
protected:
    // All three topics share fiber catalog 2, while the picture wrap is 0 for a and b and 3 for c.
    // A selection with c therefore has one value in common and one that differs.
    TopicInfoTest()
    {
        CountingTopicInfoCtx::merges = 0;
        for (CPlvNeuron* topic : {a, b, c}) {
            topic->_SetFiberCatalog(2);
            topic->_SetPictureWrap(0);
        }
        c->_SetPictureWrap(3);
        // Comes last so that each test starts with nothing pending. With layout pending, repeated
        // reads would merge again and the merge counts would be off.
        Settle();
    }
    // An item missing from the set gets no entry in the map, so a value on which the topics differ
    // shows as an absent key and not as a zero.
    static std::map<uint32_t, int32_t> Values(IKwzParameterSet* set)
    {
        std::map<uint32_t, int32_t> values;
        CKwzParameterSet in(set, true);
        for (uint32_t id : {PLVTOPIC_ITEM_CATALOG, PLVTOPIC_ITEM_FIBER_CATALOG, PLVTOPIC_ITEM_PICTURE_WRAP})
            if (in.ItemExist(id))
                values[id] = in.GetInt(id);
        return values;
    }
    // Sends an update of kind 2 through the controller, as a selection change made in the middle
    // of a test needs: without it the observer could still answer from its cached set.
    void Update()
    {
        CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), 2, 0);
        marker->_OnUpdate(&update);
    }
    // The map laid out: nothing pending.
    void Settle()
    {
        root->_UpdateLink();
        root->_SetInvalidMap(0);
        root->_ClearUpdateFlags(0xFFFF);
        root->_SetUpdateSketch(false);
    }

    // Must stay declared before the observer. Members are initialised in this order, so the
    // counting maker is in place before the controller is first asked for its observer.
    PlvTopicInfoCtxMaker::Scoped contexts{PLVTOPICINFOCTXMAKER{CountingTopicInfoCtx::Make, PlvNewTopicInfoCtxFrom}};
    IPlvTopicInfoObserver& observer = *marker->_GetTopicInfoObserver();
};

TEST_F(TopicInfoTest, AReadKeepsWhatTheSelectedTopicsShare)
{
    // In text editing the caret topic alone.
    CaretAt(c, 0, 0);
    EXPECT_EQ(Values(observer._GetProperties()),
              (std::map<uint32_t, int32_t>{{PLVTOPIC_ITEM_CATALOG, static_cast<int32_t>(c->_GetNeuronCatalog())},
                                           {PLVTOPIC_ITEM_FIBER_CATALOG, 2},
                                           {PLVTOPIC_ITEM_PICTURE_WRAP, 3}}));
    SelectTopics({a, c});
    // The set read for the caret topic is cached, so the new selection is announced before the
    // next read.
    Update();
    IKwzParameterSet* read = observer._GetProperties();
    ASSERT_NE(read, nullptr);
    const std::map<uint32_t, int32_t> values = Values(read);
    // The catalog item stays because a and c have the same catalog. The fiber catalog stays as 2,
    // and the wrap drops out.
    EXPECT_EQ(values.count(PLVTOPIC_ITEM_CATALOG), 1u);
    EXPECT_EQ(values.at(PLVTOPIC_ITEM_FIBER_CATALOG), 2);
    EXPECT_EQ(values.count(PLVTOPIC_ITEM_PICTURE_WRAP), 0u) << "0 and 3";
}

TEST_F(TopicInfoTest, PastTheLimitTheSetHoldsNothing)
{
    SelectTopics({a, b});
    // The two selected topics and 512 new ones make 514, one more than the limit.
    for (int i = 0; i < 512; ++i)
        ASSERT_TRUE(marker->_GetRange()->_AddNeuronSel(Add()));
    // The added topics must not leave layout pending, so that the read below is an ordinary one.
    Settle();
    IKwzParameterSet* read = observer._GetProperties();
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(Values(read).empty()) << "514 topics";
    // The merge runs through the first 513 topics and gives up at the next one. The result is an
    // empty set, not a set of the first 513 topics' values.
    EXPECT_EQ(CountingTopicInfoCtx::merges, 513);
}

// Sizes read before the map is laid out would be cached wrong.
TEST_F(TopicInfoTest, ItReadsAgainWhileLayoutIsPending)
{
    SelectTopics({a});
    root->_SetInvalidMap(PLVNEURON_INVALID_MAP);
    ASSERT_TRUE(root->_UpdateRequired());
    ASSERT_NE(observer._GetProperties(), nullptr);
    ASSERT_NE(observer._GetProperties(), nullptr);
    // One topic is selected, so each merge is one read: both reads went to the topic. After Settle
    // the third read merges once more and is cached, and the fourth is answered from the cache,
    // which gives 3.
    EXPECT_EQ(CountingTopicInfoCtx::merges, 2);
    Settle();
    ASSERT_NE(observer._GetProperties(), nullptr);
    ASSERT_NE(observer._GetProperties(), nullptr);
    EXPECT_EQ(CountingTopicInfoCtx::merges, 3);
}

// Follows one snapshot through refusal while previews are paused, a preview, a restoring release
// and a release that keeps the preview.
TEST_F(TopicInfoTest, APreviewLeavesTheHistoryAndIsTakenBack)
{
    SelectTopics({a, c});
    CKwzParameterSet change(KwzCreateParameterSet(PLVSET_TOPIC), false);
    ASSERT_TRUE(change.SetInt(PLVTOPIC_ITEM_FIBER_CATALOG, 6, 5));
    ASSERT_TRUE(change.SetInt(PLVTOPIC_ITEM_PICTURE_WRAP, 6, 1));
    // Taken before the first preview. The same size afterwards shows that the previewed changes
    // made no undo items.
    const std::size_t history = Undo().items.size();
    marker->_PauseLivewPreview(1);
    EXPECT_FALSE(observer._SetSnapshot());
    EXPECT_FALSE(observer._LivePreview(change.GetInterface()));
    marker->_PauseLivewPreview(0);
    // The snapshot comes before the preview, since it holds the values that a restoring release
    // puts back.
    ASSERT_TRUE(observer._SetSnapshot());
    ASSERT_TRUE(observer._LivePreview(change.GetInterface()));
    EXPECT_EQ(a->_GetFiberCatalog(), 5u);
    EXPECT_EQ(c->_GetPictureWrap(), 1);
    EXPECT_EQ(b->_GetFiberCatalog(), 2u) << "not selected";
    EXPECT_EQ(Undo().items.size(), history);
    ASSERT_TRUE(observer._ReleaseSnapshot(true));
    EXPECT_EQ(a->_GetFiberCatalog(), 2u);
    EXPECT_EQ(a->_GetPictureWrap(), 0);
    // Each topic gets back its own value, not a common one: a returns to 0 and c to 3, though the
    // preview had set both to 1.
    EXPECT_EQ(c->_GetPictureWrap(), 3);
    // Without restore the preview stays.
    ASSERT_TRUE(observer._SetSnapshot());
    ASSERT_TRUE(observer._LivePreview(change.GetInterface()));
    ASSERT_TRUE(observer._ReleaseSnapshot(false));
    EXPECT_EQ(c->_GetFiberCatalog(), 5u);
    // The release without restore has already used up the snapshot, so a second release has
    // nothing to put back and reports false.
    EXPECT_FALSE(observer._ReleaseSnapshot(true)) << "nothing kept";
}

// A preview's topic catalog goes only to the topics whose kind takes it, and a restoring
// release puts every catalog back.
TEST_F(TopicInfoTest, APreviewedCatalogPassesOverACalloutAndIsTakenBack)
{
    a->_SetNeuronCatalog(1);
    c->_SetKindNeuron(PLVNEURON_KIND_CALLOUT);
    c->_SetNeuronCatalog(8);
    SelectTopics({a, c});
    CKwzParameterSet change(KwzCreateParameterSet(PLVSET_TOPIC), false);
    // Catalog 4 suits a but not the callout c, which takes those above 6. One preview thus changes
    // a from 1 to 4 and passes over c, which stays at 8.
    ASSERT_TRUE(change.SetInt(PLVTOPIC_ITEM_CATALOG, 9, 4));
    ASSERT_TRUE(observer._SetSnapshot());
    ASSERT_TRUE(observer._LivePreview(change.GetInterface()));
    EXPECT_EQ(a->_GetNeuronCatalog(), 4u);
    EXPECT_EQ(c->_GetNeuronCatalog(), 8u) << "a callout takes catalogs above 6 only";
    ASSERT_TRUE(observer._ReleaseSnapshot(true));
    EXPECT_EQ(a->_GetNeuronCatalog(), 1u);
    EXPECT_EQ(c->_GetNeuronCatalog(), 8u);
}

}  // namespace
