#include "engine/shell/core/CPlvAxonManager.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/select/caret/CPlvCaret.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/core/PlvCheckAxonState.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvView.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/PlvAxonIDs.h"

namespace {

// Counts a step under way for its lifetime, however it ends.
class CheckedRun {
public:
    explicit CheckedRun(int32_t& count) : m_count(count) { ++m_count; }
    CheckedRun(const CheckedRun&) = delete;
    CheckedRun& operator=(const CheckedRun&) = delete;
    ~CheckedRun() { --m_count; }

private:
    int32_t& m_count;
};

}  // namespace

bool CPlvAxonManager::CheckStateMask(const tagAxonCtx* ctx, uint32_t mask)
{
    if (m_engine == nullptr)
        return false;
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

int32_t CPlvAxonManager::_ExecuteStep(const tagAxonCtx* ctx, AxonInfo* row, IKwzParameterSet* set)
{
    // The state mask decides what menus offer; this one bit also holds for every other way
    // a command arrives (motions, panels, the host's calls), so a held book stays as it is.
    IPlvMarker* marker = ctx != nullptr ? PlvAsMarker(ctx->pMarker) : nullptr;
    if (m_checkedRuns == 0 && marker != nullptr && (row->uStateMask & PLV_AXON_READONLY_OK) == 0 &&
        marker->_IsReadOnly())
        return AXON_RUN_FAILED;
    // The scrolls of the view leave the window where they put it.
    const bool scroll = row->uID >= PLVCARET_CMD_SCROLL_LEFT && row->uID <= PLVCARET_CMD_SCROLL_TO_CARET;
    IPlvMapView* view =
        m_checkedRuns == 0 && marker != nullptr && !scroll ? dynamic_cast<IPlvMapView*>(marker->_GetView()) : nullptr;
    if (view != nullptr)
        view->_CommandRuns(true);
    if (view != nullptr && (row->uID == PLVAXON_UNDO || row->uID == PLVAXON_REDO))
        view->_SelectionFallsBack();
    int32_t result = 0;
    {
        const CheckedRun counted(m_checkedRuns);
        result = CKwzAxonManager::_ExecuteStep(ctx, row, set);
    }
    if (view != nullptr)
        view->_CommandRuns(false);
    return result;
}
