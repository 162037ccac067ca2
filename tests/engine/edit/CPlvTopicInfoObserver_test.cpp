// The topic information observer: the selected topics' values merged into a set (nothing
// past 513 topics, read again while layout is pending), the caret topic in text editing,
// and previews of catalogs and picture placement taken back on release.
#include "engine/edit/CPlvTopicInfoObserver.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/text/list/CPlvUpdateCtx.h"
#include "tests/engine/edit/support/TextHandlerKit.h"

namespace {

constexpr uint32_t kCatalog = 0x4007;
constexpr uint32_t kFiberCatalog = 0x4009;
constexpr uint32_t kPictureWrap = 0x4017;

// A context of the topic catalog, the branch-line catalog and the picture wrap.
class TopicInfoCtx : public IPlvTopicInfoCtx {
public:
    explicit TopicInfoCtx(uint8_t state)
    {
        for (uint32_t id : kIds)
            m_states[id] = state;
    }
    inline static int merges = 0;

    bool _GetProperty(IKwzParameterSet* set) override
    {
        CKwzParameterSet out(set, true);
        out.RemoveAll(out.GetSetID());
        for (uint32_t id : kIds)
            if (m_states[id] == PLVINFO_SPECIFIED && !out.SetInt(id, 6, static_cast<int32_t>(m_values[id])))
                return false;
        return true;
    }
    bool _SetProperty(IKwzParameterSet* set, bool* nothingFound) override
    {
        CKwzParameterSet in(set, true);
        *nothingFound = true;
        for (uint32_t id : kIds) {
            if (!in.ItemExist(id))
                continue;
            m_values[id] = static_cast<uint32_t>(in.GetInt(id));
            m_states[id] = PLVINFO_SPECIFIED;
            *nothingFound = false;
        }
        return true;
    }
    void _ApplyToTopic(CPlvNeuron* topic) override
    {
        if (m_states[kFiberCatalog] == PLVINFO_SPECIFIED)
            topic->_SetFiberCatalog(m_values[kFiberCatalog]);
        if (m_states[kPictureWrap] == PLVINFO_SPECIFIED)
            topic->_SetPictureWrap(static_cast<uint8_t>(m_values[kPictureWrap]));
    }
    void _MergeFromTopic(CPlvNeuron* topic) override
    {
        ++merges;
        for (const auto& [id, value] : Values(topic)) {
            uint8_t& state = m_states[id];
            if (state == PLVINFO_UNSET) {
                state = PLVINFO_SPECIFIED;
                m_values[id] = value;
            } else if (state == PLVINFO_SPECIFIED && m_values[id] != value) {
                state = PLVINFO_MIXED;
            }
        }
    }
    void _SetTags(uint8_t state) override
    {
        for (auto& [id, each] : m_states)
            each = state;
    }
    bool _IsSpecified(uint32_t id) const override { return m_states.at(id) == PLVINFO_SPECIFIED; }

    static IPlvTopicInfoCtx* Make(uint8_t state) { return new TopicInfoCtx(state); }
    static IPlvTopicInfoCtx* MakeFrom(CPlvNeuron* topic)
    {
        auto* context = new TopicInfoCtx(PLVINFO_SPECIFIED);
        context->m_values = Values(topic);
        return context;
    }

private:
    static constexpr uint32_t kIds[] = {kCatalog, kFiberCatalog, kPictureWrap};
    static std::map<uint32_t, uint32_t> Values(const CPlvNeuron* topic)
    {
        return {{kCatalog, topic->_GetNeuronCatalog()},
                {kFiberCatalog, topic->_GetFiberCatalog()},
                {kPictureWrap, topic->_GetPictureWrap()}};
    }

    std::map<uint32_t, uint8_t> m_states;
    std::map<uint32_t, uint32_t> m_values;
};

class TopicInfoTest : public TextHandlerTest {
protected:
    TopicInfoTest()
    {
        TopicInfoCtx::merges = 0;
        for (CPlvNeuron* topic : {a, b, c}) {
            topic->_SetFiberCatalog(2);
            topic->_SetPictureWrap(0);
        }
        c->_SetPictureWrap(3);
        Settle();
    }
    static std::map<uint32_t, int32_t> Values(IKwzParameterSet* set)
    {
        std::map<uint32_t, int32_t> values;
        CKwzParameterSet in(set, true);
        for (uint32_t id : {kCatalog, kFiberCatalog, kPictureWrap})
            if (in.ItemExist(id))
                values[id] = in.GetInt(id);
        return values;
    }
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

    PlvTopicInfoCtxMaker::Scoped contexts{PLVTOPICINFOCTXMAKER{TopicInfoCtx::Make, TopicInfoCtx::MakeFrom}};
    IPlvTopicInfoObserver& observer = *marker->_GetTopicInfoObserver();
};

TEST_F(TopicInfoTest, AReadKeepsWhatTheSelectedTopicsShare)
{
    // In text editing the caret topic alone.
    CaretAt(c, 0, 0);
    EXPECT_EQ(Values(observer._GetProperties()),
              (std::map<uint32_t, int32_t>{
                  {kCatalog, static_cast<int32_t>(c->_GetNeuronCatalog())}, {kFiberCatalog, 2}, {kPictureWrap, 3}}));
    SelectTopics({a, c});
    Update();
    IKwzParameterSet* read = observer._GetProperties();
    ASSERT_NE(read, nullptr);
    const std::map<uint32_t, int32_t> values = Values(read);
    EXPECT_EQ(values.count(kCatalog), 1u);
    EXPECT_EQ(values.at(kFiberCatalog), 2);
    EXPECT_EQ(values.count(kPictureWrap), 0u) << "0 and 3";
}

TEST_F(TopicInfoTest, PastTheLimitTheSetHoldsNothing)
{
    SelectTopics({a, b});
    for (int i = 0; i < 512; ++i)
        ASSERT_TRUE(marker->_GetRange()->_AddNeuronSel(Add()));
    Settle();
    IKwzParameterSet* read = observer._GetProperties();
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(Values(read).empty()) << "514 topics";
    EXPECT_EQ(TopicInfoCtx::merges, 513);
}

// Sizes read before the map is laid out would be cached wrong.
TEST_F(TopicInfoTest, ItReadsAgainWhileLayoutIsPending)
{
    SelectTopics({a});
    root->_SetInvalidMap(PLVNEURON_INVALID_MAP);
    ASSERT_TRUE(root->_UpdateRequired());
    ASSERT_NE(observer._GetProperties(), nullptr);
    ASSERT_NE(observer._GetProperties(), nullptr);
    EXPECT_EQ(TopicInfoCtx::merges, 2);
    Settle();
    ASSERT_NE(observer._GetProperties(), nullptr);
    ASSERT_NE(observer._GetProperties(), nullptr);
    EXPECT_EQ(TopicInfoCtx::merges, 3);
}

TEST_F(TopicInfoTest, APreviewLeavesTheHistoryAndIsTakenBack)
{
    SelectTopics({a, c});
    CKwzParameterSet change(KwzCreateParameterSet(PLV_TOPICINFO_SET), false);
    ASSERT_TRUE(change.SetInt(kFiberCatalog, 6, 5));
    ASSERT_TRUE(change.SetInt(kPictureWrap, 6, 1));
    const std::size_t history = Undo().items.size();
    marker->_PauseLivewPreview(1);
    EXPECT_FALSE(observer._SetSnapshot());
    EXPECT_FALSE(observer._LivePreview(change.GetInterface()));
    marker->_PauseLivewPreview(0);
    ASSERT_TRUE(observer._SetSnapshot());
    ASSERT_TRUE(observer._LivePreview(change.GetInterface()));
    EXPECT_EQ(a->_GetFiberCatalog(), 5u);
    EXPECT_EQ(c->_GetPictureWrap(), 1);
    EXPECT_EQ(b->_GetFiberCatalog(), 2u) << "not selected";
    EXPECT_EQ(Undo().items.size(), history);
    ASSERT_TRUE(observer._ReleaseSnapshot(true));
    EXPECT_EQ(a->_GetFiberCatalog(), 2u);
    EXPECT_EQ(a->_GetPictureWrap(), 0);
    EXPECT_EQ(c->_GetPictureWrap(), 3);
    // Without restore the preview stays.
    ASSERT_TRUE(observer._SetSnapshot());
    ASSERT_TRUE(observer._LivePreview(change.GetInterface()));
    ASSERT_TRUE(observer._ReleaseSnapshot(false));
    EXPECT_EQ(c->_GetFiberCatalog(), 5u);
    EXPECT_FALSE(observer._ReleaseSnapshot(true)) << "nothing kept";
}

}  // namespace
