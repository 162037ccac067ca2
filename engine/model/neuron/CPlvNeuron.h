// A topic: one node of a sheet's map. It is reached as IPlvNeuron and is at the same
// time a control of kind '#sne' (through its item component base), so it takes part in
// the map's control chain. A topic owns its attached items: the main text box (its
// title, '#so1') and an ordered list of further items whose slots may be empty while
// items are being inserted. Its place in the tree is kept by the branch container that
// holds it; parent, siblings and children are read through that container.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/neuron/CPlvNeuronDiagrams.h"
#include "engine/model/neuron/IPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/tree/CPlvNeuronTree.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/numbering/IPlvNumberedItem.h"
#include "foundation/CKwzRect.h"

class CKwzArchive;
class CKwzDataBlock;
class CKwzParameterSet;
class CKwzXMLBlock;
class CPlvDocumentCtx;
class CPlvList;
class CPlvNerve;
class CPlvRootNerve;
class CPlvRootNerveCtx;
class CPlvSoma;
class CPlvSomaTextList;
class IKWZXMLElement;
class IKwzParameterSet;
class IKwzShapeMapperCtx;
class IPlvDrawView;
class IPresentCanvas;
class IPresentShape;
struct PLVCTRLLINKINFO;
struct PresentFigureSize;
struct SketchGeometry;
struct SketchInfo;
struct TextData;

// Topic kinds (bits 0 to 5 of the attribute word).
inline constexpr uint32_t PLVNEURON_KIND_TOPIC = 0;
inline constexpr uint32_t PLVNEURON_KIND_FLOATING = 1;
inline constexpr uint32_t PLVNEURON_KIND_CALLOUT = 2;

// Invalid-map flags of a topic.
inline constexpr uint32_t PLVNEURON_INVALID_MAP = 0x100;
inline constexpr uint32_t PLVNEURON_INVALID_MAIN_SIZE = 0x1;
inline constexpr uint32_t PLVNEURON_INVALID_MAIN_TEXT = 0x2;
inline constexpr uint32_t PLVNEURON_INVALID_WRAP = 0x4;

// Growth direction of a new central topic: map family, automatic side.
inline constexpr uint32_t PLVNEURON_GROWTH_MAP_AUTO = 0x100;
// The growth direction of an inserted topic until the layout decides it.
inline constexpr uint32_t PLVNEURON_GROWTH_UNSET = 0xFFFFFFFF;

// Catalogues: plain topics use 0 to 6, callout topics 7 to 10.
inline constexpr uint32_t PLVNEURON_MAX_PLAIN_CATALOG = 6;
inline constexpr uint32_t PLVNEURON_MAX_CATALOG = 10;
// The deepest outline a file may ask for.
inline constexpr int32_t PLVNEURON_MAX_OUTLINE_DEPTH = 9;
// Sizes a reader falls back on: the text wrap width and the width of an unrolled note.
inline constexpr int32_t PLVNEURON_DEFAULT_WRAP_WIDTH = 27360;
inline constexpr int32_t PLVNEURON_UNROLLED_WIDTH = 18000;

// Records of the binary form inside a topic's branch frame: the topic's own fields and
// the header of each item.
inline constexpr uint32_t PLVNEURON_RECORD_BODY = 75;
inline constexpr uint32_t PLVNEURON_RECORD_ITEM = 76;

// The cached rectangles of a topic's last measuring.
inline constexpr int PLVNEURON_RECT_TEXTALIGN = 3;
inline constexpr int PLVNEURON_RECT_COUNT = 6;

// How the diagrams of a released topic go: released with the sheet's views.
inline constexpr uint32_t PLVNEURON_DIAGRAMS_RELEASE = 1;

// Temporary flags.
inline constexpr uint16_t PLVNEURON_TMP_SELECTED = 0x1;
inline constexpr uint16_t PLVNEURON_TMP_SELECT_PARENT_CHECK = 0x2;
inline constexpr uint16_t PLVNEURON_TMP_SELECT_HIGHER_PARENT = 0x4;
inline constexpr uint16_t PLVNEURON_TMP_INPUT_IME = 0x8;
inline constexpr uint16_t PLVNEURON_TMP_TOUCH_MAPPING = 0x10;
inline constexpr uint16_t PLVNEURON_TMP_TOUCH_SNAPPING = 0x60;
// A paste cloned this callout topic with its owner already.
inline constexpr uint16_t PLVNEURON_TMP_REPEAT_CLONE = 0x80;
inline constexpr uint16_t PLVNEURON_TMP_SKIP_REDIRECTION = 0x100;

// Present types: the topic's own figure and branch line, and the effective (drawn) ones.
inline constexpr int PLVNEURON_SHAPE_TOPIC = 0;
inline constexpr int PLVNEURON_SHAPE_FIBER = 1;
inline constexpr int PLVNEURON_SHAPE_EFFECTIVE_TOPIC = 2;
inline constexpr int PLVNEURON_SHAPE_EFFECTIVE_FIBER = 3;

// The show/hide flags argument that stands for the sheet's own flags.
inline constexpr uint32_t PLVNEURON_SHEET_FLAGS = 0x1;

// Diagram numbers of a topic's holder.
inline constexpr int PLVNEURON_DIAGRAM_FIGURE = 0;
inline constexpr int PLVNEURON_DIAGRAM_FIBER = 1;

class CPlvNeuron : public IPlvNeuron, public CPlvSomaComponent, public IPlvNumberedItem {
public:
    static const PLVCTRLINFO s_ctrlInfo;

    CPlvNeuron();
    CPlvNeuron(const CPlvNeuron&) = delete;
    CPlvNeuron& operator=(const CPlvNeuron&) = delete;
    // Destroys the items and the main text box; the container has released them before.
    ~CPlvNeuron() override;

    // ---- IUnknown and IPlvNeuron ------------------------------------------------------
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override;
    uint64_t Release() override;
    IPlvCtrl* GetCtrl() override;
    _GUID GetGUID() override;
    uint32_t GetID() override;
    CPlvNeuron* GetParent() override;
    CPlvNeuron* GetPrevSibling() override;
    CPlvNeuron* GetNextSibling() override;
    bool IsChildless(bool calloutsOnly) override;
    int64_t GetChildCount() override;
    bool HasChild() override;
    CPlvNeuron* GetNextChild(int32_t* cursor) override;
    int32_t GetSomaCount(uint32_t ctrlID) override;
    int32_t GetSomaIndex(uint32_t ctrlID) override;
    IPlvSoma* GetNextSoma(int32_t* cursor, uint32_t ctrlID) override;
    uint32_t GetGrowthDir(bool inherit) override;
    uint32_t GetKind() override;
    bool IsOutline() override;
    uint32_t GetOutlineDepth() override;
    uint32_t GetFiberAnchor() override;
    bool IsUserDefinedLayout() override;
    bool IsAutoTextWrap() override;
    bool IsNoteUnrolled() override;
    bool IsCollapsed() override;
    uint32_t GetCatalog() override;
    uint32_t GetFiberCatalog() override;
    int32_t GetMappingHorzOffset() override;
    int32_t GetMappingVertOffset() override;
    int32_t GetHorzLocalOffset() override;
    int32_t GetVertLocalOffset() override;
    int32_t GetSpacingToParent() override;
    int32_t GetSpacingBetweenSiblings() override;
    uint32_t GetPictureWrap() override;
    uint32_t GetPictureHorzAlign() override;
    uint32_t GetPictureVertAlign() override;
    PRESULT GetBranchRect(tagRECT* rect, int32_t view) override;
    uint32_t GetMappingGrowthSide() override;
    int32_t GetTextWrapWidth() override;
    const PLVCTRLINFO* GetCtrlInfo() override;
    CPlvNeuron* GetNeuron() override;

    // ---- The topic as a control -------------------------------------------------------
    const PLVCTRLINFO* _GetCtrlInfo() const override;
    CPlvNeuron* _GetOwnerNeuron() override;
    // Asked as a control, a topic's next link is the next topic in pre-order (null after
    // the last), so that walks over the map's controls step from topic to topic.
    CPlvCtrl* _GetNextLink() override;
    CPlvDiagrams* _GetDiagrams() override;
    // The topic's rectangle for layout: its internal bound rectangle, wide enough for
    // the icon strip on the right, grown by the figure's line.
    CKwzRect _GetRect(int mode) override;
    // _GetRect(0) at the topic's place in view 0; false when the controller finds the
    // topic's position invalid.
    bool _GetPlacedRect(IPlvMarkerCore* marker, CKwzRect* rect, bool content, bool validate) override;
    // Creates or replaces the figure and branch-line diagrams of view 0 when an effective
    // shape changed, the map is invalid or there is no figure yet.
    void _CreateDiagram(IPresentCanvas* canvas, int view) override;
    void _SyncSizeFromScale() override;
    // Calls _Refresh on every item, the main text box first.
    void _Refresh() override;

    // ---- Drawing (CPlvNeuronDraw.cpp) ------------------------------------------------------
    // Grows the rectangle by what the topic draws in the view: its figure with half its
    // line, a callout's tail and, for a collapsed topic with child topics, its collapse
    // button. A result kept out of drawing adds nothing.
    void _UnionDrawRect(CKwzRect& rect, int view) override;
    // Hands the canvas the topic's branch line and figure sketch (collapse button, title,
    // shown note, callout tail, move-zone point) for the view, leaving out what the view
    // does not show, and marks the topics of a topic selection. False only for a view
    // without a layout result.
    bool _UpdateDiagram(IPresentCanvas* canvas, int view) override;
    // Whether the view index names one of the topic's layout results.
    bool _IsValidateMappingData(int32_t view) const;
    // The low byte of the growth direction, or the layout's side when the direction is
    // automatic.
    uint32_t _GetEffectiveGrowthSide() const;
    // How far the collapse button moves up for a shown note beside a horizontal branch.
    int64_t _GetNoteShift();
    // The text colour at the end of the title; the scheme default without a title.
    uint64_t _GetTitleTextColor() const;
    // Grows (or, without grow, shrinks) the right and bottom edges by the inside margins;
    // answers the vertical inside margins.
    int32_t _AssignInsideMargins(CKwzRect& rect, bool grow) const;

    // ---- The topic as a component node over its attached items (CPlvNeuronNode.cpp) ------
    int _GetChildCount() override;
    int _GetComponentCount() override;
    int _GetLeafCount() override;
    CPlvSomaComponent* _GetFirstChild() override;
    CPlvSomaComponent* _GetLastChild() override;
    CPlvSomaComponent* _GetPrevChildAt(int& index) override;
    CPlvSomaComponent* _GetNextChildAt(int& index) override;
    CPlvSomaComponent* _GetPrevSibling(CPlvSomaComponent* child) override;
    CPlvSomaComponent* _GetNextSibling(CPlvSomaComponent* child) override;
    // True while every attached item is valid.
    bool _IsValidComponent() override;

    // ---- Item positions of the caret (CPlvNeuronNode.cpp) --------------------------------
    // Index 0 is the main item, the attached items follow; the caret end is the last.
    uint32_t _GetCaretEnd() const;
    // One item on (back); false, index kept, at the end (at 0).
    bool _NextPos(uint32_t& index) const;
    bool _PrevPos(uint32_t& index) const;
    // Whether the index is at or past the last attached item.
    bool _IsLastPos(uint32_t index) const;
    // The central topic of its container; the last topic of its container in pre-order.
    bool _IsHead() const;
    bool _IsLast() const;
    // Shown in the view (-1 standing for view 0) by its layout result; false without one.
    bool _IsShow(int32_t view);

    // ---- Stored forms (CPlvNeuronIO.cpp) -------------------------------------------------
    // Header pass (record 74, which the branch writer opened): the component header, the
    // main text box's flag and id, the items' ids and the GUID. Body pass: record 137,
    // record 75 with the topic's fields one level deeper, then per item (the main text
    // box first) record 76 with its header and its body records. The temporary note is
    // never written. Reading creates the items the header names: only the item kinds,
    // anything else is bad data (last error 6); a kind without a class record or an item
    // that cannot be made sets last error 2. A file load (not a transfer inside the
    // process) ends with the post-load steps.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // _Archive answering whether the pass succeeded, for a reader without the throw mode.
    bool _ArchiveNeuron(CKwzDataBlock& block, bool header);
    // The instance GUID, 16 bytes.
    void _ArchiveInstID(CKwzArchive& archive) override;
    // The content of the block's parent element "m:topic": its attributes, one
    // "m:elementCtrl" per item, "m:component", "m:layout", "m:pictureLayout",
    // "m:mainElement" and one "m:subElement" per item, all read among its own children.
    void _XMLArchive(CKwzXMLBlock& block) override;
    bool _XMLArchiveNeuron(CKwzXMLBlock& block);
    // "m:uuid" on the block's parent element; missing reads as the null GUID.
    virtual void _XMLArchiveNeuronInstID(CKwzXMLBlock& block);
    // Reports the shared-table ids the topic and its items use.
    void _EnumBinData(IKwzShapeMapperCtx* mapper) override;
    // A callout topic takes catalogues 7 to 10, any other topic 0 to 6.
    bool _IsValidNeuronCatalog(uint32_t catalog) const;
    // Spacing to the parent and between siblings each into [0, 2834600].
    void _ClampSpacing();
    // The items a save writes: the main text box first, then the attached items but the
    // temporary note.
    std::vector<CPlvSomaComponent*> _GetSavedSomas() const;

    // ---- Life cycle (CPlvNeuronLife.cpp) -------------------------------------------------
    // A newly inserted topic: local offsets 0, the component and every item initialised,
    // growth direction unset, the defaults for its place, then the creation set applied.
    // False when a part or the set is refused.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // The component's defaults, then the level of the topic's place in the tree.
    int _SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // Flag 2 makes nerve the topic's parent nerve, flag 1 clears it; the items hear of it.
    void _OnParentChange(CPlvRootNerveCtx* ctx, CPlvNerve* nerve, CPlvNeuron* topic, uint32_t flags) override;
    // A copy of the topic with its sizes, layout fields, shapes and item copies; a callout
    // topic bound to its callout item keeps its GUID. Null when the component cannot be
    // copied; items that cannot be copied are left out.
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // A clone takes its source's GUID, local offsets, bit word and, when both hold as
    // many items, the items' instance ids.
    void _CopyIdentityFrom(const CPlvNeuron& source);
    // The size and layout fields of the source, for a detached copy; true.
    bool _CopyLayoutFrom(const CPlvNeuron& source);
    // Back to a blank topic of the same object: attached items deleted, the main text box
    // reset; size, margins, wrap width and level kept.
    void _Reset(CPlvRootNerveCtx* ctx) override;
    // The items, the component and the diagrams let go before the topic is destroyed.
    void _ReleaseCtrl(CPlvRootNerveCtx* ctx) override;
    // Mode bit 1 (2) also releases the items' diagrams; the holder releases with the mode.
    void _ReleaseDiagrams(uint32_t mode);
    // When the context's sheet has views, drops the per-view layout data.
    void _ReleaseDiagramsInViews(CPlvRootNerveCtx* ctx, int mode);
    // The topic's share of the link pass: its component, the main text box and the items
    // (each after its text's controls) join the control chain, the temporary note left
    // out. True, with the map marked invalid, when an item or a text asked for layout; a
    // renewed control number alone is no change.
    bool _ValidateID(PLVCTRLLINKINFO* info) override;
    // Moves the items, then the topic's component.
    void _Offset(const CKwzPoint& delta) override;

    // ---- Properties (CPlvNeuronProps.cpp) ------------------------------------------------
    // Applies a set: the component's part, then the table 0x4001 to 0x4020 and nested set
    // 541 (the outline shape), resizing, note state, catalogue and numbering as asked.
    bool _SetProperty(CKwzParameterSet& set) override;
    // Fills a set; 0x4001 and 0x4002 answer the bound rectangle's size.
    bool _GetProperty(CKwzParameterSet& set) override;

    // ---- Numbering (outline-numbered topics) ------------------------------------------
    PLVLEVLINK _GetLevLink() const override { return m_levLink; }
    uint32_t _GetLevNumber() const override { return m_levNumber; }
    void _SetLevInfo(const PLVLEVLINK& link, uint32_t number) override;
    void _SetLevInfo0(const PLVLEVLINK& link, uint32_t number) override;
    // The previous topic of the same numbering level, or null.
    const IPlvNumberedItem* _GetLevPrev() const { return m_levLink.m_pItem; }

    // ---- Life in a map ----------------------------------------------------------------
    // The component's size and, with useShape, the internal zone of the topic's figure at
    // that size; without it the zone starts at the origin and fills the inner size. Answers
    // whether the zone changed.
    bool _InitSize(int32_t width, int32_t height, bool useShape);
    using CPlvSomaComponent::_InitSize;
    // Asks the designer for the zone of the topic's figure at the size and keeps it;
    // answers whether anything changed (false without a designer).
    bool _UpdateInternalZone(int32_t width, int32_t height);
    // Catalog 7 for a callout topic, 1 for others, when the catalog does not fit the kind.
    void _ValidateNeuronCatalog();

    // ---- Identity, state and attributes -----------------------------------------------
    const _GUID& _GetInstUUID() const { return m_instUUID; }
    void _SetInstUUID(const _GUID& guid) { m_instUUID = guid; }
    uint32_t _GetNeuronID() const { return m_neuronID; }
    void _SetNeuronID(uint32_t id) { m_neuronID = id; }
    CPlvNeuron* _GetNext() const { return m_next; }
    void _SetNext(CPlvNeuron* next) { m_next = next; }
    CPlvNerve* _GetParentNerve() const { return m_parentNerve; }
    void _SetParentNerve(CPlvNerve* nerve) { m_parentNerve = nerve; }
    CPlvNeuron* _GetParentNeuron() const { return m_parentNeuron; }
    void _SetParentNeuron(CPlvNeuron* topic) { m_parentNeuron = topic; }
    // True when other is a proper ancestor along the parent topics.
    bool _IsDescendantOf(const CPlvNeuron* other) const;
    // The nearest ancestor, at most nine levels up, whose outline numbering reaches this
    // topic; null for floating and callout topics or when none does.
    CPlvNeuron* _GetOutlineRootNeuron() const;
    // A topic unlinked from its map (and kept for undo, so its items stay) loses what bound it there: parent, ids,
    // catalogs, outline data, user layout, growth direction, offsets, spacing, picture placement and present shapes.
    void _ResetNeuronData(CPlvRootNerveCtx* ctx);

    // Bit 0x100 marks the parent nerve's map invalid; non-zero flags are ORed in and,
    // with propagate, passed to the parent nerve; flags 0 clear the word.
    void _SetInvalidFlags(uint32_t flags, bool propagate);
    uint32_t _GetInvalidFlags() const { return m_invalidFlags; }
    bool _HasInvalidMap() const { return (m_invalidFlags & PLVNEURON_INVALID_MAP) != 0; }
    bool _IsInvalidMap() const { return m_invalidFlags != 0; }

    uint16_t _GetFlagsTemporary() const { return m_tmpFlags; }
    void _SetFlagsTemporary(uint16_t flags) { m_tmpFlags = flags; }
    // Clears one group: 0 selection marks, 1 input method, 2 touch mapping, 3 touch
    // snapping, 4 repeat clone, 5 growth-side redirection, 6 everything.
    void _ClearFlagsTemporary(int group);
    bool _GetSelect() const { return (m_tmpFlags & PLVNEURON_TMP_SELECTED) != 0; }
    void _SetSelect(bool on) { _SetTmpFlag(PLVNEURON_TMP_SELECTED, on); }
    bool _GetSelectParentCheck() const { return (m_tmpFlags & PLVNEURON_TMP_SELECT_PARENT_CHECK) != 0; }
    void _SetSelectParentCheck(bool on) { _SetTmpFlag(PLVNEURON_TMP_SELECT_PARENT_CHECK, on); }
    bool _GetSelectHigherParent() const { return (m_tmpFlags & PLVNEURON_TMP_SELECT_HIGHER_PARENT) != 0; }
    void _SetSelectHigherParent(bool on) { _SetTmpFlag(PLVNEURON_TMP_SELECT_HIGHER_PARENT, on); }
    bool _GetTouchMapping() const { return (m_tmpFlags & PLVNEURON_TMP_TOUCH_MAPPING) != 0; }
    // How the next layout snaps a dragged topic to its siblings: 0 not, 1 to the next two,
    // 2 centred between the previous and the next, 3 to the previous two.
    uint8_t _GetTouchSnapping() const { return static_cast<uint8_t>((m_tmpFlags & PLVNEURON_TMP_TOUCH_SNAPPING) >> 5); }
    void _SetTouchSnapping(uint8_t mode)
    {
        m_tmpFlags = static_cast<uint16_t>((m_tmpFlags & ~PLVNEURON_TMP_TOUCH_SNAPPING) | ((mode & 3u) << 5));
    }
    bool _GetInputIME() const { return (m_tmpFlags & PLVNEURON_TMP_INPUT_IME) != 0; }
    // The next growth-side change leaves the local offsets alone.
    bool _GetSkipRedirectionGrowthSide() const { return (m_tmpFlags & PLVNEURON_TMP_SKIP_REDIRECTION) != 0; }
    void _SetSkipRedirectionGrowthSide(bool on) { _SetTmpFlag(PLVNEURON_TMP_SKIP_REDIRECTION, on); }
    bool _GetRepeatClone() const { return (m_tmpFlags & PLVNEURON_TMP_REPEAT_CLONE) != 0; }
    void _SetRepeatClone(bool on) { _SetTmpFlag(PLVNEURON_TMP_REPEAT_CLONE, on); }

    uint32_t _GetKindNeuron() const { return m_attributes & 0x3F; }
    void _SetKindNeuron(uint32_t kind) { m_attributes = (m_attributes & ~0x3Fu) | (kind & 0x3F); }
    bool _GetOutline() const { return (m_attributes & (1u << 6)) != 0; }
    void _SetOutline(bool on) { _SetAttribute(1u << 6, on); }
    uint32_t _GetOutlineDepth() const { return (m_attributes >> 7) & 0xF; }
    void _SetOutlineDepth(uint32_t depth) { m_attributes = (m_attributes & ~(0xFu << 7)) | ((depth & 0xF) << 7); }
    uint32_t _GetFiberAnchor() const { return (m_attributes >> 11) & 0x7; }
    void _SetFiberAnchor(uint32_t anchor) { m_attributes = (m_attributes & ~(0x7u << 11)) | ((anchor & 0x7) << 11); }
    bool _GetAutoTextWrap() const { return (m_attributes & (1u << 27)) != 0; }
    void _SetAutoTextWrap(bool on) { _SetAttribute(1u << 27, on); }
    bool _GetNoteUnroll() const { return (m_attributes & (1u << 28)) != 0; }
    void _SetNoteUnroll(bool on) { _SetAttribute(1u << 28, on); }
    // Notes are shown: unrolled, and the engine does not show them rolled.
    bool _GetNoteUnrollWithEngineState() const;
    bool _GetMappingGrowthSplit() const { return (m_attributes & (1u << 29)) != 0; }
    void _SetMappingGrowthSplit(bool on) { _SetAttribute(1u << 29, on); }
    bool _GetUserDefinedLayout() const { return (m_attributes & (1u << 30)) != 0; }
    void _SetUserDefinedLayout(bool on) { _SetAttribute(1u << 30, on); }
    bool _GetCollapse() const { return (m_attributes & (1u << 31)) != 0; }
    void _SetCollapse(bool on) { _SetAttribute(1u << 31, on); }
    uint32_t _GetAttributes() const { return m_attributes; }

    uint32_t _GetGrowthDir() const { return m_growthDir; }
    void _SetGrowthDir(uint32_t dir) { m_growthDir = dir; }
    // The growth direction; when it is 0 and inheritance is asked, the first non-zero
    // direction of an ancestor, else 0x100.
    uint32_t _GetEffectiveGrowthDir(bool inherit) const;
    uint8_t _GetMappingGrowthSide() const { return m_mappingGrowthSide; }
    void _SetMappingGrowthSide(uint8_t side) { m_mappingGrowthSide = side; }

    uint32_t _GetNeuronCatalog() const { return m_catalog; }
    void _SetNeuronCatalog(uint32_t catalog) { m_catalog = catalog; }
    uint32_t _GetFiberCatalog() const { return m_fiberCatalog; }
    void _SetFiberCatalog(uint32_t catalog) { m_fiberCatalog = catalog; }

    uint32_t _GetOutlineShapeID() const { return m_outlineShapeID; }
    void _SetOutlineShapeID(uint32_t id) { m_outlineShapeID = id; }
    uint16_t _GetOutlineLevel() const { return m_outlineLevel; }
    void _SetOutlineLevel(uint16_t level) { m_outlineLevel = level; }
    uint32_t _GetPresentShapeID(int presentType) const { return m_presentShapeIDs[presentType & 3]; }
    // A different id takes the table reference of the old one; with invalidate, a new
    // topic shape (0) or branch line (1) marks the topic for layout.
    void _SetPresentShapeID(int presentType, uint32_t id, bool invalidate);
    // The shape of the type from the present-shape table.
    IPresentShape* _GetPresentShape(int presentType) const;
    // The width of the shape's line; 0 when the shape draws no line.
    int32_t _GetPresentLineWidth(int presentType) const;
    bool _IsPresentFillTypeNone(int presentType) const;
    // Every present type can be exchanged.
    bool _IsValidatePresentType(int) const { return true; }
    // Enters the shape in the table and makes it the topic's shape of the type.
    bool _SetPresentShape(int presentType, IPresentShape* shape);
    // Applies shape properties to the shape of the type; false when no editable copy can
    // be made, the set is refused or changes nothing.
    virtual bool _SetPresentShapeProperty(CKwzParameterSet& set, int presentType);
    // Fills the set from the shape of the type, or from the effective figure (type 0) or
    // branch line (other types).
    virtual bool _GetPresentShapeProperty(CKwzParameterSet& set, int presentType, bool effective);
    // Brings the effective shapes up to date: a line that is Auto takes the line of the
    // branch line it follows (the parent's, the map master's, or the topic's own for the
    // figure). changed turns true when an effective shape changed. False for an unknown
    // topic kind or a line that cannot be inherited.
    bool _ResolvePresentShapes(bool& changed);
    // Gives the shape of the type the line of the source; false for a missing or Auto
    // source.
    bool _InheritPresentLine(int presentType, IPresentShape* source);

    // ---- Outline ------------------------------------------------------------------------
    // The outline (numbering) shape; null for none.
    CPlvNumberingShape* _GetOutlineShape() const;
    // Takes the table id of an equal numbering shape (null: none).
    bool _SetOutlineShape(const CPlvNumberingShape* shape);
    bool _HasOutlineRoot() const { return _GetOutlineRootNeuron() != nullptr; }
    // The outline root's outline shape; null without a root.
    CPlvNumberingShape* _GetOutlineHeadingShape() const;
    // The numbers of the outline levels 1 to 9 of the title's heading, following the
    // level links up to the levels above.
    void _GetOutlineNumbers(uint16_t numbers[9]) const;
    bool _HasLevPrev() const { return m_levLink._HasLevPrev(); }
    // The kind, or the first non-zero kind of an ancestor.
    uint32_t _GetEffectiveKindNeuron() const;

    uint16_t _GetLevel() const { return m_level; }
    // This topic's level less the other's.
    int _CompareLevel(const CPlvNeuron& other) const { return int{m_level} - int{other.m_level}; }
    uint16_t _GetNodeLevel() const { return m_nodeLevel; }
    // The master that styled the topic: its type in the high 16 bits, its level in the
    // low 16 bits; 0xFFFFFFFF for none.
    uint32_t _GetTopicMasterInfo() const { return m_masterInfo; }
    void _SetTopicMasterInfo(uint32_t info) { m_masterInfo = info; }
    void _SetNodeLevel(uint16_t nodeLevel) { m_nodeLevel = nodeLevel; }
    // Level and node level; a master type other than -1 also sets the master info.
    void _SetLevelAndMaster(uint16_t level, uint16_t nodeLevel, int32_t masterType);

    CPlvSoma* _GetRootCalloutLink() const { return m_rootCalloutLink; }
    void _SetRootCalloutLink(CPlvSoma* link) { m_rootCalloutLink = link; }
    uint8_t _GetChildNeuronInfo() const { return m_childInfo; }
    void _SetChildNeuronInfo(uint8_t info) { m_childInfo = info; }

    // ---- Geometry ---------------------------------------------------------------------
    int32_t _GetWidth() const { return m_width; }
    int32_t _GetHeight() const { return m_height; }
    void _SetSize(int32_t width, int32_t height)
    {
        m_width = width;
        m_height = height;
    }
    // The size and the remembered size of the note state: flags 0 with notes rolled
    // remembers the rolled size; otherwise (notes shown count as flags 3) bit 0 the
    // unrolled width (18000 with bit 2), bit 1 the unrolled height.
    void _SetSizeByNoteState(int32_t width, int32_t height, uint32_t flags);
    int32_t _GetWidthRoll() const { return m_rolledWidth; }
    int32_t _GetHeightRoll() const { return m_rolledHeight; }
    int32_t _GetWidthUnroll() const { return m_unrolledWidth; }
    int32_t _GetHeightUnroll() const { return m_unrolledHeight; }
    int32_t _GetTextWrapWidth() const { return m_textWrapWidth; }
    void _SetTextWrapWidth(int32_t width) { m_textWrapWidth = width; }
    int32_t _GetInsideMargin(int index) const { return m_insideMargins[index & 3]; }
    void _SetInsideMargins(int index, int32_t margin) { m_insideMargins[index & 3] = margin; }
    int32_t _CalcHorzInsideMargin() const { return m_insideMargins[0] + m_insideMargins[1]; }
    int32_t _CalcVertInsideMargin() const { return m_insideMargins[2] + m_insideMargins[3]; }
    int32_t _GetVertLocalOffset() const { return m_vertLocalOffset; }
    void _SetVertLocalOffset(int32_t offset) { m_vertLocalOffset = offset; }
    int32_t _GetHorzLocalOffset() const { return m_horzLocalOffset; }
    void _SetHorzLocalOffset(int32_t offset) { m_horzLocalOffset = offset; }
    int32_t _GetSpacingToParent() const { return m_spacingToParent; }
    int32_t _GetSpacingBetweenSiblings() const { return m_spacingSiblings; }
    void _SetSpacing(int32_t toParent, int32_t siblings)
    {
        m_spacingToParent = toParent;
        m_spacingSiblings = siblings;
    }
    // Where a picture sits against the text: wrap 0 left, 1 right, 2 top, 3 bottom;
    // vertical alignment 0 top, 1 centre, 2 bottom, 3 inside, 4 outside.
    uint8_t _GetPictureWrap() const { return m_pictureWrap; }
    void _SetPictureWrap(uint8_t wrap) { m_pictureWrap = wrap; }
    uint8_t _GetPictureHorzAlign() const { return m_pictureHorzAlign; }
    void _SetPictureHorzAlign(uint8_t align) { m_pictureHorzAlign = align; }
    uint8_t _GetPictureVertAlign() const { return m_pictureVertAlign; }
    void _SetPictureVertAlign(uint8_t align) { m_pictureVertAlign = align; }
    const CKwzPoint& _GetInternalZoneOffset() const { return m_internalZoneOffset; }
    // Negative coordinates become 0.
    void _SetInternalZoneOffset(int64_t x, int64_t y);
    const CKwzSize& _GetInternalZoneSize() const { return m_internalZoneSize; }
    // Sides below 1 become 1.
    void _SetInternalZoneSize(int64_t cx, int64_t cy);
    // The zone (0, 0, width, height), shrunk by the inside margins when asked.
    void _SetInnerSizeToInternalZoneSize(int64_t width, int64_t height, bool applyMargins);
    // Whether the zone, grown by the inside margins when asked, has that size.
    bool _CompareInternalZoneSize(int64_t width, int64_t height, bool withMargins) const;

    // The rectangles the layout measures the topic by, each in topic coordinates: mode 0
    // answers the one cached by the last _CalcBoundRects, any other mode computes it
    // again with the sheet's show/hide flags. The text-align rectangle is also computed
    // again while the title waits to be formatted, unless the caller forbids it.
    void _GetNeuronBoundRect(CKwzRect* rect, int mode);
    CKwzRect _GetNeuronBoundRect_Lock(int mode);
    void _GetTextAlignBoundRect(CKwzRect* rect, int mode, bool allowRecompute = true);
    void _GetInternalBoundRect(CKwzRect* rect, int mode);
    void _GetExternalBoundRect(CKwzRect* rect, int mode);
    // Strip 0 (icon markers, left of the text) or 1 (the small items, on the right):
    // the cached one, or computed again with recompute as the rectangle mode.
    CKwzRect _GetIconSomaBoundRect(int strip, int recompute);

    // The measuring steps; flags are show/hide flags, PLVNEURON_SHEET_FLAGS standing for
    // the sheet's. Items of hidden kinds take no part.
    CKwzRect _CalcIconSomaBoundRect(int strip, int mode, uint32_t flags);
    // The topic's outer rectangle from its content; the internal zone follows it.
    CKwzRect _CalcNeuronBoundRect(int mode, uint32_t flags);
    // The outer size of the topic's figure around a content of that size; with
    // updateOffset the zone offset follows the figure.
    CKwzSize _CalcOuterSize(int64_t width, int64_t height, bool updateOffset);
    CKwzRect _CalcTextAlignBoundRect(int mode, bool recomputeIcons, uint32_t flags);
    CKwzRect _CalcInternalBoundRect(int mode, uint32_t flags);
    CKwzRect _CalcExternalBoundRect(int mode, uint32_t flags);
    // The six cached rectangles again, each from the ones before it.
    void _CalcBoundRects(uint32_t flags);
    // The size the main text box must cover beside a picture.
    CKwzSize _CalcMainSomaExtent(uint32_t flags);
    // Resizes the figure to at least 500 × 500, keeping its kind.
    bool _ResizeNeuron(int32_t width, int32_t height);
    // Resizes the topic for the figure kind of a new catalogue (which the caller sets).
    bool _ChangeNeuronCatalog(uint32_t catalog, const CKwzRect* bound);
    // Scales the first render matrix so that the component takes the size; the topic's
    // size follows.
    bool _FitRenderMatrixToSize(CPlvRootNerveCtx* ctx, const CKwzSize& size);
    // Where the shown note (or the given one) is drawn; false without one.
    bool _GetNoteOffset(int32_t* x, int32_t* y, CPlvSoma* note);

    // ---- Local offset and growth side --------------------------------------------------
    // Clears the local offsets (with centralOnly, only of the central topic).
    void _ResetLocalOffset(bool centralOnly);
    // Applies the local offsets grown by offset through the controller; offset becomes
    // the applied offsets.
    bool _MoveByParameterSet(CKwzParameterSet& set, IPlvMarkerCore* marker, CKwzPoint& offset);
    // Applies a user-defined size of the bound rectangle scaled by factors in thousandths.
    bool _ScaleByParameterSet(CKwzParameterSet& set, IPlvMarkerCore* marker, int32_t factorX, int32_t factorY,
                              const CKwzRect* bound);
    // Exchanges local offsets, growth side and split with the other topic.
    void _SwapLayoutPlacement(CPlvNeuron* other);

    // ---- Rectangles the layout anchors lines and buttons to --------------------------------
    // How far the figure's outline reaches beyond the box: the stored external
    // rectangle's size less the box's.
    void _GetShapeOutsetSize(int64_t* width, int64_t* height);
    // The same, with the width dropped for side 1 (left) and the height for side 4 (up).
    void _GetShapeOutset(int64_t* width, int64_t* height, uint32_t side);
    // How far below the top of the box the collapse button sits: near the top of a tall
    // content, else just below the top margin. A picture counts unless the show/hide word
    // hides pictures.
    int64_t _GetCollapseDepth(uint32_t showHide);
    // The middle of the box at the topic's place in the view, halves truncated.
    CKwzPoint _GetCenterPoint(int32_t view);
    // Whether the item is the callout item of a callout topic of the central topic that
    // comments on a relationship.
    static bool _IsRelationshipCalloutOfMainBranch(const CPlvSoma* item);
    // Mirrors the local offset for a growth side that turns to the opposite direction.
    void _MirrorLocalOffset(uint8_t oldSide, uint8_t newSide);
    void _ChangeMappingGrowthSide(bool keepSide, uint8_t side, bool touch);

    // ---- Tree navigation through the parent nerve ---------------------------------------
    int64_t _GetChildNeuronCount() const;
    CPlvNeuron* _GetChildNeuron(int mode) const;
    CPlvNeuron* _GetSiblingPrevNeuron() const;
    CPlvNeuron* _GetSiblingNextNeuron() const;
    // The topic after (before) this one in the order (see CPlvNeuronTree::_GetNext).
    CPlvNeuron* _GetNextNeuron(int order, bool all) const;
    CPlvNeuron* _GetPrevNeuron(int order, bool plain) const;
    bool _IsEmptyChildNeuron(bool calloutsOnly) const;
    // The child state of the topic whose node is given: 0 no children, 1 expanded,
    // 2 collapsed, 3 collapsed with leading callouts. With mask, also the kinds met:
    // 1 ordinary, 2 floating, 4 callout.
    static int _GetChildNeuronState(const CPlvNeuron* topic, const CPlvNeuronTreeT::node_type* node, uint32_t* mask);

    // ---- Per-view layout data -----------------------------------------------------------
    // The layout result of the view; the record of the next new view index is made on
    // the first request; null for an index further on.
    PLVMAPPINGDATANEURON* _GetMappingData(int32_t view)
    {
        // Asked several times per topic and layout pass: a view laid out before answers
        // here, and only the next view's record is made out of line.
        if (view == 0 && m_firstRecord != nullptr)
            return m_firstRecord;
        if (view >= 0 && view < _GetMappingDataCount())
            return m_mappingData[static_cast<std::size_t>(view)].get();
        return _AddMappingData(view);
    }
    int32_t _GetMappingDataCount() const { return static_cast<int32_t>(m_mappingData.size()); }
    CKwzPoint _GetMappingOffset(int32_t view);
    // The mapping offset plus the local offsets, unless the topic follows a touch.
    CKwzPoint _GetOffset(int32_t view);
    // Drops the layout records of the view for the topic and its items; the last one
    // also frees the drawing diagrams as the sheet's views require.
    void _RemoveMappingData(CPlvRootNerveCtx* ctx, int32_t view);
    CPlvNeuronDiagrams& _GetNeuronDiagrams() { return m_diagrams; }

    // ---- Attached items -------------------------------------------------------------------
    CPlvSomaComponent* _GetMainSoma() const { return m_mainSoma; }
    void _SetMainSoma(CPlvSomaComponent* soma) { m_mainSoma = soma; }
    bool _HasMainSoma() const { return m_mainSoma != nullptr; }
    // Makes a '#so1' item the main text box with its text list; null when that fails.
    CPlvSomaComponent* _CreateMainSoma();
    int32_t _GetSomaListCount() const { return static_cast<int32_t>(m_somas.size()); }
    // The mask of item kinds present (rebuilt when dirty) AND mask.
    uint32_t _SomaExistMask(uint32_t mask);
    // Whether an item whose control id ends in the character 48 + n is present.
    bool _SomaExist(uint32_t n);
    bool _IsSomaMaskDirty() const { return (m_somaMask & 1) != 0; }
    void _SetSomaMaskDirty(bool dirty);
    int32_t _GetSomaCount(uint32_t ctrlID);
    int32_t _GetSomaIndex(uint32_t ctrlID);
    CPlvSomaComponent* _GetNextSoma(int32_t* cursor, uint32_t ctrlID);
    // The first item of the id, the main text box excluded; null when none.
    CPlvSomaComponent* _GetSoma(uint32_t ctrlID) const;
    using CPlvSomaComponent::_GetSoma;
    // The item at a position: 0 the main text box when there is one, the attached items
    // after it; null beyond the list.
    CPlvSomaComponent* _GetSomaAt(int32_t position) const;
    // The item with the instance id and its position (-1 for none); id 1 names the main
    // text box.
    CPlvSomaComponent* _GetSomaWithInstID(uint32_t id, int32_t* position) const;
    // The rectangle of the first attached item of the id; all zero without one.
    CKwzRect _GetSomaRect(uint32_t ctrlID, int mode);
    // The position after which a new item of the id goes, keeping the attached items in
    // ascending order of control id, a priority icon first and a completion icon after
    // it; -1 for none.
    int32_t _GetSomaInsertPos(uint32_t ctrlID, const _GUID& sign);
    // The sign of the first icon marker that shows a priority (a completion); the null
    // GUID for none.
    _GUID _GetPrioritySign();
    _GUID _GetCompletionSign();
    // The first note item; with shownOnly null unless notes are shown. Null while the
    // sheet hides notes.
    CPlvSoma* _GetSomaNote(bool shownOnly);
    // The first note item when it is temporary.
    CPlvSoma* _GetTemporaryNote();
    // The show/hide word of the topic's sheet; 0 outside a map.
    uint32_t _GetShowHideFlags() const;
    // The first text list of the main text box; null without one.
    CPlvList* _GetMainTextList() const;
    // Prepares the list for a lock holder's name, in the map master's lock label style;
    // false outside a map or when the list cannot be made.
    bool _InitLockUserNameList();
    // Null before _InitCtrl in a map and after _ReleaseCtrl.
    CPlvSomaTextList* _GetLockUserNameList() const { return m_lockUserName.get(); }
    // The title's layout is invalid from its start.
    void _InvalidateTitle();
    // The kind mask again from the main text box and the attached items.
    void _CalcSomaExistMask();
    // Creates an item of the class record and attaches it to the topic.
    CPlvSomaComponent* _CreateSoma(const PLVCTRLINFO* info);
    // Puts the existing item, or a new one of the control id, into the prepared slot of
    // the index (as _PutSoma) and initialises it with the set (an existing note is
    // initialised again); null (a new item that cannot be made: last error 2) when a
    // step fails, the item then destroyed and its slot left empty. With invalidate the
    // map is marked for layout, for pictures, icon markers and notes also the size and
    // text of the title.
    CPlvSomaComponent* _InsertSoma(int32_t index, uint32_t ctrlID, IKwzParameterSet* set, bool invalidate,
                                   CPlvSomaComponent* existing);
    // Index 0 or -1: the main text box (refused when there is one); index n: list slot
    // n - 1 with a main text box, slot n without; the slot must exist.
    bool _PutSoma(int32_t index, CPlvSomaComponent* soma);
    // Opens count empty slots before list position index - 1 (index 0 counts as 1 with
    // one slot less); false when the list cannot grow or the position lies beyond it.
    bool _ReserveSomas(int32_t index, int32_t count, bool invalidate);
    // Removes items without destroying them; position 0 is the main text box when there
    // is one.
    void _DetachSomas(int32_t first, int32_t count, bool invalidate);
    // Like _DetachSomas, but each item is released and destroyed; list slots stay empty.
    void _DeleteSomas(CPlvRootNerveCtx* ctx, int32_t first, int32_t count);
    // Frees the diagrams of the items of the range (mode 1 with the flag, else 0).
    void _FreeSomaDiagrams(int32_t first, int32_t count, bool release);
    // Clears the unmatched state of every relationship and callout item.
    void _ResetLinkStates();
    // The icon-marker and text-marker items add (mode 0) or release (mode 2) their sign
    // references in the root branch container.
    void _UpdateMarkerItems(CPlvRootNerveCtx* ctx, int mode);
    // The boundary type of the first boundary item, 0 when none.
    int32_t _GetBoundaryType() const;
    // The index of the item (0 the main text box), or -1 when the topic does not hold it.
    int32_t _FindSomaComponentPos(const CPlvSomaComponent* item) const;

private:
    // The record of the next new view index, made; null for any other index.
    PLVMAPPINGDATANEURON* _AddMappingData(int32_t view);
    // What a shape says of its line: its width (0 when it draws none) and whether it is
    // Auto, taking its line from elsewhere.
    struct LineFacts {
        uint32_t shapeID = 0xFFFFFFFF;
        int32_t width = 0;
        bool autoLine = false;
    };
    // The line facts of the own figure (0) or branch line (1), read again when the shape
    // id changed.
    LineFacts _GetLineFacts(int presentType) const;
    // The drawing steps.
    bool _DrawFiber(IPresentCanvas* canvas, IPlvDrawView* view, int32_t viewIndex, const PLVMAPPINGDATANEURON& result);
    CKwzPoint _CalcMoveZonePoint(IPresentCanvas* canvas, bool fiberDrawn, const SketchInfo& sketch);
    void _FillSketchText(int32_t view, SketchInfo& sketch, SketchGeometry& title, TextData& note);
    // The component-node steps.
    CPlvSomaComponent* _GetChildAtStep(int& index, int step);
    CPlvSomaComponent* _GetSiblingOf(const CPlvSomaComponent* child, int step) const;

    // The stored forms' steps.
    bool _ArchiveHeader(CKwzDataBlock& block);
    bool _ArchiveBody(CKwzDataBlock& block);
    void _WriteBodyFields(CKwzDataBlock& block, IKwzShapeMapperCtx* mapper);
    void _ReadBodyFields(CKwzDataBlock& block, IKwzShapeMapperCtx* mapper);
    void _WriteXML(CKwzXMLBlock& block, IKWZXMLElement* topic);
    void _WriteXMLLayout(CKwzXMLBlock& block, IKWZXMLElement* topic);
    bool _ReadXML(CKwzXMLBlock& block, IKWZXMLElement* topic);
    uint32_t _ReadXMLItemKinds(CKwzXMLBlock& block, IKWZXMLElement* topic, uint32_t kind);
    void _ReadXMLAttributes(CKwzXMLBlock& block, IKWZXMLElement* topic, uint32_t& outline, uint32_t storedShapes[2]);
    void _ReadXMLLayout(CKwzXMLBlock& block, IKWZXMLElement* topic);
    void _ReadXMLItems(CKwzXMLBlock& block, IKWZXMLElement* topic);
    static IKWZXMLElement* _CreateXMLElement(CKwzXMLBlock& block, const wchar_t* name);
    // A topic about to be read holds no items.
    void _DiscardItemsForReading();
    // 0, or the last error of an item that cannot be read.
    uint32_t _ReadMainSoma(bool present);
    uint32_t _ReadItem(uint32_t ctrlID);
    // Rolled size 0 takes the topic's size and the unrolled note the default width.
    void _FixRolledSize();
    void _ApplyStoredIDs(IKwzShapeMapperCtx* mapper, uint32_t outline, const uint32_t storedShapes[2]);
    void _CountSaved(const CPlvDocumentCtx* document);
    // The steps of a file load: master info, old zones, the text-align rectangle, the
    // size, the map.
    void _OnLoaded(uint32_t fileVersion);
    // Life-cycle and property steps.
    void _CopySizes(const CPlvNeuron& source);
    // What binds a topic to its place: parent, id, catalogues, outline data, user layout,
    // growth direction, offsets, spacing, picture placement; present shapes take the id.
    void _ResetPlace(uint32_t presentShapeID);
    // The main text box, then every attached item.
    template <class Visit>
    void _ForEachSoma(Visit visit)
    {
        if (m_mainSoma != nullptr)
            visit(m_mainSoma);
        for (CPlvSomaComponent* item : m_somas) {
            if (item != nullptr)
                visit(item);
        }
    }
    bool _ExchangeProperties(CKwzParameterSet& set, bool store);
    bool _ApplySizeProperties(CKwzParameterSet& set, uint32_t& flags);
    bool _ApplyOutlineShape(CKwzParameterSet& set, bool& changed);
    void _ApplyPlaceProperties(CKwzParameterSet& set);
    void _ReleaseLockUserNameList(CPlvRootNerveCtx* ctx);
    // The master type a growth direction set on the topic records: the map master's
    // choice, or by the kind alone in a map without one.
    uint32_t _GetStoredMasterType();
    void _ApplyOutlineChange(bool changed, bool wasOutline);
    bool _IsCentralNeuron() const;

    void _SetTmpFlag(uint16_t flag, bool on) { m_tmpFlags = on ? (m_tmpFlags | flag) : (m_tmpFlags & ~flag); }
    void _SetAttribute(uint32_t bit, bool on) { m_attributes = on ? (m_attributes | bit) : (m_attributes & ~bit); }
    CPlvRootNerveCtx* _GetRootCtx() const;
    // The show/hide flags a measuring step works with.
    uint32_t _ResolveShowHide(uint32_t flags) const;
    // The figure kind of the topic's catalogue (catalogue 1 for kinds above 2).
    uint32_t _GetFigureKind() const;
    // Asks the designer about the topic's figure of a kind for a zone (zone) or outer
    // (figure) size; false without a designer or an answer.
    bool _MeasureFigure(uint32_t kind, const CKwzSize& size, bool zone, PresentFigureSize* answer) const;
    // Takes the internal zone's offset and size from the designer's answer; answers what
    // changed: 1 the offset, 2 the size, 3 both.
    uint32_t _ApplyInternalZone(const PresentFigureSize& answer);
    // The size of the note's text as last laid out.
    static CKwzSize _GetNoteTextSize(CPlvSoma* note);
    // The line source of the branch line for a topic whose own line is Auto.
    bool _GetFiberLineSource(IPresentShape** source);
    // The item at a 1-based position of the enumeration (1 the main text box when present).
    CPlvSomaComponent* _GetSomaAtPosition(int32_t position) const;
    // Takes the items of the range out of the topic into removed (main text box first,
    // list items from the back of the range); empty slots are erased (erase) or left.
    void _TakeSomas(int32_t first, int32_t count, bool erase, std::vector<CPlvSomaComponent*>& removed);

    uint32_t m_neuronID = 0;
    _GUID m_instUUID{};
    uint16_t m_invalidFlags = PLVNEURON_INVALID_MAP;
    uint16_t m_tmpFlags = 0;
    CPlvNerve* m_parentNerve = nullptr;
    CPlvNeuron* m_parentNeuron = nullptr;
    uint32_t m_somaMask = 1;
    CPlvSomaComponent* m_mainSoma = nullptr;
    std::vector<CPlvSomaComponent*> m_somas;
    // The name of a user holding a lock on the topic; made by _InitCtrl.
    std::unique_ptr<CPlvSomaTextList> m_lockUserName;
    uint32_t m_growthDir = 0;
    int32_t m_width = 500;
    int32_t m_height = 500;
    int32_t m_rolledWidth = 500;
    int32_t m_rolledHeight = 500;
    int32_t m_unrolledWidth = 18000;
    int32_t m_unrolledHeight = 500;
    int32_t m_insideMargins[4] = {};
    int32_t m_spacingToParent = 0;
    int32_t m_spacingSiblings = 0;
    int32_t m_vertLocalOffset = 0;
    int32_t m_horzLocalOffset = 0;
    uint8_t m_pictureWrap = 0;
    uint8_t m_pictureHorzAlign = 1;
    uint8_t m_pictureVertAlign = 1;
    int32_t m_textWrapWidth = 27360;
    uint32_t m_catalog = 1;
    uint32_t m_fiberCatalog = 0;
    CKwzShapeID<CPlvNumberingShape, uint16_t> m_outlineShapeID{0};
    PLVLEVLINK m_levLink;
    uint16_t m_levNumber = 0;
    uint16_t m_outlineLevel = 0;
    uint32_t m_presentShapeIDs[4] = {1, 1, 1, 1};
    // The own figure's and branch line's line facts, kept with the shape id they were read
    // from: the layout and every sketch ask for them per topic, and a held shape record
    // never changes.
    mutable LineFacts m_lineFacts[2];
    uint32_t m_attributes = 0;
    CPlvNeuronDiagrams m_diagrams;
    std::vector<std::unique_ptr<PLVMAPPINGDATANEURON>> m_mappingData;
    // The first view's record, which every walk of the map reads: held here too, it is
    // reached without the list's own block.
    PLVMAPPINGDATANEURON* m_firstRecord = nullptr;
    uint16_t m_level = 0;
    uint16_t m_nodeLevel = 0;
    uint8_t m_mappingGrowthSide = 255;
    uint8_t m_childInfo = 0;
    // The left and right icon strips, the bound, text-align, internal and external
    // rectangles of the last measuring.
    CKwzRect m_rects[6]{};
    CKwzPoint m_internalZoneOffset{0, 0};
    CKwzSize m_internalZoneSize{0, 0};
    uint32_t m_masterInfo = 0xFFFFFFFF;
    CPlvSoma* m_rootCalloutLink = nullptr;
    CPlvNeuron* m_next = nullptr;
};

// Puts the point on a side of the rectangle: side 0 left, 1 right (then position 2 the
// top, 3 the bottom, 4 the middle of that edge), side 2 top, 3 bottom (then position 0
// the left, 1 the right, 4 the middle); other sides and positions leave it.
void AlignToRectSide(CKwzPoint& point, const CKwzRect& rect, int side, int position);
// Whether the topic's figure is no plain rectangle (true for no topic).
bool _HasNonRectShape(const CPlvNeuron* topic);

// A new topic of the '#sne' kind with its main text box and a new instance GUID; null,
// with last error 2, when the topic or its main text box cannot be made.
CPlvNeuron* PlvCreateNeuron();

// Sketches the figure of a topic being placed (a callout with its tail, relative to the
// origin) far off the map, sized as the rectangle; true.
bool DrawTopicPreviewSketch(IPresentCanvas* canvas, CPlvDiagrams* diagrams, uint32_t kind, const CKwzPoint& origin,
                            const CKwzPoint* tail, const CKwzRect& rect);
// Lets the designer dispose of the preview's diagrams once the placing ends (release mode
// 1); nothing without a holder.
void ReleaseTopicPreviewSketch(CPlvDiagrams* diagrams);
