// What the user-interface layer asks about one topic position: the position meant is
// either one the object reads live (bound by reference, mode 0) or its own copy (mode 1).
// Made as BaseComObject<CPlvTopicPosInfo>; every query on a null position answers 0,
// false or null.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvNervePos.h"
#include "foundation/BaseComObject.h"

class CPlvRootNerve;

class CPlvTopicPosInfo : public BaseComObjectRoot, public IUnknown {
public:
    CPlvTopicPosInfo() = default;
    virtual ~CPlvTopicPosInfo() = default;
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

    // The position as a saved record.
    void _GetTopicPos(tagPLVNERVEPOS* record) const;
    // Kind 0: on a root container; 1: on a top-level container; 2, 3, 4: the topic is an
    // ordinary, floating or callout topic. Other kinds false.
    bool _IsTopicPos(int kind) const;
    uint32_t _GetTopicKind() const;
    uint16_t _GetTopicLevel() const;
    uint16_t _GetTopicNodeLevel() const;

private:
    CPlvNeuron* _GetNeuron() const;

    const CPlvNervePos* m_ref = nullptr;
    CPlvNervePos m_own;
    uint8_t m_mode = 1;
};
