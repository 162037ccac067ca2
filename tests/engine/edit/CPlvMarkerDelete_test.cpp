// Deleting the selection: the selected topics reduced to the top-most ones, the selected
// relationships, one given topic or item; and the one index of the map's links that a
// deletion of many topics builds, which must delete exactly what topic-by-topic walks do.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"

namespace {

using DeleteTest = MarkerMapTest;

// The bit of the sheet's flags that these tests look for after a topic or a picture was deleted.
constexpr uint16_t kDeletedObject = 0x1000;

TEST_F(DeleteTest, ATopicAndItsDescendantDeleteTheAncestorOnly)
{
    CPlvRange* range = marker->_GetRange();
    // A1 lies below A and is selected before it, so the reduction cannot rely on ancestors coming
    // first.
    for (CPlvNeuron* topic : {a1, a, c})
        ASSERT_TRUE(range->_AddNeuronSel(topic));
    // The argument 1 only asks, 0 deletes. The shape check between the calls holds the two apart.
    ASSERT_TRUE(marker->_DeleteSelTopics(1));
    EXPECT_EQ(replay::Shape(root), start) << "the test deletes nothing";
    ASSERT_TRUE(marker->_DeleteSelTopics(0));
    EXPECT_EQ(Children(head), std::vector<CPlvNeuron*>({floating, b}));
    // Three topics were selected but two deletions are recorded: A1 goes along with A and gets no
    // item of its own.
    EXPECT_EQ(Codes(), std::vector<uint32_t>({kTidu, kTidu}));
    EXPECT_EQ(range->_GetSelectionMode(), 0u);
    EXPECT_NE(sheet.GetSheetFlags() & kDeletedObject, 0) << "the sheet learns that topics went";
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), start);
}

TEST_F(DeleteTest, ASelectionHoldingTheCentralTopicDeletesNothing)
{
    CPlvRange* range = marker->_GetRange();
    // B alone could be deleted. Together with the central topic the whole selection is refused,
    // and B stays too.
    ASSERT_TRUE(range->_AddNeuronSel(b));
    ASSERT_TRUE(range->_AddNeuronSel(head));
    EXPECT_FALSE(marker->_DeleteSelTopics(1));
    EXPECT_FALSE(marker->_DeleteSelTopics(0));
    EXPECT_EQ(replay::Shape(root), start);
    range->_CancelSelection(true);
    // With the selection cancelled the caret's topic is what would be deleted, and the central one
    // is refused there as well.
    Caret(marker, head);
    EXPECT_FALSE(marker->_DeleteSelTopics(1)) << "nor the caret on it";
    EXPECT_FALSE(marker->_DeleteCtrl(1, head));
    EXPECT_FALSE(marker->_DeleteCtrl(1, b->_GetMainSoma())) << "nor a title";
}

TEST_F(DeleteTest, FloatingAndCalloutTopicsGoBeforeTheOrdinaryOnes)
{
    CPlvNeuron* calloutTopic = AddCalloutTopic();
    // The callout item sits on B and names the callout topic, so deleting either of the two
    // affects the other.
    Callout(b, calloutTopic, PLVCALLOUT_CONNECT_BOUNDARY, 0);
    // Building the map may record items of its own; clearing them leaves Codes with those of the
    // deletion.
    ClearHistory();
    const std::string before = replay::Shape(root);
    CPlvRange* range = marker->_GetRange();
    // B is selected first but must go last, so the order of deletion is not the order of
    // selection.
    for (CPlvNeuron* topic : {b, calloutTopic, floating})
        ASSERT_TRUE(range->_AddNeuronSel(topic));
    ASSERT_TRUE(marker->_DeleteSelTopics(0));
    EXPECT_EQ(Children(head), std::vector<CPlvNeuron*>({a, c}));
    // The callout topic's deletion takes the callout item that names it.
    EXPECT_EQ(Codes(), std::vector<uint32_t>({kTidu, kTidu, kDels, kTidu}));
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), before);

    // Deleting the owner first takes its callout topic along: that entry is passed over.
    ClearHistory();
    // The undo brought the same topic objects back, so the pointers can be selected again.
    for (CPlvNeuron* topic : {b, calloutTopic})
        ASSERT_TRUE(range->_AddNeuronSel(topic));
    // As an ordinary topic it is no longer taken ahead of B. B goes first and the entry for this
    // one is then already out of the map.
    calloutTopic->_SetKindNeuron(PLVNEURON_KIND_TOPIC);
    ASSERT_TRUE(marker->_DeleteSelTopics(0));
    EXPECT_FALSE(InMap(calloutTopic));
    // No separate item for the callout this time: it left the map together with B.
    EXPECT_EQ(Codes(), std::vector<uint32_t>({kTidu, kTidu}));
}

TEST_F(DeleteTest, TheCaretsItemAndAGivenItemAreDeleted)
{
    Relate(b, c);
    CPlvSomaRelationship* second = Relate(b, a);
    ClearHistory();
    CPlvTopicPos2 onItem;
    // Item 1 of B is the relationship to C, the first one added.
    onItem._GetNervePos()._Set(root, b, 1);
    CPlvRange* range = marker->_GetRange();
    range->_SetTopicPos(&onItem, 1);
    ASSERT_TRUE(marker->_DeleteSelSomas(1));
    ASSERT_TRUE(marker->_DeleteSelSomas(0));
    EXPECT_EQ(Items(b), std::vector<uint32_t>{PLVCTRLID_RELATIONSHIP});
    // The relationship to A moved down from index 2 to index 1 when the one before it went.
    EXPECT_EQ(b->_GetSomaAt(1), second);
    ASSERT_TRUE(range->_AddNeuronSel(c));
    EXPECT_FALSE(marker->_DeleteSelSomas(1)) << "a topic selection is not an item selection";

    // Cleared so that the flag seen at the end can only come from the picture's deletion.
    sheet.SetSheetFlags(0);
    auto* picture = new CPlvSomaPicture;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), a2, nullptr, picture);
    ASSERT_TRUE(marker->_DeleteCtrl(1, picture));
    ASSERT_TRUE(marker->_DeleteCtrl(0, picture));
    EXPECT_TRUE(Items(a2).empty());
    EXPECT_NE(sheet.GetSheetFlags() & kDeletedObject, 0) << "a picture went";
}

TEST_F(DeleteTest, SelectedRelationshipsOrBoundariesGoInSelectionOrder)
{
    CPlvRange* range = static_cast<CPlvRange*>(marker->_GetRange());
    // Two relationships of one topic: the one deleted first moves the other's index.
    CPlvSomaRelationship* toC = Relate(b, c);
    CPlvSomaRelationship* toA = Relate(b, a);
    CPlvSomaRelationship* fromC = Relate(c, a);
    CPlvNeuron* onToC = AddCalloutTopic();
    // The callout is tied to the relationship by item id and not by index, so it still finds its
    // target after other items of B have moved.
    Callout(b, onToC, PLVCALLOUT_CONNECT_RELATIONSHIP, toC->_GetItemID());
    ClearHistory();
    const std::string related = replay::Shape(root);
    // The relationship to A, at the higher index, goes first, then C's, then B's other one. A list
    // of indexes taken beforehand could go wrong here, as items of one topic shift.
    for (CPlvCtrl* item : std::initializer_list<CPlvCtrl*>{toA, fromC, toC})
        ASSERT_TRUE(range->_SelectRelationship(item));
    ASSERT_TRUE(marker->_DeleteSelSomas(1));
    EXPECT_EQ(replay::Shape(root), related) << "the test deletes nothing";
    ASSERT_TRUE(marker->_DeleteSelSomas(0));
    // Both relationships and the callout item are gone from B.
    EXPECT_TRUE(Items(b).empty());
    EXPECT_TRUE(Items(c).empty());
    EXPECT_FALSE(InMap(onToC)) << "the callout on a deleted relationship goes with its topic";
    EXPECT_EQ(range->_GetSelectionMode(), 0u);
    // Newest first: B's to C with its callout, C's, then B's to A from its new index.
    EXPECT_EQ(Codes(), std::vector<uint32_t>({kDels, kDels, kTidu, kDels, kDels}));
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), related);

    ClearHistory();
    auto* ofB = new CPlvSomaBoundary;
    auto* ofC = new CPlvSomaBoundary;
    // One boundary goes to A and the other to A2, so the selection spans two topics.
    root->_InsertSubSoma(root->_GetRootNerveCtx(), a, nullptr, ofB);
    root->_InsertSubSoma(root->_GetRootNerveCtx(), a2, nullptr, ofC);
    CPlvNeuron* onBoundary = AddCalloutTopic();
    Callout(a, onBoundary, PLVCALLOUT_CONNECT_BOUNDARY, 0);
    const std::string bounded = replay::Shape(root);
    // Boundaries go through the same _DeleteSelSomas as the relationships, and undo has to bring
    // back the callout topic as well.
    ASSERT_TRUE(range->_SelectBoundary(ofB));
    ASSERT_TRUE(range->_SelectBoundary(ofC));
    ASSERT_TRUE(marker->_DeleteSelSomas(0));
    EXPECT_TRUE(Items(a).empty()) << "the boundary and its callout";
    EXPECT_TRUE(Items(a2).empty());
    EXPECT_FALSE(InMap(onBoundary));
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), bounded);
}

// Two maps built alike from one seed: topics under random parents, relationships and
// relationship callouts between random topics.
class RandomMaps : public MarkerMapTest {
public:
    // The two maps hold different objects, so their topics are compared by number: a topic's name
    // is its place in the order of building, with the head as 0.
    struct Built {
        std::vector<CPlvNeuron*> topics;
        std::map<const CPlvNeuron*, int> names;
    };
    // The same seed gives the same sequence of numbers, and each draw has its own statement, so
    // both maps take the draws in the same order. Joining two draws in one expression could let
    // the order differ.
    void Build(CPlvRootNerve* map, Built& built, uint32_t seed, int count, int links)
    {
        std::mt19937 random(seed);
        built.topics.push_back(map->_GetHeadNeuron());
        for (int i = 1; i < count; ++i) {
            // The parent is drawn from the topics made so far, which gives branches of mixed
            // depth.
            CPlvNeuron* parent = built.topics[random() % built.topics.size()];
            built.topics.push_back(map->_InsertNewNeuron(parent, 2, nullptr));
        }
        map->_UpdateLink();
        for (int i = 0; i < links; ++i) {
            // Draws from 1 to count - 1, so the head never has or receives a link. With 120 topics
            // that is 1 to 119; the callout topics added later lie past that range.
            CPlvNeuron* from = built.topics[1 + random() % (count - 1)];
            CPlvNeuron* to = built.topics[1 + random() % (count - 1)];
            auto* relationship = new CPlvSomaRelationship;
            map->_InsertSubSoma(map->_GetRootNerveCtx(), from, LastItem(from), relationship);
            relationship->_SetEndNeuronUUID(to->_GetInstUUID());
            // Ids start at 1 and are unique in the map; the callout below uses the same i + 1 to
            // name its relationship.
            relationship->_SetItemID(static_cast<uint32_t>(i + 1));
            // Every fourth link gets a callout: 60 links give 15 callout topics, and 135 topics in
            // all.
            if (i % 4 == 0) {
                CPlvNeuron* note = map->_InsertNewNeuron(map->_GetHeadNeuron(), PLV_INSERTTOPIC_CALLOUT, nullptr);
                map->_UpdateLink();
                auto* callout = new CPlvSomaCallout;
                map->_InsertSubSoma(map->_GetRootNerveCtx(), from, LastItem(from), callout);
                callout->_SetCalloutUUID(note->_GetInstUUID());
                callout->_SetConnectType(PLVCALLOUT_CONNECT_RELATIONSHIP);
                callout->_SetConnectSomaInstID(static_cast<uint32_t>(i + 1));
                built.topics.push_back(note);
            }
        }
        for (size_t i = 0; i < built.topics.size(); ++i)
            built.names[built.topics[i]] = static_cast<int>(i);
    }
    // The map by the names of its topics, with each topic's items.
    static std::string Named(CPlvRootNerve* map, const Built& built)
    {
        std::string out;
        // Walks the map in pre-order, so deleted topics are simply missing from the text. A topic
        // that Build did not make would show as -1.
        for (auto it = map->_GetConstPreOrderScanHead(); it != map->_GetConstPreOrderScanEnd(); ++it) {
            auto* topic = const_cast<CPlvNeuron*>(*it);
            auto found = built.names.find(topic);
            out += std::to_string(found != built.names.end() ? found->second : -1) + ":";
            out += std::to_string(topic->_GetSomaCount(0)) + " ";
        }
        return out;
    }
};

TEST_F(RandomMaps, OneIndexDeletesWhatTheWalkPerTopicDeletes)
{
    BaseComObject<CPlvSheet> other;
    ASSERT_TRUE(other._Init(nullptr));
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Built byIndex, byWalk;
        CPlvRootNerve* indexed = root;
        CPlvRootNerve* walked = other._GetRootNerve();
        // Both maps are emptied for each seed, so nothing from the previous round is left in the
        // comparison.
        indexed->_Reset();
        walked->_Reset();
        Build(indexed, byIndex, seed, 120, 60);
        Build(walked, byWalk, seed, 120, 60);
        // Makes sure the maps start equal; a difference after the deletions then comes from the
        // deletions.
        ASSERT_EQ(Named(indexed, byIndex), Named(walked, byWalk));

        // Ordinary topics none of which lies inside another's branch.
        std::mt19937 random(seed * 7);
        std::vector<size_t> chosen;
        // Twelve draws at most, since duplicates and relatives are passed over.
        for (int i = 0; i < 12; ++i) {
            const size_t pick = 1 + random() % 119;
            bool nested = false;
            // Looks in both directions, as the new pick may lie below a taken topic or above one.
            // With nested topics the walk one by one would come to a topic already gone with its
            // ancestor.
            for (size_t taken : chosen)
                nested = nested || pick == taken || byIndex.topics[pick]->_IsDescendantOf(byIndex.topics[taken]) ||
                         byIndex.topics[taken]->_IsDescendantOf(byIndex.topics[pick]);
            if (!nested)
                chosen.push_back(pick);
        }

        CPlvMarker* walker = Make(PLV_MARKER_SHEET, nullptr, &other);
        ASSERT_NE(walker, nullptr);
        CPlvRange* range = marker->_GetRange();
        range->_CancelSelection(true);
        // The caret goes to the new head before the selection is built, as the reset replaced the
        // topics it could have stood on.
        Caret(marker, indexed->_GetHeadNeuron());
        for (size_t pick : chosen)
            ASSERT_TRUE(range->_AddNeuronSel(byIndex.topics[pick]));
        // All chosen topics go in one call, which is the case that uses the index.
        ASSERT_TRUE(marker->_DeleteSelTopics(0));
        for (size_t pick : chosen) {
            CPlvTopicPos2 pos;
            pos._GetNervePos()._Set(walked, byWalk.topics[pick], 0);
            // Here 1 goes with a real deletion, unlike the 1 given to _DeleteSelTopics. Each call
            // handles one topic and finds its links by itself.
            ASSERT_TRUE(walker->_DeleteTopic(&pos, 1));
        }
        EXPECT_EQ(Named(indexed, byIndex), Named(walked, byWalk));
        // Both histories are emptied before the next seed resets the maps, so no undo item refers
        // to topics of this round.
        ClearHistory();
        ClearHistory(&other);
    }
}

}  // namespace
