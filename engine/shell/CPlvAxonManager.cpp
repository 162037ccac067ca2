#include "engine/shell/CPlvAxonManager.h"

#include "engine/shell/IPlvEngine.h"

bool CPlvAxonManager::CheckStateMask(const tagAxonCtx* ctx, uint32_t mask)
{
    if (m_engine == nullptr)
        return false;
    return m_engine->CheckAxonState(ctx != nullptr ? ctx->pMarker : nullptr, mask);
}
