// The drawing library's part of the presentation handlers' tests: a shape context that
// gathers, exchanges and applies the shape doubles' line and fill parts, an engine that
// makes such contexts and shape copies, and a sheet fixture whose topics and items are
// given shapes of the doubles' table by value.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/edit/IPlvPresentShapeHandler.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/undo/PlvLookUndoItems.h"
#include "tests/engine/edit/support/TextHandlerKit.h"
#include "tests/engine/model/support/PresentDoubles.h"

// The line and fill parts of a shape set.
inline constexpr uint32_t kLinePart = 0x7000;
inline constexpr uint32_t kFillPart = 0x7001;

// A shape context that gathers, exchanges and applies the doubles' line and fill parts.
class MergingShapeCtx : public PlvUncounted<IPresentShapeCtx> {
public:
    void SetPropertyStates(uint8_t state) override { m_line = m_fill = state; }
    void ReservedA() override {}
    void SetPropertyState(uint32_t property, uint8_t state) override
    {
        if (property == kLinePart)
            m_line = state;
        else if (property == kFillPart)
            m_fill = state;
    }
    IPresentShape* GetPresentShape() override { return &m_shape; }
    bool Assign(IPresentShape* shape) override
    {
        m_shape.value = Value(shape);
        return true;
    }
    bool GetParameterSet(IKwzParameterSet* set) override
    {
        CKwzParameterSet out(set, true);
        out.RemoveAll(out.GetSetID());
        if (m_line == 0 && (!out.SetInt(kShapeLineFillItem, 2, m_shape.value.lineFill) ||
                            !out.SetInt(kShapeLineWidthItem, 4, m_shape.value.lineWidth)))
            return false;
        return m_fill != 0 || out.SetInt(kShapeFillItem, 2, m_shape.value.fill);
    }
    bool SetParameterSet(IKwzParameterSet* set, bool* nothingFound) override
    {
        CKwzParameterSet in(set, true);
        *nothingFound = true;
        if (in.ItemExist(kShapeLineWidthItem)) {
            m_shape.value.lineWidth = in.GetInt(kShapeLineWidthItem);
            m_line = 0;
            *nothingFound = false;
        }
        if (in.ItemExist(kShapeFillItem)) {
            m_shape.value.fill = static_cast<uint8_t>(in.GetInt(kShapeFillItem));
            m_fill = 0;
            *nothingFound = false;
        }
        return true;
    }
    void ApplyTo(IPresentShape* target) override
    {
        ShapeValue& to = static_cast<TestShape*>(target)->value;
        if (m_line == 0) {
            to.lineFill = m_shape.value.lineFill;
            to.lineWidth = m_shape.value.lineWidth;
        }
        if (m_fill == 0)
            to.fill = m_shape.value.fill;
    }
    void AssignLineFill(IPresentShape*) override {}
    void Merge(IPresentShape* shape) override
    {
        const ShapeValue& other = Value(shape);
        Step(m_line, m_shape.value.lineWidth == other.lineWidth && m_shape.value.lineFill == other.lineFill, [&] {
            m_shape.value.lineFill = other.lineFill;
            m_shape.value.lineWidth = other.lineWidth;
        });
        Step(m_fill, m_shape.value.fill == other.fill, [&] { m_shape.value.fill = other.fill; });
    }
    bool IsMatch(IPresentShape*) override { return false; }
    bool Serialize(CKwzDataBlock*) override { return false; }

private:
    static const ShapeValue& Value(IPresentShape* shape) { return static_cast<TestShape*>(shape)->value; }
    template <class Take>
    static void Step(uint8_t& state, bool equal, Take take)
    {
        if (state == 1) {
            take();
            state = 0;
        } else if (state == 0 && !equal) {
            state = 2;
        }
    }

    TestShape m_shape{ShapeValue{}};
    uint8_t m_line = 1;
    uint8_t m_fill = 1;
};

class MergingPresentEngine : public ScopedPresentEngine {
public:
    IPresentShapeCtx* CreateShapeCtx(IPresentShape* shape) override
    {
        ++openCtxs;
        auto* ctx = new MergingShapeCtx();
        if (shape != nullptr)
            ctx->Assign(shape);
        return ctx;
    }
    void FreeShapeCtx(IPresentShapeCtx* ctx) override
    {
        --openCtxs;
        delete static_cast<MergingShapeCtx*>(ctx);
    }
    IPresentShape* CreateShape(IPresentShape* shape) override
    {
        ++copies;
        return new TestShape(static_cast<TestShape*>(shape)->value);
    }
    void FreeShape(IPresentShape* shape) override { delete static_cast<TestShape*>(shape); }

    // The shapes copied so far: one per thing an apply changes.
    int copies = 0;
};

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

// 'bups' and 'rsps', recording the topic and item they were made for.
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
        CKwzParameterSet set(KwzCreateParameterSet(PLV_PRESENTSHAPE_SET), false);
        EXPECT_TRUE(set.SetInt(kShapeFillItem, 2, fill));
        return set;
    }
    static CKwzParameterSet Line(int32_t width)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLV_PRESENTSHAPE_SET), false);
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
    static IPlvUndoItemSomaShape* NewBoundaryShape() { return new BoundaryShapeUndo(); }
    static IPlvUndoItemSomaShape* NewRelationshipShape() { return new RelationshipShapeUndo(); }
    static PLVLOOKUNDOMAKER LookMakers()
    {
        PLVLOOKUNDOMAKER makers;
        makers.newPresentShape = NewPresentShape;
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
