/*
 * Answers the host's fast calls by looking an id up in a constant table and running that row's
 * function on the window id and two untyped arguments, p and q. Depending on the row, p is a
 * number packed into a pointer or a real pointer, and q is the caller's record, read and filled in
 * place. The row functions reach books and sheets through the running engine, and selection, modes
 * and titles through the view and marker of a window. Texts leave either under a string handle
 * that the host releases later or as a pointer into the title reader. The lookups of sheets and
 * topics and the exchange of print settings as XML stand outside the table and test for the engine
 * themselves.
 */
#include "engine/shell/host/PlvFastCall.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>

#include "drawing/IPresentGesture.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvCharShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/core/CPlvEngineMisc.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvHostTexts.h"
#include "engine/shell/host/PlvMapOutputCalls.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/shell/host/StringMapHandler.h"
#include "engine/shell/services/CPlvScanNeuronTree.h"
#include "engine/shell/services/PlvBookServices.h"
#include "engine/shell/services/PlvItemReaderServices.h"
#include "engine/shell/services/PlvSelectionServices.h"
#include "engine/shell/services/PlvTopicTitle.h"
#include "engine/styles/colors/IPlvThemeColorManager.h"
#include "engine/styles/masters/CPlvMapMaster.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/view/IPlvGridView.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvOpenAttachmentFileManager.h"
#include "engine/view/IPlvView.h"
#include "engine/view/IPlvViewContainer.h"
#include "engine/view/core/CPlvVisualCtx.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "foundation/CKwzRect.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzPathVar.h"
#include "foundation/KwzStrUtil.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "params/xml/XMLite.h"

namespace {

// Keeps the low 32 bits of the portal's 64-bit argument, so 0x100000005 and 5 name the same
// window. Rows that call a function taking a 32-bit window id go through here.
int32_t Window(uint64_t windowID)
{
    return static_cast<int32_t>(static_cast<uint32_t>(windowID));
}

// For rows whose p is a number and not an address: the pointer's value is the number, cut to 32
// bits. A null p therefore reads as 0, which MoveSheet uses as a case of its own.
uint32_t Id32(void* p)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

// Gives null for a missing engine, a missing container and an unknown id alike, so a caller that
// gets a book back may also rely on the engine being there.
IPlvBook* FindBook(uint32_t bookID)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvBookContainer* books = engine != nullptr ? engine->_GetBookContainer() : nullptr;
    return books != nullptr ? books->GetBook(bookID) : nullptr;
}

// The text handed out into a record of text, length and handle; false (a null text, length
// 0 and handle 0) when the string store refuses it.
bool HandOut(std::wstring text, PLVTEXTHANDLE& record)
{
    // The length is taken before the text is moved into the store; after the move the string's
    // size can no longer be relied on.
    const auto length = static_cast<int64_t>(text.size());
    uint32_t handle = 0;
    const bool kept = PlvHandOutText(std::move(text), &record.text, &handle) == KWZ_S_OK;
    record.length = kept ? length : 0;
    record.handle = handle;
    return kept;
}

std::wstring Expanded(const wchar_t* path)
{
    // The expansion is written into a zeroed buffer on the stack, so the text has to be copied
    // into the returned string before the buffer goes out of scope.
    wchar_t buffer[KWZ_EXPANDED_PATH_SIZE] = {};
    _IntExpandPath(path, buffer);
    return buffer;
}

// ---- Books and sheets ---------------------------------------------------------------------

PRESULT MoveSheet(void* p, PLVSHEETMOVE* record)
{
    // With p 0 the sheet is moved by PlvMoveSheet and the record stays as it was. With any other p
    // the sheet is copied to that target, and the record's sheetID changes from the source sheet
    // to the copy, so a host that still needs the source id must keep it elsewhere. A copy that
    // reports no id leaves 0 there.
    const uint32_t target = Id32(p);
    if (target == 0)
        return PlvMoveSheet(record->bookID, record->sheetID, record->index);
    uint32_t copied = 0;
    const PRESULT result = PlvCopySheet(record->bookID, record->sheetID, target, record->index, &copied);
    record->sheetID = copied;
    return result;
}

PRESULT NewSheet(PLVNEWSHEET* record)
{
    // Starts at 0 and is stored whatever the result, so after a failure that reports no id the
    // record holds 0 and not a stale one.
    uint32_t made = 0;
    const PRESULT result = PlvNewSheetFromTemplate(record->bookID, record->title, record->templatePath, &made);
    record->sheetID = made;
    return result;
}

PRESULT BookModified(uint32_t bookID)
{
    IPlvBook* book = FindBook(bookID);
    if (book == nullptr)
        return KWZ_E_NOBOOK;
    // The book's own non-zero state is passed back as the answer, which spares the check of the
    // attachment files. Only a book that looks unchanged goes on to that check.
    if (const uint8_t state = book->IsModified(false); state != 0)
        return state;
    // Attachment copies edited in other applications count as changes of their book.
    if (IPlvOpenAttachmentFileManager* opened = PlvGetEngineInline()->_GetOpenAttachmentFileManager())
        opened->UpdateChangedFiles();
    // Asked a second time because the update of the attachment files may just have marked the book
    // as changed.
    return book->IsModified(false);
}

// 1 when the sheet's history has a step to go back (undo) or forward (redo) to.
PRESULT CanStep(uint32_t bookID, const uint32_t* sheetID, bool undo)
{
    // A missing sheet id, book, sheet or undo manager ends as a null manager and the answer 0, so
    // the host can use the result directly as the enabled state of its undo and redo controls.
    IPlvBook* book = sheetID != nullptr ? FindBook(bookID) : nullptr;
    IPlvSheet* sheet = book != nullptr ? book->GetSheet(*sheetID) : nullptr;
    IPlvUndoManager* manager = sheet != nullptr ? sheet->GetUndoManager() : nullptr;
    if (manager == nullptr)
        return 0;
    return (undo ? manager->IsUndoEmpty() : manager->IsRedoEmpty()) ? 0 : 1;
}

// Answers the id of the book at the path, opening it only when no book in the container has that
// path. The record's bookID is written on success alone.
PRESULT OpenByPath(PLVOPENBYPATH* record)
{
    if (record == nullptr || record->path == nullptr)
        return KWZ_E_POINTER;
    IPlvBookContainer* books = PlvGetEngineInline()->_GetBookContainer();
    if (books == nullptr)
        return KWZ_E_ABORT;
    uint32_t cursor = books->EnumBook();
    while (IPlvBook* book = books->NextBook(cursor)) {
        const wchar_t* path = book->GetPathName();
        // A book not yet given a path is passed over. A match takes one more reference for this
        // caller and is answered as it stands, without reading the file again.
        if (path != nullptr && CommonMain::Util::StringUtil::Ustricmp(path, record->path) == 0) {
            book->AddRef();
            record->bookID = book->GetBookID();
            return KWZ_S_OK;
        }
    }
    IPlvBook* book = books->NewBook();
    if (book == nullptr)
        return KWZ_E_ABORT;
    wchar_t filter[] = L"QDM";
    // A failed open gives up the new book's reference before answering, so no half-opened book is
    // held on to.
    if (!book->Open(record->path, filter, L"")) {
        book->Release();
        return KWZ_E_ABORT;
    }
    // Set only after the open has succeeded; it gives the search above a path to match when the
    // same file is asked for again.
    book->SetPathName(record->path);
    record->bookID = book->GetBookID();
    return KWZ_S_OK;
}

PRESULT CloseBook(uint32_t bookID)
{
    // Unless the application is quitting, the view the user works in leaves any special
    // pointer mode first (a linked document's window goes with its book).
    uint8_t terminating = 0;
    // The flag starts at 0, so a request that writes nothing counts as not quitting and the
    // pointer mode is still ended before the book closes.
    FrameApiDispatcher(PLV_FRAMEAPI_IS_TERMINATING, &terminating, 0);
    if (terminating == 0)
        if (IPlvMapView* view = PlvFindActiveView(0))
            view->_OnModeCommand(nullptr);
    return PlvCloseBook(bookID);
}

// The instance GUID of the parent of the host's topic list's current topic.
PRESULT TopicListParent(_GUID* guid)
{
    // No current topic and a current topic without a parent both answer KWZ_E_ABORT, and the
    // caller's GUID is then left untouched.
    CPlvNeuron* topic = PlvGetScanNeuronTree()._GetCurNeuron();
    CPlvNeuron* parent = topic != nullptr ? topic->_GetParentNeuron() : nullptr;
    if (parent == nullptr)
        return KWZ_E_ABORT;
    *guid = parent->_GetInstUUID();
    return KWZ_S_OK;
}

PRESULT SheetByGUID(PLVSHEETGUID* record)
{
    if (record->sheetUUID == nullptr)
        return KWZ_E_POINTER;
    // Searches the sheets of the whole engine, so the host needs no book id. The record's sheetID
    // is written only when a sheet is found.
    IPlvSheet* sheet = PlvFindSheetByGUID(*record->sheetUUID);
    if (sheet == nullptr)
        return KWZ_E_ABORT;
    record->sheetID = sheet->GetSheetID();
    return KWZ_S_OK;
}

// The title of the topic as the title reader reads it, through a temporary child of the
// controller whose caret goes to the topic, so that the controller's own caret and
// editing stay as they are. KWZ_E_NOVIEW when no child can be made, KWZ_E_ABORT when the
// title cannot be read; the text stays valid until the reader's next read.
PRESULT ReadTitle(IPlvMarker* marker, CPlvNeuron* topic, const wchar_t** title)
{
    // A null marker is treated like a child that could not be made. The child lives only for this
    // one read and must be released on the way out whether or not a title came back.
    IPlvMarker* child = marker != nullptr ? marker->_CreateChildMarker() : nullptr;
    if (child == nullptr)
        return KWZ_E_NOVIEW;
    *title = PlvReadTopicTitle(child, topic);
    child->Release();
    return *title != nullptr ? KWZ_S_OK : KWZ_E_ABORT;
}

PRESULT TopicText(PLVTOPICTEXT* record)
{
    if (record->sheetUUID == nullptr || record->topicGUID == nullptr)
        return KWZ_E_POINTER;
    IPlvSheet* sheet = PlvFindSheetByGUID(*record->sheetUUID);
    CPlvNeuron* topic = sheet != nullptr ? PlvFindTopicByGUID(sheet, *record->topicGUID) : nullptr;
    const wchar_t* title = nullptr;
    // The topic is tested first: it can be non-null only when the sheet was found, which is what
    // allows sheet to be used in the second half. Both failures of ReadTitle come out as
    // KWZ_E_ABORT here, unlike in CentralTitle, which passes them on.
    if (topic == nullptr || ReadTitle(sheet->GetMarker(), topic, &title) != KWZ_S_OK)
        return KWZ_E_ABORT;
    // The record points at the reader's own text and carries no handle, so the host has nothing to
    // release but must copy the text before another title is read, be it by this call or by
    // CentralTitle.
    record->text = title;
    record->length = static_cast<uint32_t>(std::wcslen(title));
    record->sheetID = sheet->GetSheetID();
    return KWZ_S_OK;
}

// Lays out the map of the sheet when it needs it and has its views catch up: 0 once the
// map is up to date, KWZ_E_ABORT without the sheet. The host ignores the answer.
PRESULT LayoutSheet(uint64_t sheetID)
{
    // The portal's window argument carries a sheet id for this call. The cast to the concrete
    // class is needed to reach the root nerve, and a null sheet passes through it as null.
    auto* sheet = dynamic_cast<CPlvSheet*>(PlvFindSheetByID(static_cast<uint32_t>(sheetID)));
    CPlvRootNerve* root = sheet != nullptr ? sheet->_GetRootNerve() : nullptr;
    if (root == nullptr)
        return KWZ_E_ABORT;
    // A map that is already up to date returns here, so repeated calls neither lay it out again
    // nor update its views.
    if (!root->_UpdateRequired())
        return KWZ_S_OK;
    // The order matters: links first, then the layout of the whole map, then the views, which
    // would otherwise update themselves from the old layout.
    root->_UpdateLink();
    PlvMappingTo(root, nullptr, nullptr, false);
    IPlvViewContainer* views = sheet->GetViewContainer();
    const int32_t count = views != nullptr ? views->GetViewCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        IPlvMapView* view = views->_GetViewAt(i);
        if (view == nullptr)
            continue;
        // The layout table grows up to the band of the view's scroll position.
        if (IPlvGridView* grid = view->_GetGridView()) {
            int32_t band = 0;
            int64_t x = 0;
            int64_t y = 0;
            // Called for its effect on the layout table; the band and the position are not read
            // afterwards. It comes before the view's update so that the update meets the grown
            // table.
            grid->_FindViewLayout(band, x, y);
        }
        // The cast gives the null pointer a type and so selects the constructor that takes a
        // nerve; no particular nerve is named as the changed one.
        view->_OnUpdate(CPlvVisualCtx(static_cast<CPlvNerve*>(nullptr)));
    }
    return KWZ_S_OK;
}

// ---- Queries on the controller of a window --------------------------------------------------

IPlvMarker* ActiveMarker(uint64_t windowID)
{
    // Callers of this helper get whatever view PlvFindActiveView picks for the id, and CloseBook
    // even passes it 0. TextEditPending, EndTextEdit, HasSign, TopicRect and TimerStep look the
    // window up with PlvFindViewByWindowID instead, so the two groups need not land on the same
    // view.
    IPlvMapView* view = PlvFindActiveView(windowID);
    return PlvAsMarker(view != nullptr ? view->_GetMarker() : nullptr);
}

PRESULT AxonState(uint64_t windowID, void* p, PLVAXONSTATE* record)
{
    IPlvMarker* marker = ActiveMarker(windowID);
    IKwzAxonManager* manager = PlvGetEngineInline()->GetAxonManager();
    if (marker == nullptr || manager == nullptr)
        return KWZ_E_NOVIEW;
    // Command id and marker travel together, and the same context serves each question below. Only
    // the parts named in wanted are written: with just PLVAXONSTATE_ENABLE set, enable and result
    // change while select keeps the caller's value.
    const tagAxonCtx ctx{Id32(p), marker};
    // Each part is asked with a fresh state so that one answer cannot leak into another;
    // an unknown command keeps the state as made (enabled, not selected).
    if ((record->wanted & PLVAXONSTATE_ENABLE) != 0) {
        CKwzAxonState state(AXON_QUERY_ENABLE);
        manager->UpdateState(&ctx, &state);
        record->enable = state.GetEnable() != 0 ? 1 : 0;
    }
    if ((record->wanted & PLVAXONSTATE_SELECT) != 0) {
        CKwzAxonState state(AXON_QUERY_SELECT);
        manager->UpdateState(&ctx, &state);
        record->select = state.GetSelect() != 0 ? 1 : 0;
    }
    if ((record->wanted & PLVAXONSTATE_TEXT) != 0) {
        CKwzAxonState state(AXON_QUERY_TEXT);
        manager->UpdateState(&ctx, &state);
    }
    record->result = 0;
    return KWZ_S_OK;
}

// The central topic's title, only once the user has written one: a central topic still
// showing its master's default text answers KWZ_E_ABORT.
PRESULT CentralTitle(uint64_t windowID, PLVTOPICTEXT* record)
{
    IPlvMarker* marker = ActiveMarker(windowID);
    if (marker == nullptr)
        return KWZ_E_NOVIEW;
    CPlvRootNerve* root = marker->_GetRootNerve();
    // Each link is looked up only when the one before it exists, and the test below refuses the
    // call before anything null is used. A map master manager of another class counts as missing,
    // because the override question needs the concrete one.
    CPlvNeuron* head = root != nullptr ? root->_GetHeadNeuron() : nullptr;
    CPlvRootNerveCtx* ctx = root != nullptr ? root->_GetRootNerveCtx() : nullptr;
    auto* masters = ctx != nullptr ? dynamic_cast<CPlvMapMasterManager*>(ctx->_GetMapMasterManager()) : nullptr;
    if (head == nullptr || masters == nullptr || !masters->_GetMapMaster()._IsNeuronSubtextOverridden(head))
        return KWZ_E_ABORT;
    const wchar_t* title = nullptr;
    // The reader's answer is passed on, so the host can tell a marker that could not be made
    // (KWZ_E_NOVIEW) from a title that could not be read (KWZ_E_ABORT). The record's sheetID is
    // not written by this call.
    if (const PRESULT read = ReadTitle(marker, head, &title); read != KWZ_S_OK)
        return read;
    record->text = title;
    record->length = static_cast<uint32_t>(std::wcslen(title));
    return KWZ_S_OK;
}

// Every property handler and information observer the controller has made.
constexpr uint32_t kAllHandlers = 0xFFFFFFFF;

// Asks with the same mask that ClearHandlersChange resets with, so a clear covers everything this
// question looks at. The flag is written only when the window has a marker.
PRESULT HandlersChanged(uint64_t windowID, uint8_t* changed)
{
    IPlvMarker* marker = ActiveMarker(windowID);
    if (marker == nullptr)
        return KWZ_E_NOVIEW;
    *changed = marker->_IsHandlersChange(kAllHandlers) ? 1 : 0;
    return KWZ_S_OK;
}

PRESULT ClearHandlersChange(uint64_t windowID)
{
    IPlvMarker* marker = ActiveMarker(windowID);
    if (marker == nullptr)
        return KWZ_E_NOVIEW;
    marker->_ClearHandlersChange(kAllHandlers);
    return KWZ_S_OK;
}

// An integer item of the character properties of the controller's selection.
PRESULT CharShapeItem(uint64_t windowID, void* p, int32_t* value)
{
    IPlvMarker* marker = ActiveMarker(windowID);
    IPlvCharShapeHandler* handler = marker != nullptr ? marker->_GetCharShapeHandler() : nullptr;
    if (handler == nullptr)
        return KWZ_E_NOVIEW;
    const CKwzParameterSet properties(handler->_GetProperties(false), true);
    const uint32_t item = Id32(p);
    // An item the selection's properties do not hold is refused and not read as 0, so a 0 in the
    // caller's value is a property that is really there.
    if (properties.IsEmpty() || !properties.ItemExist(item))
        return KWZ_E_ABORT;
    *value = properties.GetInt(item);
    return KWZ_S_OK;
}

PRESULT Modes(uint64_t windowID, PLVMODES* record)
{
    IPlvMarker* marker = ActiveMarker(windowID);
    IPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    if (range == nullptr)
        return KWZ_E_NOVIEW;
    record->editMode = range->_GetEditMode();
    record->selectionMode = range->_GetSelectionMode();
    return KWZ_S_OK;
}

PRESULT PointerMode(uint64_t windowID, uint32_t* kind)
{
    // A missing marker, view or platform view gives the one answer KWZ_E_NOVIEW and leaves kind
    // alone, so the host must look at the result before it reads the mode.
    IPlvMarker* marker = ActiveMarker(windowID);
    IPlvView* view = marker != nullptr ? marker->_GetView() : nullptr;
    const CPlvViewiOS* platform = view != nullptr ? view->GetViewHandle() : nullptr;
    if (platform == nullptr)
        return KWZ_E_NOVIEW;
    *kind = static_cast<uint32_t>(platform->_GetWaitingModeKind());
    return KWZ_S_OK;
}

// The pointer mode the view waits in ends, as a cancel ends it: nothing inserted, the
// selection kept.
PRESULT EndPointerMode(uint64_t windowID)
{
    IPlvMapView* view = PlvFindActiveView(windowID);
    if (view == nullptr)
        return KWZ_E_NOVIEW;
    // A null mode command is the cancel; CloseBook ends the mode with the same call before a book
    // goes.
    view->_OnModeCommand(nullptr);
    return KWZ_S_OK;
}

PRESULT TextEditPending(uint64_t windowID, uint32_t* pending)
{
    // Without a view the answer is KWZ_E_ABORT, not the KWZ_E_NOVIEW of the queries that go
    // through ActiveMarker; EndTextEdit keeps to the same code.
    IPlvMapView* view = PlvFindViewByWindowID(Window(windowID));
    if (view == nullptr)
        return KWZ_E_ABORT;
    *pending = view->_IsTopicTextEditMode() ? 1 : 0;
    return KWZ_S_OK;
}

PRESULT EndTextEdit(uint64_t windowID)
{
    IPlvMapView* view = PlvFindViewByWindowID(Window(windowID));
    if (view == nullptr)
        return KWZ_E_ABORT;
    view->_SetTopicTextEditMode(false);
    return KWZ_S_OK;
}

PRESULT SelCount(uint64_t windowID, uint32_t* count)
{
    IPlvMarker* marker = ActiveMarker(windowID);
    // The count is reached through the concrete range class, so a range of any other class is
    // answered like a missing one.
    auto* range = marker != nullptr ? dynamic_cast<CPlvRange*>(marker->_GetRange()) : nullptr;
    if (range == nullptr)
        return KWZ_E_NOVIEW;
    *count = static_cast<uint32_t>(range->_GetSelCount());
    return KWZ_S_OK;
}

PRESULT HasSign(uint64_t windowID)
{
    IPlvMapView* view = PlvFindViewByWindowID(Window(windowID));
    IPlvMarker* marker = PlvAsMarker(view != nullptr ? view->_GetMarker() : nullptr);
    IPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    CPlvNeuron* topic = range != nullptr ? range->_GetNeuron() : nullptr;
    if (topic == nullptr)
        return KWZ_E_ABORT;
    // The answer itself is the result: KWZ_S_OK with an icon marker on the caret topic,
    // PLVFAST_E_ABSENT without one. KWZ_E_ABORT is kept for the case that there is no topic to ask
    // about.
    return topic->_GetSoma(PLVCTRLID_ICONMARKER) != nullptr ? KWZ_S_OK : PLVFAST_E_ABSENT;
}

// The caret topic's rectangle in view coordinates, each value narrowed to 32 bits.
PRESULT TopicRect(uint64_t windowID, PLVTOPICRECT* record)
{
    // The row lets a null record through, so it is refused here. The window is tested after
    // narrowing, which means that 0x100000000 is refused just as 0 is.
    if (Window(windowID) == 0 || record == nullptr)
        return KWZ_E_POINTER;
    IPlvMapView* view = PlvFindViewByWindowID(Window(windowID));
    IPlvMarker* marker = PlvAsMarker(view != nullptr ? view->_GetMarker() : nullptr);
    if (marker == nullptr)
        return KWZ_E_NOBOOK;
    IPlvRange* range = marker->_GetRange();
    CPlvNeuron* topic = range != nullptr ? range->_GetNeuron() : nullptr;
    if (topic == nullptr)
        return PLVFAST_E_ABSENT;
    // Filled apart from the caller's record, which is written only once the rectangle is known.
    // The codes tell the stages apart: KWZ_E_NOBOOK without a marker, PLVFAST_E_ABSENT without a
    // topic, KWZ_E_ABORT without a rectangle.
    tagRECT rect{};
    if (!marker->_GetTopicRect(topic, &rect))
        return KWZ_E_ABORT;
    *record = PLVTOPICRECT{static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top),
                           static_cast<int32_t>(rect.right), static_cast<int32_t>(rect.bottom)};
    return KWZ_S_OK;
}

PRESULT TimerStep(uint64_t windowID, void* p)
{
    // Only a missing view is an error. Without a present gesture the tick does nothing and still
    // answers KWZ_S_OK, and a timer other than 30 hovers again without the scroll step.
    IPlvMapView* view = PlvFindViewByWindowID(Window(windowID));
    if (view == nullptr)
        return KWZ_E_ABORT;
    // Timer 30 is the auto-scroll tick: one scroll step and a pointer move.
    if (IPresentGesture* gesture = PlvGetPresentGesture())
        gesture->Rehover(view->_GetPresentCanvas(), Id32(p) == 30);
    return KWZ_S_OK;
}

PRESULT PackedColor(uint64_t windowID, PLVPACKEDCOLOR* record)
{
    // One record serves both ways: packed is read from it and the resolved colour goes into its
    // color field.
    return PlvGetColorOfPackedColor(Window(windowID), record->packed, &record->color);
}

// Always 0: the record gets the two values, 0 and 0 when the selection has no boundary.
PRESULT BoundaryInfo(uint64_t windowID, PLVBOUNDARYINFO* record)
{
    int32_t first = 0;
    int32_t second = 0;
    PlvGetBoundaryInfo(Window(windowID), &first, &second);
    *record = PLVBOUNDARYINFO{first, second};
    return KWZ_S_OK;
}

// The index of the sheet's theme colour scheme among the engine's schemes, -1 when the
// engine holds no scheme of that id.
PRESULT ThemeColorIndex(uint64_t windowID, int32_t* index)
{
    IPlvThemeColorManager* schemes = PlvGetEngineInline()->_GetThemeColorManager();
    uint32_t id = 0;
    // The manager is tested first, then the sheet's scheme id is fetched. An id the engine does
    // not know still answers KWZ_S_OK with an index of -1, so the host must test the index as well
    // as the result.
    if (schemes == nullptr || PlvGetSheetThemeColorID(Window(windowID), &id) != KWZ_S_OK)
        return KWZ_E_ABORT;
    *index = schemes->IndexOfThemeColorID(id);
    return KWZ_S_OK;
}

// The body's answer; a size it gives is turned into pixels of the host's content scale.
PRESULT MapSize(uint64_t windowID, PLVMAPSIZE* record)
{
    int32_t width = 0;
    int32_t height = 0;
    const PRESULT result = PlvGetMapSize(Window(windowID), &width, &height);
    // The top bit of the answer marks a failure, and the host's record then keeps its old
    // contents. Success codes other than 0 still deliver a size.
    if ((static_cast<uint32_t>(result) & 0x80000000u) == 0) {
        // Widened so that a very large map cannot wrap round.
        const auto pixels = [](int32_t units) {
            // Multiplied before divided, so the fraction is dropped once, at the end. Dividing
            // first would turn a map smaller than one inch into 0 pixels.
            return static_cast<uint32_t>(uint64_t{static_cast<uint32_t>(units)} * PLV_CONTENT_PIXELS_PER_INCH /
                                         PLV_ENGINE_UNITS_PER_INCH);
        };
        *record = PLVMAPSIZE{pixels(width), pixels(height)};
    }
    return result;
}

PRESULT Length(void* p, float* value)
{
    // The number in p selects the conversion, which replaces the value in place. An unknown
    // selector leaves the value as it was and still answers KWZ_S_OK.
    switch (reinterpret_cast<uintptr_t>(p)) {
        case PLVLENGTH_TO_USER: *value = PlvLengthToUserUnits(*value); break;
        case PLVLENGTH_FROM_USER: *value = PlvLengthToEngineUnits(*value); break;
        // The same ratio as in MapSize, but in floating point, so fractions of a pixel are kept.
        case PLVLENGTH_TO_PIXELS:
            *value = *value * static_cast<float>(PLV_CONTENT_PIXELS_PER_INCH) /
                     static_cast<float>(PLV_ENGINE_UNITS_PER_INCH);
            break;
        default: break;
    }
    return KWZ_S_OK;
}

// ---- Site options -----------------------------------------------------------------------------

PRESULT GetOption(PLVSITEOPTION* record)
{
    IPlvEngineSite* site = PlvGetEngineInline()->GetSite();
    if (site == nullptr)
        return KWZ_E_ABORT;
    switch (record->kind) {
        case PLVOPTION_STRING: {
            // Stays empty when the site writes nothing, and the site's own answer is not looked
            // at. For this kind the record's value receives the string handle, which the host
            // gives back through PLVFAST_RELEASE_STRING; for the other kinds it is the option
            // itself.
            std::wstring text;
            site->GetStringOption(record->typeID, &text);
            const auto length = static_cast<uint32_t>(text.size());
            const PRESULT result = PlvHandOutText(std::move(text), &record->text, &record->value);
            record->textLength = result == KWZ_S_OK ? length : 0;
            return result;
        }
        case PLVOPTION_FLAG:
        case PLVOPTION_INTEGER: {
            // An option the site does not fill in reads as 0, and so as a cleared flag.
            int32_t value = 0;
            site->GetOption(record->typeID, &value);
            // A flag is set when at least one bit of the mask is: a stored 6 gives 1 under mask 4
            // and 0 under mask 1. An integer is passed on whole and its mask ignored.
            record->value = record->kind == PLVOPTION_FLAG
                                ? ((static_cast<uint32_t>(value) & record->mask) != 0 ? 1 : 0)
                                : static_cast<uint32_t>(value);
            return KWZ_S_OK;
        }
        default: return KWZ_E_POINTER;
    }
}

PRESULT SetOption(const PLVSITEOPTION* record)
{
    IPlvEngineSite* site = PlvGetEngineInline()->GetSite();
    if (site == nullptr)
        return KWZ_E_ABORT;
    bool stored = false;
    switch (record->kind) {
        case PLVOPTION_STRING: stored = site->SetStringOption(record->typeID, record->text); break;
        case PLVOPTION_FLAG: {
            int32_t value = 0;
            // The stored bits must be known before one of them is changed, since writing back from
            // an assumed 0 would clear the other flags kept in the same option.
            if (!site->GetOption(record->typeID, &value))
                return KWZ_E_POINTER;
            const auto bits = static_cast<uint32_t>(value);
            // Any non-zero value sets all bits of the mask, and 0 clears them. With 5 stored,
            // setting mask 2 gives 7 and clearing mask 4 gives 1; bits outside the mask stay.
            const uint32_t changed = record->value != 0 ? bits | record->mask : bits & ~record->mask;
            stored = site->SetOption(record->typeID, static_cast<int32_t>(changed));
            break;
        }
        case PLVOPTION_INTEGER: stored = site->SetOption(record->typeID, static_cast<int32_t>(record->value)); break;
        default: return KWZ_E_POINTER;
    }
    // A site that refuses the value gives the same KWZ_E_POINTER as an unknown kind, so the code
    // alone does not tell the two apart.
    return stored ? KWZ_S_OK : KWZ_E_POINTER;
}

// ---- Views, pictures and lengths --------------------------------------------------------------

PRESULT ExportPicture(uint64_t windowID, const PLVEXPORTSIZE* size, const PLVPATH* path)
{
    // Both arguments are pointers here, p the size limits and q the path, and the row checks
    // neither, so both are tested before use.
    if (size == nullptr || path == nullptr)
        return KWZ_E_POINTER;
    return PlvApiWriteMapImage(PlvGetEngineInline(), Window(windowID), path->path, size->maxWidth, size->maxHeight);
}

PRESULT PictureSize(uint64_t windowID, PLVPICTURESIZE* record)
{
    int32_t width = 0;
    int32_t height = 0;
    PlvGetPictureSize(Window(windowID), &width, &height);
    *record = PLVPICTURESIZE{width, height};
    return KWZ_S_OK;
}

// The picture's file under a handle; without a view, or when the string store refuses the
// text, a null text of length 0.
PRESULT PictureFile(uint64_t windowID, PLVTEXTHANDLE* record)
{
    const wchar_t* text = nullptr;
    uint32_t handle = 0;
    PlvGetPictureFile(Window(windowID), &text, &handle);
    *record = PLVTEXTHANDLE{text, text != nullptr ? static_cast<int64_t>(std::wcslen(text)) : 0, handle};
    return KWZ_S_OK;
}

PRESULT PictureCopy(PLVPICTURECOPY* record)
{
    CPlvEngineMisc* misc = PlvGetEngineInline()->_GetEngineMisc();
    // The string goes in as the picture's path and is handed out afterwards as the text of the
    // copy, so MakePictureCopy is expected to replace it. When no copy is made the answer is still
    // KWZ_S_OK and the fields copy and handle keep what the caller put there, so the host should
    // clear them before the call.
    std::wstring path = record->path != nullptr ? record->path : L"";
    if (misc == nullptr || !misc->MakePictureCopy(path))
        return KWZ_S_OK;
    return PlvHandOutText(std::move(path), &record->copy, &record->handle);
}

PRESULT RemovePictureCopy(const PLVPICTURECOPY* record)
{
    CPlvEngineMisc* misc = PlvGetEngineInline()->_GetEngineMisc();
    // The file is named by the record's path, not by its copy field. The string handle that
    // PictureCopy gave out is not released here and has to go back separately.
    if (misc != nullptr && record->path != nullptr)
        misc->RemovePictureCopy(record->path, true);
    return KWZ_S_OK;
}

// ---- Strings and theme descriptions -------------------------------------------------------------

PRESULT ExpandPath(const wchar_t* path, PLVTEXTHANDLE* record)
{
    // The row does not insist on a record, and the path comes in p, so both are tested here. On
    // success the host owns a handle that it must release.
    if (path == nullptr || record == nullptr)
        return KWZ_E_POINTER;
    return HandOut(Expanded(path), *record) ? KWZ_S_OK : KWZ_E_ABORT;
}

PRESULT ReadTheme(PLVTHEMEDESCRIPTION* record)
{
    CommonMain::XMLite::XMLNode root;
    // A missing path or a file that does not load ends the call before any field of the record is
    // written.
    if (record->path == nullptr || !root.LoadFile(record->path))
        return KWZ_E_ABORT;
    const CommonMain::XMLite::XMLAttr* id = root.GetAttr(L"id");
    // A description without the attribute gets id 0.
    record->id = id != nullptr ? static_cast<uint32_t>(_IntWtoi(id->value)) : 0;
    bool kept = true;
    // A missing child leaves a null text and the length and handle as they were.
    const auto read = [&](const wchar_t* name, bool expand, PLVTEXTHANDLE& out) {
        out.text = nullptr;
        const CommonMain::XMLite::XMLNode* child = root.GetChild(name);
        if (child == nullptr)
            return;
        const wchar_t* value = child->value;
        // HandOut stands before the && on purpose: the other way round, one refused text would
        // keep the later ones from being written at all. A single refusal is still remembered to
        // the end.
        kept = HandOut(expand ? Expanded(value) : std::wstring(value), out) && kept;
    };
    // The two paths may hold variables and are expanded; the keyword is handed out just as it
    // stands in the file.
    read(L"FilePath", true, record->filePath);
    read(L"PreviewPath", true, record->previewPath);
    read(L"Keyword", false, record->keyword);
    // KWZ_E_ABORT does not take back the texts already stored, so the host still has to release
    // the record. As a missing child leaves its handle untouched and ReleaseTheme passes on all
    // three, the handles should be 0 when the record comes in.
    return kept ? KWZ_S_OK : KWZ_E_ABORT;
}

PRESULT ReleaseTheme(const PLVTHEMEDESCRIPTION* record)
{
    // A null record is accepted and nothing is released. The record itself is not changed, so its
    // handles must not be used or released again afterwards.
    if (record != nullptr) {
        PlvReleaseStringHandle(static_cast<uint32_t>(record->previewPath.handle));
        PlvReleaseStringHandle(static_cast<uint32_t>(record->filePath.handle));
        PlvReleaseStringHandle(static_cast<uint32_t>(record->keyword.handle));
    }
    return KWZ_S_OK;
}

template <class Record>
Record* RecordOf(void* q)
{
    // The cast checks nothing: the id alone says which record q points to, so a row and the host
    // must agree on the type.
    return static_cast<Record*>(q);
}

// One row of the fast calls: its id, whether it needs the caller's record (a missing one
// answers KWZ_E_POINTER before the row runs) and what it does.
struct FastCallRow {
    uint64_t id;
    // A row that sets this to false and still uses q has to deal with a null one itself, as
    // CanStep, OpenByPath, TopicRect, ExportPicture, ExpandPath and ReleaseTheme do.
    bool needsRecord;
    // A plain function pointer, so the lambdas in the rows cannot capture anything; all they work
    // on comes through the three arguments or the engine.
    PRESULT (*call)(uint64_t windowID, void* p, void* q);
};

// Rows in ascending id order.
constexpr FastCallRow kRows[] = {
    {PLVFAST_MOVE_SHEET, true, [](uint64_t, void* p, void* q) { return MoveSheet(p, RecordOf<PLVSHEETMOVE>(q)); }},
    {PLVFAST_DELETE_SHEET, true,
     [](uint64_t, void* p, void* q) { return PlvDeleteSheet(Id32(p), *RecordOf<const uint32_t>(q)); }},
    {PLVFAST_NEW_SHEET, true, [](uint64_t, void*, void* q) { return NewSheet(RecordOf<PLVNEWSHEET>(q)); }},
    {PLVFAST_SET_SHEET_TITLE, true,
     [](uint64_t, void*, void* q) {
         const auto* record = RecordOf<const PLVSHEETTITLE>(q);
         return PlvSetSheetTitle(record->bookID, record->title, record->sheetID);
     }},
    {PLVFAST_IMPORT, true,
     [](uint64_t, void*, void* q) {
         const auto* record = RecordOf<const PLVIMPORT>(q);
         // Book id 0 counts as a missing argument, so it is answered like a null path and the
         // import never starts.
         if (record->path == nullptr || record->bookID == 0)
             return KWZ_E_POINTER;
         return PlvImportIntoBook(record->path, record->bookID);
     }},
    {PLVFAST_KEEP_ONE_SHEET, true,
     [](uint64_t, void* p, void* q) { return PlvKeepOneSheet(Id32(p), *RecordOf<const uint32_t>(q)); }},
    {PLVFAST_SET_OPTION, true, [](uint64_t, void*, void* q) { return SetOption(RecordOf<const PLVSITEOPTION>(q)); }},
    {PLVFAST_BOOK_MODIFIED, false, [](uint64_t, void* p, void*) { return BookModified(Id32(p)); }},
    {PLVFAST_CAN_UNDO, false,
     [](uint64_t, void* p, void* q) { return CanStep(Id32(p), RecordOf<const uint32_t>(q), true); }},
    {PLVFAST_CAN_REDO, false,
     [](uint64_t, void* p, void* q) { return CanStep(Id32(p), RecordOf<const uint32_t>(q), false); }},
    {PLVFAST_AXON_STATE, true,
     [](uint64_t window, void* p, void* q) { return AxonState(window, p, RecordOf<PLVAXONSTATE>(q)); }},
    {PLVFAST_MODES, true, [](uint64_t window, void*, void* q) { return Modes(window, RecordOf<PLVMODES>(q)); }},
    {PLVFAST_PACKED_COLOR, true,
     [](uint64_t window, void*, void* q) { return PackedColor(window, RecordOf<PLVPACKEDCOLOR>(q)); }},
    {PLVFAST_TOPIC_LIST_PARENT, true, [](uint64_t, void*, void* q) { return TopicListParent(RecordOf<_GUID>(q)); }},
    {PLVFAST_SHEET_BY_GUID, true, [](uint64_t, void*, void* q) { return SheetByGUID(RecordOf<PLVSHEETGUID>(q)); }},
    {PLVFAST_TOPIC_TEXT, true, [](uint64_t, void*, void* q) { return TopicText(RecordOf<PLVTOPICTEXT>(q)); }},
    {PLVFAST_OPEN_BY_PATH, false, [](uint64_t, void*, void* q) { return OpenByPath(RecordOf<PLVOPENBYPATH>(q)); }},
    {PLVFAST_CLOSE_BOOK, false, [](uint64_t, void* p, void*) { return CloseBook(Id32(p)); }},
    {PLVFAST_GO_TO_TOPIC, false, [](uint64_t, void*, void* q) { return PlvGoToTopic(static_cast<const wchar_t*>(q)); }},
    {PLVFAST_START_TEXT_EDIT, false,
     [](uint64_t window, void*, void*) { return PlvStartTopicTextEdit(Window(window)); }},
    {PLVFAST_GET_OPTION, true, [](uint64_t, void*, void* q) { return GetOption(RecordOf<PLVSITEOPTION>(q)); }},
    {PLVFAST_RELEASE_STRING, false, [](uint64_t, void* p, void*) { return PlvReleaseStringHandle(Id32(p)); }},
    {PLVFAST_SUSPEND_UNDO, false,
     [](uint64_t window, void* p, void*) { return PlvSuspendUndoRecord(Window(window), p != nullptr); }},
    {PLVFAST_HANDLERS_CHANGED, true,
     [](uint64_t window, void*, void* q) { return HandlersChanged(window, RecordOf<uint8_t>(q)); }},
    {PLVFAST_CLEAR_HANDLERS_CHANGE, false, [](uint64_t window, void*, void*) { return ClearHandlersChange(window); }},
    {PLVFAST_PICTURE_SIZE, true,
     [](uint64_t window, void*, void* q) { return PictureSize(window, RecordOf<PLVPICTURESIZE>(q)); }},
    {PLVFAST_PICTURE_FILE, true,
     [](uint64_t window, void*, void* q) { return PictureFile(window, RecordOf<PLVTEXTHANDLE>(q)); }},
    {PLVFAST_LENGTH, true, [](uint64_t, void* p, void* q) { return Length(p, RecordOf<float>(q)); }},
    {PLVFAST_MAKE_PICTURE_COPY, true,
     [](uint64_t, void*, void* q) { return PictureCopy(RecordOf<PLVPICTURECOPY>(q)); }},
    {PLVFAST_REMOVE_PICTURE_COPY, true,
     [](uint64_t, void*, void* q) { return RemovePictureCopy(RecordOf<const PLVPICTURECOPY>(q)); }},
    {PLVFAST_BOUNDARY_INFO, true,
     [](uint64_t window, void*, void* q) { return BoundaryInfo(window, RecordOf<PLVBOUNDARYINFO>(q)); }},
    {PLVFAST_CHAR_SHAPE_ITEM, true,
     [](uint64_t window, void* p, void* q) { return CharShapeItem(window, p, RecordOf<int32_t>(q)); }},
    {PLVFAST_CENTRAL_TITLE, true,
     [](uint64_t window, void*, void* q) { return CentralTitle(window, RecordOf<PLVTOPICTEXT>(q)); }},
    {PLVFAST_TIMER, false, [](uint64_t window, void* p, void*) { return TimerStep(window, p); }},
    {PLVFAST_HAS_SIGN, false, [](uint64_t window, void*, void*) { return HasSign(window); }},
    {PLVFAST_EXPORT_PICTURE, false,
     [](uint64_t window, void* p, void* q) {
         return ExportPicture(window, static_cast<const PLVEXPORTSIZE*>(p), RecordOf<const PLVPATH>(q));
     }},
    {PLVFAST_MAP_SIZE, true, [](uint64_t window, void*, void* q) { return MapSize(window, RecordOf<PLVMAPSIZE>(q)); }},
    {PLVFAST_PAINT_MAP, false,
     [](uint64_t window, void* p, void*) {
         // Here p is a real pointer to the graphics context to paint into, so it is cast and must
         // not be narrowed by Id32.
         return PlvApiPaintMapToContext(PlvGetEngineInline(), Window(window), static_cast<CGraphicsContext*>(p));
     }},
    {PLVFAST_DESTROY_VIEW, false, [](uint64_t window, void*, void*) { return PlvDestroyWindowView(Window(window)); }},
    {PLVFAST_THEME_COLOR_INDEX, true,
     [](uint64_t window, void*, void* q) { return ThemeColorIndex(window, RecordOf<int32_t>(q)); }},
    {PLVFAST_LAYOUT_SHEET, false, [](uint64_t sheet, void*, void*) { return LayoutSheet(sheet); }},
    {PLVFAST_TOPIC_RECT, false,
     [](uint64_t window, void*, void* q) { return TopicRect(window, RecordOf<PLVTOPICRECT>(q)); }},
    {PLVFAST_CARET_KIND, true,
     [](uint64_t window, void*, void* q) { return PlvGetCaretKind(Window(window), RecordOf<uint32_t>(q)); }},
    {PLVFAST_SEL_COUNT, true, [](uint64_t window, void*, void* q) { return SelCount(window, RecordOf<uint32_t>(q)); }},
    {PLVFAST_MILLIMETRES, true,
     [](uint64_t, void*, void* q) {
         // Converted in place by a factor of 283.465: a value of 2 becomes 566.93. The row gives
         // no way back.
         float& value = *RecordOf<float>(q);
         value = value * 283465.0F / 1000.0F;
         return KWZ_S_OK;
     }},
    {PLVFAST_EXPAND_PATH, false,
     [](uint64_t, void* p, void* q) { return ExpandPath(static_cast<const wchar_t*>(p), RecordOf<PLVTEXTHANDLE>(q)); }},
    {PLVFAST_READ_THEME, true, [](uint64_t, void*, void* q) { return ReadTheme(RecordOf<PLVTHEMEDESCRIPTION>(q)); }},
    {PLVFAST_RELEASE_THEME, false,
     [](uint64_t, void*, void* q) { return ReleaseTheme(RecordOf<const PLVTHEMEDESCRIPTION>(q)); }},
    {PLVFAST_POINTER_MODE, true,
     [](uint64_t window, void*, void* q) { return PointerMode(window, RecordOf<uint32_t>(q)); }},
    {PLVFAST_END_POINTER_MODE, false, [](uint64_t window, void*, void*) { return EndPointerMode(window); }},
    {PLVFAST_TEXT_EDIT_PENDING, true,
     [](uint64_t window, void*, void* q) { return TextEditPending(window, RecordOf<uint32_t>(q)); }},
    {PLVFAST_END_TEXT_EDIT, false, [](uint64_t window, void*, void*) { return EndTextEdit(window); }},
    {PLVFAST_UNDO_STEP, false,
     [](uint64_t window, void* p, void*) { return PlvUndoStep(Window(window), p != nullptr); }},
};

// The search looks for a neighbouring pair whose first id is not smaller than the second; reaching
// the end means there is none. Ids 3, 7, 7 would stop at the equal pair and fail the build.
// FindRow depends on this, because a binary search over unsorted rows could miss an id that is
// present.
static_assert(std::adjacent_find(std::begin(kRows), std::end(kRows),
                                 [](const FastCallRow& a, const FastCallRow& b) { return a.id >= b.id; }) ==
                  std::end(kRows),
              "the rows must stand in ascending id order, each id once");

const FastCallRow* FindRow(uint64_t id)
{
    // The search stops at the first row whose id is not below the wanted one, which need not be a
    // match, hence the comparison afterwards. With ids 3, 7 and 9, asking for 5 stops at 7 and
    // gives null, and asking for 10 reaches the end, which must not be read.
    const auto* row = std::lower_bound(std::begin(kRows), std::end(kRows), id,
                                       [](const FastCallRow& entry, uint64_t wanted) { return entry.id < wanted; });
    return row != std::end(kRows) && row->id == id ? row : nullptr;
}

}  // namespace

// Walks the sheets of the engine and returns the first with that GUID, or null without an engine
// or a match. No reference is added here, so the caller has none to release.
IPlvSheet* PlvFindSheetByGUID(const _GUID& uuid)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvSheetContainer* sheets = engine != nullptr ? engine->_GetSheetContainer() : nullptr;
    if (sheets == nullptr)
        return nullptr;
    uint32_t cursor = sheets->EnumSheet();
    while (IPlvSheet* sheet = sheets->NextSheet(cursor))
        if (sheet->GetSheetUUID() == uuid)
            return sheet;
    return nullptr;
}

// The same walk by numeric id, used where the host names a sheet by its number, as LayoutSheet
// does.
IPlvSheet* PlvFindSheetByID(uint32_t sheetID)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvSheetContainer* sheets = engine != nullptr ? engine->_GetSheetContainer() : nullptr;
    if (sheets == nullptr)
        return nullptr;
    uint32_t cursor = sheets->EnumSheet();
    while (IPlvSheet* sheet = sheets->NextSheet(cursor))
        if (sheet->GetSheetID() == sheetID)
            return sheet;
    return nullptr;
}

CPlvNeuron* PlvFindTopicByGUID(IPlvSheet* sheet, const _GUID& guid)
{
    // An all-zero GUID names no topic and is refused before the search, so it cannot match a topic
    // whose own id is still blank.
    if (sheet == nullptr || guid == _GUID{})
        return nullptr;
    IPlvMarker* marker = sheet->GetMarker();
    // The search starts from a marker. The sheet's own is used when there is one; otherwise one is
    // made for this search and released after it. Only the one made here may be released, as the
    // sheet's own does not belong to this function.
    IPlvMarker* made = marker == nullptr ? sheet->CreateMarker() : nullptr;
    if (marker == nullptr)
        marker = made;
    CPlvNeuron* found = marker != nullptr ? PlvFindMapTopicByGUID(marker, guid) : nullptr;
    if (made != nullptr)
        made->Release();
    return found;
}

// The marker must not be null, as it is used at once; PlvFindTopicByGUID tests it before calling.
// A map without a root nerve gives null.
CPlvNeuron* PlvFindMapTopicByGUID(IPlvMarker* marker, const _GUID& guid)
{
    // Every branch container of the map keeps its topics by instance GUID.
    for (CPlvNerve* nerve = marker->_GetRootNerve(); nerve != nullptr; nerve = nerve->_GetNextNerve())
        if (CPlvNeuron* topic = nerve->_GetNeuronWithInstID(guid))
            return topic;
    return nullptr;
}

bool PlvGetPrintInfoXML(uint32_t bookID, const wchar_t** text, uint32_t* handle)
{
    if (text == nullptr || handle == nullptr)
        return false;
    *text = nullptr;
    *handle = 0;
    // Supplies the two functions that translate between a book and the print set. Either may be
    // null, which is why fill is tested here and apply in PlvSetPrintInfoXML before use.
    const PLVPRINTINFOTABLE& panel = PlvPrintInfoProc::Get();
    IPlvBook* book = PlvGetEngineInline() != nullptr ? FindBook(bookID) : nullptr;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PRINT_INFO), false);
    CKwzStringW xml;
    // Each step runs only if the one before it succeeded: the book fills the new set, then the set
    // becomes XML. Both outputs were cleared earlier, so a failure at any step leaves a null text
    // and handle 0.
    if (panel.fill == nullptr || book == nullptr || set.IsEmpty() || !panel.fill(book, set) ||
        !PlvParameterSetToXMLString(set, xml))
        return false;
    const wchar_t* characters = xml;
    // Copied by the counted length while xml is still alive. The function is true only when the
    // store has kept the text, and the caller then has a handle to release.
    return PlvHandOutText(std::wstring(characters, static_cast<size_t>(xml.GetLength())), text, handle) == KWZ_S_OK;
}

bool PlvSetPrintInfoXML(uint32_t bookID, const wchar_t* text)
{
    const PLVPRINTINFOTABLE& panel = PlvPrintInfoProc::Get();
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvBook* book = engine != nullptr ? FindBook(bookID) : nullptr;
    CKwzParameterSet set;
    // The engine is used in the last condition without a test of its own, because a book can only
    // have been found through a running engine; that condition must stay behind the one on the
    // book. Text that does not parse into a set ends here, before the book is touched.
    if (panel.apply == nullptr || book == nullptr || text == nullptr ||
        !PlvParameterSetFromXMLString(text, set, engine->_GetBinDataManager()))
        return false;
    // Another kind of set would be read in the panel's numbering as what it is not.
    return set.GetSetID() == PLVSET_PRINT_INFO && panel.apply(book, set);
}

PRESULT PlvFastCall(uint64_t id, uint64_t windowID, void* p, void* q)
{
    // The row functions use the engine pointer without testing it again, so this check must stay
    // ahead of the lookup and the call. It also decides the order of the answers: with no engine
    // running, even an unknown id gets KWZ_E_ABORT and not KWZ_E_FAIL.
    if (PlvGetEngineInline() == nullptr)
        return KWZ_E_ABORT;
    const FastCallRow* row = FindRow(id);
    if (row == nullptr)
        return KWZ_E_FAIL;
    if (row->needsRecord && q == nullptr)
        return KWZ_E_POINTER;
    // The row's answer goes back unchanged. It is not an error code for every id: the undo and
    // redo queries give 0 or 1, and BookModified gives the book's state.
    return row->call(windowID, p, q);
}
