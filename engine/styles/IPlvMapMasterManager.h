// The map master manager of a sheet as the topics use it: the styles that a topic's
// branch line falls back to when its own line is automatic, the style of notes and the
// defaults of new boundaries and relationships.
#pragma once

#include <cstdint>

class CPlvList;
class CPlvNeuron;
class CPlvRootNerve;
class CPlvSoma;
class IPresentShape;

// Master types: the kind of topic a master styles.
inline constexpr uint32_t PLVMASTER_TOPIC = 0;
inline constexpr uint32_t PLVMASTER_CALLOUT = 1;
inline constexpr uint32_t PLVMASTER_FLOATING = 2;
inline constexpr uint32_t PLVMASTER_FLOATING_ORGCHART = 3;
inline constexpr uint32_t PLVMASTER_ORGCHART = 4;
inline constexpr uint32_t PLVMASTER_TYPE_COUNT = 5;
// The most levels the system gives a type.
inline constexpr uint32_t PLVMASTER_MAX_LEVELS = 6;

// Flags of _ApplyTopicMaster, added together.
// The master is chosen from the parent again; deviations are measured only as 4, 8
// and 16 ask.
inline constexpr uint32_t PLVMASTERAPPLY_DERIVE = 0x1;
// The title box takes width 500 and no default text.
inline constexpr uint32_t PLVMASTERAPPLY_NARROW = 0x2;
// The topic's own master counts where it is usable; a deviating form keeps its outline.
inline constexpr uint32_t PLVMASTERAPPLY_OWN = 0x4;
// With DERIVE: the text is measured against the first callout level.
inline constexpr uint32_t PLVMASTERAPPLY_CALLOUT_TEXT = 0x8;
// With DERIVE: form and text are measured against the topic's stored master.
inline constexpr uint32_t PLVMASTERAPPLY_STORED = 0x10;

class IPlvMapMasterManager {
public:
    // The branch-line shape of the master of the type at level 0; null when the type
    // has no level 0.
    virtual IPresentShape* _GetMasterFiberShape(uint32_t type) = 0;
    // The character and paragraph shape ids of the notes' text style; false when the
    // map master gives none.
    virtual bool _GetNoteTextShape(uint32_t* charShapeID, uint32_t* paraShapeID) = 0;
    // The character and paragraph shape ids of the lock label's text; false when the map
    // master gives none.
    virtual bool _GetLockUserNameTextShape(uint32_t* charShapeID, uint32_t* paraShapeID) = 0;
    // The master type (PLVMASTER_*) the map master gives the topic: by its own kind or
    // its nearest ancestor's, in the org-chart family when its growth direction is one;
    // false, type unchanged, when the manager cannot tell.
    virtual bool _GetNeuronMasterType(const CPlvNeuron* topic, uint32_t* type) = 0;
    // Gives a boundary item the master's boundary shape (the topic marked for layout),
    // type and catalog; false, nothing changed, for any other item.
    virtual bool _ApplyBoundaryMaster(CPlvSoma* item) = 0;
    // Gives a relationship item the master's relationship shape (the topic marked for
    // layout), catalog and z-order (any non-zero stored z-order is the high one); false,
    // nothing changed, for any other item or none.
    virtual bool _ApplyRelationshipMaster(CPlvSoma* item) = 0;
    // Gives a text marker ('#so4') or a resource item ('#so5') the master of its kind:
    // its present shape and the paragraph and character shapes of its text; false,
    // nothing changed, when the map master has none for the item's kind.
    virtual bool _ApplyTextMarkerMaster(CPlvSoma* item) = 0;
    // Chooses the master of a topic placed under the parent (type and level, from the
    // parent's or the topic's own master as the flags say) and writes it into the
    // topic, leaving alone what the user changed; records the choice as the topic's
    // master info and node level. False for no topic or no master for the choice.
    virtual bool _ApplyTopicMaster(CPlvNeuron* parent, CPlvNeuron* topic, uint32_t flags) = 0;
    // Every paragraph of a note's text takes the note style; false without a list.
    virtual bool _ApplyNoteTextShape(CPlvList* list) = 0;
    // Whether the source map (null: the manager's own) is a style map; unless testOnly,
    // the map master is rebuilt from its sample topics.
    virtual bool DeriveFromStyleMap(bool testOnly, CPlvRootNerve* source) = 0;

protected:
    virtual ~IPlvMapMasterManager() = default;
};
