// One surrounding in which a duplicated text is shown: the content size and margins of
// the page, whether the page is turned, and up to nine text positions that the text
// refers to. An origin list keeps one shadow list per distinct surrounding; the nodes
// live in a hash cache whose hooks construct, copy and destroy them in place.
#pragma once

#include <cstdint>

#include "engine/text/list/CPlvListPos.h"
#include "foundation/CKwzCache.h"

class CPlvDupList;

class CPlvDLRefNode {
public:
    static constexpr uint32_t kPositionCount = 9;

    // Nine positions not in use, size and margins 0, not turned, no shadow.
    CPlvDLRefNode() = default;

    // A position without a list is not in use; index must lie below kPositionCount.
    const CPlvListPos& _GetPos(uint32_t index) const { return m_positions[index]; }
    void _SetPos(uint32_t index, const CPlvListPos& pos) { m_positions[index] = pos; }
    bool _HasUsedPos() const;

    int32_t _GetWidth() const { return m_nWidth; }
    int32_t _GetHeight() const { return m_nHeight; }
    void _SetSize(int32_t width, int32_t height)
    {
        m_nWidth = width;
        m_nHeight = height;
    }
    // Left, right, top, bottom.
    const int32_t* _GetMargins() const { return m_margins; }
    void _SetMargins(const int32_t margins[4]);
    uint32_t _GetRotated() const { return m_nRotated; }
    void _SetRotated(uint32_t rotated) { m_nRotated = rotated; }

    // The list that shows the text for this node: a shadow list, or the origin list for
    // the origin's own node.
    CPlvDupList* _GetShadow() const { return m_pShadow; }
    void _SetShadow(CPlvDupList* shadow) { m_pShadow = shadow; }

    // Hashes the identity of the positions (which list and paragraph, not their current
    // numbers) so that a cached node keeps its bucket while the text around it changes
    // and is never hashed through a paragraph that has since been destroyed.
    uint32_t GetHash() const;
    // Whether the two describe the same surrounding; the shadow is not compared.
    bool Compare(const CPlvDLRefNode& other) const;

private:
    CPlvListPos m_positions[kPositionCount];
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_margins[4] = {};
    uint32_t m_nRotated = 0;
    CPlvDupList* m_pShadow = nullptr;
};

// The cache stores nodes in raw entries: they are constructed and destroyed in place, and
// a node leaving the cache gives its shadow back to its origin list's pool.
template <>
uint32_t CKwzCache<CPlvDLRefNode>::s_CacheFunc(uint32_t operation, void* item, const void* other, uint64_t userData);
template <>
void CKwzCache<CPlvDLRefNode>::s_Assignment(CPlvDLRefNode* dst, const CPlvDLRefNode* src);
