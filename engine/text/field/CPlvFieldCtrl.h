// The field begin (control character 3): the control object of a field whose result
// text follows it in the paragraph up to its field end. It carries the field's code
// (the parameters its kind computes the result from), its attribute word, its item id
// and the z-order number that pairs it with its end. Each field kind derives from it,
// answers its own class record and computes its result in _Evaluate.
#pragma once

#include <cstdint>

#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/field/IPlvField.h"
#include "foundation/CKwzStringW.h"

// Bits of the attribute word; the bits not named here are carried along unchanged.
inline constexpr uint32_t PLVFIELD_ATTR_EDITABLE = 0x1;
inline constexpr uint32_t PLVFIELD_ATTR_FIXED = 0x2;
inline constexpr uint32_t PLVFIELD_ATTR_UNMATCHED = 0x400;
inline constexpr uint32_t PLVFIELD_ATTR_LINK_SHIFT = 11;  // 4 bits
inline constexpr uint32_t PLVFIELD_ATTR_DIRTY = 0x8000;

// Bits of the link attribute: which hyperlink look the result takes.
inline constexpr uint32_t PLVFIELD_LINK_UNOPENED = 0x1;
inline constexpr uint32_t PLVFIELD_LINK_OPENED = 0x2;
inline constexpr uint32_t PLVFIELD_LINK_FULL = 0x4;

// Items of a field's parameter-set exchange.
inline constexpr uint32_t PLVFIELD_ITEM_CODE = 0x4000;
inline constexpr uint32_t PLVFIELD_ITEM_EDITABLE = 0x4001;
inline constexpr uint32_t PLVFIELD_ITEM_DIRTY = 0x4002;

// The mode word of _Evaluate: the update mode in bits 28 to 31, and bit 27 for a
// template document.
inline constexpr uint32_t PLVFIELD_MODE_INSERTED = 1;  // the field was just inserted
inline constexpr uint32_t PLVFIELD_MODE_UPDATE = 2;    // the fields of a range are brought up to date
inline constexpr uint32_t PLVFIELD_MODE_REFRESH = 3;
inline constexpr uint32_t PLVFIELD_MODE_REFRESH2 = 4;
inline constexpr uint32_t PLVFIELD_MODE_REFORMAT = 5;  // a range update that also reformats the result
inline constexpr uint32_t PLVFIELD_MODE_TEMPLATE = 0x8000000;
constexpr uint32_t PlvMakeFieldMode(uint32_t mode, bool isTemplate)
{
    return (mode << 28) | (isTemplate ? PLVFIELD_MODE_TEMPLATE : 0);
}

// The result word of _Evaluate: bit 0 a new result text; bits 8 to 15 the style of the
// result (PLVFIELD_STYLE_*); PLVFIELD_RESULT_PREVFORMAT the result takes the format of
// the character before the field, apart from its height.
inline constexpr uint32_t PLVFIELD_RESULT_TEXT = 0x1;
inline constexpr uint32_t PLVFIELD_RESULT_STYLE_MASK = 0xFF00;
inline constexpr uint32_t PLVFIELD_RESULT_PREVFORMAT = 0x1000;
inline constexpr uint32_t PLVFIELD_STYLE_HYPERLINK = 0x100;
inline constexpr uint32_t PLVFIELD_STYLE_RED = 0x200;
inline constexpr uint32_t PLVFIELD_STYLE_BLUE = 0x300;
// Characters of a result text at most.
inline constexpr int PLVFIELD_RESULT_SIZE = 1024;

// Context-menu command that deletes a field.
inline constexpr uint32_t PLVFIELD_CMD_DELETE = 40465;

// Field kinds that compute their result from the code (bits 24 to 31 of _GetFieldAttr).
inline constexpr uint32_t PLVFIELD_KIND_CODE = 0x8000000;

class CPlvFieldCtrl : public CPlvTextCtrl, public IPlvField {
public:
    CPlvFieldCtrl() = default;
    ~CPlvFieldCtrl() override = default;

    // ---- Both interfaces answer as the control --------------------------------------
    PRESULT QueryInterface(const _GUID& iid, void** object) override { return CPlvCtrl::QueryInterface(iid, object); }
    uint64_t AddRef() override { return CPlvCtrl::AddRef(); }
    uint64_t Release() override { return CPlvCtrl::Release(); }
    IUnknown* GetCtrlObject() override { return static_cast<IPlvField*>(this); }

    // ---- IPlvField --------------------------------------------------------------------
    CPlvFieldCtrl* GetFieldCtrl() override { return this; }
    bool GetEditable() override { return _GetEditable(); }
    void SetEditable(bool on) override;
    bool GetDirty() override { return _GetDirty(); }
    void SetDirty(bool on) override { _SetDirty(on); }
    uint32_t GetLinkAttr() override { return _GetLinkAttr(); }
    void SetLinkAttr(uint32_t attr) override { _SetLinkAttr(attr); }

    // ---- Operations of the control base -----------------------------------------------
    // With a parameter set, applies it (_SetProperty); without one, true.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // Copies code and attributes; the copy's item id is marked unassigned, and its
    // z-order follows the context's field copy mode. Null when the code cannot be copied.
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet& set) override;
    // Header pass: after the id the attribute word, the kind's attribute byte, the
    // code, the item id and the z-order.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // A field travels in its paragraph's XML form; the control writes nothing itself.
    void _XMLArchive(CKwzXMLBlock&) override {}
    void _InvalidateLink(CPlvRootNerveCtx* ctx, CPlvList* list, CKwzParameterSet& set) override;
    void _InvalidatePlacement(CPlvCtrl* reference, int index, CPlvList* list) override;
    const wchar_t* _GetText() override { return m_props.code; }
    bool _SetText(const wchar_t* text) override { return m_props.code = text; }
    // The modify entry (when the kind has a modify command) and the delete entry.
    bool _AddMenuItems(int32_t menuKind, IPlvMenuBuilder* builder) override;
    uint32_t _GetItemID() const override { return m_itemID; }
    void _SetItemID(uint32_t id) override
    {
        PlvNoteItemIDWrite(this);
        m_itemID = id;
    }

    // ---- Operations of the text control -----------------------------------------------
    // The result is laid out as text: the draw scan need not visit the begin.
    bool _IsInlineBox() override { return false; }

    // ---- The field's own operations ---------------------------------------------------
    // The kind's attribute byte in bits 24 to 31.
    virtual uint32_t _GetFieldAttr() const { return _GetPropertyFlag(); }
    // Takes the attribute byte read from a file; only kinds that keep one store it.
    virtual void _SetFieldAttr(uint8_t) {}
    // Computes the result for the mode word into out (PLVFIELD_RESULT_SIZE characters
    // at most); answers the result word, 0 when there is nothing to do.
    virtual uint32_t _Evaluate(CPlvRootNerveCtx* ctx, uint32_t mode, uint32_t value, CKwzStringW& out);

    // ---- Attribute word ---------------------------------------------------------------
    // The result text between begin and end may be edited by the user.
    bool _GetEditable() const { return (m_props.attributes & PLVFIELD_ATTR_EDITABLE) != 0; }
    void _SetEditable(bool on) { _SetAttr(PLVFIELD_ATTR_EDITABLE, on); }
    bool _GetFixed() const { return (m_props.attributes & PLVFIELD_ATTR_FIXED) != 0; }
    bool _GetUnmatched() const { return (m_props.attributes & PLVFIELD_ATTR_UNMATCHED) != 0; }
    void _SetUnmatched(bool on) { _SetAttr(PLVFIELD_ATTR_UNMATCHED, on); }
    bool _GetDirty() const { return (m_props.attributes & PLVFIELD_ATTR_DIRTY) != 0; }
    void _SetDirty(bool on) { _SetAttr(PLVFIELD_ATTR_DIRTY, on); }
    uint32_t _GetLinkAttr() const { return (m_props.attributes >> PLVFIELD_ATTR_LINK_SHIFT) & 0xF; }
    void _SetLinkAttr(uint32_t attr)
    {
        m_props.attributes =
            (m_props.attributes & ~(0xFu << PLVFIELD_ATTR_LINK_SHIFT)) | ((attr & 0xF) << PLVFIELD_ATTR_LINK_SHIFT);
    }
    uint32_t _GetAttributes() const { return m_props.attributes; }
    // The whole word, as a stored form brings it back.
    void _SetAttributes(uint32_t attributes) { m_props.attributes = attributes; }

    uint32_t _GetZOrder() const { return m_zOrder; }
    void _SetZOrder(uint32_t zOrder) { m_zOrder = zOrder; }

    // The members the parameter-set exchange reaches, kept in one plain record.
    struct PLVFIELDPROPS {
        uint32_t attributes = 0;
        CKwzStringW code;
    };

protected:
    // The engine text of key (empty when the host has none) as the result.
    static void _LoadResultText(const char* key, CKwzStringW& out);

private:
    void _SetAttr(uint32_t bit, bool on)
    {
        m_props.attributes = on ? (m_props.attributes | bit) : (m_props.attributes & ~bit);
    }

    PLVFIELDPROPS m_props;
    uint32_t m_itemID = 0;
    uint32_t m_zOrder = 0;
};
