// The sheet fixture of the presentation handlers' tests: topics and items given shapes
// of the doubles' table by value, the merging shape engine installed, and recording
// 'prsh', 'pips', 'bups' and 'rsps' makers.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/edit/IPlvPresentShapeHandler.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/undo/PlvLookUndoItems.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/MergingShapes.h"
#include "tests/engine/edit/support/TextHandlerKit.h"

// 'prsh', recording the run it was made for.
class PresentShapeUndo : public TextShapeItem<IPlvUndoItemPresentShape, 0x70727368> {
public:
    bool _Init(IPlvMarker*, CPlvNerve*, CPlvNeuron* from, CPlvNeuron* to, int presentType,
               const IPresentShapeCtx*) override
    {
        first = from;
        last = to;
        type = presentType;
        return s_initAnswer;
    }
    CPlvNeuron* first = nullptr;
    CPlvNeuron* last = nullptr;
    int type = -1;
};

// 'pips', 'bups' and 'rsps', recording the topic and item they were made for.
template <uint32_t Code>
class SomaShapeUndo : public TextShapeItem<IPlvUndoItemSomaShape, Code> {
public:
    bool _Init(IPlvMarker*, CPlvNerve*, CPlvNeuron* of, CPlvSoma* which, const IPresentShapeCtx*) override
    {
        topic = of;
        item = which;
        return TextShapeItem<IPlvUndoItemSomaShape, Code>::s_initAnswer;
    }
    CPlvNeuron* topic = nullptr;
    CPlvSoma* item = nullptr;
};
using PictureShapeUndo = SomaShapeUndo<0x70697073>;
using BoundaryShapeUndo = SomaShapeUndo<0x62757073>;
using RelationshipShapeUndo = SomaShapeUndo<0x72737073>;

// The sheet of TextHandlerTest with the shape doubles installed; topics and items given
// shapes here drop them again before the table goes.
class PresentShapeTest : public TextHandlerTest {
protected:
    ~PresentShapeTest() override
    {
        for (const auto& [topic, type] : m_givenTopics)
            topic->_SetPresentShapeID(type, 0, false);
        for (CPlvSoma* item : m_givenItems)
            item->_SetPresentShapeID(0, false);
    }
    // The topic's shape of the present type takes the value.
    void Give(CPlvNeuron* topic, const ShapeValue& value, int type = 0)
    {
        const uint32_t id = drawing.table.Find(value);
        topic->_SetPresentShapeID(type, id, false);
        drawing.table.ReleaseShape(id);
        m_givenTopics.emplace_back(topic, type);
    }
    void Give(CPlvSoma* item, const ShapeValue& value)
    {
        const uint32_t id = drawing.table.Find(value);
        item->_SetPresentShapeID(id, false);
        drawing.table.ReleaseShape(id);
        m_givenItems.push_back(item);
    }
    const ShapeValue& Of(CPlvNeuron* topic, int type = 0)
    {
        return drawing.table.Value(topic->_GetPresentShapeID(type));
    }
    const ShapeValue& Of(CPlvSoma* item) { return drawing.table.Value(item->_GetPresentShapeID()); }
    // A shape set that specifies only the fill (only the line width).
    static CKwzParameterSet Fill(int32_t fill)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SHAPE), false);
        EXPECT_TRUE(set.SetInt(kShapeFillItem, 2, fill));
        return set;
    }
    static CKwzParameterSet Line(int32_t width)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SHAPE), false);
        EXPECT_TRUE(set.SetInt(kShapeLineWidthItem, 4, width));
        return set;
    }
    static bool Has(IKwzParameterSet* set, uint32_t id) { return CKwzParameterSet(set, true).ItemExist(id); }
    // The shape table's references are what they were.
    void ExpectRefs(const std::map<uint32_t, int>& before)
    {
        for (const auto& [id, count] : drawing.table.refs)
            EXPECT_EQ(count, before.count(id) != 0 ? before.at(id) : 0) << "id " << id;
    }

    static IPlvUndoItemPresentShape* NewPresentShape() { return new PresentShapeUndo(); }
    static IPlvUndoItemSomaShape* NewPictureShape() { return new PictureShapeUndo(); }
    static IPlvUndoItemSomaShape* NewBoundaryShape() { return new BoundaryShapeUndo(); }
    static IPlvUndoItemSomaShape* NewRelationshipShape() { return new RelationshipShapeUndo(); }
    static PLVLOOKUNDOMAKER LookMakers()
    {
        PLVLOOKUNDOMAKER makers;
        makers.newPresentShape = NewPresentShape;
        makers.newPictureShape = NewPictureShape;
        makers.newBoundaryShape = NewBoundaryShape;
        makers.newRelationshipShape = NewRelationshipShape;
        return makers;
    }
    template <class Item>
    Item* Recorded(std::size_t index)
    {
        return index < Undo().items.size() ? dynamic_cast<Item*>(Undo().items[index]) : nullptr;
    }

    MergingPresentEngine drawing;
    PlvLookUndoMaker::Scoped lookMaker{LookMakers()};

private:
    std::vector<std::pair<CPlvNeuron*, int>> m_givenTopics;
    std::vector<CPlvSoma*> m_givenItems;
};

// A scan callback that counts its visits in the int whose address is its argument.
inline signed char CountShapeVisit(IPresentShape*, IPlvPresentShapeHandler*, int64_t visits)
{
    ++*reinterpret_cast<int*>(visits);
    return 1;
}
