/*
 * Passes state tests and site calls on to m_engine, answering false or 0 while none is set.
 */
#include "engine/shell/CPlvAxonManager.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/shell/IPlvEngine.h"
#include "params/IKwzAxon.h"

bool CPlvAxonManager::CheckStateMask(const tagAxonCtx* ctx, uint32_t mask)
{
    if (m_engine == nullptr)
        return false;
    // A missing context still reaches the engine, as a null marker, whereas _PauseLivewPreview
    // does nothing without one.
    return m_engine->CheckAxonState(ctx != nullptr ? PlvAsMarker(ctx->pMarker) : nullptr, mask);
}

int32_t CPlvAxonManager::ForwardToSite(uint32_t code, void* pointer, uint64_t word)
{
    return m_engine != nullptr ? m_engine->ForwardToSite(code, pointer, word) : 0;
}

void CPlvAxonManager::PauseLivewPreview(const tagAxonCtx* ctx, signed char pause)
{
    if (ctx != nullptr && ctx->pMarker != nullptr)
        ctx->pMarker->_AsMarker()->_PauseLivewPreview(pause);
}
