// The base of the items attached to a topic (text boxes, pictures, markers, notes,
// relationships, callouts, boundaries and the other kinds). An item knows its topic,
// has an outer size with four margins, a flags word, a reference to a shape of the
// drawing library's present-shape table and one placement, where the layout put it
// relative to its topic. Each kind keeps its per-view layout results and its diagrams,
// and adds its own stored data after record 77 and beside "m:element".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/CPlvSomaPlacement.h"
#include "engine/model/soma/IPlvSoma.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/CKwzStringW.h"

class CKwzParameterSet;
class CPlvNerve;
class CPlvNeuron;
class CPlvRootNerveCtx;
class IKwzBinDataManager;
class IKWZXMLElement;
class IKwzShapeMapperCtx;
class IPresentCanvas;
class IPresentObject;
class IPresentShape;
struct TextData;

// Modes of _OnParentChange.
inline constexpr uint32_t PLVSOMA_DETACHED = 0x1;
inline constexpr uint32_t PLVSOMA_ATTACHED = 0x2;

// Flags of an item.
inline constexpr uint32_t PLVSOMA_PROTECT_SIZE = 0x100000;
inline constexpr uint32_t PLVSOMA_HAS_TEXTLIST = 0x1000000;
inline constexpr uint32_t PLVSOMA_HAS_SIZE = 0x4000000;
inline constexpr uint32_t PLVSOMA_INVALID_PLACEMENT = 0x10000000;
inline constexpr uint32_t PLVSOMA_INVALID_SIZE = 0x20000000;

// Record of the item's size and margins.
inline constexpr uint32_t PLVSOMA_RECORD_ELEMENT = 77;
// The largest margin the XML form reads back.
inline constexpr int32_t PLVSOMA_MAX_MARGIN = 9076;

// The layout results of an item's views, owned by the item.
using PlvMappingDataArray = std::vector<std::unique_ptr<PLVMAPPINGDATA>>;

class CPlvSoma : public CPlvSomaComponent, public IPlvSoma {
public:
    CPlvSoma() = default;
    ~CPlvSoma() override;

    // ---- IUnknown and IPlvSoma ------------------------------------------------------
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override;
    uint64_t Release() override;
    IPlvCtrl* GetCtrl() override;
    uint32_t GetInstID() override;
    bool GetShapeProperty(IKwzParameterSet* set) override;
    bool SetShapeProperty(IKwzParameterSet* set) override;
    CPlvNeuron* GetParentNeuron() override;
    bool IsTextItem() override;
    bool IsTemporary() override;
    void* GetKindInterface() override;

    // ---- The control's slots ------------------------------------------------------------
    // Applies the creation set, then marks placement and size invalid.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // Lets go of the render matrices, the drawn diagrams and the shape reference.
    void _ReleaseCtrl(CPlvRootNerveCtx* ctx) override;
    // The component's copy with the shape, size, margins and flags; no topic, no
    // placement, placement and size invalid.
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // Header pass: the component's, then the item id. Body pass: the component's, then
    // record 77 one level deeper.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // "m:element" holding the component and the item id, with the size and margins.
    void _XMLArchive(CKwzXMLBlock& block) override;
    // Gives an unassigned item id a new one; never asks for a new layout.
    bool _ValidateID(PLVCTRLLINKINFO* info) override;
    void _InvalidatePlacement(CPlvCtrl* reference, int view, CPlvList* list) override;
    // The placement's position plus the base point; the item opens no further list.
    CPlvList* _CalcPlacement(CPlvList* list, int view, IPlvMarkerCore* marker, int* level, int64_t* dx,
                             int64_t* dy) override;
    // The placement's position plus the origin in the map; the item's branch container.
    CPlvNerve* _CalcPlacementAt(CPlvNerve* nerve, IPlvMarkerCore* marker, int64_t* dx, int64_t* dy) override;
    // 0 for an item placed in a branch that reaches the top level, -1 otherwise.
    int _GetPlacementIndexAt(const CPlvNervePos& position, IPlvMarkerCore* marker) override;
    bool _AddMenuItems(int32_t menuKind, IPlvMenuBuilder* builder) override;

    // ---- The component's slots ----------------------------------------------------------
    // With a context also margins 0 and the size 7200 × 1800; answers 0.
    int _SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // Detaching (flags bit 0) marks a context's topic for layout and remaps its branch;
    // bit 0 then clears the topic, bit 1 sets it.
    void _OnParentChange(CPlvRootNerveCtx* ctx, CPlvNerve* nerve, CPlvNeuron* topic, uint32_t flags) override;
    void _Reset(CPlvRootNerveCtx* ctx) override;
    CPlvSoma* _GetSoma() override;
    // The bounding box of the render corners.
    CKwzRect _GetRect(int mode) override;
    // The placed rectangle climbed up to the top-level branch.
    bool _GetPlacedRect(IPlvMarkerCore* marker, CKwzRect* rect, bool content, bool validate) override;
    CPlvDiagrams* _GetDiagrams() override;

    // ---- The item's own operations ----------------------------------------------------------
    // Reads and changes the present shape through an editable copy; false without a
    // shape or a copy, and (setting) when nothing changed.
    virtual bool _SetShapeProperty(CKwzParameterSet& set);
    virtual bool _GetShapeProperty(CKwzParameterSet& set);
    virtual int _GetPlacementCount();
    // Measures the item: _MeasureRect into size; true.
    virtual bool _MeasureSize(CPlvRootNerveCtx* ctx, CKwzSize* size);
    virtual void _MeasureRect(CPlvRootNerveCtx* ctx, CKwzSize* size, int flag);
    // Lays the item out into the placement and answers its content size.
    virtual bool _Layout(CPlvSomaPlacement* placement, int32_t height, int32_t limit, CKwzSize* size, bool protect,
                         void* extra) = 0;
    virtual bool _LayoutText(int32_t height, int32_t limit, CKwzSize* size);
    // The placement exists exactly when count is not 0.
    virtual bool _SetPlacementCount(int count);
    // The embedded placement, whatever the view.
    virtual CPlvSomaPlacement* _GetPlacementAt(int view);
    virtual void _GetMargins(int32_t margins[4]);
    // 0 left, 1 right, 2 top, 3 bottom.
    virtual int32_t _GetMargin(int side);
    virtual int32_t _GetHorzMargins();
    virtual int32_t _GetVertMargins();
    virtual int32_t _GetTextIndentX();
    virtual int32_t _GetTextIndentY();
    // The content's origin relative to the placement: -1 without a placement or for a
    // new one, else 0 with (0, top margin).
    virtual int _GetPlacementBase(CPlvCtrl* reference, int view, CKwzPoint* point);
    // The same in the map: the topic's offset in view 0 plus the top margin.
    virtual int _GetPlacementOrigin(void* reserved, CKwzPoint* point);
    // The placement outputs given (either may be null) moved to where the kind's content
    // starts in the view; the base moves nothing.
    virtual void _OnPlacementChanged(int view, int64_t* dx, int64_t* dy);
    // Appends one new layout result to the kind's array.
    virtual void _CreateMappingData() = 0;
    virtual PlvMappingDataArray* _GetMappingDataArray() = 0;
    virtual IPresentShape* _GetPresentShape();
    virtual uint32_t _GetPresentShapeID();
    // Enters the shape in the table and takes it; the topic is marked for layout.
    virtual bool _SetPresentShape(IPresentShape* shape);
    // Moves the shape reference to the id; with invalidate the topic is marked for
    // layout. The placement is marked invalid.
    virtual void _SetPresentShapeID(uint32_t id, bool invalidate);
    virtual bool _HasPresentShape();
    // The width of the shape's line; 0 without a shape or a line.
    virtual int32_t _GetOutlineWidth();
    // Shows the binary data as the shape's picture unless it already does.
    virtual bool _SetPictureBinData(IKwzBinDataManager* manager, uint32_t id);
    // Deletes the layout result of a view.
    virtual void _RemoveMappingData(int view);
    // Only relationships and callouts keep an unmatched state: 0 matched; a relationship
    // marks 1, a callout 1 (its callout topic goes) or 2 (what it comments on goes).
    virtual void _SetUnmatched(int mark);
    // Only boundary items have a boundary type; 0 for the other kinds.
    virtual int32_t _GetBoundary() const;
    // The texts the item shows for searching and tips; the base shows none: false.
    virtual bool _GetDisplayTexts(std::vector<CKwzStringW>& texts, IPlvMarkerCore* marker);

    // ---- Layout results and placement -------------------------------------------------------
    // The layout result of a view, the next one being made on demand; null when the kind
    // keeps none.
    PLVMAPPINGDATA* _GetMappingData(int view);
    bool _IsValidateMappingData(int view);
    // The layout result an item draws in a view, or null when there is nothing to draw;
    // then *answer is what the drawing answers: false without a result for the view, true
    // for a dragged snapshot and for a hidden result (whose drawn mark is cleared).
    PLVMAPPINGDATA* _GetDrawnMappingData(int view, bool* answer);
    // Drops the layout result of a view; dropping the last one releases the diagrams as
    // the context's sheet asks (disposed with views, forgotten without).
    void _DeleteMappingData(CPlvRootNerveCtx* ctx, int view);
    // The holder of the diagrams releases them by mode.
    void _ReleaseDiagrams(uint32_t mode);
    // The placement of a view, made and reset on first request; null when it cannot be.
    CPlvSomaPlacement* _GetPlacement(int view);
    // Placements from the view on stop existing; placement and size turn invalid.
    void _ResetPlacements(int view);
    // Whether the item's branch reaches a top-level branch through the controls that
    // hold each branch.
    bool _IsPlacedReachable(IPlvMarkerCore* marker);
    // _IsPlacedReachable, else the item's position is validated against the controller.
    bool _ValidatePlacement(IPlvMarkerCore* marker);
    // Measures the item for a layout; a width limit of -1 stands for 1188 mm.
    bool _LayoutSize(CPlvRootNerveCtx* ctx, int32_t height, int32_t limit);
    // Lays the item out into the placement when it needs it; true when placed.
    bool _LayoutPlacement(CPlvRootNerveCtx* ctx, CPlvSomaPlacement* placement, int32_t height, int32_t limit,
                          void* extra);

    // ---- Fields -------------------------------------------------------------------------------
    CPlvNeuron* _GetParentNeuron() const { return m_parentNeuron; }
    void _SetParentNeuron(CPlvNeuron* topic) { m_parentNeuron = topic; }
    int32_t _GetWidth() const { return m_width; }
    void _SetWidth(int32_t width) { m_width = width; }
    int32_t _GetHeight() const { return m_height; }
    void _SetHeight(int32_t height) { m_height = height; }
    uint32_t _GetSomaFlags() const { return m_somaFlags; }
    bool _GetProtectSize() const { return (m_somaFlags & PLVSOMA_PROTECT_SIZE) != 0; }
    void _SetProtectSize(bool on) { _SetSomaFlag(PLVSOMA_PROTECT_SIZE, on); }
    bool _GetHasInvalidPlacement() const { return (m_somaFlags & PLVSOMA_INVALID_PLACEMENT) != 0; }
    void _SetHasInvalidPlacement(bool on) { _SetSomaFlag(PLVSOMA_INVALID_PLACEMENT, on); }
    bool _GetHasInvalidSize() const { return (m_somaFlags & PLVSOMA_INVALID_SIZE) != 0; }
    void _SetHasInvalidSize(bool on) { _SetSomaFlag(PLVSOMA_INVALID_SIZE, on); }
    void _SetHasTextList(bool on) { _SetSomaFlag(PLVSOMA_HAS_TEXTLIST, on); }
    void _SetMargin(int side, int16_t margin)
    {
        if (side >= 0 && side < 4)
            m_margins[side] = margin;
    }
    uint32_t _GetDrawState() const { return m_drawState; }
    void SetDrawState(uint32_t state) { m_drawState = state; }

protected:
    void _SetSomaFlag(uint32_t flag, bool on) { m_somaFlags = on ? (m_somaFlags | flag) : (m_somaFlags & ~flag); }
    // Counts the item in the statistics of the book whose sheet a document run writes;
    // copies inside the process (the clipboard, undo) and uncounted kinds count nothing.
    void _CountSaved(CKwzDataBlock& block);
    void _CountSaved(CKwzXMLBlock& block);
    // The kind's own record, one level below the item's records. Storing begins it;
    // reading reads its header and, when the next record is another one, leaves the level,
    // raises bad data (6) and answers false.
    bool _BeginKindRecord(CKwzDataBlock& block, uint32_t record);
    // Ends the kind's record and leaves its level; answers whole. A record stored whole
    // counts the item; one stored with a field left out (too long for its count) raises
    // 2. A record not read whole (a count it cannot hold) is left unended: bad data (6).
    bool _EndKindRecord(CKwzDataBlock& block, bool whole = true);
    // The element the kind stores itself in, made for the block's parent element; null
    // without a parent element, and null with 2 raised when it cannot be made.
    CKwzComPtr<IKWZXMLElement> _NewKindElement(CKwzXMLBlock& block, const wchar_t* name);
    // Appends the kind's element to the block's parent element and counts the item.
    void _AppendKindElement(CKwzXMLBlock& block, IKWZXMLElement* element);
    // The kind's element under the block's parent element; null when there is none.
    static CKwzComPtr<IKWZXMLElement> _FindKindElement(CKwzXMLBlock& block, const wchar_t* name);
    // Scales the head render matrix so that the item's rectangle takes the wanted size;
    // 0 when it has it already.
    int _ScaleRectTo(const CKwzSize& wanted);
    // The present shape's records reported to the drawing-record mapper, and its id
    // marked used (also when it is 0).
    void _EnumPresentShape(IKwzShapeMapperCtx* mapper);
    // The initialisation of the kinds whose defaults come before the creation set: the
    // item's own without the set, _SetDefault, then the set.
    bool _InitCtrlWithDefaults(CPlvRootNerveCtx* ctx, IKwzParameterSet* set);
    // Creates or replaces the item's diagram of view 0 in the holder: the kind, the
    // item's shape and control number, the flags.
    void _CreateItemDiagram(IPresentCanvas* canvas, int view, uint32_t kind, uint32_t flags);
    // Draws the item's diagram for the view at the topic's offset plus the layout
    // result's offsets (x moved by shiftX), width × height, with the text record when
    // given: false without a valid layout result; a result kept out of drawing draws
    // nothing and a hidden one loses its drawn mark; a rectangle the canvas's engine
    // view does not show is not sketched. The result is then marked drawn.
    bool _SketchItem(IPresentCanvas* canvas, int view, int32_t width, int32_t height, const TextData* text,
                     int64_t shiftX);
    // Draws the holder's diagram of the view through the points.
    static void _SketchPoints(IPresentCanvas* canvas, IPresentObject* diagram, const CKwzPoint* points, int32_t count);
    // Marks the topic's map (0x100) for layout when the item has a topic.
    void _InvalidateTopic(uint32_t flags);

private:
    // The branch container of the item's topic.
    CPlvNerve* _GetTopicNerve() const;
    // The placement position climbed from the item's branch to the top-level branch;
    // false when a holder answers no branch.
    bool _ClimbToTopLevel(IPlvMarkerCore* marker, CKwzPoint* position);

    uint32_t m_drawState = 7;
    CPlvNeuron* m_parentNeuron = nullptr;
    // Left, right, top, bottom.
    int16_t m_margins[4] = {};
    uint32_t m_somaFlags = PLVSOMA_INVALID_PLACEMENT | PLVSOMA_INVALID_SIZE;
    int32_t m_width = 0;
    int32_t m_height = 0;
    CPlvSomaPlacement m_placement{this};
    uint32_t m_presentShapeID = 0;
};
