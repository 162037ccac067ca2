// The connection part of a callout: the topic whose boundary or relationship the
// callout comments on (by instance GUID) and, for a relationship, the item (by its item
// id). Both are looked up on first use and cached until the reference changes.
#pragma once

#include <cstdint>

#include "engine/model/soma/CPlvSoma.h"
#include "foundation/KwzPlatform.h"

class CPlvSomaRelationship;

// Connect types: a boundary or a relationship of the connected topic; the reader gives
// a callout without a known type 15, which connects to nothing.
inline constexpr uint32_t PLVCALLOUT_CONNECT_BOUNDARY = 0;
inline constexpr uint32_t PLVCALLOUT_CONNECT_RELATIONSHIP = 1;
inline constexpr uint32_t PLVCALLOUT_CONNECT_NONE = 15;

class CPlvCalloutConnect : public CPlvSoma {
public:
    explicit CPlvCalloutConnect(uint32_t type) : m_connectType(type) {}
    ~CPlvCalloutConnect() override;

    // "m:calloutConnect" with the topic GUID, the item id and the type.
    void _XMLArchive(CKwzXMLBlock& block) override;

    // The connected topic; null when the GUID is null or names no topic.
    CPlvNeuron* _GetConnectNeuron(CPlvNerve* nerve);
    // The connected relationship; null when the id is 0 or the lookup finds none.
    CPlvSomaRelationship* _GetConnectSoma(CPlvNerve* nerve);
    // Looks the topic (and for a relationship the item) up; true with a null GUID.
    bool _ResolveConnect(CPlvNerve* nerve);
    const _GUID& _GetConnectNeuronUUID() const { return m_connectUUID; }
    // Drops the cached topic.
    void _SetConnectNeuronUUID(const _GUID& guid);
    uint32_t _GetConnectSomaInstID() const { return m_connectInstID; }
    // Drops the cached item.
    void _SetConnectSomaInstID(uint32_t id);
    uint32_t _GetConnectType() const { return m_connectType & 0xF; }
    void _SetConnectType(uint32_t type) { m_connectType = (m_connectType & ~0xFu) | (type & 0xF); }
    uint32_t _GetConnectTypeWord() const { return m_connectType; }

protected:
    void _DropConnectCaches()
    {
        m_connectNeuron = nullptr;
        m_connectSoma = nullptr;
    }
    // The whole connection from another callout, caches dropped.
    void _CopyConnect(const CPlvCalloutConnect& other);
    // The stored fields of record 86 after the callout topic's GUID.
    void _WriteConnect(CKwzDataBlock& block) const;
    void _ReadConnect(CKwzDataBlock& block);
    void _ResetConnect();
    CPlvSomaRelationship* _GetCachedConnectSoma() const { return m_connectSoma; }
    CPlvNeuron* _GetCachedConnectNeuron() const { return m_connectNeuron; }

private:
    CPlvNeuron* m_connectNeuron = nullptr;
    _GUID m_connectUUID{};
    CPlvSomaRelationship* m_connectSoma = nullptr;
    uint32_t m_connectInstID = 0;
    uint32_t m_connectType;
};
