/*
 * Reads, swaps and rewrites shapes that callers hold as counted ids in the drawing engine's shape
 * table. A table entry is not edited in place: a ShapeEditor opens a context on a copy, a
 * parameter set is read from it or applied to it, and FindShape turns the changed copy back into
 * an id. Engine and handler are fetched anew by each call, so nothing is kept here between calls.
 */
#include "engine/styles/PlvMasterShapes.h"

#include "drawing/IPresentEngine.h"
#include "drawing/IPresentShapeCtx.h"
#include "drawing/IPresentShapeHandler.h"
#include "engine/shell/IPlvEngine.h"
#include "params/CKwzParameterSet.h"

namespace {

constexpr uint32_t kNoShape = 0xFFFFFFFF;

IPresentShapeHandler* ShapeHandler()
{
    IPresentEngine* engine = PlvGetPresentEngine();
    return engine != nullptr ? engine->GetShapeHandler() : nullptr;
}

// An editing context on a copy of the shape of an id, freed with the holder.
class ShapeEditor {
public:
    explicit ShapeEditor(uint32_t id) : m_engine(PlvGetPresentEngine())
    {
        IPresentShape* shape = PlvMasterGetShape(id);
        if (m_engine != nullptr && shape != nullptr)
            m_ctx = m_engine->CreateShapeCtx(shape);
    }
    ~ShapeEditor()
    {
        // m_engine needs no test of its own, because m_ctx is set only when the engine was there.
        if (m_ctx != nullptr)
            m_engine->FreeShapeCtx(m_ctx);
    }
    ShapeEditor(const ShapeEditor&) = delete;
    ShapeEditor& operator=(const ShapeEditor&) = delete;

    IPresentShapeCtx* Get() const { return m_ctx; }

private:
    IPresentEngine* m_engine;
    IPresentShapeCtx* m_ctx = nullptr;
};

}  // namespace

IPresentShape* PlvMasterGetShape(uint32_t id)
{
    IPresentShapeHandler* handler = ShapeHandler();
    return handler != nullptr ? handler->GetShape(id) : nullptr;
}

void PlvMasterMoveShapeRef(uint32_t& held, uint32_t id)
{
    if (IPresentShapeHandler* handler = ShapeHandler()) {
        // The new reference is taken first: if held and id are the same, releasing first could
        // drop the last reference to the shape.
        handler->AddShapeRef(id);
        handler->ReleaseShape(held);
    }
    held = id;
}

void PlvMasterReleaseShape(uint32_t id)
{
    IPresentShapeHandler* handler = ShapeHandler();
    if (handler != nullptr && id > 1)
        handler->ReleaseShape(id);
}

bool PlvMasterGetShapeSet(uint32_t id, CKwzParameterSet& set)
{
    ShapeEditor editor(id);
    return editor.Get() != nullptr && !set.IsEmpty() && editor.Get()->GetParameterSet(set.GetInterface());
}

bool PlvMasterSetShapeSet(uint32_t& held, CKwzParameterSet& set)
{
    ShapeEditor editor(held);
    bool unchanged = false;
    if (editor.Get() == nullptr || set.IsEmpty() || !editor.Get()->SetParameterSet(set.GetInterface(), &unchanged))
        return false;
    if (unchanged)
        return true;
    IPresentShapeHandler* handler = ShapeHandler();
    // The context exists only because a handler found the shape of held, so the handler is used
    // without a null test. The copy must still be open here, as FindShape works on its shape; the
    // editor frees it on return.
    const uint32_t id = handler->FindShape(editor.Get()->GetPresentShape());
    if (id == kNoShape)
        return false;
    handler->ReleaseShape(held);
    held = id;
    return true;
}
