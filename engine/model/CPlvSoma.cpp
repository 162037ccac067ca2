/*
 * Gives an attached item its identity as a control, its owning topic and its list of placements.
 * The reference calls go straight to CPlvCtrl, so both bases share one count. Placements are
 * indexed by view and grow one at a time on request; removing the last can also free the item's
 * diagrams.
 */
#include "engine/model/CPlvSoma.h"

#include "engine/layout/CPlvDiagrams.h"
#include "engine/model/CPlvRootNerveCtx.h"

CPlvSoma::~CPlvSoma() = default;

PRESULT CPlvSoma::QueryInterface(const _GUID& iid, void** object)
{
    return CPlvCtrl::QueryInterface(iid, object);
}

uint64_t CPlvSoma::AddRef()
{
    return CPlvCtrl::AddRef();
}

uint64_t CPlvSoma::Release()
{
    return CPlvCtrl::Release();
}

IPlvCtrl* CPlvSoma::GetCtrl()
{
    return this;
}

CPlvSoma* CPlvSoma::_AsSoma()
{
    return this;
}

CPlvNeuron* CPlvSoma::_GetOwnerNeuron()
{
    return m_parentNeuron;
}

void CPlvSoma::_AttachNerve(CPlvRootNerveCtx*, CPlvNerve*, CPlvNeuron* topic, int mode, CPlvNeuron*)
{
    if (mode == PLVSOMA_ATTACHED)
        m_parentNeuron = topic;
}

void CPlvSoma::_OnSignChange(IPlvSignManager*, const _GUID&, int32_t, int32_t) {}

void CPlvSoma::_OnResourceChange(const void*, uint32_t) {}

void CPlvSoma::_SetUnmatched(bool) {}

int32_t CPlvSoma::_GetBoundary() const
{
    return 0;
}

void CPlvSoma::_UpdateMarker(CPlvRootNerve*, uint32_t) {}

CPlvSomaPlacement* CPlvSoma::_GetPlacement(int32_t view)
{
    // An index equal to the count passes: with 2 placements, 2 appends a third and 3 gives null.
    if (view < 0 || view > _GetPlacementCount())
        return nullptr;
    if (view == _GetPlacementCount())
        m_placements.push_back(std::make_unique<CPlvSomaPlacement>());
    return m_placements[static_cast<size_t>(view)].get();
}

void CPlvSoma::_RemovePlacement(CPlvRootNerveCtx* ctx, int32_t view)
{
    if (view < 0 || view >= _GetPlacementCount())
        return;
    // Has to precede the erase, while the size still counts the view being dropped.
    if (m_placements.size() == 1 && ctx != nullptr) {
        const uint32_t mode = ctx->_GetDiagramFreeMode();
        if (mode != 0)
            _FreeDiagrams(mode);
    }
    // Later views move down one index; their placement objects stay at the same addresses.
    m_placements.erase(m_placements.begin() + view);
}

void CPlvSoma::_FreeDiagrams(uint32_t mode)
{
    if (CPlvDiagrams* diagrams = _GetDiagrams())
        diagrams->_FreeDiagrams(mode);
}
