// The co-editing description of one pasted topic: which of its identity, place, kind
// and style fields a paste gave, for the insert-topic undo steps that carry it. The
// record keeps its fields in a block allocated on the first setter call.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/KwzTypes.h"

// Mask bits of the fields given.
inline constexpr uint16_t COEDIT_NEURON_ID = 0x01;
inline constexpr uint16_t COEDIT_NEURON_UUID = 0x02;
inline constexpr uint16_t COEDIT_HORZ_OFFSET = 0x04;
inline constexpr uint16_t COEDIT_VERT_OFFSET = 0x08;
inline constexpr uint16_t COEDIT_KIND = 0x10;
inline constexpr uint16_t COEDIT_CATALOG = 0x20;
inline constexpr uint16_t COEDIT_MASTER_INFO = 0x40;
inline constexpr uint16_t COEDIT_BASE = 0x80;

struct tagCoEditInsertTopicBackup {
    uint32_t m_neuronID;
    _GUID m_neuronUUID;
    int32_t m_horzOffset;
    int32_t m_vertOffset;
    uint32_t m_kind;
    uint32_t m_catalog;
    uint32_t m_masterInfo;
    _GUID m_baseUUID;
    int32_t m_basePlace;
};

class CCoEditInsertTopic {
public:
    CCoEditInsertTopic() = default;
    CCoEditInsertTopic(const CCoEditInsertTopic&) = delete;
    CCoEditInsertTopic& operator=(const CCoEditInsertTopic&) = delete;

    // Each setter stores its field and sets its mask bit; false, nothing stored, when
    // the field block cannot be made.
    bool SetNeuronID(uint32_t id) { return _SetField(COEDIT_NEURON_ID, &tagCoEditInsertTopicBackup::m_neuronID, id); }
    bool SetNeuronInstUUID(const _GUID& guid)
    {
        return _SetField(COEDIT_NEURON_UUID, &tagCoEditInsertTopicBackup::m_neuronUUID, guid);
    }
    bool SetHorzOffset(int32_t offset)
    {
        return _SetField(COEDIT_HORZ_OFFSET, &tagCoEditInsertTopicBackup::m_horzOffset, offset);
    }
    bool SetVertOffset(int32_t offset)
    {
        return _SetField(COEDIT_VERT_OFFSET, &tagCoEditInsertTopicBackup::m_vertOffset, offset);
    }
    bool SetKindNeuron(uint32_t kind) { return _SetField(COEDIT_KIND, &tagCoEditInsertTopicBackup::m_kind, kind); }
    bool SetNeuronCatalog(uint32_t catalog)
    {
        return _SetField(COEDIT_CATALOG, &tagCoEditInsertTopicBackup::m_catalog, catalog);
    }
    bool SetTopicMasterInfo(uint32_t info)
    {
        return _SetField(COEDIT_MASTER_INFO, &tagCoEditInsertTopicBackup::m_masterInfo, info);
    }
    // The base topic's GUID; a place other than -1 is kept beside it.
    bool SetBaseNeuronInstUUID(const _GUID& guid, int32_t place);

    uint16_t _GetFlag() const { return m_mask; }
    // The fields, null before the first setter call.
    const tagCoEditInsertTopicBackup* _GetBackup() const { return m_backup.get(); }
    // Takes the other record's fields; false when it has no field block or one cannot be
    // made here; true, nothing copied, when it gave no field.
    bool _CopyFrom(const CCoEditInsertTopic& other);

private:
    // The field block, made zeroed (with the mask cleared) on first use.
    tagCoEditInsertTopicBackup* _PrepareBackup();
    // Stores one field and its mask bit.
    template <class T>
    bool _SetField(uint16_t bit, T tagCoEditInsertTopicBackup::*field, const T& value)
    {
        tagCoEditInsertTopicBackup* backup = _PrepareBackup();
        if (backup == nullptr)
            return false;
        m_mask |= bit;
        backup->*field = value;
        return true;
    }

    uint16_t m_mask = 0;
    std::unique_ptr<tagCoEditInsertTopicBackup> m_backup;
};
