// The topic information context: detached topics merged into one set (the outline as a
// unit), a set read for a preview's ids only, and a preview applied to a topic, which
// keeps a catalog its kind does not take.
#include "engine/edit/info/CPlvTopicInfoCtx.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "params/PlvHostIds.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

namespace {

using Values = std::map<uint32_t, int32_t>;

// The set's items, a nested set counted as -1.
Values Read(const CKwzParameterSet& in)
{
    Values values;
    KWZPOSITION at = in.EnumItem();
    // NextItemID hands over an id and tells whether another one follows, so the id is stored
    // before the result is tested. Testing first would lose the last item. An empty set gives
    // position 0 and skips the loop.
    for (bool more = at != 0; more;) {
        uint32_t id = 0;
        more = in.NextItemID(at, id);
        // A nested set has no integer to read; -1 only records that it is there.
        values[id] = in.GetType(id) == KWZ_PARAM_SET ? -1 : in.GetInt(id);
    }
    return values;
}

Values Written(IPlvTopicInfoCtx& context)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    EXPECT_TRUE(context._GetProperty(set.GetInterface()));
    return Read(set);
}

class TopicInfoCtxTest : public ::testing::Test {
protected:
    TopicInfoCtxTest()
    {
        // All topics start with the same catalogs, so a merge agrees on them unless a test changes
        // one. The invalid flags are cleared last, so that later checks see only what the test
        // itself raised.
        for (CPlvNeuron* topic : {&first, &second, &third}) {
            topic->_SetNeuronCatalog(2);
            topic->_SetFiberCatalog(4);
            topic->_SetInvalidFlags(0, false);
        }
    }
    ~TopicInfoCtxTest() override
    {
        // The topics are members, so they are released here in the destructor's body, before their
        // own destructors run.
        for (CPlvNeuron* topic : {&first, &second, &third})
            topic->_ReleaseCtrl(nullptr);
    }
    // Merged from every topic given.
    Values Merged(std::initializer_list<CPlvNeuron*> topics)
    {
        CPlvTopicInfoCtx context(PLVINFO_UNSET);
        for (CPlvNeuron* topic : topics)
            context._MergeFromTopic(topic);
        return Written(context);
    }
    static void Outline(CPlvNeuron& topic, bool on, uint32_t depth, uint32_t numbering)
    {
        topic._SetOutline(on);
        topic._SetOutlineDepth(depth);
        topic._SetOutlineShapeID(numbering);
    }

    // Declared before the topics: members are destroyed in reverse order, so the tables outlive
    // the topics that use them.
    ParaShapeEnv tables;
    CPlvNeuron first;
    CPlvNeuron second;
    CPlvNeuron third;
};

TEST_F(TopicInfoCtxTest, AReadLeavesOutWhatTheTopicsDifferIn)
{
    // The second topic departs in two values, catalog 3 against 2 and picture wrap 2 against the
    // first topic's own. Merging both must drop 0x4007 and 0x4017 but keep the shared fiber
    // catalog 4 at 0x4009.
    second._SetNeuronCatalog(3);
    second._SetPictureWrap(2);
    const Values one = Merged({&first});
    const Values two = Merged({&first, &second});
    EXPECT_EQ(one.at(0x4007), 2);
    EXPECT_EQ(one.at(0x4009), 4);
    EXPECT_EQ(one.count(0x4017), 1u);
    EXPECT_EQ(two.count(0x4007), 0u);
    EXPECT_EQ(two.count(0x4017), 0u);
    EXPECT_EQ(two.at(0x4009), 4);
    // Every id but the unused ones and the numbering, which an outline that is off
    // leaves out.
    std::set<uint32_t> ids;
    for (const auto& [id, value] : one)
        ids.insert(id);
    std::set<uint32_t> expected;
    // The range has 27 ids, and four are skipped, which leaves 23. The nested set 541 lies outside
    // the range, so its presence would break the comparison as well.
    for (uint32_t id = 0x4001; id <= 0x401B; ++id)
        if (id != 0x400A && id != 0x400B && id != 0x400F && id != 0x4010)
            expected.insert(id);
    EXPECT_EQ(ids, expected);
    EXPECT_TRUE(Merged({}).empty()) << "nothing merged";
}

// The outline flag and depth go together; the numbering is reported only for an outline
// that is on and shared.
TEST_F(TopicInfoCtxTest, TheOutlineIsMergedAsOne)
{
    // These numberings are held by the test and given back with _Dec at its end.
    const auto numbering = static_cast<uint32_t>(ParaShapeEnv::NewNumbering(3));
    const auto other = static_cast<uint32_t>(ParaShapeEnv::NewNumbering(4));
    struct Topic {
        bool on;
        uint32_t depth;
        uint32_t numbering;
    };
    struct Case {
        const char* name;
        Topic topics[3];
        Values expected;  // of 0x400C, 0x400D and the nested set 541 (-1)
    };
    // In the row with two depths even the flag is dropped, although all three topics are on. In
    // the last row the third topic equals the first, which must not bring back a value the second
    // one made mixed.
    const Case cases[] = {
        {"all off", {{false, 0, 0}, {false, 0, 0}, {false, 0, 0}}, {{0x400C, 0}, {0x400D, 0}}},
        {"all on, one numbering",
         {{true, 2, numbering}, {true, 2, numbering}, {true, 2, numbering}},
         {{0x400C, 1}, {0x400D, 2}, {541, -1}}},
        {"all on, two numberings",
         {{true, 2, numbering}, {true, 2, other}, {true, 2, numbering}},
         {{0x400C, 1}, {0x400D, 2}}},
        {"two depths", {{true, 2, numbering}, {true, 3, numbering}, {true, 2, numbering}}, {}},
        {"on, off, on: stays mixed", {{true, 2, numbering}, {false, 2, 0}, {true, 2, numbering}}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CPlvNeuron* topics[] = {&first, &second, &third};
        // Every row sets all three topics in full, so nothing of the row before remains.
        for (int i = 0; i < 3; ++i)
            Outline(*topics[i], test.topics[i].on, test.topics[i].depth, test.topics[i].numbering);
        Values outline;
        for (const auto& [id, value] : Merged({&first, &second, &third}))
            if (id == 0x400C || id == 0x400D || id == 541)
                outline[id] = value;
        EXPECT_EQ(outline, test.expected);
    }
    // The topics let go of the numberings before the table's count is lowered below.
    for (CPlvNeuron* topic : {&first, &second, &third})
        Outline(*topic, false, 0, 0);
    GetPlvNumberingShapeTbl()->_Dec(static_cast<int32_t>(numbering));
    GetPlvNumberingShapeTbl()->_Dec(static_cast<int32_t>(other));
}

TEST_F(TopicInfoCtxTest, APreviewTakesOnlyItsOwnIds)
{
    CPlvTopicInfoCtx context(PLVINFO_UNSET);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    ASSERT_TRUE(set.SetInt(0x4001, KWZ_PARAM_ULONG, 9000));
    // The growth value 0x0102 differs from the topic's 0, so applying it by mistake would show in
    // _GetGrowthDir.
    ASSERT_TRUE(set.SetInt(0x4008, KWZ_PARAM_ULONG, 0x0102));
    // Starts as the opposite of what is expected, so the check holds only if _SetProperty writes
    // it; the second call has to turn it back to false.
    bool nothing = false;
    EXPECT_TRUE(context._SetProperty(set.GetInterface(), &nothing));
    EXPECT_TRUE(nothing) << "width and growth are not previewed";
    context._ApplyToTopic(&first);
    EXPECT_EQ(first._GetGrowthDir(), 0u);
    EXPECT_EQ(first._GetInvalidFlags(), PLVNEURON_INVALID_MAP) << "laid out again all the same";
    EXPECT_TRUE(Written(context).empty());

    // Added to the same set, which still holds width and growth: ids that are not previewed must
    // not hide those that are.
    for (auto [id, value] : {std::pair{0x4009u, 6}, {0x4017u, 3}, {0x4018u, 2}, {0x4019u, 0}, {0x401Au, 1}})
        ASSERT_TRUE(set.SetInt(id, KWZ_PARAM_UINT8, value));
    EXPECT_TRUE(context._SetProperty(set.GetInterface(), &nothing));
    EXPECT_FALSE(nothing);
    // The first apply left PLVNEURON_INVALID_MAP on the topic. Without clearing it, the check
    // below could not tell whether the second apply raises it again.
    first._SetInvalidFlags(0, false);
    context._ApplyToTopic(&first);
    EXPECT_EQ(first._GetFiberCatalog(), 6u);
    EXPECT_EQ(first._GetPictureWrap(), 3);
    EXPECT_EQ(first._GetPictureHorzAlign(), 2);
    EXPECT_EQ(first._GetPictureVertAlign(), 0);
    EXPECT_TRUE(first._GetAutoTextWrap());
    EXPECT_EQ(first._GetInvalidFlags(), PLVNEURON_INVALID_MAP | 3) << "placement and wrap lay the zones out";
    EXPECT_EQ(first._GetNeuronCatalog(), 2u) << "no catalog in the set";
}

// A callout takes the callout catalogs above 6, any other topic those up to 6.
TEST_F(TopicInfoCtxTest, ATopicKeepsACatalogItsKindDoesNotTake)
{
    second._SetKindNeuron(PLVNEURON_KIND_CALLOUT);
    second._SetNeuronCatalog(8);
    // Each row is a catalog and what the plain topic and the callout end up with, starting from 2
    // and 8. Catalog 5 reaches only the plain topic and 9 only the callout; 6 is the border and
    // still belongs to the plain one.
    for (auto [catalog, plain, callout] : {std::tuple{5u, 5u, 8u}, {9u, 2u, 9u}, {6u, 6u, 8u}}) {
        // Set back for each row, as a catalog taken in the row before would pass for one that was
        // kept.
        first._SetNeuronCatalog(2);
        second._SetNeuronCatalog(8);
        CPlvTopicInfoCtx context(PLVINFO_UNSET);
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
        ASSERT_TRUE(set.SetInt(0x4007, KWZ_PARAM_ULONG, static_cast<int32_t>(catalog)));
        bool nothing = true;
        ASSERT_TRUE(context._SetProperty(set.GetInterface(), &nothing));
        context._ApplyToTopic(&first);
        context._ApplyToTopic(&second);
        EXPECT_EQ(first._GetNeuronCatalog(), plain) << catalog;
        EXPECT_EQ(second._GetNeuronCatalog(), callout) << catalog;
    }
}

TEST_F(TopicInfoCtxTest, AContextFromATopicHoldsItsValuesAllSpecified)
{
    first._SetSpacing(300, 400);
    // A negative offset, to show that the sign survives the way through the set.
    first._SetHorzLocalOffset(-70);
    first._SetCollapse(true);
    // The caller owns the context the factory returns, hence the unique_ptr.
    std::unique_ptr<IPlvTopicInfoCtx> from(PlvNewTopicInfoCtxFrom(&first));
    ASSERT_NE(from, nullptr);
    // Reading one topic directly and merging it alone into an unset context must write the same
    // set.
    EXPECT_EQ(Written(*from), Merged({&first}));
    EXPECT_TRUE(from->_IsSpecified(0x4000)) << "unused ids too";
    const Values values = Written(*from);
    EXPECT_EQ(values.at(0x4015), 300);
    EXPECT_EQ(values.at(0x4016), 400);
    EXPECT_EQ(values.at(0x4013), -70);
    EXPECT_EQ(values.at(0x4012), 1);
    // A null topic yields no context, so callers have to check the result.
    EXPECT_EQ(PlvNewTopicInfoCtxFrom(nullptr), nullptr);
    std::unique_ptr<IPlvTopicInfoCtx> unset(PlvNewTopicInfoCtx(PLVINFO_UNSET));
    EXPECT_TRUE(Written(*unset).empty());
}

}  // namespace
