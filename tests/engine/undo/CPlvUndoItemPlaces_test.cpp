// The undo and redo flow over a real map: saved places resolved by ids, and the caret
// put where the change happened.
#include "engine/undo/CPlvUndoItem.h"

#include <gtest/gtest.h>

#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

// A kind that saves a tree place and counts its runs.
class TopicKind : public CPlvUndoItem {
public:
    uint32_t GetTypeCode() override { return PlvUndoTypeCode("test"); }
    bool GetDisplayName(wchar_t*, int32_t) override { return false; }
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return nullptr; }
    int runs = 0;

protected:
    bool _UndoRedoTopic(IPlvMarker*, CPlvTopicPos2* caret, bool, uint8_t) override
    {
        ++runs;
        return caret != nullptr && !caret->_GetNervePos()._IsNull();
    }
};

class PlacesTest : public ::testing::Test, public TopicMap {
protected:
    PlacesTest()
    {
        marker.range = &range;
        marker.root = &nerve;
    }
    TestRange range;
    TestMarker marker;
};

TEST_F(PlacesTest, ATreePlaceWithoutTextPutsTheCaretAtTheTopicsText)
{
    CPlvNeuron* a = Add(head, 2, "A");
    Settle();
    CKwzComPtr<TopicKind> item(PlvMakeUndoItem<TopicKind>());
    item->_GetNervePos() =
        tagPLVNERVEPOS{static_cast<int32_t>(nerve._GetNerveID()), static_cast<int32_t>(a->_GetNeuronID()), 0, 0};
    for (bool undo : {true, false}) {
        range.calls.clear();
        range.caret._Clear();
        EXPECT_TRUE(undo ? item->Undo(&marker) : item->Redo(&marker, 0));
        EXPECT_EQ(range.calls, "P");
        EXPECT_EQ(range.caret._GetNervePos()._GetNeuron(), a);
        // Undo puts the caret at the start of the topic's text; redo leaves the text part
        // to the tree part.
        CPlvTopicPos2 start;
        start._GetNervePos()._Set(&nerve, a, 0);
        if (undo)
            start._SetCaretBeginList();
        EXPECT_EQ(range.caret._GetListPos()._GetList(), start._GetListPos()._GetList());
    }
    EXPECT_EQ(item->runs, 2);
}

TEST_F(PlacesTest, AGoneTopicFailsWithoutTouchingTheCaret)
{
    CPlvNeuron* a = Add(head, 2, "A");
    Settle();
    CKwzComPtr<TopicKind> item(PlvMakeUndoItem<TopicKind>());
    item->_GetNervePos() =
        tagPLVNERVEPOS{static_cast<int32_t>(nerve._GetNerveID()), static_cast<int32_t>(a->_GetNeuronID()) + 100, 0, 0};
    EXPECT_FALSE(item->Undo(&marker));
    EXPECT_FALSE(item->Redo(&marker, 0));
    EXPECT_EQ(item->runs, 0);
    EXPECT_EQ(range.calls, "");
}

}  // namespace
