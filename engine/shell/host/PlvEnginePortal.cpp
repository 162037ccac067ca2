/*
 * Receives the host's calls into the engine and routes them to the map view whose window they
 * name. One entry takes events, view requests and fast calls, told apart by bits of the id; the
 * others run a command or carry its parameters through three steps: initialise hands them out as
 * XML, apply reads XML back, finalise closes. Nearly every path first turns the window number into
 * a view by searching the sheets, and no result of that search is kept between calls.
 */
#include "engine/shell/host/PlvEnginePortal.h"

#include <cwchar>
#include <string>
#include <vector>

#include "drawing/IPresentCanvas.h"
#include "drawing/IPresentGesture.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/shell/host/StringMapHandler.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "foundation/CKwzStringW.h"
#include "params/axon/PlvAxonEntry.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

int32_t WindowOf(uint64_t windowID)
{
    // Keeps the low 32 bits, going through unsigned: 0x100000005 gives 5, and 0xFFFFFFFF gives -1.
    return static_cast<int32_t>(static_cast<uint32_t>(windowID));
}

// The first view of any sheet, in container order, that matches.
template <class Match>
IPlvMapView* FindView(Match matches)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvSheetContainer* sheets = engine != nullptr ? engine->_GetSheetContainer() : nullptr;
    if (sheets == nullptr)
        return nullptr;
    // The cursor carries the position from one NextSheet call to the next, and a null sheet ends
    // the walk. Sheets without a view container are skipped by taking their view count as 0.
    uint32_t cursor = sheets->EnumSheet();
    while (IPlvSheet* sheet = sheets->NextSheet(cursor)) {
        IPlvViewContainer* views = sheet->GetViewContainer();
        const int32_t count = views != nullptr ? views->GetViewCount() : 0;
        for (int32_t i = 0; i < count; ++i)
            if (IPlvMapView* view = views->_GetViewAt(i); view != nullptr && matches(view))
                return view;
    }
    return nullptr;
}

}  // namespace

IPlvMapView* PlvFindViewByWindowID(int32_t windowID)
{
    return FindView([windowID](IPlvMapView* view) { return view->_GetWndID() == windowID; });
}

IPlvMapView* PlvFindActiveView(uint64_t windowID)
{
    // A non-zero window decides alone: when no view has it the answer is null, with no fallback to
    // the view of the gesture.
    if (const int32_t window = WindowOf(windowID); window != 0)
        return PlvFindViewByWindowID(window);
    // The gesture's motion (the default one while no other runs) stays bound to the
    // drawing view of the view the user last worked in.
    IPresentGesture* gesture = PlvGetPresentGesture();
    IPresentMotion* motion = gesture != nullptr ? gesture->GetCurrentMotion() : nullptr;
    Present::Util::View* bound = motion != nullptr ? motion->GetView() : nullptr;
    if (bound == nullptr)
        return nullptr;
    // The motion knows only the drawing library's view, so the map view is found again by
    // comparing each canvas's view with it.
    return FindView([bound](IPlvMapView* view) {
        IPresentCanvas* canvas = view->_GetPresentCanvas();
        return canvas != nullptr && canvas->GetPresentView() == bound;
    });
}

PRESULT PlvEventPortal(uint64_t id, uint64_t windowID, const int32_t* points, int64_t count)
{
    IPlvMapView* view = PlvFindViewByWindowID(WindowOf(windowID));
    if (view == nullptr)
        return KWZ_E_ABORT;
    if (view->_IsNoteEditView())
        return KWZ_E_FAIL;
    // The host says how many pairs it sends: a count the path cannot hold is refused
    // before a single point is read.
    const bool path = id == PLV_EVENT_POINT_PATH;
    // For other events count is not checked, since only the first pair is read and count is handed
    // on as a plain number.
    if (points == nullptr || (path && (count < 1 || count > PLV_EVENT_MAX_POINTS)))
        return KWZ_E_POINTER;
    // The host sends x and y in turn as 32-bit values: a path with a count of 3 reads points[0] to
    // points[5] into three entries, any other event reads points[0] and points[1] into one.
    std::vector<tagPOINT> widened(path ? static_cast<size_t>(count) : 1);
    for (size_t i = 0; i < widened.size(); ++i)
        widened[i] = tagPOINT{points[2 * i], points[2 * i + 1]};
    IPresentGesture* gesture = PlvGetPresentGesture();
    if (gesture == nullptr)
        return KWZ_E_ABORT;
    IPresentCanvas* canvas = view->_GetPresentCanvas();
    const auto code = static_cast<uint32_t>(id);
    const auto passed = static_cast<int32_t>(count);
    // The preview sees the event first. When it answers true the event is finished, and
    // dispatching it as well would handle it twice.
    if (gesture->PreviewEvent(canvas, code, widened.data(), passed))
        return KWZ_S_OK;
    return gesture->DispatchEvent(canvas, code, widened.data(), passed) ? KWZ_S_OK : KWZ_E_ABORT;
}

namespace {

// The host activated the view: the gesture's motion moves to it when it works in another
// one, leaving any pointer mode; the view's controller makes its handlers.
void ResetMotion(IPlvMapView* view)
{
    IPresentGesture* gesture = PlvGetPresentGesture();
    IPresentMotion* current = gesture != nullptr ? gesture->GetCurrentMotion() : nullptr;
    IPresentCanvas* canvas = view->_GetPresentCanvas();
    // A motion bound to no view, or a view without a canvas, counts as working elsewhere, so the
    // motion is bound anew in those cases too.
    if (current != nullptr &&
        (current->GetView() == nullptr || canvas == nullptr || current->GetView() != canvas->GetPresentView())) {
        // The pointer mode is left before the default motion is bound, so the binding comes last
        // and stands.
        view->_OnModeCommand(nullptr);
        PlvBindDefaultMotion(view);
    }
    // Done even when the motion already works in this view, and after any rebinding.
    if (IPlvMarker* marker = PlvAsMarker(view->_GetMarker()))
        marker->_PrepareHandlers(0xFFFFFFFF);
}

}  // namespace

PRESULT PlvViewPortal(uint64_t id, uint64_t windowID, void* p, void* q)
{
    IPlvMapView* view = PlvFindViewByWindowID(WindowOf(windowID));
    if (view == nullptr)
        return KWZ_E_ABORT;
    switch (id) {
        case PLV_VIEWPORTAL_UPDATE: return view->_UpdatePlatformView() ? KWZ_S_OK : KWZ_E_ABORT;
        case PLV_VIEWPORTAL_PAINT:
            return view->_OnPaint(static_cast<CGraphicsContext*>(p), q) != 0 ? KWZ_S_OK : KWZ_E_ABORT;
        case PLV_VIEWPORTAL_INVALIDATE:
            // The host asks after its own scrolls and resizes: its scroll point is where
            // the window now shows the map.
            view->_FollowHostScroll();
            view->_SketchMovedWindow();
            return KWZ_E_FAIL;
        // The host ignores the answer of the motion reset.
        case PLV_VIEWPORTAL_MOTION_RESET: ResetMotion(view); return KWZ_E_FAIL;
        default: return KWZ_E_FAIL;
    }
}

PRESULT PlvSendEnginePortal(uint64_t id, uint64_t windowID, void* p, void* q)
{
    if (PlvGetEngineInline() == nullptr)
        return KWZ_E_ABORT;
    // The bits are tested in this order, so an id carrying several of them goes to the first
    // match: fast call, then event, then view.
    if ((id & PLV_PORTAL_FASTCALL) != 0)
        return PlvFastCall(id, windowID, p, q);
    // For events q is not an address but the number of point pairs, carried in the pointer's
    // value.
    if ((id & PLV_PORTAL_EVENT) != 0)
        return PlvEventPortal(id, windowID, static_cast<const int32_t*>(p),
                              static_cast<int64_t>(reinterpret_cast<intptr_t>(q)));
    if ((id & PLV_PORTAL_VIEW) != 0)
        return PlvViewPortal(id, windowID, p, q);
    return KWZ_E_POINTER;
}

PRESULT PlvSendAxonPortal(uint32_t axonID, uint64_t windowID, void*, void* q)
{
    if (PlvGetEngineInline() == nullptr)
        return KWZ_E_ABORT;
    IPlvMapView* view = PlvFindViewByWindowID(WindowOf(windowID));
    if (view == nullptr)
        return KWZ_E_ABORT;
    if (axonID == PLV_AXON_HOST_ROUTED) {
        // The record lives on this stack frame, so its address is good only until the dispatcher
        // returns. Its last field starts as KWZ_E_ABORT, and the answer below is KWZ_E_FAIL
        // whatever the host does with the record.
        PLVHOSTAXON record{axonID, static_cast<uint32_t>(windowID), KWZ_E_ABORT};
        FrameApiDispatcher(PLV_FRAMEAPI_HOST_AXON, &record, reinterpret_cast<uintptr_t>(q));
        return KWZ_E_FAIL;
    }
    // Only a positive result counts as success; 0 and negative ones both become KWZ_E_ABORT.
    return PlvAxonExecute(view->_GetMarker(), axonID) > 0 ? KWZ_S_OK : KWZ_E_ABORT;
}

PRESULT PlvAxonPortalInitialize(uint32_t axonID, uint64_t windowID, PLVTEXTRECORD* text, uint32_t* handle)
{
    // Both outputs are cleared before any check, so whichever failure follows, the host finds a
    // null text and handle 0 and not leftovers of an earlier call.
    if (text != nullptr)
        *text = PLVTEXTRECORD{nullptr, 0};
    if (handle != nullptr)
        *handle = 0;
    if (PlvGetEngineInline() == nullptr)
        return KWZ_E_ABORT;
    if (text == nullptr || handle == nullptr)
        return KWZ_E_POINTER;
    IPlvMapView* view = PlvFindViewByWindowID(WindowOf(windowID));
    if (view == nullptr)
        return KWZ_E_ABORT;
    IKwzParameterSet* prepared = nullptr;
    if (!PlvAxonOnInitialize(view->_GetMarker(), axonID, &prepared) || prepared == nullptr)
        return KWZ_E_ABORT;
    const CKwzParameterSet set(prepared, false);
    CKwzStringW xml;
    if (!PlvParameterSetToXMLString(set, xml))
        return KWZ_E_ABORT;
    const wchar_t* stored = nullptr;
    // The XML string is local and dies on return, so the text is put in the string map and the
    // host gets the pointer to the stored copy, with the handle that names it. The length leaves
    // out the terminator: a text of "abc" gives 3.
    const uint32_t kept = PlvGetStringMapHandler().Insert(
        std::wstring(static_cast<const wchar_t*>(xml), static_cast<size_t>(xml.GetLength())), &stored);
    if (kept == 0)
        return KWZ_E_ABORT;
    *text = PLVTEXTRECORD{stored, static_cast<int64_t>(std::wcslen(stored))};
    *handle = kept;
    return KWZ_S_OK;
}

PRESULT PlvAxonPortalApply(uint32_t axonID, uint64_t windowID, const PLVTEXTRECORD* text)
{
    if (PlvGetEngineInline() == nullptr)
        return KWZ_E_ABORT;
    IPlvMapView* view = PlvFindViewByWindowID(WindowOf(windowID));
    if (view == nullptr)
        return KWZ_E_ABORT;
    if (text == nullptr || text->text == nullptr)
        return KWZ_E_ABORT;
    // A text with a length is read no further than that length, terminated or not.
    const std::wstring bounded =
        text->length > 0 ? std::wstring(text->text, static_cast<size_t>(text->length)) : std::wstring(text->text);
    CKwzParameterSet set;
    if (!PlvParameterSetFromXMLString(bounded.c_str(), set, PlvGetEngineInline()->_GetBinDataManager()))
        return KWZ_E_ABORT;
    // The set is a local object and is destroyed on return, after the command has applied it.
    return PlvAxonOnApply(view->_GetMarker(), axonID, set.GetInterface()) ? KWZ_S_OK : KWZ_E_ABORT;
}

PRESULT PlvAxonPortalFinalize(uint32_t axonID, uint64_t windowID)
{
    if (PlvGetEngineInline() == nullptr)
        return KWZ_E_ABORT;
    IPlvMapView* view = PlvFindViewByWindowID(WindowOf(windowID));
    if (view == nullptr)
        return KWZ_E_ABORT;
    // Any non-zero answer is success here, unlike running a command, where the result must be
    // positive.
    return PlvAxonOnFinalize(view->_GetMarker(), axonID) != 0 ? KWZ_S_OK : KWZ_E_ABORT;
}
