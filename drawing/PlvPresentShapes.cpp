/*
 * Free functions and a small holder through which callers reach the drawing library's shape table.
 * The functions fetch the engine afresh on each call, so without one the lookups answer null or
 * kNoShape and releases do nothing.
 */
#include "drawing/PlvPresentShapes.h"

#include "drawing/IPresentEngine.h"
#include "drawing/IPresentShapeHandler.h"
#include "drawing/PlvPresentEngineProc.h"

namespace {
constexpr uint32_t kNoShape = 0xFFFFFFFF;
}  // namespace

IPresentShapeHandler* PlvGetShapeHandler()
{
    IPresentEngine* engine = PlvGetPresentEngine();
    return engine != nullptr ? engine->GetShapeHandler() : nullptr;
}

void PlvMoveShapeRef(uint32_t& held, uint32_t id)
{
    if (IPresentShapeHandler* handler = PlvGetShapeHandler()) {
        // The new id is counted before the old one is released, so moving a reference onto the
        // same id cannot let its count touch zero in between.
        handler->AddShapeRef(id);
        handler->ReleaseShape(held);
    }
    // Set even without a handler, when no count has changed.
    held = id;
}

IPresentShape* PlvGetShape(uint32_t id)
{
    IPresentShapeHandler* handler = PlvGetShapeHandler();
    return handler != nullptr ? handler->GetShape(id) : nullptr;
}

uint32_t PlvFindShape(IPresentShape* shape)
{
    IPresentShapeHandler* handler = PlvGetShapeHandler();
    return handler != nullptr && shape != nullptr ? handler->FindShape(shape) : kNoShape;
}

void PlvReleaseShape(uint32_t id)
{
    if (IPresentShapeHandler* handler = PlvGetShapeHandler())
        handler->ReleaseShape(id);
}

CPlvShapeCtxHolder::CPlvShapeCtxHolder(IPresentShape* shape) : m_engine(PlvGetPresentEngine())
{
    if (m_engine != nullptr && shape != nullptr)
        m_ctx = m_engine->CreateShapeCtx(shape);
}

CPlvShapeCtxHolder::~CPlvShapeCtxHolder()
{
    if (m_ctx != nullptr)
        m_engine->FreeShapeCtx(m_ctx);
}
