// The map master manager of a sheet: owns the sheet's map master, chooses the master
// of each topic by its kind, growth family and depth, writes it into the topic where
// the user has not changed what it sets, gives new items their defaults and rebuilds
// the map master from a style map.
#pragma once

#include <cstdint>

#include "engine/styles/IPlvMapMasterManager.h"
#include "engine/styles/masters/CPlvMapMaster.h"

class CKwzDataBlock;
class CKwzParameterSet;
class CKwzXMLBlock;
class CPlvRootNerve;
class CPlvRootNerveCtx;
class IPlvSheetMap;
class IKwzShapeMapperCtx;

// The master a topic is given: type, level in the type's table, and the node level the
// topic takes.
struct PLVMASTERCHOICE {
    uint32_t type = PLVMASTER_TOPIC;
    uint32_t level = 0;
    uint32_t nodeLevel = 0;
};

// What a topic hands down to the topics styled below it: its effective kind, the master
// type it takes and whether it grows as an org chart.
struct PLVMASTERLINEAGE {
    uint32_t kind = 0;
    uint32_t type = PLVMASTER_TOPIC;
    bool orgChart = false;
};

// The deviations of a topic from a master, measured before the master is applied: an
// aspect that deviates is left as the topic has it.
struct PLVMASTERDEVIATION {
    bool form = false;
    bool shape = false;
    bool subtext = false;
    bool textShape = false;
    bool size = false;

    PLVMASTEROVERRIDE All() { return {&form, &shape, &subtext, &textShape, &size}; }
    PLVMASTEROVERRIDE Text() { return {nullptr, nullptr, &subtext, &textShape, nullptr}; }
    PLVMASTEROVERRIDE FormAndText() { return {&form, nullptr, &subtext, &textShape, nullptr}; }
};

class CPlvMapMasterManager : public IPlvMapMasterManager {
public:
    CPlvMapMasterManager() = default;
    ~CPlvMapMasterManager() override = default;
    CPlvMapMasterManager(const CPlvMapMasterManager&) = delete;
    CPlvMapMasterManager& operator=(const CPlvMapMasterManager&) = delete;

    // Binds the sheet's root context and gives the map master its defaults.
    bool _Init(CPlvRootNerveCtx* ctx);
    bool _Reset() { return m_master._Reset(); }
    bool _Copy(const CPlvMapMasterManager& other) { return m_master._Copy(other.m_master); }
    void _CollectShapeIDs(IKwzShapeMapperCtx& mapper) const { m_master._CollectShapeIDs(mapper); }
    bool _Serialize(CKwzDataBlock& block) { return m_master._Serialize(block); }
    void _SerializePLVX(CKwzXMLBlock& block) { m_master._SerializePLVX(block); }
    CPlvMapMaster& _GetMapMaster() { return m_master; }
    // Null until _Init.
    CPlvRootNerve* _GetRootNerve() const;

    // ---- What the topics and items ask --------------------------------------------------------
    IPresentShape* _GetMasterFiberShape(uint32_t type) override;
    bool _GetNoteTextShape(uint32_t* charShapeID, uint32_t* paraShapeID) override;
    bool _GetLockUserNameTextShape(uint32_t* charShapeID, uint32_t* paraShapeID) override;
    bool _GetNeuronMasterType(const CPlvNeuron* topic, uint32_t* type) override;
    bool _ApplyBoundaryMaster(CPlvSoma* item) override;
    bool _ApplyRelationshipMaster(CPlvSoma* item) override;
    bool _ApplyTextMarkerMaster(CPlvSoma* item) override;
    bool _ApplyTopicMaster(CPlvNeuron* parent, CPlvNeuron* topic, uint32_t flags) override;
    bool _ApplyNoteTextShape(CPlvList* list) override;
    bool DeriveFromStyleMap(bool testOnly, CPlvRootNerve* source) override;

    // ---- Choosing a master ----------------------------------------------------------------------
    // The type and node level a topic of the kind and own growth direction gets under
    // the parent, worked out from the parent's own values and the master it was given.
    PLVMASTERCHOICE _DeriveMasterType(const CPlvNeuron* parent, uint32_t kind, uint32_t growthDir) const;
    // The topic's lineage. What the topic does not set itself (a kind of 0, a growth
    // direction of 0) it has from above, as the master it was styled with records it:
    // the lineage is read without walking up the map, so styling every topic of a deep
    // map costs time in proportion to its topics. A topic of a map that has no master
    // yet is read from the topics above it.
    PLVMASTERLINEAGE _GetLineage(const CPlvNeuron* topic) const;
    // The choice, derived from the parent or continued from its master info as the
    // flags and the parent say; the level is one the type's table has.
    PLVMASTERCHOICE _GetMasterTypeAndLevel(const CPlvNeuron* parent, uint32_t kind, uint32_t growthDir,
                                           uint32_t flags) const;
    // The character and paragraph shape sets new text takes: of the master a new child
    // of the topic (of its kind) would get for type -1, else of level 1 of the type.
    // False without that master or when a set cannot be filled.
    bool _GetMasterTextShapeSets(const CPlvNeuron* topic, int32_t type, CKwzParameterSet& chars,
                                 CKwzParameterSet& paras) const;
    // Whether the topic deviates from the first central level; true without one.
    bool _IsCentralMasterOverridden(CPlvNeuron* topic) const;
    // Re-styles every topic of the map (flags 5) and gives every item its default; then,
    // when the source sheet and this sheet both have an editing controller, this sheet's
    // background takes the source's. False when the background cannot be carried over.
    bool _ApplyToMap(IPlvSheetMap* source);

private:
    // What the topic already deviates in, measured against the master its flags name;
    // the choice may turn to the topic's own master.
    PLVMASTERDEVIATION _MeasureDeviations(const CPlvNeuron* parent, CPlvNeuron* topic, uint32_t flags,
                                          PLVMASTERCHOICE& choice) const;
    void _ApplyTopicMasterValues(CPlvNeuron* topic, const CPlvTopicMaster& master, const PLVMASTERDEVIATION& deviates,
                                 bool narrow, bool catalogStays) const;
    void _ApplyMasterText(CPlvNeuron* topic, const CPlvTopicMaster& master, const PLVMASTERDEVIATION& deviates,
                          bool narrow) const;
    // The source sheet's background set, read through its controller, applied through
    // this sheet's; true when either sheet has no controller.
    bool _CopyBackground(IPlvSheetMap* source) const;

    // The topic's effective kind, from the lineage of the parent it is styled under when
    // that is its own.
    uint32_t _EffectiveKind(const CPlvNeuron* parent, const CPlvNeuron* topic) const;

    // Style maps.
    bool _AddMasterFromNeuron(CPlvNeuron* topic, uint32_t type);
    bool _AddLevelFromNeuron(CPlvNeuron* topic, int32_t type);
    bool _AddLevelsFromTree(CPlvNeuron* subtree, uint32_t type);
    bool _FillNoteTextShape(CPlvNeuron* topic);
    bool _FillMarkerMaster(CPlvNeuron* topic, uint32_t ctrlID);

    CPlvRootNerveCtx* m_ctx = nullptr;
    CPlvMapMaster m_master;
};
