// A drawing object that stands in rich text on one control character: either laid out
// as a character of its line (inline), or anchored at that character and placed on the
// page, in a column or beside the paragraph, with text wrapping around it, above and
// below it, or passing behind or in front of it. The object keeps its placement and size
// settings in one flag word, its margins, an optional caption list, its caption number
// and its z-order among the map's shape objects; its kinds supply the drawing and the
// placements that say where it stands on each page.
#pragma once

#include <cstdint>

#include "engine/model/shape/CPlvShapePlacement.h"
#include "engine/model/shape/PLVSOPLACEMENTINFO.h"
#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "foundation/CKwzRect.h"

class CPlvCaption;
class CPlvCaretPos;
class CKwzLineSegTbl;
class CPlvDrawScanCtx;
class IPlvValidateCtx;

// Bits and fields of the flag word.
inline constexpr uint32_t PLVSO_TREAT_AS_CHAR = 1u << 0;
inline constexpr uint32_t PLVSO_AFFECTS_LINE_SPACING = 1u << 2;
inline constexpr uint32_t PLVSO_FLOW_WITH_TEXT = 1u << 13;
inline constexpr uint32_t PLVSO_ALLOW_OVERLAP = 1u << 14;
inline constexpr uint32_t PLVSO_PROTECT_SIZE = 1u << 20;
inline constexpr uint32_t PLVSO_INVALID_PLACEMENT = 1u << 28;
inline constexpr uint32_t PLVSO_CAPTION_SAVED = 1u << 29;
inline constexpr uint32_t PLVSO_LOCK = 1u << 30;
inline constexpr uint32_t PLVSO_KEEP_ASPECT = 1u << 31;

// Vertical and horizontal frames.
inline constexpr uint32_t PLVSO_REL_PAPER = 0;
inline constexpr uint32_t PLVSO_REL_PAGE = 1;
inline constexpr uint32_t PLVSO_VREL_PARA = 2;
inline constexpr uint32_t PLVSO_HREL_COLUMN = 2;
inline constexpr uint32_t PLVSO_HREL_PARA = 3;
inline constexpr uint32_t PLVSO_WIDTH_ABSOLUTE = 4;
inline constexpr uint32_t PLVSO_HEIGHT_ABSOLUTE = 2;
// Text wraps.
inline constexpr uint32_t PLVSO_WRAP_SQUARE = 0;
inline constexpr uint32_t PLVSO_WRAP_TOP_BOTTOM = 1;
inline constexpr uint32_t PLVSO_WRAP_BEHIND = 2;
inline constexpr uint32_t PLVSO_WRAP_FRONT = 3;

// Parameter items of the settings.
inline constexpr uint32_t PLVSO_ITEM_TREAT_AS_CHAR = 0x4000;
inline constexpr uint32_t PLVSO_ITEM_VERT_REL_TO = 0x4002;
inline constexpr uint32_t PLVSO_ITEM_VERT_OFFSET = 0x4004;
inline constexpr uint32_t PLVSO_ITEM_HORZ_REL_TO = 0x4005;
inline constexpr uint32_t PLVSO_ITEM_HORZ_OFFSET = 0x4007;
inline constexpr uint32_t PLVSO_ITEM_FLOW_WITH_TEXT = 0x4008;
inline constexpr uint32_t PLVSO_ITEM_WIDTH = 0x400B;
inline constexpr uint32_t PLVSO_ITEM_HEIGHT = 0x400D;
inline constexpr uint32_t PLVSO_ITEM_NUMBERING = 0x4015;
// Sub-list kind and index of the caption.
inline constexpr int PLVSO_SUBLIST_CAPTION = 1;
// One inch, the size of a new object.
inline constexpr int32_t PLVSO_DEFAULT_SIZE = 7200;
// Relative sizes are kept in ten-thousandths of their base.
inline constexpr int32_t PLVSO_RELATIVE_UNIT = 10000;

class CPlvShapeObject : public CPlvTextCtrl {
public:
    CPlvShapeObject() = default;
    ~CPlvShapeObject() override;

    // ---- The control's slots ------------------------------------------------------------
    // The defaults, then the creation set; false when the set cannot be applied.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    void _ReleaseCtrl(CPlvRootNerveCtx* ctx) override;
    void _SetAnchor(CPlvRootNerveCtx* ctx, CPlvList* list, CPlvPara* para, int32_t index, uint32_t flags) override;
    // The settings, the margins and a copy of the caption; the z-order follows the
    // context's clone mode, the instance id gets bit 31 so that it is renewed.
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // Reads the rows from the set; a value outside its row's range fails the read after
    // the rows before it were applied. The aspect ratio, re-anchoring and layout size
    // follow whatever the read answered.
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet& set) override;
    // Header pass: the flag word, offsets, size, z-order, margins, instance id and hold
    // flag; body pass: the property set and the caption.
    void _Archive(CKwzDataBlock& block, bool header) override;
    bool _CreateList(bool testOnly, int kind, bool create, CPlvRootNerveCtx* ctx) override;
    CPlvList* _GetSubList(int index) override;
    int _GetSubListIndex(CPlvList* list) override;
    // Takes the caption number from the link pass's counter of the numbering type.
    bool _ValidateID(PLVCTRLLINKINFO* info) override;
    void _InvalidateLink(CPlvRootNerveCtx* ctx, CPlvList* list, CKwzParameterSet& set) override;
    void _InvalidatePlacement(CPlvCtrl* reference, int index, CPlvList* list) override;
    // The caption's placement on the list the object is placed in.
    CPlvList* _CalcPlacement(CPlvList* list, int index, IPlvMarkerCore* marker, int* outIndex, int64_t* dx,
                             int64_t* dy) override;
    int _GetPlacementIndex(const CPlvListPos& position, IPlvMarkerCore* marker) override;
    void _SaveSnapshot(CKwzArchive& archive, CKwzParameterSet& set) override;
    void _RestoreSnapshot(CKwzArchive& archive, CKwzParameterSet& set) override;
    uint32_t _GetItemID() const override { return m_instID; }
    void _SetItemID(uint32_t id) override
    {
        PlvNoteItemIDWrite(this);
        m_instID = id;
    }
    int32_t _GetInlineWidth(const CPlvPara* para, const CPlvCharShape* shape) override;
    int32_t _GetInlineHeight(bool vertical, const CPlvCharShape* shape) override;
    bool _IsInline() override { return _GetTreatAsChar(); }

    // ---- The object's own operations ------------------------------------------------------
    virtual void _GetMargins(int margins[4]) const;
    virtual int32_t _GetMargin(int side) const;
    virtual void _SetMargins(const int margins[4]);
    virtual int32_t _GetWidthValue() const { return m_width; }
    virtual int32_t _GetHeightValue() const { return m_height; }
    virtual int32_t _GetHorzMargins() const { return int32_t{m_margins[0]} + m_margins[1]; }
    virtual int32_t _GetVertMargins() const { return int32_t{m_margins[2]} + m_margins[3]; }
    // Extra room per side; no kind adds any.
    virtual int32_t _GetExtraMargin(int side, int32_t margin) const;
    virtual bool _CanSplit() const { return false; }
    virtual int _GetPlacementCount() const = 0;
    virtual bool _SetPlacementCount(int count) = 0;
    virtual CPlvShapePlacement* _GetPlacementAt(int index) = 0;
    // The size settings as lengths for the formatter's page and column (to relative:
    // back into the settings' units).
    virtual void _ConvertSize(IPlvValidateCtx* ctx, CKwzSize* size, bool toRelative);
    virtual bool _CalcConstrainedSize(IPlvValidateCtx* ctx, CKwzSize* size) = 0;
    // Fits the drawing into the size and answers the fitted content size in it.
    virtual bool _FitPlacement(CPlvShapePlacement* placement, int32_t heightLimit, CKwzSize* size, bool protectSize,
                               int flag) = 0;
    // The placement that carries the caption and the caption's offset in it; -1 when
    // there is none yet.
    virtual int _GetCaptionPlacement(CPlvList* list, int page, CKwzPoint* offset);
    virtual void _GetPlacementBounds(CPlvShapePlacement* placement, CKwzRect* rect);
    virtual bool _IsResizable() { return !_GetProtectSize(); }
    virtual bool _QueryState() { return false; }
    // Kinds 0 (full) and 1 (content): the page rectangle of a placement.
    virtual bool _GetPlacementRect(IPlvMarkerCore* marker, int index, int kind, CKwzRect* rect);
    virtual bool _NotifyChange(int code);
    // The page number the object shows; -1 for none.
    virtual int _GetPageNo() { return -1; }
    // Puts a caret that enters the object from the direction into its text: 2 at the
    // text's caret end, 3 at its caret begin; 0 and 1 the end and the begin where the
    // object stands in horizontal text, the reverse in vertical text. False when the
    // object takes no caret (the base: never); true, nothing moved, without a position.
    virtual bool _EnterText(int, CPlvListPos*) { return false; }

    // ---- Settings ---------------------------------------------------------------------------
    bool _GetTreatAsChar() const { return _Bit(PLVSO_TREAT_AS_CHAR); }
    void _SetTreatAsChar(bool on) { _SetBit(PLVSO_TREAT_AS_CHAR, on); }
    bool _GetAffectsLineSpacing() const { return _Bit(PLVSO_AFFECTS_LINE_SPACING); }
    uint32_t _GetVertRelTo() const { return _Field(3, 2); }
    void _SetVertRelTo(uint32_t v) { _SetField(3, 2, v); }
    uint32_t _GetVertAlign() const { return _Field(5, 3); }
    void _SetVertAlign(uint32_t v) { _SetField(5, 3, v); }
    uint32_t _GetHorzRelTo() const { return _Field(8, 2); }
    void _SetHorzRelTo(uint32_t v) { _SetField(8, 2, v); }
    uint32_t _GetHorzAlign() const { return _Field(10, 3); }
    void _SetHorzAlign(uint32_t v) { _SetField(10, 3, v); }
    bool _GetFlowWithText() const { return _Bit(PLVSO_FLOW_WITH_TEXT); }
    void _SetFlowWithText(bool on) { _SetBit(PLVSO_FLOW_WITH_TEXT, on); }
    bool _GetAllowOverlap() const { return _Bit(PLVSO_ALLOW_OVERLAP); }
    void _SetAllowOverlap(bool on) { _SetBit(PLVSO_ALLOW_OVERLAP, on); }
    uint32_t _GetWidthRelTo() const { return _Field(15, 3); }
    void _SetWidthRelTo(uint32_t v) { _SetField(15, 3, v); }
    uint32_t _GetHeightRelTo() const { return _Field(18, 2); }
    void _SetHeightRelTo(uint32_t v) { _SetField(18, 2, v); }
    bool _GetProtectSize() const { return _Bit(PLVSO_PROTECT_SIZE); }
    uint32_t _GetTextWrap() const { return _Field(21, 3); }
    void _SetTextWrap(uint32_t v) { _SetField(21, 3, v); }
    uint32_t _GetTextFlow() const { return _Field(24, 2); }
    void _SetTextFlow(uint32_t v) { _SetField(24, 2, v); }
    uint32_t _GetNumberingType() const { return _Field(26, 2); }
    bool _GetHasInvalidPlacement() const { return _Bit(PLVSO_INVALID_PLACEMENT); }
    void _SetHasInvalidPlacement(bool on) { _SetBit(PLVSO_INVALID_PLACEMENT, on); }
    bool _GetCaptionSaved() const { return _Bit(PLVSO_CAPTION_SAVED); }
    void _SetCaptionSaved(bool on) { _SetBit(PLVSO_CAPTION_SAVED, on); }
    bool _GetLock() const { return _Bit(PLVSO_LOCK); }
    void _SetLock(bool on) { _SetBit(PLVSO_LOCK, on); }
    bool _GetMaintainAspectRatio() const { return _Bit(PLVSO_KEEP_ASPECT); }
    void _SetMaintainAspectRatio(bool on) { _SetBit(PLVSO_KEEP_ASPECT, on); }
    uint32_t _GetFlags() const { return m_flags; }

    // An object that flows with its paragraph keeps no negative vertical offset.
    int32_t _GetVertOffset() const { return _IsFlowWithPara() && m_vertOffset < 0 ? 0 : m_vertOffset; }
    void _SetVertOffset(int32_t v) { m_vertOffset = v; }
    int32_t _GetHorzOffset() const { return m_horzOffset; }
    void _SetHorzOffset(int32_t v) { m_horzOffset = v; }
    int32_t _GetWidth() const { return m_width; }
    void _SetWidth(int32_t v) { m_width = v; }
    int32_t _GetHeight() const { return m_height; }
    void _SetHeight(int32_t v) { m_height = v; }
    int32_t _GetLayoutWidth() const { return m_layoutWidth; }
    void _SetLayoutWidth(int32_t v) { m_layoutWidth = v; }
    int32_t _GetLayoutHeight() const { return m_layoutHeight; }
    void _SetLayoutHeight(int32_t v) { m_layoutHeight = v; }
    int32_t _GetZOrder() const { return m_zOrder; }
    void _SetZOrder(int32_t v) { m_zOrder = v; }
    uint16_t _GetNumber() const { return m_number; }
    void _SetNumber(uint16_t v) { m_number = v; }
    uint16_t _GetPageAnchored() const { return m_pageAnchored; }
    void _SetPageAnchored(uint16_t v) { m_pageAnchored = v; }
    bool _IsProcessed() const { return m_pageAnchored != PLVPLACEMENT_NO_PAGE; }
    bool _GetHoldAnchorAndSO() const { return m_hold != 0; }
    uint32_t _GetAspectRatio() const { return m_aspectRatio; }
    void _SetAspectRatio(uint32_t v) { m_aspectRatio = v; }
    CPlvCaption* _GetCaption() const { return m_caption; }
    bool _HasCaption() const { return m_caption != nullptr; }

    // ---- Flow ---------------------------------------------------------------------------------
    // Inline or flowing with its paragraph: the object belongs to its own list's pages.
    bool _IsLocal() const { return _GetTreatAsChar() || _IsFlowWithPara(); }
    bool _IsFlowWithPara() const
    {
        return !_GetTreatAsChar() && _GetVertRelTo() == PLVSO_VREL_PARA && _GetFlowWithText();
    }
    bool _IsNoWrap() const { return !_GetTreatAsChar() && _GetTextWrap() >= PLVSO_WRAP_BEHIND; }
    // -1 behind the text, 0 in the flow, 1 in front.
    int _GetZOrderType() const;
    bool _GetPageOverableAnchor() const { return _GetHoldAnchorAndSO() && _GetTextWrap() == PLVSO_WRAP_TOP_BOTTOM; }
    int _GetLayoutKind() const;
    // Behind-text objects first, then those in the flow, then those in front; within a
    // kind by z-order.
    int _CompareZOrder(const CPlvShapeObject& other) const;
    // The number of leading placements that are placed.
    int _GetPlacedCount();
    // The list and paragraph whose pages the object is placed on: its own for a local
    // object, else those of the first enclosing list that does not host anchored objects.
    CPlvList* _GetPlacedList();
    CPlvPara* _GetPlacedPara();

    // ---- Sizes ------------------------------------------------------------------------------
    // Converts an absolute size into the units of the size settings: against the paper,
    // body and column of the caret's page or, for an object in a nested list, that
    // list's size; writes items 0x400B and 0x400D into the set when given.
    CKwzSize _SizeToParams(CKwzParameterSet* set, int32_t width, int32_t height, const CPlvCaretPos& caret);

    // ---- Placements ---------------------------------------------------------------------------
    // Sizes a placement for pagination: the drawing is fitted, the full size adds margins
    // and caption, placement 0 gives the layout size.
    bool _UpdatePlacementSize(IPlvValidateCtx* ctx, CPlvShapePlacement* placement, int32_t heightLimit,
                              int32_t widthLimit, int flag);
    // Pages from page on were laid out again: the object's anchor page and the pages of
    // the placement and the ones after it are forgotten.
    void _ResetPageShown(CPlvShapePlacement* placement, uint16_t page);
    CPlvShapePlacement* _PreparePlacement(int index);
    // The lowest page the object shows on in its own list; -1 when it is not placed there.
    int _GetShownPage();
    bool _IsPlacementPlaced(int index);
    // The page of the top-level list the placement is on, and its rectangle there (the
    // content alone or the full size); -1 when it cannot be placed.
    int _GetPlacedRect(IPlvMarkerCore* marker, int index, CKwzRect* rect, bool contentOnly, bool validate);
    // The placement's page and rectangle (paginating as far as needed) with the lists
    // and pages it comes from; false, info unchanged, when it cannot be placed.
    bool _GetPlacementInfo(IPlvMarkerCore* marker, int index, bool contentOnly, PLVSOPLACEMENTINFO* info);
    // Page-rectangle operations of the commands that align, distribute, nudge and resize:
    // a floating object changes its offsets from its anchor (and for a resize its
    // absolute size) so that its first placement takes the rectangle; old and new get
    // the offsets (width and height). False, nothing changed, when the rectangle is
    // where the placement already is, for an inline object, one not placed, and for a
    // resize of a size relative to the page or paper.
    bool _MoveToPageRect(IPlvMarkerCore* marker, const CKwzRect& rect, CKwzPoint* oldOffsets, CKwzPoint* newOffsets);
    bool _ResizeToPageRect(IPlvMarkerCore* marker, const CKwzRect& rect, CKwzSize* oldSize, CKwzSize* newSize);
    // The operation that keeps a drawing in place after a change of the object's settings:
    // rect is where the drawing's frame stood before the change, moved by any change of
    // the offsets. The object is placed by its new settings (laid out again when the
    // change dropped its placement), and its offsets then move by what is left between
    // its first placement and the rectangle, so that a change of what the offsets are
    // measured from moves nothing on the page. old and new get the offsets (equal when
    // nothing moved). True when the object stands at the rectangle, or is inline and
    // keeps its place in its line; false when it cannot be placed.
    bool _TakeDrawingRect(IPlvMarkerCore* marker, const CKwzRect& rect, CKwzPoint* oldOffsets, CKwzPoint* newOffsets);
    // Cuts the free room of a text line around the placement; always true. y receives
    // the placement's bottom when the line had to give way (-1 otherwise), kind 1 for a
    // cut and 2 for a line that lost all room.
    bool _ApplyTextWrap(bool vertical, CPlvShapePlacement* placement, CKwzLineSegTbl& table, int32_t* y, int* kind);
    // Drops the placements from index on and marks the placements invalid.
    void _TruncatePlacements(int index);

protected:
    // Flag word 0 but invalid placement, the frame of a paragraph and column, wrap top and
    // bottom, an inch square, the next z-order of the context.
    void _InitDefaults(CPlvRootNerveCtx* ctx);
    CPlvCaption* _NewCaption();
    void _DeleteCaption(CPlvRootNerveCtx* ctx);

private:
    friend struct CPlvShapeObjectRowAccess;

    // A read object keeps its z-order; the sheet being read counts it, so that objects
    // made later stack above it.
    static void _CountRead(CKwzDataBlock& block);

    bool _Bit(uint32_t bit) const { return (m_flags & bit) != 0; }
    void _SetBit(uint32_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }
    uint32_t _Field(int pos, int width) const { return (m_flags >> pos) & ((1u << width) - 1); }
    void _SetField(int pos, int width, uint32_t value)
    {
        const uint32_t mask = ((1u << width) - 1) << pos;
        m_flags = (m_flags & ~mask) | ((value << pos) & mask);
    }
    // The property rows in and out of a set; reading answers false at the first value
    // outside its row's range.
    bool _ReadRows(const CKwzParameterSet& set);
    bool _WriteRows(CKwzParameterSet& set) const;
    // The placed list, and its paragraph into para.
    CPlvList* _ClimbToPlacedList(CPlvPara** para);
    // A changed _IsLocal: the layout is invalidated where the object now belongs.
    void _OnLocalChanged();
    // The pages from the lowest the object was seen on are laid out again in the list
    // it is placed in.
    void _InvalidatePlacedPages(int index, CPlvList* updateList);
    bool _IsPlacementReachable(IPlvMarkerCore* marker, int index);
    bool _PaginateUntilPlaced(IPlvMarkerCore* marker, int index);

    CPlvCaption* m_caption = nullptr;
    int16_t m_margins[4] = {};
    uint32_t m_flags = PLVSO_INVALID_PLACEMENT;
    int32_t m_vertOffset = 0;
    int32_t m_horzOffset = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_layoutWidth = 0;
    int32_t m_layoutHeight = 0;
    int32_t m_zOrder = 0;
    uint16_t m_number = 0;
    uint16_t m_pageAnchored = PLVPLACEMENT_NO_PAGE;
    uint32_t m_instID = 0;
    int8_t m_hold = 0;
    uint32_t m_aspectRatio = 0;
};
