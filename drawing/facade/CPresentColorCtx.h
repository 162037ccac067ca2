// The facade engine's colour context over the colour-record table (id 265).
#pragma once

#include <cstdint>

#include "drawing/IPresentColorCtx.h"
#include "drawing/records/PresentColorValue.h"
#include "drawing/records/PresentUncounted.h"

class CPresentColorCtx : public PresentUncounted<IPresentColorCtx> {
public:
    bool ColorFromParameterSet(uint32_t& id, IKwzParameterSet* set) override;
    bool ColorToParameterSet(uint32_t id, IKwzParameterSet* set) override;
    IPresentColor* GetColor(uint32_t id) override;
    void CollectColor(IKwzShapeMapperCtx& collector, uint64_t color) override;
    void SerializeColor(CKwzArchive& archive, uint64_t& color) override;
    void SerializeColorXml(CKwzXMLBlock& block, const wchar_t* name, uint64_t& color) override;
    bool SerializeColorSelf(CKwzArchive& archive, uint64_t& color) override;
    void AddColorRef(uint64_t color) override { PresentColorAddRef(color); }
    void ReleaseColorRef(uint64_t color) override { PresentColorRelease(color); }

private:
    // A colour record read by the self-contained form stays counted here until the next
    // one is read, so that the caller can take its own reference on it.
    CPresentColorHolder m_lastRead;
};
