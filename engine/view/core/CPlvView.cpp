// The view's identity, flags, properties, coordinates, window positioning and
// invalidation.
#include "engine/view/core/CPlvView.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "drawing/IPresentCanvas.h"
#include "engine/book/CPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeComponent.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/IPlvSoma.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/IPlvScan.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/range/CPlvSelCtx.h"
#include "engine/select/range/CPlvSelMan.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/list/PlvPageOfPos.h"
#include "engine/view/container/CPlvViewContainer.h"
#include "engine/view/core/CPlvVisualCtx.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"

namespace {

// The members a properties exchange moves: the flag word and the zoom.
struct ViewProps {
    uint32_t flags = 0;
    uint16_t zoom = 100;
};

// Maps parameter 0x4000 to the flag word, without limits, and 0x4002 to the zoom, with the least
// and greatest zoom as its limits. The offsets tie each row to a member of ViewProps, so a change
// of a member's type needs the same change in its row. The KWZ_PF_END row closes the table.
const KWZPARAMFIELD kViewPropsTable[] = {
    {0x4000, KWZ_PF_NONE, offsetof(ViewProps, flags), KWZ_PF_NONE, KWZ_PF_UINT32, KWZ_PF_NOBIT, 0, nullptr, nullptr},
    {0x4002, PLVVIEW_ZOOM_MIN, offsetof(ViewProps, zoom), PLVVIEW_ZOOM_MAX, KWZ_PF_UINT16, KWZ_PF_NOBIT, 0, nullptr,
     nullptr},
    {0, 0, 0, 0, KWZ_PF_END, 0, 0, nullptr, nullptr},
};

// The margin the fit leaves around the extent, in logical units.
constexpr int64_t kFitMargin = 2500;
// Both are percentages answered by GetFitZoomRatio: the first caps the fit of a selection, so that
// a small topic is not blown up to fill the window; the second is the fixed answer while text is
// edited.
constexpr uint32_t kFitSelectionCap = 150;
constexpr uint32_t kTextEditingFit = 150;
// The margins a command's selection keeps from the window's edges at full size, in
// logical units: those the caret keeps round a topic.
constexpr int64_t kShownMarginX = 6000;
constexpr int64_t kShownMarginY = 2000;

// The context menus of text editing that a field, table or chart at the caret adds to.
constexpr int32_t kTextMenuFirst = 21;
constexpr int32_t kTextMenuLast = 27;
// The text scan from the head of the caret's paragraph to one place past the caret,
// walked backwards.
constexpr uint32_t kCaretCtrlScan = 0x10000300;

// The host's zoom in thousandths, 1000 being full size. A failed query or a zero counts as 1000,
// so callers can divide by the result.
uint32_t HostZoom(int32_t windowID)
{
    uint32_t zoom = 1000;
    if (!FrameApiGetZoom(windowID, &zoom) || zoom == 0)
        zoom = 1000;
    return zoom;
}

}  // namespace

CPlvView::CPlvView() : m_platform(std::make_unique<CPlvViewiOS>(this)) {}

// The order matters: the mode command reaches the platform while the marker is still held, and the
// view leaves its container last, as _GetSheet and _GetEngine go through it. When the container
// has already taken the view out of its list, _RemoveView finds nothing and returns.
CPlvView::~CPlvView()
{
    _SetPresentShapeIDFlushText(1);
    if (m_marker != nullptr)
        m_platform->OnModeCommand(nullptr);
    if (m_marker != nullptr)
        m_marker->Release();
    m_marker = nullptr;
    if (m_canvas != nullptr)
        if (IPresentDesigner* designer = PlvGetPresentDesigner())
            designer->FreeCanvas(m_canvas);
    m_canvas = nullptr;
    if (m_container != nullptr)
        m_container->_RemoveView(this);
}

// ---- Access --------------------------------------------------------------------------------

CPlvSheet* CPlvView::_GetSheet() const
{
    return m_container != nullptr ? m_container->_GetSheet() : nullptr;
}

IPlvSheet* CPlvView::GetSheet()
{
    return _GetSheet();
}

IPlvEngine* CPlvView::_GetEngine() const
{
    return m_container != nullptr ? m_container->_GetEngine() : nullptr;
}

IPlvRange* CPlvView::_GetRange() const
{
    return m_marker != nullptr ? m_marker->_GetRange() : nullptr;
}

// While a sketch is made the range kept for it answers, which spares the marker lookup and the
// dynamic_cast on each question a topic asks.
CPlvRange* CPlvView::_GetPlvRange() const
{
    return m_sketching ? m_sketchRange : dynamic_cast<CPlvRange*>(_GetRange());
}

CPlvRootNerve* CPlvView::_GetRootNerve() const
{
    return m_marker != nullptr ? m_marker->_GetRootNerve() : nullptr;
}

// The topic the range names itself comes first; failing that, the topic of the range's topic
// position. The fit, the scrolling and the selection extent use it when no group of topics is
// selected, and each has to cope with null.
CPlvNeuron* CPlvView::CaretTopic() const
{
    IPlvRange* range = _GetRange();
    if (range == nullptr)
        return nullptr;
    if (CPlvNeuron* topic = range->_GetNeuron())
        return topic;
    const CPlvTopicPos2* pos = range->_GetTopicPos();
    return pos != nullptr && !pos->_GetNervePos()._IsNull() ? pos->_GetNervePos()._GetNeuron() : nullptr;
}

CPlvNerve* CPlvView::_GetTopLevelNerve() const
{
    IPlvRange* range = _GetRange();
    const CPlvTopicPos2* pos = range != nullptr ? range->_GetTopicPos() : nullptr;
    CPlvNerve* nerve = pos != nullptr ? pos->_GetNervePos()._GetNerve() : nullptr;
    return nerve != nullptr ? nerve->_GetTopLevelNerve() : nullptr;
}

int32_t CPlvView::_GetViewIndex()
{
    return m_container != nullptr ? m_container->_GetIndexOf(this) : -1;
}

// Takes over the caller's reference: none is added here, and the view releases the marker when
// another replaces it or when the view is destroyed.
void CPlvView::_SetMarker(IPlvMarker* marker)
{
    if (m_marker != nullptr)
        m_marker->Release();
    m_marker = marker;
}

int32_t CPlvView::_GetWndID()
{
    return m_platform->_GetWndID();
}

// More than one page across is possible only in page layout mode 1 and with the pageless flag off.
int32_t CPlvView::_GetZoomCntX() const
{
    return _IsEnabled(PLVVIEW_FLAG_PAGELESS) || m_pageLayoutMode != 1 ? 1 : m_pagesAcross;
}

// ---- Identity, flags, properties -------------------------------------------------------------

void CPlvView::SetUserData(int32_t index, void* data)
{
    // There are eight slots, 0 to 7. Any other index is ignored here and reads as null in
    // GetUserData.
    if (index >= 0 && index < 8)
        m_userData[index] = data;
}

void* CPlvView::GetUserData(int32_t index)
{
    return index >= 0 && index < 8 ? m_userData[index] : nullptr;
}

void CPlvView::SetViewFlag(uint32_t flags)
{
    m_viewFlag = flags;
    _UpdateViewLayout();
}

// Compares only the low seven bits of the old and new flags. With check set, a difference that
// leaves bit 0 alone is noted for the next caret update: 0x02 to 0x06 is noted, 0x02 to 0x03 is
// not. SetViewFlag then does the relayout in either case.
void CPlvView::ChangeViewFlag(uint32_t flags, bool check)
{
    const uint32_t before = m_viewFlag & 0x7F;
    m_viewFlag = flags;
    const uint32_t after = m_viewFlag & 0x7F;
    if (check && before != after && ((before ^ after) & 0x1) == 0)
        m_curPosUpdate |= PLVVIEW_CURPOS_FLAGS_CHANGED;
    SetViewFlag(flags);
}

// Fails when either the flags and zoom or the platform's grid properties cannot be written. A
// failure of the first part leaves the grid unasked.
bool CPlvView::GetProperties(IKwzParameterSet* set)
{
    CKwzParameterSet out(set, true);
    ViewProps props{m_viewFlag, m_zoomRatio};
    if (!KwzParamExchange(out, &props, kViewPropsTable, true))
        return false;
    return m_platform->GetGridProperties(set);
}

bool CPlvView::SetProperties(IKwzParameterSet* set)
{
    CKwzParameterSet in(set, true);
    // Starts from the current values, so that a member the exchange does not write keeps its value
    // when the two are copied back.
    ViewProps props{m_viewFlag, m_zoomRatio};
    const bool exchanged = KwzParamExchange(in, &props, kViewPropsTable, false);
    m_viewFlag = props.flags;
    m_zoomRatio = props.zoom;
    // The host holds the window's zoom; the view's own ratio stays 100.
    if (m_zoomRatio != 100) {
        // The view counts in percent and the host in thousandths: 150 becomes 1500. The view's
        // ratio then returns to 100, so that the zoom is not held in both places.
        FrameApiSetZoom(_GetWndID(), uint32_t{m_zoomRatio} * 10);
        m_zoomRatio = 100;
    }
    if (exchanged)
        m_platform->SetGridProperties(set);
    // Lays out again whether or not the exchange succeeded, since the flags and the zoom were
    // copied back either way.
    _UpdateViewLayout();
    return exchanged;
}

// Keeps one working view for each view type of a sheet: the others of the same type in the
// container lose the mark before this one takes it. A view that already has it changes nothing.
void CPlvView::ActivateWorkingView()
{
    if (m_workingView)
        return;
    CPlvSheet* sheet = _GetSheet();
    for (int32_t i = 0, count = m_container != nullptr ? m_container->GetViewCount() : 0; i < count; ++i)
        if (CPlvView* other = m_container->_GetView(i);
            other != nullptr && other->_GetSheet() == sheet && other->_GetViewType() == _GetViewType())
            other->m_workingView = false;
    m_workingView = true;
}

// Only kind 0 does any work, setting up the caret and the default topic template anew. Kind 1 is
// refused with 0; other kinds answer 1 without a change.
int32_t CPlvView::ResetView(int32_t kind)
{
    if (kind == 1)
        return 0;
    if (kind == 0) {
        m_platform->_GetCaret()->_Init(this);
        _SetDefaultTopicTemplate();
    }
    return 1;
}

bool CPlvView::MoveCaret(uint32_t mode, uint32_t commandID)
{
    return m_platform->_GetCaret()->_DoCaretCommand(mode, commandID);
}

// Lets the object under the selection add its items. False comes only from an object that refused;
// having no range, no fitting object or another edit mode answers true, so the menu goes on
// without additions.
bool CPlvView::AppendContextMenu(int32_t menuKind, IPlvMenuBuilder* menu)
{
    CPlvRange* range = _GetPlvRange();
    if (range == nullptr)
        return true;
    const uint32_t kind = range->_GetSelectionMode() & PLV_SELKIND_MASK;
    if (range->_GetEditMode() == PLV_EDITMODE_TOPIC) {
        // In topic editing the menu kind and the selection kind must agree: 1 asks a selected
        // topic, 2 a boundary and 3 a relationship. Any mismatch leaves nobody to ask.
        CPlvCtrl* asked = nullptr;
        if (menuKind == 1 && kind == PLV_SELKIND_TOPIC)
            asked = range->_GetSelectedNeuron(0);
        else if ((menuKind == 2 && kind == PLV_SELKIND_BOUNDARY) || (menuKind == 3 && kind == PLV_SELKIND_RELATIONSHIP))
            asked = dynamic_cast<CPlvCtrl*>(range->_GetSelectedSoma(0));
        return asked == nullptr || asked->_AddMenuItems(menuKind, menu);
    }
    if (range->_GetEditMode() != PLV_EDITMODE_TEXT)
        return true;
    if (CPlvCtrl* selected = kind == PLV_SELKIND_CTRL ? range->_GetSelectedCtrl(0) : nullptr) {
        // A drawing answers for itself through its root shape.
        if (auto* drawing = dynamic_cast<CPlvGenShapeObject*>(selected);
            drawing != nullptr && drawing->_GetRootComponent() != nullptr)
            selected = drawing->_GetRootComponent();
        if (!selected->_AddMenuItems(menuKind, menu))
            return false;
    }
    if (menuKind < kTextMenuFirst || menuKind > kTextMenuLast)
        return true;
    CPlvCtrl* atCaret = CaretCtrl(range);
    if (atCaret == nullptr)
        return true;
    // Only the listed kinds of control are asked from the caret's place; any other control there
    // adds nothing and the answer stays true.
    const uint32_t id = atCaret->_GetCtrlID();
    const bool asks = id == PLVCTRLID_FIELD_DATE || id == PLVCTRLID_FIELD_DOCDATE || id == PLVCTRLID_FIELD_PATH ||
                      id == PlvMakeCtrlID("tbl ") || id == PlvMakeCtrlID("$cht");
    return !asks || atCaret->_AddMenuItems(menuKind, menu);
}

CPlvCtrl* CPlvView::CaretCtrl(CPlvRange* range) const
{
    // A selected control wins over the scan. The scan needs the marker, and a failure to set its
    // range or to begin gives null, which the caller takes as no control at the caret.
    if (CPlvCtrl* selected = range->_GetSelectedCtrl(-1))
        return selected;
    // Backwards from one place past the caret to the head of its paragraph: the first
    // control met is the one the caret stands on or after.
    IPlvScan* scan = m_marker != nullptr ? m_marker->_GetScan() : nullptr;
    if (scan == nullptr || !scan->_SetTextRange(kCaretCtrlScan, nullptr, nullptr) || !scan->_BeginTextScan(0, -1))
        return nullptr;
    return scan->_NextCtrl();
}

// Cancels a selection whose manager reports itself empty. A block selection is left alone even
// then, and so is a range without a position. The result is 0 on every path, so it tells a caller
// nothing about whether something was cancelled.
int32_t CPlvView::DropEmptySelection()
{
    CPlvRange* range = _GetPlvRange();
    if (range == nullptr || range->_GetPos()->_IsNull())
        return 0;
    const uint32_t mode = range->_GetSelectionMode();
    if (mode == 0 || (mode & PLVRANGE_SELMODE_BLOCK) != 0)
        return 0;
    if (CPlvSelMan* manager = range->_GetSelMan(0); manager != nullptr && manager->_IsEmpty())
        range->_CancelSelection(true);
    return 0;
}

// With a source the whole state is copied from it; without one only word 1 and words 6 to 9 are
// rewritten and the others stay as they were. Word 1 holds the sheet's ID, or 0xFFFFFFFF when keep
// is off or no sheet is at hand. The caret's list, paragraph, index and flags go to words 6 to 9
// in that order.
bool CPlvView::SaveViewState(bool keep, const PLVVIEWSTATE* source)
{
    if (source != nullptr) {
        m_viewState = *source;
        if (!keep)
            m_viewState.words[1] = 0xFFFFFFFFu;
        return true;
    }
    IPlvSheet* sheet = m_marker != nullptr ? m_marker->_GetSheet() : nullptr;
    m_viewState.words[1] = keep && sheet != nullptr ? sheet->GetSheetID() : 0xFFFFFFFFu;
    // An empty caret text position is written as list -1 with zeros.
    tagPLVTEXTPOS caret;
    if (CPlvRange* range = _GetPlvRange())
        range->_GetCaretTextPos(&caret);
    m_viewState.words[6] = static_cast<uint32_t>(caret.m_listID);
    m_viewState.words[7] = caret.m_paraNum;
    m_viewState.words[8] = caret.m_index;
    m_viewState.words[9] = caret.m_flags;
    return true;
}

void CPlvView::GetViewState(PLVVIEWSTATE* destination)
{
    if (destination != nullptr)
        *destination = m_viewState;
}

// ---- Coordinates -----------------------------------------------------------------------------

void CPlvView::_ViewPosToAbsViewPos(int64_t* x, int64_t* y, bool withOffset) const
{
    if (x != nullptr)
        *x += m_viewPos.x - (withOffset ? m_viewOffset.x : 0);
    if (y != nullptr)
        *y += m_viewPos.y - (withOffset ? m_viewOffset.y : 0);
}

// The exact inverse of _ViewPosToAbsViewPos for the same withOffset. With origin 5000 and offset
// 2000, layout x 3100 comes back as 3100 + 2000 - 5000 = 100. Mixing the two settings would shift
// the result by the view offset.
void CPlvView::_AbsViewPosToViewPos(int64_t* x, int64_t* y, bool withOffset) const
{
    if (x != nullptr)
        *x += (withOffset ? m_viewOffset.x : 0) - m_viewPos.x;
    if (y != nullptr)
        *y += (withOffset ? m_viewOffset.y : 0) - m_viewPos.y;
}

// Goes from layout coordinates to the scrollable area by adding the view offset alone; the
// window's scroll position plays no part. _AbsViewOffsetToViewOffset undoes it.
void CPlvView::_ViewOffsetToAbsViewOffset(int64_t* x, int64_t* y) const
{
    if (x != nullptr)
        *x += m_viewOffset.x;
    if (y != nullptr)
        *y += m_viewOffset.y;
}

void CPlvView::_AbsViewOffsetToViewOffset(int64_t* x, int64_t* y) const
{
    if (x != nullptr)
        *x -= m_viewOffset.x;
    if (y != nullptr)
        *y -= m_viewOffset.y;
}

bool CPlvView::_ToPixel(int64_t* x, int64_t* y)
{
    return m_platform->_ToPixel(x, y);
}

bool CPlvView::_ToPixel(tagRECT& rect)
{
    return m_platform->_ToPixel(rect);
}

// Works on copies, so that a failed conversion leaves the caller's point in layout coordinates.
bool CPlvView::_MapToViewPixel(int64_t& x, int64_t& y)
{
    // Layout coordinates lie the view offset inside the scrollable area.
    int64_t px = x;
    int64_t py = y;
    _AbsViewPosToViewPos(&px, &py, true);
    if (!_ToPixel(&px, &py))
        return false;
    x = px;
    y = py;
    return true;
}

bool CPlvView::_ToLogical(int64_t* x, int64_t* y)
{
    return m_platform->_ToLogical(x, y);
}

bool CPlvView::_FitToPixel(int64_t* x, int64_t* y)
{
    return m_platform->_FitToPixel(x, y);
}

// An unavailable client rectangle counts as a size of zero, which GetFitZoomRatio then turns into
// the least zoom.
CKwzSize CPlvView::_GetClientSize()
{
    tagRECT rect{};
    if (!m_platform->_GetClientLogicalRect(rect))
        return CKwzSize(0, 0);
    return CKwzSize(rect.right - rect.left, rect.bottom - rect.top);
}

// The result lies in the scrollable area, not in layout coordinates: the view offset is not taken
// off. On failure rect keeps its old content.
bool CPlvView::_GetAbsClientRect(tagRECT& rect)
{
    tagRECT client{};
    if (!m_platform->_GetClientLogicalRect(client))
        return false;
    _ViewPosToAbsViewPos(&client.left, &client.top, false);
    _ViewPosToAbsViewPos(&client.right, &client.bottom, false);
    rect = client;
    return true;
}

void CPlvView::_UpdateScrollSize()
{
    m_platform->_UpdateScrollSize();
}

bool CPlvView::_ScrollTo(int64_t x, int64_t y)
{
    return m_platform->_ScrollTo(x, y, true);
}

CKwzRect CPlvView::GetClientRect()
{
    tagRECT rect{0, 0, 0, 0};
    m_platform->GetClientRect(rect);
    return CKwzRect(rect.left, rect.top, rect.right, rect.bottom);
}

bool CPlvView::GetScrollPos(int32_t kind, int64_t* x, int64_t* y)
{
    if (kind != 0)
        return false;
    int64_t px = 0;
    int64_t py = 0;
    // The window's own corner (0, 0) is converted, so the answer is the view origin less the view
    // offset, in pixels. Only kind 0 is answered.
    _ViewPosToAbsViewPos(&px, &py, true);
    _ToPixel(&px, &py);
    if (x != nullptr)
        *x = px;
    if (y != nullptr)
        *y = py;
    return true;
}

CKwzRect CPlvView::_GetVisibleRect()
{
    if ((m_flags & kVisibleDirty) != 0) {
        // The window shows the map from the view's own origin, the one the paint draws
        // from: the host's scroll point follows a scroll of the engine only later, and
        // culling by it would leave out topics the window shows.
        tagRECT client{};
        if (m_platform->_GetClientLogicalRect(client)) {
            // With a view origin of 5000, a view offset of 2000 and a client width of 8000, the
            // window shows layout x from 3000 to 11000. The result is cached until kVisibleDirty
            // is set again, as _FollowHostScroll does after it moves the origin.
            int64_t left = m_viewPos.x;
            int64_t top = m_viewPos.y;
            _AbsViewOffsetToViewOffset(&left, &top);
            m_visibleRect =
                CKwzRect(left, top, left + (client.right - client.left), top + (client.bottom - client.top));
        }
        m_flags &= ~kVisibleDirty;
    }
    return m_visibleRect;
}

// The question is recorded before it is answered, and also when the answer is no: the index needs
// every place a topic might draw in to know which topics a later move of the window concerns. In
// save preview mode everything counts as visible and nothing is recorded.
bool CPlvView::_IsRectVisible(const tagRECT& rect)
{
    if (_IsSavePreviewMode())
        return true;
    m_sketchIndex.Asked(rect);
    return CPlvSketchIndex::Meets(rect, _GetVisibleRect());
}

uint32_t CPlvView::_GetSelectionMode()
{
    CPlvRange* range = _GetPlvRange();
    return range != nullptr ? range->_GetSelectionMode() : 0;
}

int32_t CPlvView::_GetSelCount()
{
    CPlvRange* range = _GetPlvRange();
    return range != nullptr ? range->_GetSelCount() : 0;
}

bool CPlvView::_GetTextSel(int32_t index, PLVTEXTSEL& sel)
{
    CPlvRange* range = _GetPlvRange();
    CPlvSelMan* text = range != nullptr ? range->_GetSelMan(PLV_SELKIND_TEXT) : nullptr;
    return text != nullptr && text->_GetTextSel(index, &sel);
}

// Returns the record's index in the selection, or -1. The first question of a sketch gathers all
// records into a map and then asks itself again, which ends at once because the gathered flag is
// set by then. A selection changed after that is not seen while the flag stays set.
int32_t CPlvView::_FindSelectedNeuron(const CPlvNeuron* topic)
{
    // A sketch asks for every topic: the selection it gathered once answers, without
    // looking the range up again.
    if (m_sketching && m_sketchSelectionGathered) {
        const auto found = m_sketchSelection.find(topic);
        return found != m_sketchSelection.end() ? found->second : -1;
    }
    CPlvRange* range = _GetPlvRange();
    CPlvNeuronSelMan<6>* topics = range != nullptr ? range->_GetNeuronSelMan(false) : nullptr;
    if (m_sketching) {
        m_sketchSelection.clear();
        // The first record on a topic answers for it, as in the manager's own search.
        for (int32_t i = 0; topics != nullptr && i < topics->_GetCount(); ++i)
            if (const CPlvNeuron* selected = topics->_GetNeuronSel(i)->m_pos._GetNervePos()._GetNeuron())
                m_sketchSelection.try_emplace(selected, i);
        m_sketchSelectionGathered = true;
        return _FindSelectedNeuron(topic);
    }
    return topics != nullptr ? topics->_FindIndex(topic, nullptr) : -1;
}

// ---- Fit and positioning ---------------------------------------------------------------------

bool CPlvView::SelectionExtent(CKwzRect& extent)
{
    // A view outside a container has index -1; it reads the layout results of index 0 instead.
    const int32_t index = std::max(_GetViewIndex(), 0);
    const auto placed = [index](CPlvNeuron* topic) {
        CKwzRect bound(0, 0, 0, 0);
        topic->_GetNeuronBoundRect(&bound, 0);
        const CKwzPoint offset = topic->_GetOffset(index);
        bound.OffsetRect(offset.x, offset.y);
        return bound;
    };
    CPlvRange* range = _GetPlvRange();
    CPlvNeuronSelMan<6>* topics = range != nullptr ? range->_GetNeuronSelMan(false) : nullptr;
    if (topics != nullptr && range->_GetSelCount() > 1) {
        bool any = false;
        for (int32_t i = 0; i < topics->_GetCount(); ++i) {
            CPlvNeuron* topic = topics->_GetSelNeuron(i);
            if (topic == nullptr)
                continue;
            const CKwzRect bound = placed(topic);
            // The first rectangle replaces what the caller passed in. Uniting with it would pull
            // an unrelated rectangle, such as an empty one at the origin, into the extent.
            extent = any ? extent | bound : bound;
            any = true;
        }
        return any;
    }
    CPlvNeuron* topic = CaretTopic();
    if (topic == nullptr)
        return false;
    extent = placed(topic);
    return true;
}

// Unites what is drawn of the selected boundaries and of the boundaries that hang on the selected
// topics, or on the caret's topic when no more than one is selected. Returns false, with extent
// untouched, when nothing was drawn.
bool CPlvView::SelectedBoundaryExtent(CKwzRect& extent)
{
    CPlvRange* range = _GetPlvRange();
    if (range == nullptr)
        return false;
    const int32_t index = std::max(_GetViewIndex(), 0);
    constexpr int64_t kFar = std::numeric_limits<int64_t>::max();
    // Starts inside out, with left and top at the far end, so that the first union sets all four
    // edges. If no boundary adds anything, left is still greater than right, and the check at the
    // end recognises that.
    CKwzRect drawn(kFar, kFar, -kFar, -kFar);
    const auto take = [&drawn, index](CPlvSomaComponent* item) {
        if (CPlvSoma* soma = item != nullptr ? item->_GetSoma() : nullptr)
            soma->_UnionDrawRect(drawn, index);
    };
    if (CPlvSomaSelMan* boundaries = range->_GetSomaBoundarySelMan(false)) {
        for (int32_t i = 0; i < boundaries->_GetItemCount(); ++i) {
            CPlvCtrl* ctrl = boundaries->_GetSomaSel(i);
            take(ctrl != nullptr && ctrl->_IsSomaComponent() ? static_cast<CPlvSomaComponent*>(ctrl) : nullptr);
        }
    }
    std::vector<CPlvNeuron*> topics;
    CPlvNeuronSelMan<6>* selected = range->_GetNeuronSelMan(false);
    if (selected != nullptr && range->_GetSelCount() > 1) {
        for (int32_t i = 0; i < selected->_GetCount(); ++i)
            topics.push_back(selected->_GetSelNeuron(i));
    } else {
        topics.push_back(CaretTopic());
    }
    for (CPlvNeuron* topic : topics) {
        // A cursor of 0 ends the walk, both when the topic has no boundary and after its last one;
        // _GetNextSoma moves it on.
        for (int32_t cursor = topic != nullptr ? topic->_GetSomaIndex(PLVCTRLID_BOUNDARY) : 0; cursor != 0;) {
            CPlvSomaComponent* boundary = topic->_GetNextSoma(&cursor, PLVCTRLID_BOUNDARY);
            if (boundary == nullptr)
                break;
            take(boundary);
        }
    }
    if (drawn.left > drawn.right || drawn.top > drawn.bottom)
        return false;
    extent = drawn;
    return true;
}

// Returns a percentage, while the host's zoom is in thousandths, so a caller has to multiply by
// 10. The rect is filled only for a selection or caret topic; the whole map and text editing leave
// it alone.
uint32_t CPlvView::GetFitZoomRatio(bool wholeMap, tagRECT* rect)
{
    int64_t width = 0;
    int64_t height = 0;
    bool selection = false;
    CPlvRootNerve* root = _GetRootNerve();
    if (!wholeMap) {
        IPlvRange* range = _GetRange();
        if (range != nullptr && range->_GetEditMode() == PLV_EDITMODE_TEXT)
            return kTextEditingFit;
        CKwzRect extent(0, 0, 0, 0);
        if (SelectionExtent(extent)) {
            if (rect != nullptr)
                *rect = extent;
            width = extent.Width();
            height = extent.Height();
            selection = true;
        }
    }
    if (!selection && root != nullptr) {
        // The whole map, also for a selection fit without a selection or a caret topic.
        width = root->_GetNerveRealWidth();
        height = root->_GetNerveRealHeight();
    }
    const uint16_t zoom = m_zoomRatio;
    // The client size is taken with the view's own ratio at 100, and the ratio is put back
    // straight after.
    m_zoomRatio = 100;
    const CKwzSize client = _GetClientSize();
    m_zoomRatio = zoom;
    const int64_t hostZoom = HostZoom(_GetWndID());
    // Brings the client to its size at full zoom: a window that spans 10000 units at host zoom
    // 2000 counts as 20000.
    const int64_t w = client.cx * hostZoom / 1000;
    const int64_t h = client.cy * hostZoom / 1000;
    // The tighter axis decides. A client of 20000 by 15000 and an extent of 7500 by 2500 give
    // 20000 * 100 / 10000 = 200 across and 15000 * 100 / 5000 = 300 down, so 200; for a selection
    // the cap then makes it 150. The margin also keeps the divisor from being zero for an empty
    // extent.
    int64_t fit = std::min(w * 100 / (width + kFitMargin), h * 100 / (height + kFitMargin));
    if (selection)
        fit = std::min<int64_t>(fit, kFitSelectionCap);
    return static_cast<uint32_t>(std::clamp<int64_t>(fit, PLVVIEW_ZOOM_MIN, PLVVIEW_ZOOM_MAX));
}

// While printing, the page is as large as the map itself; otherwise it is the sheet's paper.
// Without a sheet it is empty, and the offsets computed from it are then centred on zero.
CKwzSize CPlvView::PageSize() const
{
    CPlvRootNerve* root = _GetRootNerve();
    if (_IsPrintPaintMode() && root != nullptr)
        return CKwzSize(root->_GetNerveRealWidth(), root->_GetNerveRealHeight());
    CPlvSheet* sheet = _GetSheet();
    if (sheet == nullptr)
        return CKwzSize(0, 0);
    return CKwzSize(sheet->_GetPageDef()._GetPaperWidth(), sheet->_GetPageDef()._GetPaperHeight());
}

// With recompute off it only tells whether there is a layout and moves nothing. With it on, false
// also means that there was no target, and the window stays where it is.
bool CPlvView::_ScrollIntoView(int32_t mode, const tagRECT* rect, bool recompute)
{
    if (_GetViewLayout(0) == nullptr)
        return false;
    if (!recompute)
        return true;
    CKwzPoint origin;
    CKwzSize client;
    if (!ScrollTarget(mode, rect, origin, client))
        return false;
    ScrollWindowTo(origin);
    return true;
}

// Works out the window origin for a mode without moving anything, so that _ShowMap can compare
// targets before it scrolls. It also hands back the client size the origin was computed for; after
// a zoom both must be asked for again. On false, origin keeps its old value although client is
// already written.
bool CPlvView::ScrollTarget(int32_t mode, const tagRECT* rect, CKwzPoint& origin, CKwzSize& client)
{
    const CKwzSize page = PageSize();
    CPlvRootNerve* root = _GetRootNerve();
    const int64_t nx = root != nullptr ? root->_GetNerveHorzOffset() : 0;
    const int64_t ny = root != nullptr ? root->_GetNerveVertOffset() : 0;
    const int64_t nw = root != nullptr ? root->_GetNerveWidth() : 0;
    const int64_t nh = root != nullptr ? root->_GetNerveHeight() : 0;
    const int64_t rx = root != nullptr ? root->_GetNerveRealHorzOffset() : 0;
    const int64_t ry = root != nullptr ? root->_GetNerveRealVertOffset() : 0;
    const int64_t rw = root != nullptr ? root->_GetNerveRealWidth() : 0;
    const int64_t rh = root != nullptr ? root->_GetNerveRealHeight() : 0;
    // The scroll size is brought up to date before the client rectangle is read, as the origin
    // depends on it.
    m_platform->_UpdateScrollSize();
    tagRECT area{};
    m_platform->_GetClientLogicalRect(area);
    const int64_t cw = area.right - area.left;
    const int64_t ch = area.bottom - area.top;
    client = CKwzSize(cw, ch);
    int64_t x = 0;
    int64_t y = 0;
    switch (mode) {
        case PLVSCROLLTO_MAP:
            // Puts the middle of the shown map in the middle of the window. Page width 20000,
            // client 10000, nw 6000, rw 4000, nx 0 and rx 500 give 500 + 5000 - 1000 = 4500;
            // ShownMapExtent runs from 7500 to 11500 there, whose middle 9500 is also the
            // window's. The two formulas must stay in step, as _ShowMap uses them together.
            x = rx + (page.cx - cw) / 2 - (nw - rw) / 2 - nx;
            y = ry + (page.cy - ch) / 2 - (nh - rh) / 2 - ny;
            break;
        case PLVSCROLLTO_CENTRAL_TOPIC: {
            CKwzRect head(0, 0, 0, 0);
            if (CPlvNeuron* central = root != nullptr ? root->_GetHeadNeuron() : nullptr)
                central->_GetNeuronBoundRect(&head, 0);
            // Apart from the client and head terms this is the view offset as _UpdateViewOffset
            // computes it, so the central topic's box is taken to begin at the layout origin.
            // Without a central topic the head is empty and that origin itself is centred.
            x = (page.cx - cw) / 2 - nw / 2 - nx + head.Width() / 2;
            y = (page.cy - ch) / 2 - nh / 2 - ny + head.Height() / 2;
            break;
        }
        case PLVSCROLLTO_RECT:
            if (rect != nullptr) {
                // A rectangle from 1000 to 3000 with a view offset of 500 has its middle at 2500
                // in the scrollable area; a client of 4000 then starts at 500.
                x = rect->left + m_viewOffset.x + (rect->right - rect->left) / 2 - cw / 2;
                y = rect->top + m_viewOffset.y + (rect->bottom - rect->top) / 2 - ch / 2;
            } else {
                // Without a rectangle the caret's topic takes its place, and with no such topic
                // there is no target.
                CPlvNeuron* topic = CaretTopic();
                if (topic == nullptr)
                    return false;
                CKwzRect bound(0, 0, 0, 0);
                topic->_GetNeuronBoundRect(&bound, 0);
                const CKwzPoint offset = topic->_GetOffset(std::max(_GetViewIndex(), 0));
                x = offset.x + m_viewOffset.x + bound.Width() / 2 - cw / 2;
                y = offset.y + m_viewOffset.y + bound.Height() / 2 - ch / 2;
            }
            break;
        // An unknown mode succeeds with a zero origin, which ScrollWindowTo takes as nothing to
        // scroll.
        default: break;
    }
    origin = CKwzPoint(x, y);
    return true;
}

void CPlvView::ScrollWindowTo(CKwzPoint origin)
{
    // Set before the early return, so that a target needing no scroll also counts as placed and
    // _CommandRuns does not move the window again when the command ends.
    m_windowPlaced = true;
    if (origin.x == 0 && origin.y == 0)
        return;
    _ToPixel(&origin.x, &origin.y);
    const int64_t zoom = HostZoom(_GetWndID());
    // The pixels are scaled by the host's zoom: 300 at zoom 1500 become 450.
    FrameApiScrollZoomWindow_(_GetWndID(), static_cast<int32_t>(origin.x * zoom / 1000),
                              static_cast<int32_t>(origin.y * zoom / 1000), true);
}

// The rectangle lies in the scrollable area, the same coordinates as ScrollTarget's origin, so
// _ShowMap can compare them directly. Without a root it is empty.
CKwzRect CPlvView::ShownMapExtent() const
{
    const CKwzSize page = PageSize();
    CPlvRootNerve* root = _GetRootNerve();
    if (root == nullptr)
        return CKwzRect(0, 0, 0, 0);
    const int64_t left =
        page.cx / 2 - root->_GetNerveHorzOffset() - root->_GetNerveWidth() / 2 + root->_GetNerveRealHorzOffset();
    const int64_t top =
        page.cy / 2 - root->_GetNerveVertOffset() - root->_GetNerveHeight() / 2 + root->_GetNerveRealVertOffset();
    return CKwzRect(left, top, left + root->_GetNerveRealWidth(), top + root->_GetNerveRealHeight());
}

// A map shown anew (opened, or its caret reset) keeps the central topic in the middle of
// the window when the whole shown map then lies in the window, as the map is usually
// drawn around it. Otherwise the shown map is centred; and when it is larger than the
// window at the window's first showing of it, the window first zooms out until it holds
// it, so that a map opens whole. A map that cannot be shown whole even so is shown from
// its central topic.
bool CPlvView::_ShowMap()
{
    // Showing the map also settles a pending show of the selection, which would otherwise move the
    // window away again.
    m_mapShowPending = false;
    m_selectionShowPending = false;
    if (_GetViewLayout(0) == nullptr)
        return false;
    // Read before it is set: only the first showing may change the zoom, so a later reset of the
    // caret keeps the zoom in use.
    const bool first = !m_mapShown;
    m_mapShown = true;
    CKwzPoint origin;
    CKwzSize client;
    if (!ScrollTarget(PLVSCROLLTO_CENTRAL_TOPIC, nullptr, origin, client))
        return false;
    const CKwzRect shown = ShownMapExtent();
    if (shown.left >= origin.x && shown.top >= origin.y && shown.right <= origin.x + client.cx &&
        shown.bottom <= origin.y + client.cy) {
        ScrollWindowTo(origin);
        return true;
    }
    // The margin is added once for the whole width or height, as in GetFitZoomRatio.
    const auto holds = [&shown](const CKwzSize& size, int64_t margin) {
        return shown.Width() + margin <= size.cx && shown.Height() + margin <= size.cy;
    };
    if (first && !holds(client, kFitMargin)) {
        const uint32_t fit = GetFitZoomRatio(true, nullptr) * 10;
        // As a zoom through the view's properties does: the page then fills the window
        // at the new zoom.
        if (fit < HostZoom(_GetWndID())) {
            // Only ever zooms out: a fit at or above the host's zoom changes nothing. The layout
            // is checked again afterwards because _UpdateViewLayout invalidates it.
            FrameApiSetZoom(_GetWndID(), fit);
            _UpdateViewLayout();
            if (_GetViewLayout(0) == nullptr)
                return false;
        }
    }
    // Asked for again even when the zoom did not change; after a zoom the earlier origin and
    // client no longer hold.
    if (!ScrollTarget(PLVSCROLLTO_MAP, nullptr, origin, client))
        return false;
    if (!holds(client, 0)) {
        // Across the map's overflowing extent, the central topic in the middle, moved
        // only so far that the window shows no empty band beside the map: a map with a
        // wide left side and a short right one fills the window from its central topic
        // leftwards. Across an extent the window holds, the map is centred.
        CKwzPoint central;
        if (!ScrollTarget(PLVSCROLLTO_CENTRAL_TOPIC, nullptr, central, client))
            return false;
        const CKwzRect whole = ShownMapExtent();
        // The width test also keeps the clamp's lower bound below its upper one, which std::clamp
        // requires. For an extent from 0 to 30000 and a client of 10000, a central origin of 24000
        // becomes 20000, so the window ends at the map's right edge. Each axis is decided by
        // itself.
        if (whole.Width() > client.cx)
            origin.x = std::clamp(central.x, whole.left, whole.right - client.cx);
        if (whole.Height() > client.cy)
            origin.y = std::clamp(central.y, whole.top, whole.bottom - client.cy);
    }
    ScrollWindowTo(origin);
    return true;
}

// Called at both ends of a command. The start clears what the last command left behind; the end
// shows the selection unless something placed the window meanwhile. With an invalid map the
// topics' places are not settled, so the showing is only marked as pending.
void CPlvView::_CommandRuns(bool running)
{
    if (running) {
        m_windowPlaced = false;
        m_selectionFellBack = false;
        return;
    }
    if (m_windowPlaced)
        return;
    CPlvRootNerve* root = _GetRootNerve();
    if (root != nullptr && root->_HasInvalidMap())
        m_selectionShowPending = true;
    else
        _ShowSelection();
}

// What a command made or selected may lie where the window does not show it (a new topic
// at the edge, a pasted branch, a topic found far away): the window follows it, as it
// follows the caret, once the layout has placed it.
void CPlvView::_ShowSelection()
{
    m_selectionShowPending = false;
    // Read and cleared before the first return, so that the mark affects one showing only, even
    // when there is no extent to show.
    const bool fellBack = m_selectionFellBack;
    m_selectionFellBack = false;
    CKwzRect extent(0, 0, 0, 0);
    if (!SelectionExtent(extent))
        return;
    // The caret's margins round a topic at full size, kept as wide on the screen at any
    // zoom; what lies in the window but within them is scrolled clear of the edge too.
    const int64_t zoom = std::max<int64_t>(HostZoom(_GetWndID()), 1);
    // At host zoom 2000 the margins are 3000 and 1000 units, which cover as many pixels as 6000
    // and 2000 do at zoom 1000. The zoom is at least 1, so the division holds.
    const int64_t keepX = kShownMarginX * 1000 / zoom;
    const int64_t keepY = kShownMarginY * 1000 / zoom;
    // A boundary the command selected or drew round a selected topic's branch is shown
    // whole where the window holds it with those margins, else from its topic.
    CKwzRect outline(0, 0, 0, 0);
    if (SelectedBoundaryExtent(outline)) {
        m_platform->_UpdateScrollSize();
        tagRECT client{};
        m_platform->_GetClientLogicalRect(client);
        // Both margins must fit beside the outline. If either axis is too tight, the extent of the
        // topics stays in use.
        if (outline.Width() + 2 * keepX <= client.right - client.left &&
            outline.Height() + 2 * keepY <= client.bottom - client.top)
            extent = outline;
    }
    // Both corners move by the view offset, since the caret's _MakeVisible is given places in the
    // scrollable area; width and height do not change.
    _ViewOffsetToAbsViewOffset(&extent.left, &extent.top);
    _ViewOffsetToAbsViewOffset(&extent.right, &extent.bottom);
    // A topic the selection fell back on was in the window as the person worked: near the
    // edge it stays where it is, as a jump of the whole map would lose the place the
    // person looked at.
    const int64_t triggerX = fellBack ? 0 : keepX;
    const int64_t triggerY = fellBack ? 0 : keepY;
    // Each axis gets its start, its length, the margin that triggers a scroll and the margin kept
    // after one. After a fall back the trigger is 0 while the kept margin stays.
    m_platform->_GetCaret()->_MakeVisible(PLVCARETAXIS{extent.left, extent.Width(), triggerX, keepX, {}},
                                          PLVCARETAXIS{extent.top, extent.Height(), triggerY, keepY, {}}, false);
}

// Asks the host to scroll and settles how much must be painted again; m_viewPos is not written
// here. The target is fitted to pixels first, so a move that comes to nothing after fitting ends
// at the zero test.
void CPlvView::_ScrollViewTo(int64_t x, int64_t y, bool fullRepaint)
{
    _FitToPixel(&x, &y);
    int64_t dx = m_viewPos.x - x;
    int64_t dy = m_viewPos.y - y;
    if (dx == 0 && dy == 0)
        return;
    // The gesture is told the distance in logical units, so this has to come before the conversion
    // to pixels.
    m_platform->_NotifyGestureScroll(dx, dy);
    _ToPixel(&dx, &dy);
    if (!fullRepaint) {
        tagRECT client{0, 0, 0, 0};
        m_platform->GetClientRect(client);
        const int64_t halfWidth = (client.right - client.left) / 2;
        const int64_t halfHeight = (client.bottom - client.top) / 2;
        // A move shorter than half the window on both axes needs only a partial repaint: in a
        // window 800 wide, 399 pixels qualify and 400 do not. A state of 2, a full repaint already
        // due, is not lowered to 1.
        if (std::abs(dx) < halfWidth && std::abs(dy) < halfHeight) {
            m_platform->_GetCaret()->_UpdateCaret();
            if (m_invalidState < 2)
                m_invalidState = 1;
        } else {
            fullRepaint = true;
        }
    }
    if (fullRepaint)
        _InvalidateRect(nullptr, true);
    // The distances were taken as old minus new, so the sign is turned for the host.
    FrameApiScrollWindow_(_GetWndID(), static_cast<int32_t>(-dx), static_cast<int32_t>(-dy), false);
}

// Runs after the flags, the zoom or the window have changed. The client size is taken before
// _UpdateViewOffset, which compares it with the page; the layouts go next, and the geometry kind
// then marks the caret and asks for a full repaint.
void CPlvView::_UpdateViewLayout()
{
    int64_t x = m_viewPos.x;
    int64_t y = m_viewPos.y;
    if (_FitToPixel(&x, &y))
        m_viewPos = CKwzPoint(x, y);
    m_viewSize = _GetClientSize();
    _UpdateViewOffset();
    _InvalidateLayout(0, true);
    _SetCurPosUpdateKind(PLVVIEW_CURPOS_GEOMETRY);
}

void CPlvView::_InitViewLayout()
{
    _UpdateViewLayout();
    // Set after the layout, which fits and stores the old position on its way; a new view starts
    // at the origin.
    m_viewPos = CKwzPoint(0, 0);
}

// Finds where the layout origin lies on the page so that the map's middle falls on the page's
// middle. It relies on m_viewSize being current.
void CPlvView::_UpdateViewOffset()
{
    const CKwzSize page = PageSize();
    CPlvRootNerve* root = _GetRootNerve();
    if (CPlvSheet* sheet = _GetSheet()) {
        CPlvPageDef& pageDef = sheet->_GetPageDef();
        // The page is widened by what the window has beyond it: a page of 20000 in a view of 26000
        // gets 6000, while a page at least as wide as the view gets 0. The height follows the same
        // rule.
        pageDef._SetSecondaryWidth(page.cx < m_viewSize.cx ? static_cast<int32_t>(m_viewSize.cx - page.cx) : 0);
        pageDef._SetSecondaryHeight(page.cy < m_viewSize.cy ? static_cast<int32_t>(m_viewSize.cy - page.cy) : 0);
    }
    const int64_t nx = root != nullptr ? root->_GetNerveHorzOffset() : 0;
    const int64_t ny = root != nullptr ? root->_GetNerveVertOffset() : 0;
    const int64_t nw = root != nullptr ? root->_GetNerveWidth() : 0;
    const int64_t nh = root != nullptr ? root->_GetNerveHeight() : 0;
    // With a page width of 20000, nx -1000 and nw 8000, the offset is 10000 + 1000 - 4000 = 7000.
    const CKwzPoint offset(page.cx / 2 - nx - nw / 2, page.cy / 2 - ny - nh / 2);
    if (!_IsSavePreviewMode() && offset != m_viewOffset) {
        const auto pixels = [](int64_t units) {
            return _IntMulDiv(static_cast<int32_t>(units), PLV_CONTENT_PIXELS_PER_INCH, PLV_ENGINE_UNITS_PER_INCH);
        };
        // The host's window is scrolled by the change of the offset, so that a map that grew does
        // not jump on the screen. This must happen before the new offset is stored, as the
        // difference is taken from the old one. In save preview mode the offset is stored without
        // a scroll.
        FrameApiScrollWindow_(_GetWndID(), pixels(offset.x - m_viewOffset.x), pixels(offset.y - m_viewOffset.y), false);
    }
    m_viewOffset = offset;
}

// ---- Invalidation and updates ----------------------------------------------------------------

bool CPlvView::_InvalidateRect(const tagRECT* rect, bool erase)
{
    // The state is 1 for a plain repaint and 2 for one that erases. A 2 is never lowered here, so
    // a later small request cannot weaken an earlier full one.
    m_invalidState = erase || m_invalidState == 2 ? 2 : 1;
    return m_platform->_InvalidateWindow(rect);
}

// Takes the host's scroll point as the view's origin. If the point cannot be read or converted,
// the origin stays; otherwise the visible rectangle is marked for recomputing, as it starts at
// that origin.
void CPlvView::_FollowHostScroll()
{
    int64_t x = 0;
    int64_t y = 0;
    if (!FrameApiGetScrollPoint(_GetWndID(), &x, &y) || !m_platform->_ToLogical(&x, &y))
        return;
    m_viewPos = CKwzPoint(x, y);
    _SetVisibleRectDirty();
}

void CPlvView::_InvalidateSketch()
{
    // Emptying the sketch (a scroll, a resize, a repaint of the whole window) leaves the
    // canvas's diagrams and the topics' sizes as they were: the next edit measures what
    // it changed, not the whole map.
    CPlvRootNerve* root = _GetRootNerve();
    // Read before the layout is invalidated and put back after it, so that the invalidation does
    // not cost the measures.
    const bool kept = root != nullptr && root->_KeepsMeasures();
    _InvalidateLayout(-1, true);
    if (kept)
        root->_SetKeepsMeasures(true);
    m_platform->_InvalidateWindow(nullptr);
}

// The two reset kinds replace whatever was noted and also ask for the map to be shown anew. The
// geometry kind is added to what is there and raises an empty low byte to 1. Any other kind is
// ignored, without a repaint.
void CPlvView::_SetCurPosUpdateKind(uint16_t kind)
{
    if (kind == PLVVIEW_CURPOS_RESET || kind == PLVVIEW_CURPOS_RESET_ALL) {
        m_curPosUpdate = kind;
        m_mapShowPending = true;
    } else if (kind == PLVVIEW_CURPOS_GEOMETRY) {
        m_curPosUpdate |= PLVVIEW_CURPOS_GEOMETRY;
        if ((m_curPosUpdate & 0xFF) == 0)
            m_curPosUpdate |= 1;
    } else {
        return;
    }
    _InvalidateRect(nullptr, true);
}

void CPlvView::_RedrawCanvas(uint8_t reason, bool notify)
{
    if (m_canvas != nullptr)
        m_canvas->Reset(reason);
    // Goes through the same dispatch as an update from outside, as a visual context without a
    // nerve.
    if (notify)
        _OnUpdate(CPlvVisualCtx(static_cast<CPlvNerve*>(nullptr)));
}

void CPlvView::_DoAdjustingTopic(int kind, const CPlvNervePos&, CPlvSomaComponent*)
{
    // Only deletions matter here. For a deleted topic _SelectionFallsBack comes before the
    // refresh; a deleted item needs the refresh alone.
    if (kind == PLVADJUST_TOPIC_DELETED)
        _SelectionFallsBack();
    if (kind == PLVADJUST_TOPIC_DELETED || kind == PLVADJUST_ITEM_DELETED)
        _RefreshSelection();
}

int32_t CPlvView::_OnUpdate(CPlvUpdateCtx* update)
{
    if (update != nullptr)
        _OnUpdate(*update);
    return 0;
}

// Sorts updates by their kind and mostly just notes work for the next paint in m_curPosUpdate,
// whose low byte is a level and whose high byte holds flags. Kinds without a case are ignored.
void CPlvView::_OnUpdate(const CPlvUpdateCtx& ctx)
{
    const auto raise = [this] {
        if ((m_curPosUpdate & 0xFF) == 0)
            m_curPosUpdate |= 1;
    };
    switch (ctx._GetKind()) {
        case PLV_UPDATE_CHANGE:
            // A change counts only in the marker's top-level list or in the top-level nerve that
            // holds the caret. Changes elsewhere leave this view's layout alone.
            if (ctx._GetNerve() == nullptr && ctx._GetList() != nullptr && m_marker != nullptr &&
                ctx._GetList() == m_marker->_GetTopLevelList()) {
                _InvalidateLayout(ctx._GetPageNum(), false);
                raise();
                _InvalidateRect(nullptr, false);
            } else if (ctx._GetNerve() != nullptr && ctx._GetNerve() == _GetTopLevelNerve()) {
                _InvalidateLayout(ctx._GetPageNum(), false);
                raise();
            }
            break;
        case PLV_UPDATE_LINES: raise(); break;
        case PLVRANGE_UPDATE_SELECTION:
            // The context arrives as const, but _ApplyToView is not a const method, hence the
            // cast. A context whose class does not match its kind is passed over.
            if (const auto* selection = dynamic_cast<const CPlvSelCtx*>(&ctx))
                const_cast<CPlvSelCtx*>(selection)->_ApplyToView(this);
            break;
        case PLV_UPDATE_VISUAL:
            if (const auto* visual = dynamic_cast<const CPlvVisualCtx*>(&ctx))
                const_cast<CPlvVisualCtx*>(visual)->_ApplyToView(this, nullptr, 0);
            break;
        case PLVRANGE_UPDATE_CARET: {
            const uint16_t word = static_cast<uint16_t>(ctx._GetFlags());
            // Flags add up and the higher level wins. With 0x0102 noted, the word 0x0201 gives
            // 0x0302, and 0x0205 gives 0x0305.
            m_curPosUpdate |= word & 0xFF00;
            if ((word & 0xFF) > (m_curPosUpdate & 0xFF))
                m_curPosUpdate = static_cast<uint16_t>((m_curPosUpdate & 0xFF00) | (word & 0xFF));
            // The caret may take the reset before the next paint: the map is shown anew
            // at that paint all the same.
            if ((word & 0xFF) == PLVVIEW_CURPOS_RESET)
                m_mapShowPending = true;
            CPlvRootNerve* root = _GetRootNerve();
            // With an invalid map no repaint is asked for here; the caret's request stays noted in
            // m_curPosUpdate.
            if (root == nullptr || !root->_HasInvalidMap())
                _InvalidateRect(nullptr, false);
            break;
        }
        default: break;
    }
}

void CPlvView::_InvalidateTextRange(int32_t, const CPlvListPos& begin, const CPlvListPos& end)
{
    CPlvList* list = begin._GetList();
    // Passes over a range without a list, one that spans two lists, an empty or backward one, and
    // text that does not belong to this view's top-level list.
    if (list == nullptr || end._GetList() != list || !(begin < end) || m_marker == nullptr ||
        list->_GetTopLevelList() != m_marker->_GetTopLevelList())
        return;
    int32_t division = 0;
    int32_t column = 0;
    const int32_t first = PlvFindPageOfPos(list, begin, &division, &column);
    if (first < 0)
        return;
    // An end past the laid-out pages runs to the last of them.
    int32_t last = PlvFindPageOfPos(list, end, &division, &column);
    if (last < 0)
        last = static_cast<int32_t>(list->_GetColDesCount()) - 1;
    for (int32_t page = first; page <= last && m_layout.GetAt(page) != nullptr; ++page)
        _InvalidateRect(nullptr, false);
}

void CPlvView::_InvalidateSoma(CPlvSoma* item)
{
    CPlvNeuron* topic = item != nullptr ? item->_GetParentNeuron() : nullptr;
    CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
    CPlvRootNerve* root = _GetRootNerve();
    // An item detached from its topic or nerve, or one from another map, causes no repaint in this
    // view.
    if (nerve != nullptr && root != nullptr && nerve->_GetRootNerve() == root)
        _InvalidateRect(nullptr, false);
}

bool CPlvView::AutoScroll(bool scroll)
{
    return m_platform->AutoScrollStep(scroll);
}

int32_t CPlvView::GetMousePoint(Present::Util::ViewPoint& point)
{
    tagPOINT p{point.x, point.y};
    const bool answered = m_platform->GetMousePoint(p);
    // The point is written back even when the platform gives no answer, so the caller must look at
    // the result before using it.
    point.x = p.x;
    point.y = p.y;
    return answered ? 1 : 0;
}

void CPlvView::SnapToGrid(Present::Util::ViewPoint& point)
{
    tagPOINT p{point.x, point.y};
    m_platform->SnapToGrid(p);
    point.x = p.x;
    point.y = p.y;
}

IPlvAlignNeuronSite* CPlvView::_GetAlignNeuronSite()
{
    // Made at the first request, for the index the view has then, and kept for later ones. The
    // view owns it, so the pointer must not outlive the view.
    if (m_alignSite == nullptr)
        m_alignSite = std::make_unique<CPlvNeuronAlignSite>(std::max(_GetViewIndex(), 0));
    return m_alignSite.get();
}

void CPlvView::_GetMapPageSize(int32_t& width, int32_t& height)
{
    const CKwzSize page = PageSize();
    width = static_cast<int32_t>(page.cx);
    height = static_cast<int32_t>(page.cy);
}

// The host's paint. Laying out may refit the page, which puts the view's origin at the top
// left while the host's window stays where it was, so the map is drawn, and the caret kept
// in sight, from where the host shows it.
int32_t CPlvView::_OnPaint(CGraphicsContext* context, void* argument)
{
    CPlvViewContainer* container = _GetViewContainer();
    int32_t page = 0;
    int64_t y = 0;
    // The origin is not moved while the container is busy, or when no view layout is found. The
    // platform's paint is called in either case and the result is 1.
    if ((container == nullptr || container->_GetBusyState() != 1) && _FindViewLayout(page, nullptr, &y))
        _FollowHostScroll();
    m_platform->OnPaint(context, argument);
    return 1;
}

void CPlvView::_OnModeCommand(IKwzParameterSet* set)
{
    if (m_platform != nullptr)
        m_platform->OnModeCommand(set);
}

// Without a platform object this and _IsTopicTextEditMode answer false, and the matching setters
// do nothing.
bool CPlvView::_IsFocusedTopic()
{
    return m_platform != nullptr && m_platform->_IsFocusedTopic();
}

void CPlvView::_SetFocusedTopic(bool on)
{
    if (m_platform != nullptr)
        m_platform->_SetFocusedTopic(on);
}

bool CPlvView::_IsTopicTextEditMode()
{
    return m_platform != nullptr && m_platform->_IsTopicTextEditMode();
}

void CPlvView::_SetTopicTextEditMode(bool on)
{
    if (m_platform != nullptr)
        m_platform->_SetTopicTextEditMode(on);
}

bool CPlvView::_PaintWholeMap(CGraphicsContext* context)
{
    return m_platform->_PaintWholeMap(context);
}

// Both pointers must be valid, as they are written without a test. The size is the one stored in
// m_wholeMapPixels; nothing is measured here.
void CPlvView::_GetWholeMapPixelSize(int32_t* width, int32_t* height)
{
    *width = static_cast<int32_t>(m_wholeMapPixels.cx);
    *height = static_cast<int32_t>(m_wholeMapPixels.cy);
}
