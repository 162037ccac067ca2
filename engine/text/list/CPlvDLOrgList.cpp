#include "engine/text/list/CPlvDLOrgList.h"

#include <new>
#include <utility>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/list/CPlvDLShadowList.h"
#include "storage/archive/CKwzDataBlock.h"

namespace {
constexpr uint32_t kFooterCtrlID = PlvMakeCtrlID("foot");

// The arguments the node cache is made with: at most 64 nodes, no cost limit, no
// minimum, 17 buckets.
constexpr int32_t kCacheMaxCount = 64;
constexpr uint32_t kCacheBuckets = 17;
}  // namespace

CPlvDLOrgList::CPlvDLOrgList()
{
    m_refNode._SetShadow(this);
}

CPlvDLOrgList::~CPlvDLOrgList()
{
    // The cache goes first: its nodes hand their shadows to the pool.
    m_pCache.reset();
    for (CPlvDLShadowList* shadow : m_freeLists)
        _RemoveShadowList(nullptr, shadow);
}

void CPlvDLOrgList::_ReleaseList(CPlvRootNerveCtx* ctx)
{
    _ReleaseShadows(ctx);
    CPlvDupList::_ReleaseList(ctx);
}

bool CPlvDLOrgList::_Init(CPlvRootNerveCtx* ctx, CPlvCtrl* parentCtrl)
{
    if (!CPlvDupList::_Init(ctx, parentCtrl))
        return false;
    if (parentCtrl != nullptr && parentCtrl->_GetCtrlID() == kFooterCtrlID)
        _SetVertAlign(PLVVERTALIGN_BOTTOM);
    return true;
}

void CPlvDLOrgList::_ArchiveProperty(CKwzDataBlock& block, CPlvCtrl* parentCtrl)
{
    CPlvDupList::_ArchiveProperty(block, parentCtrl);
    if (parentCtrl == nullptr)
        return;
    if (block.IsStoring()) {
        block << m_refNode._GetWidth() << m_refNode._GetHeight() << m_nFlags[0] << m_nFlags[1] << m_nValue << m_nValue2;
        return;
    }
    int32_t width = 0;
    int32_t height = 0;
    block >> width >> height >> m_nFlags[0] >> m_nFlags[1] >> m_nValue >> m_nValue2;
    m_refNode._SetSize(width, height);
}

void CPlvDLOrgList::_InvalidateAll(uint32_t index, CPlvList* source)
{
    _ReleaseShadows(nullptr);
    _InvalidateColDes(index, source, true);
}

CPlvDLRefNode* CPlvDLOrgList::_AddRefNode(const CPlvDLRefNode& node)
{
    if (m_pCache == nullptr) {
        auto cache = std::unique_ptr<CKwzCache<CPlvDLRefNode>>(new (std::nothrow) CKwzCache<CPlvDLRefNode>());
        if (cache == nullptr || !cache->Create(kCacheMaxCount, 0, 0, kCacheBuckets))
            return nullptr;
        m_pCache = std::move(cache);
    }
    CPlvDLRefNode* cached = m_pCache->Put(node);
    if (cached == nullptr)
        return nullptr;
    // The copy must not own the shadow of the node it was copied from: removing it on
    // failure would give that shadow to the pool while its own node still shows it.
    cached->_SetShadow(nullptr);

    CPlvDLShadowList* shadow = _GetFreeList();
    if (shadow == nullptr)
        shadow = _NewShadowList();
    if (shadow == nullptr) {
        m_pCache->Remove(cached);
        return nullptr;
    }
    shadow->_SetLinkInfo(cached, this);
    cached->_SetShadow(shadow);
    return cached;
}

CPlvDLShadowList* CPlvDLOrgList::_NewShadowList()
{
    auto* shadow = new (std::nothrow) CPlvDLShadowList();
    if (shadow == nullptr)
        return nullptr;
    const bool copied = shadow->_CopyFrom(_GetRootNerveCtxSafe(), this, _GetBaseCtrl());
    // The copy's controls are not part of the map's links: what they marked is dropped.
    if (CPlvRootNerve* root = _GetRootNerve())
        root->_DiscardInvalidLink();
    if (!copied) {
        _RemoveShadowList(_GetRootNerveCtxSafe(), shadow);
        return nullptr;
    }
    return shadow;
}

CPlvDLShadowList* CPlvDLOrgList::_GetFreeList()
{
    if (m_freeLists.empty())
        return nullptr;
    CPlvDLShadowList* shadow = m_freeLists.back();
    m_freeLists.pop_back();
    return shadow;
}

void CPlvDLOrgList::_PutFreeList(CPlvRootNerveCtx* ctx, CPlvDLShadowList* shadow)
{
    if (shadow == nullptr)
        return;
    // A pooled shadow shows no surrounding: its node is gone.
    shadow->_SetLinkInfo(nullptr, this);
    CPlvRootNerveCtx* releaseCtx = nullptr;
    if (m_freeLists.size() < kPoolLimit || !_GetReleaseCtx(ctx, &releaseCtx)) {
        m_freeLists.push_back(shadow);
        return;
    }
    _RemoveShadowList(releaseCtx, shadow);
}

void CPlvDLOrgList::_RemoveShadowList(CPlvRootNerveCtx* ctx, CPlvDLShadowList* shadow)
{
    shadow->_ReleaseList(ctx);
    delete shadow;
}

void CPlvDLOrgList::_ReleaseShadows(CPlvRootNerveCtx* ctx)
{
    CPlvRootNerveCtx* releaseCtx = nullptr;
    if (!_GetReleaseCtx(ctx, &releaseCtx))
        return;
    _ClearCache(false);
    for (CPlvDLShadowList* shadow : m_freeLists)
        _RemoveShadowList(releaseCtx, shadow);
    m_freeLists.clear();
}

void CPlvDLOrgList::_ClearCache(bool onlyLinked)
{
    if (m_pCache == nullptr)
        return;
    // The cursor moves on before its node is removed, so removing never disturbs it.
    KwzCacheEntry* cursor = m_pCache->Enum(1);
    while (cursor != nullptr) {
        CPlvDLRefNode* node = m_pCache->Next(&cursor);
        if (!onlyLinked || node->_HasUsedPos())
            m_pCache->Remove(node);
    }
}

bool CPlvDLOrgList::_GetReleaseCtx(CPlvRootNerveCtx* ctx, CPlvRootNerveCtx** out) const
{
    if (ctx != nullptr) {
        *out = ctx;
        return true;
    }
    const CPlvList* topLevel = _GetTopLevelList();
    if (topLevel == nullptr)
        return false;
    *out = topLevel->_GetRootNerveCtxSafe();
    return true;
}
