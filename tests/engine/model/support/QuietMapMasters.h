// A map master manager for the model tests that gives no styles: every question answers
// false or none. Test doubles derive from it and answer what their test looks at.
#pragma once

#include "engine/styles/IPlvMapMasterManager.h"

class QuietMapMasters : public IPlvMapMasterManager {
public:
    IPresentShape* _GetMasterFiberShape(uint32_t) override { return nullptr; }
    bool _GetNoteTextShape(uint32_t*, uint32_t*) override { return false; }
    bool _GetLockUserNameTextShape(uint32_t*, uint32_t*) override { return false; }
    bool _GetNeuronMasterType(const CPlvNeuron*, uint32_t*) override { return false; }
    bool _ApplyBoundaryMaster(CPlvSoma*) override { return false; }
    bool _ApplyRelationshipMaster(CPlvSoma*) override { return false; }
    bool _ApplyTextMarkerMaster(CPlvSoma*) override { return false; }
    bool _ApplyTopicMaster(CPlvNeuron*, CPlvNeuron*, uint32_t) override { return false; }
    bool _ApplyNoteTextShape(CPlvList*) override { return false; }
    bool DeriveFromStyleMap(bool, CPlvRootNerve*) override { return false; }
};
