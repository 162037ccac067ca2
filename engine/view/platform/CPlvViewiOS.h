// The platform side of a view: binds the view to the host's window id, holds the view's
// caret and grid settings, keeps the scroll size, converts between logical units and
// host pixels through a drawing context, talks to the host, paints the view when the
// host asks, scrolls while a drag nears a window edge and switches the pointer modes the
// host asks for. Owned by its view; nothing is counted.
#pragma once

#include <cstdint>

#include "engine/select/caret/CPlvCaret.h"
#include "engine/styles/grid/CPlvGridInfo.h"
#include "foundation/CKwzRect.h"
#include "foundation/IUnknown.h"

class CGraphicsContext;
class CPlvNeuron;
class CPlvView;
class IKwzParameterSet;
class IPresentContext;

// The host timer that drives automatic scrolling while the pointer is captured.
inline constexpr uint32_t PLVVIEW_CAPTURE_TIMER = 30;
inline constexpr uint32_t PLVVIEW_CAPTURE_INTERVAL = 100;

// The failure width of a layout that produced no page: 8 inches.
inline constexpr uint32_t PLVVIEW_FAILED_SCROLL_WIDTH = 57600;

class IPlvViewiOS : public IUnknown {
public:
    virtual void Reserved1() = 0;
    virtual int32_t Reserved2() = 0;
    // Scrolls by a pixel distance; false when nothing scrolled.
    virtual bool ScrollBy(int64_t dx, int64_t dy, bool notify) = 0;
    virtual bool GetGridProperties(IKwzParameterSet* set) = 0;
    virtual bool SetGridProperties(IKwzParameterSet* set) = 0;
    virtual void OnModeCommand(IKwzParameterSet* set) = 0;
    virtual bool IsModeActive(int32_t type, int32_t kind) = 0;
    virtual CPlvView* GetGestureView() = 0;
    virtual CPlvGridInfo* GetGridInfo() = 0;
    // One automatic scrolling step while the pointer is captured; whether it scrolled.
    virtual bool AutoScrollStep(bool flag) = 0;
    virtual bool GetMousePoint(tagPOINT& point) = 0;
    virtual void SnapToGrid(tagPOINT& point) = 0;

protected:
    ~IPlvViewiOS() override = default;
};

class CPlvViewiOS : public IPlvViewiOS {
public:
    explicit CPlvViewiOS(CPlvView* view);
    ~CPlvViewiOS() override = default;
    CPlvViewiOS(const CPlvViewiOS&) = delete;
    CPlvViewiOS& operator=(const CPlvViewiOS&) = delete;

    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        if (object != nullptr)
            *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    void Reserved1() override {}
    int32_t Reserved2() override { return 0; }
    bool ScrollBy(int64_t dx, int64_t dy, bool notify) override;
    bool GetGridProperties(IKwzParameterSet* set) override;
    bool SetGridProperties(IKwzParameterSet*) override { return true; }
    void OnModeCommand(IKwzParameterSet* set) override;
    bool IsModeActive(int32_t type, int32_t kind) override;
    CPlvView* GetGestureView() override;
    CPlvGridInfo* GetGridInfo() override;
    bool AutoScrollStep(bool flag) override;
    bool GetMousePoint(tagPOINT& point) override;
    void SnapToGrid(tagPOINT& point) override;

    CPlvView* _GetPlvView() const { return m_view; }
    // The kind of pointer mode (PLVMODEKIND_) whose motion waits for clicks in this view:
    // the floating picture counts as the floating topic; 0 when none does.
    int32_t _GetWaitingModeKind() const;
    int32_t _GetWndID() const { return m_windowID; }
    void _SetWndID(int32_t windowID) { m_windowID = windowID; }
    uint32_t _GetScrollWidth() const { return m_scrollWidth; }
    void _SetScrollWidth(uint32_t width) { m_scrollWidth = width; }
    int32_t _GetScrollHeight() const { return m_scrollHeight; }
    void _SetScrollHeight(int32_t height) { m_scrollHeight = height; }
    CPlvCaret* _GetCaret() { return &m_caret; }
    bool _IsFocusedTopic() const { return (m_flags & kFocusedTopic) != 0; }
    void _SetFocusedTopic(bool on) { SetBit(kFocusedTopic, on); }
    bool _IsTopicTextEditMode() const { return (m_flags & kTopicTextEdit) != 0; }
    // Asks for (or gives up) the text box over the caret topic; the request belongs to the
    // topic the caret is on when it is asked for.
    void _SetTopicTextEditMode(bool on);
    bool _IsAutoScrollMode() const { return (m_flags & kAutoScroll) != 0; }
    void _SetAutoScrollMode(bool on) { SetBit(kAutoScroll, on); }
    // Asks the host for the capture timer; auto-scroll is on only when it was granted.
    bool _SetCapture();
    void _ReleaseCapture();

    // The host's client rectangle moved by its scroll point, in pixels.
    bool GetClientRect(tagRECT& rect);
    bool _GetClientLogicalRect(tagRECT& rect);
    // A rectangle of pixels in logical units: its corner and its size converted.
    bool _ToLogicalRect(const tagRECT& pixels, tagRECT& rect);
    // Whether a pointer point, in pixels as the window shows them (not moved by the
    // scroll), lies in the client rectangle, edges included; false without a host.
    bool _IsPointInClient(const tagPOINT& pixel);
    bool _ToPixel(int64_t* x, int64_t* y);
    bool _ToPixel(tagRECT& rect);
    bool _ToLogical(int64_t* x, int64_t* y);
    bool _FitToPixel(int64_t* x, int64_t* y);
    // A drawing context on the native context (or none) at the host's resolution and
    // the view's zoom; null when the drawing library has none.
    IPresentContext* _CreatePresentContext(CGraphicsContext* native);
    IPresentContext* _GetPresentContext() { return _CreatePresentContext(nullptr); }
    void _ReleasePresentContext(IPresentContext* context);
    // Scrolls to the view position (x, y); false when the origin stays.
    bool _ScrollTo(int64_t x, int64_t y, bool notify);
    void _UpdateScrollSize();
    bool _InvalidateWindow(const tagRECT* rect);
    void _NotifyGestureScroll(int64_t dx, int64_t dy);
    void _OnTimer(uint32_t uid);
    void _OnIdle(int32_t kind);
    // Creates the view's editing controller and binds the window id; false when no
    // controller could be made.
    bool _BindMarker(int32_t windowID, void* argument);

    // Paints the view into the native context; always answers null.
    void* OnPaint(CGraphicsContext* native, void* argument);
    // The page's background record for the canvas, and the grid over it when asked.
    // A drawing context on the native context that the canvas can draw on; null (nothing
    // kept) without one.
    IPresentContext* _BeginPaint(CGraphicsContext* native);
    void _PaintBackground(IPresentContext* context, int32_t page, bool withGrid);
    // The grid's lines over the page whose content starts at (x, y).
    void _PaintGrid(IPresentContext* context, int32_t x, int32_t y);
    // The canvas paints the map; the context is handed back.
    void _PaintMap(IPresentContext* context);
    // After a paint: shows the caret topic's focus while the focused-topic bit asks for
    // it, else opens the host's text box over the caret topic while the text-edit bit
    // asks for it; each bit is cleared once done.
    void _ShowCaretTopic();
    bool _PaintWholeMap(CGraphicsContext* native);

private:
    static constexpr uint8_t kFocusedTopic = 0x1;
    static constexpr uint8_t kTopicTextEdit = 0x2;
    static constexpr uint8_t kAutoScroll = 0x4;

    void SetBit(uint8_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }
    // Converts with a fresh drawing context; false without one.
    template <class F>
    bool WithContext(F&& convert);

    CPlvView* m_view;
    CPlvCaret m_caret;
    int32_t m_windowID = 0;
    uint32_t m_scrollWidth = 0;
    int32_t m_scrollHeight = 0;
    CPlvGridInfo m_grid;
    uint8_t m_flags = kFocusedTopic;
    // The caret topic an edit was asked for: compared with the caret topic at the paint,
    // never followed, as the topic may be gone by then.
    const CPlvNeuron* m_editTopic = nullptr;
};
