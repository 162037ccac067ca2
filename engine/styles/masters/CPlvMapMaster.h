// The map master of a sheet: five tables of topic masters by master type (central,
// callout, floating, org-chart floating, org-chart), each of at most six levels as the
// system fills them, the styles of text-marker and resource items, of note text and of
// the lock label, and the defaults of new boundaries and relationships.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/styles/IPlvMapMasterManager.h"
#include "engine/styles/masters/CPlvMasterTextShape.h"
#include "engine/styles/masters/CPlvTextMarkerMaster.h"
#include "engine/styles/masters/CPlvTopicMaster.h"
#include "engine/styles/masters/IPlvMapMaster.h"

class CKwzDataBlock;
class CKwzXMLBlock;
class CPlvNeuron;
class IKwzShapeMapperCtx;
class IPresentShape;

// Boundary types and catalogues: catalogues 0 to 4 outline the plain types, 5 to 8 the
// summary.
inline constexpr uint32_t PLVMAPMASTER_BOUNDARY_TRUMPET = 1;
inline constexpr uint32_t PLVMAPMASTER_BOUNDARY_SUMMARY = 4;
inline constexpr uint32_t PLVMAPMASTER_FIRST_SUMMARY_CATALOG = 5;
// A topic catalogue from which on an outline is a callout's.
inline constexpr uint32_t PLVMAPMASTER_FIRST_CALLOUT_CATALOG = 7;

using CPlvTopicMasterTbl = std::vector<std::unique_ptr<CPlvTopicMaster>>;

class CPlvMapMaster : public IPlvMapMaster {
public:
    // Empty tables, shape ids 1, default floating type 2; the boundary and relationship
    // settings 0 until _Init.
    CPlvMapMaster() = default;
    ~CPlvMapMaster() override { _Clear(); }
    CPlvMapMaster(const CPlvMapMaster&) = delete;
    CPlvMapMaster& operator=(const CPlvMapMaster&) = delete;

    // ---- IUnknown: held by value, never counted -------------------------------------------
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // ---- IPlvMapMaster ------------------------------------------------------------------------
    uint32_t GetLevelCount(uint32_t type) override { return _GetLevelCount(type); }
    bool GetTopicMasterSet(uint32_t type, uint32_t level, IKwzParameterSet* set) override;
    bool SetTopicMasterSet(bool testOnly, uint32_t type, uint32_t level, IKwzParameterSet* set) override;
    bool GetNeuronFormSet(uint32_t type, uint32_t level, IKwzParameterSet* set) override;
    bool SetNeuronFormSet(uint32_t type, uint32_t level, IKwzParameterSet* set) override;
    bool GetNeuronShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) override;
    bool SetNeuronShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) override;
    bool GetFiberShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) override;
    bool SetFiberShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) override;
    bool GetCharShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) override;
    bool SetCharShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) override;
    bool GetParaShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) override;
    bool SetParaShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set) override;
    bool GetBoundaryShapeSet(IKwzParameterSet* set) override;
    bool SetBoundaryShapeSet(IKwzParameterSet* set) override;
    bool GetRelationshipShapeSet(IKwzParameterSet* set) override;
    bool SetRelationshipShapeSet(IKwzParameterSet* set) override;
    bool GetNoteCharShapeSet(IKwzParameterSet* set) override;
    bool SetNoteCharShapeSet(IKwzParameterSet* set) override;
    bool GetNoteParaShapeSet(IKwzParameterSet* set) override;
    bool SetNoteParaShapeSet(IKwzParameterSet* set) override;
    // Accepts a level from 1 up to the level count while the table holds fewer than six
    // levels; the new level is always appended at the end.
    bool AddLevelMaster(bool testOnly, uint32_t type, uint32_t level, IKwzParameterSet* set) override;
    bool RemoveLevelMaster(bool testOnly, uint32_t type, uint32_t level) override;

    // ---- Tables -------------------------------------------------------------------------------
    uint32_t _GetLevelCount(uint32_t type) const;
    // Null for a type outside 0 to 4.
    CPlvTopicMasterTbl* _GetTopicMasterTbl(uint32_t type);
    const CPlvTopicMasterTbl* _GetTopicMasterTbl(uint32_t type) const;
    // The master of the level; past the last level null, or with clamp the last level's.
    CPlvTopicMaster* _GetTopicMaster(uint32_t type, uint32_t level, bool clamp) const;
    // The level, or the last one when it is past it; 0 for an empty table.
    uint32_t _GetValidateLevel(uint32_t type, uint32_t level) const;
    // Takes the master as the type's next level while the table holds fewer than six;
    // false otherwise, the caller keeping the master.
    bool _AddTopicMaster(uint32_t type, std::unique_ptr<CPlvTopicMaster>& master);
    void _ClearTopicMasterTbl(uint32_t type);
    bool _GetLevelSubtext(uint32_t type, uint32_t level, wchar_t* buffer, int32_t length) const;
    bool _SetLevelSubtext(uint32_t type, uint32_t level, const wchar_t* text);

    // ---- Item styles and defaults -------------------------------------------------------------
    // The text-marker master for '#so4', the resource master for '#so5', else null.
    CPlvTextMarkerMaster* _GetTextMarkerMaster(uint32_t ctrlID);
    CPlvMasterTextShape& _GetNoteTextShape() { return m_noteText; }
    CPlvMasterTextShape& _GetLockUserNameTextShape() { return m_lockText; }
    uint32_t _GetBoundaryShapeID() const { return m_boundaryShape; }
    uint32_t _GetRelationshipShapeID() const { return m_relationshipShape; }
    // The references move from the old id to the new one.
    void _SetBoundaryShapeID(uint32_t id);
    void _SetRelationshipShapeID(uint32_t id);
    IPresentShape* _GetBoundaryShape() const;
    IPresentShape* _GetRelationshipShape() const;
    uint32_t _GetBoundary() const { return m_boundary; }
    void _SetBoundary(uint32_t type) { m_boundary = type; }
    uint32_t _GetBoundaryCatalog() const { return m_boundaryCatalog; }
    void _SetBoundaryCatalog(uint32_t catalog) { m_boundaryCatalog = catalog; }
    uint32_t _GetRelationshipCatalog() const { return m_relationshipCatalog; }
    void _SetRelationshipCatalog(uint32_t catalog) { m_relationshipCatalog = catalog; }
    // 0 low, 2 high.
    uint32_t _GetRelationshipZorder() const { return m_relationshipZorder; }
    void _SetRelationshipZorder(uint32_t zorder) { m_relationshipZorder = zorder; }
    uint32_t _GetDefaultFloatingMasterType() const { return m_defaultFloating; }
    void _SetDefaultFloatingMasterType(uint32_t type) { m_defaultFloating = type; }

    // ---- Life ---------------------------------------------------------------------------------
    // One default master per type, the item and text styles of a new sheet. False when a
    // master cannot be made.
    bool _Init();
    // Empties the tables and releases the shapes; the boundary and relationship kinds
    // stay. The lock text shape is cleared too.
    void _Clear();
    bool _Reset()
    {
        _Clear();
        return _Init();
    }
    // Another sheet's styles, the lock text shape excepted.
    bool _Copy(const CPlvMapMaster& other);
    // Notes every shared id the styles use with the collector of a save.
    void _CollectShapeIDs(IKwzShapeMapperCtx& mapper) const;

    // ---- Topics -------------------------------------------------------------------------------
    // The master type of the topic by its kind and growth family; 0 for none.
    uint32_t _GetNeuronMasterType(const CPlvNeuron* topic) const;
    // The deviation test of the (type, level) master; false without one.
    bool _IsOverridden(CPlvNeuron* topic, uint32_t type, uint32_t level, const PLVMASTEROVERRIDE& places,
                       bool clamp) const;
    // Whether a topic looks other than its style: its own master, its default text,
    // its first boundary, its relationships.
    bool _IsNeuronOverridden(CPlvNeuron* topic) const;
    bool _IsNeuronSubtextOverridden(CPlvNeuron* topic) const;
    bool _IsBoundaryOverridden(CPlvNeuron* topic) const;
    bool _IsRelationshipOverridden(CPlvNeuron* topic) const;
    // The boundary and relationship defaults from the topic's first boundary and first
    // relationship; false when it has none.
    bool _FillBoundaryInfo(CPlvNeuron* topic);
    bool _FillRelationshipInfo(CPlvNeuron* topic);

    // ---- Stored forms -------------------------------------------------------------------------
    // Records 57 and 58, the masters' records, the item masters and the note text.
    bool _Serialize(CKwzDataBlock& block);
    // "m:mapMaster"; nothing without an id mapper.
    void _SerializePLVX(CKwzXMLBlock& block);

private:
    bool _InitItemStyles();
    bool _WriteBinary(CKwzDataBlock& block);
    bool _ReadBinary(CKwzDataBlock& block);
    void _WriteXML(CKwzXMLBlock& block, IKwzShapeMapperCtx* mapper);
    void _ReadXML(CKwzXMLBlock& block, IKwzShapeMapperCtx* mapper);
    void _ReadXMLLevels(CKwzXMLBlock& block, const uint32_t counts[PLVMASTER_TYPE_COUNT]);

    CPlvTopicMasterTbl m_tables[PLVMASTER_TYPE_COUNT];
    uint32_t m_boundaryShape = 1;
    uint32_t m_boundary = 0;
    uint32_t m_boundaryCatalog = 0;
    uint32_t m_relationshipShape = 1;
    uint32_t m_relationshipCatalog = 0;
    uint32_t m_relationshipZorder = 0;
    CPlvTextMarkerMaster m_textMarker;
    CPlvTextMarkerMaster m_resource;
    CPlvMasterTextShape m_noteText;
    CPlvMasterTextShape m_lockText;
    uint32_t m_defaultFloating = PLVMASTER_FLOATING;
};
