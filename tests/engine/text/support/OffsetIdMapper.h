// An id mapper for the stored-form tests: a file id is the memory id plus an offset the
// test chooses per table kind, so a record shows which ids went through the mapper.
#pragma once

#include <cstdint>

#include "engine/files/IKwzShapeMapperCtx.h"

class OffsetIdMapper : public IKwzShapeMapperCtx {
public:
    using OffsetOfKind = uint32_t (*)(uint32_t kind);
    explicit OffsetIdMapper(OffsetOfKind offset) : m_offset(offset) {}

    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    IKwzShapeMapperCtx* GetCtx(uint32_t) override { return this; }
    uint32_t GetIDMapCount(uint32_t) override { return 0; }
    void SetIDMapCount(uint32_t, uint32_t) override {}
    uint32_t GetID(uint32_t kind, uint32_t fileId) override { return fileId - m_offset(kind); }
    uint32_t GetIndex(uint32_t kind, uint32_t id) override { return id + m_offset(kind); }
    void OnParagraph(uint32_t, CPlvPara*) override {}
    void AddID(uint32_t, uint32_t) override {}

private:
    OffsetOfKind m_offset;
};
