// The style set of a sheet as the user interface edits it: the topic masters by master
// type and level, the boundary, relationship and note styles, each exchanged as a
// parameter set. An operation on a type or level without a master answers false.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IKwzParameterSet;

class IPlvMapMaster : public IUnknown {
public:
    // 0 for a type outside 0 to 4.
    virtual uint32_t GetLevelCount(uint32_t type) = 0;
    virtual bool GetTopicMasterSet(uint32_t type, uint32_t level, IKwzParameterSet* set) = 0;
    // With testOnly, true for an existing master and nothing changes.
    virtual bool SetTopicMasterSet(bool testOnly, uint32_t type, uint32_t level, IKwzParameterSet* set) = 0;
    virtual bool GetNeuronFormSet(uint32_t type, uint32_t level, IKwzParameterSet* set) = 0;
    virtual bool SetNeuronFormSet(uint32_t type, uint32_t level, IKwzParameterSet* set) = 0;
    virtual bool GetNeuronShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) = 0;
    virtual bool SetNeuronShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) = 0;
    virtual bool GetFiberShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) = 0;
    virtual bool SetFiberShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) = 0;
    virtual bool GetCharShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) = 0;
    virtual bool SetCharShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) = 0;
    virtual bool GetParaShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) = 0;
    virtual bool SetParaShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) = 0;
    virtual bool GetBoundaryShapeSet(IKwzParameterSet* set) = 0;
    virtual bool SetBoundaryShapeSet(IKwzParameterSet* set) = 0;
    virtual bool GetRelationshipShapeSet(IKwzParameterSet* set) = 0;
    virtual bool SetRelationshipShapeSet(IKwzParameterSet* set) = 0;
    virtual bool GetNoteCharShapeSet(IKwzParameterSet* set) = 0;
    virtual bool SetNoteCharShapeSet(IKwzParameterSet* set) = 0;
    virtual bool GetNoteParaShapeSet(IKwzParameterSet* set) = 0;
    virtual bool SetNoteParaShapeSet(IKwzParameterSet* set) = 0;
    // Appends a default master (taking the set when given) as the type's last level.
    virtual bool AddLevelMaster(bool testOnly, uint32_t type, uint32_t level, IKwzParameterSet* set) = 0;
    // Removes the levels from level (at least 1) to the last.
    virtual bool RemoveLevelMaster(bool testOnly, uint32_t type, uint32_t level) = 0;

protected:
    ~IPlvMapMaster() override = default;
};
