// The topic-shape and branch-line handlers: what they walk in each edit and selection
// mode, a partial set keeping every topic's other parts, the run apply the undo item
// redoes through, and the failures they answer.
#include "engine/edit/CPlvPresentShapeHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/undo/PLVUNDOITEMINFO.h"
#include "tests/engine/edit/support/PresentShapeKit.h"

namespace {

class TopicShapeTest : public PresentShapeTest {
protected:
    TopicShapeTest()
    {
        for (int type : {0, 1}) {
            Give(a, ShapeValue{PRESENT_FILL_SOLID, 25, 7, 0}, type);
            Give(b, ShapeValue{PRESENT_FILL_SOLID, 50, 7, 0}, type);
            Give(c, ShapeValue{PRESENT_FILL_SOLID, 25, 9, 0}, type);
        }
    }
    // Topic editing with the caret on the topic and nothing selected.
    void CaretOn(CPlvNeuron* topic)
    {
        CPlvRange& range = *marker->_GetRange();
        range._SetEditMode(PLV_EDITMODE_TOPIC);
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
        range._SetTopicPos(&pos, 0);
    }
    // Topic editing with a boundary of the topic selected.
    void SelectBoundaryOf(CPlvNeuron* topic)
    {
        auto* boundary = new CPlvSomaBoundary;
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, boundary);
        marker->_GetRange()->_SetEditMode(PLV_EDITMODE_TOPIC);
        ASSERT_TRUE(marker->_GetRange()->_SelectBoundary(boundary));
    }
    std::vector<int> Fills(int type = 0) { return {Of(a, type).fill, Of(b, type).fill, Of(c, type).fill}; }
    // A shape context of the doubles holding the set's parts; freed by the engine double.
    IPresentShapeCtx* Context(CKwzParameterSet&& set)
    {
        IPresentShapeCtx* context = drawing.CreateShapeCtx(nullptr);
        bool nothing = true;
        EXPECT_TRUE(context->SetParameterSet(set.GetInterface(), &nothing));
        return context;
    }

    CPlvDrawShapeHandler& draw = *marker->_GetDrawShapeHandler();
    CPlvFiberShapeHandler& fiber = *marker->_GetFiberShapeHandler();
};

TEST_F(TopicShapeTest, EachModeWalksItsTopics)
{
    struct Case {
        const char* name;
        std::function<void()> enter;
        // The fill a read reports (-1: none), and the fills after applying fill 3.
        int readFill;
        std::vector<int> applied;
    };
    const Case cases[] = {
        {"selected topics",
         [&] {
             SelectTopics({a, b});
         },
         7,
         {3, 3, 9}},
        {"differing selection",
         [&] {
             SelectTopics({a, c});
         },
         -1,
         {3, 7, 3}},
        {"caret topic, nothing selected", [&] { CaretOn(c); }, 9, {7, 7, 3}},
        {"text editing", [&] { CaretAt(b, 0, 0); }, 7, {7, 3, 9}},
        {"boundaries selected", [&] { SelectBoundaryOf(a); }, -1, {7, 7, 9}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        marker->_GetRange()->_CancelSelection(true);
        for (CPlvNeuron* topic : {a, b})
            Give(topic, ShapeValue{PRESENT_FILL_SOLID, topic == a ? 25 : 50, 7, 0});
        Give(c, ShapeValue{PRESENT_FILL_SOLID, 25, 9, 0});
        row.enter();
        CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), 2, 0);
        draw._OnUpdate(&update);
        IKwzParameterSet* read = draw._GetProperties();
        ASSERT_NE(read, nullptr);
        if (row.readFill < 0) {
            EXPECT_FALSE(Has(read, kShapeFillItem));
        } else {
            EXPECT_EQ(CKwzParameterSet(read, true).GetInt(kShapeFillItem), row.readFill);
        }
        CKwzParameterSet fill = Fill(3);
        EXPECT_TRUE(draw._SetProperties(fill.GetInterface()));
        EXPECT_EQ(Fills(), row.applied);
        EXPECT_EQ(Fills(1), (std::vector<int>{7, 7, 9})) << "the branch lines stay";
    }
    // Without an edit mode nothing is walked and the apply answers true.
    marker->_GetRange()->_SetEditMode(PLV_EDITMODE_NONE);
    CKwzParameterSet fill = Fill(4);
    EXPECT_TRUE(draw._SetProperties(fill.GetInterface()));
    EXPECT_EQ(Fills(), (std::vector<int>{7, 7, 9}));
}

// Each topic's own shape is copied and only the set's parts replaced.
TEST_F(TopicShapeTest, ALineOnlySetKeepsEachTopicsFill)
{
    SelectTopics({a, b, c});
    CKwzParameterSet line = Line(80);
    ASSERT_TRUE(fiber._SetProperties(line.GetInterface()));
    EXPECT_EQ(Fills(1), (std::vector<int>{7, 7, 9}));
    for (CPlvNeuron* topic : {a, b, c})
        EXPECT_EQ(Of(topic, 1).lineWidth, 80);
    EXPECT_EQ(a->_GetPresentShapeID(1), b->_GetPresentShapeID(1)) << "equal after the change";
    EXPECT_NE(a->_GetPresentShapeID(1), c->_GetPresentShapeID(1));
    EXPECT_EQ(Of(a).lineWidth, 25) << "the topic shape stays";
}

// The undo item redoes a stretch of topics: each run of equal shape gets its own shape
// with the context, once.
TEST_F(TopicShapeTest, TheRunApplyChangesEachRunOfEqualShapeOnce)
{
    Give(b, Of(a));
    const uint32_t others = a->_GetPresentShapeID(1);
    IPresentShapeCtx* context = Context(Line(90));
    const int copies = drawing.copies;
    ASSERT_TRUE(draw._SetPresentShape(root, a, c, context, 1));
    EXPECT_EQ(drawing.copies - copies, 2) << "runs A..B and C";
    EXPECT_EQ(Of(a).lineWidth, 90);
    EXPECT_EQ(Of(c).lineWidth, 90);
    EXPECT_EQ(Fills(), (std::vector<int>{7, 7, 9}));
    EXPECT_EQ(a->_GetPresentShapeID(0), b->_GetPresentShapeID(0));
    EXPECT_EQ(a->_GetPresentShapeID(1), others) << "the branch line is another present type";
    // One topic alone.
    IPresentShapeCtx* single = Context(Fill(4));
    ASSERT_TRUE(fiber._SetPresentShape(root, b, b, single, 1));
    EXPECT_EQ(Fills(1), (std::vector<int>{7, 4, 9}));
    EXPECT_EQ(Fills(), (std::vector<int>{7, 7, 9}));
    drawing.FreeShapeCtx(single);
    drawing.FreeShapeCtx(context);
}

// The shape table's empty entry cannot be given: an apply that would give it fails, and
// in text editing too (it answered true there).
TEST_F(TopicShapeTest, AnApplyThatCannotGiveTheShapeAnswersFalse)
{
    Give(b, ShapeValue{PRESENT_FILL_NONE, 0, 5, 0});
    const uint32_t before = b->_GetPresentShapeID(0);
    CKwzParameterSet none = Fill(PRESENT_FILL_NONE);
    CaretAt(b, 0, 0);
    EXPECT_FALSE(draw._SetProperties(none.GetInterface()));
    SelectTopics({a, b});
    EXPECT_FALSE(draw._SetProperties(none.GetInterface()));
    EXPECT_EQ(b->_GetPresentShapeID(0), before);
}

constexpr uint32_t kPrsh = 0x70727368;

TEST_F(TopicShapeTest, EachTopicIsRecordedBeforeItChanges)
{
    SelectTopics({a, b});
    CKwzParameterSet fill = Fill(3);
    ASSERT_TRUE(fiber._SetProperties(fill.GetInterface()));
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{PLVUNDO_SELECTION, kPrsh, kPrsh}));
    for (std::size_t i : {1u, 2u}) {
        auto* item = Recorded<PresentShapeUndo>(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->type, 1);
        EXPECT_EQ(item->first, item->last);
    }
    // Text editing records the caret topic's one item without a group of its own.
    CaretAt(c, 0, 0);
    const int begins = Undo().begins;
    ASSERT_TRUE(draw._SetProperties(fill.GetInterface()));
    EXPECT_EQ(Codes().back(), kPrsh);
    EXPECT_EQ(Codes().size(), 4u);
    EXPECT_EQ(Undo().begins, begins);
    EXPECT_EQ(Recorded<PresentShapeUndo>(3)->first, c);
    // The run apply records its whole stretch once; the preview's code records nothing.
    IPresentShapeCtx* context = Context(Line(90));
    ASSERT_TRUE(draw._SetPresentShape(root, a, c, context, 1));
    ASSERT_EQ(Codes().size(), 5u);
    EXPECT_EQ(Recorded<PresentShapeUndo>(4)->first, a);
    EXPECT_EQ(Recorded<PresentShapeUndo>(4)->last, c);
    ASSERT_TRUE(draw._SetPresentShape(root, a, c, context, 5));
    EXPECT_EQ(Codes().size(), 5u);
    drawing.FreeShapeCtx(context);
}

// An item that cannot be made or initialised stops the apply before the topic changes.
TEST_F(TopicShapeTest, AnUnrecordableChangeIsNotMade)
{
    SelectTopics({a});
    CKwzParameterSet fill = Fill(3);
    PresentShapeUndo::s_initAnswer = false;
    EXPECT_FALSE(draw._SetProperties(fill.GetInterface()));
    PresentShapeUndo::s_initAnswer = true;
    EXPECT_EQ(Fills(), (std::vector<int>{7, 7, 9}));
    PLVLOOKUNDOMAKER none;
    PlvLookUndoMaker::Scoped missing{none};
    EXPECT_FALSE(draw._SetProperties(fill.GetInterface()));
    EXPECT_EQ(Fills(), (std::vector<int>{7, 7, 9}));
    EXPECT_GT(Undo().trims, 0) << "a history the map no longer matches is dropped";
}

TEST_F(TopicShapeTest, TextEditingConcernsTheCaretTopicAlone)
{
    CaretAt(c, 0, 0);
    int visits = 0;
    EXPECT_FALSE(draw._DoScan(CountShapeVisit, reinterpret_cast<int64_t>(&visits), 0));
    EXPECT_EQ(visits, 0);
    ASSERT_TRUE(fiber._SetSnapshot());
    EXPECT_EQ(fiber._GetPreviewbus()._GetItemCount(), 1);
    CKwzParameterSet fill = Fill(2);
    ASSERT_TRUE(fiber._LivePreview(fill.GetInterface()));
    EXPECT_EQ(Fills(1), (std::vector<int>{7, 7, 2}));
    ASSERT_TRUE(fiber._ReleaseSnapshot(1));
    EXPECT_EQ(Fills(1), (std::vector<int>{7, 7, 9}));
}

}  // namespace
