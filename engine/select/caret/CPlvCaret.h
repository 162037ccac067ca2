// The caret of one view: embedded in the view's platform view, it keeps a validated copy
// of the range's caret position, shows it (a focused topic or a text caret), scrolls the
// view to it, remembers the caret's screen column and row for vertical moves, and carries
// out the caret commands that depend on the screen: arrow keys among topics and plain
// scrolling. It acts on the view's pending current-position update word when the view
// calls it at the end of a paint, on idle and after small scrolls.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/model/nerve/CPlvMapPos.h"

class CPlvCaretPos;
class CPlvListPos2;
class CPlvList;
class CPlvNeuron;
class CPlvRange;
class CPlvSomaComponent;
class CPlvTopicPos2;
class IPlvCaretView;
class IPlvMarker;
class IPlvRange;

// Low byte of the pending word: nothing pending, no scrolling, full reset; the scroll
// placements of the object (top, middle, bottom of the view) and of the text caret (its
// band's top, the view origin, the end of the last page).
inline constexpr uint16_t PLVCARET_NONE = 0;
inline constexpr uint16_t PLVCARET_NO_SCROLL = 254;
inline constexpr uint16_t PLVCARET_RESET = 255;
inline constexpr uint16_t PLVCARET_AT_TOP = 4;
inline constexpr uint16_t PLVCARET_AT_MIDDLE = 5;
inline constexpr uint16_t PLVCARET_AT_BOTTOM = 6;
inline constexpr uint16_t PLVCARET_BAND_TOP = 7;
inline constexpr uint16_t PLVCARET_ORIGIN = 8;
inline constexpr uint16_t PLVCARET_TEXT_END = 9;
// High bits: keep the remembered x, keep the remembered y, redraw the caret area and
// scroll at once, make the layout again (views that draw at a distance).
inline constexpr uint16_t PLVCARET_KEEP_X = 0x100;
inline constexpr uint16_t PLVCARET_KEEP_Y = 0x200;
inline constexpr uint16_t PLVCARET_IMMEDIATE = 0x400;
inline constexpr uint16_t PLVCARET_RELAYOUT = 0x800;

// Command ids the caret carries out itself.
inline constexpr uint32_t PLVCARET_CMD_LINE_UP = 33754;
inline constexpr uint32_t PLVCARET_CMD_LINE_DOWN = 33755;
inline constexpr uint32_t PLVCARET_CMD_PAGE_UP = 33756;
inline constexpr uint32_t PLVCARET_CMD_PAGE_DOWN = 33757;
inline constexpr uint32_t PLVCARET_CMD_WINDOW_TOP = 33758;
inline constexpr uint32_t PLVCARET_CMD_WINDOW_BOTTOM = 33759;
inline constexpr uint32_t PLVCARET_CMD_SCROLL_LEFT = 33760;
inline constexpr uint32_t PLVCARET_CMD_SCROLL_RIGHT = 33761;
inline constexpr uint32_t PLVCARET_CMD_SCROLL_UP = 33762;
inline constexpr uint32_t PLVCARET_CMD_SCROLL_DOWN = 33763;
inline constexpr uint32_t PLVCARET_CMD_SCROLL_TO_CARET = 33764;
inline constexpr uint32_t PLVCARET_CMD_LEFT = 33776;
inline constexpr uint32_t PLVCARET_CMD_RIGHT = 33777;
inline constexpr uint32_t PLVCARET_CMD_UP = 33778;
inline constexpr uint32_t PLVCARET_CMD_DOWN = 33779;
// The same arrows extending the selection.
inline constexpr uint32_t PLVCARET_CMD_EXTEND_LEFT = 33780;
inline constexpr uint32_t PLVCARET_CMD_EXTEND_DOWN = 33783;

// One axis of an object to be made visible, in absolute view coordinates: its start and
// size, the margin that triggers a scroll and the margin kept after it, and a window
// start to scroll to first.
struct PLVCARETAXIS {
    int64_t start = 0;
    int64_t size = 0;
    int64_t trigger = 0;
    int64_t keep = 0;
    std::optional<int64_t> target;
};

class CPlvCaret {
public:
    explicit CPlvCaret(IPlvCaretView* view) { _Init(view); }

    // Binds the caret to the view and forgets what it remembered.
    void _Init(IPlvCaretView* view);

    IPlvCaretView* _GetView() const { return m_view; }
    IPlvRange* _GetRange() const;
    IPlvMarker* _GetMarker() const;
    CPlvList* _GetTopLevelList() const;
    CPlvMapPos* _GetMapPosHandle() { return &m_mapPos; }
    CPlvCaretPos* _GetCaretPosHandle() { return &m_mapPos._GetCaretRecord(); }
    // The remembered caret column (absolute) and row (view); kUnset when forgotten.
    int32_t _GetRememberedX() const { return m_rememberedX; }
    int32_t _GetRememberedY() const { return m_rememberedY; }

    // Refreshes the caret when the view and the selection call for it; non-zero when
    // nothing had to be done or the caret position was found.
    int32_t _UpdateCaret();
    // Brings the map position up to date from the range's caret and places the caret;
    // the caret position, or null when it is not valid (or a placement runs).
    CPlvCaretPos* _RefreshCaretPos();
    // The same without placing; the map position or null.
    CPlvMapPos* _RefreshMapPos();
    // Scrolls the view so that the object of the two axis records shows, in the client
    // rectangle when asked, else in the window from the view origin; true when it
    // scrolled.
    bool _MakeVisible(const PLVCARETAXIS& x, const PLVCARETAXIS& y, bool useClientRect);
    // A caret command (bit 0 of flags extends the selection): topic and text caret moves
    // of the range, scrolling, and the arrow keys; true when something was done.
    bool _DoCaretCommand(uint32_t flags, uint32_t id);

    // A caret command in text: the range's moves and scrolling as above, and the line
    // (33754 up, 33755 down), page (33756, 33757) and window-edge (33758 top, 33759
    // bottom) moves over the laid-out lines; true when the caret moved or the view
    // scrolled.
    bool _DoTextCaretCommand(uint32_t flags, uint32_t id);

    // The tree move the arrow (33776 left to 33779 down) makes from the topic by its
    // growth: a topic caret command id, 0 for a geometric move, or the arrow itself for
    // a callout topic that moves geometrically.
    static uint32_t _MapArrowCommand(const CPlvNeuron* topic, uint32_t arrow);

    static constexpr int32_t kUnset = static_cast<int32_t>(0x80000000u);

private:
    CPlvRange* Range() const;
    // Refresh with or without placing the caret.
    bool Refresh(bool place);
    void _SetMapPos(const CPlvTopicPos2& pos);
    bool _PlaceCaret(uint16_t code, CPlvCaretPos& caret);
    bool _PlaceTopicCaret(uint16_t code, CPlvCaretPos& caret);
    bool _PlaceTextCaret(uint16_t code, CPlvCaretPos& caret);
    // Scrolls the view so the topic's placed box shows; false when the topic has no place.
    bool _MakeTopicVisible(CPlvNeuron* topic);
    bool _ScrollView(uint32_t id);
    // The geometric arrow moves: the next topic found from the caret topic's box in the
    // arrow's direction, into pos; the update code to pass with the move.
    bool _MoveTopicHorz(uint32_t id, CPlvTopicPos2& pos, uint32_t& update);
    bool _MoveTopicVert(uint32_t id, CPlvTopicPos2& pos, uint32_t& update);
    bool MoveTopic(int32_t axis, bool forward, CPlvTopicPos2& pos, uint32_t& update);
    // From the probe (view coordinates) along the axis by the step, page band by band.
    bool _FindTopic(int64_t x, int64_t y, int32_t axis, int32_t step, CPlvTopicPos2& pos);
    // The page under the view position and that page's origin in the view.
    bool PageAt(int64_t x, int64_t y, int32_t& page, CKwzPoint& origin) const;
    // The moves in text from the caret, into out with the update code to pass on.
    bool _MoveLine(uint32_t flags, uint32_t id, const CPlvCaretPos& caret, CPlvListPos2& out, uint32_t& update);
    bool _MovePage(uint32_t flags, uint32_t id, const CPlvCaretPos& caret, CPlvListPos2& out, uint32_t& update);
    bool _MoveWindowEdge(uint32_t id, const CPlvCaretPos& caret, CPlvListPos2& out, uint32_t& update);
    // The line for a move from the probe (view coordinates) by the step, page band by
    // page band.
    bool _FindLine(int64_t x, int64_t y, int32_t step, const CPlvCaretPos& caret, bool extend, CPlvListPos2& out);
    // The remembered column in view coordinates; the caret's own without one.
    int64_t RememberedViewX(const CPlvCaretPos& caret) const;

    uint32_t m_textBoxListID = 0;
    int32_t m_rememberedX = kUnset;
    int32_t m_rememberedY = kUnset;
    CPlvMapPos m_mapPos;
    CPlvNeuron* m_focusTopic = nullptr;
    CPlvSomaComponent* m_focusItem = nullptr;
    IPlvCaretView* m_view = nullptr;
    uint8_t m_busy = 0;
};
