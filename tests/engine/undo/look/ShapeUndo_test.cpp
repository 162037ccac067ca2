// The shape and background undo items on a real map with the drawing library's doubles:
// the former ids given back, the applied context handed to the presentation handlers
// again, and the shape-table references the items hold.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/edit/IPlvPresentShapeHandler.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/PlvLookUndoItems.h"
#include "engine/undo/PlvSomaUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/PresentHandlerDouble.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/undo/look/support/LookUndoKit.h"

namespace {

// The topic-shape or branch-line handler: gives every topic of the run the context's
// shape and records the applies.
class RunHandler : public PresentHandlerDouble<IPlvNeuronShapeHandler> {
public:
    // The type says which of a topic's shapes is written, 0 for its own shape and 1 for its branch
    // line. The table is held by reference and must outlive the handler.
    RunHandler(TestShapeTable& shapes, int type) : m_shapes(shapes), m_type(type) {}
    bool _SetPresentShape(CPlvNerve* nerve, CPlvNeuron* first, CPlvNeuron* last, const IPresentShapeCtx* context,
                          unsigned short code) override
    {
        // The code is kept with the run because it tells the callers apart: RecordRun passes 5, a
        // redo arrives with 1.
        applies.emplace_back(first, last, code);
        // The cast holds only for contexts of the drawing double, whose shape is a TestShape. The
        // const is cast away because the getter is not a const method.
        const ShapeValue& value =
            static_cast<TestShape*>(const_cast<IPresentShapeCtx*>(context)->GetPresentShape())->value;
        // This reference keeps the shape in the table until every topic of the run has taken it;
        // it is given back after the loop.
        const uint32_t id = m_shapes.Find(value);
        // The walk ends only at the last topic, so that one must be the first itself or follow it
        // among its siblings.
        for (CPlvNeuron* topic = first;; topic = topic->_GetNextNeuron(0, true)) {
            nerve->_ChangeNeuronPresentShapeID(topic, m_type, id);
            if (topic == last)
                break;
        }
        m_shapes.ReleaseShape(id);
        return true;
    }
    std::vector<std::tuple<CPlvNeuron*, CPlvNeuron*, unsigned short>> applies;

private:
    TestShapeTable& m_shapes;
    int m_type;
};

// The handler of one item kind: gives the item, or every item of its kind on the topic,
// the context's shape.
class ItemHandler : public PresentHandlerDouble<IPlvSomaShapeHandler> {
public:
    // The kind limits the handler to one sort of item, so pictures and boundaries can use the same
    // class.
    ItemHandler(TestShapeTable& shapes, uint32_t kind) : m_shapes(shapes), m_kind(kind) {}
    bool _SetPresentShape(CPlvNerve*, CPlvNeuron* topic, CPlvSoma* item, const IPresentShapeCtx* context) override
    {
        // The item is noted as it came, null included, so a test can see whether redo named one
        // item or asked for all of them.
        applies.emplace_back(topic, item);
        const ShapeValue& value =
            static_cast<TestShape*>(const_cast<IPresentShapeCtx*>(context)->GetPresentShape())->value;
        const uint32_t id = m_shapes.Find(value);
        for (int32_t position = 0; position < topic->_GetSomaCount(0); ++position) {
            CPlvSomaComponent* found = topic->_GetSomaAt(position);
            // The kind is tested even when an item is named: an item of another kind is passed
            // over, and the call still returns true.
            if (found->_GetCtrlID() == m_kind && (item == nullptr || found == item))
                found->_GetSoma()->_SetPresentShapeID(id, true);
        }
        // Given back only now, when the items found have taken the shape themselves.
        m_shapes.ReleaseShape(id);
        return true;
    }
    std::vector<std::pair<CPlvNeuron*, CPlvSoma*>> applies;

private:
    TestShapeTable& m_shapes;
    uint32_t m_kind;
};

// The controller of the map: its handlers are the doubles, its re-layout marks and
// background applies are recorded.
class ShapeMarker : public TestMarker {
public:
    // The fixture fills these pointers in. A test can set a handler back to null to stand for a
    // controller that has none of that kind.
    IPlvSheet* real = nullptr;
    RunHandler* draw = nullptr;
    RunHandler* fiber = nullptr;
    ItemHandler* pictures = nullptr;
    ItemHandler* boundaries = nullptr;
    std::vector<std::pair<CPlvNeuron*, int32_t>> relayout;
    std::vector<std::vector<int32_t>> backgrounds;

    IPlvSheet* _GetSheet() override { return real; }
    IPlvNeuronShapeHandler* _GetDrawShapeHandler() override { return draw; }
    IPlvNeuronShapeHandler* _GetFiberShapeHandler() override { return fiber; }
    IPlvSomaShapeHandler* _GetPictureShapeHandler() override { return pictures; }
    IPlvSomaShapeHandler* _GetBoundaryShapeHandler() override { return boundaries; }
    // Only notes the topic and the depth and lays out nothing, so tests can compare the exact
    // requests.
    void _InvalidateTopics(CPlvNeuron* topic, int32_t depth) override { relayout.emplace_back(topic, depth); }
    bool _SetBackgroundShape(bool, IKwzParameterSet* set) override
    {
        // The set is read out and noted while the sheet stays as it is. After a redo, a test has
        // to look here and not at the sheet.
        CKwzParameterSet values(set, true);
        backgrounds.push_back(
            {values.GetInt(kShapeLineFillItem), values.GetInt(kShapeLineWidthItem), values.GetInt(kShapeFillItem)});
        return true;
    }
};

class ShapeUndoTest : public ::testing::Test, public TopicMap {
protected:
    // Builds four sibling topics and connects the controller double to the map, the sheet and the
    // four handlers, all before a test records anything.
    ShapeUndoTest()
    {
        a = Add(head, 2, "A");
        b = Add(head, 2, "B");
        c = Add(head, 2, "C");
        d = Add(head, 2, "D");
        Settle();
        marker.root = &nerve;
        marker.range = &range;
        marker.real = &sheet;
        marker.draw = &draw;
        marker.fiber = &fiber;
        marker.pictures = &pictures;
        marker.boundaries = &boundaries;
        // Line widths 10 to 13 make four distinct shapes, so former[0] to former[3] identify A to
        // D.
        for (int i = 0; i < 4; ++i)
            former[i] = Shape(ShapeValue{PRESENT_FILL_SOLID, 10 + i});
        // A topic starts with the same id for both types. That is why one list of former ids can
        // be compared with the topic shapes and with the branch lines.
        for (int type : {0, 1}) {
            int i = 0;
            for (CPlvNeuron* topic : {a, b, c, d})
                topic->_SetPresentShapeID(type, former[i++], false);
        }
    }
    // Items hold references to shapes and contexts, so they are released here, while the table and
    // the engine are still alive.
    ~ShapeUndoTest() override
    {
        for (IPlvUndoItem* item : undo.items)
            item->Release();
        undo.items.clear();
    }

    // An id of the table for the value; the table keeps it while anything refers to it.
    uint32_t Shape(const ShapeValue& value)
    {
        // Finding adds a reference, which is given back at once: asking for an id leaves the
        // counts as they were, and the tests can compare them exactly.
        const uint32_t id = present.table.Find(value);
        present.table.ReleaseShape(id);
        return id;
    }
    // A context of the value, owned by the test.
    IPresentShapeCtx* Context(int32_t width)
    {
        // The address stays valid because the list has room reserved for 16 contexts. A
        // seventeenth would move them all and leave earlier pointers dangling.
        contexts.emplace_back(ShapeValue{PRESENT_FILL_SOLID, width});
        return &contexts.back();
    }
    // The order is that of the siblings, A to D, the same as in former.
    std::vector<uint32_t> Ids(int type) const
    {
        std::vector<uint32_t> ids;
        for (CPlvNeuron* topic : {a, b, c, d})
            ids.push_back(topic->_GetPresentShapeID(type));
        return ids;
    }
    // Records the run and makes the change through the handler, as the handlers do.
    IPlvUndoItem* RecordRun(CPlvNeuron* first, CPlvNeuron* last, int type, IPresentShapeCtx* context)
    {
        // Recording has to come before the change, because the item takes the former ids from the
        // topics as they are at that moment.
        EXPECT_TRUE(PlvRecordUndoItem(undo, PlvLookUndoMaker::Get().newPresentShape, static_cast<IPlvMarker*>(&marker),
                                      static_cast<CPlvNerve*>(&nerve), first, last, type,
                                      static_cast<const IPresentShapeCtx*>(context)));
        (type == 0 ? draw : fiber)._SetPresentShape(&nerve, first, last, context, 5);
        // If nothing could be recorded, the EXPECT above reports it but the helper goes on, so the
        // list must not be empty here.
        return undo.items.back();
    }
    // Merges the newest item into the one before it, as the undo manager does.
    void MergeLast()
    {
        // The newer item leaves the list before the merge and is released after it, so the older
        // one must by then have taken over all it needs.
        IPlvUndoItem* newer = undo.items.back();
        undo.items.pop_back();
        // A failed ASSERT ends only this helper, not the test that called it.
        ASSERT_TRUE(undo.items.back()->Merge(&sheet, newer));
        newer->Release();
    }

    ScopedLookUndo kinds;
    // Declared before the handlers and the contexts, and so destroyed after them: they all depend
    // on the engine or its table.
    ScopedPresentEngine present;
    RunHandler draw{present.table, 0};
    RunHandler fiber{present.table, 1};
    ItemHandler pictures{present.table, PLVCTRLID_PICTURE};
    ItemHandler boundaries{present.table, PLVCTRLID_BOUNDARY};
    // Reserving up front is what keeps the pointers handed out by Context stable.
    std::vector<TestShapeCtx> contexts = [] {
        std::vector<TestShapeCtx> made;
        made.reserve(16);
        return made;
    }();
    TestRange range;
    ShapeMarker marker;
    TestUndoManager undo;
    CPlvNeuron *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    uint32_t former[4] = {};
};

}  // namespace

TEST_F(ShapeUndoTest, ARunOfTopicsGetsItsIdsBackAndTheContextAgain)
{
    const std::vector<uint32_t> before = Ids(0);
    IPlvUndoItem* item = RecordRun(a, c, 0, Context(40));
    // The table gives the same id for an equal value, so asking again yields the id that the
    // handler put on the topics.
    const uint32_t changed = Shape(ShapeValue{PRESENT_FILL_SOLID, 40});
    ASSERT_EQ(Ids(0), (std::vector<uint32_t>{changed, changed, changed, former[3]}));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(item->Undo(&marker));
        EXPECT_EQ(Ids(0), before);
        // Cleared in each round, so that the comparison below sees the one apply made by this
        // redo.
        draw.applies.clear();
        ASSERT_TRUE(item->Redo(&marker, 0));
        EXPECT_EQ(Ids(0), (std::vector<uint32_t>{changed, changed, changed, former[3]}));
        // The redo applies with recording; the manager drops what is recorded then.
        EXPECT_EQ(draw.applies, (std::vector<std::tuple<CPlvNeuron*, CPlvNeuron*, unsigned short>>{{a, c, 1}}));
    }
    EXPECT_TRUE(marker.relayout.empty()) << "topic shapes need no re-layout of the children";
    EXPECT_EQ(Ids(1), before) << "the branch lines stay";
}

TEST_F(ShapeUndoTest, BranchLinesReLayTheTopicsAndTheirChildren)
{
    IPlvUndoItem* item = RecordRun(b, c, 1, Context(7));
    ASSERT_TRUE(item->Undo(&marker));
    EXPECT_EQ(Ids(1), (std::vector<uint32_t>{former[0], former[1], former[2], former[3]}));
    // Undo gives ids back topic by topic and asks for a new layout of each one, with its children.
    EXPECT_EQ(marker.relayout, (std::vector<std::pair<CPlvNeuron*, int32_t>>{{b, 1}, {c, 1}}));
    marker.relayout.clear();
    ASSERT_TRUE(item->Redo(&marker, 0));
    // One apply comes from RecordRun and one from redo: the run is redone in a single call to the
    // handler.
    EXPECT_EQ(fiber.applies.size(), 2u);
    // After redo, only the first topic of the run is marked by the item.
    EXPECT_EQ(marker.relayout, (std::vector<std::pair<CPlvNeuron*, int32_t>>{{b, 1}}));
}

TEST_F(ShapeUndoTest, MergedRunsUndoLastFirstAndAGoneTopicStopsTheUndo)
{
    // Three runs end up in one item in the order B, A, then C to D. Undo takes them from the back.
    RecordRun(b, b, 0, Context(20));
    RecordRun(a, a, 0, Context(21));
    MergeLast();
    RecordRun(c, d, 0, Context(22));
    MergeLast();
    ASSERT_EQ(undo.items.size(), 1u);
    IPlvUndoItem* item = undo.items.back();
    const std::vector<uint32_t> changed = Ids(0);

    // A goes: the last run (C, D) is undone first and keeps its ids; the failing run
    // changes nothing, and B's run before it is not reached.
    ASSERT_TRUE(nerve._DeleteNeuron(Ctx(), a, 1, nullptr));
    EXPECT_FALSE(item->Undo(&marker));
    // B keeps the shape of width 20, because its run was recorded before A's and undo stops at
    // A's.
    EXPECT_EQ(b->_GetPresentShapeID(0), changed[1]);
    EXPECT_EQ(c->_GetPresentShapeID(0), former[2]);
    EXPECT_EQ(d->_GetPresentShapeID(0), former[3]);
}

TEST_F(ShapeUndoTest, TheItemHoldsOneReferencePerFormerIdUntilItGoes)
{
    // A copy of all counts, taken while the topics still hold their former ids for both types.
    const std::map<uint32_t, int> start = present.table.refs;
    RecordRun(a, b, 0, Context(30));
    RecordRun(c, c, 0, Context(31));
    // The merge hands the second run's id and context over to the first item, so releasing that
    // one item must free both.
    MergeLast();
    // The topics have moved on to the new shapes: only the item keeps the old ones.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(present.table.refs[former[i]], start.at(former[i])) << i;
    // Read after the merge and before the release, so the difference counts only the contexts that
    // the item itself holds.
    const int open = present.openCtxs;
    undo.items.back()->Release();
    undo.items.clear();
    // One less than at the start: the topic shapes had moved on and the item's reference is gone
    // as well. The branch lines still use these ids.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(present.table.refs[former[i]], start.at(former[i]) - 1) << i;
    EXPECT_EQ(present.openCtxs, open - 2) << "both runs' contexts are freed once";
}

TEST_F(ShapeUndoTest, ARunWhoseLastTopicDoesNotFollowIsRefused)
{
    // C comes after A among the siblings, so a walk from C never meets A. The recording fails and
    // leaves the list empty.
    EXPECT_FALSE(PlvRecordUndoItem(undo, PlvLookUndoMaker::Get().newPresentShape, static_cast<IPlvMarker*>(&marker),
                                   static_cast<CPlvNerve*>(&nerve), c, a, 0,
                                   static_cast<const IPresentShapeCtx*>(Context(1))));
    EXPECT_TRUE(undo.items.empty());
}

TEST_F(ShapeUndoTest, PicturesOfOneTopicEachGetTheirOwnFormerId)
{
    auto* first = new CPlvSomaPicture;
    auto* second = new CPlvSomaPicture;
    nerve._InsertSubSoma(Ctx(), b, nullptr, first);
    nerve._InsertSubSoma(Ctx(), b, first, second);
    // The two pictures start with different ids, so undo cannot pass by giving both the same one.
    first->_SetPresentShapeID(former[0], false);
    second->_SetPresentShapeID(former[1], false);
    IPresentShapeCtx* context = Context(50);
    // A null item records every picture of the topic in one undo item, each with the id it has
    // now.
    ASSERT_TRUE(PlvRecordUndoItem(undo, PlvLookUndoMaker::Get().newPictureShape, static_cast<IPlvMarker*>(&marker),
                                  static_cast<CPlvNerve*>(&nerve), b, static_cast<CPlvSoma*>(nullptr),
                                  static_cast<const IPresentShapeCtx*>(context)));
    IPlvUndoItem* item = undo.items.back();
    pictures._SetPresentShape(&nerve, b, nullptr, context);
    const uint32_t changed = first->_GetPresentShapeID();
    ASSERT_EQ(second->_GetPresentShapeID(), changed);

    // The first picture already has its former id back.
    first->_SetPresentShapeID(former[0], false);
    ASSERT_TRUE(item->Undo(&marker));
    EXPECT_EQ(first->_GetPresentShapeID(), former[0]);
    EXPECT_EQ(second->_GetPresentShapeID(), former[1]);
    ASSERT_TRUE(item->Redo(&marker, 0));
    // Redo passes null on again, so the handler itself picks out all pictures of the topic.
    EXPECT_EQ(pictures.applies.back(), std::make_pair(b, static_cast<CPlvSoma*>(nullptr)));
    EXPECT_EQ(second->_GetPresentShapeID(), changed);

    // One picture: only it goes back, and redo names it.
    ASSERT_TRUE(PlvRecordUndoItem(undo, PlvLookUndoMaker::Get().newPictureShape, static_cast<IPlvMarker*>(&marker),
                                  static_cast<CPlvNerve*>(&nerve), b, static_cast<CPlvSoma*>(second),
                                  static_cast<const IPresentShapeCtx*>(Context(51))));
    IPlvUndoItem* one = undo.items.back();
    // Both pictures are moved to ids that neither had when this item was recorded. The first one,
    // which the item does not cover, has to stay there.
    first->_SetPresentShapeID(former[2], false);
    second->_SetPresentShapeID(former[3], false);
    ASSERT_TRUE(one->Undo(&marker));
    EXPECT_EQ(first->_GetPresentShapeID(), former[2]);
    // The former id is the one the second picture had at its own recording, which was the shape of
    // the first change and not former[1].
    EXPECT_EQ(second->_GetPresentShapeID(), changed);
    ASSERT_TRUE(one->Redo(&marker, 0));
    EXPECT_EQ(pictures.applies.back(), std::make_pair(b, static_cast<CPlvSoma*>(second)));

    // Without the kind's handler there is no redo.
    marker.pictures = nullptr;
    EXPECT_FALSE(one->Redo(&marker, 0));
}

TEST_F(ShapeUndoTest, AnItemKindTheTopicLacksRecordsNothing)
{
    // The picture makes sure the topic is not empty: the makers must look for their own kind, not
    // for just any item.
    nerve._InsertSubSoma(Ctx(), c, nullptr, new CPlvSomaPicture);
    for (auto make : {PlvLookUndoMaker::Get().newBoundaryShape, PlvLookUndoMaker::Get().newRelationshipShape})
        EXPECT_FALSE(PlvRecordUndoItem(undo, make, static_cast<IPlvMarker*>(&marker), static_cast<CPlvNerve*>(&nerve),
                                       c, static_cast<CPlvSoma*>(nullptr),
                                       static_cast<const IPresentShapeCtx*>(Context(1))));
    EXPECT_TRUE(undo.items.empty());
}

TEST_F(ShapeUndoTest, TheBackgroundGoesBackAndItsContextIsAppliedAgain)
{
    const uint32_t old = Shape(ShapeValue{PRESENT_FILL_SOLID, 70});
    sheet._SetBackgroundPresentShapeID(old, false);
    ASSERT_TRUE(PlvRecordUndoItem(undo, PlvLookUndoMaker::Get().newMapBackground, static_cast<IPlvMarker*>(&marker),
                                  static_cast<const IPresentShapeCtx*>(Context(71))));
    IPlvUndoItem* item = undo.items.back();
    // The sheet is changed directly, in place of the controller call that would normally follow
    // the recording.
    const uint32_t changed = Shape(ShapeValue{PRESENT_FILL_SOLID, 71});
    sheet._SetBackgroundPresentShapeID(changed, false);
    // Counted after the sheet has moved on, so it includes the item's reference and not the
    // sheet's.
    const int held = present.table.refs[old];

    ASSERT_TRUE(item->Undo(&marker));
    EXPECT_EQ(sheet._GetBackgroundPresentShapeID(), old);
    // Undone again with the former id in place: nothing moves.
    const std::map<uint32_t, int> refs = present.table.refs;
    ASSERT_TRUE(item->Undo(&marker));
    EXPECT_EQ(present.table.refs, refs);
    // The controller double only notes the request, so after this redo the sheet still shows the
    // old shape.
    ASSERT_TRUE(item->Redo(&marker, 0));
    EXPECT_EQ(marker.backgrounds, (std::vector<std::vector<int32_t>>{{PRESENT_FILL_SOLID, 71, PRESENT_FILL_SOLID}}));

    // The sheet lets go of the old shape, which brings its count back to the one taken before the
    // undo.
    sheet._SetBackgroundPresentShapeID(0, false);
    EXPECT_EQ(present.table.refs[old], held);
    item->Release();
    // The list is emptied by hand because the fixture's destructor would otherwise release the
    // same item again.
    undo.items.clear();
    EXPECT_EQ(present.table.refs[old], held - 1) << "the item's reference goes with it";
}

namespace {

// Only the listed properties get into the set; everything else stays unspecified and is left as it
// is by the change.
CKwzParameterSet ShapeSet(std::initializer_list<std::pair<uint32_t, int32_t>> items)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SHAPE), false);
    for (const auto& [id, value] : items)
        set.SetInt(id, 4, value);
    return set;
}

bool LoadName(const char*, const char* key, wchar_t* buffer, int capacity)
{
    // One key gives the word for the change, and any other key gives "Topic", which serves as the
    // name of the object.
    const std::string text = std::string(key) == "ENGINE_IDS_UNDO_ITEM_CHANGE_CTRL_PRESENTSHAPE" ? "Shape" : "Topic";
    int k = 0;
    // At most capacity minus one characters are copied, leaving room for the terminator. The
    // capacity must be at least 1, since the terminator is written in any case.
    for (; k < capacity - 1 && k < static_cast<int>(text.size()); ++k)
        buffer[k] = static_cast<wchar_t>(text[k]);
    buffer[k] = L'\0';
    return true;
}

}  // namespace

TEST_F(ShapeUndoTest, MergedControlShapeChangesUndoToTheFirstAndRedoBoth)
{
    // The whole value is kept by copy, as the table's entry may change or go while the test runs.
    const ShapeValue start = present.table.Value(b->_GetPresentShapeID(0));
    auto change = [&](const CKwzParameterSet& set) {
        // Recorded before the property is set, so the item can still find the former shape. The
        // type recorded is -1, yet undo and redo below act on the shape of type 0.
        EXPECT_TRUE(PlvRecordUndoItem(undo, PlvSomaUndoMaker::Get().newCtrlPresentShape,
                                      static_cast<IPlvMarker*>(&marker), static_cast<CPlvCtrl*>(b), set.GetInterface(),
                                      -1));
        // The set passed in is const, so a copy is handed to the call that applies it.
        CKwzParameterSet applied = set;
        EXPECT_TRUE(b->_SetPresentShapeProperty(applied, 0));
    };
    // The two changes overlap in the line width only. Undo must pass 80 and reach the start; redo
    // must take the width 90 from the second set and the fill from the first.
    change(ShapeSet({{kShapeLineWidthItem, 80}, {kShapeFillItem, PRESENT_FILL_NONE}}));
    change(ShapeSet({{kShapeLineWidthItem, 90}}));
    MergeLast();
    IPlvUndoItem* item = undo.items.back();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(item->Undo(&marker));
        EXPECT_EQ(present.table.Value(b->_GetPresentShapeID(0)), start);
        ASSERT_TRUE(item->Redo(&marker, 0));
        const ShapeValue& now = present.table.Value(b->_GetPresentShapeID(0));
        EXPECT_EQ(now.lineWidth, 90);
        EXPECT_EQ(now.fill, PRESENT_FILL_NONE);
    }
    EXPECT_EQ(b->_GetPresentShapeID(1), former[1]) << "the branch line is another present type";

    // A change of another present type stays an item of its own.
    change(ShapeSet({{kShapeLineWidthItem, 5}}));
    IPlvUndoItem* newer = undo.items.back();
    // Recorded for type 1 where the item before it has -1. Nothing is applied, because only the
    // merge is of interest.
    EXPECT_TRUE(PlvRecordUndoItem(undo, PlvSomaUndoMaker::Get().newCtrlPresentShape, static_cast<IPlvMarker*>(&marker),
                                  static_cast<CPlvCtrl*>(b),
                                  ShapeSet({{kShapeFillItem, PRESENT_FILL_SOLID}}).GetInterface(), 1));
    // After the refusal both items are still in the list, and the destructor releases each of them
    // once.
    EXPECT_FALSE(newer->Merge(&sheet, undo.items.back()));
}

TEST_F(ShapeUndoTest, AControlShapeNameIsCutAtTheCapacity)
{
    // The loader is replaced before the name is asked for, so the expected texts depend on no
    // string resources.
    PlvLoadStringProc::Scoped strings(&LoadName);
    ASSERT_TRUE(PlvRecordUndoItem(undo, PlvSomaUndoMaker::Get().newCtrlPresentShape, static_cast<IPlvMarker*>(&marker),
                                  static_cast<CPlvCtrl*>(b), ShapeSet({{kShapeLineWidthItem, 1}}).GetInterface(), 0));
    struct Case {
        int32_t capacity;
        const wchar_t* name;
    };
    // The capacity counts the terminator: 9 leaves eight characters, "Topic: S", 6 leaves "Topic"
    // without the separator, and 1 leaves an empty name.
    for (const Case& row : {Case{32, L"Topic: Shape"}, Case{9, L"Topic: S"}, Case{6, L"Topic"}, Case{1, L""}}) {
        // Filled with '#', the buffer holds no zero of its own, so the end of the name has to be
        // written by the call.
        std::vector<wchar_t> buffer(static_cast<size_t>(row.capacity), L'#');
        ASSERT_TRUE(undo.items.back()->GetDisplayName(buffer.data(), row.capacity));
        EXPECT_EQ(std::wstring(buffer.data()), row.name) << row.capacity;
    }
}
