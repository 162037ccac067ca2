// The protocol every presentation handler shares, through a handler of the selected
// topics' shapes: the cached read and its 513-shape limit, the apply as one undo group,
// the caller's walk, the preview cycle and the notifications.
#include "engine/edit/CPlvPresentShapeHandlerBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/text/list/CPlvUpdateCtx.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/PresentShapeKit.h"

namespace {

// Runs the shared handler protocol through a small handler whose things are the selected topics.
// The base decides when to read, apply or preview; the handler supplies the walk, the shape id's
// read and write, the undo item and the snapshot record. Results are checked on the topics'
// shapes, the undo list and the shape table's reference counts, all reached through the fixture,
// so a test selects its topics before it reads or applies. A preview goes snapshot, live preview,
// release, and the snapshot's records live in the base's bus in between.
class PresentShapeItem : public TextShapeItem<IPlvUndoItem, 0x70727368> {};

// The topic shapes of the selected topics, each topic one thing.
class TopicShapes : public CPlvPresentShapeHandlerBase {
public:
    // The bus copies records of exactly this size, so _StoreRecord and _RestoreRecord must both
    // use PlvPreviewbusNeuron. Release gives back what a record holds when it leaves the bus.
    explicit TopicShapes(CPlvMarker* marker)
        : CPlvPresentShapeHandlerBase(marker, sizeof(PlvPreviewbusNeuron), PlvPreviewbusNeuron::Release)
    {
    }
    bool refuseUndo = false;
    // The bus takes this many records and then none (-1: all).
    int storeRoom = -1;

protected:
    // Gates the handler by edit mode: with a text caret this is false, and _SetProperties answers
    // false without changing a topic.
    bool _WalkApplies() override { return m_marker->_GetRange()->_GetEditMode() == PLV_EDITMODE_TOPIC; }
    bool _Walk() override
    {
        // The selection can be null; the walk then visits nothing and still answers true.
        CPlvNeuronSelMan<6>* selection = m_marker->_GetRange()->_GetNeuronSelMan(false);
        for (int32_t i = 0; selection != nullptr && i < selection->_GetItemCount(); ++i) {
            CPlvNeuron* topic = selection->_GetSelNeuron(i);
            // A false answer must end the walk and be passed on: it is how a refused undo item
            // keeps this topic and the later ones unchanged.
            if (!_OnShape(PLVPRESENTTHING{topic->_GetParentNerve(), topic, topic, nullptr}, topic->_GetPresentShape(0)))
                return false;
        }
        return true;
    }
    void _AssignShapeID(const PLVPRESENTTHING& thing, uint32_t id) override
    {
        thing.first->_SetPresentShapeID(0, id, true);
    }
    // False forbids the change that would follow. Without an undo manager the answer is true, so
    // the change goes through unrecorded.
    bool _RecordUndo(const PLVPRESENTTHING&) override
    {
        IPlvUndoManager* undo = m_marker->_GetUndoManager();
        if (undo == nullptr)
            return true;
        if (refuseUndo)
            return false;
        auto* item = new PresentShapeItem();
        item->AddRef();
        return undo->AddItem(item);
    }
    uint32_t _GetShapeID(const PLVPRESENTTHING& thing) override { return thing.first->_GetPresentShapeID(0); }
    // With storeRoom at 2 and three topics, the first two calls count it down to 0 and the third
    // answers false. At -1 neither test applies and the count never moves.
    bool _StoreRecord(const PLVPRESENTTHING& thing, uint32_t id) override
    {
        if (storeRoom == 0)
            return false;
        if (storeRoom > 0)
            --storeRoom;
        PlvPreviewbusNeuron record;
        record.Reset();
        record.topic = thing.first;
        record.id = id;
        // Index -1 appends, so the records stay in the order of the walk.
        return m_bus._InsertItem(-1, &record);
    }
    void _RestoreRecord(const void* record) override
    {
        PlvPreviewbusNeuron item;
        // The bus hands back untyped bytes, so the record is copied into a typed local before its
        // fields are used.
        std::memcpy(&item, record, sizeof item);
        item.topic->_SetPresentShapeID(0, item.id, true);
    }
};

class PresentHandlerTest : public PresentShapeTest {
protected:
    PresentHandlerTest()
    {
        // A and B agree in fill 7 but differ in line width, 25 against 50; A and C agree in width
        // but differ in fill. A pair can thus share one part and not the other.
        Give(a, ShapeValue{PRESENT_FILL_SOLID, 25, 7, 0});
        Give(b, ShapeValue{PRESENT_FILL_SOLID, 50, 7, 0});
        Give(c, ShapeValue{PRESENT_FILL_SOLID, 25, 9, 0});
    }
    // n more children of the central topic, all selected with the first three.
    void SelectMany(int n)
    {
        SelectTopics({a, b, c});
        for (int i = 0; i < n; ++i) {
            CPlvNeuron* topic = Add();
            Give(topic, ShapeValue{PRESENT_FILL_SOLID, 25, 7, 0});
            more.push_back(topic);
            // A failed ASSERT returns from this helper only; the calling test goes on.
            ASSERT_TRUE(marker->_GetRange()->_AddNeuronSel(topic));
        }
    }

    TopicShapes handler{marker};
    std::vector<CPlvNeuron*> more;
};

TEST_F(PresentHandlerTest, AReadKeepsWhatAgreesAndStopsPast513Shapes)
{
    SelectTopics({a, b});
    IKwzParameterSet* set = handler._GetProperties();
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(Has(set, kShapeFillItem)) << "both fills are 7";
    EXPECT_FALSE(Has(set, kShapeLineWidthItem)) << "the lines differ";
    // The same set comes back because nothing has marked the first read stale.
    EXPECT_EQ(handler._GetProperties(), set);
    EXPECT_EQ(drawing.openCtxs, 0);
    // 513 topics of one shape read whole; one more and the read gives up.
    Give(b, Of(a));
    Give(c, Of(a));
    // The 510 new topics and A, B and C make 513, exactly the limit. All have one shape, so a
    // missing part could only come from the limit.
    SelectMany(510);
    CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), 2, 0);
    // Kind 2 reports a changed selection. Without it the handler would answer from the cached read
    // of A and B.
    handler._OnUpdate(&update);
    EXPECT_TRUE(Has(handler._GetProperties(), kShapeFillItem));
    EXPECT_TRUE(Has(handler._GetProperties(), kShapeLineWidthItem));
    SelectMany(1);
    handler._OnUpdate(&update);
    EXPECT_EQ(CKwzParameterSet(handler._GetProperties(), true).GetItemCount(), 0) << "514 shapes: no part";
}

TEST_F(PresentHandlerTest, AnApplyIsOneGroupWithAnItemBeforeEachChange)
{
    SelectTopics({a, b});
    CKwzParameterSet fill = Fill(3);
    ASSERT_TRUE(handler._SetProperties(fill.GetInterface()));
    EXPECT_EQ(Of(a).fill, 3);
    EXPECT_EQ(Of(b).fill, 3);
    EXPECT_EQ(Of(b).lineWidth, 50) << "an absent part stays";
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{0x73656C74, 0x70727368, 0x70727368}));
    // Depth 0 means the undo group was closed; the refused apply below must close its group as
    // well.
    EXPECT_EQ(Undo().depth, 0);
    // A refused item stops the walk before its thing changes.
    handler.refuseUndo = true;
    CKwzParameterSet other = Fill(4);
    EXPECT_FALSE(handler._SetProperties(other.GetInterface()));
    EXPECT_EQ(Of(a).fill, 3);
    EXPECT_EQ(Undo().depth, 0);
    // Outside topic editing nothing is applied.
    CaretAt(a, 0, 0);
    // Undo is allowed again, so the false answer can only come from the edit mode.
    handler.refuseUndo = false;
    EXPECT_FALSE(handler._SetProperties(other.GetInterface()));
}

// Called once for each shape walked. The integer argument carries the address of the caller's
// counter, which goes up before the change is tried, so failed visits count too. Answering 0 stops
// the walk.
signed char FillSix(IPresentShape*, IPlvPresentShapeHandler* handler, int64_t visits)
{
    ++*reinterpret_cast<int*>(visits);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SHAPE), false);
    set.SetInt(kShapeFillItem, 2, 6);
    return handler->_ChangeShapeSet(set.GetInterface()) ? 1 : 0;
}

TEST_F(PresentHandlerTest, TheCallersWalkChangesUnrecordedAndRefusesToRecord)
{
    SelectTopics({a, c});
    int visits = 0;
    EXPECT_FALSE(handler._DoScan(FillSix, reinterpret_cast<int64_t>(&visits), 1));
    EXPECT_EQ(visits, 0) << "a recording walk is refused before it starts";
    ASSERT_TRUE(handler._DoScan(FillSix, reinterpret_cast<int64_t>(&visits), 0));
    EXPECT_EQ(visits, 2);
    EXPECT_EQ(Of(a).fill, 6);
    EXPECT_EQ(Of(c).fill, 6);
    EXPECT_TRUE(Undo().items.empty());
    // The walk changed shapes, so the cached read no longer holds.
    EXPECT_TRUE(handler._IsStale());
    CKwzParameterSet fill = Fill(5);
    EXPECT_FALSE(handler._ChangeShapeSet(fill.GetInterface())) << "outside a walk";
}

TEST_F(PresentHandlerTest, APreviewReleasedWithRestoreLeavesShapesAndReferences)
{
    SelectTopics({a, b, c});
    // Copied before the snapshot, so the later comparison shows whether the records and the
    // previewed shapes gave back every reference.
    const std::map<uint32_t, int> refs = drawing.table.refs;
    ASSERT_TRUE(handler._SetSnapshot());
    // A second snapshot is refused while one is held; taken during a preview, it would record
    // previewed shapes as the originals.
    EXPECT_FALSE(handler._SetSnapshot());
    CKwzParameterSet fill = Fill(2);
    ASSERT_TRUE(handler._LivePreview(fill.GetInterface()));
    EXPECT_EQ(Of(b).fill, 2);
    EXPECT_TRUE(Undo().items.empty());
    // While paused, both the release and a new preview are refused, but the snapshot stays held:
    // the release after the pause still restores fills 7, 7 and 9.
    marker->_PauseLivewPreview(1);
    EXPECT_FALSE(handler._ReleaseSnapshot(1));
    EXPECT_FALSE(handler._LivePreview(fill.GetInterface()));
    marker->_PauseLivewPreview(0);
    ASSERT_TRUE(handler._ReleaseSnapshot(1));
    EXPECT_EQ(Of(a).fill, 7);
    EXPECT_EQ(Of(b).fill, 7);
    EXPECT_EQ(Of(c).fill, 9);
    ExpectRefs(refs);
    ASSERT_TRUE(handler._SetSnapshot());
    ASSERT_TRUE(handler._LivePreview(fill.GetInterface()));
    ASSERT_TRUE(handler._ReleaseSnapshot(0));
    EXPECT_EQ(Of(c).fill, 2) << "kept without restore";
    EXPECT_TRUE(Undo().items.empty());
}

TEST_F(PresentHandlerTest, ASnapshotKeeps513RecordsAndRestoresThose)
{
    // With A, B and C this makes 514 topics, one more than the snapshot keeps. The snapshot still
    // succeeds, and the preview reaches the topic without a record.
    SelectMany(511);
    ASSERT_TRUE(handler._SetSnapshot());
    EXPECT_EQ(handler._GetPreviewbus()._GetItemCount(), 513);
    CKwzParameterSet fill = Fill(2);
    ASSERT_TRUE(handler._LivePreview(fill.GetInterface()));
    ASSERT_TRUE(handler._ReleaseSnapshot(1));
    // The walk visits the newest selection first: the oldest record, A, is past the
    // limit and keeps the preview.
    EXPECT_EQ(Of(a).fill, 2);
    EXPECT_EQ(Of(b).fill, 7);
    EXPECT_EQ(Of(more.front()).fill, 7);
}

// A snapshot that cannot keep a record keeps none and leaves no reference behind.
TEST_F(PresentHandlerTest, ASnapshotThatCannotStoreARecordTakesNothing)
{
    SelectTopics({a, b, c});
    const std::map<uint32_t, int> refs = drawing.table.refs;
    // Room for two of the three topics: the third record fails, and the two already stored must
    // leave the bus again.
    handler.storeRoom = 2;
    EXPECT_FALSE(handler._SetSnapshot());
    EXPECT_TRUE(handler._GetPreviewbus()._IsEmpty());
    ExpectRefs(refs);
    handler.storeRoom = -1;
    EXPECT_TRUE(handler._SetSnapshot()) << "nothing was left held";
}

TEST_F(PresentHandlerTest, NotificationsMarkStaleAndChangedByKind)
{
    struct Case {
        const char* name;
        int32_t kind;
        bool marked;
    };
    const Case cases[] = {{"content", 0, true}, {"text", 1, false},   {"selection", 2, true},
                          {"caret", 3, true},   {"kind 4", 4, false}, {"visual", 5, false}};
    // A new handler has read nothing yet, so it starts stale, though not changed.
    EXPECT_TRUE(handler._IsStale());
    EXPECT_FALSE(handler._IsChange());
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The read clears the stale mark and _ClearChange the other. Without both, the marks from
        // the "content" row would still stand in the "text" row, which expects none.
        ASSERT_NE(handler._GetProperties(), nullptr);
        handler._ClearChange();
        CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), row.kind, 0);
        handler._OnUpdate(&update);
        EXPECT_EQ(handler._IsStale(), row.marked);
        EXPECT_EQ(handler._IsChange(), row.marked);
    }
}

}  // namespace
