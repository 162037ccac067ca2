/*
 * Keeps the queries by value in one vector and moves them to and from two stored forms, leaving
 * the inside of each query to CPlvPowerItem. Access by index, name or cursor hands out pointers
 * into that vector. The record reader builds a second list and swaps it in only when everything
 * was read, while the XML reader resizes and fills the list in place. For XML the manager lends
 * the block a parent element and a node list, through which each query finds its place.
 */
#include "engine/styles/queries/CPlvPowerQueryManager.h"

#include <algorithm>
#include <cwchar>
#include <new>

#include "foundation/CKwzComPtr.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

namespace {
constexpr uint32_t kTagManager = 70;
constexpr uint32_t kMaxCount = 0xFFFF;
// The most queries an XML count adds beyond the elements that carry them.
constexpr uint32_t kMaxPadding = 16;
}  // namespace

PRESULT CPlvPowerQueryManager::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvPowerQueryManager::GetItemProperties(uint32_t index, IKwzParameterSet* set)
{
    CPlvPowerItem* item = _GetItem(index);
    CKwzParameterSet wrapper(set, true);
    return item != nullptr && item->_GetProperties(wrapper);
}

bool CPlvPowerQueryManager::SetItemProperties(uint32_t index, IKwzParameterSet* set)
{
    CPlvPowerItem* item = _GetItem(index);
    CKwzParameterSet wrapper(set, true);
    return item != nullptr && item->_SetProperties(wrapper);
}

void CPlvPowerQueryManager::AddItem(IKwzParameterSet* set)
{
    CPlvPowerItem item;
    CKwzParameterSet wrapper(set, true);
    item._SetProperties(wrapper);
    try {
        m_items.push_back(item);
    } catch (const std::bad_alloc&) {
    }
}

bool CPlvPowerQueryManager::RemoveItem(bool testOnly, uint32_t index)
{
    if (index >= _GetCount())
        return false;
    if (testOnly)
        return true;
    m_items.erase(m_items.begin() + index);
    // The count has dropped by one, so index lies within the list only if a later query moved into
    // the gap. Of three queries, removing index 1 answers true (1 < 2) and removing index 2 false
    // (2 < 2).
    return index < _GetCount();
}

IPlvPowerItem* CPlvPowerQueryManager::FindItem(const wchar_t* name)
{
    for (CPlvPowerItem& item : m_items) {
        if (name != nullptr && std::wcscmp(item._GetName(), name) == 0)
            return &item;
    }
    return nullptr;
}

IPlvPowerItem* CPlvPowerQueryManager::EnumItem(uint64_t& position)
{
    if (position == 0 || position > _GetCount()) {
        position = 0;
        return nullptr;
    }
    // Positions count from 1, which leaves 0 free to mean the end. With two queries, position 1
    // gives the first and becomes 2, then 2 gives the second and becomes 0.
    CPlvPowerItem* item = &m_items[position - 1];
    position = position < _GetCount() ? position + 1 : 0;
    return item;
}

bool CPlvPowerQueryManager::_Serialize(CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        block.IncLevel();
        block.BeginRecord(kTagManager);
        block << _GetCount();
        bool written = block.EndRecord();
        // Record 70 is already closed, so the queries follow it as records of their own. The call
        // stands before the test of written, so that one failed query does not keep the later ones
        // from being written.
        for (CPlvPowerItem& item : m_items)
            written = item._Serialize(block) && written;
        block.DecLevel();
        return written;
    }
    if (block.ReadRecord(kTagManager) != kTagManager)
        return false;
    uint32_t count = 0;
    block >> count;
    if (!block.EndRecord())
        return false;
    // The count only bounds the loop: every query is a record that must be there, and
    // the list grows by the queries actually read.
    std::vector<CPlvPowerItem> read(m_items.begin(), m_items.begin() + std::min(count, _GetCount()));
    // With two queries in the list and a count of 3, two copies are read over and one new query is
    // added; a failure discards them all and leaves m_items alone.
    for (uint32_t i = 0; i < count; ++i) {
        if (i == read.size())
            read.emplace_back();
        if (!read[i]._Serialize(block))
            return false;
    }
    m_items.swap(read);
    return true;
}

void CPlvPowerQueryManager::_SerializePLVX(CKwzXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:powerQueryManager"));
        if (!element || parent == nullptr)
            return;
        block.SetAttribute(element, L"m:querySize", _GetCount());
        // Each query attaches itself to the block's parent element, so the manager's element takes
        // that role during the loop.
        block._SetParentElement(element);
        for (CPlvPowerItem& item : m_items)
            item._SerializePLVX(block, 0);
        block._SetParentElement(parent);
        parent->appendChild(element);
        return;
    }
    CKwzComPtr<IKWZXMLNodeList> managers(parent != nullptr ? parent->getElementsByTagName(L"m:powerQueryManager")
                                                           : nullptr);
    CKwzComPtr<IKWZXMLNode> holder(managers && managers->getLength() > 0 ? managers->item(0) : nullptr);
    auto* element = dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(holder));
    if (element == nullptr)
        return;
    uint32_t count = 0;
    block.GetAttribute(element, L"m:querySize", count, 0u, kMaxCount);
    CKwzComPtr<IKWZXMLNodeList> items(element->getElementsByTagName(L"m:powerItem"));
    const uint32_t present = items ? items->getLength() : 0;
    m_items.resize(std::min(count, present + kMaxPadding));
    // The queries pick their elements from this list by index. The former list is put back before
    // items goes out of scope, so the block is not left pointing to it.
    IKWZXMLNodeList* previous = block._SetNodeList(items);
    block._SetParentElement(element);
    for (uint32_t i = 0; i < _GetCount(); ++i)
        m_items[i]._SerializePLVX(block, i);
    block._SetParentElement(parent);
    block._SetNodeList(previous);
}
