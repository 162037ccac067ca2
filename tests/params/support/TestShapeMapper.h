// An id mapper for tests: records every id reported as used, in order; level 1 is the
// drawing records' mapper, when the test gives one.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/files/IKwzShapeMapperCtx.h"

class TestShapeMapper : public IKwzShapeMapperCtx {
public:
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    IKwzShapeMapperCtx* GetCtx(uint32_t level) override
    {
        if (level == 1)
            return records;
        return level == 0 ? this : nullptr;
    }
    uint32_t GetIDMapCount(uint32_t) override { return 0; }
    void SetIDMapCount(uint32_t, uint32_t) override {}
    uint32_t GetID(uint32_t, uint32_t fileId) override { return fileId; }
    uint32_t GetIndex(uint32_t, uint32_t id) override { return id; }
    void OnParagraph(uint32_t, CPlvPara*) override {}
    void AddID(uint32_t kind, uint32_t id) override { used.emplace_back(kind, id); }

    std::vector<std::pair<uint32_t, uint32_t>> used;  // (table kind, id)
    IKwzShapeMapperCtx* records = nullptr;
};
