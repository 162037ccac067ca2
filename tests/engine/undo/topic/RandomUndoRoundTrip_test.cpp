// Random edits of a map through the real controller, each recorded as one step with the
// real undo kinds, mixed with undos and redos: after every undo and every redo the map
// is exactly the one recorded for that point of the history.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/undo/support/MapUndoFixture.h"

namespace {

// Drives the controller with random commands and keeps a text of the map for each point of the
// history. State turns the map into text and Edit runs one command, while the test holds the texts
// in a list with an index for the current point. An undo or redo moves the index, and the map must
// then give the stored text. A recorded edit drops the texts after the index and adds its own.
class RandomRoundTripTest : public MapUndoTest {
protected:
    // Collected anew for each use, because edits add and remove topics and an older list could
    // hold pointers to topics no longer on the map.
    std::vector<CPlvNeuron*> Topics()
    {
        std::vector<CPlvNeuron*> topics;
        for (auto it = root->_GetConstPreOrderScanHead(); it != root->_GetConstPreOrderScanEnd(); ++it)
            topics.push_back(const_cast<CPlvNeuron*>(*it));
        return topics;
    }
    // The map as Shape() gives it, each topic followed by the kinds of its items.
    std::string State()
    {
        root->_UpdateLink();
        std::string out;
        for (CPlvNeuron* topic : Topics()) {
            // Depth together with the pre-order sequence fixes the tree: depths 0 1 2 1 can only
            // mean a root with two children, the first of which has one child.
            int depth = 0;
            for (const CPlvNeuron* up = topic->_GetParentNeuron(); up != nullptr; up = up->_GetParentNeuron())
                ++depth;
            out += std::to_string(depth) + ":" + std::to_string(topic->_GetKindNeuron()) + ":" +
                   std::to_string(topic->_GetInstUUID().Data1) + "[";
            for (int32_t index = 1; index < topic->_GetSomaCount(0); ++index)
                out += std::to_string(topic->_GetSomaAt(index)->_GetCtrlID()) + " ";
            out += "] ";
        }
        return out;
    }
    // One random command on a random topic as one step.
    void Edit(std::mt19937& random)
    {
        const std::vector<CPlvNeuron*> topics = Topics();
        CPlvNeuron* topic = topics[random() % topics.size()];
        // This may be the same topic as the one above, so some moves cannot be carried out.
        CPlvNeuron* other = topics[random() % topics.size()];
        Caret(topic);
        const uint32_t items[] = {PLVCTRLID_HYPERLINK, PLVCTRLID_COMMENT, PLVCTRLID_LABEL, PLVCTRLID_NOTE};
        // The result is ignored on purpose, since a refused command is a valid outcome. The test
        // tells it by the undo count.
        Command([&] {
            switch (random() % 7) {
                case 0: return marker->_InsertTopic(0, 1 + static_cast<int>(random() % 5), nullptr);
                case 1: return marker->_MoveTopic(0, other, topic, static_cast<int>(random() % 4));
                case 2: return marker->_SwapSiblingTopic(0, static_cast<signed char>(random() % 2));
                case 3: {
                    CPlvTopicPos2 at;
                    at._GetNervePos()._Set(root, topic, 0);
                    // The head topic is not offered for deletion.
                    return topic != head && marker->_DeleteTopic(&at, 1);
                }
                case 4: return marker->_DeleteTopicKeepChildren(0);
                case 5: return marker->_InsertSoma(0, items[random() % 4], nullptr, 0);
                default:
                    // The count must exceed 1 before the modulo below, which would otherwise
                    // divide by zero. With a count of 3 the index is 1 or 2, so index 0 is not
                    // picked.
                    return topic->_GetSomaCount(0) > 1 &&
                           marker->_DeleteSoma(root, topic,
                                               1 + static_cast<int32_t>(random() % (topic->_GetSomaCount(0) - 1)));
            }
        });
        root->_UpdateLink();
    }
};

TEST_F(RandomRoundTripTest, EveryUndoAndRedoRestoresTheRecordedMap)
{
    // Fixed seeds make a failure repeatable from the seed and round in its message. The map itself
    // carries over from one seed to the next.
    for (const unsigned seed : {7u, 1234u, 20261216u}) {
        std::mt19937 random(seed);
        // states[k]: the map after the k-th step of the history as it stands.
        std::vector<std::string> states{State()};
        std::size_t at = 0;
        // The list of texts starts again with each seed, so the manager's steps are trimmed to go
        // with it.
        Undo().TrimSteps(-1);
        for (int round = 0; round < 120; ++round) {
            const std::string where = "seed " + std::to_string(seed) + " round " + std::to_string(round);
            const int roll = static_cast<int>(random() % 10);
            // Rolls 0 and 1 ask for an undo, 2 and 3 for a redo, and the rest for an edit. A
            // request that cannot be met falls through: a roll of 1 at the start of the history
            // tries a redo, and with nothing to redo becomes an edit.
            if (roll < 2 && at > 0) {
                ASSERT_TRUE(UndoStep()) << where;
                --at;
                ASSERT_EQ(State(), states[at]) << where << " after undo";
            } else if (roll < 4 && at + 1 < states.size()) {
                ASSERT_TRUE(RedoStep()) << where;
                ++at;
                ASSERT_EQ(State(), states[at]) << where << " after redo";
            } else {
                const int32_t steps = Undo().GetUndoCount();
                Edit(random);
                // Nothing was recorded, so the index and the states kept for redo remain valid.
                if (Undo().GetUndoCount() == steps) {
                    ASSERT_EQ(State(), states[at]) << where << ": a command that recorded nothing changed the map";
                    continue;
                }
                ASSERT_EQ(Undo().GetUndoCount(), steps + 1) << where;
                // A new step ends the old redo branch. With five states and the index at 2, states
                // 0 to 2 stay, the new one becomes number 3 and the index follows.
                states.resize(at + 1);
                states.push_back(State());
                ++at;
            }
        }
        // After the random rounds the whole history is undone to its first state and then redone
        // to its last, so steps that the rolls did not revisit are checked too.
        while (at > 0) {
            ASSERT_TRUE(UndoStep()) << "seed " << seed;
            --at;
            ASSERT_EQ(State(), states[at]) << "seed " << seed << " undoing all, at " << at;
        }
        while (at + 1 < states.size()) {
            ASSERT_TRUE(RedoStep()) << "seed " << seed << " redoing all, to " << at + 1;
            ++at;
            ASSERT_EQ(State(), states[at]) << "seed " << seed << " redoing all, at " << at;
        }
    }
}

}  // namespace
