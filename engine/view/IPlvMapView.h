// A view as the whole-map output drives it: the modes of painting for a file or for
// print, and the paint of the whole map into a drawing context the host provides.
#pragma once

#include <cstdint>

class CGraphicsContext;
class CPlvListPos;
class CPlvSoma;
class CPlvUpdateCtx;
class IKwzParameterSet;
class IPlvGridView;
class IPlvMarkerCore;
class IPresentCanvas;

class IPlvMapView {
public:
    // The view's id in its container.
    virtual int32_t _GetViewID() = 0;
    // Painting into an image or document file: no editing marks.
    virtual void _SetSavePreviewMode(bool on) = 0;
    // Painting for print; left on only together with save-preview mode.
    virtual void _SetPrintPaintMode(bool on) = 0;
    // The sketch of the map is out of date and made again at the next paint.
    virtual void _InvalidateSketch() = 0;
    // Takes the host's scroll point as the view's origin: the host scrolled its window
    // on its own (a scroll bar, a resize), and the sketch and the paint follow it.
    virtual void _FollowHostScroll() {}
    // The window moved over the map or changed its size while the map stayed as it was:
    // the sketch follows the window. A view without an index of its sketch makes the
    // sketch again at the next paint.
    virtual void _SketchMovedWindow() { _InvalidateSketch(); }
    // Paints the whole map into the context; without a context only measures that paint.
    virtual bool _PaintWholeMap(CGraphicsContext* context) = 0;
    // The pixel size of the last whole-map paint.
    virtual void _GetWholeMapPixelSize(int32_t* width, int32_t* height) = 0;
    // What the view's sheet asks of it. The answers here are a view of type 0 that is no
    // working view, has no controller, no window and 100 % zoom, and does nothing.
    virtual uint32_t _GetViewType() { return 0; }
    virtual bool _IsWorkingView() { return false; }
    // The view's editing controller.
    virtual IPlvMarkerCore* _GetMarker() { return nullptr; }
    // The zoom in percent and the host's id of the view's window.
    virtual uint32_t _GetZoomRatio() { return 100; }
    virtual int32_t _GetWndID() { return 0; }
    // A point of the map (layout coordinates) to pixels of the view's window, in place;
    // false, the point left as it was, when the view has no window to measure against.
    virtual bool _MapToViewPixel(int64_t&, int64_t&) { return false; }
    // A command runs (true) and has ended (false): unless it placed the window itself,
    // the window shows what is selected once the map is laid out again.
    virtual void _CommandRuns(bool) {}
    // The running command leaves the selection on what the person had in view (the
    // neighbour of a deleted topic, what an undo or a redo puts back): the window then
    // moves only for what of it the window does not show.
    virtual void _SelectionFallsBack() {}
    // The caret is made again; the layout geometry is computed again.
    virtual void _ResetCaret() {}
    virtual void _UpdateViewLayout() {}
    // The palette takes the sheet's theme colour scheme.
    virtual void _SyncThemeColor() {}
    // What the host's portals ask of a view; the answers here are those of a view that
    // is no note editor, has no canvas and paints nothing.
    // A view that edits a note's text takes no pointer events from the map's host.
    virtual bool _IsNoteEditView() { return false; }
    // The view's flags (paragraph marks 4, control marks 2); none here.
    virtual uint32_t _GetViewFlags() { return 0; }
    // The same view as its page geometry sees it (where each page lies); none here.
    virtual IPlvGridView* _GetGridView() { return nullptr; }
    // The canvas the drawing library's gesture routes the view's pointer events to.
    virtual IPresentCanvas* _GetPresentCanvas() { return nullptr; }
    // What a map layout tells a view after it: scroll back to the position (the page
    // changed size), the map is laid out, and the drawn shapes of every topic and item
    // are made again from the results of the layout index.
    virtual void _SetViewPos(int64_t, int64_t) {}
    virtual void _SetMapUpdated() {}
    virtual void _UpdateDiagrams(IPresentCanvas*, int32_t) {}
    // The platform view brings itself up to date; true when it did.
    virtual bool _UpdatePlatformView() { return false; }
    // The platform view paints into the host's native context with the host's paint
    // parameter; non-zero when it painted.
    virtual int32_t _OnPaint(CGraphicsContext*, void*) { return 0; }
    // An update notice of the map the view shows, as the engine hands it on.
    virtual void _OnUpdate(const CPlvUpdateCtx&) {}
    // The text from begin to end changed in place (the kind is the caller's, kept for
    // the views that tell kinds apart): the view paints again what it shows of it. A
    // view that shows no text paints nothing.
    virtual void _InvalidateTextRange(int32_t, const CPlvListPos&, const CPlvListPos&) {}
    // The item of a topic changed its size: the view paints again what it shows of the
    // item's map. A view that shows no map paints nothing.
    virtual void _InvalidateSoma(CPlvSoma*) {}
    // The platform view's flags the host's menus read: a topic has the focus, which the
    // editing controller sets as its caret moves; the topic's text is being edited in
    // place, which the host may also start. A view without a platform view has neither
    // and ignores both.
    virtual bool _IsFocusedTopic() { return false; }
    virtual void _SetFocusedTopic(bool) {}
    virtual bool _IsTopicTextEditMode() { return false; }
    virtual void _SetTopicTextEditMode(bool) {}
    // The platform view's pointer-mode request: a set starts a mode, null leaves any
    // special mode; a view without a platform view ignores it.
    virtual void _OnModeCommand(IKwzParameterSet*) {}

protected:
    virtual ~IPlvMapView() = default;
};
