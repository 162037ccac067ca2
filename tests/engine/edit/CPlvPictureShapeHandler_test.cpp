// The picture shape handler: the pictures of the selected topics or of the caret's place,
// one undo item per topic position, the gates of the edit and selection modes, the
// 513-picture limit, and previews that take back every picture they changed.
#include "engine/edit/CPlvPictureShapeHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/undo/PLVUNDOITEMINFO.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/PresentShapeKit.h"

namespace {

constexpr uint32_t kPips = 0x70697073;

// A carries three pictures with fills 4, 4 and 6 (the first two share one shape), B one
// with fill 5, C none; one line width throughout.
class PictureShapeTest : public PresentShapeTest {
protected:
    PictureShapeTest()
    {
        for (int fill : {4, 4, 6})
            onA.push_back(Attach(a, ShapeValue{PRESENT_FILL_SOLID, 25, static_cast<uint8_t>(fill), 0}));
        onB.push_back(Attach(b, ShapeValue{PRESENT_FILL_SOLID, 25, 5, 0}));
        root->_UpdateLink();
        marker->_GetRange()->_SetEditMode(PLV_EDITMODE_TOPIC);
    }
    CPlvSomaPicture* Attach(CPlvNeuron* topic, const ShapeValue& value)
    {
        auto* picture = new CPlvSomaPicture;
        const int32_t count = topic->_GetSomaCount(0);
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, count > 1 ? topic->_GetSomaAt(count - 1) : nullptr,
                             picture);
        Give(picture, value);
        return picture;
    }
    std::vector<int> Fills(const std::vector<CPlvSomaPicture*>& pictures)
    {
        std::vector<int> fills;
        for (CPlvSomaPicture* picture : pictures)
            fills.push_back(Of(picture).fill);
        return fills;
    }
    std::vector<int> Lines(const std::vector<CPlvSomaPicture*>& pictures)
    {
        std::vector<int> lines;
        for (CPlvSomaPicture* picture : pictures)
            lines.push_back(Of(picture).lineWidth);
        return lines;
    }
    static std::vector<uint32_t> Ids(const std::vector<CPlvSomaPicture*>& pictures)
    {
        std::vector<uint32_t> ids;
        for (CPlvSomaPicture* picture : pictures)
            ids.push_back(picture->_GetPresentShapeID());
        return ids;
    }
    // Topic editing with nothing selected and the caret on the topic, or on its item.
    void CaretOn(CPlvNeuron* topic, CPlvSoma* item = nullptr)
    {
        int32_t index = 0;
        for (int32_t i = 0; item != nullptr && i < topic->_GetSomaCount(0); ++i)
            if (topic->_GetSomaAt(i) == item)
                index = i;
        CPlvRange& range = *marker->_GetRange();
        range._CancelSelection(true);
        range._SetEditMode(PLV_EDITMODE_TOPIC);
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(root, topic, index);
        range._SetTopicPos(&pos, 0);
    }
    void SelectionChanged()
    {
        CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), 2, 0);
        marker->_OnUpdate(&update);
    }
    static int FillOf(IKwzParameterSet* set)
    {
        CKwzParameterSet read(set, true);
        return read.ItemExist(kShapeFillItem) ? read.GetInt(kShapeFillItem) : -1;
    }

    CPlvPictureShapeHandler& handler = *marker->_GetPictureShapeHandler();
    std::vector<CPlvSomaPicture*> onA;
    std::vector<CPlvSomaPicture*> onB;
};

// A topic without a picture is passed over: it has nothing to record or change, so the
// topics selected after it still take the apply.
TEST_F(PictureShapeTest, TheSelectedTopicsPicturesAreReadAndAppliedOneItemPerTopic)
{
    SelectTopics({b, a, c});
    IKwzParameterSet* read = handler._GetProperties();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(FillOf(read), -1) << "4, 4, 6 and 5";
    EXPECT_TRUE(Has(read, kShapeLineWidthItem));
    ASSERT_TRUE(handler._SetProperties(Line(60).GetInterface()));
    EXPECT_EQ(Lines(onA), (std::vector<int>{60, 60, 60}));
    EXPECT_EQ(Lines(onB), (std::vector<int>{60}));
    EXPECT_EQ(Fills(onA), (std::vector<int>{4, 4, 6}));
    ASSERT_EQ(Codes(), (std::vector<uint32_t>{PLVUNDO_SELECTION, kPips, kPips}));
    // The range walks its newest selection first: C, A, then B.
    EXPECT_EQ(Recorded<PictureShapeUndo>(1)->topic, a);
    EXPECT_EQ(Recorded<PictureShapeUndo>(1)->item, nullptr) << "the whole topic";
    EXPECT_EQ(Recorded<PictureShapeUndo>(2)->topic, b);
    EXPECT_EQ(Undo().depth, 0);
    // A set without a shape part changes nothing and succeeds.
    CKwzParameterSet none(KwzCreateParameterSet(PLVSET_SHAPE), false);
    EXPECT_TRUE(handler._SetProperties(none.GetInterface()));
    EXPECT_EQ(Codes().size(), 3u);
}

TEST_F(PictureShapeTest, APositionOnOnePictureChangesOnlyIt)
{
    CaretOn(a, onA[1]);
    EXPECT_EQ(FillOf(handler._GetProperties()), 4);
    ASSERT_TRUE(handler._SetProperties(Fill(2).GetInterface()));
    EXPECT_EQ(Fills(onA), (std::vector<int>{4, 2, 6}));
    ASSERT_EQ(Codes(), std::vector<uint32_t>{kPips}) << "no selection to record";
    EXPECT_EQ(Recorded<PictureShapeUndo>(0)->item, onA[1]);
    // On the topic, every picture takes the apply.
    CaretOn(a);
    ASSERT_TRUE(handler._SetProperties(Fill(3).GetInterface()));
    EXPECT_EQ(Fills(onA), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(Recorded<PictureShapeUndo>(1)->item, nullptr);
    // A topic without pictures reads none and changes nothing.
    CaretOn(c);
    SelectionChanged();
    EXPECT_EQ(CKwzParameterSet(handler._GetProperties(), true).GetItemCount(), 0);
    EXPECT_TRUE(handler._SetProperties(Fill(2).GetInterface()));
    EXPECT_EQ(Codes().size(), 2u);
}

// The read writes only what the pictures now share: a part an earlier read wrote does not
// stay behind in the kept set.
TEST_F(PictureShapeTest, ARereadReportsOnlyWhatTheSelectionShares)
{
    SelectTopics({b});
    EXPECT_EQ(FillOf(handler._GetProperties()), 5);
    EXPECT_EQ(FillOf(handler._GetProperties()), 5) << "kept until something changes";
    marker->_GetRange()->_CancelSelection(true);
    SelectTopics({a});
    SelectionChanged();
    IKwzParameterSet* read = handler._GetProperties();
    EXPECT_EQ(FillOf(read), -1) << "4, 4 and 6";
    EXPECT_TRUE(Has(read, kShapeLineWidthItem));
}

TEST_F(PictureShapeTest, EditAndSelectionModesGateEveryOperation)
{
    auto* boundary = new CPlvSomaBoundary;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), a, nullptr, boundary);
    Give(boundary, ShapeValue{PRESENT_FILL_SOLID, 25, 4, 0});
    struct Case {
        const char* name;
        std::function<void()> enter;
        bool reads;  // a set comes back (empty: nothing was walked)
        bool applies;
        bool previews;
        bool walks;
    };
    const Case cases[] = {
        {"boundary selected", [&] { ASSERT_TRUE(marker->_GetRange()->_SelectBoundary(boundary)); }, true, false, false,
         true},
        {"text editing", [&] { CaretAt(a, 0, 0); }, false, false, false, false},
        {"no edit mode", [&] { marker->_GetRange()->_SetEditMode(PLV_EDITMODE_NONE); }, true, true, true, false},
    };
    CKwzParameterSet fill = Fill(2);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CaretOn(a);
        row.enter();
        SelectionChanged();
        IKwzParameterSet* read = handler._GetProperties();
        EXPECT_EQ(read != nullptr, row.reads);
        if (read != nullptr) {
            EXPECT_EQ(CKwzParameterSet(read, true).GetItemCount(), 0);
        }
        EXPECT_EQ(handler._SetProperties(fill.GetInterface()), row.applies);
        EXPECT_EQ(handler._LivePreview(fill.GetInterface()), row.previews);
        int visits = 0;
        const auto count = [](IPresentShape*, IPlvPresentShapeHandler*, int64_t value) -> signed char {
            ++*reinterpret_cast<int*>(value);
            return 1;
        };
        EXPECT_EQ(handler._DoScan(count, reinterpret_cast<int64_t>(&visits), 0), row.walks);
        EXPECT_EQ(visits, 0) << "no topic position names a picture";
        EXPECT_EQ(Fills(onA), (std::vector<int>{4, 4, 6}));
        EXPECT_TRUE(Undo().items.empty());
    }
}

// The two pictures sharing one shape both change in a preview, so the snapshot keeps
// both and the release gives each its own id back.
TEST_F(PictureShapeTest, ReleasingAPreviewRestoresEveryPictureItChanged)
{
    CaretOn(a);
    sheet._SetModifiedFlag(0);
    const std::vector<uint32_t> ids = Ids(onA);
    const std::map<uint32_t, int> refs = drawing.table.refs;
    ASSERT_TRUE(handler._SetSnapshot());
    EXPECT_EQ(handler._GetPreviewbus()._GetItemCount(), 3);
    ASSERT_TRUE(handler._LivePreview(Fill(2).GetInterface()));
    ASSERT_TRUE(handler._LivePreview(Line(80).GetInterface()));
    EXPECT_EQ(Fills(onA), (std::vector<int>{2, 2, 2}));
    marker->_PauseLivewPreview(1);
    EXPECT_FALSE(handler._LivePreview(Fill(9).GetInterface()));
    EXPECT_FALSE(handler._ReleaseSnapshot(1));
    EXPECT_FALSE(handler._SetSnapshot());
    marker->_PauseLivewPreview(0);
    EXPECT_EQ(Fills(onA), (std::vector<int>{2, 2, 2}));
    ASSERT_TRUE(handler._ReleaseSnapshot(1));
    EXPECT_EQ(Ids(onA), ids);
    ExpectRefs(refs);
    EXPECT_EQ(sheet._IsModified(), 0u);
    EXPECT_TRUE(Undo().items.empty());
    // Released without restore the preview stays, still unrecorded.
    ASSERT_TRUE(handler._SetSnapshot());
    ASSERT_TRUE(handler._LivePreview(Fill(2).GetInterface()));
    ASSERT_TRUE(handler._ReleaseSnapshot(0));
    EXPECT_EQ(Fills(onA), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(Lines(onA), (std::vector<int>{25, 25, 25}));
    EXPECT_TRUE(Undo().items.empty());
    EXPECT_FALSE(handler._ReleaseSnapshot(1)) << "nothing held";
}

// Each picture on C has a line width of its own, so none is passed over as a sharer of the
// first one's shape; all share the fill.
TEST_F(PictureShapeTest, ReadsMerge513PicturesAndSnapshotsKeep513)
{
    struct Case {
        int count;
        int fill;
        int32_t kept;
    };
    std::vector<CPlvSomaPicture*> onC;
    for (const Case row : {Case{513, 8, 513}, Case{514, -1, 513}}) {
        SCOPED_TRACE(row.count);
        while (static_cast<int>(onC.size()) < row.count)
            onC.push_back(Attach(c, ShapeValue{PRESENT_FILL_SOLID, 1 + static_cast<int>(onC.size()), 8, 0}));
        CaretOn(c);
        SelectionChanged();
        EXPECT_EQ(FillOf(handler._GetProperties()), row.fill);
        ASSERT_TRUE(handler._SetSnapshot());
        EXPECT_EQ(handler._GetPreviewbus()._GetItemCount(), row.kept);
        ASSERT_TRUE(handler._ReleaseSnapshot(1));
    }
}

}  // namespace
