// The object behind IPlvTopicPosInfo: the position meant is either one the object reads
// live (bound by reference, mode 0) or its own copy (mode 1). Made as
// BaseComObject<CPlvTopicPosInfo>; every query on a null position answers 0, false or
// null.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/select/IPlvTopicPosInfo.h"
#include "foundation/BaseComObject.h"

class CPlvRootNerve;

class CPlvTopicPosInfo : public BaseComObjectRoot, public IPlvTopicPosInfo {
public:
    CPlvTopicPosInfo() = default;
    ~CPlvTopicPosInfo() override = default;
    CPlvTopicPosInfo(const CPlvTopicPosInfo&) = delete;
    CPlvTopicPosInfo& operator=(const CPlvTopicPosInfo&) = delete;

    // By reference the object reads the position as it stands whenever asked; otherwise
    // it keeps a copy.
    void _Set(const CPlvNervePos* pos, bool byReference);
    // A copy of the saved record resolved on the map; a record that no longer resolves
    // falls back to the map's beginning. False only when the map has none.
    bool _Set(CPlvRootNerve* root, const tagPLVNERVEPOS& record);
    int _GetMode() const { return m_mode; }
    // The position meant (never null).
    const CPlvNervePos& _GetPos() const { return m_mode == 0 && m_ref != nullptr ? *m_ref : m_own; }

    void _GetTopicPos(tagPLVNERVEPOS* record) const override;
    bool _IsTopicPos(int kind) const override;
    uint32_t _GetTopicKind() const override;
    _GUID _GetTopicInstID() const override;
    uint16_t _GetTopicLevel() const override;
    uint16_t _GetTopicNodeLevel() const override;
    int32_t _GetSomaCount() const override;
    CPlvSomaComponent* _GetMainSoma() const override;
    IPlvSoma* _GetMainSomaItem() const override;
    CPlvSomaComponent* _GetSomaAt(int32_t n) const override;
    IPlvSoma* _GetSomaItemAt(int32_t n) const override;
    uint32_t _GetSomaIDAt(int32_t n) const override;
    uint32_t _SomaExistMask(uint32_t mask) const override;
    bool _DiffersFromMaster(int test) const override;

private:
    CPlvNeuron* _GetNeuron() const;

    const CPlvNervePos* m_ref = nullptr;
    CPlvNervePos m_own;
    uint8_t m_mode = 1;
};
