// The list that holds a duplicated text. For each distinct surrounding registered with
// it (a reference node) it keeps a shadow list, a full copy of its text; nodes and their
// shadows live in a hash cache, and shadows whose node left the cache wait in a small
// pool for reuse until the text changes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/text/list/CPlvDLRefNode.h"
#include "engine/text/list/CPlvDupList.h"
#include "foundation/CKwzCache.h"

class CKwzDataBlock;
class CPlvDLShadowList;

class CPlvDLOrgList : public CPlvDupList {
public:
    // On-spot list.
    static constexpr uint32_t kListAbleMask = 0x8;
    // Shadows the pool keeps before it destroys those given back.
    static constexpr uint32_t kPoolLimit = 15;

    CPlvDLOrgList();
    // Destroys what the owner's _ReleaseList could not reach without a context: the
    // cached nodes and every shadow. The paragraphs are the owner's to release.
    ~CPlvDLOrgList() override;

    uint32_t _GetListAbleMask() const override { return kListAbleMask; }
    // Every shadow goes before the text it copies.
    void _ReleaseList(CPlvRootNerveCtx* ctx) override;
    // The text of a footer ('foot') sits at the bottom of its page.
    bool _Init(CPlvRootNerveCtx* ctx, CPlvCtrl* parentCtrl) override;
    // After the sub list's fields: the own node's size, then the two flag bytes and the
    // two words.
    void _ArchiveProperty(CKwzDataBlock& block, CPlvCtrl* parentCtrl) override;
    // The origin's own node, whose shadow is the origin itself.
    CPlvDLRefNode* _GetRefNode(int32_t) override { return &m_refNode; }
    CPlvDLOrgList* _GetOrgList() override { return this; }

    // The text changed: no shadow shows it any longer, and the layout is redone from
    // descriptor index.
    void _InvalidateAll(uint32_t index, CPlvList* source);

    // Registers a copy of the node and gives it a shadow, from the pool or newly copied
    // from this list. Answers the cached node; null when a node equal to it is cached
    // already or memory or the copy fails.
    CPlvDLRefNode* _AddRefNode(const CPlvDLRefNode& node);

    // The shadow pooled last, taken out of the pool; null when the pool is empty.
    CPlvDLShadowList* _GetFreeList();
    // Takes back a shadow whose node left the cache. Beyond the pool's limit the shadow
    // is destroyed with ctx or the root context of the top-level list above; without
    // either the pool keeps it.
    void _PutFreeList(CPlvRootNerveCtx* ctx, CPlvDLShadowList* shadow);
    // Releases the shadow's text and destroys it.
    void _RemoveShadowList(CPlvRootNerveCtx* ctx, CPlvDLShadowList* shadow);
    // Removes every cached node and destroys every shadow, with ctx or the root context
    // of the top-level list above; nothing without either.
    void _ReleaseShadows(CPlvRootNerveCtx* ctx);
    // Removes the cached nodes, their shadows going to the pool; with onlyLinked only
    // the nodes that use at least one position.
    void _ClearCache(bool onlyLinked);

    uint32_t _GetFreeCount() const { return static_cast<uint32_t>(m_freeLists.size()); }

private:
    // The context to destroy shadows with: ctx, else that of the top-level list above;
    // false when there is neither a context nor a top-level list.
    bool _GetReleaseCtx(CPlvRootNerveCtx* ctx, CPlvRootNerveCtx** out) const;
    // A new shadow holding a copy of this list; null when it cannot be made.
    CPlvDLShadowList* _NewShadowList();

    CPlvDLRefNode m_refNode;
    std::unique_ptr<CKwzCache<CPlvDLRefNode>> m_pCache;
    // Kept for the stored form only.
    uint8_t m_nFlags[2] = {};
    int32_t m_nValue = 0;
    uint32_t m_nValue2 = 0;
    // The pool; the shadow pooled last is at the back.
    std::vector<CPlvDLShadowList*> m_freeLists;
};
