/*
 * Keeps the caret of a view in step with the selection range and carries out the arrow, line, page
 * and scroll commands. A refresh is driven by the view's update word: it copies the range's
 * position into m_mapPos, validates it, places a topic or text caret, scrolls as the word asks and
 * then clears the word. A command works on a copy of the range's position, searches for its target
 * through the range's own moves or by probing the view band by band with a scan, and hands a found
 * position back to the range with new update bits. The remembered x and y link the two halves:
 * placement records them, and later vertical moves read them to hold the column and the height on
 * the screen.
 */
#include "engine/select/caret/CPlvCaret.h"

#include <algorithm>
#include <limits>

#include "engine/edit/IPlvMarker.h"
#include "engine/format/PlvPaginateTo.h"
#include "engine/model/nerve/CPlvCaretPos.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/caret/CPlvTopicMoveScan.h"
#include "engine/select/caret/CPlvUpDownScan.h"
#include "engine/select/caret/PlvCaretPixels.h"
#include "engine/select/caret/PlvMapPosValidate.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CKwzParaList.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/measure/CKwzLineSegBuf.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/view/IPlvCaretView.h"
#include "engine/view/IPlvGridView.h"
#include "engine/view/IPlvView.h"

namespace {

// The caret is drawn 100 units wide, and made visible at least 4 pixels (132 per inch)
// wide.
constexpr int64_t kCaretWidth = 100;
// Adding 66, half the divisor, rounds to the nearest unit: 28866 / 132 gives 218. That is more
// than twice the drawn width, so scrolling reserves 218 units for the caret, not 100.
constexpr int64_t kMinVisibleWidth = (4 * 7200 + 66) / 132;
constexpr int64_t kScrollStep = 1500;
// These three are command ids, not flags: _MapArrowCommand returns them and _DoCaretCommand passes
// them on to the range's _MoveTopicCaret, so they have to stay equal to the ids that method
// handles.
constexpr uint32_t kTopicParent = 33609;
constexpr uint32_t kTopicChild = 33610;
constexpr uint32_t kTopicChildOtherSide = 33611;
constexpr uint32_t kGrowthFamilyOrgChart = 4;

// A coordinate held in 32 bits; the lowest value is the remembered coordinates' unset
// mark, so clamping stops one above it.
int32_t Clamp32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min() + int64_t{1},
                                                    std::numeric_limits<int32_t>::max()));
}

// Sets the busy byte for the duration of a placement.
class BusyScope {
public:
    explicit BusyScope(uint8_t& busy) : m_busy(busy) { m_busy = 1; }
    // Writes 0, not the value found on entry, so scopes must not nest: an inner one would clear
    // the byte while the outer placement still runs. Refresh keeps to this by returning before
    // placement when the byte is set.
    ~BusyScope() { m_busy = 0; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    uint8_t& m_busy;
};

// The delta that brings one axis of the object into the window [w0, w1).
int64_t AxisDelta(const PLVCARETAXIS& axis, int64_t w0, int64_t w1, bool useClientRect)
{
    // The result is a distance to scroll by, not a position: positive moves the window toward
    // higher coordinates and 0 leaves it alone. The tests below run from special to general, and
    // the first that applies decides.
    const int64_t length = w1 - w0;
    const int64_t s = axis.start;
    const int64_t n = axis.size;
    const int64_t t = axis.trigger;
    if (useClientRect && n >= length) {
        // An object as long as the window: leave it while a window edge cuts through it,
        // else centre the window on it.
        if ((s < w0 && w0 < s + n) || (s < w1 && w1 < s + n))
            return 0;
        // With an object at 1000 of size 500, a window of 300 and w0 = 0, the result is 1000 + 100
        // - 0 = 1100. The window then covers 1100 to 1400, with 100 units of the object hidden on
        // either side.
        return s + (n - length) / 2 - w0;
    }
    // A topic box larger than the window cannot be shown whole, so while it still meets the window
    // the view stays put. Without this test each placement would pull the view back to one edge of
    // the box.
    if (!useClientRect && n > length && PlvIsCollided(s, s + n, w0, w1))
        return 0;
    // A target names the wanted window start, yet the object still has to show, so the start is
    // corrected when the object would fall outside. With target 0, w0 = 0, length 1000, an object
    // at 1200 of size 100 and both margins 50, the end 1350 exceeds 1000 and the result is 1300 +
    // 50 - 1000 = 350.
    if (axis.target) {
        const int64_t start = *axis.target;
        const int64_t end = start + length;
        int64_t d = start - w0;
        if (s - t < start)
            d += s - axis.keep - start;
        else if (s + n + t > end)
            d += s + n + axis.keep - end;
        return d;
    }
    int64_t keep = axis.keep;
    // When the object and its two margins exceed the window, the margin shrinks to half of what is
    // left over: length 1000 and size 800 give 100. An object longer than the window gets 0, never
    // a negative margin.
    if (n + 2 * keep > length)
        keep = std::max<int64_t>((length - n) / 2, 0);
    // The trigger decides whether to scroll and keep decides how much room is left afterwards.
    // With w0 = 10000, s = 9000, trigger 0 and keep 6000 the result is -7000, so the window starts
    // at 3000. The near edge is tested first and wins when both edges are too close.
    if (s - t < w0)
        return s - keep - w0;
    if (s + n + t > w1)
        return s + n + keep - w1;
    return 0;
}

}  // namespace

// Takes no position yet. The unset coordinates make the next text placement record new ones, and
// the null focus topic makes the next topic placement treat its topic as newly entered.
void CPlvCaret::_Init(IPlvCaretView* view)
{
    m_view = view;
    m_textBoxListID = 0;
    m_rememberedX = kUnset;
    m_rememberedY = kUnset;
    m_mapPos._Clear();
    m_focusTopic = nullptr;
    m_focusItem = nullptr;
    m_busy = 0;
}

IPlvRange* CPlvCaret::_GetRange() const
{
    return m_view != nullptr ? m_view->_GetRange() : nullptr;
}

IPlvMarker* CPlvCaret::_GetMarker() const
{
    return m_view != nullptr ? m_view->_GetMarker() : nullptr;
}

CPlvList* CPlvCaret::_GetTopLevelList() const
{
    IPlvMarker* marker = _GetMarker();
    return marker != nullptr ? marker->_GetTopLevelList() : nullptr;
}

// Null both when the view has no range and when its range is not a CPlvRange, so a caller has to
// test the result even after _GetRange has succeeded.
CPlvRange* CPlvCaret::Range() const
{
    return dynamic_cast<CPlvRange*>(_GetRange());
}

// ---- Refresh ---------------------------------------------------------------------------------

int32_t CPlvCaret::_UpdateCaret()
{
    // Answers 1 when the caret is up to date or the view shows none (a note edit view, a topic
    // selection), and 0 while a placement runs, when the refresh fails and for a distant view.
    CPlvRange* range = Range();
    if (m_view == nullptr || m_view->_IsNoteEditView() ||
        (range != nullptr && (range->_GetSelectionMode() & 0xF) == PLV_SELKIND_TOPIC))
        return 1;
    if (m_busy != 0)
        return 0;
    const uint16_t word = m_view->_GetCurPosUpdate();
    if (!m_view->_IsDistantView())
        return word == PLVCARET_NONE || _RefreshCaretPos() != nullptr ? 1 : 0;
    // A distant view gets no caret placement. Only a pending relayout is carried out, and only
    // with full geometry enabled; the rest of the word stays pending.
    IPlvGridView* grid = m_view->_GetGridView();
    if (grid != nullptr && grid->_IsEnabled(PLVVIEW_FLAG_FULL_GEOMETRY) && (word & PLVCARET_RELAYOUT) != 0) {
        m_view->_UpdateViewLayout();
        // The word is read again instead of reusing the copy taken above, so bits set during the
        // relayout are not lost.
        m_view->_SetCurPosUpdate(m_view->_GetCurPosUpdate() & ~PLVCARET_RELAYOUT);
    }
    return 0;
}

CPlvCaretPos* CPlvCaret::_RefreshCaretPos()
{
    return Refresh(true) ? &m_mapPos._GetCaretRecord() : nullptr;
}

CPlvMapPos* CPlvCaret::_RefreshMapPos()
{
    // Validates the position but neither places the caret nor scrolls. It still spends the update
    // word, so a scroll that was pending is dropped. With no word pending it returns the stored
    // position without validating it again.
    return Refresh(false) ? &m_mapPos : nullptr;
}

bool CPlvCaret::Refresh(bool place)
{
    if (m_busy != 0 || m_view == nullptr)
        return false;
    const uint16_t word = m_view->_GetCurPosUpdate();
    // With no word pending the stored position counts as current. A change to the range's position
    // therefore reaches m_mapPos only if an update word is set along with it.
    if (word == PLVCARET_NONE)
        return true;
    // The low byte holds one code that says how to scroll, compared as a value. The KEEP, RELAYOUT
    // and IMMEDIATE requests are tested as bits of the whole word.
    const uint16_t code = word & 0xFF;
    // A reset forgets the remembered column and height before the view returns to its origin;
    // otherwise a KEEP bit in the same word would carry coordinates over from the old layout.
    if (code == PLVCARET_RESET) {
        m_view->_InvalidateLayout(0, true);
        m_rememberedX = kUnset;
        m_rememberedY = kUnset;
        m_view->_SetViewPos(0, 0);
        m_view->_UpdateScrollSize();
        m_view->_InvalidateSketch();
    }
    if ((word & PLVCARET_IMMEDIATE) != 0 || code == PLVCARET_RESET)
        m_view->_InvalidateRect(nullptr, true);
    // Stays false when the range has no topic position, so placement is skipped and the caller
    // gets null.
    bool valid = false;
    if (IPlvRange* range = _GetRange(); range != nullptr && range->_GetTopicPos() != nullptr) {
        _SetMapPos(*range->_GetTopicPos());
        valid = PlvMapPosValidate(m_mapPos, _GetMarker());
    }
    CPlvCaretPos& caret = m_mapPos._GetCaretRecord();
    if (valid && place)
        valid = _PlaceCaret(code, caret);
    if (place) {
        // A text box shows its frame while it holds the caret: the view is redrawn when
        // the caret enters another text box or leaves one.
        const CPlvList* list = valid ? caret.m_caretPos._GetList() : nullptr;
        // After a failed placement the list is null and m_textBoxListID keeps its value, so the
        // comparison is made at the next refresh that succeeds. An id of 0 means the caret was
        // last in no text box.
        if (list != nullptr) {
            if (list->_AsTextBox() != nullptr) {
                if (list->_GetListID() != m_textBoxListID) {
                    m_textBoxListID = list->_GetListID();
                    m_view->_InvalidateRect(nullptr, false);
                }
            } else {
                if (m_textBoxListID != 0)
                    m_view->_InvalidateRect(nullptr, false);
                m_textBoxListID = 0;
            }
        }
    }
    // Cleared only now because _PlaceTextCaret and _MakeVisible read the word from the view while
    // placing. It is cleared after a failure too, so each request is tried once.
    m_view->_SetCurPosUpdate(PLVCARET_NONE);
    return valid;
}

void CPlvCaret::_SetMapPos(const CPlvTopicPos2& pos)
{
    // Before the stored position is replaced, the topic being left loses its component selection,
    // provided nothing is selected in the range. _FindNeuron checks that the container still holds
    // the old topic, since it may have been removed since the last refresh.
    const CPlvNervePos& before = m_mapPos._GetNervePos();
    CPlvNeuron* old = before._GetNeuron();
    CPlvRange* range = Range();
    IPlvMarker* marker = _GetMarker();
    if (old != nullptr && pos._GetNervePos()._GetNeuron() != nullptr && before != pos._GetNervePos() &&
        before._GetNerve() != nullptr && before._GetNerve()->_FindNeuron(old) && range != nullptr &&
        range->_GetSelectionMode() == 0 && marker != nullptr)
        range->_SetComponentSel(marker->_GetView(), false, old, 0, 0);
    // The old topic is read from m_mapPos, so it has to be dealt with before this assignment.
    m_mapPos._Set(pos);
}

// ---- Placement -------------------------------------------------------------------------------

bool CPlvCaret::_PlaceCaret(uint16_t code, CPlvCaretPos& caret)
{
    // Placement calls into the range and the view; a refresh requested from there returns at once
    // instead of starting a second placement.
    BusyScope busy(m_busy);
    CPlvRange* range = Range();
    // True here and in the returns below means that no caret is due, which counts as success, so
    // the refresh still delivers its position.
    if (range == nullptr)
        return true;
    const uint32_t selection = range->_GetSelectionMode();
    if (selection != 0 && (selection & 0xF) != PLV_SELKIND_TEXT)
        return true;
    switch (range->_GetEditMode()) {
        case PLV_EDITMODE_TOPIC: return selection != 0 || _PlaceTopicCaret(code, caret);
        case PLV_EDITMODE_TEXT: return _PlaceTextCaret(code, caret);
        default: return true;
    }
}

bool CPlvCaret::_PlaceTopicCaret(uint16_t code, CPlvCaretPos& caret)
{
    CPlvRange* range = Range();
    IPlvMarker* marker = _GetMarker();
    if (range == nullptr || range->_GetEditMode() == 0 || m_view->_GetViewLayout(caret.m_topPage) == nullptr)
        return false;
    const CPlvNervePos& at = m_mapPos._GetNervePos();
    if (CPlvNeuron* topic = at._GetNeuron()) {
        IPlvView* view = marker != nullptr ? marker->_GetView() : nullptr;
        CPlvSomaComponent* item = topic->_GetSomaAt(at._GetIndex());
        // A topic counts as newly entered when it differs from the last one or when the range no
        // longer shows it as focused. The focus fields are set before the range is told, so they
        // already name the new topic during those calls.
        if (topic != m_focusTopic || !range->_IsComponentShown(view, topic)) {
            m_focusTopic = topic;
            m_focusItem = item;
            range->_UpdateCaretFocus(view);
            range->_NotifySelection();
        } else {
            const auto isPicture = [](const CPlvSomaComponent* soma) {
                return soma != nullptr && soma->_GetCtrlID() == PLVCTRLID_PICTURE;
            };
            // A picture among the topic's items is selected as a component when the caret reaches
            // it. The second test restores that selection if it was lost while the caret stayed on
            // the picture.
            if (isPicture(item)) {
                if (item != m_focusItem || !range->_IsComponentShown(view, item)) {
                    range->_SetComponentSel(view, true, topic, at._GetIndex(), 0);
                    range->_NotifySelection();
                }
            } else if (const int32_t index = topic->_FindSomaComponentPos(m_focusItem);
                       isPicture(m_focusItem) && index >= 0 &&
                       (m_focusItem != item || range->_IsComponentShown(view, m_focusItem))) {
                // The index is that of the picture being left, not of the item now under the
                // caret, so it is the old item that gets deselected.
                range->_SetComponentSel(view, false, topic, index, 0);
                range->_NotifySelection();
            }
            m_focusItem = item;
        }
    }
    // Without a focused topic there is no box to bring into view, so the position is placed as
    // text.
    if (m_focusTopic == nullptr)
        return _PlaceTextCaret(code, caret);
    if (code != PLVCARET_NONE && code != PLVCARET_NO_SCROLL)
        _MakeTopicVisible(m_focusTopic);
    return true;
}

bool CPlvCaret::_MakeTopicVisible(CPlvNeuron* topic)
{
    CKwzRect box;
    // The result says whether the topic has a placed box, not whether the view moved.
    // _PlaceTextCaret relies on this to drop its own scroll once the topic's box has been dealt
    // with.
    if (!topic->_GetPlacedRect(_GetMarker(), &box, false, false))
        return false;
    int64_t left = box.left;
    int64_t top = box.top;
    m_view->_ViewOffsetToAbsViewOffset(&left, &top);
    _MakeVisible(PLVCARETAXIS{left, box.Width(), 0, 6000, {}}, PLVCARETAXIS{top, box.Height(), 0, 2000, {}}, false);
    return true;
}

bool CPlvCaret::_PlaceTextCaret(uint16_t code, CPlvCaretPos& caret)
{
    const PLVVIEWLAYOUT* band = m_view->_GetViewLayout(caret.m_topPage);
    if (band == nullptr)
        return false;
    const uint16_t word = m_view->_GetCurPosUpdate();
    // The remembered x counts from the band, while m_caretX counts from the text column, so both
    // offsets are taken off: a remembered 9000 with contentX 1000 and m_colX 500 gives 7500.
    // Vertical text is left out.
    const bool vertical = caret._IsVertText();
    // At a paragraph's end the caret keeps the column it came from over a short line.
    if (m_rememberedX != kUnset && !vertical && caret.m_caretPos._IsCaretEnd() &&
        (word == PLVCARET_NONE || (word & PLVCARET_KEEP_X) != 0))
        caret.m_caretX = Clamp32(int64_t{m_rememberedX} - band->contentX - caret.m_posCtx.m_colX);

    CPlvListPos drawn;
    caret.m_caretPos._GetVirtualPos(drawn);
    const CKwzPara* para = drawn._GetPara();
    const CKwzLineSegBuf* line = para != nullptr ? para->_GetLineSeg(static_cast<uint32_t>(caret.m_lineNo)) : nullptr;
    const int64_t lineHeight = line != nullptr ? line->_GetTextHeight() : 0;
    // Starts as a caret of no height at the caret's y, so the rectangles below have defined values
    // even if the metrics call fills in nothing.
    PLVCARETMETRICS metrics{0, 0, caret._GetCaretY()};
    PlvCaretPosGetCaretMetrics(caret, &metrics);
    const int64_t x = caret._GetCaretX();
    const auto toBand = [&](const tagRECT& text) {
        const tagRECT page = caret.m_posCtx._TextToAbs(text);
        return tagRECT{page.left + band->contentX, page.top + band->contentY, page.right + band->contentX,
                       page.bottom + band->contentY};
    };
    // Two rectangles serve two purposes: the vertical scroll of horizontal text and the remembered
    // coordinates use the whole line, so a small caret on a tall line still brings the full line
    // into view. The horizontal scroll uses the caret's own rectangle.
    const tagRECT lineRect = toBand(tagRECT{x, caret._GetCaretY(), x + 1, caret._GetCaretY() + lineHeight});
    const tagRECT caretRect = toBand(tagRECT{x, metrics.top, x + kCaretWidth, metrics.top + metrics.height});

    // The text of an item of a topic (its title, say) counts from its own corner, not from
    // the map's: what must show is the topic's box where the map places it. The scrolls to
    // the band's top, the origin and the text's end keep their own targets.
    CPlvRange* range = Range();
    CPlvNeuron* topic = range != nullptr ? range->_GetNeuron() : nullptr;
    const bool itemText = drawn._GetList() != nullptr && drawn._GetList()->_GetParentCtrl() != nullptr;
    const bool ownTarget = code == PLVCARET_BAND_TOP || code == PLVCARET_ORIGIN || code == PLVCARET_TEXT_END;
    if (itemText && topic != nullptr && !ownTarget && code != PLVCARET_NONE && code != PLVCARET_NO_SCROLL &&
        _MakeTopicVisible(topic))
        code = PLVCARET_NONE;
    // The code is also NONE when the topic's box was handled just above. The word itself is
    // unchanged, so the remembered coordinates are still updated further down.
    if (code != PLVCARET_NONE && code != PLVCARET_NO_SCROLL) {
        PLVCARETAXIS ax{caretRect.left, std::max(caretRect.right - caretRect.left, kMinVisibleWidth), 0, 3600, {}};
        PLVCARETAXIS ay;
        if (vertical) {
            ay = PLVCARETAXIS{caretRect.top, caretRect.bottom - caretRect.top, 1500, 1500, {}};
        } else {
            const int64_t spacing = line != nullptr ? int64_t{line->_GetTextHeight()} + line->_GetSpacing() : 0;
            // The margin is one line advance, but at least 3000. A text height of 2400 with
            // spacing 1440 gives 3840; a height of 1000 with spacing 600 gives only 1600, so 3000
            // is used.
            const int64_t margin = spacing > 3000 ? spacing : 3000;
            ay = PLVCARETAXIS{lineRect.top, lineHeight, margin, margin, {}};
        }
        if (code == PLVCARET_BAND_TOP) {
            // The first band scrolls to 0 and not to its own top, so any space before it shows as
            // well.
            ay.target = (band->flags & PLVVIEWLAYOUT_FIRST_BAND) != 0 ? 0 : band->bandTop;
        } else if (code == PLVCARET_ORIGIN) {
            ax.target = 0;
            ay.target = 0;
        } else if (code == PLVCARET_TEXT_END) {
            // Pagination comes before the last band is asked for, because laying out more text can
            // change which band is last.
            if (CPlvList* top = _GetTopLevelList())
                PlvPaginateTo(top, -1, nullptr, nullptr, 0, 0);
            // Aims at the last windowful: a band at 50000 of height 20000 in a view 15000 high
            // gives 55000.
            if (const PLVVIEWLAYOUT* last = m_view->_GetLastViewLayout())
                ay.target = int64_t{last->bandTop} + last->bandHeight - m_view->_GetViewSize().cy;
        }
        m_view->_ViewOffsetToAbsViewOffset(&ax.start, &ay.start);
        _MakeVisible(ax, ay, true);
    }

    if (word != PLVCARET_NONE) {
        // KEEP_X leaves the old column in place, so a run of vertical moves over short lines comes
        // back to the column it started from. An unset value is filled in regardless.
        if ((word & PLVCARET_KEEP_X) == 0 || m_rememberedX == kUnset)
            m_rememberedX = Clamp32(lineRect.left);
        if ((word & PLVCARET_KEEP_Y) == 0 || m_rememberedY == kUnset) {
            // Taken after the scroll and converted to a view position, so it is the height in the
            // window at which the caret ended up. _MovePage probes at this height again.
            int64_t top = lineRect.top;
            m_view->_ViewOffsetToAbsViewOffset(nullptr, &top);
            m_view->_AbsViewPosToViewPos(nullptr, &top, false);
            m_rememberedY = Clamp32(top);
        }
    }
    return true;
}

bool CPlvCaret::_MakeVisible(const PLVCARETAXIS& x, const PLVCARETAXIS& y, bool useClientRect)
{
    // Answers false when nothing had to move as well as when the window is unusable, so false does
    // not by itself mean that the caret is hidden.
    if (m_view == nullptr)
        return false;
    tagRECT client{0, 0, 0, 0};
    if (!m_view->_GetAbsClientRect(client))
        return false;
    // Topic boxes are measured against a window that starts at the view position and has the size
    // of the client rectangle.
    if (!useClientRect) {
        const CKwzPoint origin = m_view->_GetViewPos();
        client = tagRECT{origin.x, origin.y, origin.x + (client.right - client.left),
                         origin.y + (client.bottom - client.top)};
    }
    if (client.right <= client.left || client.bottom <= client.top)
        return false;
    const uint16_t word = m_view->_GetCurPosUpdate();
    PLVCARETAXIS vertical = y;
    if (!vertical.target) {
        const int64_t length = client.bottom - client.top;
        // The three codes turn into a target unless the caller set one. With start 20000, size
        // 1000, trigger 1500 and a window of 10000, AT_TOP gives 18500, AT_MIDDLE 15500 and
        // AT_BOTTOM 12500. Near the start of the map the result can fall below 0 and is raised to
        // it.
        switch (word & 0xFF) {
            case PLVCARET_AT_TOP: vertical.target = y.start - y.trigger; break;
            case PLVCARET_AT_MIDDLE: vertical.target = y.start + y.size / 2 - length / 2; break;
            case PLVCARET_AT_BOTTOM: vertical.target = y.start + y.size + y.trigger - length; break;
            default: break;
        }
        if (vertical.target && *vertical.target < 0)
            vertical.target = 0;
    }
    const int64_t dx = AxisDelta(x, client.left, client.right, useClientRect);
    const int64_t dy = AxisDelta(vertical, client.top, client.bottom, useClientRect);
    if (dx == 0 && dy == 0)
        return false;
    return m_view->_ScrollTo(dx, dy);
}

// ---- Commands --------------------------------------------------------------------------------

bool CPlvCaret::_DoCaretCommand(uint32_t flags, uint32_t id)
{
    // _GetRange is null without a view, so this test also covers the uses of m_view further down.
    IPlvRange* range = _GetRange();
    if (range == nullptr)
        return false;
    // The tests rely on the order of the command ids: topic moves lie below the text moves, and
    // these end at 33753.
    if (id < PLV_TEXTCARET_FIRST)
        return range->_MoveTopicCaret(flags, id);
    if (id <= 33753)
        return range->_MoveTextCaret(flags, id);
    if (id >= PLVCARET_CMD_LINE_UP && id <= PLVCARET_CMD_WINDOW_BOTTOM)
        return _DoTextCaretCommand(flags, id);
    if (id >= PLVCARET_CMD_SCROLL_LEFT && id <= PLVCARET_CMD_SCROLL_TO_CARET)
        return _ScrollView(id);
    if (id < PLVCARET_CMD_LEFT || id > PLVCARET_CMD_EXTEND_DOWN)
        return false;
    if (id >= PLVCARET_CMD_EXTEND_LEFT) {
        // Maps each extending arrow to its plain one and marks it with bit 0 of flags. This
        // requires both groups of four ids to be in the same order.
        id -= PLVCARET_CMD_EXTEND_LEFT - PLVCARET_CMD_LEFT;
        flags |= 1;
    }
    const CPlvTopicPos2* caret = range->_GetTopicPos();
    const CPlvNeuron* topic = caret != nullptr ? caret->_GetNervePos()._GetNeuron() : nullptr;
    const uint32_t mapped = topic != nullptr ? _MapArrowCommand(topic, id) : 0;
    // The move along the tree is tried first. A result of 0, the arrow itself or a move that the
    // range refuses all lead to the geometric search below.
    if (mapped != 0 && mapped != id && range->_MoveTopicCaret(flags, mapped))
        return true;

    CPlvRange* owner = Range();
    if (owner == nullptr)
        return false;
    const bool extend = owner->_BeginTopicCaretMove(flags);
    // The refresh comes before the search because _FindTopic takes the frame of a nested map from
    // m_mapPos.
    if (_RefreshMapPos() == nullptr || owner->_GetTopicPos() == nullptr)
        return false;
    CPlvTopicPos2 pos = *owner->_GetTopicPos();
    uint32_t update = 1;
    const bool found = id == PLVCARET_CMD_LEFT || id == PLVCARET_CMD_RIGHT ? _MoveTopicHorz(id, pos, update)
                                                                           : _MoveTopicVert(id, pos, update);
    return found && owner->_EndTopicCaretMove(extend, pos, update);
}

uint32_t CPlvCaret::_MapArrowCommand(const CPlvNeuron* topic, uint32_t arrow)
{
    // Returns a tree move, 0 when the arrow has none, or the arrow itself for a callout that must
    // be left geometrically. The growth value packs the family in its second byte and the side in
    // its lowest: 0x0404 is family 4, side 4, for which up leads to a child and down to the
    // parent.
    const uint32_t growth = topic->_GetEffectiveGrowthDir(true);
    const uint32_t family = (growth >> 8) & 0xFF;
    const uint32_t side = growth & 0xFF;
    const uint32_t grows = topic->_GetMappingGrowthSide();
    if (topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT) {
        bool leadsInto = false;
        switch (arrow) {
            case PLVCARET_CMD_LEFT: leadsInto = grows == 1; break;
            case PLVCARET_CMD_RIGHT: leadsInto = grows != 1; break;
            case PLVCARET_CMD_UP: leadsInto = grows == 4; break;
            default: leadsInto = grows != 4; break;
        }
        // A callout follows the tree only when it has children and the arrow points to the side
        // where they grow.
        if (topic->_IsEmptyChildNeuron(false) || !leadsInto)
            return arrow;
    }
    if (family == kGrowthFamilyOrgChart) {
        switch (arrow) {
            case PLVCARET_CMD_UP:
                // Side 3 leaves the choice to the topic's own growth side. If that is 3 too, both
                // arrows lead to children, up to the other side's and down to the plain child; a
                // topic growing to side 4 has its child above and its parent below.
                if (side != 3)
                    return side == 4 ? kTopicChild : kTopicParent;
                return grows == 3 ? kTopicChildOtherSide : grows == 4 ? kTopicChild : kTopicParent;
            case PLVCARET_CMD_DOWN:
                if (side != 3)
                    return side == 4 ? kTopicParent : kTopicChild;
                return grows == 4 ? kTopicParent : kTopicChild;
            default: return 0;
        }
    }
    switch (arrow) {
        case PLVCARET_CMD_LEFT:
            // The same scheme for left and right: side 1 puts the child left and the parent right,
            // other nonzero sides the reverse. Side 0 asks the topic, and a topic that also
            // answers 0 has children both ways.
            if (side != 0)
                return side == 1 ? kTopicChild : kTopicParent;
            return grows == 0 ? kTopicChildOtherSide : grows == 1 ? kTopicChild : kTopicParent;
        case PLVCARET_CMD_RIGHT:
            if (side != 0)
                return side == 1 ? kTopicParent : kTopicChild;
            return grows == 1 ? kTopicParent : kTopicChild;
        default: return 0;
    }
}

bool CPlvCaret::_ScrollView(uint32_t id)
{
    switch (id) {
        case PLVCARET_CMD_SCROLL_LEFT: return m_view->_ScrollTo(-kScrollStep, 0);
        case PLVCARET_CMD_SCROLL_RIGHT: return m_view->_ScrollTo(kScrollStep, 0);
        case PLVCARET_CMD_SCROLL_UP: return m_view->_ScrollTo(0, -kScrollStep);
        case PLVCARET_CMD_SCROLL_DOWN: return m_view->_ScrollTo(0, kScrollStep);
        default: break;
    }
    // The refresh may itself scroll for a pending word, so it runs before the caret's view
    // position is computed; a position taken earlier would be out of date.
    const CPlvCaretPos* caret = _RefreshCaretPos();
    IPlvGridView* grid = m_view->_GetGridView();
    if (caret == nullptr || grid == nullptr)
        return false;
    CKwzPoint at(caret->m_posCtx._TextToAbs(tagPOINT{caret->_GetCaretX(), caret->_GetCaretY()}));
    if (!grid->_PagePosToViewPos(caret->m_topPage, at))
        return false;
    // A view position is already the distance from the origin.
    return m_view->_ScrollTo(at.x, at.y);
}

// ---- Geometric topic moves -------------------------------------------------------------------

bool CPlvCaret::_MoveTopicHorz(uint32_t id, CPlvTopicPos2& pos, uint32_t& update)
{
    return MoveTopic(0, id == PLVCARET_CMD_RIGHT, pos, update);
}

bool CPlvCaret::_MoveTopicVert(uint32_t id, CPlvTopicPos2& pos, uint32_t& update)
{
    return MoveTopic(1, id == PLVCARET_CMD_DOWN, pos, update);
}

bool CPlvCaret::MoveTopic(int32_t axis, bool forward, CPlvTopicPos2& pos, uint32_t& update)
{
    CPlvNeuron* topic = pos._GetNervePos()._GetNeuron();
    IPlvGridView* grid = m_view->_GetGridView();
    if (topic == nullptr || grid == nullptr)
        return false;
    // The probe is the topic's laid-out origin, one unit on when moving forward so that
    // the topic itself lies behind it.
    CKwzPoint probe = topic->_GetOffset(0);
    (axis == 0 ? probe.x : probe.y) += forward ? 1 : 0;
    if (!grid->_PagePosToViewPos(0, probe))
        return false;
    // Set before the search, but it has an effect only if the search succeeds, since
    // _DoCaretCommand then passes it to the range.
    update = PLVCARET_KEEP_X;
    return _FindTopic(probe.x, probe.y, axis, forward ? 2 : -2, pos);
}

bool CPlvCaret::PageAt(int64_t x, int64_t y, int32_t& page, CKwzPoint& origin) const
{
    IPlvGridView* grid = m_view->_GetGridView();
    origin = CKwzPoint(0, 0);
    // On success, origin is the page's point 0,0 in view coordinates, which the scans need to
    // relate the probe to the page. On failure its value must not be used.
    return grid != nullptr && grid->_FindViewLayout(page, x, y) && grid->_PagePosToViewPos(page, origin);
}

bool CPlvCaret::_FindTopic(int64_t x, int64_t y, int32_t axis, int32_t step, CPlvTopicPos2& pos)
{
    IPlvGridView* grid = m_view->_GetGridView();
    IPlvMapView* mapView = m_view->_GetMapView();
    const CPlvNervePos start = pos._GetNervePos();
    CPlvTopicMoveScan scan;
    // The sign of step is the direction. A size of 2 also tells the scan which topic is being
    // left, and 0 searches only the page under the probe.
    if (step < -1 || step > 1)
        scan._SetMoveTopic(mapView, pos, axis);
    const bool nested = start._GetNerve() != nullptr && !start._GetNerve()->_IsTopLevelNerve();
    bool first = true;
    int32_t lastPage = -1;
    for (;;) {
        int32_t page = 0;
        CKwzPoint origin(0, 0);
        // Bands are passed one way only; a page met again would be scanned without end.
        if (!PageAt(x, y, page, origin) || page == lastPage)
            return false;
        lastPage = page;
        if (scan._ScanAt(mapView, &start, static_cast<uint32_t>(page), origin.x, origin.y, x, y, axis, step)) {
            pos = scan._GetFoundPos();
            return true;
        }
        if (step == 0)
            return false;
        if (first && nested) {
            // Out of the nested map first: the probe goes to its frame's edge on the side
            // of the move.
            first = false;
            // The frame's edge may lie on the page just scanned, so the repeat guard is lifted for
            // this one turn; first is already false, so it cannot happen again.
            lastPage = -1;
            const CPlvCaretPos& frame = m_mapPos._GetCaretRecord();
            const CKwzPoint& at = frame.m_posCtx.m_origin;
            const CKwzSize& size = frame.m_posCtx.m_pageSize;
            CKwzPoint edge(step < 0 ? at.x : at.x + size.cx, step < 0 ? at.y : at.y + size.cy);
            if (!grid->_PagePosToViewPos(frame.m_topPage, edge))
                return false;
            (axis == 0 ? x : y) = axis == 0 ? edge.x : edge.y;
            continue;
        }
        first = false;
        const PLVVIEWLAYOUT* band = m_view->_GetViewLayout(page);
        if (band == nullptr || (band->flags & (step < 0 ? PLVVIEWLAYOUT_FIRST_BAND : PLVVIEWLAYOUT_LAST_BAND)) != 0)
            return false;
        // On into the neighbouring band, the probe at its near edge.
        int64_t edge = step < 0 ? int64_t{band->bandTop} - 1 : int64_t{band->bandTop} + band->bandHeight;
        // Bands follow one another vertically, so even a horizontal move goes on by changing y and
        // keeps its x. A band at 20000 of height 10000 is left at 19999 going back and at 30000
        // going on, before conversion to a view position.
        m_view->_AbsViewPosToViewPos(nullptr, &edge, false);
        y = edge;
    }
}

// ---- Vertical moves in text ------------------------------------------------------------------

namespace {

// Far beyond any text: where a page move that cannot scroll probes.
constexpr int64_t kFarBefore = -1073741824;
constexpr int64_t kFarAfter = 1073741823;
constexpr int64_t kPageOverlap = 1500;

}  // namespace

bool CPlvCaret::_DoTextCaretCommand(uint32_t flags, uint32_t id)
{
    CPlvRange* range = Range();
    if (range == nullptr || m_view == nullptr)
        return false;
    if (id <= 33753)
        return id < PLV_TEXTCARET_FIRST ? range->_MoveTopicCaret(flags, id) : range->_MoveTextCaret(flags, id);
    if (id >= PLVCARET_CMD_SCROLL_LEFT && id <= PLVCARET_CMD_SCROLL_TO_CARET)
        return _ScrollView(id);
    if (id > PLVCARET_CMD_SCROLL_TO_CARET)
        return false;
    // Ups move toward the text's start, downs toward its end.
    const int direction = (id - PLVCARET_CMD_LINE_UP) % 2 == 0 ? -2 : 2;
    range->_BeginTextCaretMove(flags, direction);
    const CPlvCaretPos* caret = _RefreshCaretPos();
    if (caret == nullptr || range->_GetPos() == nullptr)
        return false;
    CPlvListPos2 pos = *range->_GetPos();
    // Cleared on the copy, so the range's own position stays as it is if the move fails.
    pos._SetCharEnd(false);
    uint32_t update = 1;
    bool found = false;
    // The comparisons need the ids in the order line, page, window. The direction above also needs
    // each up to come directly before its down.
    if (id <= PLVCARET_CMD_LINE_DOWN)
        found = _MoveLine(flags, id, *caret, pos, update);
    else if (id <= PLVCARET_CMD_PAGE_DOWN)
        found = _MovePage(flags, id, *caret, pos, update);
    else
        found = _MoveWindowEdge(id, *caret, pos, update);
    return found && range->_EndTextCaretMove(flags, pos, update, direction, true);
}

int64_t CPlvCaret::RememberedViewX(const CPlvCaretPos& caret) const
{
    int64_t x = m_rememberedX;
    if (m_rememberedX == kUnset) {
        CKwzPoint at(caret.m_posCtx._TextToAbs(tagPOINT{caret._GetCaretX(), caret._GetCaretY()}));
        if (IPlvGridView* grid = m_view->_GetGridView();
            grid != nullptr && grid->_PagePosToViewPos(caret.m_topPage, at))
            return at.x;
        return 0;
    }
    // The stored value is a band offset, so it is converted with the current scroll position; the
    // same column thus gives a different view x after a horizontal scroll.
    m_view->_ViewOffsetToAbsViewOffset(&x, nullptr);
    m_view->_AbsViewPosToViewPos(&x, nullptr, false);
    return x;
}

bool CPlvCaret::_MoveLine(uint32_t flags, uint32_t id, const CPlvCaretPos& caret, CPlvListPos2& out, uint32_t& update)
{
    if (caret.m_caretPos._GetList() == nullptr)
        return false;
    CPlvListPos drawn;
    caret.m_caretPos._GetVirtualPos(drawn);
    const CKwzPara* para = drawn._GetPara();
    const CKwzLineSegBuf* line = para != nullptr ? para->_GetLineSeg(static_cast<uint32_t>(caret.m_lineNo)) : nullptr;
    // At least 1, so that a downward probe lies past the caret's own y even when there is no line
    // to measure.
    const int64_t h = std::max<int64_t>(line != nullptr ? line->_GetTextHeightMin() : 0, 1);
    const bool down = id == PLVCARET_CMD_LINE_DOWN;
    const int32_t step = down ? 2 : -2;
    const int64_t y = int64_t{caret._GetCaretY()} + (down ? h : 0);
    if (caret._IsVertText()) {
        // Vertical text keeps to its own list on its own page.
        const tagPOINT probe = caret.m_posCtx._TextToAbs(tagPOINT{caret._GetCaretX(), y});
        CPlvUpDownScan scan;
        scan._SetCellRect(caret, CKwzPoint(0, 0));
        if (!scan._ScanPage(m_view->_GetMapView(), &caret, static_cast<uint32_t>(std::max(caret.m_topPage, 0)),
                            CKwzPoint(0, 0), probe.x, probe.y, PLVUPDOWN_OWN, step))
            return false;
        out = scan._GetBestPos();
        return true;
    }
    IPlvGridView* grid = m_view->_GetGridView();
    // Only y is taken from this point. The x of the search is the remembered column, so 0 will do
    // here.
    CKwzPoint probe(caret.m_posCtx._TextToAbs(tagPOINT{0, y}));
    if (grid == nullptr || !grid->_PagePosToViewPos(caret.m_topPage, probe))
        return false;
    update = PLVCARET_KEEP_X;
    return _FindLine(RememberedViewX(caret), probe.y, step, caret, (flags & 1) != 0, out);
}

bool CPlvCaret::_MovePage(uint32_t flags, uint32_t id, const CPlvCaretPos& caret, CPlvListPos2& out, uint32_t& update)
{
    const bool down = id == PLVCARET_CMD_PAGE_DOWN;
    // A page is the view height less 1500, so some of the old text stays in sight: 20000 gives
    // 18500. A view only 2000 high would give 500 and gets 1500 instead.
    const int64_t page = std::max<int64_t>(m_view->_GetViewSize().cy - kPageOverlap, kPageOverlap);
    int64_t x = 0;
    int64_t y = 0;
    if (m_view->_ScrollTo(0, down ? page : -page)) {
        if (m_view->_GetViewLayout(caret.m_topPage) == nullptr)
            return false;
        // The same place on the screen now shows the text a page further.
        x = RememberedViewX(caret);
        y = m_rememberedY != kUnset ? m_rememberedY : 0;
        // Both coordinates are kept, so repeated page moves land at the same place in the window,
        // and NO_SCROLL stops the placement from scrolling a second time.
        update = PLVCARET_KEEP_X | PLVCARET_KEEP_Y | PLVCARET_NO_SCROLL;
    } else {
        // The view is already at its end, so the probe goes far outside the text on both axes.
        // Neither KEEP bit is set, and the column and height are recorded afresh.
        x = y = down ? kFarAfter : kFarBefore;
        update = PLVCARET_NO_SCROLL;
    }
    return _FindLine(x, y, down ? 1 : -1, caret, (flags & 1) != 0, out);
}

bool CPlvCaret::_MoveWindowEdge(uint32_t id, const CPlvCaretPos& caret, CPlvListPos2& out, uint32_t& update)
{
    if (CPlvRange* range = Range())
        range->_CancelSelection(true);
    const bool top = id == PLVCARET_CMD_WINDOW_TOP;
    const int64_t y = top ? 0 : m_view->_GetViewSize().cy;
    update = PLVCARET_KEEP_X | PLVCARET_NO_SCROLL;
    // The step runs opposite to the command's direction: the top edge is searched downward and the
    // bottom edge upward, so that the line found lies inside the window.
    return _FindLine(RememberedViewX(caret), y, top ? 2 : -2, caret, false, out);
}

bool CPlvCaret::_FindLine(int64_t x, int64_t y, int32_t step, const CPlvCaretPos& caret, bool extend, CPlvListPos2& out)
{
    const CPlvList* own = caret.m_caretPos._GetList();
    IPlvGridView* grid = m_view->_GetGridView();
    if (own == nullptr || grid == nullptr)
        return false;
    // Extending a selection in a nested list must not leave that list, and an on-spot list has no
    // neighbouring bands to go to, so a single scan decides for both.
    const bool oneBand = (!own->_IsTopLevelList() && extend) || own->_IsOnSpotList();
    CPlvUpDownScan scan;
    // Only a step of size 2 gives the scan the caret's cell to move away from. Page moves use 1,
    // since after the scroll the line at the probe is a valid target.
    if (step < -1 || step > 1) {
        CKwzPoint origin(0, 0);
        if (!grid->_PagePosToViewPos(caret.m_topPage, origin))
            return false;
        scan._SetCellRect(caret, origin);
        scan.SetCellMove(0);
    }
    bool first = true;
    std::optional<int64_t> lastBandTop;
    for (;;) {
        int32_t page = 0;
        CKwzPoint origin(0, 0);
        const PLVVIEWLAYOUT* band = PageAt(x, y, page, origin) ? m_view->_GetViewLayout(page) : nullptr;
        if (band == nullptr)
            return false;
        // The probe only ever moves on in the step's direction: a band met again would be
        // scanned without end.
        if (lastBandTop && (step < 0 ? band->bandTop >= *lastBandTop : band->bandTop <= *lastBandTop))
            return false;
        // An extending move accepts only the caret's own list. Otherwise the first scan looks near
        // the caret, and later ones, from the frame's edge or another band, accept any list.
        const int32_t mode = extend ? PLVUPDOWN_OWN : first ? PLVUPDOWN_NEAR : PLVUPDOWN_ANY;
        if (scan._ScanPage(m_view->_GetMapView(), &caret, static_cast<uint32_t>(page), origin, x, y, mode, step)) {
            out = scan._GetBestPos();
            return true;
        }
        if (step == 0 || oneBand)
            return false;
        if (!first || own->_IsTopLevelList()) {
            if ((band->flags & (step < 0 ? PLVVIEWLAYOUT_FIRST_BAND : PLVVIEWLAYOUT_LAST_BAND)) != 0)
                return false;
            // Recorded only when going on to another band. Leaving a nested list does not set it,
            // so the band that holds the frame can be scanned again from the frame's edge.
            lastBandTop = band->bandTop;
            int64_t edge = step < 0 ? int64_t{band->bandTop} - 1 : int64_t{band->bandTop} + band->bandHeight;
            m_view->_AbsViewPosToViewPos(nullptr, &edge, false);
            y = edge;
        } else {
            // Out of the nested list first: the probe goes to its frame's edge. Text that
            // runs past its frame (a caption longer than its picture) has its lines beyond
            // that edge, so the probe never goes back against the move: from there the
            // caret's own line would be found again and the caret would never leave it.
            const PLVPOSCTX& frame = caret.m_posCtx;
            CKwzPoint edge(frame.m_origin.x, step < 0 ? frame.m_origin.y : frame.m_origin.y + frame.m_pageSize.cy);
            if (!grid->_PagePosToViewPos(caret.m_topPage, edge))
                return false;
            // For a downward move with the probe at 9000 and the frame ending at 8000, y stays
            // 9000; with the probe at 7000 it becomes 8000.
            y = step < 0 ? std::min(y, edge.y) : std::max(y, edge.y);
        }
        first = false;
    }
}
