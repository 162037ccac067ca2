// What the user-interface layer asks about one topic position: the position meant is
// either one the object reads live (bound by reference, mode 0) or its own copy (mode 1).
// Made as BaseComObject<CPlvTopicPosInfo>; every query on a null position answers 0,
// false or null.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvNervePos.h"
#include "foundation/BaseComObject.h"

class CPlvRootNerve;
class CPlvSomaComponent;
class IPlvSoma;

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
    // ordinary, floating or callout topic. Kinds 5 to 11 ask the laid-out map and are
    // false for a position that does not validate: 5 and 9 the map's head position (the
    // central topic itself), 6 its last position (the last topic in tree order at its
    // last item), 7 and 8 the first and last of its siblings, 10 a topic without child
    // topics, 11 on the topic itself with a text box as its main item. Other kinds false.
    bool _IsTopicPos(int kind) const;
    uint32_t _GetTopicKind() const;
    // The topic's instance GUID; all zero for a null position.
    _GUID _GetTopicInstID() const;
    uint16_t _GetTopicLevel() const;
    uint16_t _GetTopicNodeLevel() const;
    // The number of the topic's items, its main text box counted.
    int32_t _GetSomaCount() const;
    // The topic's main item and the item interface of its owner (null when none).
    CPlvSomaComponent* _GetMainSoma() const;
    IPlvSoma* _GetMainSomaItem() const;
    // The item n places after the position's own item, its item interface and its
    // control id (0 without one).
    CPlvSomaComponent* _GetSomaAt(int32_t n) const;
    IPlvSoma* _GetSomaItemAt(int32_t n) const;
    uint32_t _GetSomaIDAt(int32_t n) const;
    // The item kinds of the mask the topic holds.
    uint32_t _SomaExistMask(uint32_t mask) const;
    // Whether the topic looks other than its map's styles say: 0 its own topic master, 1
    // its text against the master's default text, 2 its boundary, 3 its relationships.
    // False for other tests and for a map without styles.
    bool _DiffersFromMaster(int test) const;

private:
    CPlvNeuron* _GetNeuron() const;

    const CPlvNervePos* m_ref = nullptr;
    CPlvNervePos m_own;
    uint8_t m_mode = 1;
};
