/*
 * Keeps measured rectangles per tree node for one run, so that a later walk with the same flags
 * and extra margin can reuse them. _Start opens the run, _Keep and _Find fill and read a node's
 * slot, and _Moved empties the slots that a changed offset reaches.
 */
#include "engine/model/tree/CPlvBranchRectCache.h"

void CPlvBranchRectCache::_Start(const CPlvNeuronTreeT* tree, int32_t view, uint32_t showHide)
{
    m_slots.clear();
    // With keeping switched off the tree stays null, so _Serves answers false for the whole run.
    m_tree = m_enabled ? tree : nullptr;
    if (m_tree != nullptr)
        m_slots.reserve(m_tree->_GetNeuronCount());
    m_view = view;
    m_showHide = showHide;
}

void CPlvBranchRectCache::_Stop()
{
    m_slots.clear();
    m_tree = nullptr;
    m_view = -1;
    m_showHide = 0;
}

// The pointer leads into the node's slot, so a later _Keep on the same node may overwrite what it
// shows.
const CPlvBranchRectCache::Entry* CPlvBranchRectCache::_Find(const node_type* node, uint32_t flags, int64_t extra) const
{
    const auto found = m_slots.find(node);
    if (found == m_slots.end())
        return nullptr;
    const Slot& slot = found->second;
    for (uint8_t i = 0; i < slot.count; ++i) {
        if (slot.entries[i].flags == flags && slot.entries[i].extra == extra)
            return &slot.entries[i];
    }
    return nullptr;
}

void CPlvBranchRectCache::_Keep(const node_type* node, uint32_t flags, int64_t extra, bool answer, const CKwzRect& rect)
{
    // A list without children is answered without a walk, and _Moved passes it by.
    if (node->empty())
        return;
    Slot& slot = m_slots[node];
    Entry* entry = nullptr;
    for (uint8_t i = 0; i < slot.count && entry == nullptr; ++i) {
        if (slot.entries[i].flags == flags && slot.entries[i].extra == extra)
            entry = &slot.entries[i];
    }
    if (entry == nullptr && slot.count < slot.entries.size()) {
        entry = &slot.entries[slot.count++];
    } else if (entry == nullptr) {
        // A fifth key overwrites entries[0] and moves next to 1, a sixth overwrites entries[1];
        // after entries[3] the turn wraps to 0.
        entry = &slot.entries[slot.next];
        slot.next = static_cast<uint8_t>((slot.next + 1) % slot.entries.size());
    }
    *entry = Entry{flags, extra, answer, rect};
}

void CPlvBranchRectCache::_Moved(const CPlvNeuron* topic, const node_type* node)
{
    if (m_tree == nullptr || m_slots.empty())
        return;
    if (node == nullptr)
        node = m_tree->_FindNode(topic);
    if (node == nullptr)
        return;
    // A walk keeps every level it passes through, so a node that holds nothing has no
    // kept branch above it that was measured through it: the climb ends there.
    if (const auto own = node->empty() ? m_slots.end() : m_slots.find(node); own != m_slots.end()) {
        // Count 0 hides the old entries from _Find, while the slot stays in the map for refilling.
        own->second.count = 0;
        own->second.next = 0;
    }
    // The climb starts at the parent whatever the node's own slot held, since a childless node
    // never gets one.
    for (const node_type* up = node->parent(); up != nullptr; up = up->parent()) {
        const auto found = m_slots.find(up);
        if (found == m_slots.end() || found->second.count == 0)
            break;
        found->second.count = 0;
        found->second.next = 0;
    }
}
