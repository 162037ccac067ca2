/*
 * Binds an editing controller to its map and carries the services its commands share: map queries,
 * sheet state, undo groups and change notification. _Init decides whether the map is the
 * controller's own, its parent's or the sheet's, and the later methods work on that root and on
 * the one range. Recording goes through _GetUndoManager, whose null answer means that an edit
 * proceeds unrecorded. Updates and text or topic adjustments reach the range and the view from
 * here, in an order that differs between the two.
 */
#include "engine/edit/CPlvMarker.h"

#include <new>

#include "engine/book/CPlvSheet.h"
#include "engine/book/IPlvBook.h"
#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/edit/CPlvSignManagerHandler.h"
#include "engine/edit/info/CPlvSomaInfoCtx.h"
#include "engine/edit/info/CPlvTopicInfoCtx.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuronPos.h"
#include "engine/select/range/CPlvSelCtx.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvSelectionUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "engine/view/IPlvMarkerView.h"
#include "engine/view/IPlvView.h"
#include "foundation/KwzTypes.h"

namespace {

constexpr uint32_t kSelectionUndoType = 0x73656C74;  // 'selt'
// The caret placement that counts as a fresh one (the caret before is not compared).
constexpr uint32_t kPlaceFresh = 0xFF;
constexpr uint32_t kPlaceInit = 1;
// What a reset and the start of a paste clear of the flag word.
constexpr uint16_t kPasteFlags = PLV_MARKER_FLAG_BLOCK | PLV_MARKER_FLAG_COLDEF;

// Records the range as a 'selt' item; false when it cannot be made (the history is then
// discarded) or written.
bool RecordSelectionItem(IPlvUndoManager& undo, CPlvRange& range)
{
    return PlvRecordUndoItem(undo, PlvSelectionUndoMaker::Get().newSelection, &range, false);
}

}  // namespace

IPlvMarker* PlvNewMarker(IPlvSheet* sheet, IPlvView* view, IPlvEngine* engine, int kind, IPlvMarker* parent)
{
    auto* marker = new (std::nothrow) BaseComObject<CPlvMarker>();
    if (marker == nullptr)
        return nullptr;
    // The new object holds no reference yet, so one is taken before _Init runs. On success it
    // passes to the caller; on failure the Release below gives it back.
    marker->AddRef();
    if (!marker->_Init(sheet, view, engine, kind, parent)) {
        marker->Release();
        return nullptr;
    }
    return marker;
}

void PlvInstallMarkerMaker()
{
    PlvMarkerMaker::Install(PlvNewMarker);
    PlvSomaInfoCtxMaker::Install(PlvNewSomaInfoCtx);
    PlvTopicInfoCtxMaker::Install({PlvNewTopicInfoCtx, PlvNewTopicInfoCtxFrom});
}

CPlvMarker::CPlvMarker() = default;

// The range goes last, as a member; the owned map before the helpers that may point into
// it.
CPlvMarker::~CPlvMarker()
{
    // A controller goes with its view, which may be half gone: its canvas is not drawn on.
    m_view = nullptr;
    m_range._CancelSelection(false);
    // The find and replace object holds the scan, so it has to go before m_scan.
    m_findReplace.reset();
    m_scan.reset();
    m_charShapeHandler.reset();
    m_paraShapeHandler.reset();
    m_drawShapeHandler.reset();
    m_fiberShapeHandler.reset();
    m_pictureShapeHandler.reset();
    m_boundaryShapeHandler.reset();
    m_relationshipShapeHandler.reset();
    m_topicInfoObserver.reset();
    m_boundaryInfoObserver.reset();
    m_relationshipInfoObserver.reset();
    m_pictureInfoObserver.reset();
    m_taskInfoObserver.reset();
    m_ownMap.reset();
    m_signManagerHandler.reset();
    // A controller whose _Init never ran, or that was given no engine, has no list to leave.
    if (m_engine != nullptr)
        m_engine->_RemoveMarker(this);
}

bool CPlvMarker::_Init(IPlvSheet* sheet, IPlvView* view, IPlvEngine* engine, int kind, IPlvMarker* parent)
{
    m_engine = engine;
    // Only the low four bits take the kind and the high four stay as they were: m_kind 0x20 with
    // kind 0x13 gives 0x23, which _GetMarkerType reads as 3.
    m_kind = static_cast<uint8_t>((m_kind & 0xF0) | (kind & 0xF));
    CPlvTopicPos2 caret;
    if (_GetMarkerType() == PLV_MARKER_NOVIEW) {
        // The map is the controller's own even when a sheet is given: the sheet lends its
        // settings, and the controller stays without a sheet.
        auto* settings = dynamic_cast<CPlvSheet*>(sheet);
        CPlvRootNerve* source = settings != nullptr ? settings->_GetRootNerve() : nullptr;
        // A sheet that was given but has no map behind it is refused, while no sheet at all is
        // accepted and leads to the plain _Init of the new map below.
        if (sheet != nullptr && source == nullptr)
            return false;
        auto map = std::unique_ptr<CPlvMarkerNerve>(new (std::nothrow) CPlvMarkerNerve(settings));
        if (map == nullptr || !(source != nullptr ? map->_InitFromRoot(source) : map->_Init(nullptr, nullptr)))
            return false;
        // Only an initialised map reaches the member. On the failures above the local pointer
        // frees it, and m_ownMap and m_root stay null.
        m_ownMap = std::move(map);
        m_root = m_ownMap.get();
        // m_sheet stays null on this path, so _GetUndoManager finds no manager and edits of the
        // controller's own map are not recorded.
        caret._SetCaretBegin(m_root);
        m_range._SetTopicPos(&caret, kPlaceInit);
        return true;
    }
    m_sheet = sheet;
    m_view = view;
    // A child borrows the parent's root without owning it, and starts with the parent's selection
    // and caret instead of a fresh one. It fails when the parent's range is not a CPlvRange or
    // cannot be copied.
    if (parent != nullptr) {
        m_root = parent->_GetRootNerve();
        auto* parentRange = dynamic_cast<CPlvRange*>(parent->_GetRange());
        return parentRange != nullptr && m_range._Copy(*parentRange);
    }
    CPlvSheet* map = _GetSheetImpl();
    // A missing sheet, or one of another class, leaves m_root null and initialisation still
    // succeeds. That is why queries such as _GetHeadNeuron and _GetFirstCtrl test the root.
    m_root = map != nullptr ? map->_GetRootNerve() : nullptr;
    caret._SetCaretBegin(m_root);
    m_range._SetEditMode(PLV_EDITMODE_TOPIC);
    m_range._SetTopicPos(&caret, kPlaceFresh);
    return true;
}

CPlvSheet* CPlvMarker::_GetSheetImpl() const
{
    return dynamic_cast<CPlvSheet*>(m_sheet);
}

IPlvBook* CPlvMarker::_GetBook()
{
    return m_sheet != nullptr ? m_sheet->GetBook() : nullptr;
}

CPlvList* CPlvMarker::_GetTopLevelList()
{
    CPlvList* list = m_range._GetPos()->_GetList();
    return list != nullptr ? list->_GetTopLevelList() : nullptr;
}

// ---- Map queries -----------------------------------------------------------------------------------

CPlvNeuron* CPlvMarker::_GetHeadNeuron()
{
    return m_root != nullptr ? m_root->_GetHeadNeuron() : nullptr;
}

CPlvCtrl* CPlvMarker::_GetFirstCtrl()
{
    if (m_root == nullptr)
        return nullptr;
    m_root->_UpdateLink();
    return m_root->_GetRootNerveCtx()->m_linkHead;
}

CPlvCtrl* CPlvMarker::_GetLastCtrl()
{
    if (m_root == nullptr)
        return nullptr;
    m_root->_UpdateLink();
    return m_root->_GetRootNerveCtx()->m_linkTail;
}

bool CPlvMarker::_IsBlankMap()
{
    if (m_sheet != nullptr)
        return m_sheet->IsEmpty();
    return m_root != nullptr && m_root->_IsEmptyMap();
}

bool CPlvMarker::_ExistTopicWithID(const _GUID& guid)
{
    if (guid == _GUID{})
        return false;
    // The search follows the whole chain of containers from the root, not the root's topics alone,
    // and stops at the first hit.
    for (CPlvNerve* nerve = m_root; nerve != nullptr; nerve = nerve->_GetNextNerve())
        if (nerve->_GetNeuronWithInstID(guid) != nullptr)
            return true;
    return false;
}

namespace {

// Serves both position records. Info must offer _Set(root, record), which resolves the saved
// position; when that fails, the one reference taken here is released and the caller gets null.
template <class Info, class Record>
Info* CreatePosInfo(CPlvRootNerve* root, const Record* record)
{
    if (record == nullptr)
        return nullptr;
    auto* info = new (std::nothrow) BaseComObject<Info>();
    if (info == nullptr)
        return nullptr;
    info->AddRef();
    if (!info->_Set(root, *record)) {
        info->Release();
        return nullptr;
    }
    return info;
}

}  // namespace

CPlvTextPosInfo* CPlvMarker::_CreateTextPosInfo(const tagPLVTEXTPOS* record)
{
    return CreatePosInfo<CPlvTextPosInfo>(m_root, record);
}

CPlvTopicPosInfo* CPlvMarker::_CreateTopicPosInfo(const tagPLVNERVEPOS* record)
{
    return CreatePosInfo<CPlvTopicPosInfo>(m_root, record);
}

IPlvMapMasterManager* CPlvMarker::_GetMapMasterManager()
{
    return m_root != nullptr ? m_root->_GetRootNerveCtx()->_GetMapMasterManager() : nullptr;
}

// ---- Sheet state -----------------------------------------------------------------------------------

bool CPlvMarker::_IsReadOnly()
{
    // The tests run from the widest to the narrowest: without a sheet nothing is read-only, an
    // edit hold on the book settles it for every caret, and only then does the caret's place
    // count.
    if (m_sheet == nullptr)
        return false;
    IPlvBook* book = m_sheet->GetBook();
    if (book != nullptr && (book->GetBookFlags() & PLV_BOOK_EDITHOLD) != 0)
        return true;
    // On a protected sheet only text inside an editable field may change: a caret
    // anywhere else, or not in text at all, edits nothing.
    if (m_root == nullptr || !m_root->_UpdateLinkIfDirty())
        return false;
    // From here the answer follows the caret, so it can change on the same sheet when the caret
    // moves into or out of an editable place. It must be asked again for each command, not kept.
    const CPlvListPos* caret = m_range._GetPos();
    return caret == nullptr || caret->_GetList() == nullptr || !caret->_IsEditable();
}

bool CPlvMarker::_IsEncrypt()
{
    IPlvBook* book = _GetBook();
    const wchar_t* password = book != nullptr ? book->GetPassword() : nullptr;
    // An empty password counts as none, like a missing book.
    return password != nullptr && password[0] != L'\0';
}

// Both results are written in every case, so both pointers must be valid. The book's state is cut
// to its low two bits: 6 is reported as 2.
void CPlvMarker::_IsSheetModified(signed char* modified, int* state)
{
    IPlvBook* book = _GetBook();
    *modified = m_sheet != nullptr && m_sheet->IsModified() != 0 ? 1 : 0;
    *state = book != nullptr ? book->IsModified(false) & 0x3 : 0;
}

// The state is cut to two bits here as well, so 7 reaches the book as 3.
void CPlvMarker::_SetSheetModified(signed char modified, int state)
{
    if (m_sheet == nullptr)
        return;
    m_sheet->SetModified(modified);
    if (IPlvBook* book = m_sheet->GetBook())
        book->SetModified(static_cast<uint8_t>(state & 0x3), false);
}

// ---- Undo ------------------------------------------------------------------------------------------

IPlvUndoManager* CPlvMarker::_GetUndoManager()
{
    // The lookup is made afresh on each call, because a replay or a suspension can begin or end
    // between two calls.
    IPlvUndoManager* undo = m_sheet != nullptr ? m_sheet->GetUndoManager() : nullptr;
    if (undo == nullptr || undo->GetState() != PLVUNDO_IDLE || undo->GetSuspendCount() > 0)
        return nullptr;
    return undo;
}

bool CPlvMarker::_BeginRecord(signed char withSelection)
{
    IPlvUndoManager* undo = _GetUndoManager();
    // Having nothing to record to counts as success, since false would make the caller give up its
    // edit.
    if (undo == nullptr)
        return true;
    undo->BeginRecord();
    // The group stays open when no selection was asked for, none exists, or its item was recorded.
    // After a true answer the caller has to close it with _EndRecord.
    if (withSelection == 0 || m_range._GetSelectionMode() == 0 || RecordSelectionItem(*undo, m_range))
        return true;
    // The callers end no group after a refusal: an open one would take in every later
    // command.
    undo->EndRecord();
    return false;
}

void CPlvMarker::_EndRecord()
{
    // The manager is looked up again, so a suspension begun inside the group must be lifted before
    // this call; otherwise the answer is null and the group is not closed.
    if (IPlvUndoManager* undo = _GetUndoManager())
        undo->EndRecord();
}

bool CPlvMarker::_RecordSelection()
{
    IPlvUndoManager* undo = _GetUndoManager();
    if (undo == nullptr || m_range._GetSelectionMode() == 0)
        return true;
    IPlvUndoItem* head = undo->GetStepHeadItem();
    // A step that already starts with a selection item gets no second one, so the parts of a
    // larger command can each call this. A step headed by another kind of item still gets one.
    if (head != nullptr && head->GetTypeCode() == kSelectionUndoType)
        return true;
    return RecordSelectionItem(*undo, m_range);
}

// ---- Notifications and repair ----------------------------------------------------------------------

IPlvMarkerView* CPlvMarker::_GetMarkerView() const
{
    // The kind is tested as well as the pointer: a controller of another kind gets null here even
    // when it was given a view.
    if ((m_kind & 0xF) != PLV_MARKER_VIEW || m_view == nullptr)
        return nullptr;
    return dynamic_cast<IPlvMarkerView*>(m_view);
}

int32_t CPlvMarker::_OnUpdate(CPlvUpdateCtx* update)
{
    // The range goes first because the found topic's mark and the handlers depend on the selection
    // as it stands after the update. The view comes last, when they have all been brought up to
    // date.
    m_range._OnUpdate(update);
    _DropFoundTopicMark();
    _NotifyHandlers(update);
    IPlvMarkerView* view = _GetMarkerView();
    return view != nullptr ? view->_OnUpdate(update) : 0;
}

void CPlvMarker::_DoAdjusting(int kind, const CPlvListPos& at, uint32_t count)
{
    // Unlike in _OnUpdate, the view is told before the range adjusts its own positions.
    if (IPlvMarkerView* view = _GetMarkerView())
        view->_DoAdjusting(kind, at, count);
    m_range._DoAdjusting(kind, at, count);
}

void CPlvMarker::_DoAdjustingTopic(int kind, const CPlvNervePos& at, CPlvSomaComponent* item)
{
    // A topic that went may be the marked one, and its mark went with its diagrams: it
    // is forgotten before the repairs below tell of the selection, which would unmark it.
    if (kind == PLVADJUST_TOPIC_DELETED || kind == PLVADJUST_TOPIC_REMOVED || kind == PLVADJUST_CONTAINER_REPLACED ||
        kind == PLVADJUST_CONTAINER_GONE)
        m_foundTopic = nullptr;
    if (IPlvMarkerView* view = _GetMarkerView())
        view->_DoAdjustingTopic(kind, at, item);
    // The item is passed to the view only; the range works from the kind and the place.
    m_range._DoAdjustingTopic(kind, at);
}

void CPlvMarker::_OnReset()
{
    // The map's topics are gone, and with them the found topic's mark.
    m_foundTopic = nullptr;
    m_range._CancelSelection(false);
    CPlvTopicPos2 caret;
    caret._SetCaretBegin(m_root);
    caret._GetListPos()._SetCharEnd(false);
    // The caret is placed as a fresh one, as in _Init, because the position before it belonged to
    // topics that are gone and must not be compared.
    m_range._SetTopicPos(&caret, kPlaceFresh);
    m_range._GetRefPoint(0)._Clear();
    m_range._GetRefPoint(1)._Clear();
    // Only the paste flags are cleared and the other bits survive. The complement is computed as
    // an int, hence the cast back to 16 bits.
    m_flags = static_cast<uint16_t>(m_flags & ~kPasteFlags);
}

// ---- Controllers of one map -------------------------------------------------------------------------

bool CPlvMarker::_CopySelectionFrom(IPlvMarker* source)
{
    auto* range = source != nullptr ? dynamic_cast<CPlvRange*>(source->_GetRange()) : nullptr;
    // A range holds positions inside one map's topics, so copying it from a controller with
    // another root would leave this one pointing into a foreign map.
    if (range == nullptr || source->_GetRootNerve() != m_root)
        return false;
    if (!m_range._Copy(*range))
        return false;
    // The copy alone tells nobody. Sending a selection update through _OnUpdate lets this
    // controller's handlers and view follow the new selection.
    CPlvSelCtx update;
    _OnUpdate(&update);
    return true;
}

IPlvMarker* CPlvMarker::_CreateChildMarker()
{
    // Passing this controller as the parent makes _Init share the map and copy the range. The
    // child gets no view, so its updates stop at its range and handlers.
    return m_engine != nullptr ? m_engine->_NewMarker(m_sheet, nullptr, PLV_MARKER_CHILD, this) : nullptr;
}

// ---- Helpers made on first use -----------------------------------------------------------------------

IPlvSignManagerHandler* CPlvMarker::_GetSignManagerHandler()
{
    // A failed allocation leaves the member null: the caller gets null and the next request tries
    // again.
    if (m_signManagerHandler == nullptr)
        m_signManagerHandler.reset(new (std::nothrow) CPlvSignManagerHandler(this));
    return m_signManagerHandler.get();
}
