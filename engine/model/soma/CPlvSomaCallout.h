// A callout ('#so>'): ties a callout topic, an ordinary topic of the callout kind, to a
// boundary or a relationship of the topic that holds the item. It names the callout
// topic by instance GUID, looked up on first use; it has no diagram and no layout
// result of its own: the layout places the callout topic beside what it comments on.
#pragma once

#include <cstdint>

#include "engine/model/soma/CPlvCalloutConnect.h"

// Record of the callout's fields.
inline constexpr uint32_t PLVSOMACALLOUT_RECORD = 86;
// Parameter items: the callout topic, the connected topic, the connected item's id.
inline constexpr uint32_t PLVCALLOUT_ITEM_NEURON = 0x4000;
inline constexpr uint32_t PLVCALLOUT_ITEM_CONNECT_NEURON = 0x4001;
inline constexpr uint32_t PLVCALLOUT_ITEM_CONNECT_SOMA = 0x4002;

class CPlvSomaCallout : public CPlvCalloutConnect {
public:
    static const PLVCTRLINFO* _ClassInfo();

    // Connect type 0, no references.
    CPlvSomaCallout();
    ~CPlvSomaCallout() override;

    // ---- The control ---------------------------------------------------------------------
    const PLVCTRLINFO* _GetCtrlInfo() const override { return _ClassInfo(); }
    // The item's initialisation with the set, then the references the set carries.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // A copy with the same references, looked up anew.
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // The references; the connected ones only while the callout has a topic.
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet& set) override;
    // Record 86 after the item's records.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // "m:somaCallout" with "m:element" and "m:calloutConnect".
    void _XMLArchive(CKwzXMLBlock& block) override;
    // No references, connect type word 0.
    void _Reset(CPlvRootNerveCtx* ctx) override;
    CKwzRect _GetRect(int) override { return CKwzRect(0, 0, 0, 0); }
    CPlvDiagrams* _GetDiagrams() override { return nullptr; }
    bool _Layout(CPlvSomaPlacement*, int32_t, int32_t, CKwzSize*, bool, void*) override { return true; }
    void _CreateMappingData() override {}
    PlvMappingDataArray* _GetMappingDataArray() override { return nullptr; }
    void _SetUnmatched(int mark) override { m_unmatched = mark; }

    // ---- The callout's own -----------------------------------------------------------------
    // The callout topic; null for a null GUID or when the tree holds none.
    CPlvNeuron* _GetCalloutNeuron();
    bool _ResolveCalloutNeuron();
    const _GUID& _GetCalloutUUID() const { return m_calloutUUID; }
    // Drops the cached callout topic.
    void _SetCalloutUUID(const _GUID& guid);
    int _GetUnmatched() const { return m_unmatched; }

private:
    void _LoadCalloutNeuron(const CKwzParameterSet& set);
    void _LoadConnectNeuron(const CKwzParameterSet& set);
    void _LoadConnectSoma(const CKwzParameterSet& set);

    CPlvNeuron* m_calloutNeuron = nullptr;
    _GUID m_calloutUUID{};
    int32_t m_unmatched = 0;
};

// The callouts of the topic that comment on its item of that connect type and item id,
// in the order of the topic's items.
int32_t PlvCountConnectedCallouts(CPlvNeuron* topic, uint32_t type, uint32_t instID);
// The callout topic of the cursor-th of them (1-based); the cursor moves on, 0 after
// the last. A cursor outside 1 to the count gives null and 0; a callout topic that
// cannot be found gives null and leaves the cursor.
CPlvNeuron* PlvNextConnectedCalloutNeuron(CPlvNeuron* topic, uint32_t type, uint32_t instID, int32_t* cursor);
