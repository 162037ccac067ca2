// Property: whatever is selected and however often it is previewed, a preview released
// with restore leaves every shape id, every shape-table reference, the undo history and
// the modified marks as they were. Fixed seed, so a failure repeats.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/PresentShapeKit.h"

namespace {

// Builds a map whose topics and items share a small pool of shapes, then draws selections and
// previews from one random source, so each test has a mixed but repeatable start.
class PresentPreviewPropertyTest : public PresentShapeTest {
protected:
    PresentPreviewPropertyTest()
    {
        topics = {a, b, c};
        // Nine topics are added in turn under a, b and c, three to each, which makes twelve in
        // all.
        for (int i = 0; i < 9; ++i)
            topics.push_back(Add(topics[static_cast<std::size_t>(i) % 3]));
        for (CPlvNeuron* topic : topics) {
            Give(topic, RandomShape(), 0);
            Give(topic, RandomShape(), 1);
            // A topic gets none, one or two items, each of a random kind.
            for (int i = Pick(3); i > 0; --i)
                items.push_back(Attach(topic, Pick(3)));
        }
        root->_UpdateLink();
    }
    // Gives 0 to n - 1. The distribution needs a range that is not reversed, so n must be at least
    // 1; a draw from a list therefore needs the list not to be empty.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    // Few values, so that topics and items often share a shape.
    ShapeValue RandomShape()
    {
        // Three values of 20, 25 or 30 and three of 5, 6 or 7 make nine shapes, spread over 24
        // topic slots and the items. Sharing is certain, so a wrongly counted reference can show.
        return ShapeValue{PRESENT_FILL_SOLID, 20 + 5 * Pick(3), static_cast<uint8_t>(5 + Pick(3)), 0};
    }
    // Kind 0 a boundary, 1 a relationship, 2 a picture.
    CPlvSoma* Attach(CPlvNeuron* topic, int kind)
    {
        CPlvSoma* item = kind == 0   ? static_cast<CPlvSoma*>(new CPlvSomaBoundary)
                         : kind == 1 ? static_cast<CPlvSoma*>(new CPlvSomaRelationship)
                                     : static_cast<CPlvSoma*>(new CPlvSomaPicture);
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, item);
        Give(item, RandomShape());
        return item;
    }
    // The order is fixed, topics with both their shapes and then the items, so two lists compare
    // place by place and a swap between topics shows as a difference.
    std::vector<uint32_t> Ids()
    {
        std::vector<uint32_t> ids;
        for (CPlvNeuron* topic : topics) {
            ids.push_back(topic->_GetPresentShapeID(0));
            ids.push_back(topic->_GetPresentShapeID(1));
        }
        for (CPlvSoma* item : items)
            ids.push_back(item->_GetPresentShapeID());
        return ids;
    }
    // A random selection in topic editing: topics, boundaries, relationships or the
    // caret topic alone.
    void SelectRandomly()
    {
        CPlvRange& range = *marker->_GetRange();
        // The old selection goes first, so that no round carries over what the last one selected.
        range._CancelSelection(true);
        range._SetEditMode(PLV_EDITMODE_TOPIC);
        CPlvTopicPos2 caret;
        CPlvNeuron* topic = topics[static_cast<std::size_t>(Pick(static_cast<int>(topics.size())))];
        caret._GetNervePos()._Set(root, topic, 0);
        range._SetTopicPos(&caret, 0);
        const int kind = Pick(4);
        // Adds up to five entries, and possibly none. A drawn item may be of another kind than the
        // selection asks for, and the same one may come twice. For kind 3 the items are drawn but
        // nothing is selected, which leaves the caret topic.
        for (int n = Pick(6); n > 0; --n) {
            if (kind == 0) {
                range._AddNeuronSel(topics[static_cast<std::size_t>(Pick(static_cast<int>(topics.size())))]);
                continue;
            }
            CPlvSoma* item = items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
            if (kind == 1)
                range._SelectBoundary(item);
            else if (kind == 2)
                range._SelectRelationship(item);
        }
    }
    // Each of the two items goes in half the time, so a set may hold both, one or neither. An
    // empty set is a valid preview here. The fill item ranges from 5 to 9 and the line width from
    // 10 to 50.
    CKwzParameterSet RandomSet()
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SHAPE), false);
        if (Pick(2) == 0) {
            EXPECT_TRUE(set.SetInt(kShapeFillItem, 2, 5 + Pick(5)));
        }
        if (Pick(2) == 0) {
            EXPECT_TRUE(set.SetInt(kShapeLineWidthItem, 4, 10 + 10 * Pick(5)));
        }
        return set;
    }

    // Initialised before the constructor's body runs, which already draws from it.
    std::mt19937 random{20261215};
    std::vector<CPlvNeuron*> topics;
    std::vector<CPlvSoma*> items;
};

TEST_F(PresentPreviewPropertyTest, ARestoredPreviewLeavesNoTrace)
{
    IPlvPresentShapeHandler* handlers[] = {marker->_GetDrawShapeHandler(), marker->_GetFiberShapeHandler(),
                                           marker->_GetPictureShapeHandler(), marker->_GetBoundaryShapeHandler(),
                                           marker->_GetRelationshipShapeHandler()};
    int previewed = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        SelectRandomly();
        // Cleared in each round, so the check at the end can ask for exactly 0.
        sheet._SetModifiedFlag(0);
        const std::vector<uint32_t> ids = Ids();
        // Copied, not referenced, because the previews change the table's counts while they run.
        const std::map<uint32_t, int> refs = drawing.table.refs;
        const std::size_t history = Undo().items.size();
        IPlvPresentShapeHandler* handler = handlers[Pick(5)];
        // A handler may refuse a selection that gives it nothing to keep. Such a round proves
        // nothing and is left out of the count.
        if (!handler->_SetSnapshot())
            continue;
        // One to three previews run on the same snapshot, so the release must go back to the state
        // before the first of them, not to the one before the last.
        for (int n = 1 + Pick(3); n > 0; --n) {
            CKwzParameterSet set = RandomSet();
            handler->_LivePreview(set.GetInterface());
        }
        // Counts the rounds in which the preview really changed a shape id. It has to be read
        // before the release puts the ids back.
        previewed += Ids() != ids ? 1 : 0;
        handler->_ReleaseSnapshot(1);
        ASSERT_EQ(Ids(), ids);
        ExpectRefs(refs);
        ASSERT_EQ(Undo().items.size(), history);
        ASSERT_EQ(sheet._IsModified(), 0u);
    }
    // Without this the test would also pass if no handler ever took a snapshot or changed a shape.
    EXPECT_GT(previewed, 50) << "the rounds must change shapes to show anything";
}

}  // namespace
