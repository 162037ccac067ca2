// The GUID and topic id indexes of an undo run answer as the map's own lookups do, on a
// random map that changes under them.
#include "engine/undo/topic/CPlvTopicGuidIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/engine/undo/support/MapUndoFixture.h"

namespace {

using TopicGuidIndexTest = MapUndoTest;

TEST_F(TopicGuidIndexTest, AnswersAsTheMapsLookupWhileTheMapChanges)
{
    std::mt19937 random(20261215);
    std::vector<CPlvNeuron*> topics{a, b, c, a1, a2};
    for (int i = 0; i < 300; ++i) {
        CPlvNeuron* parent = topics[random() % topics.size()];
        topics.push_back(Add(parent));
    }
    // Two topics that share a GUID and two that share an id, as a damaged document may
    // hold them.
    topics[40]->_SetInstUUID(topics[200]->_GetInstUUID());
    topics[41]->_SetNeuronID(topics[201]->_GetNeuronID());
    root->_UpdateLink();

    CPlvTopicGuidIndex index;
    CPlvTopicIDIndex ids;
    std::vector<_GUID> asked;
    std::vector<uint32_t> askedIDs{0xFFFFFFF0u};
    for (CPlvNeuron* topic : topics) {
        asked.push_back(topic->_GetInstUUID());
        askedIDs.push_back(topic->_GetNeuronID());
    }
    asked.push_back(_GUID{0xABAD1DEA, 1, 2, {3}});
    auto agree = [&] {
        for (const _GUID& guid : asked)
            if (index._Find(root, guid) != root->_GetNeuronWithInstID(guid))
                return false;
        for (uint32_t id : askedIDs)
            if (ids._Find(root, id) != root->_GetTree()._GetWithID(id))
                return false;
        return true;
    };
    ASSERT_TRUE(agree());

    // Topics leave, move, and come in behind the built index's back.
    Undo().SuspendRecord(true);
    for (int round = 0; round < 20; ++round) {
        CPlvNeuron* topic = topics[5 + random() % (topics.size() - 5)];
        if (!InMap(topic))
            continue;
        CPlvTopicPos2 at;
        at._GetNervePos()._Set(root, topic, 0);
        if (round % 3 == 0) {
            ASSERT_TRUE(marker->_DeleteTopicDirect(&at, 0, 1));
        } else if (round % 3 == 1) {
            CPlvNeuron* fresh = Add(topic);
            asked.push_back(fresh->_GetInstUUID());
            askedIDs.push_back(fresh->_GetNeuronID());
        } else {
            marker->_DoMoveTopic(c, topic, PLV_MOVETOPIC_LAST_CHILD, -1);
        }
        root->_UpdateLink();
        EXPECT_TRUE(agree()) << "round " << round;
    }
    Undo().SuspendRecord(false);
}

}  // namespace
