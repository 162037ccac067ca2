// Random selections of topics and relationships in a second controller while the first
// edits the map, with saving and restoring between: after every step the selection is
// whole (a selection mode exactly while records exist), each record is drawn in no view or
// its controller's, and no record names a topic or item that left the map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/select/range/CPlvSomaKindSelMan.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"

namespace {

class RandomSelectionsTest : public MarkerMapTest {
public:
    std::vector<CPlvNeuron*> Topics()
    {
        std::vector<CPlvNeuron*> topics;
        for (auto it = root->_GetConstPreOrderScanHead(); it != root->_GetConstPreOrderScanEnd(); ++it)
            topics.push_back(const_cast<CPlvNeuron*>(*it));
        return topics;
    }
    // What is wrong with the selection of the controller, described; empty when nothing.
    std::string Broken(CPlvMarker* on)
    {
        CPlvRange* range = on->_GetRange();
        const uint32_t mode = range->_GetSelectionMode();
        // The mode and the number of records have to agree in both directions: no mode with
        // records left over, and no records while a mode is still set.
        if ((mode != 0) != (range->_GetSelCount() > 0))
            return "mode " + std::to_string(mode) + " with " + std::to_string(range->_GetSelCount()) + " records";
        // With false the manager is asked for but not made, so a null here just means that there
        // are no topic records to look at.
        if (CPlvNeuronSelMan<6>* topics = range->_GetNeuronSelMan(false))
            for (int32_t i = 0; i < topics->_GetCount(); ++i) {
                const PLVNEURONSEL* record = topics->_GetNeuronSel(i);
                if (record->m_view != nullptr && record->m_view != on->_GetView())
                    return "topic record " + std::to_string(i) + " drawn in another view";
                // A topic record names its topic twice, directly and through its position, and the
                // two must agree.
                if (!InMap(record->m_neuron) || record->m_pos._GetNervePos()._GetNeuron() != record->m_neuron)
                    return "topic record " + std::to_string(i) + " names a topic not in the map";
            }
        // The cast reaches the records of this kind of manager; a null from the getter passes
        // through it and skips the loop.
        if (auto* items = dynamic_cast<CPlvSomaKindSelMan<9>*>(range->_GetRelationshipSelMan(false)))
            for (int32_t i = 0; i < items->_GetCount(); ++i) {
                const PLVSOMASEL* record = items->_GetSomaRecord(i);
                const CPlvNervePos& pos = record->m_pos._GetNervePos();
                if (record->m_view != nullptr && record->m_view != on->_GetView())
                    return "relationship record " + std::to_string(i) + " drawn in another view";
                // The order of the two tests matters: the topic is followed to its items only once
                // it is known to be in the map. The item must also still be at the recorded index,
                // so an item that shifted within its topic without its record counts as broken.
                if (!InMap(pos._GetNeuron()) || pos._GetNeuron()->_GetSomaAt(pos._GetIndex()) != record->m_item)
                    return "relationship record " + std::to_string(i) + " names an item not in the map";
            }
        return {};
    }
    // Saves the selection as the selection undo item does and restores it after
    // cancelling; false when the restore fails.
    bool SaveAndRestore(CPlvRange* range)
    {
        // Without a selection there is nothing to write, and that counts as a success.
        if (range->_GetSelectionMode() == 0)
            return true;
        CKwzMemFile file;
        file.Create(KWZ_ACCESS_WRITE);
        // With this mode on, a failing read throws and ends up in the catch below. The former mode
        // is kept and put back at the end, as it is not this function's own.
        const bool mode = KwzSetThrowMode(true);
        bool restored = true;
        {
            CKwzArchive out(&file, 1024);
            range->_SerializeSelection(out, true);
            // The archive has to be closed before the file gives up its memory, because it writes
            // through a buffer of 1024 bytes.
            out.Close();
        }
        uint32_t size = 0;
        // Detaching hands the memory block and its size over to this function, which from here on
        // has to release it.
        void* saved = file.Detach(&size);
        // Cancelled before reading, so the restored records come from the saved bytes and not from
        // what was still selected.
        range->_CancelSelection();
        {
            CKwzMemFile in(saved, size);
            CKwzArchive archive(&in, 1024);
            try {
                range->_SerializeSelection(archive, false);
            } catch (...) {
                restored = false;
            }
            // The reading file is given the same block, so it is taken back before that file goes
            // away. The block is then released once, by the free below, on the failing path too.
            saved = in.Detach(&size);
        }
        KwzSetThrowMode(mode);
        std::free(saved);
        return restored;
    }
};

TEST_F(RandomSelectionsTest, SelectionsStayWholeThroughEditsAndRestores)
{
    std::mt19937 random(20261215);
    auto pick = [&](const std::vector<CPlvNeuron*>& from) { return from[random() % from.size()]; };
    for (int i = 0; i < 10; ++i)
        Add(pick(Topics()), 2);
    root->_UpdateLink();
    // The second controller has a view while the edits go through the first one. Its selection
    // therefore has to follow changes that it did not make itself.
    RecordingView view;
    CPlvMarker* second = Make(PLV_MARKER_VIEW, &view);
    CPlvRange* range = second->_GetRange();
    // Searched anew on each use, since the edits take relationships away and a kept pointer could
    // name one that is gone.
    auto relationships = [&]() {
        std::vector<CPlvCtrl*> found;
        for (CPlvNeuron* topic : Topics())
            for (int32_t index = 1; index < topic->_GetSomaCount(0); ++index)
                if (auto* item = dynamic_cast<CPlvSomaRelationship*>(topic->_GetSomaAt(index)))
                    found.push_back(item);
        return found;
    };

    for (int step = 0; step < 400; ++step) {
        std::vector<CPlvNeuron*> topics = Topics();
        CPlvNeuron* topic = pick(topics);
        // Adding a topic to the selection has two of the ten numbers, so selections of several
        // topics come about often enough for the edits to hit them.
        const int op = static_cast<int>(random() % 10);
        SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op));
        switch (op) {
            case 0:
            case 1: range->_AddNeuronSel(topic); break;
            case 2: range->_SelectNeuron(random() % 2 == 0, topic); break;
            case 3: range->_UnselectNeuron(topic); break;
            case 4: {
                std::vector<CPlvCtrl*> items = relationships();
                // While there are fewer than four relationships a new one is made, and from four
                // on one is selected. Deletions can bring the number down again, and this step
                // then refills it.
                if (items.size() < 4)
                    Relate(topic, pick(topics));
                else
                    range->_SelectCtrl(items[random() % items.size()]);
                break;
            }
            case 5:
                // The central topic is not deleted, so there is always a topic to pick.
                if (topic != head) {
                    CPlvTopicPos2 pos;
                    pos._GetNervePos()._Set(root, topic, 0);
                    marker->_DeleteTopic(&pos, 1);
                }
                break;
            case 6:
                Caret(marker, topic);
                marker->_InsertTopic(0, 1 + static_cast<int>(random() % 5), nullptr);
                break;
            case 7:
                if (topic->_GetSomaCount(0) > 1)
                    marker->_DeleteSoma(root, topic,
                                        1 + static_cast<int32_t>(random() % (topic->_GetSomaCount(0) - 1)));
                break;
            case 8: ASSERT_TRUE(SaveAndRestore(range)); break;
            default: range->_CancelSelection(); break;
        }
        root->_UpdateLink();
        // Both controllers are checked after each step: the second because its topics may have
        // been deleted under it, the first because its caret is moved by the edits.
        ASSERT_EQ(Broken(second), "");
        ASSERT_EQ(Broken(marker), "");
    }
}

}  // namespace
