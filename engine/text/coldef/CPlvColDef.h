// The column definition of a section: the control (id "cold", character 2) that leads
// the paragraph starting a section and says how the section's text is split into
// columns: how many, whether they share one width and gap or each has its own width
// and gap (fractions of the total width in units of 1/32768), how the paragraphs are
// distributed over them (the type) and whether they run from the right (the layout).
// A list whose text has no section start of its own uses the shared default: one
// column of the full width.
#pragma once

#include <cstdint>

#include "engine/text/coldef/IPlvColDef.h"
#include "engine/text/ctrl/CPlvPropCtrl.h"
#include "foundation/CKwzByteArray.h"

class CKwzArchive;
struct KWZPARAMFIELD;

// Types of a column definition.
inline constexpr uint32_t PLVCOLDEF_TYPE_FLOW = 0;
inline constexpr uint32_t PLVCOLDEF_TYPE_BALANCED = 1;
// Paragraphs are distributed row by row into cells; a column break ends a cell.
inline constexpr uint32_t PLVCOLDEF_TYPE_GRID = 2;

// Layouts.
inline constexpr uint32_t PLVCOLDEF_LAYOUT_LEFT = 0;
inline constexpr uint32_t PLVCOLDEF_LAYOUT_RIGHT = 1;
// Mirrored only where the caller says so (a division's mirror flag).
inline constexpr uint32_t PLVCOLDEF_LAYOUT_MIRROR = 2;

inline constexpr uint32_t PLVCOLDEF_MAX_COUNT = 255;
// The whole width as a stored fraction.
inline constexpr uint32_t PLVCOLDEF_FRACTION_ONE = 0x8000;

// Items of the property exchange.
inline constexpr uint32_t PLVCOLDEF_ITEM_TYPE = 0x4001;
inline constexpr uint32_t PLVCOLDEF_ITEM_COUNT = 0x4002;
inline constexpr uint32_t PLVCOLDEF_ITEM_SAMESIZE = 0x4003;
inline constexpr uint32_t PLVCOLDEF_ITEM_SAMEGAP = 0x4004;
inline constexpr uint32_t PLVCOLDEF_ITEM_WIDTHS = 0x4005;
inline constexpr uint32_t PLVCOLDEF_ITEM_LAYOUT = 0x4006;
inline constexpr uint32_t PLVCOLDEF_ITEM_OPTION1 = 0x4007;
inline constexpr uint32_t PLVCOLDEF_ITEM_OPTION2 = 0x4008;
inline constexpr uint32_t PLVCOLDEF_ITEM_OPTIONWORD = 0x4009;

// The members that the exchange table moves; the option bytes and word are only kept,
// copied, stored and exchanged.
struct PLVCOLDEFPROPS {
    uint32_t m_nFlags = 0;  // bits 0-1 type, 2-9 count, 10-11 layout, 12 same size
    int16_t m_nSameGap = 0;
    uint8_t m_nOption1 = 0;
    uint8_t m_nOption2 = 0;
    uint32_t m_nOptionWord = 0;
};

class CPlvColDef : public CPlvPropCtrl, public IPlvColDef {
public:
    static const PLVCTRLINFO s_ctrlInfo;

    // A zero flags word and no widths; _InitCtrl gives the defaults.
    CPlvColDef() = default;
    ~CPlvColDef() override = default;

    // ---- IUnknown, shared by both interfaces ------------------------------------------
    PRESULT QueryInterface(const _GUID& iid, void** object) override { return CPlvCtrl::QueryInterface(iid, object); }
    uint64_t AddRef() override { return CPlvCtrl::AddRef(); }
    uint64_t Release() override { return CPlvCtrl::Release(); }

    // ---- IPlvColDef -------------------------------------------------------------------
    CPlvColDef* GetColDef() override { return this; }
    uint32_t GetType() override { return _GetType(); }
    uint32_t GetCount() override { return _GetCount(); }
    uint32_t GetSameSize() override { return _GetSameSize(); }
    int16_t GetSameGap() override { return _GetSameGap(); }
    uint16_t GetWidth(uint32_t column) override { return _GetWidth(column); }
    uint16_t GetGap(uint32_t column) override { return _GetGap(column); }
    uint32_t GetLayout() override { return _GetLayout(); }

    // ---- Control operations -----------------------------------------------------------
    IUnknown* GetCtrlObject() override { return static_cast<IPlvColDef*>(this); }
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_ctrlInfo; }
    // One column of one width, then the caller's parameters when given.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // Anchoring marks the paragraph as a section start (break flag 0x2), detaching
    // clears it; with a context the list lays out again from descriptor 0.
    void _SetAnchor(CPlvRootNerveCtx* ctx, CPlvList* list, CPlvPara* para, int32_t index, uint32_t flags) override;
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // The header pass adds the fields after the archive id.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // The XML form keeps no column definition data.
    void _XMLArchive(CKwzXMLBlock& block) override;
    // The list rebuilds its section links.
    void _InvalidateLink(CPlvRootNerveCtx* ctx, CPlvList* list, CKwzParameterSet& set) override;
    void _SaveSnapshot(CKwzArchive& archive, CKwzParameterSet& set) override;
    void _RestoreSnapshot(CKwzArchive& archive, CKwzParameterSet& set) override;
    // Type 0, same size, one column, layout 0, no gap, option fields 0; then drops the
    // property set.
    void _ResetProperty() override;

    // ---- Fields -----------------------------------------------------------------------
    uint32_t _GetType() const { return m_props.m_nFlags & kTypeMask; }
    void _SetType(uint32_t type) { _SetBits(kTypeMask, 0, type); }
    uint32_t _GetnCols() const { return (m_props.m_nFlags & kCountMask) >> kCountShift; }
    void _SetnCols(uint32_t count) { _SetBits(kCountMask, kCountShift, count); }
    uint32_t _GetCount() const { return _GetnCols(); }
    // Resizes the widths array to 2 × count − 1 values when the columns have their own
    // widths; false, nothing changed, when it cannot grow or count is 0.
    bool _SetCount(uint32_t count);
    uint32_t _GetLayout() const { return (m_props.m_nFlags & kLayoutMask) >> kLayoutShift; }
    void _SetLayout(uint32_t layout) { _SetBits(kLayoutMask, kLayoutShift, layout); }
    uint32_t _GetSameSize() const { return (m_props.m_nFlags & kSameSizeMask) >> kSameSizeShift; }
    void _SetSameSize(uint32_t same) { _SetBits(kSameSizeMask, kSameSizeShift, same); }
    int16_t _GetSameGap() const { return m_props.m_nSameGap; }
    void _SetSameGap(int16_t gap) { m_props.m_nSameGap = gap; }
    // The stored fractions (array values 2 × column and 2 × column + 1); 0 for a value
    // the array does not hold.
    uint16_t _GetWidth(uint32_t column) const { return _GetWidthsValue(2 * static_cast<uint64_t>(column)); }
    uint16_t _GetGap(uint32_t column) const { return _GetWidthsValue(2 * static_cast<uint64_t>(column) + 1); }
    // Stores a width or gap fraction; false for a value the array does not hold.
    bool _SetWidth(uint32_t column, uint16_t fraction) { return _SetWidthsValue(2 * uint64_t{column}, fraction); }
    bool _SetGap(uint32_t column, uint16_t fraction) { return _SetWidthsValue(2 * uint64_t{column} + 1, fraction); }
    uint32_t _GetFlags() const { return m_props.m_nFlags; }
    const PLVCOLDEFPROPS& _GetProps() const { return m_props; }
    void _SetOptions(uint8_t option1, uint8_t option2, uint32_t word);

    // Type 0 also holds for every definition of one column; other types only for
    // definitions of several columns.
    bool _IsType(uint32_t type) const;
    // Whether the columns run from the right; layout 2 answers the caller's flag.
    bool _IsMirror(bool flag) const;

    // ---- Geometry ---------------------------------------------------------------------
    // The width of a column in a total width, never below 0, and the gap after it (0 for
    // the last column).
    int32_t _GetColumnWidth(uint32_t column, int32_t total, int32_t* gapAfter) const;
    // The start of a column; end receives start + width and next the end plus the gap
    // on the far side. The out arguments may be null.
    int32_t _GetColumnOffset(bool fromRight, uint32_t column, int32_t total, int32_t* end, int32_t* next) const;

    // ---- Handlers of the exchange table -----------------------------------------------
    bool _ExchangeCount(bool store, CKwzParameterSet& set, uint32_t id);
    bool _ExchangeWidths(bool store, CKwzParameterSet& set, uint32_t id);

private:
    static constexpr uint32_t kTypeMask = 0x3;
    static constexpr unsigned kCountShift = 2;
    static constexpr uint32_t kCountMask = 0xFFu << kCountShift;
    static constexpr unsigned kLayoutShift = 10;
    static constexpr uint32_t kLayoutMask = 0x3u << kLayoutShift;
    static constexpr unsigned kSameSizeShift = 12;
    static constexpr uint32_t kSameSizeMask = 0x1u << kSameSizeShift;

    // The member table of the class record; offsets are taken from the control base.
    static const KWZPARAMFIELD* _GetExchangeTable();

    void _SetBits(uint32_t mask, unsigned shift, uint32_t value)
    {
        m_props.m_nFlags = (m_props.m_nFlags & ~mask) | ((value << shift) & mask);
    }
    uint16_t _GetWidthsValue(uint64_t index) const;
    bool _SetWidthsValue(uint64_t index, uint16_t value);
    // 2 × count − 1 when the columns have their own widths, else 0.
    uint32_t _GetWidthsCount() const;
    // Applies the count of a loaded flags word; a refusal puts previous back and throws
    // the archive error (false when the throw mode is off).
    bool _ApplyLoadedCount(const PLVCOLDEFPROPS& previous);

    PLVCOLDEFPROPS m_props;
    CKwzWordArray m_widths;
};

// Enters the "cold" class record in the control registry. Called explicitly at engine
// start-up (a static initialiser of a static library is dropped by the linker when
// nothing else refers to its object file); repeated calls change nothing, and an id
// that another record already claimed keeps that record. Answers whether the registry
// holds this record afterwards.
bool PlvRegisterColDef();

// The shared default column definition, made on first use; null (last error 2) when it
// cannot be made. With release (at engine exit) it is released and forgotten, and null
// answered.
CPlvColDef* PlvGetDefaultColDef(bool release = false);
