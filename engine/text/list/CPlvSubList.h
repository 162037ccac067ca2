// The base of every text list that belongs to a control (a topic, an attached item, a
// shape object). It adds one property word: the text direction, the line-wrap mode and
// the vertical alignment of the text in its owner.
#pragma once

#include <cstdint>

#include "engine/text/list/CPlvList.h"

class CKwzArchive;
class CKwzDataBlock;
struct KWZPARAMFIELD;

// Line-wrap modes, interpreted by the formatter.
inline constexpr uint32_t PLVLINEWRAP_NORMAL = 0;
inline constexpr uint32_t PLVLINEWRAP_GRIP = 1;
inline constexpr uint32_t PLVLINEWRAP_AUTO = 2;

// Vertical alignment of the text in its owner.
inline constexpr uint32_t PLVVERTALIGN_TOP = 0;
inline constexpr uint32_t PLVVERTALIGN_CENTER = 1;
inline constexpr uint32_t PLVVERTALIGN_BOTTOM = 2;

// Parameter items of the property word.
inline constexpr uint32_t PLVSUBLIST_ITEM_DIRECTION = 0x4000;
inline constexpr uint32_t PLVSUBLIST_ITEM_LINEWRAP = 0x4001;
inline constexpr uint32_t PLVSUBLIST_ITEM_VERTALIGN = 0x4002;

// The property word as the exchange table sees it.
struct PLVSUBLISTPROPS {
    uint32_t m_nProperty = 0;  // bits 0-2 direction, 3-4 line wrap, 5-6 vertical alignment
};

class CPlvSubList : public CPlvList {
public:
    CPlvSubList() = default;

    int32_t _GetDirection() const override { return static_cast<int32_t>(_GetTextDirection()); }
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet* set) override;
    bool _CopyProperty(CPlvRootNerveCtx* ctx, const CPlvList* source, CPlvCtrl* parentCtrl) override;

    // The base's record fields, then the property word.
    void _ArchiveProperty(CKwzDataBlock& block, CPlvCtrl* parentCtrl) override;
    // The base's attributes, then "m:wrap", "m:vertAlign" and the text direction
    // ("m:direction", which readers that do not know it pass by; without it the
    // direction reads as 0).
    void _XMLArchiveProperty(CKwzXMLBlock& block, CPlvCtrl* parentCtrl) override;
    // The owning control's description, cut to capacity characters with the terminator;
    // empty without an owner.
    virtual void _GetUserDesc(wchar_t* buffer, uint32_t capacity);

    uint32_t _GetTextDirection() const { return m_props.m_nProperty & kDirectionMask; }
    void _SetTextDirection(uint32_t direction) { _SetBits(kDirectionMask, 0, direction); }
    uint32_t _GetLineWrap() const { return (m_props.m_nProperty >> kLineWrapShift) & 0x3; }
    void _SetLineWrap(uint32_t wrap) { _SetBits(0x3u << kLineWrapShift, kLineWrapShift, wrap); }
    uint32_t _GetVertAlign() const { return (m_props.m_nProperty >> kVertAlignShift) & 0x3; }
    void _SetVertAlign(uint32_t align) { _SetBits(0x3u << kVertAlignShift, kVertAlignShift, align); }
    uint32_t _GetPropertyWord() const { return m_props.m_nProperty; }
    // The vertical offset of the text on page n: the height its content leaves free for
    // bottom alignment, half of it (rounded down) for centred text, 0 for top alignment,
    // when nothing is free, and for a topic's text box asked without a page (n -1).
    int32_t _GetVertAlignOffset(int32_t n) override;

    // The property word around a trial change of the owner; restoring re-lays the text
    // out. The parameter set is the owner's and is left alone.
    void _SaveSnapshot(CKwzArchive& archive, CKwzParameterSet* set) const;
    void _RestoreSnapshot(CKwzArchive& archive, CKwzParameterSet* set);

protected:
    // Empties the paragraph down to its leading column groups and its end mark, and
    // gives it the default character and paragraph shapes.
    void _EmptyPara(CKwzPara* para);

private:
    static constexpr uint32_t kDirectionMask = 0x7;
    static constexpr unsigned kLineWrapShift = 3;
    static constexpr unsigned kVertAlignShift = 5;
    static const KWZPARAMFIELD s_exchange[];

    void _SetBits(uint32_t mask, unsigned shift, uint32_t value)
    {
        m_props.m_nProperty = (m_props.m_nProperty & ~mask) | ((value << shift) & mask);
    }

    PLVSUBLISTPROPS m_props;
};
