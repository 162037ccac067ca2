// The id mapper that keeps every id as it is: files written with it hold the ids of
// memory, and loading answers them back unchanged. It serves undo snapshots and the
// clipboard inside one process, where the shared tables are the same on both sides.
// It records the counts it is given and the ids noted as used, so callers can still
// ask which ids a save touched.
#pragma once

#include <cstdint>
#include <set>

#include "engine/files/IKwzShapeMapperCtx.h"

class CPlvIdentityShapeMapper : public IKwzShapeMapperCtx {
public:
    static constexpr uint32_t kKinds = KWZ_IDMAP_PARASHAPE + 1;

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // 0: this mapper; the drawing records use the same identity mapping (1).
    IKwzShapeMapperCtx* GetCtx(uint32_t level) override;
    uint32_t GetIDMapCount(uint32_t kind) override;
    void SetIDMapCount(uint32_t kind, uint32_t count) override;
    uint32_t GetID(uint32_t kind, uint32_t fileId) override;
    uint32_t GetIndex(uint32_t kind, uint32_t id) override;
    // Paragraph ids are the same in memory and in the file: nothing to collect.
    void OnParagraph(uint32_t code, CPlvPara* paragraph) override;
    void AddID(uint32_t kind, uint32_t id) override;

    // Whether AddID noted the id for the kind.
    bool _IsUsed(uint32_t kind, uint32_t id) const;

private:
    uint32_t m_counts[kKinds] = {};
    std::set<uint32_t> m_used[kKinds];
};
