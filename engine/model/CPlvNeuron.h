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

#include "engine/model/CPlvNeuronDiagrams.h"
#include "engine/model/CPlvNeuronTree.h"
#include "engine/model/CPlvSomaComponent.h"
#include "engine/model/IPlvNeuron.h"
#include "engine/model/PLVMAPPINGDATANEURON.h"
#include "engine/text/CPlvNumberingShape.h"
#include "engine/text/IPlvNumberedItem.h"
#include "foundation/CKwzRect.h"

class CKwzParameterSet;
class CPlvNerve;
class CPlvRootNerve;
class CPlvRootNerveCtx;
class CPlvSoma;
class IKwzParameterSet;
struct PLVNERVELINKCTX;

// Topic kinds (bits 0 to 5 of the attribute word).
inline constexpr uint32_t PLVNEURON_KIND_TOPIC = 0;
inline constexpr uint32_t PLVNEURON_KIND_FLOATING = 1;
inline constexpr uint32_t PLVNEURON_KIND_CALLOUT = 2;

// Invalid-map flags of a topic.
inline constexpr uint32_t PLVNEURON_INVALID_MAP = 0x100;
inline constexpr uint32_t PLVNEURON_INVALID_MAIN_SIZE = 0x1;
inline constexpr uint32_t PLVNEURON_INVALID_MAIN_TEXT = 0x2;

// Growth direction of a new central topic: map family, automatic side.
inline constexpr uint32_t PLVNEURON_GROWTH_MAP_AUTO = 0x100;

// Temporary flags.
inline constexpr uint16_t PLVNEURON_TMP_SELECTED = 0x1;
inline constexpr uint16_t PLVNEURON_TMP_SELECT_PARENT_CHECK = 0x2;
inline constexpr uint16_t PLVNEURON_TMP_SELECT_HIGHER_PARENT = 0x4;
inline constexpr uint16_t PLVNEURON_TMP_TOUCH_MAPPING = 0x10;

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
    uint32_t GetMappingGrowthSide() override;
    int32_t GetTextWrapWidth() override;
    const PLVCTRLINFO* GetCtrlInfo() override;
    CPlvNeuron* GetNeuron() override;

    // ---- The topic as a control -------------------------------------------------------
    const PLVCTRLINFO* _GetCtrlInfo() const override;
    CPlvNeuron* _GetOwnerNeuron() override;
    CPlvDiagrams* _GetDiagrams() override;
    // Calls _Refresh on every item, the main text box first.
    void _Refresh() override;

    // ---- Numbering (outline-numbered topics) ------------------------------------------
    PLVLEVLINK _GetLevLink() const override { return m_levLink; }
    uint32_t _GetLevNumber() const override { return m_levNumber; }
    void _SetLevInfo(const PLVLEVLINK& link, uint32_t number) override;
    void _SetLevInfo0(const PLVLEVLINK& link, uint32_t number) override;
    // The previous topic of the same numbering level, or null.
    const IPlvNumberedItem* _GetLevPrev() const { return m_levLink.m_pItem; }

    // ---- Life in a map ----------------------------------------------------------------
    // A newly inserted topic: local offsets 0, every item initialised, growth direction
    // -1, then the parameter set applied; false when an item or the set is refused.
    bool _InitNeuron(CPlvRootNerveCtx* ctx, IKwzParameterSet* set);
    // The topic leaves the map: every item is released and, when the sheet has views,
    // the per-view layout data go.
    void _ReleaseNeuron(CPlvRootNerveCtx* ctx);
    // Flag 2 makes nerve the topic's parent nerve, flag 1 clears it; the items hear of it.
    void _OnParentChange(CPlvRootNerveCtx* ctx, CPlvNerve* nerve, CPlvNeuron* topic, uint32_t flags) override;
    // When the context's sheet has a view container, drops the per-view layout data.
    void _DetachDiagrams(CPlvRootNerveCtx* ctx, int flag);
    // Appends the topic's controls (itself, the main text box, the items) to the
    // context's control chain and gives them valid ids and serials; true when anything
    // changed.
    bool _LinkNeuron(PLVNERVELINKCTX* link);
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
    // A topic unlinked from its map loses what bound it there: parent, ids, catalogs,
    // outline data, user layout, growth direction, offsets, spacing, picture placement
    // and present shapes.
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
    bool _GetNoteUnrolled() const { return (m_attributes & (1u << 28)) != 0; }
    void _SetNoteUnrolled(bool on) { _SetAttribute(1u << 28, on); }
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
    // Storing writes the catalog as an unsigned item; reading takes it only when it fits
    // the kind (callout topics 7 and above, others 0 to 6). False when the set is empty
    // or cannot take the item.
    bool _ExchangeCatalog(bool store, CKwzParameterSet& set, uint32_t itemID);

    uint32_t _GetOutlineShapeID() const { return m_outlineShapeID; }
    void _SetOutlineShapeID(uint32_t id) { m_outlineShapeID = id; }
    uint16_t _GetOutlineLevel() const { return m_outlineLevel; }
    void _SetOutlineLevel(uint16_t level) { m_outlineLevel = level; }
    uint32_t _GetPresentShapeID(int presentType) const { return m_presentShapeIDs[presentType & 3]; }
    // A different id is stored; with invalidate, a new topic shape (0) or branch line (1)
    // marks the topic for layout.
    void _SetPresentShapeID(int presentType, uint32_t id, bool invalidate);

    uint16_t _GetLevel() const { return m_level; }
    uint16_t _GetNodeLevel() const { return m_nodeLevel; }
    uint32_t _GetMasterInfo() const { return m_masterInfo; }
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
    int32_t _GetRolledWidth() const { return m_rolledWidth; }
    int32_t _GetRolledHeight() const { return m_rolledHeight; }
    int32_t _GetUnrolledWidth() const { return m_unrolledWidth; }
    int32_t _GetUnrolledHeight() const { return m_unrolledHeight; }
    int32_t _GetTextWrapWidth() const { return m_textWrapWidth; }
    void _SetTextWrapWidth(int32_t width) { m_textWrapWidth = width; }
    int32_t _GetInsideMargin(int index) const { return m_insideMargins[index & 3]; }
    void _SetInsideMargins(int index, int32_t margin) { m_insideMargins[index & 3] = margin; }
    int32_t _GetVertLocalOffset() const { return m_vertLocalOffset; }
    void _SetVertLocalOffset(int32_t offset) { m_vertLocalOffset = offset; }
    int32_t _GetHorzLocalOffset() const { return m_horzLocalOffset; }
    void _SetHorzLocalOffset(int32_t offset) { m_horzLocalOffset = offset; }
    int32_t _GetSpacingToParent() const { return m_spacingToParent; }
    int32_t _GetSpacingBetweenSiblings() const { return m_spacingSiblings; }
    uint8_t _GetPictureWrap() const { return m_pictureWrap; }
    uint8_t _GetPictureHorzAlign() const { return m_pictureHorzAlign; }
    uint8_t _GetPictureVertAlign() const { return m_pictureVertAlign; }
    // The stored bound rectangle of the last layout.
    const CKwzRect& _GetNeuronBoundRect() const { return m_rects[2]; }
    void _SetNeuronBoundRect(const CKwzRect& rect) { m_rects[2] = rect; }
    const CKwzPoint& _GetInternalZoneOffset() const { return m_internalZoneOffset; }
    // Negative coordinates become 0.
    void _SetInternalZoneOffset(int64_t x, int64_t y);
    const CKwzSize& _GetInternalZoneSize() const { return m_internalZoneSize; }
    // The zone (0, 0, width, height), shrunk by the inside margins when asked.
    void _SetInnerSizeToInternalZoneSize(int32_t width, int32_t height, bool applyMargins);

    // ---- Tree navigation through the parent nerve ---------------------------------------
    int64_t _GetChildNeuronCount() const;
    CPlvNeuron* _GetChildNeuron(int mode) const;
    CPlvNeuron* _GetSiblingPrevNeuron() const;
    CPlvNeuron* _GetSiblingNextNeuron() const;
    bool _IsEmptyChildNeuron(bool calloutsOnly) const;
    // The child state of the topic whose node is given: 0 no children, 1 expanded,
    // 2 collapsed, 3 collapsed with leading callouts. With mask, also the kinds met:
    // 1 ordinary, 2 floating, 4 callout.
    static int _GetChildNeuronState(const CPlvNeuron* topic, const CPlvNeuronTreeT::node_type* node, uint32_t* mask);

    // ---- Per-view layout data -----------------------------------------------------------
    // The layout result of the view; the record of the next new view index is made on
    // the first request; null for an index further on.
    PLVMAPPINGDATANEURON* _GetMappingData(int32_t view);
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
    // The item at the index, 0 being the main text box; null out of range.
    CPlvSomaComponent* _GetSomaAt(int32_t index) const;
    // Creates an item of the class record and attaches it to the topic.
    CPlvSomaComponent* _CreateSoma(const PLVCTRLINFO* info);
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
    void _SetTmpFlag(uint16_t flag, bool on) { m_tmpFlags = on ? (m_tmpFlags | flag) : (m_tmpFlags & ~flag); }
    void _SetAttribute(uint32_t bit, bool on) { m_attributes = on ? (m_attributes | bit) : (m_attributes & ~bit); }
    CPlvRootNerveCtx* _GetRootCtx() const;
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
    uint32_t m_attributes = 0;
    CPlvNeuronDiagrams m_diagrams;
    std::vector<std::unique_ptr<PLVMAPPINGDATANEURON>> m_mappingData;
    uint16_t m_level = 0;
    uint16_t m_nodeLevel = 0;
    uint8_t m_mappingGrowthSide = 255;
    uint8_t m_childInfo = 0;
    // Two working rectangles, the bound, text-align bound, internal and external bounds.
    CKwzRect m_rects[6]{};
    CKwzPoint m_internalZoneOffset{0, 0};
    CKwzSize m_internalZoneSize{0, 0};
    uint32_t m_masterInfo = 0xFFFFFFFF;
    CPlvSoma* m_rootCalloutLink = nullptr;
    CPlvNeuron* m_next = nullptr;
};

// A new topic of the '#sne' kind with its main text box and a new instance GUID; null,
// with last error 2, when the topic or its main text box cannot be made.
CPlvNeuron* PlvCreateNeuron();
