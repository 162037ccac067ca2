/*
 * Answers the host's numbered calls into the engine: PlvFastCall picks a helper by id, and the
 * helper finds the book, sheet or view and writes the outcome into the caller's record. What the
 * window id and the two pointers mean depends on the call id. Many helpers use the engine and
 * their record unchecked, relying on PlvFastCall having tested both first. Text leaves either
 * under a string-store handle, which the caller gives back through a release call, or as a pointer
 * into the shared title reader, which the next read replaces.
 */
#include "engine/shell/PlvFastCall.h"

#include <cwchar>
#include <string>

#include "drawing/IPresentGesture.h"
#include "drawing/PlvPresentFacade.h"
#include "engine/book/CPlvBookPrintInfo.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/CPlvRange.h"
#include "engine/shell/CPlvEngineMisc.h"
#include "engine/shell/CPlvSomaReaderHelper.h"
#include "engine/shell/CPlvVisualCtx.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/shell/PlvBookServices.h"
#include "engine/shell/PlvEnginePortal.h"
#include "engine/shell/PlvHostTexts.h"
#include "engine/shell/PlvItemReaderServices.h"
#include "engine/shell/PlvMapOutputCalls.h"
#include "engine/shell/PlvParameterSetBridge.h"
#include "engine/shell/PlvSelectionServices.h"
#include "engine/shell/StringMapHandler.h"
#include "engine/styles/CPlvMapMaster.h"
#include "engine/styles/CPlvMapMasterManager.h"
#include "engine/styles/IPlvThemeColorManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/view/IPlvGridView.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvOpenAttachmentFileManager.h"
#include "engine/view/IPlvViewContainer.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzPathVar.h"
#include "foundation/KwzStrUtil.h"
#include "params/CKwzAxonState.h"
#include "params/CKwzParameterSet.h"
#include "params/IKwzAxon.h"
#include "params/IKwzAxonManager.h"
#include "params/IKwzParameterSet.h"
#include "params/XMLite.h"

namespace {

// Keeps the low 32 bits of the id, going through the unsigned type first: 0x100000005 becomes 5,
// and 0xFFFFFFFF becomes -1.
int32_t Window(uint64_t windowID)
{
    return static_cast<int32_t>(static_cast<uint32_t>(windowID));
}

// For calls whose pointer argument carries a number instead of an address. The low 32 bits are the
// number, and the pointer must not be dereferenced.
uint32_t Id32(void* p)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

// Null stands for a missing engine, a missing container and a book that was not found alike, so
// callers cannot tell these apart.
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
    // Taken before the text is moved away, since the moved-from string no longer has a dependable
    // size.
    const auto length = static_cast<int64_t>(text.size());
    uint32_t handle = 0;
    const bool kept = PlvHandOutText(std::move(text), &record.text, &handle) == KWZ_S_OK;
    record.length = kept ? length : 0;
    record.handle = handle;
    return kept;
}

std::wstring Expanded(const wchar_t* path)
{
    // Starts zeroed, so that the result is an empty string if the expansion writes nothing.
    wchar_t buffer[KWZ_EXPANDED_PATH_SIZE] = {};
    _IntExpandPath(path, buffer);
    return buffer;
}

// ---- Books and sheets ---------------------------------------------------------------------

PRESULT MoveSheet(void* p, PLVSHEETMOVE* record)
{
    // Here p is the id of the target book. 0 asks for a move inside the record's own book, and
    // another value asks for a copy into that book at the given index.
    const uint32_t target = Id32(p);
    if (target == 0)
        return PlvMoveSheet(record->bookID, record->sheetID, record->index);
    uint32_t copied = 0;
    const PRESULT result = PlvCopySheet(record->bookID, record->sheetID, target, record->index, &copied);
    // The record's sheet id is input and output: it named the source and now names the copy. It is
    // overwritten on failure too, with 0 if no id was delivered, so a caller that still needs the
    // source id must keep its own.
    record->sheetID = copied;
    return result;
}

// The new sheet's id goes into the record whatever the result is. It is 0 when the template call
// delivers none.
PRESULT NewSheet(PLVNEWSHEET* record)
{
    uint32_t made = 0;
    const PRESULT result = PlvNewSheetFromTemplate(record->bookID, record->title, record->templatePath, &made);
    record->sheetID = made;
    return result;
}

// The answer shares one number between two meanings: KWZ_E_NOBOOK for an unknown book, otherwise
// the book's own modified state, where 0 means unchanged.
PRESULT BookModified(uint32_t bookID)
{
    IPlvBook* book = FindBook(bookID);
    if (book == nullptr)
        return KWZ_E_NOBOOK;
    // A book that already reports changes is answered at once. The attachment copies are looked at
    // only for an unchanged book, which is then asked a second time because that look may have
    // changed its state.
    if (const uint8_t state = book->IsModified(false); state != 0)
        return state;
    // Attachment copies edited in other applications count as changes of their book.
    if (IPlvOpenAttachmentFileManager* opened = PlvGetEngineInline()->_GetOpenAttachmentFileManager())
        opened->UpdateChangedFiles();
    return book->IsModified(false);
}

// 1 when the sheet's history has a step to go back (undo) or forward (redo) to.
PRESULT CanStep(uint32_t bookID, const uint32_t* sheetID, bool undo)
{
    // A null sheet id, an unknown book or sheet and a sheet without a history all end in 0, the
    // same answer as an empty history, so no error code comes out of this query.
    IPlvBook* book = sheetID != nullptr ? FindBook(bookID) : nullptr;
    IPlvSheet* sheet = book != nullptr ? book->GetSheet(*sheetID) : nullptr;
    IPlvUndoManager* manager = sheet != nullptr ? sheet->GetUndoManager() : nullptr;
    if (manager == nullptr)
        return 0;
    return (undo ? manager->IsUndoEmpty() : manager->IsRedoEmpty()) ? 0 : 1;
}

// Opens a book by path, or finds the one already open under it. On success the book id is in the
// record and a reference on the book is left standing for the caller; on failure the record is not
// changed.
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
        if (path != nullptr && CommonMain::Util::StringUtil::Ustricmp(path, record->path) == 0) {
            // The book was already there, so this call adds a reference of its own. Without it, a
            // caller closing its book would use up a reference that belongs to whoever opened it
            // first.
            book->AddRef();
            record->bookID = book->GetBookID();
            return KWZ_S_OK;
        }
    }
    IPlvBook* book = books->NewBook();
    if (book == nullptr)
        return KWZ_E_ABORT;
    wchar_t filter[] = L"QDM";
    if (!book->Open(record->path, filter, L"")) {
        // A book that could not be opened is given up here. On success there is no release,
        // because the reference from NewBook then stays with the caller.
        book->Release();
        return KWZ_E_ABORT;
    }
    // Set only after the open succeeded. The loop above compares these path names, so this is what
    // lets a later call for the same path find this book instead of opening it twice.
    book->SetPathName(record->path);
    record->bookID = book->GetBookID();
    return KWZ_S_OK;
}

// Only the UUID pointer inside the record is checked here. The sheet id is written on success
// alone and keeps its old value when no sheet matches.
PRESULT SheetByGUID(PLVSHEETGUID* record)
{
    if (record->sheetUUID == nullptr)
        return KWZ_E_POINTER;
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
    IPlvMarker* child = marker != nullptr ? marker->_CreateChildMarker() : nullptr;
    if (child == nullptr)
        return KWZ_E_NOVIEW;
    bool read = false;
    if (IPlvRange* range = child->_GetRange()) {
        CPlvTopicPos2 at;
        // The position names the topic through the container that holds it, with offset 0, and the
        // caret then goes to the beginning of the text list. Only the child's range is moved.
        at._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
        at._SetCaretBeginList();
        range->_SetTopicPos(&at, 0);
        read = PlvGetTitleReader()._ReadTitle(child);
    }
    // Released whether or not the read worked. The text survives this because it is fetched from
    // the title reader, not from the child.
    child->Release();
    *title = PlvGetTitleReader()._GetText();
    // The title pointer has been written even when the read failed, so callers must go by this
    // result and not by the pointer.
    return read ? KWZ_S_OK : KWZ_E_ABORT;
}

// Finds the sheet by UUID, then the topic inside it by GUID, and reads the title through the
// sheet's own controller, so no window is needed. Failures after the pointer check, a missing
// controller included, answer KWZ_E_ABORT and leave the record as it was.
PRESULT TopicText(PLVTOPICTEXT* record)
{
    if (record->sheetUUID == nullptr || record->topicGUID == nullptr)
        return KWZ_E_POINTER;
    IPlvSheet* sheet = PlvFindSheetByGUID(*record->sheetUUID);
    CPlvNeuron* topic = sheet != nullptr ? PlvFindTopicByGUID(sheet, *record->topicGUID) : nullptr;
    const wchar_t* title = nullptr;
    if (topic == nullptr || ReadTitle(sheet->GetMarker(), topic, &title) != KWZ_S_OK)
        return KWZ_E_ABORT;
    // The text comes without a handle: it belongs to the title reader, and the host has to copy it
    // before another title is read. The length counts characters without the terminator.
    record->text = title;
    record->length = static_cast<uint32_t>(std::wcslen(title));
    record->sheetID = sheet->GetSheetID();
    return KWZ_S_OK;
}

// Lays out the map of the sheet when it needs it and has its views catch up; the host
// ignores the answer, which is always KWZ_E_ABORT.
PRESULT LayoutSheet(uint64_t sheetID)
{
    // The layout calls need the concrete sheet class. A sheet of another class gives null here and
    // is treated like an unknown id.
    auto* sheet = dynamic_cast<CPlvSheet*>(PlvFindSheetByID(static_cast<uint32_t>(sheetID)));
    CPlvRootNerve* root = sheet != nullptr ? sheet->_GetRootNerve() : nullptr;
    // A map that is up to date is left alone, and its views are not notified either.
    if (root == nullptr || !root->_UpdateRequired())
        return KWZ_E_ABORT;
    // Links are updated first, then the map is laid out, and only then do the views hear of it, so
    // that they pick up the finished layout.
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
            // The call is made for its effect on the layout table; the band and the two offsets it
            // returns are not used.
            grid->_FindViewLayout(band, x, y);
        }
        // The cast gives the null a type, so that the context is built by the constructor taking a
        // CPlvNerve pointer. No single branch is named as the changed one.
        view->_OnUpdate(CPlvVisualCtx(static_cast<CPlvNerve*>(nullptr)));
    }
    return KWZ_E_ABORT;
}

// ---- Queries on the controller of a window --------------------------------------------------

IPlvMarker* ActiveMarker(uint64_t windowID)
{
    // Null when there is no such view. The helpers that start from here then answer KWZ_E_NOVIEW.
    IPlvMapView* view = PlvFindActiveView(windowID);
    return view != nullptr ? view->_GetMarker() : nullptr;
}

PRESULT AxonState(uint64_t windowID, void* p, PLVAXONSTATE* record)
{
    IPlvMarker* marker = ActiveMarker(windowID);
    IKwzAxonManager* manager = PlvGetEngineInline()->GetAxonManager();
    if (marker == nullptr || manager == nullptr)
        return KWZ_E_NOVIEW;
    // Here p is the command id. Together with the controller it forms the context in which the
    // command's state is asked.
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
    CPlvNeuron* head = root != nullptr ? root->_GetHeadNeuron() : nullptr;
    CPlvRootNerveCtx* ctx = root != nullptr ? root->_GetRootNerveCtx() : nullptr;
    // The test for overridden text exists only on the concrete master manager. A manager of
    // another class gives null and ends in KWZ_E_ABORT, like a map without a central topic.
    auto* masters = ctx != nullptr ? dynamic_cast<CPlvMapMasterManager*>(ctx->_GetMapMasterManager()) : nullptr;
    if (head == nullptr || masters == nullptr || !masters->_GetMapMaster()._IsNeuronSubtextOverridden(head))
        return KWZ_E_ABORT;
    const wchar_t* title = nullptr;
    // The reader's own code is passed on, so KWZ_E_NOVIEW can also mean that no child controller
    // could be made.
    if (const PRESULT read = ReadTitle(marker, head, &title); read != KWZ_S_OK)
        return read;
    // As with TopicText, the text belongs to the title reader and holds until its next read. The
    // record's sheet id is not filled in here.
    record->text = title;
    record->length = static_cast<uint32_t>(std::wcslen(title));
    return KWZ_S_OK;
}

PRESULT Modes(uint64_t windowID, PLVMODES* record)
{
    IPlvMarker* marker = ActiveMarker(windowID);
    IPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    if (range == nullptr)
        return KWZ_E_NOVIEW;
    // Both modes come from the same range, so they describe one and the same selection.
    record->editMode = range->_GetEditMode();
    record->selectionMode = range->_GetSelectionMode();
    return KWZ_S_OK;
}

PRESULT SelCount(uint64_t windowID, uint32_t* count)
{
    IPlvMarker* marker = ActiveMarker(windowID);
    // The count is asked of the concrete range class. A range of another class is answered like a
    // missing view, with KWZ_E_NOVIEW, and the count is not written.
    auto* range = marker != nullptr ? dynamic_cast<CPlvRange*>(marker->_GetRange()) : nullptr;
    if (range == nullptr)
        return KWZ_E_NOVIEW;
    *count = static_cast<uint32_t>(range->_GetSelCount());
    return KWZ_S_OK;
}

// Three answers are possible: KWZ_S_OK when the selection's topic carries an icon marker,
// PLVFAST_E_ABSENT when it has none, and KWZ_E_ABORT when there is no view or no topic to ask
// about.
PRESULT HasSign(uint64_t windowID)
{
    IPlvMapView* view = PlvFindViewByWindowID(Window(windowID));
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    IPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    CPlvNeuron* topic = range != nullptr ? range->_GetNeuron() : nullptr;
    if (topic == nullptr)
        return KWZ_E_ABORT;
    return topic->_GetSoma(PLVCTRLID_ICONMARKER) != nullptr ? KWZ_S_OK : PLVFAST_E_ABSENT;
}

// Here p is the timer's number. Other timers also reach the gesture object, with the scroll flag
// false, and a missing gesture object still counts as success once the view is found.
PRESULT TimerStep(uint64_t windowID, void* p)
{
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
    // The packed colour is read from the record and the result goes back into the same record. The
    // window is passed along because the colour is resolved for that window.
    return PlvGetColorOfPackedColor(Window(windowID), record->packed, &record->color);
}

// Always 0: the record gets the two values, 0 and 0 when the selection has no boundary.
PRESULT BoundaryInfo(uint64_t windowID, PLVBOUNDARYINFO* record)
{
    int32_t first = 0;
    int32_t second = 0;
    // The call's own result is not looked at. Both values start at 0, and that is what the record
    // receives if nothing is written to them.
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
    // The window leads to the scheme id of its sheet, and the id then leads to the index. A scheme
    // the engine does not hold still ends in KWZ_S_OK with -1, so callers must test the index as
    // well as the result.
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
    // The top bit marks a failure, as in an HRESULT: 0x80004005 counts as failed, while 0 and 1
    // both count as answers with a size. On failure the record is not touched.
    if ((static_cast<uint32_t>(result) & 0x80000000u) == 0) {
        // Widened so that a very large map cannot wrap round.
        const auto pixels = [](int32_t units) {
            // The product is formed in 64 bits and divided afterwards, so fractions of a pixel are
            // cut off. Dividing first would lose far more.
            return static_cast<uint32_t>(uint64_t{static_cast<uint32_t>(units)} * PLV_CONTENT_PIXELS_PER_INCH /
                                         PLV_ENGINE_UNITS_PER_INCH);
        };
        *record = PLVMAPSIZE{pixels(width), pixels(height)};
    }
    return result;
}

// Here p is not a pointer but the choice of conversion. The value is converted in place, and an
// unknown choice leaves it unchanged and still answers KWZ_S_OK.
PRESULT Length(void* p, float* value)
{
    switch (reinterpret_cast<uintptr_t>(p)) {
        case PLVLENGTH_TO_USER: *value = PlvLengthToUserUnits(*value); break;
        case PLVLENGTH_FROM_USER: *value = PlvLengthToEngineUnits(*value); break;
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
            std::wstring text;
            // The site's answer is not checked: a setting it does not keep as text leaves the
            // string empty, and that empty text is handed out like any other.
            site->GetStringOption(record->typeID, &text);
            const auto length = static_cast<uint32_t>(text.size());
            // For a text setting the value field receives the string handle, which the caller
            // later passes to the release call.
            const PRESULT result = PlvHandOutText(std::move(text), &record->text, &record->value);
            record->textLength = result == KWZ_S_OK ? length : 0;
            return result;
        }
        case PLVOPTION_FLAG:
        case PLVOPTION_INTEGER: {
            int32_t value = 0;
            // A setting the site does not keep reads as 0 with KWZ_S_OK, because the value starts
            // at 0 and the site leaves it unchanged.
            site->GetOption(record->typeID, &value);
            // A flag is 1 when at least one bit of the mask is set: a stored 6 gives 1 for mask 2
            // and 0 for mask 1. The integer kind ignores the mask.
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
            // The other bits of the setting have to be known before one is changed. If they cannot
            // be read, nothing is written, since starting from 0 would clear them.
            if (!site->GetOption(record->typeID, &value))
                return KWZ_E_POINTER;
            const auto bits = static_cast<uint32_t>(value);
            // Only the bits of the mask change: a stored 5 becomes 7 when mask 2 is switched on,
            // and 1 when mask 4 is switched off.
            const uint32_t changed = record->value != 0 ? bits | record->mask : bits & ~record->mask;
            stored = site->SetOption(record->typeID, static_cast<int32_t>(changed));
            break;
        }
        case PLVOPTION_INTEGER: stored = site->SetOption(record->typeID, static_cast<int32_t>(record->value)); break;
        default: return KWZ_E_POINTER;
    }
    // A site that refuses the setting gives the same code as an unknown kind; only a missing site
    // is told apart, by KWZ_E_ABORT.
    return stored ? KWZ_S_OK : KWZ_E_POINTER;
}

// ---- Views, pictures and lengths --------------------------------------------------------------

PRESULT ExportPicture(uint64_t windowID, const PLVEXPORTSIZE* size, const PLVPATH* path)
{
    // This call takes two records, the size limits in p and the path in q. PlvFastCall tests
    // neither for it, so both are tested here.
    if (size == nullptr || path == nullptr)
        return KWZ_E_POINTER;
    return PlvApiWriteMapImage(PlvGetEngineInline(), Window(windowID), path->path, size->maxWidth, size->maxHeight);
}

PRESULT PictureSize(uint64_t windowID, PLVPICTURESIZE* record)
{
    int32_t width = 0;
    int32_t height = 0;
    // The result is not looked at, so a picture that yields no size is reported as 0 by 0 with
    // KWZ_S_OK.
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
    // The length is not delivered with the text, so it is counted afterwards, and only when there
    // is a text.
    PlvGetPictureFile(Window(windowID), &text, &handle);
    *record = PLVTEXTHANDLE{text, text != nullptr ? static_cast<int64_t>(std::wcslen(text)) : 0, handle};
    return KWZ_S_OK;
}

PRESULT PictureCopy(PLVPICTURECOPY* record)
{
    CPlvEngineMisc* misc = PlvGetEngineInline()->_GetEngineMisc();
    std::wstring path = record->path != nullptr ? record->path : L"";
    // The path goes in as the source and, when a copy was made, is handed out below as the path of
    // the copy. When none was made the answer is still KWZ_S_OK, with the copy and handle fields
    // untouched, so a caller should clear them beforehand to notice.
    if (misc == nullptr || !misc->MakePictureCopy(path))
        return KWZ_S_OK;
    return PlvHandOutText(std::move(path), &record->copy, &record->handle);
}

// Takes the path field of the record, not the copy field. A null path or a missing helper object
// is passed over, and the answer is KWZ_S_OK in every case.
PRESULT RemovePictureCopy(const PLVPICTURECOPY* record)
{
    CPlvEngineMisc* misc = PlvGetEngineInline()->_GetEngineMisc();
    if (misc != nullptr && record->path != nullptr)
        misc->RemovePictureCopy(record->path, true);
    return KWZ_S_OK;
}

// ---- Strings and theme descriptions -------------------------------------------------------------

PRESULT ExpandPath(const wchar_t* path, PLVTEXTHANDLE* record)
{
    if (path == nullptr || record == nullptr)
        return KWZ_E_POINTER;
    // The record gets text, length and handle together. When the string store refuses the text,
    // the answer is KWZ_E_ABORT.
    return HandOut(Expanded(path), *record) ? KWZ_S_OK : KWZ_E_ABORT;
}

PRESULT ReadTheme(PLVTHEMEDESCRIPTION* record)
{
    CommonMain::XMLite::XMLNode root;
    if (record->path == nullptr || !root.LoadFile(record->path))
        return KWZ_E_ABORT;
    const CommonMain::XMLite::XMLAttr* id = root.GetAttr(L"id");
    // A description without an id attribute counts as id 0.
    record->id = id != nullptr ? static_cast<uint32_t>(_IntWtoi(id->value)) : 0;
    // Collects the outcome of the three reads below, so that one refused text makes the whole call
    // fail.
    bool kept = true;
    // A missing child leaves a null text and the length and handle as they were.
    const auto read = [&](const wchar_t* name, bool expand, PLVTEXTHANDLE& out) {
        out.text = nullptr;
        const CommonMain::XMLite::XMLNode* child = root.GetChild(name);
        if (child == nullptr)
            return;
        const wchar_t* value = child->value;
        // HandOut stands before the && so that it runs even after an earlier refusal; the other
        // way round, later fields would be skipped with their handles unset. It is given a string
        // of its own, so the record does not depend on the XML tree, which goes away on return.
        kept = HandOut(expand ? Expanded(value) : std::wstring(value), out) && kept;
    };
    read(L"FilePath", true, record->filePath);
    read(L"PreviewPath", true, record->previewPath);
    read(L"Keyword", false, record->keyword);
    return kept ? KWZ_S_OK : KWZ_E_ABORT;
}

PRESULT ReleaseTheme(const PLVTHEMEDESCRIPTION* record)
{
    if (record != nullptr) {
        // The handles are released as the record holds them. ReadTheme leaves the handle of a
        // missing child untouched, so the record should start out zeroed, or a stale number would
        // be released here.
        PlvReleaseStringHandle(static_cast<uint32_t>(record->previewPath.handle));
        PlvReleaseStringHandle(static_cast<uint32_t>(record->filePath.handle));
        PlvReleaseStringHandle(static_cast<uint32_t>(record->keyword.handle));
    }
    return KWZ_S_OK;
}

// A plain cast without any check. The call id alone decides the record type, so each id must be
// paired with the same type the host uses for it.
template <class Record>
Record* RecordOf(void* q)
{
    return static_cast<Record*>(q);
}

}  // namespace

// Walks the sheets of the whole engine, not of one book, and returns the first match without
// adding a reference. Null also stands for a missing engine or container.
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

// Same walk as for the UUID, comparing the engine's numeric sheet id instead.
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
    if (sheet == nullptr || guid == _GUID{})
        return nullptr;
    IPlvMarker* marker = sheet->GetMarker();
    // The map is reached through a controller. A sheet that has none gets a temporary one, kept in
    // a variable of its own so that only this one is released below and never the sheet's own.
    IPlvMarker* made = marker == nullptr ? sheet->CreateMarker() : nullptr;
    if (marker == nullptr)
        marker = made;
    CPlvNeuron* found = nullptr;
    // Every branch container of the map keeps its topics by instance GUID.
    for (CPlvNerve* nerve = marker != nullptr ? marker->_GetRootNerve() : nullptr; nerve != nullptr && found == nullptr;
         nerve = nerve->_GetNextNerve())
        found = nerve->_GetNeuronWithInstID(guid);
    if (made != nullptr)
        made->Release();
    return found;
}

// Goes from the book's print settings to a parameter set, then to XML, then to a text under a
// handle that the caller must release.
bool PlvGetPrintInfoXML(uint32_t bookID, const wchar_t** text, uint32_t* handle)
{
    if (text == nullptr || handle == nullptr)
        return false;
    *text = nullptr;
    *handle = 0;
    IPlvBook* book = PlvGetEngineInline() != nullptr ? FindBook(bookID) : nullptr;
    IPlvBookPrintInfo* print = book != nullptr ? book->GetBookPrintInfo() : nullptr;
    CKwzParameterSet set(KwzCreateParameterSet(PLV_PRINTINFO_SET), false);
    CKwzStringW xml;
    // The order matters: the set is used only once it is known to exist, and the XML is written
    // only once the print settings have filled the set.
    if (print == nullptr || set.IsEmpty() || !print->GetParameterSet(set.GetInterface()) ||
        !PlvParameterSetToXMLString(set, xml))
        return false;
    const wchar_t* characters = xml;
    // The text is copied with its known length, so the handed-out string does not depend on the
    // local XML string.
    return PlvHandOutText(std::wstring(characters, static_cast<size_t>(xml.GetLength())), text, handle) == KWZ_S_OK;
}

// The reverse of PlvGetPrintInfoXML: the XML is first read into a separate set, and the book's
// print settings are touched only when that worked, so unreadable text changes nothing.
bool PlvSetPrintInfoXML(uint32_t bookID, const wchar_t* text)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvBook* book = engine != nullptr ? FindBook(bookID) : nullptr;
    IPlvBookPrintInfo* print = book != nullptr ? book->GetBookPrintInfo() : nullptr;
    CKwzParameterSet set;
    // The engine needs no test of its own here: the print settings can only be non-null when the
    // engine was found, and they are tested first.
    if (print == nullptr || text == nullptr || !PlvParameterSetFromXMLString(text, set, engine->_GetBinDataManager()))
        return false;
    return print->SetParameterSet(set.GetInterface());
}

// Dispatches in three steps: ids that cope without a record, then the test for a null record, then
// ids whose helpers use the record directly. A new id belongs in the first switch, or in both the
// list of the null test and the last switch.
PRESULT PlvFastCall(uint64_t id, uint64_t windowID, void* p, void* q)
{
    // Tested once for all calls. The helpers above use PlvGetEngineInline() without a test and
    // must therefore be reached only through here.
    if (PlvGetEngineInline() == nullptr)
        return KWZ_E_ABORT;
    // Rows that read no record, or that answer a null record themselves.
    switch (id) {
        case PLVFAST_BOOK_MODIFIED: return BookModified(Id32(p));
        // For undo and redo p is the book id, while q points to the sheet id.
        case PLVFAST_CAN_UNDO: return CanStep(Id32(p), RecordOf<const uint32_t>(q), true);
        case PLVFAST_CAN_REDO: return CanStep(Id32(p), RecordOf<const uint32_t>(q), false);
        case PLVFAST_OPEN_BY_PATH: return OpenByPath(RecordOf<PLVOPENBYPATH>(q));
        case PLVFAST_CLOSE_BOOK: return PlvCloseBook(Id32(p));
        case PLVFAST_HAS_SIGN: return HasSign(windowID);
        case PLVFAST_TIMER: return TimerStep(windowID, p);
        case PLVFAST_EXPORT_PICTURE:
            return ExportPicture(windowID, static_cast<const PLVEXPORTSIZE*>(p), RecordOf<const PLVPATH>(q));
        case PLVFAST_PAINT_MAP:
            return PlvApiPaintMapToContext(PlvGetEngineInline(), Window(windowID), static_cast<CGraphicsContext*>(p));
        case PLVFAST_DESTROY_VIEW: return PlvDestroyWindowView(Window(windowID));
        case PLVFAST_START_TEXT_EDIT: return PlvStartTopicTextEdit(Window(windowID));
        // Here p is a plain flag: any non-null value means true.
        case PLVFAST_SUSPEND_UNDO: return PlvSuspendUndoRecord(Window(windowID), p != nullptr);
        case PLVFAST_GO_TO_TOPIC: return PlvGoToTopic(static_cast<const wchar_t*>(q));
        // The window argument carries a sheet id in this call.
        case PLVFAST_LAYOUT_SHEET: return LayoutSheet(static_cast<uint32_t>(windowID));
        case PLVFAST_RELEASE_STRING: return PlvReleaseStringHandle(Id32(p));
        case PLVFAST_EXPAND_PATH: return ExpandPath(static_cast<const wchar_t*>(p), RecordOf<PLVTEXTHANDLE>(q));
        case PLVFAST_RELEASE_THEME: return ReleaseTheme(RecordOf<const PLVTHEMEDESCRIPTION>(q));
        // Ids not listed above are not rejected yet; they go on to the test for a null record.
        default: break;
    }
    // Separates a known call that lacks its record, KWZ_E_POINTER, from an unknown id, KWZ_E_FAIL.
    // An id handled below but left out of this list would be reported as unknown when its record
    // is null.
    if (q == nullptr) {
        switch (id) {
            case PLVFAST_MOVE_SHEET:
            case PLVFAST_DELETE_SHEET:
            case PLVFAST_NEW_SHEET:
            case PLVFAST_SET_SHEET_TITLE:
            case PLVFAST_IMPORT:
            case PLVFAST_KEEP_ONE_SHEET:
            case PLVFAST_SET_OPTION:
            case PLVFAST_GET_OPTION:
            case PLVFAST_AXON_STATE:
            case PLVFAST_MODES:
            case PLVFAST_SEL_COUNT:
            case PLVFAST_SHEET_BY_GUID:
            case PLVFAST_TOPIC_TEXT:
            case PLVFAST_CENTRAL_TITLE:
            case PLVFAST_MILLIMETRES:
            case PLVFAST_PICTURE_SIZE:
            case PLVFAST_PICTURE_FILE:
            case PLVFAST_PACKED_COLOR:
            case PLVFAST_BOUNDARY_INFO:
            case PLVFAST_THEME_COLOR_INDEX:
            case PLVFAST_MAP_SIZE:
            case PLVFAST_LENGTH:
            case PLVFAST_CARET_KIND:
            case PLVFAST_MAKE_PICTURE_COPY:
            case PLVFAST_REMOVE_PICTURE_COPY:
            case PLVFAST_READ_THEME: return KWZ_E_POINTER;
            default: return KWZ_E_FAIL;
        }
    }
    switch (id) {
        case PLVFAST_MOVE_SHEET: return MoveSheet(p, RecordOf<PLVSHEETMOVE>(q));
        // As for undo, p is the book id and q points to the sheet id.
        case PLVFAST_DELETE_SHEET: return PlvDeleteSheet(Id32(p), *RecordOf<const uint32_t>(q));
        case PLVFAST_NEW_SHEET: return NewSheet(RecordOf<PLVNEWSHEET>(q));
        case PLVFAST_SET_SHEET_TITLE: {
            const auto* record = RecordOf<const PLVSHEETTITLE>(q);
            return PlvSetSheetTitle(record->bookID, record->title, record->sheetID);
        }
        case PLVFAST_IMPORT: {
            const auto* record = RecordOf<const PLVIMPORT>(q);
            // Book id 0 is refused like a null path, before the import starts.
            if (record->path == nullptr || record->bookID == 0)
                return KWZ_E_POINTER;
            return PlvImportIntoBook(record->path, record->bookID);
        }
        case PLVFAST_KEEP_ONE_SHEET: return PlvKeepOneSheet(Id32(p), *RecordOf<const uint32_t>(q));
        case PLVFAST_SET_OPTION: return SetOption(RecordOf<const PLVSITEOPTION>(q));
        case PLVFAST_GET_OPTION: return GetOption(RecordOf<PLVSITEOPTION>(q));
        case PLVFAST_AXON_STATE: return AxonState(windowID, p, RecordOf<PLVAXONSTATE>(q));
        case PLVFAST_MODES: return Modes(windowID, RecordOf<PLVMODES>(q));
        case PLVFAST_SEL_COUNT: return SelCount(windowID, RecordOf<uint32_t>(q));
        case PLVFAST_SHEET_BY_GUID: return SheetByGUID(RecordOf<PLVSHEETGUID>(q));
        case PLVFAST_TOPIC_TEXT: return TopicText(RecordOf<PLVTOPICTEXT>(q));
        case PLVFAST_CENTRAL_TITLE: return CentralTitle(windowID, RecordOf<PLVTOPICTEXT>(q));
        case PLVFAST_MILLIMETRES: {
            float& value = *RecordOf<float>(q);
            // Converts in place by the factor 283.465: 10 becomes 2834.65, within the precision of
            // a float.
            value = value * 283465.0F / 1000.0F;
            return KWZ_S_OK;
        }
        case PLVFAST_PICTURE_SIZE: return PictureSize(windowID, RecordOf<PLVPICTURESIZE>(q));
        case PLVFAST_PACKED_COLOR: return PackedColor(windowID, RecordOf<PLVPACKEDCOLOR>(q));
        case PLVFAST_BOUNDARY_INFO: return BoundaryInfo(windowID, RecordOf<PLVBOUNDARYINFO>(q));
        case PLVFAST_THEME_COLOR_INDEX: return ThemeColorIndex(windowID, RecordOf<int32_t>(q));
        case PLVFAST_MAP_SIZE: return MapSize(windowID, RecordOf<PLVMAPSIZE>(q));
        // Here p selects the direction of the conversion, and q is the value to convert.
        case PLVFAST_LENGTH: return Length(p, RecordOf<float>(q));
        case PLVFAST_CARET_KIND: return PlvGetCaretKind(Window(windowID), RecordOf<uint32_t>(q));
        case PLVFAST_PICTURE_FILE: return PictureFile(windowID, RecordOf<PLVTEXTHANDLE>(q));
        case PLVFAST_MAKE_PICTURE_COPY: return PictureCopy(RecordOf<PLVPICTURECOPY>(q));
        case PLVFAST_REMOVE_PICTURE_COPY: return RemovePictureCopy(RecordOf<const PLVPICTURECOPY>(q));
        case PLVFAST_READ_THEME: return ReadTheme(RecordOf<PLVTHEMEDESCRIPTION>(q));
        // The same code as for an unknown id without a record, so the answer does not depend on q.
        default: return KWZ_E_FAIL;
    }
}
