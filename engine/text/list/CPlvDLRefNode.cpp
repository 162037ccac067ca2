/*
 * Gives the surroundings of a duplicated text their identity in the hash cache and ties their
 * lifetime to the shadow lists. GetHash picks the bucket from positions and size, and Compare
 * settles equality with margins and rotation as well. The cache reaches both through s_CacheFunc,
 * which also hands a shadow back to its origin list when a node is destroyed.
 */
#include "engine/text/list/CPlvDLRefNode.h"

#include <new>

#include "engine/text/list/CPlvDLOrgList.h"
#include "engine/text/list/CPlvDLShadowList.h"

namespace {

// Folds a pointer's value into 32 bits; 0 stays 0.
uint32_t IdentityOf(const void* pointer)
{
    const auto value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer));
    // For example 0x100000002 folds to 2 ^ 1 = 3.
    return static_cast<uint32_t>(value ^ (value >> 32));
}

}  // namespace

bool CPlvDLRefNode::_HasUsedPos() const
{
    for (const CPlvListPos& pos : m_positions) {
        if (pos._GetList() != nullptr)
            return true;
    }
    return false;
}

void CPlvDLRefNode::_SetMargins(const int32_t margins[4])
{
    for (int i = 0; i < 4; ++i)
        m_margins[i] = margins[i];
}

uint32_t CPlvDLRefNode::GetHash() const
{
    uint32_t hash = 0;
    for (const CPlvListPos& pos : m_positions) {
        uint32_t a = 0;
        uint32_t p = 0;
        if (pos._GetList() != nullptr) {
            // Adding 1 tells a used position without a paragraph (p = 1) from an unused one (p =
            // 0).
            a = IdentityOf(pos._GetList()) + 1;
            p = IdentityOf(pos._GetPara()) + 1;
        }
        hash = a * 16 + hash * 33 + p;
    }
    // Summed in 64 bits so that large sizes cannot overflow. With no position used, 59528 by 84188
    // gives 143716 >> 4 = 8982; nearby sizes may share a hash, and Compare separates them.
    const int64_t size = int64_t{m_nWidth} + m_nHeight;
    return hash + static_cast<uint32_t>(size >> 4);
}

bool CPlvDLRefNode::Compare(const CPlvDLRefNode& other) const
{
    if (m_nWidth != other.m_nWidth || m_nHeight != other.m_nHeight || m_nRotated != other.m_nRotated)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (m_margins[i] != other.m_margins[i])
            return false;
    }
    for (uint32_t i = 0; i < kPositionCount; ++i) {
        if (m_positions[i] != other.m_positions[i])
            return false;
    }
    return true;
}

template <>
uint32_t CKwzCache<CPlvDLRefNode>::s_CacheFunc(uint32_t operation, void* item, const void* other, uint64_t)
{
    auto* node = static_cast<CPlvDLRefNode*>(item);
    switch (operation) {
        case KWZ_CACHE_HASH: return node->GetHash();
        case KWZ_CACHE_EQUAL: return node->Compare(*static_cast<const CPlvDLRefNode*>(other)) ? 1u : 0u;
        case KWZ_CACHE_CONSTRUCT: new (item) CPlvDLRefNode(); return 1;
        case KWZ_CACHE_DESTRUCT: {
            CPlvDupList* shadow = node->_GetShadow();
            if (shadow != nullptr) {
                CPlvDLOrgList* org = shadow->_GetOrgList();
                // An origin's own node names the origin itself, which must never enter the pool.
                // The shadow is handed over before the node is destroyed, while its pointer can
                // still be read.
                if (shadow != org && org != nullptr)
                    org->_PutFreeList(nullptr, static_cast<CPlvDLShadowList*>(shadow));
            }
            node->~CPlvDLRefNode();
            return 1;
        }
        case KWZ_CACHE_COST: return 0;
        case KWZ_CACHE_ASSIGN: s_Assignment(node, static_cast<const CPlvDLRefNode*>(other)); return 1;
        default: return 0;
    }
}

// Copies the shadow pointer too, so two nodes briefly name one shadow until _AddRefNode clears it
// in the cached copy.
template <>
void CKwzCache<CPlvDLRefNode>::s_Assignment(CPlvDLRefNode* dst, const CPlvDLRefNode* src)
{
    *dst = *src;
}
