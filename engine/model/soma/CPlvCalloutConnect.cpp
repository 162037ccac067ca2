/*
 * Keeps a callout's connection as three stored values (topic GUID, item id, type word) beside two
 * plain pointers that cache what the values refer to. The getters call _ResolveConnect when their
 * pointer is empty, and whatever replaces the whole connection drops both pointers, so the next
 * use looks the targets up again. The binary and the XML form carry the same three values, the XML
 * one with the type as a name.
 */
#include "engine/model/soma/CPlvCalloutConnect.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzCharClass.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
constexpr uint32_t kErrorCreate = 2;
const tagENUMLIST kConnectTypes[] = {
    {PLVCALLOUT_CONNECT_BOUNDARY, L"Boundary"},
    {PLVCALLOUT_CONNECT_RELATIONSHIP, L"Relationship"},
    {0, nullptr},
};
}  // namespace

CPlvCalloutConnect::~CPlvCalloutConnect() = default;

void CPlvCalloutConnect::_SetConnectNeuronUUID(const _GUID& guid)
{
    m_connectUUID = guid;
    m_connectNeuron = nullptr;
}

void CPlvCalloutConnect::_SetConnectSomaInstID(uint32_t id)
{
    m_connectInstID = id;
    m_connectSoma = nullptr;
}

CPlvNeuron* CPlvCalloutConnect::_GetConnectNeuron(CPlvNerve* nerve)
{
    if (PlvIsEqualGUID(m_connectUUID, _GUID{}))
        return nullptr;
    // A failed lookup is not remembered: the next call tries again, with the branch container it
    // is given then.
    if (m_connectNeuron == nullptr && !_ResolveConnect(nerve))
        return nullptr;
    return m_connectNeuron;
}

CPlvSomaRelationship* CPlvCalloutConnect::_GetConnectSoma(CPlvNerve* nerve)
{
    if (m_connectInstID == 0)
        return nullptr;
    // Resolving also succeeds for a null GUID or a boundary, without filling m_connectSoma, so
    // true here can still lead to a null answer.
    if (m_connectSoma == nullptr && !_ResolveConnect(nerve))
        return nullptr;
    return m_connectSoma;
}

// Success means that nothing is left to look up, not that a topic was found. Each failure returns
// before either cache is written, so a half-resolved connection is never kept.
bool CPlvCalloutConnect::_ResolveConnect(CPlvNerve* nerve)
{
    if (PlvIsEqualGUID(m_connectUUID, _GUID{}))
        return true;
    const bool relationship = _GetConnectType() == PLVCALLOUT_CONNECT_RELATIONSHIP;
    if ((relationship && m_connectInstID == 0) || nerve == nullptr)
        return false;
    CPlvNeuron* topic = nerve->_GetNeuronWithInstID(m_connectUUID);
    if (topic == nullptr)
        return false;
    if (relationship) {
        int32_t position = -1;
        auto* item = dynamic_cast<CPlvSomaRelationship*>(topic->_GetSomaWithInstID(m_connectInstID, &position));
        // The cast is null both for a missing item and for one of another kind; the topic is then
        // not cached either.
        if (item == nullptr)
            return false;
        m_connectSoma = item;
    }
    m_connectNeuron = topic;
    return true;
}

void CPlvCalloutConnect::_CopyConnect(const CPlvCalloutConnect& other)
{
    m_connectUUID = other.m_connectUUID;
    m_connectInstID = other.m_connectInstID;
    m_connectType = other.m_connectType;
    _DropConnectCaches();
}

void CPlvCalloutConnect::_WriteConnect(CKwzDataBlock& block) const
{
    // The order is the stored format and must match _ReadConnect. The whole type word is written,
    // including the bits above the low four.
    block << m_connectUUID << m_connectInstID << m_connectType;
}

void CPlvCalloutConnect::_ReadConnect(CKwzDataBlock& block)
{
    block >> m_connectUUID >> m_connectInstID >> m_connectType;
    _DropConnectCaches();
}

void CPlvCalloutConnect::_ResetConnect()
{
    m_connectUUID = _GUID{};
    m_connectInstID = 0;
    m_connectType = 0;
    _DropConnectCaches();
}

void CPlvCalloutConnect::_XMLArchive(CKwzXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (block.IsStoring()) {
        if (parent == nullptr)
            return;
        CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:calloutConnect"));
        if (!element) {
            KwzRaiseError(kErrorCreate);
            return;
        }
        block.SetAttributeUUID(element, L"m:uuid", m_connectUUID);
        block.SetAttribute(element, L"m:id", m_connectInstID);
        // A type without a name (15 after reading none) is left out, so it reads back.
        block.SetAttribute(element, L"m:type", kConnectTypes, _GetConnectType());
        parent->appendChild(element);
        return;
    }
    CKwzComPtr<IKWZXMLElement> element(parent != nullptr ? CKwzXMLBlock::_FindChildElement(parent, L"m:calloutConnect")
                                                         : nullptr);
    // Without the element the connection stays as it was.
    if (!element)
        return;
    _GUID guid{};
    if (block.GetAttributeUUID(element, L"m:uuid", guid))
        _SetConnectNeuronUUID(guid);
    uint32_t id = 0;
    block.GetAttribute(element, L"m:id", id, 0, 0);
    _SetConnectSomaInstID(id);
    uint32_t type = PLVCALLOUT_CONNECT_NONE;
    block.GetAttribute(element, L"m:type", kConnectTypes, type);
    // Just the low four bits change: a word of 0x20 given type 1 becomes 0x21.
    _SetConnectType(type);
}
