// The items callouts comment on (boundaries and relationships). Their kind interface
// counts and walks the callouts of the item's topic that name the item by connect type
// and item id. They take the map master's defaults before their creation set, have no
// rectangle and no layout of their own (the layout computes their points with their
// topic's branch into their layout results), keep one diagram holder and report their
// present shape with the binary data they use.
#pragma once

#include <cstdint>

#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaDiagrams.h"
#include "engine/model/soma/CPlvSomaKind.h"

template <class Kind, uint32_t ConnectType>
class CPlvSomaCalloutTarget : public CPlvSomaKind<CPlvSoma, Kind> {
public:
    // ---- The kind interface's callouts -----------------------------------------------------
    int32_t GetCalloutCount() override
    {
        return PlvCountConnectedCallouts(this->_GetParentNeuron(), ConnectType, this->_GetItemID());
    }
    bool HasCallout() override { return GetCalloutCount() != 0; }
    CPlvNeuron* GetNextCalloutNeuron(int32_t* cursor) override
    {
        return PlvNextConnectedCalloutNeuron(this->_GetParentNeuron(), ConnectType, this->_GetItemID(), cursor);
    }

    // ---- The control ---------------------------------------------------------------------
    // The item's initialisation, the map master's defaults, then the creation set.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override
    {
        return this->_InitCtrlWithDefaults(ctx, set);
    }
    void _EnumBinData(IKwzShapeMapperCtx* mapper) override
    {
        CPlvSomaComponent::_EnumBinData(mapper);
        this->_EnumPresentShape(mapper);
    }
    CKwzRect _GetRect(int) override { return CKwzRect(0, 0, 0, 0); }
    CPlvDiagrams* _GetDiagrams() override { return &m_diagrams; }
    bool _Layout(CPlvSomaPlacement*, int32_t, int32_t, CKwzSize*, bool, void*) override { return true; }
    PlvMappingDataArray* _GetMappingDataArray() override { return &m_mappingData; }

protected:
    CPlvSomaDiagrams m_diagrams;
    PlvMappingDataArray m_mappingData;
};
