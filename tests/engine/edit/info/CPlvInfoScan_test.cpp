// The information observers' walks over a topic of a real map: every item of one kind
// (an item of another kind among them does not fail the walk), one item, one topic; a
// walk whose operation changed something maps the topic's branch again.
#include "engine/edit/info/CPlvInfoScan.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

// Notes the items it is given, changes them when asked, and answers false at the visit
// asked.
class NotingSomaScan : public CPlvSomaInfoScan {
public:
    std::vector<CPlvSomaComponent*> seen;
    std::size_t falseAt = 0;
    bool change = false;

protected:
    bool _OnShape(CPlvSomaComponent* item) override
    {
        seen.push_back(item);
        if (change)
            _ChangeSoma(item);
        return seen.size() != falseAt;
    }
};

class NotingTopicScan : public CPlvTopicInfoScan {
public:
    bool answer = true;
    bool change = false;

protected:
    bool _OnShape(CPlvNeuron* topic) override
    {
        if (change)
            _ChangeTopic(topic);
        return answer;
    }
};

class InfoScanTest : public ::testing::Test, public TopicMap {
protected:
    InfoScanTest()
    {
        topic = Add(head, 2, "T");
        bare = Add(head, 2, "B");
        // Each item goes first: the topic holds the first picture, a resource item and
        // the second picture, in that order.
        second = Attach<CPlvSomaPicture>();
        Attach<CPlvSomaResource>();
        first = Attach<CPlvSomaPicture>();
        Settle();
        topic->_SetInvalidFlags(0, false);
    }
    template <class Item>
    Item* Attach()
    {
        auto* item = new Item;
        nerve._InsertSubSoma(Ctx(), topic, nullptr, item);
        return item;
    }

    CPlvNeuron* topic = nullptr;
    CPlvNeuron* bare = nullptr;
    CPlvSomaPicture* first = nullptr;
    CPlvSomaPicture* second = nullptr;
};

// An item of another kind follows the first picture: the walk passes over it, takes both
// pictures and answers true.
TEST_F(InfoScanTest, ATopicWalkTakesEveryItemOfTheKind)
{
    ASSERT_EQ(topic->_GetSomaIndex(PLVCTRLID_RESOURCE), topic->_GetSomaIndex(PLVCTRLID_PICTURE) + 1);
    NotingSomaScan scan;
    EXPECT_TRUE(scan._DoTopic(topic, PLVCTRLID_PICTURE));
    EXPECT_EQ(scan.seen, (std::vector<CPlvSomaComponent*>{first, second}));
    EXPECT_EQ(scan._GetScanFlags(), 0);
    EXPECT_FALSE(nerve._HasInvalidMap()) << "nothing changed";
    NotingSomaScan none;
    EXPECT_TRUE(none._DoTopic(bare, PLVCTRLID_PICTURE));
    EXPECT_TRUE(none.seen.empty());
    // An operation answering false ends the walk over the topic.
    NotingSomaScan cut;
    cut.falseAt = 1;
    EXPECT_TRUE(cut._DoTopic(topic, PLVCTRLID_PICTURE));
    EXPECT_EQ(cut.seen, std::vector<CPlvSomaComponent*>{first});
}

TEST_F(InfoScanTest, AChangedItemMapsTheBranchAgain)
{
    NotingSomaScan scan;
    scan.change = true;
    EXPECT_TRUE(scan._DoTopic(topic, PLVCTRLID_PICTURE));
    EXPECT_EQ(scan._GetScanFlags(), PLVINFOSCAN_CHANGED | PLVINFOSCAN_REMAP);
    EXPECT_TRUE(topic->_HasInvalidMap());
    EXPECT_TRUE(nerve._HasInvalidMap());
    // One item: the operation's answer, with the flags of this walk only.
    Settle();
    NotingSomaScan one;
    one.falseAt = 1;
    EXPECT_FALSE(one._DoSoma(topic, second));
    EXPECT_EQ(one.seen, std::vector<CPlvSomaComponent*>{second});
    EXPECT_EQ(one._GetScanFlags(), 0);
    EXPECT_FALSE(one._DoSoma(topic, nullptr));
}

TEST_F(InfoScanTest, ATopicWalkAnswersItsOperation)
{
    for (auto [answer, change, remapped] : {std::tuple{true, false, false}, {true, true, true}, {false, true, false}}) {
        Settle();
        NotingTopicScan scan;
        scan.answer = answer;
        scan.change = change;
        EXPECT_EQ(scan._DoTopic(topic), answer);
        EXPECT_EQ((scan._GetScanFlags() & PLVINFOSCAN_CHANGED) != 0, change);
        EXPECT_EQ(nerve._HasInvalidMap(), remapped) << answer << change;
    }
}

}  // namespace
