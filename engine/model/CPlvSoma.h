// The base of the items attached to a topic (text boxes, pictures, markers, notes,
// relationships, callouts, boundaries and the other kinds). An item knows its topic and
// keeps one placement per view of its sheet.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/CPlvSomaComponent.h"
#include "engine/model/CPlvSomaPlacement.h"
#include "engine/model/IPlvSoma.h"

class CPlvNerve;
class CPlvNeuron;
class CPlvRootNerve;
class CPlvRootNerveCtx;
class IPlvSignManager;

// Modes of _AttachNerve.
inline constexpr int PLVSOMA_DETACHED = 1;
inline constexpr int PLVSOMA_ATTACHED = 2;

class CPlvSoma : public CPlvSomaComponent, public IPlvSoma {
public:
    CPlvSoma() = default;
    ~CPlvSoma() override;

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override;
    uint64_t Release() override;
    IPlvCtrl* GetCtrl() override;

    CPlvSoma* _AsSoma() override;
    CPlvNeuron* _GetOwnerNeuron() override;

    // The topic that owns the item, or null.
    CPlvNeuron* _GetParentNeuron() const { return m_parentNeuron; }

    // The item's notice that its topic was attached to (mode 2) or detached from
    // (mode 1) a branch container. An attached item belongs to the topic; a detached
    // one keeps its topic, so that undo can bring the two back together.
    virtual void _AttachNerve(CPlvRootNerveCtx* ctx, CPlvNerve* nerve, CPlvNeuron* topic, int mode, CPlvNeuron* owner);
    // A sign or resource changed; only text-marker and resource items act on it.
    virtual void _OnSignChange(IPlvSignManager* manager, const _GUID& sign, int32_t kind, int32_t change);
    virtual void _OnResourceChange(const void* data, uint32_t value);
    // Only relationships and callouts keep an unmatched state.
    virtual void _SetUnmatched(bool unmatched);
    // Only boundary items have a boundary type; 0 for the other kinds.
    virtual int32_t _GetBoundary() const;
    // Only icon and text markers follow their root branch container.
    virtual void _UpdateMarker(CPlvRootNerve* root, uint32_t flags);

    // The placement of a view; the placement of the next new view index is made on the
    // first request. Null for an index further on.
    CPlvSomaPlacement* _GetPlacement(int32_t view);
    int32_t _GetPlacementCount() const { return static_cast<int32_t>(m_placements.size()); }
    // Drops the placement of a view; dropping the last one frees the item's diagrams
    // as the sheet's views require.
    void _RemovePlacement(CPlvRootNerveCtx* ctx, int32_t view);
    // Frees the item's diagrams by mode (CPlvDiagrams::_FreeDiagrams).
    void _FreeDiagrams(uint32_t mode);

private:
    CPlvNeuron* m_parentNeuron = nullptr;
    std::vector<std::unique_ptr<CPlvSomaPlacement>> m_placements;
};
