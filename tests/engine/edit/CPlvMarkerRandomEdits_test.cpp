// Random sequences of topic and item edits on a small map with relationships and
// callouts: after every step no relationship or callout names a topic that is not in the
// map, and undoing the whole history gives the map back as it was.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"

namespace {

class RandomEditsTest : public MarkerMapTest {
public:
    // Every topic of the map in pre-order.
    std::vector<CPlvNeuron*> Topics(CPlvRootNerve* map)
    {
        // The pointers are gathered into a list of their own, so a caller can go on to edit the
        // map without walking it at the same time. The list is out of date after an edit and must
        // be taken again.
        std::vector<CPlvNeuron*> topics;
        for (auto it = map->_GetConstPreOrderScanHead(); it != map->_GetConstPreOrderScanEnd(); ++it)
            topics.push_back(const_cast<CPlvNeuron*>(*it));
        return topics;
    }
    // The first link naming a topic that is not in the map, described; empty when none.
    std::string DanglingLink()
    {
        for (CPlvNeuron* topic : Topics(root))
            for (int32_t index = 1; index < topic->_GetSomaCount(0); ++index) {
                CPlvSomaComponent* item = topic->_GetSomaAt(index);
                // A relationship is judged by the topic at its end and a callout by the topic it
                // belongs to. Other items hold no link and are passed over.
                _GUID named{};
                if (auto* relationship = dynamic_cast<CPlvSomaRelationship*>(item))
                    named = relationship->_GetEndNeuronUUID();
                else if (auto* callout = dynamic_cast<CPlvSomaCallout*>(item))
                    named = callout->_GetCalloutUUID();
                else
                    continue;
                if (root->_GetNeuronWithInstID(named) == nullptr)
                    return "item " + std::to_string(index) + " of topic " + std::to_string(topic->_GetNeuronID());
            }
        return {};
    }
};

TEST_F(RandomEditsTest, EveryStepKeepsLinksWholeAndUndoingAllRestoresTheMap)
{
    // The seed is fixed and the standard defines the numbers of mt19937, so a failing step number
    // can be reached again. Plain remainders are used because the library's distributions may
    // differ between platforms.
    std::mt19937 random(20261215);
    // The list must not be empty, or the remainder would be a division by zero.
    auto pick = [&](const std::vector<CPlvNeuron*>& from) { return from[random() % from.size()]; };
    // A richer start: more topics, relationships, callout topics with their callouts.
    for (int i = 0; i < 12; ++i)
        Add(pick(Topics(root)), 2);
    root->_UpdateLink();
    for (int i = 0; i < 8; ++i) {
        // Read again in each round, because a callout topic may have been added in the round
        // before.
        std::vector<CPlvNeuron*> topics = Topics(root);
        CPlvSomaRelationship* relationship = Relate(pick(topics), pick(topics));
        // Rounds 0, 3 and 6 add a callout, so three of the eight relationships carry one, tied to
        // them by their item id.
        if (i % 3 == 0)
            Callout(relationship->_GetParentNeuron(), AddCalloutTopic(), PLVCALLOUT_CONNECT_RELATIONSHIP,
                    relationship->_GetItemID());
    }
    CPlvMarker* source = static_cast<CPlvMarker*>(engine._NewMarker(nullptr, nullptr, PLV_MARKER_NOVIEW, nullptr));
    CPlvRootNerve* from = source->_GetRootNerve();
    // The branch pasted later consists of this topic and one child, so each paste adds two topics
    // to the map if it is taken.
    CPlvNeuron* branch = from->_InsertNewNeuron(from->_GetHeadNeuron(), 2, nullptr);
    from->_InsertNewNeuron(branch, 2, nullptr);
    from->_UpdateLink();
    // Taken after the richer start is built, as this is the state that undoing must give back.
    const std::string begin = replay::Shape(root);
    ASSERT_EQ(DanglingLink(), "");

    const uint32_t items[] = {PLVCTRLID_HYPERLINK, PLVCTRLID_COMMENT, PLVCTRLID_ICONMARKER, PLVCTRLID_NOTE};
    for (int step = 0; step < 300; ++step) {
        std::vector<CPlvNeuron*> topics = Topics(root);
        ASSERT_FALSE(topics.empty()) << step;
        CPlvNeuron* topic = pick(topics);
        CPlvNeuron* other = pick(topics);
        Caret(marker, topic);
        // Deleting has two of the nine numbers, every other edit one.
        const int op = static_cast<int>(random() % 9);
        SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op));
        // What the edits return is not looked at: a random edit may well be refused. The checks
        // after the switch must hold either way.
        switch (op) {
            case 0: marker->_InsertTopic(0, 1 + static_cast<int>(random() % 5), nullptr); break;
            // The two topics are picked independently, so they may be the same one, or one may lie
            // in the other's branch.
            case 1: marker->_MoveTopic(0, other, topic, static_cast<int>(random() % 4)); break;
            case 2: marker->_SwapSiblingTopic(0, static_cast<signed char>(random() % 2)); break;
            case 3:
            case 4: {
                CPlvTopicPos2 pos;
                pos._GetNervePos()._Set(root, topic, 0);
                // The central topic is left out here, though the other edits may be tried with the
                // caret on it.
                if (topic != head)
                    marker->_DeleteTopic(&pos, 1);
                break;
            }
            case 5: marker->_DeleteTopicKeepChildren(0); break;
            case 6: marker->_InsertSoma(0, items[random() % 4], nullptr, 0); break;
            case 7:
                // The count includes the topic itself at index 0. With a count of 3 the expression
                // gives 1 or 2, which are the items; with a count of 1 it would divide by zero,
                // hence the test.
                if (topic->_GetSomaCount(0) > 1)
                    marker->_DeleteSoma(root, topic,
                                        1 + static_cast<int32_t>(random() % (topic->_GetSomaCount(0) - 1)));
                break;
            default: {
                CPlvTopicPos2 caret;
                caret._GetNervePos()._Set(from, branch, 0);
                source->_GetRange()->_SetTopicPos(&caret, 1);
                marker->_PasteTopicsFrom(0x2, source, 0);
                break;
            }
        }
        // The links are updated before the check, since the edits above work on the map without
        // this call.
        root->_UpdateLink();
        ASSERT_EQ(DanglingLink(), "");
        ASSERT_TRUE(InMap(head)) << "the central topic stays";
    }
    // Without this, a run in which no edit was taken would pass the comparison below with nothing
    // undone.
    ASSERT_FALSE(Undo().items.empty());
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), begin);
}

}  // namespace
