// The scrolling, zooming view of one sheet: the engine knows it by its window id, asks it
// for its visible area, tells it what to repaint, where to scroll and how large the map
// is, and hears its pointer input as numbered events. Every coordinate the engine sees is
// in canvas points.
#pragma once

#include <QPointF>
#include <QRegion>
#include <QSizeF>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/bridge/ViewInfoDelegate.h"
#include "frame/RVZoomingScrollView.h"
#include "frame/sheet/RVShortcutManagerDelegate.h"

class RVFrameController;
class RVSheet;
class QNativeGestureEvent;
class QKeyEvent;
class RVSheetCanvas;
class RVTabviewItem;
class RVTopicTextView;
class RVZoomPopUpButton;

class RVSheetView : public RVZoomingScrollView, public ViewInfoDelegate, public RVShortcutManagerDelegate {
    Q_OBJECT
public:
    // Pointer events and their modifier bits.
    static constexpr uint64_t kMouseMove = 0x10100;
    static constexpr uint64_t kClick = 0x10110;
    static constexpr uint64_t kDoubleClick = 0x10111;
    static constexpr uint64_t kDragBegin = 0x10120;
    static constexpr uint64_t kDragMove = 0x10121;
    static constexpr uint64_t kDragEnd = 0x10122;
    static constexpr uint64_t kRightClick = 0x10130;
    static constexpr uint64_t kRightDoubleClick = 0x10131;
    static constexpr uint64_t kRightDragBegin = 0x10140;
    static constexpr uint64_t kRightDragMove = 0x10141;
    static constexpr uint64_t kRightDragEnd = 0x10142;
    static constexpr uint64_t kRotate = 0x10150;
    static constexpr uint64_t kControlMask = 0x1000;
    static constexpr uint64_t kShiftMask = 0x2000;
    static constexpr uint64_t kCommandMask = 0x4000;
    static constexpr uint64_t kOptionMask = 0x8000;

    // The engine handles the pointer in one view at a time, the one it was last given:
    // gives it this engine view (whose sheet was shown, or whose window became the
    // user's), leaving any pointer mode another view had.
    static void takePointer(uint64_t windowID);
    // The cursors the engine's cursor service knows.
    static constexpr int32_t kArrowCursor = 0;
    static constexpr int32_t kOpenHandCursor = 1;
    static constexpr int32_t kClosedHandCursor = 2;
    // A press held this long without moving starts a drag.
    static constexpr int kHoldMillis = 500;
    // A right click's menu waits for a closing item pop-up this many times this long.
    static constexpr int kContextMenuTurns = 50;
    static constexpr int kContextMenuWaitMillis = 20;
    // A line of the scroll bars' arrows and of the wheel (which moves the platform's
    // number of lines a notch), in the screen's pixels: about a title's height.
    static constexpr int kLinePixels = 20;
    // The canvas's size before the engine sets the map's.
    static constexpr double kInitialSide = 1000;

    // Takes a new window id; null sheet for a view of nothing.
    explicit RVSheetView(RVSheet* sheet, QWidget* parent = nullptr);
    ~RVSheetView() override;

    uint64_t windowID() const { return m_windowID; }
    uint64_t viewID() const { return m_viewID; }
    void setViewID(uint64_t viewID) { m_viewID = viewID; }
    RVSheet* sheet() const { return m_sheet; }
    // Lets go of the sheet, whose record may go before this view.
    void detachSheet();
    RVTabviewItem* tabItem() const { return m_tabItem; }
    void setTabItem(RVTabviewItem* item) { m_tabItem = item; }
    RVSheetCanvas* canvas() const { return m_canvas; }
    bool isDragging() const { return m_dragging; }
    QPointF mapScrollPoint() const { return m_mapScrollPoint; }
    QSizeF mapContentSize() const { return m_mapContentSize; }
    // The canvas point at the top left of the visible area.
    QPointF visibleOrigin() const { return m_origin; }
    void setVisibleOrigin(const QPointF& origin);
    // The canvas's size in canvas points.
    QSizeF canvasSize() const { return m_canvasSize; }

    QRectF getClientRect() const override;
    void invalidateRect(const std::optional<QRect>& rect) override;
    void scrollWindowXY(int64_t x, int64_t y, bool isOffset) override;
    void scrollZoomWindowXY(int64_t x, int64_t y, bool isOffset) override;
    void setContentSize(const QSizeF& size) override;
    QPointF getEngineScrollPoint() const override;
    QPointF getEngineMousePoint() const override;
    // Opens the topic text editor over the box on a later turn, outside the engine's paint.
    void showTextBox(const QRectF& box) override;
    // Pops the context menu of the selection up at the canvas point at once.
    void showContextMenu(const QPointF& point) override;
    // The map's tooltip of the object: an empty text, no kind or no object closes it;
    // the object shown already keeps it as it is.
    void showTooltip(const QString& text, uint32_t type, uint64_t objectID) override;
    double zoomScale() const override { return RVZoomingScrollView::zoomScale(); }
    void setZoomScale(double zoom) override { RVZoomingScrollView::setZoomScale(zoom); }
    // The zoom in per cent, rounded half up: "34%" for 0.335.
    QString zoomScaleString() const;
    // The seconds a zoom change shows its percentage over the map.
    static constexpr double kZoomMessageSeconds = 0.8;

    // Applies now what the engine asked of the view since the event loop last turned (the
    // map's size, a scroll, areas to repaint), which a later turn would apply.
    void followEngineNow();
    // Scrolls to the canvas point over 0.2 s.
    void scrollWithAnimation(double x, double y);
    static uint64_t modifierMaskWithEvent(Qt::KeyboardModifiers modifiers);
    void sendMouseEvent(uint64_t code, uint64_t mask, const QPointF& location, int64_t extra = 0);
    void updateSketch();
    // The controller of the window that shows this view; none outside a map window.
    RVFrameController* frameController() const;

    // A key of the map: a shortcut's command when the map has the focus, else the start of
    // a topic's text edit for a typed character; false for a key the map leaves alone.
    bool performKeyEquivalent(QKeyEvent* event);
    // Runs the command through the window's controller as its menu item would.
    void performAxonCommand(uint64_t axonID, const QString& commandKey, int64_t flag) override;
    // Ends an open topic text edit, applying what was typed.
    void removeTextBox();
    bool isShowTextInputBox() const;
    // The topic text editor, made by the first edit.
    RVTopicTextView* textInputView() const { return m_textInputView; }
    // The zoom control in the horizontal scroll bar's row.
    RVZoomPopUpButton* zoomPopUpButton() const { return m_zoomPopUpButton; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab are the map's own keys, never a move of the focus.
    bool focusNextPrevChild(bool) override { return false; }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // The canvas's paint event, which a scroll area receives for its viewport.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void zoomChanged(double previous) override;

private:
    // The modifiers of a key that chooses a window command rather than typing on the map.
    static constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

    // The keyboard focus is on the map: the view, its canvas or its window itself.
    bool HasMapFocus() const;
    // The engine waits for clicks on this view to finish a command (a relationship's two
    // topics, a floating topic's place, the format painter's target).
    bool WaitsForClicks() const;
    // Puts the zoom control at the right of the horizontal scroll bar, which keeps it.
    void loadZoomControls();
    // Opens the editor over the box the engine asked for, if it is not open yet.
    void OpenAskedTextBox();
    // The engine still holds the request for the editor that the keys began.
    bool TextEditPending() const;
    // After the engine's paint, where it opens the editor asked for once the caret's topic
    // is laid out or gives the request up: the keys of a request given up go.
    void DropKeysOfAGivenUpEdit();
    QPointF CanvasPoint(const QPointF& viewportPoint) const;
    bool InsideFrame(const QMouseEvent* event) const;
    bool BookPrinting() const;
    bool IgnoresButton(Qt::MouseButton button) const;
    void DragStep(Qt::KeyboardModifiers modifiers, const QPointF& location);
    void RightDragStep(Qt::KeyboardModifiers modifiers, const QPointF& location, const QPointF& pointerMove);
    void LeftRelease(const QMouseEvent* event);
    void RightRelease(const QMouseEvent* event);
    // A right click's menu opens on a later turn, once no item pop-up is the active
    // window (they close on the release), waiting a bounded number of turns.
    void ShowContextMenuLater(const QPointF& canvasPoint, int turnsLeft);
    void Rotate(const QNativeGestureEvent* event);
    // Runs a zoom change from a gesture or the wheel at the pointer, in viewport pixels.
    void ZoomAbout(const QPointF& pointer, const std::function<void()>& zoom);
    // The origin a scroll by a distance starts from: the one asked for last, if not yet
    // applied, else the visible origin.
    QPointF ScrollBase() const;
    void ScheduleLater();
    void RunLater();
    void FollowEngineScroll(const QPointF& wanted);
    // An origin held within a canvas of the size given and the view's visible area.
    QPointF Constrained(const QPointF& wanted, const QSizeF& canvas) const;
    void ApplyScroll(const QPointF& wanted);
    // Moves the kept picture by the pixels with the engine following the move: only the
    // strips the move exposes are painted.
    void ShiftPicture(int dx, int dy);
    // Makes the origin the visible one and moves the map's picture with it.
    void MovePicture(const QPointF& origin);
    void UpdateScrollBars();
    void PostDragGesture(bool beginning);

    RVSheet* m_sheet;
    RVTabviewItem* m_tabItem = nullptr;
    RVSheetCanvas* m_canvas;
    uint64_t m_windowID;
    uint64_t m_viewID = 0;
    QPointF m_origin;
    QSizeF m_canvasSize{kInitialSide, kInitialSide};
    QPointF m_mapScrollPoint;
    QSizeF m_mapContentSize;
    bool m_dragging = false;
    bool m_doubleClicked = false;
    QPointF m_beginDraggingPoint;
    Qt::KeyboardModifiers m_pressModifiers;
    // The button whose press the hold timer turns into a drag.
    Qt::MouseButton m_pressButton = Qt::NoButton;
    // Where the pointer was at the previous event, in the viewport's pixels.
    QPointF m_lastPointer;
    QTimer m_hold;
    // What the next turn of the event loop applies.
    bool m_laterQueued = false;
    bool m_wholeInvalid = false;
    std::vector<QRectF> m_invalidAreas;
    std::optional<QPointF> m_pendingScroll;
    std::optional<QSizeF> m_pendingSize;
    bool m_settingScrollBars = false;
    // Set while the engine sketches a move that shifts the kept picture.
    bool m_sketchingScroll = false;
    // The engine paints the view.
    bool m_painting = false;
    RVTopicTextView* m_textInputView = nullptr;
    RVZoomPopUpButton* m_zoomPopUpButton = nullptr;
    // The keys typed on the map from the one that began a topic text edit until the editor
    // opens, in order, however long the opening takes: the editor types them all before any
    // key that comes later. They go when the edit is given up.
    std::vector<std::unique_ptr<QKeyEvent>> m_textInputKeys;
    // The box of the engine's call to open the editor, kept until it opens: a key typed
    // meanwhile is the editor's and must not ask for an edit again, which would open the
    // editor a second time at the next paint, over the typing or after Return.
    std::optional<QRectF> m_askedTextBox;
};
