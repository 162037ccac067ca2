/*
 * Owns drawing library resources through two move-only holders, one for a shape context and one
 * for a list of shape ids. Each gives back what it holds on destruction and before it takes over
 * another's content, and a move leaves the source empty so that nothing is given back twice.
 */
#include "engine/undo/look/CPlvHeldShapes.h"

#include <new>
#include <utility>

#include "drawing/IPresentEngine.h"
#include "drawing/IPresentShapeHandler.h"
#include "drawing/PlvPresentEngineProc.h"
#include "drawing/PlvPresentShapes.h"

CPlvShapeCtxCopy::~CPlvShapeCtxCopy()
{
    Free();
}

CPlvShapeCtxCopy::CPlvShapeCtxCopy(CPlvShapeCtxCopy&& other) noexcept
    : m_context(std::exchange(other.m_context, nullptr))
{
}

CPlvShapeCtxCopy& CPlvShapeCtxCopy::operator=(CPlvShapeCtxCopy&& other) noexcept
{
    if (this != &other) {
        Free();
        m_context = std::exchange(other.m_context, nullptr);
    }
    return *this;
}

void CPlvShapeCtxCopy::Free()
{
    if (m_context == nullptr)
        return;
    if (IPresentEngine* engine = PlvGetPresentEngine())
        engine->FreeShapeCtx(m_context);
    m_context = nullptr;
}

bool CPlvShapeCtxCopy::Copy(const IPresentShapeCtx* context)
{
    // The old copy goes first, so a failure below leaves the holder empty and not with a stale
    // context.
    Free();
    IPresentEngine* engine = PlvGetPresentEngine();
    if (engine == nullptr || context == nullptr)
        return false;
    // The facade's copy only reads the context it is given.
    m_context = engine->CopyShapeCtx(const_cast<IPresentShapeCtx*>(context));
    return m_context != nullptr;
}

CPlvHeldShapeIDs::~CPlvHeldShapeIDs()
{
    ReleaseAll();
}

CPlvHeldShapeIDs::CPlvHeldShapeIDs(CPlvHeldShapeIDs&& other) noexcept : m_ids(std::exchange(other.m_ids, {})) {}

CPlvHeldShapeIDs& CPlvHeldShapeIDs::operator=(CPlvHeldShapeIDs&& other) noexcept
{
    if (this != &other) {
        ReleaseAll();
        m_ids = std::exchange(other.m_ids, {});
    }
    return *this;
}

void CPlvHeldShapeIDs::ReleaseAll()
{
    // One reference goes back per entry, so an id that was added twice is released twice.
    for (uint32_t id : m_ids)
        PlvReleaseShape(id);
    m_ids.clear();
}

bool CPlvHeldShapeIDs::Reserve(std::size_t count)
{
    try {
        m_ids.reserve(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CPlvHeldShapeIDs::Add(uint32_t id)
{
    if (IPresentShapeHandler* handler = PlvGetShapeHandler())
        handler->AddShapeRef(id);
    // With room reserved beforehand this push does not allocate, so it cannot throw after the
    // reference was taken.
    m_ids.push_back(id);
}
