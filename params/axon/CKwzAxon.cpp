/*
 * Base behaviour of a command: Bind must come first, as it supplies the context and info the other
 * methods read. The Do methods wrap the raw parameter set and call the matching On method, which a
 * derived command can replace. Only DoExecute needs an engine, because it runs inside an undo
 * group.
 */
#include "params/axon/CKwzAxon.h"

#include "engine/edit/IPlvMarkerCore.h"
#include "engine/shell/IPlvEngine.h"
#include "params/axon/CKwzAxonState.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Closes the undo group that BeginAxon opened, however the run ends.
class AxonUndoGroup {
public:
    AxonUndoGroup(IPlvEngine* engine, const tagAxonCtx* ctx) : m_engine(engine), m_sheetId(engine->BeginAxon(ctx)) {}
    // A copy would call EndAxon a second time for the same group.
    AxonUndoGroup(const AxonUndoGroup&) = delete;
    AxonUndoGroup& operator=(const AxonUndoGroup&) = delete;
    ~AxonUndoGroup() { m_engine->EndAxon(m_sheetId); }

private:
    IPlvEngine* m_engine;
    uint32_t m_sheetId;
};

}  // namespace

bool CKwzAxon::Bind(IKwzAxonManager* manager, const tagAxonCtx* ctx, AxonInfo* info)
{
    m_pManager = manager;
    // The context is copied, so the caller's may be a temporary; the manager and info are kept as
    // pointers and must outlive their use here.
    m_ctx = *ctx;
    m_pInfo = info;
    return OnBind();
}

bool CKwzAxon::IsEnabled()
{
    if (!m_pInfo || !m_pInfo->pfnUpdateState)
        return true;
    CKwzAxonState state(AXON_QUERY_ENABLE);
    // A false result means the callback gave no answer, which counts as enabled. The disabled bit
    // set by SetDisabled is not consulted here.
    if (!m_pInfo->pfnUpdateState(m_pManager, &m_ctx, &state))
        return true;
    return state.GetEnable() != 0;
}

void CKwzAxon::SetDisabled(bool disabled)
{
    if (!m_pInfo)
        return;
    // The bit sits in the AxonInfo record, not in this object, so it applies to every command
    // bound to the same record.
    if (disabled)
        m_pInfo->uStateMask |= AXON_STATE_DISABLED;
    else
        m_pInfo->uStateMask &= ~AXON_STATE_DISABLED;
}

bool CKwzAxon::IsDisabled()
{
    return m_pInfo && (m_pInfo->uStateMask & AXON_STATE_DISABLED) != 0;
}

IPlvEngine* CKwzAxon::_GetEngine() const
{
    return m_ctx.pMarker ? m_ctx.pMarker->_GetEngine() : nullptr;
}

IPlvSheet* CKwzAxon::_GetSheet() const
{
    return PlvGetAxonSheet(&m_ctx);
}

IPlvView* CKwzAxon::_GetView() const
{
    return m_ctx.pMarker ? m_ctx.pMarker->_GetView() : nullptr;
}

bool CKwzAxon::OnInitialize(CKwzParameterSet&)
{
    return true;
}

int32_t CKwzAxon::OnAsk(CKwzParameterSet&)
{
    return 1;
}

bool CKwzAxon::OnExecute(CKwzParameterSet&)
{
    return true;
}

bool CKwzAxon::OnQuery(void*)
{
    return false;
}

bool CKwzAxon::DoInitialize(IKwzParameterSet* set)
{
    CKwzParameterSet wrapper(set, true);
    return OnInitialize(wrapper);
}

int32_t CKwzAxon::DoAsk(IKwzParameterSet* set)
{
    CKwzParameterSet wrapper(set, true);
    return OnAsk(wrapper);
}

bool CKwzAxon::DoExecute(IKwzParameterSet* set)
{
    IPlvEngine* engine = _GetEngine();
    if (!engine)
        return false;
    CKwzParameterSet wrapper(set, true);
    // Declared after the wrapper so that it is destroyed first: EndAxon runs while the wrapper
    // still exists, and also when OnExecute answers false.
    AxonUndoGroup group(engine, &m_ctx);
    return OnExecute(wrapper);
}

IPlvMarkerCore* PlvGetAxonMarker(const tagAxonCtx* ctx)
{
    return ctx ? ctx->pMarker : nullptr;
}

IPlvSheet* PlvGetAxonSheet(const tagAxonCtx* ctx)
{
    IPlvMarkerCore* marker = PlvGetAxonMarker(ctx);
    return marker ? marker->_GetSheet() : nullptr;
}
