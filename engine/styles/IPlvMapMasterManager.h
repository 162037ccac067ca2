// The map master manager of a sheet as the topics use it: the styles that a topic's
// branch line falls back to when its own line is automatic, the style of notes and the
// defaults of new boundaries and relationships.
#pragma once

#include <cstdint>

class CPlvNeuron;
class CPlvSoma;
class IPresentShape;

// Master types: the kind of topic a master styles.
inline constexpr uint32_t PLVMASTER_TOPIC = 0;
inline constexpr uint32_t PLVMASTER_CALLOUT = 1;
inline constexpr uint32_t PLVMASTER_FLOATING = 2;

class IPlvMapMasterManager {
public:
    // The branch-line shape of the master of the type at level 0; null when the type
    // has no level 0.
    virtual IPresentShape* _GetMasterFiberShape(uint32_t type) = 0;
    // The character and paragraph shape ids of the notes' text style; false when the
    // map master gives none.
    virtual bool _GetNoteTextShape(uint32_t* charShapeID, uint32_t* paraShapeID) = 0;
    // Gives a boundary item the master's boundary shape (the topic marked for layout),
    // type and catalog; false, nothing changed, for any other item.
    virtual bool _ApplyBoundaryMaster(CPlvSoma* item) = 0;
    // Gives a relationship item the master's relationship shape (the topic marked for
    // layout), catalog and z-order (any non-zero stored z-order is the high one); false,
    // nothing changed, for any other item or none.
    virtual bool _ApplyRelationshipMaster(CPlvSoma* item) = 0;
    // Gives the topic the master of its kind and level below the parent: flag 1 derives
    // the master again, 4 takes the master's shapes, 8 the catalog changed as well.
    virtual bool _ApplyTopicMaster(CPlvNeuron* parent, CPlvNeuron* topic, uint32_t flags) = 0;

protected:
    virtual ~IPlvMapMasterManager() = default;
};
