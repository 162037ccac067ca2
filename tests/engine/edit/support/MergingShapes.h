// A shape context of the drawing library that gathers, exchanges and applies the shape
// doubles' line and fill parts, and an engine that makes such contexts and shape copies
// (installed for its scope), for the presentation handlers' tests and benchmarks.
#pragma once

#include <cstdint>

#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/edit/support/NestedLineFill.h"
#include "tests/engine/model/support/PresentDoubles.h"

// The line and fill parts of a shape set.
inline constexpr uint32_t kLinePart = 0x7000;
inline constexpr uint32_t kFillPart = 0x7001;

// A shape context that gathers, exchanges and applies the doubles' line and fill parts;
// it also reads a line fill given in the drawing library's nested form.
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
    // A new context with this one's shape and part states, as an undo item keeps it.
    MergingShapeCtx* Copy() const
    {
        auto* copy = new MergingShapeCtx();
        copy->m_shape.value = m_shape.value;
        copy->m_line = m_line;
        copy->m_fill = m_fill;
        return copy;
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
        uint8_t lineFill = 0;
        uint64_t color = 0;
        if (ReadNestedLineFill(set, &lineFill, &color)) {
            m_shape.value.lineFill = lineFill;
            m_line = 0;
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
    IPresentShapeCtx* CopyShapeCtx(IPresentShapeCtx* ctx) override
    {
        if (ctx == nullptr)
            return nullptr;
        ++openCtxs;
        return static_cast<MergingShapeCtx*>(ctx)->Copy();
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
