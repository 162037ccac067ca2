// The boundary and relationship shape handlers: the selected items, the reference rule
// over a topic's items, and previews that take back every item they changed.
#include "engine/edit/CPlvSomaShapeHandler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "tests/engine/edit/support/PresentShapeKit.h"

namespace {

// A carries three boundaries with fills 4, 4 and 6 and B two relationships with fills 4
// and 4, one line width throughout.
class SomaShapeTest : public PresentShapeTest {
protected:
    SomaShapeTest()
    {
        for (int fill : {4, 4, 6})
            boundaries.push_back(Attach<CPlvSomaBoundary>(a, fill));
        for (int fill : {4, 4})
            relationships.push_back(Attach<CPlvSomaRelationship>(b, fill));
        root->_UpdateLink();
        marker->_GetRange()->_SetEditMode(PLV_EDITMODE_TOPIC);
    }
    template <class Item>
    Item* Attach(CPlvNeuron* topic, int fill)
    {
        auto* item = new Item;
        const int32_t count = topic->_GetSomaCount(0);
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, count > 1 ? topic->_GetSomaAt(count - 1) : nullptr, item);
        Give(item, ShapeValue{PRESENT_FILL_SOLID, 25, static_cast<uint8_t>(fill), 0});
        return item;
    }
    template <class Item>
    std::vector<int> Fills(const std::vector<Item*>& items)
    {
        std::vector<int> fills;
        for (Item* item : items)
            fills.push_back(Of(item).fill);
        return fills;
    }
    template <class Item>
    std::vector<int> Lines(const std::vector<Item*>& items)
    {
        std::vector<int> lines;
        for (Item* item : items)
            lines.push_back(Of(item).lineWidth);
        return lines;
    }
    void SelectBoundaries()
    {
        for (CPlvSomaBoundary* item : boundaries)
            ASSERT_TRUE(marker->_GetRange()->_SelectBoundary(item));
    }
    // Topic editing with the caret on the topic (not on an item), nothing selected.
    void CaretOn(CPlvNeuron* topic)
    {
        marker->_GetRange()->_CancelSelection(true);
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
        marker->_GetRange()->_SetTopicPos(&pos, 0);
    }

    CPlvBoundaryShapeHandler& boundary = *marker->_GetBoundaryShapeHandler();
    CPlvRelationshipShapeHandler& relationship = *marker->_GetRelationshipShapeHandler();
    std::vector<CPlvSomaBoundary*> boundaries;
    std::vector<CPlvSomaRelationship*> relationships;
};

TEST_F(SomaShapeTest, TheSelectedItemsAreReadAndAppliedAsOneGroup)
{
    SelectBoundaries();
    IKwzParameterSet* read = boundary._GetProperties();
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(Has(read, kShapeFillItem)) << "4, 4 and 6";
    EXPECT_TRUE(Has(read, kShapeLineWidthItem));
    CKwzParameterSet line = Line(60);
    ASSERT_TRUE(boundary._SetProperties(line.GetInterface()));
    EXPECT_EQ(Lines(boundaries), (std::vector<int>{60, 60, 60}));
    EXPECT_EQ(Fills(boundaries), (std::vector<int>{4, 4, 6}));
    EXPECT_EQ(Lines(relationships), (std::vector<int>{25, 25})) << "another kind";
    // The relationship handler serves relationships only.
    EXPECT_FALSE(relationship._SetProperties(line.GetInterface()));
    EXPECT_EQ(CKwzParameterSet(relationship._GetProperties(), true).GetItemCount(), 0);
}

TEST_F(SomaShapeTest, EachItemIsRecordedBeforeItChanges)
{
    SelectBoundaries();
    CKwzParameterSet fill = Fill(3);
    ASSERT_TRUE(boundary._SetProperties(fill.GetInterface()));
    ASSERT_EQ(Codes().size(), 4u);
    EXPECT_EQ(Codes()[0], 0x73656C74u);
    for (std::size_t i = 1; i < 4; ++i) {
        auto* item = Recorded<BoundaryShapeUndo>(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->topic, a);
        EXPECT_NE(item->item, nullptr);
    }
    // The one-topic apply records the topic's items as one.
    IPresentShapeCtx* context = drawing.CreateShapeCtx(nullptr);
    bool nothing = true;
    ASSERT_TRUE(context->SetParameterSet(fill.GetInterface(), &nothing));
    ASSERT_TRUE(relationship._SetPresentShape(root, b, nullptr, context));
    ASSERT_EQ(Codes().size(), 5u);
    EXPECT_EQ(Recorded<RelationshipShapeUndo>(4)->item, nullptr);
    EXPECT_EQ(Fills(relationships), (std::vector<int>{3, 3}));
    drawing.FreeShapeCtx(context);
}

TEST_F(SomaShapeTest, EditModesGateReadsAppliesAndPreviews)
{
    CKwzParameterSet fill = Fill(2);
    SelectTopics({a});
    EXPECT_FALSE(boundary._SetProperties(fill.GetInterface())) << "topics selected";
    EXPECT_FALSE(relationship._LivePreview(fill.GetInterface())) << "topics selected";
    CaretAt(a, 0, 0);
    EXPECT_EQ(boundary._GetProperties(), nullptr);
    EXPECT_FALSE(boundary._SetSnapshot());
    EXPECT_FALSE(relationship._SetProperties(fill.GetInterface()));
    marker->_GetRange()->_SetEditMode(PLV_EDITMODE_NONE);
    EXPECT_TRUE(boundary._SetProperties(fill.GetInterface()));
    EXPECT_EQ(Fills(boundaries), (std::vector<int>{4, 4, 6}));
    EXPECT_EQ(Fills(relationships), (std::vector<int>{4, 4}));
}

// Within a topic the first item is the reference: its sharers are not read again, and in
// an apply it takes the new shape first while every item that does not carry that new
// shape gets its own.
TEST_F(SomaShapeTest, TheReferenceRuleOverATopicsItems)
{
    CaretOn(a);
    int visits = 0;
    ASSERT_TRUE(boundary._DoScan(CountShapeVisit, reinterpret_cast<int64_t>(&visits), 0));
    EXPECT_EQ(visits, 2) << "the second boundary shares the first one's shape";
    IPresentShapeCtx* context = drawing.CreateShapeCtx(nullptr);
    bool nothing = true;
    CKwzParameterSet line = Line(70);
    ASSERT_TRUE(context->SetParameterSet(line.GetInterface(), &nothing));
    const int copies = drawing.copies;
    ASSERT_TRUE(boundary._SetPresentShape(root, a, nullptr, context));
    EXPECT_EQ(drawing.copies - copies, 3);
    EXPECT_EQ(Lines(boundaries), (std::vector<int>{70, 70, 70}));
    EXPECT_EQ(Fills(boundaries), (std::vector<int>{4, 4, 6}));
    // Now all carry what the reference takes: only the reference is visited.
    ASSERT_TRUE(boundary._SetPresentShape(root, a, nullptr, context));
    EXPECT_EQ(drawing.copies - copies, 5);
    EXPECT_FALSE(boundary._SetPresentShape(root, c, nullptr, context)) << "C has no boundary";
    drawing.FreeShapeCtx(context);
}

// A relationship selection naming another kind of item walks every relationship of that
// item's topic; the snapshot must keep the reference's sharers too, as the preview
// changes them.
TEST_F(SomaShapeTest, ReleasingAPreviewRestoresEveryItemItChanged)
{
    ASSERT_TRUE(marker->_GetRange()->_SelectRelationship(Attach<CPlvSomaBoundary>(b, 9)));
    const std::map<uint32_t, int> refs = drawing.table.refs;
    ASSERT_TRUE(relationship._SetSnapshot());
    EXPECT_EQ(relationship._GetPreviewbus()._GetItemCount(), 2);
    CKwzParameterSet fill = Fill(2);
    ASSERT_TRUE(relationship._LivePreview(fill.GetInterface()));
    EXPECT_EQ(Fills(relationships), (std::vector<int>{2, 2}));
    ASSERT_TRUE(relationship._ReleaseSnapshot(1));
    EXPECT_EQ(Fills(relationships), (std::vector<int>{4, 4}));
    ExpectRefs(refs);
    // Selected one by one, the boundaries come back too; without restore they keep the
    // preview.
    SelectBoundaries();
    ASSERT_TRUE(boundary._SetSnapshot());
    ASSERT_TRUE(boundary._LivePreview(fill.GetInterface()));
    ASSERT_TRUE(boundary._ReleaseSnapshot(1));
    EXPECT_EQ(Fills(boundaries), (std::vector<int>{4, 4, 6}));
    ASSERT_TRUE(boundary._SetSnapshot());
    ASSERT_TRUE(boundary._LivePreview(fill.GetInterface()));
    ASSERT_TRUE(boundary._ReleaseSnapshot(0));
    EXPECT_EQ(Fills(boundaries), (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(Undo().items.empty());
}

}  // namespace
