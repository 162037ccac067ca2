// One view of a sheet: what one window, or the off-screen preview renderer, shows of the
// sheet's map. It owns its platform view, its drawing canvas and its page-layout table,
// holds one reference to its editing controller, keeps the scroll origin, the view
// offset and the view flags, positions the window over the map and turns update notices
// into repaint requests. The drawing library calls back into it as its view.
//
// Coordinates: logical units of 1/7200 inch. Absolute view coordinates span the view's
// scrollable area, where its page bands lie; view coordinates are absolute ones minus
// the scroll origin; map coordinates are those of the topics: absolute = map + offset.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "drawing/PresentUtilView.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuronAlignSite.h"
#include "engine/view/IPlvCaretView.h"
#include "engine/view/IPlvDrawView.h"
#include "engine/view/IPlvGridView.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvMarkerView.h"
#include "engine/view/IPlvUpdateView.h"
#include "engine/view/IPlvView.h"
#include "engine/view/IPlvWorkingView.h"
#include "engine/view/PLVVIEWLAYOUT.h"
#include "engine/view/core/CPlvSketchIndex.h"
#include "foundation/BaseComObject.h"
#include "foundation/CKwzRect.h"

class CPlvCtrl;
class CPlvNerve;
class CPlvNeuron;
class CPlvRange;
class CPlvRootNerve;
class CPlvSheet;
class CPlvSoma;
class CPlvViewContainer;
class IPresentObject;
class IPresentShape;
class IPlvEngine;
class IPlvRange;
class CPlvUpdateCtx;

// Kinds of the current-position update word.
inline constexpr uint16_t PLVVIEW_CURPOS_RESET = 0xFF;
inline constexpr uint16_t PLVVIEW_CURPOS_RESET_ALL = 0x10FF;
inline constexpr uint16_t PLVVIEW_CURPOS_FLAGS_CHANGED = 0xFE;
inline constexpr uint16_t PLVVIEW_CURPOS_GEOMETRY = 0x400;

// The window ids of no window and of the off-screen preview view.
inline constexpr int32_t PLVVIEW_NO_WINDOW = 0;
inline constexpr int32_t PLVVIEW_PREVIEW_WINDOW = -1;

// The zoom bounds of a properties exchange, in percent.
inline constexpr uint32_t PLVVIEW_ZOOM_MIN = 10;
inline constexpr uint32_t PLVVIEW_ZOOM_MAX = 500;

class CPlvView : public BaseComObjectRoot,
                 public IPlvView,
                 public Present::Util::View,
                 public IPlvMapView,
                 public IPlvGridView,
                 public IPlvUpdateView,
                 public IPlvWorkingView,
                 public IPlvCaretView,
                 public IPlvDrawView,
                 public IPlvMarkerView {
public:
    // The page-layout table: its pages in order, each index a page number.
    class VIEWLOTBL {
    public:
        virtual ~VIEWLOTBL() = default;
        int32_t GetSize() const { return static_cast<int32_t>(m_entries.size()); }
        PLVVIEWLAYOUT* GetAt(int32_t index)
        {
            return index >= 0 && index < GetSize() ? &m_entries[static_cast<size_t>(index)] : nullptr;
        }
        PLVVIEWLAYOUT* Add(const PLVVIEWLAYOUT& entry)
        {
            m_entries.push_back(entry);
            return &m_entries.back();
        }
        void Cut(int32_t count)
        {
            if (count >= 0 && count < GetSize())
                m_entries.resize(static_cast<size_t>(count));
        }

    private:
        std::vector<PLVVIEWLAYOUT> m_entries;
    };

    CPlvView();
    ~CPlvView() override;
    CPlvView(const CPlvView&) = delete;
    CPlvView& operator=(const CPlvView&) = delete;

    // ---- IPlvView ----------------------------------------------------------------------
    uint32_t GetViewID() override { return m_viewID; }
    void SetUserData(int32_t index, void* data) override;
    void* GetUserData(int32_t index) override;
    IPlvSheet* GetSheet() override;
    IPlvMarker* GetMarker() override { return m_marker; }
    void SetViewFlag(uint32_t flags) override;
    uint32_t GetViewFlag() override { return m_viewFlag; }
    uint32_t GetZoomRatio() override { return m_zoomRatio; }
    uint32_t GetFitZoomRatio(bool wholeMap, tagRECT* rect) override;
    bool GetProperties(IKwzParameterSet* set) override;
    bool SetProperties(IKwzParameterSet* set) override;
    bool ScrollToView(int32_t mode, const tagRECT* rect) override { return _ScrollIntoView(mode, rect, true); }
    bool GetScrollPos(int32_t kind, int64_t* x, int64_t* y) override;
    int32_t Reserved14() override { return 0; }
    bool MoveCaret(uint32_t mode, uint32_t commandID) override;
    int32_t Reserved16() override { return 0; }
    void SetViewOption(bool on) override { m_viewOption = on; }
    bool GetViewOption() override { return m_viewOption; }
    int32_t Reserved19() override { return 0; }
    bool AppendContextMenu(int32_t menuKind, IPlvMenuBuilder* menu) override;
    intptr_t Reserved21(intptr_t first) override { return first; }
    int32_t Reserved22() override { return 0; }
    bool PixelToPagePos(tagPOINT& point) override;
    bool PagePosToPixel(tagPOINT& point) override;
    int32_t GetTopPageIndex() override;
    int32_t DropEmptySelection() override;
    bool SaveViewState(bool keep, const PLVVIEWSTATE* source) override;
    void GetViewState(PLVVIEWSTATE* destination) override;
    int32_t ResetView(int32_t kind) override;
    void ChangeViewFlag(uint32_t flags, bool check) override;
    IPresentCanvas* GetCanvas() override { return m_canvas; }
    uint32_t GetViewType() override { return _GetViewType(); }
    bool IsWorkingView() override { return m_workingView; }
    void ActivateWorkingView() override;
    int32_t Reserved35(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override { return 0; }
    int64_t CanvasRequest(int64_t a, int64_t b, int64_t c, int64_t d, int64_t e) override;
    CPlvViewiOS* GetViewHandle() override { return m_platform.get(); }

    // ---- Present::Util::View -----------------------------------------------------------
    bool DrawTextList(Present::Rendering::Surface* surface, CPlvList* list, int32_t x, int32_t y) override;
    int32_t GetPicturePath(uint32_t id, std::wstring& path) override;
    bool AutoScroll(bool scroll) override;
    void ReservedA() override {}
    void ReservedB() override {}
    void ReservedC() override {}
    int32_t GetMousePoint(Present::Util::ViewPoint& point) override;
    void SnapToGrid(Present::Util::ViewPoint& point) override;

    // ---- IPlvMapView -------------------------------------------------------------------
    int32_t _GetViewID() override { return static_cast<int32_t>(m_viewID); }
    void _SetSavePreviewMode(bool on) override { SetFlagBit(kSavePreview, on); }
    void _SetPrintPaintMode(bool on) override { SetFlagBit(kPrintPaint, on); }
    void _InvalidateSketch() override;
    void _FollowHostScroll() override;
    bool _PaintWholeMap(CGraphicsContext* context) override;
    void _GetWholeMapPixelSize(int32_t* width, int32_t* height) override;
    uint32_t _GetViewType() override { return (m_mode >> 1) & 0xF; }
    bool _IsWorkingView() override { return m_workingView; }
    IPlvMarker* _GetMarker() override { return m_marker; }
    uint32_t _GetZoomRatio() override { return m_zoomRatio; }
    int32_t _GetWndID() override;
    bool _MapToViewPixel(int64_t& x, int64_t& y) override;
    void _ResetCaret() override { ResetView(0); }
    void _UpdateViewLayout() override;
    void _SyncThemeColor() override;
    bool _IsNoteEditView() override { return _GetViewType() == 1; }
    IPlvGridView* _GetGridView() override { return this; }
    uint32_t _GetViewFlags() override { return m_viewFlag; }
    IPresentCanvas* _GetPresentCanvas() override { return m_canvas; }
    bool _UpdatePlatformView() override { return true; }
    int32_t _OnPaint(CGraphicsContext* context, void* argument) override;
    // The platform view's flags; none without a platform view.
    bool _IsFocusedTopic() override;
    void _SetFocusedTopic(bool on) override;
    void _OnModeCommand(IKwzParameterSet* set) override;
    bool _IsTopicTextEditMode() override;
    void _SetTopicTextEditMode(bool on) override;

    // ---- IPlvGridView ------------------------------------------------------------------
    void _AbsViewOffsetToViewOffset(int64_t& x, int64_t& y) override { _AbsViewOffsetToViewOffset(&x, &y); }
    void _ViewPosToAbsViewPos(int64_t& x, int64_t& y, bool withOffset) override
    {
        _ViewPosToAbsViewPos(&x, &y, withOffset);
    }
    bool _FindViewLayout(int32_t& index, int64_t& x, int64_t& y) override { return _FindViewLayout(index, &x, &y); }
    bool _PagePosToViewPos(int32_t page, CKwzPoint& point) override;
    void InvalidateRect(const CKwzRect* rect, bool erase) override { _InvalidateRect(rect, erase); }
    CKwzRect GetClientRect() override;
    void _GetMapPageSize(int32_t& width, int32_t& height) override;
    IPlvAlignNeuronSite* _GetAlignNeuronSite() override;

    // ---- IPlvUpdateView ----------------------------------------------------------------
    // Marks the rectangle (pixels; the whole view for null) for repainting.
    bool _InvalidateRect(const tagRECT* rect, bool erase) override;

    // ---- IPlvWorkingView ---------------------------------------------------------------
    bool _IsFloatingInsertMode() override { return m_floatingInsert; }
    CKwzPoint _GetFloatingInsertPosition() override { return m_floatingInsertPos; }
    void _SetFloatingInsertMode(bool on) override { m_floatingInsert = on; }

    // ---- IPlvDrawView ------------------------------------------------------------------
    bool _IsSavePreviewMode() override { return std::as_const(*this)._IsSavePreviewMode(); }
    uint32_t _GetSelectionMode() override;
    int32_t _GetSelCount() override;
    bool _GetTextSel(int32_t index, PLVTEXTSEL& sel) override;
    bool _IsRectVisible(const tagRECT& rect) override;
    int32_t _FindSelectedNeuron(const CPlvNeuron* topic) override;

    // ---- Access ------------------------------------------------------------------------
    IPlvRange* _GetRange() const override;
    // The controller's range as the selection keeps it; null without a controller.
    CPlvRange* _GetPlvRange() const;
    CPlvSheet* _GetSheet() const;
    CPlvViewContainer* _GetViewContainer() const { return m_container; }
    void _SetViewContainer(CPlvViewContainer* container) { m_container = container; }
    IPlvEngine* _GetEngine() const;
    CPlvViewiOS* _GetPlvViewHandle() const { return m_platform.get(); }
    bool _IsDistantView() const override { return (m_mode & 0x1) != 0; }
    // The top-level branch container of the range's caret topic; null without one.
    CPlvNerve* _GetTopLevelNerve() const;
    CPlvRootNerve* _GetRootNerve() const;
    uint32_t _GetViewFlag() const { return m_viewFlag; }
    void _SetViewFlag(uint32_t flags) { m_viewFlag = flags; }
    bool _IsEnabled(uint32_t mask) const override { return (m_viewFlag & mask) != 0; }
    int32_t _GetZoomCntX() const;
    // The view's index in its container (its diagram index); -1 outside one.
    int32_t _GetViewIndex();
    // Takes over the controller reference; the previous one is released.
    void _SetMarker(IPlvMarker* marker);
    void _SetViewID(uint32_t id) { m_viewID = id; }

    // ---- Mode bits ---------------------------------------------------------------------
    bool _IsSavePreviewMode() const { return (m_flags & kSavePreview) != 0; }
    bool _IsPrintPaintMode() const { return (m_flags & kPrintPaint) != 0; }
    bool _IsMapUpdateUI() const { return (m_flags & kMapUpdateUI) != 0; }
    void _SetMapUpdateUI(bool on) override { SetFlagBit(kMapUpdateUI, on); }
    void _SetWorkingView(bool on) { m_workingView = on; }
    void _SetFloatingInsertPosition(const CKwzPoint& point) { m_floatingInsertPos = point; }
    uint32_t _GetSnapshotType() const { return m_snapshotType; }
    void _SetWholeMapPixelSize(int64_t width, int64_t height) { m_wholeMapPixels = CKwzSize(width, height); }

    // ---- Geometry ----------------------------------------------------------------------
    CKwzPoint _GetViewPos() const override { return m_viewPos; }
    void _SetViewPos(int64_t x, int64_t y) override { m_viewPos = CKwzPoint(x, y); }
    CKwzPoint _GetViewOffset() const { return m_viewOffset; }
    void _SetViewOffset(int64_t x, int64_t y) { m_viewOffset = CKwzPoint(x, y); }
    CKwzSize _GetViewSize() const override { return m_viewSize; }
    void _SetViewSize(int64_t width, int64_t height) { m_viewSize = CKwzSize(width, height); }
    // Each coordinate may be absent (null) and is then skipped.
    void _ViewPosToAbsViewPos(int64_t* x, int64_t* y, bool withOffset) const override;
    void _AbsViewPosToViewPos(int64_t* x, int64_t* y, bool withOffset) const override;
    void _ViewOffsetToAbsViewOffset(int64_t* x, int64_t* y) const override;
    void _AbsViewOffsetToViewOffset(int64_t* x, int64_t* y) const;
    // Pixel conversions through the platform view; false without a drawing context.
    bool _ToPixel(int64_t* x, int64_t* y) override;
    bool _ToPixel(tagRECT& rect) override;
    bool _ToLogical(int64_t* x, int64_t* y);
    bool _FitToPixel(int64_t* x, int64_t* y);
    // The client size in logical units; (0, 0) without a drawing context.
    CKwzSize _GetClientSize();
    // ---- IPlvCaretView (the rest above) ----------------------------------------------
    IPlvMapView* _GetMapView() override { return this; }
    bool _GetAbsClientRect(tagRECT& rect) override;
    void _UpdateScrollSize() override;
    bool _ScrollTo(int64_t x, int64_t y) override;

    // The visible part of the map, in map coordinates.
    CKwzRect _GetVisibleRect();
    void _SetVisibleRectDirty() { m_flags |= kVisibleDirty; }

    // ---- Updates -----------------------------------------------------------------------
    void _RedrawCanvas(uint8_t reason, bool notify);
    void _RefreshSelection() { _RedrawCanvas(4, false); }
    void _SetCurPosUpdateKind(uint16_t kind);
    uint16_t _GetCurPosUpdate() const override { return m_curPosUpdate; }
    void _SetCurPosUpdate(uint16_t word) override { m_curPosUpdate = word; }
    uint8_t _GetInvalidState() const { return m_invalidState; }
    void _SetInvalidState(uint8_t state) { m_invalidState = state & 0x3; }
    // Places the map under the page: the view offset and the page setup's extra room.
    void _UpdateViewOffset();
    void _InitViewLayout();
    // Scrolls the window to the origin (x, y); the origin itself is set by _SetViewPos.
    void _ScrollViewTo(int64_t x, int64_t y, bool fullRepaint);
    bool _ScrollIntoView(int32_t mode, const tagRECT* rect, bool recompute);
    // Shows the map as a window first shows it (the central topic in the middle, or the
    // whole map); false without a page layout.
    bool _ShowMap();
    // The caret was reset since the map was last shown: the next paint shows it anew.
    bool _IsMapShowPending() const { return m_mapShowPending; }
    void _CommandRuns(bool running) override;
    void _SelectionFallsBack() override { m_selectionFellBack = true; }
    // A command ended since the window last showed the selection.
    bool _IsSelectionShowPending() const { return m_selectionShowPending; }
    // Scrolls the selected topics (or the caret topic) into the window with the caret's
    // margins, as little as that takes; when the selection fell back on what the person
    // had in view, only when the window does not show it whole.
    void _ShowSelection();
    // An update notice of the map, by its kind.
    void _OnUpdate(const CPlvUpdateCtx& ctx) override;
    // The same notice as the editing controller passes it on; it answers 0.
    int32_t _OnUpdate(CPlvUpdateCtx* update) override;
    // After an edit elsewhere on the map: a text edit changes nothing here; a topic or an
    // item removed (kinds 1 and 4) redraws the selection feedback.
    void _DoAdjusting(int, const CPlvListPos&, uint32_t) override {}
    void _DoAdjustingTopic(int kind, const CPlvNervePos& at, CPlvSomaComponent* item) override;
    // The whole view is painted again once for every page of the view's top-level list
    // that the range touches, while the page is in the layout table; a range of
    // another list, or one that does not run forwards, paints nothing.
    void _InvalidateTextRange(int32_t kind, const CPlvListPos& begin, const CPlvListPos& end) override;
    // The whole view, without erasing, when it shows the map of the item's topic.
    void _InvalidateSoma(CPlvSoma* item) override;

    // ---- Page layout -------------------------------------------------------------------
    // The entry of the page, laying the map out as needed; null when there is none.
    PLVVIEWLAYOUT* _GetViewLayout(int32_t index) override;
    PLVVIEWLAYOUT* _GetLastViewLayout() override;
    // The page under the view position; x and y (each may be absent) become relative to
    // its content origin.
    bool _FindViewLayout(int32_t& index, int64_t* x, int64_t* y);
    bool _PagePosToViewPos(int32_t page, tagPOINT& point);
    bool _PagePosToViewPos(int32_t page, tagRECT& rect);
    // Drops the entries from the page's band on and asks for a new layout.
    bool _InvalidateLayout(int32_t from, bool forced) override;
    VIEWLOTBL& _GetLayoutTable() { return m_layout; }

    // ---- Canvas and drawing-library services ------------------------------------------
    // A new canvas (sharing the given view's when there is one) bound to this view, with
    // the template of a new topic.
    bool _SetPresentCanvas(CPlvView* share);
    void _SetDefaultTopicTemplate();
    // The map laid out for this view: the host is asked to update the window's user
    // interface after the next page layout.
    void _SetMapUpdated() override { _SetMapUpdateUI(true); }
    // Every topic of the sheet, and every item of each, hands the canvas its drawing for
    // the diagram index.
    void _UpdateDiagrams(IPresentCanvas* canvas, int32_t index) override;
    // The window moved over a map that stayed as it was: the sketch is made again at once
    // from the topics its index finds near the window, or whole at the next paint when
    // the index stands for no sketch of the map as it is.
    void _SketchMovedWindow() override;
    // The overlay of the topic (null clears it) edited in place in the diagram index;
    // false for index -1, a topic not laid out there, or a busy overlay when only a free
    // one may be taken.
    bool _SetEditingTopic(CPlvNeuron* topic, int32_t index, bool onlyWhenFree);
    // The same for the topic of the item; index -1 is this view's own.
    bool _SetEditingSoma(CPlvSoma* item, int32_t index, bool onlyWhenFree);
    CPlvNeuron* _GetEditingTopic() const { return m_editingTopic; }
    // The topic's shape becomes the edited text's; one without a fill is edited as a
    // filled copy.
    void _PrepareFlushText(CPlvNeuron* topic);
    void _SetPresentShapeIDFlushText(uint32_t id);
    void _SetPresentShapeFlushText(IPresentShape* shape);
    IPresentShape* _GetPresentShapeFlushText();
    uint32_t _GetPresentShapeIDFlushText() const { return m_editingShapeID; }

private:
    static constexpr uint8_t kSavePreview = 0x1;
    static constexpr uint8_t kVisibleDirty = 0x2;
    static constexpr uint8_t kPrintPaint = 0x4;
    static constexpr uint8_t kMapUpdateUI = 0x8;

    void SetFlagBit(uint8_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }
    // The page size the view lays out: the paper, or in print-paint mode the map's real
    // extent.
    CKwzSize PageSize() const;
    // Where the window's origin goes for a positioning mode (absolute logical units) and
    // the client size it was reckoned for; false for the caret without a caret topic.
    bool ScrollTarget(int32_t mode, const tagRECT* rect, CKwzPoint& origin, CKwzSize& client);
    // Asks the host to scroll its window to the origin; nothing for (0, 0).
    void ScrollWindowTo(CKwzPoint origin);
    // The extent of the map as shown (collapsed branches left out), in absolute view
    // coordinates.
    CKwzRect ShownMapExtent() const;
    // One band more at the end of the table; false when the layout failed.
    bool AppendBand(int32_t bandTop);
    CPlvNeuron* CaretTopic() const;
    // The topic and each of its items hand the canvas their drawings for the diagram index.
    void SketchTopic(IPresentCanvas* canvas, int32_t index, CPlvNeuron* topic);
    // The placed bound rectangles of the selected topics when several are selected, else
    // of the caret topic (map coordinates); false with neither.
    bool SelectionExtent(CKwzRect& extent);
    // What the selected boundaries and those of the selected topics (or the caret topic)
    // draw, in map coordinates; false when none is drawn.
    bool SelectedBoundaryExtent(CKwzRect& extent);
    // The control the text caret stands at: the one selected control, else the first
    // control before the caret in its paragraph; null when there is none.
    CPlvCtrl* CaretCtrl(CPlvRange* range) const;

    uint32_t m_viewID = 0;
    IPresentCanvas* m_canvas = nullptr;
    uint32_t m_themeColorID = 0xFFFFFFFFu;
    uint32_t m_palette[12] = {};
    uint8_t m_mode = 0;
    CPlvViewContainer* m_container = nullptr;
    IPlvMarker* m_marker = nullptr;
    CKwzPoint m_viewPos{0, 0};
    CKwzPoint m_viewOffset{0, 0};
    CKwzSize m_viewSize{0, 0};
    uint32_t m_viewFlag = 0;
    uint16_t m_zoomRatio = 100;
    uint8_t m_pageLayoutMode = 0;
    uint8_t m_pagesAcross = 1;
    uint8_t m_pagesDown = 1;
    uint8_t m_facingPages = 0;
    uint8_t m_invalidState = 0;
    uint16_t m_curPosUpdate = 0;
    bool m_mapShowPending = false;
    bool m_selectionShowPending = false;
    // The running command asked the host for a place of the window.
    bool m_windowPlaced = false;
    // The running command left the selection on what the person had in view.
    bool m_selectionFellBack = false;
    // The window has shown the map once: a later showing keeps the zoom.
    bool m_mapShown = false;
    void* m_userData[8] = {};
    VIEWLOTBL m_layout;
    bool m_viewOption = false;
    PLVVIEWSTATE m_viewState;
    bool m_floatingInsert = false;
    CKwzPoint m_floatingInsertPos{0, 0};
    bool m_workingView = false;
    std::unique_ptr<CPlvViewiOS> m_platform;
    uint32_t m_snapshotType = 0;
    uint8_t m_flags = 0;
    CKwzRect m_visibleRect{0, 0, 0, 0};
    std::unique_ptr<CPlvNeuronAlignSite> m_alignSite;
    CPlvNeuron* m_editingTopic = nullptr;
    IPresentObject* m_editingDiagram = nullptr;
    uint32_t m_editingShapeID = 1;
    // The pixel size of the last whole-map paint.
    CKwzSize m_wholeMapPixels{0, 0};
    // While a sketch runs every topic asks for the range and its place in the selection:
    // the range is looked up once for the sketch (SketchRun), and the selected topics'
    // record indexes are gathered once, at the first question of the sketch.
    class SketchRun;
    bool m_sketching = false;
    CPlvRange* m_sketchRange = nullptr;
    bool m_sketchSelectionGathered = false;
    std::unordered_map<const CPlvNeuron*, int32_t> m_sketchSelection;
    // Where the topics of the last whole sketch of the view's canvas may draw.
    CPlvSketchIndex m_sketchIndex;
};
