// Doubles around the relationship motions, shared by their tests and benchmarks: the undo
// layer installed for a scope, a designer whose figures carry the connection sites the
// caller gives, and a facade engine whose shape contexts exchange a format item.
#pragma once

#include <cstdint>
#include <vector>

#include "drawing/IPresentShapeCtx.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/layout/PlvCalloutTail.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/engine/support/ScopedUndoLayer.h"
#include "tests/engine/view/support/MotionDoubles.h"

// The scripted gesture with figures of 3200 × 1600 units that carry the given sites.
class SiteDesigner : public ScriptedDesigner {
public:
    using ScriptedDesigner::ScriptedDesigner;
    int64_t FirstConnectSite(IPresentObject*) override { return sites.empty() ? 0 : 1; }
    tagPOINT NextConnectSite(IPresentObject*, int64_t* cursor) override
    {
        if (*cursor < 1 || *cursor > static_cast<int64_t>(sites.size())) {
            *cursor = 0;
            return {};
        }
        const CKwzPoint at = sites[static_cast<size_t>(*cursor - 1)];
        *cursor = *cursor < static_cast<int64_t>(sites.size()) ? *cursor + 1 : 0;
        return at;
    }
    int32_t GetConnectSiteCount(IPresentObject*) override { return static_cast<int32_t>(sites.size()); }
    tagPOINT SnapToOutline(IPresentObject*, int64_t x, int64_t y) override
    {
        CKwzPoint edge(x, y);
        _ClipPointToRect(x, y, CKwzRect(0, 0, 3200, 1600), &edge);
        return edge;
    }

    std::vector<CKwzPoint> sites;
};

// A shape context of the real facade whose parameter-set exchange carries one format
// item: a format read from a shape is taken again by the context of another shape, and
// the shape it gives is the real shape.
class FormatCtx : public PlvUncounted<IPresentShapeCtx> {
public:
    static constexpr uint32_t kFormatItem = 0x7F00;

    FormatCtx(IPresentEngine* engine, IPresentShapeCtx* real) : m_engine(engine), m_real(real) {}
    ~FormatCtx() override { m_engine->FreeShapeCtx(m_real); }
    FormatCtx(const FormatCtx&) = delete;
    FormatCtx& operator=(const FormatCtx&) = delete;

    IPresentShapeCtx* Real() const { return m_real; }
    void SetPropertyStates(uint8_t state) override { m_real->SetPropertyStates(state); }
    void ReservedA() override {}
    void SetPropertyState(uint32_t property, uint8_t state) override { m_real->SetPropertyState(property, state); }
    IPresentShape* GetPresentShape() override { return m_real->GetPresentShape(); }
    bool Assign(IPresentShape* shape) override { return m_real->Assign(shape); }
    bool GetParameterSet(IKwzParameterSet* set) override
    {
        return CKwzParameterSet(set, true).SetInt(kFormatItem, 4, 1);
    }
    bool SetParameterSet(IKwzParameterSet* set, bool* nothingFound) override
    {
        *nothingFound = !CKwzParameterSet(set, true).ItemExist(kFormatItem);
        return true;
    }
    void ApplyTo(IPresentShape* target) override { m_real->ApplyTo(target); }
    void AssignLineFill(IPresentShape* source) override { m_real->AssignLineFill(source); }
    void Merge(IPresentShape* shape) override { m_real->Merge(shape); }
    bool IsMatch(IPresentShape* shape) override { return m_real->IsMatch(shape); }
    bool Serialize(CKwzDataBlock* block) override { return m_real->Serialize(block); }

private:
    IPresentEngine* m_engine;
    IPresentShapeCtx* m_real;
};

// The real facade engine for shapes (with the format contexts), the site designer for
// everything else.
class SitePresentEngine : public PresentEngineDouble {
public:
    explicit SitePresentEngine(IPresentEngine* real) : m_real(real) {}
    IPresentShapeHandler* GetShapeHandler() override { return m_real->GetShapeHandler(); }
    IPresentShapeCtx* CopyShapeCtx(IPresentShapeCtx* ctx) override
    {
        IPresentShapeCtx* copy = ctx != nullptr ? m_real->CopyShapeCtx(static_cast<FormatCtx*>(ctx)->Real()) : nullptr;
        return copy != nullptr ? new FormatCtx(m_real, copy) : nullptr;
    }
    IPresentShapeCtx* CreateShapeCtx(IPresentShape* shape) override
    {
        IPresentShapeCtx* made = m_real->CreateShapeCtx(shape);
        return made != nullptr ? new FormatCtx(m_real, made) : nullptr;
    }
    void FreeShapeCtx(IPresentShapeCtx* ctx) override { delete static_cast<FormatCtx*>(ctx); }
    IPresentShape* CreateShape(IPresentShape* shape) override { return m_real->CreateShape(shape); }
    void FreeShape(IPresentShape* shape) override { m_real->FreeShape(shape); }
    IPresentColorCtx* GetColorCtx() override { return m_real->GetColorCtx(); }

private:
    IPresentEngine* m_real;
};
