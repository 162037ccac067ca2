// The field begin (control character 3): the control object of a field whose result
// text follows it in the paragraph up to its field end. It carries the field's
// attribute word, its item id and the z-order number that pairs it with its end.
// Each field kind derives from it and answers its own class record.
#pragma once

#include <cstdint>

#include "engine/text/CPlvCtrl.h"

// Bits of the attribute word.
inline constexpr uint32_t PLVFIELD_ATTR_EDITABLE = 0x1;
inline constexpr uint32_t PLVFIELD_ATTR_FIXED = 0x2;
inline constexpr uint32_t PLVFIELD_ATTR_UNMATCHED = 0x400;
inline constexpr uint32_t PLVFIELD_ATTR_DIRTY = 0x8000;

class CPlvFieldCtrl : public CPlvCtrl {
public:
    CPlvFieldCtrl() = default;

    // The result text between begin and end may be edited by the user.
    bool _GetEditable() const { return (m_attributes & PLVFIELD_ATTR_EDITABLE) != 0; }
    void _SetEditable(bool on) { _SetAttr(PLVFIELD_ATTR_EDITABLE, on); }
    bool _GetUnmatched() const { return (m_attributes & PLVFIELD_ATTR_UNMATCHED) != 0; }
    void _SetUnmatched(bool on) { _SetAttr(PLVFIELD_ATTR_UNMATCHED, on); }
    bool _GetDirty() const { return (m_attributes & PLVFIELD_ATTR_DIRTY) != 0; }
    void _SetDirty(bool on) { _SetAttr(PLVFIELD_ATTR_DIRTY, on); }
    uint32_t _GetAttributes() const { return m_attributes; }

    uint32_t _GetZOrder() const { return m_zOrder; }
    void _SetZOrder(uint32_t zOrder) { m_zOrder = zOrder; }

    uint32_t _GetItemID() const override { return m_itemID; }
    void _SetItemID(uint32_t id) override { m_itemID = id; }

private:
    void _SetAttr(uint32_t bit, bool on) { m_attributes = on ? (m_attributes | bit) : (m_attributes & ~bit); }

    uint32_t m_attributes = 0;
    uint32_t m_itemID = 0;
    uint32_t m_zOrder = 0;
};
