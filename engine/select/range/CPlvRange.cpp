/*
 * Holds one caret and one selection for a marker and keeps the two in step while the caret moves,
 * records are selected and the document is edited. Edit mode and selection mode share m_mode,
 * while the selected records belong to the manager in m_selMan. A manager is created first, takes
 * its first record and becomes visible to lookups once _SetSelectionMode is called. Caret moves
 * settle the topic part and the text part, then notify the marker. Marks are drawn only when the
 * marker is a view. Edits reach the caret, reference points and selection through the two
 * adjusting methods.
 */
#include "engine/select/range/CPlvRange.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "drawing/IPresentCanvas.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/geometry/CPlvDiagrams.h"
#include "engine/model/nerve/CPlvMapPos.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/select/caret/PlvCaretPixels.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/select/range/CPlvCtrlSelMan.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/select/range/CPlvSomaKindSelMan.h"
#include "engine/select/range/CPlvTextKindSelMan.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvView.h"
#include "engine/view/IPlvWorkingView.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

// The place of the topic item that owns the control; null container when none does.
CPlvNervePos PlaceOf(CPlvCtrl* ctrl)
{
    CPlvNeuron* topic = ctrl != nullptr ? ctrl->_GetOwnerNeuron() : nullptr;
    if (topic == nullptr)
        return CPlvNervePos();
    // Zero and negative search results both become index 0, which stands for the topic itself. A
    // positive index names an attached item.
    const int32_t index = topic->_FindSomaComponentPos(ctrl->_GetOwnerSoma());
    return CPlvNervePos(topic->_GetParentNerve(), topic, index > 0 ? index : 0);
}

bool IsTextBlock(uint32_t selectionMode)
{
    // The kind is a value in the low four bits, so it is masked out and compared whole. The block
    // bit is tested on its own, because a plain text selection has the same kind without it.
    return (selectionMode & 0xF) == PLV_SELKIND_TEXT && (selectionMode & PLVRANGE_SELMODE_BLOCK) != 0;
}

// The first cursor of a record walk of the manager (topic pieces or text ranges, by
// first): from record 0 forward, else from the last record back, the first record that
// gives one; index is left on it. Null when none does.
using FIRSTCURSOR = void* (CPlvSelMan::*)(int32_t, bool);

void* FirstCursor(CPlvSelMan* manager, int32_t* index, bool forward, FIRSTCURSOR first)
{
    const int32_t count = manager->_GetCount();
    // Both bounds are tested whatever the direction, so one loop serves both. With three records a
    // backward walk visits 2, 1, 0 and stops at -1; with no records it starts at -1 and does not
    // run.
    for (int32_t i = forward ? 0 : count - 1; i >= 0 && i < count; i += forward ? 1 : -1) {
        if (void* cursor = (manager->*first)(i, forward)) {
            *index = i;
            return cursor;
        }
    }
    // The index is left as the caller had it, so it means something only when a cursor came back.
    return nullptr;
}

// After the last piece of record index, on to the next (previous) record that gives a
// cursor; the cursor stays null past the end.
void NextRecordCursor(CPlvSelMan* manager, int32_t* index, void** cursor, bool forward, FIRSTCURSOR first)
{
    // The bound is checked before the index moves, so the index stays on a real record. With three
    // records and index 2, a forward step finds 3 < 3 false and leaves the cursor null, which ends
    // the walk.
    while (*cursor == nullptr && (forward ? *index + 1 < manager->_GetCount() : *index > 0)) {
        *index += forward ? 1 : -1;
        *cursor = (manager->*first)(*index, forward);
    }
}

// The topic, or its item at index (index 0 is the topic's own text).
CPlvSomaComponent* MarkedComponent(CPlvNeuron* topic, int32_t index)
{
    if (topic == nullptr)
        return nullptr;
    return index > 0 ? topic->_GetSomaAt(index) : topic;
}

CPlvSomaComponent* AsComponent(CPlvCtrl* ctrl)
{
    // The kind test must come before the static_cast, which checks nothing itself: a control that
    // is not an attached component would be read as the wrong class.
    return ctrl != nullptr && ctrl->_IsSomaComponent() ? static_cast<CPlvSomaComponent*>(ctrl) : nullptr;
}

// The attached item the caret stands on; null on the topic itself or its main text.
CPlvSomaComponent* CaretItem(CPlvNeuron* topic, int32_t index)
{
    return topic != nullptr && index > 0 ? topic->_GetSomaAt(index) : nullptr;
}

// Relationships and boundaries are drawn apart from their topic: a caret on one marks
// only the item.
bool IsLinkItem(CPlvSomaComponent* item)
{
    const uint32_t kind = item != nullptr ? item->_GetCtrlID() : 0;
    return kind == PLVCTRLID_RELATIONSHIP || kind == PLVCTRLID_BOUNDARY;
}

// The items that show a selected mark of their own while the caret is on them.
bool IsCaretMarkedItem(CPlvSomaComponent* item)
{
    return IsLinkItem(item) || (item != nullptr && item->_GetCtrlID() == PLVCTRLID_PICTURE);
}

// Marks the diagram of a topic or item selected or not; focus marks it the base as well,
// and unselecting always drops the base mark. A selected picture shows hovered, so that
// its resize handles appear; a topic losing its mark takes that hover off its picture.
// The caller's thread is never paused: a selection of thousands of topics must not stall.
void MarkDiagram(IPresentCanvas* canvas, bool select, CPlvSomaComponent* component, bool focus, uint32_t diagram)
{
    // A null canvas, a missing component or one without diagrams turns the call into a no-op.
    // Callers can therefore pass the result of _GetMarkCanvas without testing it.
    CPlvDiagrams* diagrams = canvas != nullptr && component != nullptr ? component->_GetDiagrams() : nullptr;
    if (diagrams == nullptr)
        return;
    const int number = static_cast<int>(diagram);
    diagrams->_Select(canvas, select, number);
    if (focus || !select)
        diagrams->_Focus(canvas, select, number);
    CPlvSomaComponent* picture = component;
    if (component->_GetCtrlID() == PLVCTRLID_NEURON) {
        // Selecting a topic leaves the hover of its picture alone; only the loss of the topic's
        // mark needs the picture looked up.
        if (select)
            return;
        picture = static_cast<CPlvNeuron*>(component)->_GetSoma(PLVCTRLID_PICTURE);
    } else if (component->_GetCtrlID() != PLVCTRLID_PICTURE) {
        return;
    }
    // From here picture is either the marked component itself or the picture attached to a topic
    // being unselected. The comparisons with component below tell the two cases apart.
    CPlvDiagrams* pictureDiagrams = picture != nullptr ? picture->_GetDiagrams() : nullptr;
    IPresentObject* shown = pictureDiagrams != nullptr ? pictureDiagrams->_GetDiagram(0) : nullptr;
    if (shown == nullptr)
        return;
    // Hover follows the selected state for a picture marked directly, and is set only when it
    // differs. For a topic's picture, hover is taken off only if the picture is selected as well,
    // so a plain hover is not disturbed.
    if (picture == component && canvas->IsHovered(shown) != select)
        canvas->SetHovered(shown, select);
    else if (picture != component && canvas->IsSelected(shown) && canvas->IsHovered(shown))
        canvas->SetHovered(shown, false);
}

}  // namespace

CPlvRange::CPlvRange(IPlvMarker* marker) : m_marker(marker)
{
    // The info objects are members of the range, so the range takes a reference on each of them
    // itself before binding it.
    m_textPosInfo.AddRef();
    m_textPosInfo._Set(&m_caret._GetListPos(), true);
    m_topicPosInfo.AddRef();
    m_topicPosInfo._Set(&m_caret._GetNervePos(), true);
    for (auto& info : m_refPointInfo) {
        info.AddRef();
        info._Set(&m_caret._GetListPos(), true);
    }
}

PRESULT CPlvRange::QueryInterface(const _GUID&, void** object)
{
    // No interface is offered here, yet the out pointer is still cleared, as COM callers expect a
    // null result along with the failure code.
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

CPlvNeuron* CPlvRange::_GetNeuron()
{
    const CPlvNervePos& pos = m_caret._GetNervePos();
    return pos._IsNull() ? nullptr : pos._GetNeuron();
}

bool CPlvRange::_GetCaretListKind(uint32_t* kind)
{
    const CPlvList* list = m_caret._GetListPos()._GetList();
    // Without a text position the answer is false and *kind is not written, so the caller must
    // test the result before using it.
    if (list == nullptr)
        return false;
    *kind = list->_GetListAbleMask();
    return true;
}

CPlvCtrl* CPlvRange::_GetSelectedCtrl(int32_t index)
{
    CPlvCtrlSelMan* controls = _GetCtrlSelMan(false);
    if (controls == nullptr)
        return nullptr;
    // An index of -1 asks for the sole selected control: with one record it gives that record,
    // with two it gives null. _GetSelectedNeuron and _GetSelectedSoma differ here, as they read -1
    // as the first record.
    if (index == -1) {
        if (controls->_GetCount() != 1)
            return nullptr;
        index = 0;
    }
    const PLVCTRLSEL* record = controls->_GetCtrlSel(index);
    return record != nullptr ? record->m_ctrl : nullptr;
}

int32_t CPlvRange::_GetSelCount() const
{
    // A text selection's raw records are not selected items: only its visible ones count.
    CPlvSelMan* manager = _GetSelMan(0);
    return manager != nullptr ? manager->_GetItemCount() : 0;
}

// The manager goes first: its records live in the range's array.
CPlvRange::~CPlvRange()
{
    m_selMan.reset();
}

IPlvView* CPlvRange::_GetMarkView() const
{
    // This is the gate for drawing: a marker of another type gets null, and the mark methods that
    // start from this view then do nothing. A range without a view can therefore use the same
    // selection code without touching a canvas.
    return m_marker != nullptr && m_marker->_GetMarkerType() == PLV_MARKER_VIEW ? m_marker->_GetView() : nullptr;
}

int32_t CPlvRange::_Notify(int32_t kind, uint32_t flags)
{
    // Without a marker there is nobody to ask, so the answer is 0. Otherwise the marker's own
    // answer is passed back, and _SetTopicPos and _SetListPos return it in turn.
    if (m_marker == nullptr)
        return 0;
    CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), kind, flags);
    return m_marker->_OnUpdate(&update);
}

void CPlvRange::_NotifySelection()
{
    CPlvSelCtx update;
    _NotifySelection(update);
}

void CPlvRange::_NotifySelection(CPlvSelCtx& update)
{
    if (m_marker != nullptr)
        m_marker->_OnUpdate(&update);
}

void CPlvRange::_ResetFocus(IPlvView* view, bool toHead, bool notify)
{
    IPlvMarker* owner = view != nullptr ? view->GetMarker() : nullptr;
    if (owner == nullptr || owner->_GetMarkerType() != PLV_MARKER_VIEW)
        return;
    // With toHead the caret goes to the start of the head topic's text, and the notify argument
    // plays no part. Without it the caret stays where it is and only its focus mark is refreshed.
    if (toHead) {
        CPlvRootNerve* root = m_marker != nullptr ? m_marker->_GetRootNerve() : nullptr;
        CPlvNeuron* head = root != nullptr ? root->_GetHeadNeuron() : nullptr;
        if (head == nullptr)
            return;
        CPlvTopicPos2 caret;
        caret._GetNervePos()._Set(head->_GetParentNerve(), head, 0);
        caret._SetCaretBeginList();
        _SetTopicPos(&caret, PLV_CARET_OTHER_LIST);
        // _SetTopicPos may just have marked the head topic as selected. The mark is taken off
        // again, so the caret rests there without the topic looking selected.
        _SetComponentSel(view, false, head, 0, 0);
        return;
    }
    // Only a working view has the floating insert mode; for other views the cast gives null and
    // the step is skipped.
    if (auto* working = dynamic_cast<IPlvWorkingView*>(view))
        working->_SetFloatingInsertMode(false);
    if (notify) {
        _UpdateCaretFocus(view);
        _Notify(PLVRANGE_UPDATE_CARET, PLV_CARET_OTHER_LIST);
    }
}

int32_t CPlvRange::_GetCaretOffsetX() const
{
    // The offset is worked out only for a marker that has no view. With a view, without a marker,
    // or when the caret cannot be mapped, the result is 0.
    if (m_marker == nullptr || m_marker->_GetView() != nullptr)
        return 0;
    CPlvMapPos map;
    return PlvListPos2ValidateMapPos(m_caret._GetListPos(), m_marker, map) ? map._GetCaretRecord()._GetCaretX() : 0;
}

// ---- Marks on the canvas -----------------------------------------------------------------------

IPresentCanvas* CPlvRange::_GetMarkCanvas(IPlvView* view) const
{
    // A view other than the range's own gets no canvas, so one range cannot draw its marks into
    // another view.
    return view != nullptr && view == _GetMarkView() ? view->GetCanvas() : nullptr;
}

void CPlvRange::_SetComponentSel(IPlvView* view, bool on, CPlvNeuron* topic, int32_t index, uint32_t diagram)
{
    // The focus argument is false, so selecting leaves the base mark as it was. Unselecting still
    // drops the base mark, because MarkDiagram does that whatever focus says.
    MarkDiagram(_GetMarkCanvas(view), on, MarkedComponent(topic, index), false, diagram);
}

void CPlvRange::_SetComponentBase(IPlvView* view, bool on, CPlvNeuron* topic, int32_t index, uint32_t diagram)
{
    IPresentCanvas* canvas = _GetMarkCanvas(view);
    CPlvSomaComponent* component = MarkedComponent(topic, index);
    // This goes to the diagram directly and not through MarkDiagram, so the base mark changes
    // while the selected mark and the picture hover stay untouched.
    if (CPlvDiagrams* diagrams = component != nullptr ? component->_GetDiagrams() : nullptr)
        diagrams->_Focus(canvas, on, static_cast<int>(diagram));
}

bool CPlvRange::_IsComponentBase(IPlvView* view, CPlvCtrl* ctrl)
{
    CPlvSomaComponent* component = AsComponent(ctrl);
    CPlvDiagrams* diagrams = component != nullptr ? component->_GetDiagrams() : nullptr;
    // The test looks at diagram 0 alone. A component without diagrams counts as not being the
    // base, so callers then go on to set it.
    return diagrams != nullptr && diagrams->_IsFocused(_GetMarkCanvas(view), 0);
}

bool CPlvRange::_IsComponentShown(IPlvView* view, CPlvCtrl* ctrl)
{
    CPlvSomaComponent* component = AsComponent(ctrl);
    CPlvDiagrams* diagrams = component != nullptr ? component->_GetDiagrams() : nullptr;
    return diagrams != nullptr && diagrams->_IsSelected(_GetMarkCanvas(view), 0);
}

void CPlvRange::_SetMultiSelect(IPlvView* view, bool on)
{
    if (IPresentCanvas* canvas = _GetMarkCanvas(view))
        canvas->SetMultiSelect(on);
}

void CPlvRange::_MarkCaretSel(IPlvView* view, bool on)
{
    CPlvNeuron* topic = _GetNeuron();
    const int32_t index = m_caret._GetNervePos()._GetIndex();
    CPlvSomaComponent* item = CaretItem(topic, index);
    // The topic is marked unless the caret is on a relationship or boundary, and the second test
    // adds the item's own mark. A caret on a picture marks topic and picture, one on a
    // relationship marks the relationship alone, and one on another kind of item marks the topic
    // alone.
    if (topic != nullptr && !IsLinkItem(item))
        _SetComponentSel(view, on, topic, 0, 0);
    if (IsCaretMarkedItem(item))
        _SetComponentSel(view, on, topic, index, 0);
}

void CPlvRange::_UnmarkCaretSoma(CPlvSomaComponent* item)
{
    IPlvView* view = _GetMarkView();
    // Marks are dropped here only while no selection exists. Once there is one, the marks belong
    // to its records, and removing them for a caret move would leave a selected item looking
    // unselected. _UnmarkCaretNeuron keeps the same rule.
    if (_GetSelectionMode() == 0 && view != nullptr && IsCaretMarkedItem(item))
        MarkDiagram(_GetMarkCanvas(view), false, item, false, 0);
}

void CPlvRange::_SetFocusedTopic(bool on)
{
    if (auto* view = dynamic_cast<IPlvMapView*>(_GetMarkView()))
        view->_SetFocusedTopic(on);
}

void CPlvRange::_UpdateCaretFocus(IPlvView* view)
{
    IPresentCanvas* canvas = _GetMarkCanvas(view);
    CPlvNeuron* topic = _GetNeuron();
    if (canvas == nullptr || topic == nullptr)
        return;
    // The topic becomes both selected and base, while a picture under the caret gets the selected
    // mark without the base. The base mark thus stays on the topic even when the caret is on its
    // picture.
    MarkDiagram(canvas, true, topic, true, 0);
    const int32_t index = m_caret._GetNervePos()._GetIndex();
    CPlvSomaComponent* item = index != 0 ? topic->_GetSomaAt(index) : nullptr;
    if (item != nullptr && item->_GetCtrlID() == PLVCTRLID_PICTURE)
        MarkDiagram(canvas, true, item, false, 0);
}

// ---- Modes -----------------------------------------------------------------------------------------

void CPlvRange::_SetEditMode(uint32_t mode)
{
    // Asking for the mode already in force returns before anything else happens, so the selection
    // survives. A caller that needs it gone must cancel it itself, as _Copy does.
    const uint32_t old = _GetEditMode();
    if (old == (mode & PLVRANGE_EDITMODE_MASK))
        return;
    // The selection goes while the old edit mode still stands, because _CancelSelection reads that
    // mode to decide between switching the text caret back on and ending multi-select on the
    // canvas.
    _CancelSelection(true);
    // Leaving text editing closes the text work first: the leave hook runs with the caret still in
    // place, then the pending list undo is flushed, and only after that does the mode change.
    if (old == PLV_EDITMODE_TEXT && mode != PLV_EDITMODE_TEXT) {
        _OnLeaveTextEdit(m_caret);
        if (IPlvUndoManager* undo = m_marker != nullptr ? m_marker->_GetUndoManager() : nullptr)
            undo->FlushListUndo();
    }
    // Only the edit bits are replaced; the other bits of m_mode pass through. The cast is needed
    // because the bit operations are carried out in a wider type than the 16-bit field.
    m_mode = static_cast<uint16_t>((m_mode & ~PLVRANGE_EDITMODE_MASK) | (mode & PLVRANGE_EDITMODE_MASK));
}

bool CPlvRange::_EnterTopicEdit()
{
    // Text editing is not left by this call, and false tells the caller so. If the topic mode is
    // already set, the answer is true and nothing changes.
    if (_GetEditMode() == PLV_EDITMODE_TEXT)
        return false;
    _SetEditMode(PLV_EDITMODE_TOPIC);
    return true;
}

void CPlvRange::_SetSelectionMode(uint32_t mode)
{
    // The text caret is switched off once, on the step from no selection to one that is not a text
    // block. _CancelSelection makes the matching test to switch it on again, so the two conditions
    // must be changed together.
    if (_GetEditMode() == PLV_EDITMODE_TEXT && _GetSelectionMode() == 0 && !IsTextBlock(mode) && m_marker != nullptr)
        m_marker->_EnableCaret(false);
    // The low eight bits of mode, kind and block flag together, replace the old selection bits;
    // the edit mode is kept. Call this after a manager has its records, since from here on
    // _GetSelMan hands that manager out.
    m_mode = static_cast<uint16_t>((m_mode & ~PLVRANGE_SELMODE_MASK) | ((mode & 0xFF) << PLVRANGE_SELMODE_SHIFT));
}

void CPlvRange::_CancelSelection(bool redraw)
{
    const uint32_t selection = _GetSelectionMode();
    // A manager that was created but not yet given a mode is not removed here, because the mode is
    // still 0. That is why methods whose first selection fails reset m_selMan themselves.
    if (selection == 0)
        return;
    if (_GetEditMode() != PLV_EDITMODE_TEXT && m_selMan != nullptr)
        _SetMultiSelect(_GetMarkView(), false);
    if (_GetEditMode() == PLV_EDITMODE_TEXT && !IsTextBlock(selection) && m_marker != nullptr)
        m_marker->_EnableCaret(true);
    // The mode is cleared first: a manager that unselects its last record asks again.
    m_mode = static_cast<uint16_t>(m_mode & ~PLVRANGE_SELMODE_MASK);
    // The manager is moved to a local, so m_selMan is already empty while the records are
    // unselected and calls back into the range find no selection. The local destroys the manager
    // at the end of the method.
    std::unique_ptr<CPlvSelMan> manager = std::move(m_selMan);
    if (manager != nullptr)
        manager->_UnselectAll(redraw);
}

void CPlvRange::_Reset()
{
    if (_GetEditMode() == PLV_EDITMODE_TEXT && m_marker != nullptr)
        m_marker->_EnableCaret(false);
    // Edit bits and selection bits are changed in one write that leaves the topic mode and no
    // selection. m_selMan is not touched: with a selection mode of 0 _GetSelMan hides it, and the
    // next _CreateSelMan replaces it.
    m_mode = static_cast<uint16_t>((m_mode & ~(PLVRANGE_EDITMODE_MASK | PLVRANGE_SELMODE_MASK)) | PLV_EDITMODE_TOPIC);
    m_caret._Clear();
    m_refPoints[0]._Clear();
    m_refPoints[1]._Clear();
}

void CPlvRange::_OnUpdate(CPlvUpdateCtx* update)
{
    const int32_t kind = update != nullptr ? update->_GetKind() : 0;
    // These two kinds are what the range itself sends to the marker. Dropping them here keeps an
    // update that comes back from reaching the manager that may have caused it.
    if (kind == PLVRANGE_UPDATE_SELECTION || kind == PLVRANGE_UPDATE_CARET)
        return;
    if (CPlvSelMan* manager = _GetSelMan(0))
        manager->_OnUpdate(update);
}

// ---- Managers --------------------------------------------------------------------------------------

CPlvSelMan* CPlvRange::_CreateSelMan(uint32_t kind)
{
    // While a selection exists its manager is returned, whatever kind was asked for. Callers that
    // want another kind must cancel first; if they do not, the dynamic_cast in the typed getters
    // gives null.
    if (_GetSelectionMode() != 0)
        return m_selMan.get();
    // A left-over manager is destroyed before the next is built, because managers work on the same
    // m_selRecords array and two of them must not hold it at once.
    m_selMan.reset();
    switch (kind) {
        case PLV_SELKIND_CTRL: m_selMan = std::make_unique<CPlvCtrlSelMan>(this, m_selRecords); break;
        case PLV_SELKIND_TOPIC: m_selMan = std::make_unique<CPlvNeuronSelMan<6>>(this, m_selRecords); break;
        case PLV_SELKIND_TEXT:
            // For text, boundaries and relationships _NewSelMan is asked first, and the general
            // manager is built only if it gives none. Controls and topics have no such step.
            m_selMan = _NewSelMan(kind, m_selRecords);
            if (m_selMan == nullptr)
                m_selMan = std::make_unique<CPlvTextKindSelMan>(this, m_selRecords);
            break;
        case PLV_SELKIND_BOUNDARY:
            m_selMan = _NewSelMan(kind, m_selRecords);
            if (m_selMan == nullptr)
                m_selMan = std::make_unique<CPlvSomaKindSelMan<PLV_SELKIND_BOUNDARY>>(this, m_selRecords);
            break;
        case PLV_SELKIND_RELATIONSHIP:
            m_selMan = _NewSelMan(kind, m_selRecords);
            if (m_selMan == nullptr)
                m_selMan = std::make_unique<CPlvSomaKindSelMan<PLV_SELKIND_RELATIONSHIP>>(this, m_selRecords);
            break;
        // An unknown kind, 0 included, leaves m_selMan empty, so the caller receives null.
        default: break;
    }
    return m_selMan.get();
}

CPlvSelMan* CPlvRange::_GetSelMan(uint32_t kind) const
{
    const uint32_t selection = _GetSelectionMode();
    // Kind 0 accepts whichever selection is present; another value must match the low four bits. A
    // text block thus answers to PLV_SELKIND_TEXT, and a manager whose mode has not been set yet
    // answers to nothing.
    if (selection == 0 || (kind != 0 && (selection & 0xF) != kind))
        return nullptr;
    return m_selMan.get();
}

CPlvTextSelMan* CPlvRange::_GetTextSelMan(bool create)
{
    return dynamic_cast<CPlvTextSelMan*>(create ? _CreateSelMan(PLV_SELKIND_TEXT) : _GetSelMan(PLV_SELKIND_TEXT));
}

CPlvCtrlSelMan* CPlvRange::_GetCtrlSelMan(bool create)
{
    return dynamic_cast<CPlvCtrlSelMan*>(create ? _CreateSelMan(PLV_SELKIND_CTRL) : _GetSelMan(PLV_SELKIND_CTRL));
}

CPlvNeuronSelMan<6>* CPlvRange::_GetNeuronSelMan(bool create)
{
    return dynamic_cast<CPlvNeuronSelMan<6>*>(create ? _CreateSelMan(PLV_SELKIND_TOPIC)
                                                     : _GetSelMan(PLV_SELKIND_TOPIC));
}

CPlvNeuronSelMan<6>* CPlvRange::_TakeNeuronSelMan()
{
    // An existing topic selection is kept, so new topics are added to it; another kind is
    // cancelled. With no selection set, each call builds a new manager and destroys the one
    // before, so a pointer from an earlier call must not be used after a second one.
    if (_GetSelKind() != PLV_SELKIND_TOPIC)
        _CancelSelection(true);
    return _GetNeuronSelMan(true);
}

CPlvSomaSelMan* CPlvRange::_GetSomaBoundarySelMan(bool create)
{
    return dynamic_cast<CPlvSomaSelMan*>(create ? _CreateSelMan(PLV_SELKIND_BOUNDARY)
                                                : _GetSelMan(PLV_SELKIND_BOUNDARY));
}

CPlvSomaSelMan* CPlvRange::_GetRelationshipSelMan(bool create)
{
    return dynamic_cast<CPlvSomaSelMan*>(create ? _CreateSelMan(PLV_SELKIND_RELATIONSHIP)
                                                : _GetSelMan(PLV_SELKIND_RELATIONSHIP));
}

// ---- Selecting objects -----------------------------------------------------------------------------

bool CPlvRange::_BeginTextSelection(uint32_t mode)
{
    if ((mode & 0xF) != PLV_SELKIND_TEXT)
        return false;
    // A selection of the same mode is replaced too: a second raw selection would be
    // extended while the first one stayed the visible one.
    _CancelSelection(true);
    CPlvTextSelMan* text = _GetTextSelMan(true);
    // The mode is set only after the start succeeded. If the start fails, the mode is still 0, so
    // the unused manager stays hidden until the next one replaces it.
    if (text == nullptr || !text->_StartAt(m_caret._GetListPos()))
        return false;
    _SetSelectionMode(mode);
    return true;
}

bool CPlvRange::_SelectCtrl(CPlvCtrl* ctrl)
{
    if (ctrl == nullptr)
        return false;
    const uint32_t id = ctrl->_GetCtrlID();
    if (id == PLVCTRLID_RELATIONSHIP)
        return _SelectRelationship(ctrl);
    if (id == PLVCTRLID_BOUNDARY)
        return _SelectBoundary(ctrl);
    // Relationships and boundaries were handled above. Other attached components, a topic or a
    // picture among them, are refused, and what remains is treated as a control inside text.
    if (ctrl->_IsSomaComponent())
        return false;
    return _SelectInlineCtrl(ctrl);
}

bool CPlvRange::_UnselectCtrl(CPlvCtrl* ctrl)
{
    if (ctrl == nullptr)
        return false;
    const uint32_t id = ctrl->_GetCtrlID();
    if (id == PLVCTRLID_RELATIONSHIP)
        return _UnselectRelationship(ctrl);
    if (id == PLVCTRLID_BOUNDARY)
        return _UnselectBoundary(ctrl);
    if (ctrl->_IsSomaComponent())
        return false;
    return _UnselectInlineCtrl(ctrl);
}

bool CPlvRange::_SelectSoma(uint32_t kind, CPlvCtrl* item)
{
    if (auto* manager = dynamic_cast<CPlvSomaSelMan*>(_GetSelMan(kind))) {
        // _Find may answer with the record of something other than the item, and then the item is
        // refused. If the item itself is already selected, the caret moves to its place and it
        // becomes the base, without a second record.
        const int32_t index = manager->_Find(item);
        if (index >= 0) {
            if (manager->_GetSomaSel(index) != item)
                return false;
            CPlvTopicPos2 place;
            if (manager->_GetTopicSel(index, &place))
                _SetTopicPos(&place, 1);
            // The base is set only if the item does not have it yet, which spares the repeated
            // change of marks when the same item is picked again.
            if (!_IsComponentBase(_GetMarkView(), item))
                manager->_SetBase(index);
            return true;
        }
    }
    // A selection of the same kind stays and grows by this item; one of another kind must go
    // first, or _CreateSelMan would return the wrong manager.
    if (_GetSelKind() != kind)
        _CancelSelection(true);
    auto* manager = dynamic_cast<CPlvSomaSelMan*>(_CreateSelMan(kind));
    if (manager == nullptr || !manager->_Select(item))
        return false;
    _SetSelectionMode(kind);
    return true;
}

bool CPlvRange::_UnselectSoma(uint32_t kind, CPlvCtrl* item)
{
    auto* manager = dynamic_cast<CPlvSomaSelMan*>(_GetSelMan(kind));
    const int32_t index = manager != nullptr ? manager->_Find(item) : -1;
    if (index < 0)
        return false;
    manager->_Unselect(index);
    return true;
}

bool CPlvRange::_SelectRelationship(CPlvCtrl* item)
{
    return _SelectSoma(PLV_SELKIND_RELATIONSHIP, item);
}

bool CPlvRange::_SelectBoundary(CPlvCtrl* item)
{
    // The kind is checked here too, because this method can be called without passing through
    // _SelectCtrl.
    return item != nullptr && item->_GetCtrlID() == PLVCTRLID_BOUNDARY && _SelectSoma(PLV_SELKIND_BOUNDARY, item);
}

bool CPlvRange::_UnselectRelationship(CPlvCtrl* item)
{
    return _UnselectSoma(PLV_SELKIND_RELATIONSHIP, item);
}

bool CPlvRange::_UnselectBoundary(CPlvCtrl* item)
{
    return item != nullptr && item->_GetCtrlID() == PLVCTRLID_BOUNDARY && _UnselectSoma(PLV_SELKIND_BOUNDARY, item);
}

bool CPlvRange::_SelectInlineCtrl(CPlvCtrl* ctrl)
{
    if (CPlvCtrlSelMan* manager = _GetCtrlSelMan(false)) {
        // The record found may belong to a different control that the manager relates to this one.
        // The call then fails and leaves the selection as it is; true means that this very control
        // was already selected.
        const int32_t index = manager->_FindRelated(ctrl);
        if (index >= 0)
            return manager->_GetCtrlSel(index)->m_ctrl == ctrl;
    }
    if (_GetSelKind() != PLV_SELKIND_CTRL)
        _CancelSelection(true);
    CPlvCtrlSelMan* manager = _GetCtrlSelMan(true);
    if (manager == nullptr || !manager->_Select(ctrl))
        return false;
    _SetSelectionMode(PLV_SELKIND_CTRL);
    return true;
}

bool CPlvRange::_UnselectInlineCtrl(CPlvCtrl* ctrl)
{
    CPlvCtrlSelMan* manager = _GetCtrlSelMan(false);
    // Removal looks for the exact control with _Find, not for a related one as selecting does, so
    // a related control is not unselected by mistake.
    const int32_t index = manager != nullptr ? manager->_Find(ctrl) : -1;
    if (index < 0)
        return false;
    manager->_Unselect(index);
    return true;
}

bool CPlvRange::_PickNeuron(CPlvCtrl* component)
{
    if (component == nullptr || component->_GetCtrlID() != PLVCTRLID_NEURON)
        return false;
    return _AddNeuronSel(component->_GetOwnerNeuron());
}

bool CPlvRange::_AddNeuronSel(CPlvNeuron* topic)
{
    if (topic == nullptr)
        return false;
    if (CPlvNeuronSelMan<6>* manager = _GetNeuronSelMan(false)) {
        // _FindEx may return the record of another topic, and then this topic cannot be added. If
        // the record is its own, the selected mark and the base are restored where missing, so a
        // repeated call repairs the display and adds no record.
        if (PLVNEURONSEL* record = manager->_FindEx(topic, nullptr)) {
            if (record->m_neuron != topic)
                return false;
            if (record->m_view != nullptr && !_IsComponentShown(record->m_view, topic))
                _SetComponentSel(record->m_view, true, topic, 0, 0);
            if (!_IsComponentBase(record->m_view, topic))
                manager->_SetBase(true, record, 0, true);
            return true;
        }
    }
    CPlvNeuronSelMan<6>* manager = _TakeNeuronSelMan();
    if (manager == nullptr || !manager->_Select(true, topic, nullptr, 0, false))
        return false;
    _SetSelectionMode(PLV_SELKIND_TOPIC);
    return true;
}

bool CPlvRange::_UnselectNeuron(CPlvCtrl* component)
{
    if (component == nullptr || component->_GetCtrlID() != PLVCTRLID_NEURON)
        return false;
    CPlvNeuronSelMan<6>* manager = _GetNeuronSelMan(false);
    const int32_t index = manager != nullptr ? manager->_FindIndex(component->_GetOwnerNeuron(), nullptr) : -1;
    if (index < 0)
        return false;
    manager->_Unselect(index);
    return true;
}

bool CPlvRange::_SelectChildren(CPlvNeuron* topic, CPlvNeuron** last, uint32_t flags, bool calloutsOnly)
{
    if (topic == nullptr)
        return false;
    CPlvNeuronSelMan<6>* manager = _TakeNeuronSelMan();
    if (manager == nullptr)
        return false;
    // The next child to visit on each level of the branch, and whether that level
    // contributes only its leading callouts (the children of a collapsed topic).
    struct Level {
        CPlvNeuron* next;
        bool calloutsOnly;
    };
    // The branch is walked depth first with an explicit stack, so deep maps do not use up the call
    // stack. For children A, with a child A1, and B, a recursive walk takes A, A1, B, and last
    // ends on B.
    std::vector<Level> work{{topic->_GetChildNeuron(0), calloutsOnly}};
    bool ok = true;
    while (!work.empty()) {
        Level& level = work.back();
        CPlvNeuron* child = level.next;
        if (child == nullptr) {
            work.pop_back();
            continue;
        }
        // The level moves on to the next sibling before anything is pushed. push_back may
        // reallocate the vector and leave the level reference dangling, so it must not be used
        // after the push below.
        level.next = child->_GetSiblingNextNeuron();
        const uint32_t kind = child->_GetKindNeuron();
        // Callouts lead the list of children, so the first child of another kind ends such a
        // level. Clearing next makes the following pass pop it.
        if (level.calloutsOnly && kind != PLVNEURON_KIND_CALLOUT) {
            level.next = nullptr;
            continue;
        }
        // Skipping happens before the recursive step, so the branch below a skipped child is left
        // out as well.
        if ((flags & PLVRANGE_CHILDREN_PLAIN) != 0 && kind != PLVNEURON_KIND_TOPIC)
            continue;
        // With the add flag the lookup is skipped and each child goes straight to _Select. Without
        // it a child already selected becomes the base and gets no second record.
        PLVNEURONSEL* existing = (flags & PLVRANGE_CHILDREN_ADD) == 0 ? manager->_FindEx(child, nullptr) : nullptr;
        if (existing != nullptr) {
            if (!_IsComponentBase(existing->m_view, child))
                manager->_SetBase(true, existing, 0, true);
        } else if (!manager->_Select(true, child, nullptr, 0, false)) {
            // A refused child ends the whole walk. The children taken before it stay selected, and
            // last names the final one of them.
            ok = false;
            break;
        }
        if (last != nullptr)
            *last = child;
        if ((flags & PLVRANGE_CHILDREN_RECURSIVE) != 0) {
            // A collapsed child still gives its callouts, and the rest of its children follow only
            // with the collapsed flag.
            const bool collapsed = child->_GetCollapse() && (flags & PLVRANGE_CHILDREN_COLLAPSED) == 0;
            work.push_back({child->_GetChildNeuron(0), collapsed});
        }
    }
    // The mode is set after a failure too, so that records already taken belong to a visible
    // selection and can be cancelled in the usual way.
    if (manager->_GetCount() > 0)
        _SetSelectionMode(PLV_SELKIND_TOPIC);
    return ok;
}

// ---- Selecting topics by command --------------------------------------------------------------------

namespace {

// The caret on the topic, at the start of its text.
CPlvTopicPos2 CaretOn(CPlvNeuron* topic)
{
    CPlvTopicPos2 pos;
    pos._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
    pos._SetCaretBeginList();
    return pos;
}

// The ends of a text range as records; an end in no list as the empty record.
void WriteTextSel(const PLVTEXTSEL& range, tagPLVTEXTPOS* begin, tagPLVTEXTPOS* end)
{
    *begin = tagPLVTEXTPOS();
    *end = tagPLVTEXTPOS();
    range.start._ToTextPos(*begin);
    range.end._ToTextPos(*end);
}

IPlvSoma* SomaOf(CPlvCtrl* item)
{
    auto* soma = dynamic_cast<CPlvSoma*>(item);
    return soma != nullptr ? static_cast<IPlvSoma*>(soma) : nullptr;
}

}  // namespace

void CPlvRange::_UnmarkCaretNeuron()
{
    IPlvView* view = _GetMarkView();
    CPlvNeuron* topic = _GetNeuron();
    // The mark goes only if it is really shown, so an unmarked topic causes no work on the canvas.
    if (_GetSelectionMode() == 0 && view != nullptr && topic != nullptr && _IsComponentShown(view, topic))
        _SetComponentSel(view, false, topic, 0, 0);
}

bool CPlvRange::_SelectNeuron(bool block, CPlvNeuron* topic)
{
    if (topic == nullptr)
        return false;
    CPlvNeuronSelMan<6>* manager = _TakeNeuronSelMan();
    if (manager == nullptr)
        return false;
    if (PLVNEURONSEL* record = manager->_FindEx(topic, nullptr)) {
        if (record->m_neuron != topic)
            return false;
        if (!_IsComponentBase(record->m_view, topic))
            manager->_SetBase(true, record, 0, true);
        return true;
    }
    // The mark that the caret alone gave its topic is removed before the first record is made,
    // since it does not stand for a selected topic. With a topic selection present this does
    // nothing.
    _UnmarkCaretNeuron();
    const CPlvTopicPos2 pos = CaretOn(topic);
    // The block path cancels the selection and builds a manager of its own inside
    // _SelectNeuronRange, so manager must not be used after this line.
    const bool selected = block ? _SelectNeuronRange(pos, false) : manager->_Select(true, topic, nullptr, 0, false);
    if (!selected) {
        // Only a manager without a mode is dropped. If a topic selection existed before, it
        // survives the failure with its records.
        if (_GetSelectionMode() == 0)
            m_selMan.reset();
        return false;
    }
    _SetTopicPos(&pos, 1);
    // _SelectNeuronRange called without extend leaves the plain topic mode, so the block bit is
    // added here for later caret moves to extend the selection.
    _SetSelectionMode(block ? PLV_SELKIND_TOPIC | PLVRANGE_SELMODE_BLOCK : PLV_SELKIND_TOPIC);
    return true;
}

bool CPlvRange::_SelectBranch(CPlvNeuron* topic, uint32_t flags)
{
    if (topic == nullptr)
        return false;
    CPlvNeuronSelMan<6>* manager = _TakeNeuronSelMan();
    if (manager == nullptr)
        return false;
    const bool hasView = _GetMarkView() != nullptr;
    if (manager->_GetCount() > 0 && hasView) {
        manager->_ChangeSelected(true, 0);
        manager->_SetBase(true, manager->_GetNeuronSel(0), 0, false);
    }
    // A collapsed topic gives its children only when the collapsed flag asks for them. The topic
    // itself is not added in either case: only what lies below it is selected.
    if (((flags & PLVRANGE_CHILDREN_COLLAPSED) != 0 || !topic->_GetCollapse()) &&
        topic->_GetChildNeuron(0) != nullptr) {
        CPlvNeuron* last = nullptr;
        if (!_SelectChildren(topic, &last, flags, false))
            return false;
        // Without a selection before, the children went into a manager built afresh.
        manager = dynamic_cast<CPlvNeuronSelMan<6>*>(m_selMan.get());
        // The caret follows to the last child selected, not to the topic the branch hangs from. If
        // the walk selected nothing, the caret stays.
        if (last != nullptr) {
            const CPlvTopicPos2 pos = CaretOn(last);
            _SetTopicPos(&pos, 1);
            _SetSelectionMode(PLV_SELKIND_TOPIC);
        }
    }
    if (manager->_GetCount() == 0 || !hasView) {
        // A mode of 0 means that nothing was selected before or now, so the empty manager is
        // dropped. Without a view no base mark can be set, and a selection update is sent in its
        // place.
        if (_GetSelectionMode() == 0)
            m_selMan.reset();
        _NotifySelection();
    } else {
        manager->_SetBase(true, manager->_GetNeuronSel(0), 0, true);
    }
    return true;
}

bool CPlvRange::_SetNeuronSelect(bool add, CPlvNeuron* topic, bool focus)
{
    if (topic == nullptr)
        return false;
    if (_GetSelKind() != PLV_SELKIND_TOPIC)
        _CancelSelection(true);
    const uint32_t before = _GetSelectionMode();
    // Without add the topic gets no record: the selection is cancelled, the caret moves to the
    // topic and the range is back in topic mode. With add the topic goes into the topic selection.
    if (!add) {
        _CancelSelection(true);
        if (_GetEditMode() != PLV_EDITMODE_TOPIC)
            _SetEditMode(PLV_EDITMODE_TOPIC);
        if (focus)
            _UnmarkCaretNeuron();
        const CPlvTopicPos2 pos = CaretOn(topic);
        _SetCaretPos(false, &pos, 1);
        if (IPlvView* view = _GetMarkView(); focus && view != nullptr) {
            // The old caret mark was removed above, and _SetTopicPos marks a topic only when the
            // caret comes from another one. If the caret was already here, this line is what gives
            // the mark back.
            _SetComponentSel(view, true, topic, 0, 0);
            _NotifySelection();
        }
        return true;
    }
    CPlvNeuronSelMan<6>* manager = _GetNeuronSelMan(true);
    if (manager == nullptr)
        return false;
    const bool selected =
        before != 0 ? manager->_Change(CaretOn(topic)) : manager->_Select(true, topic, nullptr, 0, false);
    if (!selected) {
        if (before == 0)
            m_selMan.reset();
        return false;
    }
    if (before == 0)
        _SetSelectionMode(PLV_SELKIND_TOPIC);
    return true;
}

bool CPlvRange::_IsNeuronSelectDuplicate()
{
    CPlvNeuronSelMan<6>* manager = _GetNeuronSelMan(false);
    return manager != nullptr && manager->_TestSelectDuplicate();
}

bool CPlvRange::_IsNeuronSelected(const CPlvNeuron* topic) const
{
    const auto* manager = dynamic_cast<const CPlvNeuronSelMan<6>*>(_GetSelMan(PLV_SELKIND_TOPIC));
    return manager != nullptr && manager->_FindIndex(topic, nullptr) >= 0;
}

bool CPlvRange::_IsCtrlSelected(const CPlvCtrl* ctrl) const
{
    const auto* manager = dynamic_cast<const CPlvCtrlSelMan*>(_GetSelMan(PLV_SELKIND_CTRL));
    if (manager == nullptr || ctrl == nullptr)
        return false;
    for (int32_t i = 0; i < manager->_GetCount(); ++i)
        if (manager->_GetCtrlSel(i)->m_ctrl == ctrl)
            return true;
    return false;
}

CPlvNeuron* CPlvRange::_GetSelectedNeuron(int32_t index) const
{
    const auto* manager = dynamic_cast<const CPlvNeuronSelMan<6>*>(_GetSelMan(PLV_SELKIND_TOPIC));
    // An index of -1 means the first record, also when several topics are selected. Text, control
    // and item selections give null, because the manager is requested for topics only.
    const PLVNEURONSEL* record = manager != nullptr ? manager->_GetNeuronSel(index == -1 ? 0 : index) : nullptr;
    return record != nullptr ? record->m_neuron : nullptr;
}

IPlvSoma* CPlvRange::_GetSelectedSoma(int32_t index) const
{
    const uint32_t kind = _GetSelKind();
    if (kind != PLV_SELKIND_BOUNDARY && kind != PLV_SELKIND_RELATIONSHIP)
        return nullptr;
    auto* manager = dynamic_cast<CPlvSomaSelMan*>(_GetSelMan(kind));
    return manager != nullptr ? SomaOf(manager->_GetSomaSel(index == -1 ? 0 : index)) : nullptr;
}

IPlvSoma* CPlvRange::_GetCaretSoma() const
{
    const CPlvNervePos& pos = m_caret._GetNervePos();
    if (pos._IsNull() || pos._GetNeuron() == nullptr)
        return nullptr;
    return SomaOf(pos._GetNeuron()->_GetSomaAt(pos._GetIndex()));
}

// ---- Reference points --------------------------------------------------------------------------------

bool CPlvRange::_HasRefPoint(int32_t index)
{
    // There are two slots, 0 and 1, and other numbers are refused before the array is read.
    if (index != 0 && index != 1)
        return false;
    CPlvTopicPos2& point = m_refPoints[index];
    const CPlvListPos2& text = point._GetListPos();
    // A point needs both its topic part and its text part; with one missing it counts as not set.
    if (point._GetNervePos()._IsNull() || text._IsNull())
        return false;
    const CPlvListPos2& caret = m_caret._GetListPos();
    if (CPlvList* top = text._GetList()->_GetTopLevelList()) {
        // The paragraph data is refreshed before the positions are compared, since edits may have
        // changed the order the comparison relies on.
        top->_UpdateParaInfo();
        // A caret outside text has passed no place.
        if (caret._IsNull() || text._GetTopLevelParaPos()._CompareEx(caret._GetTopLevelParaPos()) >= 0)
            return true;
    }
    // This is more than a query: a point the caret has moved beyond is cleared for good. With the
    // point in paragraph 5, a caret in paragraph 3 keeps it, while a caret in paragraph 7 removes
    // it and the answer is false.
    point._Clear();
    return false;
}

bool CPlvRange::_SetRefPoint(bool store, int32_t index)
{
    if (index != 0 && index != 1)
        return false;
    if (store) {
        m_refPoints[index] = m_caret;
        return true;
    }
    if (!_HasRefPoint(index))
        return false;
    // The target is copied out first, so nothing that the caret move sets off can change it during
    // the call. The point is cleared afterwards, so a stored place can be returned to once.
    const CPlvListPos2 back = m_refPoints[index]._GetListPos();
    _SetListPosEx(false, &back, 1);
    m_refPoints[index]._Clear();
    return true;
}

CPlvTextPosInfo* CPlvRange::_GetRefPointInfo(int32_t index)
{
    return _HasRefPoint(index) ? &m_refPointInfo[index] : nullptr;
}

bool CPlvRange::_ClearRefPoint(int32_t index)
{
    // An index of -1 clears both points, 0 or 1 clears that one, and other values clear none; the
    // result is true in each case.
    for (int32_t i = 0; i < 2; ++i)
        if (index == -1 || index == i)
            m_refPoints[i]._Clear();
    return true;
}

// ---- Walking a text selection --------------------------------------------------------------------------

void* CPlvRange::_GetFirstTextSel(int32_t* index, bool forward)
{
    CPlvSelMan* manager = _GetSelMan(PLV_SELKIND_TEXT);
    return manager != nullptr ? FirstCursor(manager, index, forward, &CPlvSelMan::_GetFirstTextCursor) : nullptr;
}

bool CPlvRange::_StepTextSel(int32_t* index, void** handle, PLVTEXTSEL* range, bool forward)
{
    CPlvSelMan* manager = _GetSelMan(PLV_SELKIND_TEXT);
    if (manager == nullptr || *handle == nullptr)
        return false;
    // The piece is read from the current record before the cursor moves to another one, so range
    // belongs to the index on entry.
    const bool stepped =
        forward ? manager->_GetNextTextPiece(*index, handle, range) : manager->_GetPrevTextPiece(*index, handle, range);
    if (!stepped)
        return false;
    CPlvListPos& end = range->end;
    // An end at the very start of a later paragraph covers nothing there, so it steps back: a
    // selection from paragraph 2 to the start of paragraph 4 is reported as ending in paragraph 3.
    // An end that is also the end of the last paragraph stays.
    if (!end._IsNull() && end._GetPara() != range->start._GetPara() && end._IsCaretBegin(false) &&
        !end._IsLastParaCaretEnd())
        end._PrevPara();
    // Here the index may already move to the next record. A null handle after a true result means
    // that this piece was the last, and the next call will return false.
    NextRecordCursor(manager, index, handle, forward, &CPlvSelMan::_GetFirstTextCursor);
    return true;
}

bool CPlvRange::_GetNextTextSel(int32_t* index, void** handle, PLVTEXTSEL* range)
{
    return _StepTextSel(index, handle, range, true);
}

bool CPlvRange::_GetPrevTextSel(int32_t* index, void** handle, PLVTEXTSEL* range)
{
    return _StepTextSel(index, handle, range, false);
}

bool CPlvRange::_GetNextTextSel(int32_t* index, void** handle, tagPLVTEXTPOS* begin, tagPLVTEXTPOS* end)
{
    PLVTEXTSEL range;
    if (!_StepTextSel(index, handle, &range, true))
        return false;
    WriteTextSel(range, begin, end);
    return true;
}

bool CPlvRange::_GetPrevTextSel(int32_t* index, void** handle, tagPLVTEXTPOS* begin, tagPLVTEXTPOS* end)
{
    PLVTEXTSEL range;
    if (!_StepTextSel(index, handle, &range, false))
        return false;
    WriteTextSel(range, begin, end);
    return true;
}

bool CPlvRange::_GetTextSelBounds(tagPLVTEXTPOS* begin, tagPLVTEXTPOS* end)
{
    // The whole mode is compared, not just the kind, so a text selection with the block bit set
    // gives false. The bounds come from record 0 alone.
    CPlvSelMan* manager = _GetSelectionMode() == PLV_SELKIND_TEXT ? m_selMan.get() : nullptr;
    PLVTEXTSEL range;
    if (manager == nullptr || manager->_GetCount() == 0 || !manager->_GetTextSel(0, &range))
        return false;
    WriteTextSel(range, begin, end);
    return true;
}

// ---- Caret placement -------------------------------------------------------------------------------

void CPlvRange::_SetPosEx(const CPlvNervePos& pos)
{
    m_caret._GetNervePos() = pos;
}

void CPlvRange::_SetPosEx(const CPlvListPos2& pos)
{
    m_caret._GetListPos()._Set(pos);
    // The adjustment follows the copy, so the caret may end up at a slightly different place than
    // pos. Code that needs the final place must read m_caret, as _SetListPosEx does.
    m_caret._GetListPos()._AdjustCaretPos(true);
}

void CPlvRange::_SetPosEx(const CPlvTopicPos2& pos)
{
    _SetPosEx(pos._GetNervePos());
    // A position without text clears the caret's text part; leaving the old one would pair the new
    // topic with text of another.
    if (pos._GetListPos()._IsNull())
        m_caret._GetListPos()._Clear();
    else
        _SetPosEx(pos._GetListPos());
}

int32_t CPlvRange::_SetTopicPos(const CPlvTopicPos2* pos, uint32_t flags)
{
    switch (_GetEditMode()) {
        case PLV_EDITMODE_NONE: _SetEditMode(PLV_EDITMODE_TOPIC); break;
        case PLV_EDITMODE_TOPIC: break;
        // While text is edited, a topic position is turned into a text position and handed to
        // _SetListPos. If it carries none, the start of the topic's text is used, set on a copy
        // because pos is const.
        case PLV_EDITMODE_TEXT: {
            if (pos == nullptr)
                return _SetListPos(nullptr, flags);
            CPlvTopicPos2 text = *pos;
            if (text._GetListPos()._IsNull())
                text._SetCaretBeginList();
            return _SetListPos(&text._GetListPos(), flags);
        }
        default: return 0;
    }
    // caret is a reference to the live position: it reads as the old place up to _SetPosEx below
    // and as the new one after it. The old topic and item must therefore be fetched here.
    const CPlvNervePos& caret = m_caret._GetNervePos();
    CPlvNeuron* oldTopic = _GetNeuron();
    CPlvSomaComponent* oldItem = CaretItem(oldTopic, caret._IsNull() ? 0 : caret._GetIndex());
    if (pos != nullptr) {
        const CPlvNervePos& to = pos->_GetNervePos();
        if (!caret._IsNull() && (flags & 0xFF) != 0xFF) {
            // Moving to another top-level nerve replaces the flags as a whole with 0xFF, so bits
            // the caller passed beyond the low byte are lost in that case.
            if (!to._IsNull() && to._GetNerve()->_GetTopLevelNerve() != caret._GetNerve()->_GetTopLevelNerve())
                flags = 0xFF;
            if (flags != PLV_CARET_KEEP_MARKS) {
                CPlvNeuron* toTopic = to._IsNull() ? nullptr : to._GetNeuron();
                // The old marks go before the caret moves, because the unmark methods look at the
                // caret's current topic. A move within one topic keeps the topic's mark.
                if (toTopic != oldTopic)
                    _UnmarkCaretNeuron();
                // The item the caret stays on keeps its mark: nothing would give it back.
                if (oldItem != nullptr && CaretItem(toTopic, to._IsNull() ? 0 : to._GetIndex()) != oldItem)
                    _UnmarkCaretSoma(oldItem);
            }
        }
        _SetPosEx(*pos);
    }
    // The low byte must not reach the marker as 0, so 0 becomes 1 there: 0x100 turns into 0x101.
    // The bits above are kept, and the by-topic flag is added to them.
    if ((flags & 0xFF) == 0)
        flags |= 1;
    flags |= PLV_CARET_BY_TOPIC;
    IPlvView* view = _GetMarkView();
    CPlvNeuron* topic = _GetNeuron();
    CPlvSomaComponent* item = CaretItem(topic, caret._IsNull() ? 0 : caret._GetIndex());
    // Only a view's own controller marks its caret and tells the view of the focus.
    if (topic == nullptr) {
        _SetFocusedTopic(false);
    } else if (view != nullptr && topic != oldTopic) {
        // A topic that is already shown as selected, for example as part of a selection, is not
        // marked a second time.
        if (!_IsComponentShown(view, topic))
            _MarkCaretSel(view, true);
        _SetFocusedTopic(true);
    } else if (view != nullptr && item != oldItem && item != nullptr && item->_GetCtrlID() == PLVCTRLID_PICTURE) {
        // This branch handles a caret that stays on its topic but steps onto the topic's picture;
        // _MarkCaretSel then marks both.
        if (!_IsComponentShown(view, item))
            _MarkCaretSel(view, true);
        _SetFocusedTopic(true);
    }
    return _Notify(PLVRANGE_UPDATE_CARET, flags);
}

int32_t CPlvRange::_SetListPos(const CPlvListPos2* pos, uint32_t flags)
{
    if (pos != nullptr && !pos->_IsNull()) {
        CPlvNervePos& nerve = m_caret._GetNervePos();
        // Like the nerve reference above, this refers to the live caret. The comparisons below
        // need the old text position, so the new one is stored only after they are done.
        const CPlvListPos2& caretList = m_caret._GetListPos();
        CPlvCtrl* owner = pos->_GetList()->_GetParentCtrl();
        const CPlvNervePos place = PlaceOf(owner);
        // The text belongs to the item the caret is on when both topic and index match. Index 2 of
        // a topic is a different place from index 0 of the same topic.
        const bool ownItem =
            !place._IsNull() && place._GetNeuron() == nerve._GetNeuron() && place._GetIndex() == nerve._GetIndex();
        if (!caretList._IsNull() || nerve._IsNull() || ownItem) {
            if (!caretList._IsNull() && (flags & 0xFF) != 0xFF) {
                // Inside one top-level list a move counts as a change of list only if the on-spot
                // list differs, and then the flag is added to the caller's flags. A move to
                // another top-level list replaces the flags with 1.
                if (caretList._GetList()->_GetTopLevelList() == pos->_GetList()->_GetTopLevelList()) {
                    if (caretList._GetList()->_GetOnSpotList() != pos->_GetList()->_GetOnSpotList())
                        flags |= PLV_CARET_OTHER_LIST;
                } else {
                    flags = 1;
                    // Within the same topic the caret's item follows the text it enters. Text in a
                    // text box is the exception and leaves the item as it was.
                    if (owner != nullptr && owner->_GetCtrlID() != PLVCTRLID_TEXTBOX && !nerve._IsNull() &&
                        place._GetNeuron() == nerve._GetNeuron())
                        nerve = place;
                }
            }
            // Text in another topic takes the topic part of the caret along. Without this step the
            // caret would name one topic and stand in the text of another.
            if (!nerve._IsNull() && !place._IsNull() && place._GetNeuron() != nerve._GetNeuron()) {
                nerve = place;
                flags |= PLV_CARET_OTHER_LIST;
            }
        } else {
            // This branch is for a caret that stands on a topic without a text position and enters
            // text of another item. The low byte 0xFF reports a change of topic; a change of item
            // inside the topic keeps the caller's flags.
            if (place._GetNeuron() != nerve._GetNeuron())
                flags = 0xFF;
            if (!place._IsNull())
                nerve = place;
        }
        _SetPosEx(*pos);
    }
    if ((flags & 0xFF) == 0)
        flags |= 1;
    return _Notify(PLVRANGE_UPDATE_CARET, flags);
}

bool CPlvRange::_IsExtending(uint32_t kind, bool extend) const
{
    const uint32_t selection = _GetSelectionMode();
    if ((selection & 0xF) != kind)
        return false;
    // A block selection grows with a move even when extend is false, while a plain one grows only
    // on request. A selection of another kind does not grow, whatever extend says.
    return (selection & PLVRANGE_SELMODE_BLOCK) != 0 || extend;
}

void CPlvRange::_SetListPosEx(bool extend, const CPlvListPos2* pos, uint32_t flags)
{
    const bool extending = _IsExtending(PLV_SELKIND_TEXT, extend);
    CPlvTextSelMan* text = extending ? _GetTextSelMan(false) : nullptr;
    // A text selection stays in the list it began in. A target in another list is dropped
    // completely: neither the caret nor the selection changes, and no update is sent.
    if (text != nullptr && pos != nullptr && text->_GetSelPos()._GetList() != pos->_GetList())
        return;
    _SetListPos(pos, flags);
    // The caret moves first, and the selection then extends to the caret's own position and not to
    // pos, so that both agree after the adjustment in _SetPosEx.
    if (text != nullptr)
        text->_ExtendTo(m_caret._GetListPos());
    else if (!extending)
        _CancelSelection(true);
}

void CPlvRange::_SetCaretPos(bool extend, const CPlvTopicPos2* pos, uint32_t flags)
{
    if (_GetEditMode() == PLV_EDITMODE_TEXT) {
        if (pos == nullptr)
            return;
        // The topic part is stored before the text part, so that _SetListPos finds the caret
        // already on the item that owns the new text.
        _SetPosEx(pos->_GetNervePos());
        _SetListPosEx(extend, &pos->_GetListPos(), flags);
        return;
    }
    if (_GetEditMode() != PLV_EDITMODE_TOPIC)
        return;
    const bool extending = _IsExtending(PLV_SELKIND_TOPIC, extend);
    CPlvNeuronSelMan<6>* topics = extending ? _GetNeuronSelMan(false) : nullptr;
    if (topics != nullptr && pos != nullptr) {
        CPlvTopicPos2 current;
        // The first selected topic decides the nerve of the whole selection. A target in another
        // nerve ends the call with the caret unmoved.
        if (topics->_GetFirstTopicSel(&current) &&
            current._GetNervePos()._GetNerve() != pos->_GetNervePos()._GetNerve())
            return;
        // Moving back over a selected topic shrinks the selection.
        if (topics->_FindIndex(pos->_GetNervePos()._GetNeuron(), nullptr) >= 0) {
            // With A, B and C selected and the caret on C, a move to B removes C. The record to
            // drop is that of the topic the caret leaves, so it must be found before the caret
            // moves.
            const int32_t caretRecord = topics->_FindIndex(m_caret._GetNervePos()._GetNeuron(), nullptr);
            if (caretRecord >= 0)
                topics->_Unselect(caretRecord);
        }
    }
    _SetTopicPos(pos, flags);
    // topics serves only as a flag here. _AddNeuronSel fetches the manager again, which matters
    // because a record may have been unselected above.
    if (topics != nullptr && pos != nullptr)
        _AddNeuronSel(pos->_GetNervePos()._GetNeuron());
    else if (!extending)
        _CancelSelection(true);
}

bool CPlvRange::_SetCaretTopicPos(uint32_t flags, const tagPLVTOPICPOS* record, uint32_t notify)
{
    // A null record moves nothing; it sends the caret update again with the given flags.
    if (record == nullptr) {
        _SetTopicPos(nullptr, notify);
        return true;
    }
    CPlvNerve* nerve = m_caret._GetNervePos()._GetNerve();
    // The root is taken from the nerve the caret is in, and from the marker only when the caret
    // has no place yet.
    CPlvRootNerve* root =
        nerve != nullptr ? nerve->_GetRootNerve() : (m_marker != nullptr ? m_marker->_GetRootNerve() : nullptr);
    CPlvTopicPos2 pos;
    if (!PlvNervePosFromTopicPos(pos._GetNervePos(), root, record->m_nerve, false))
        return false;
    // A list id of -1 marks a record without a text place, so the topic part alone decides. The
    // caller's flags then say whether the caret goes to the start of the text.
    if (record->m_text.m_listID == -1) {
        if ((flags & PLVRANGE_REC_TEXT_BEGIN) != 0)
            pos._SetCaretBeginList();
        _SetCaretPos((flags & PLVRANGE_REC_EXTEND) != 0, &pos, notify);
        return true;
    }
    CPlvListPos2 text;
    if (!PlvListPos2FromTextPos(text, root, record->m_text, PLVTEXTPOS_EXACT))
        return false;
    const CPlvNervePos owner = PlaceOf(text._GetList()->_GetParentCtrl());
    // The text must lie in the very topic and item that the other half of the record names. A
    // record whose halves disagree is refused before the caret has moved.
    if (owner._IsNull() || owner._GetNeuron() != pos._GetNervePos()._GetNeuron() ||
        owner._GetIndex() != pos._GetNervePos()._GetIndex())
        return false;
    text._AdjustCaretPos(m_marker == nullptr || m_marker->_GetMoveOnCtrl(flags));
    pos._GetListPos()._Set(text);
    _SetCaretPos(false, &pos, notify);
    _SetListPosEx((flags & PLVRANGE_REC_EXTEND) != 0, &pos._GetListPos(), notify);
    return true;
}

bool CPlvRange::_SetCaretNervePos(uint32_t flags, const tagPLVNERVEPOS* record, uint32_t notify)
{
    if (record == nullptr) {
        _SetTopicPos(nullptr, notify);
        return true;
    }
    CPlvNerve* nerve = m_caret._GetNervePos()._GetNerve();
    CPlvRootNerve* root =
        nerve != nullptr ? nerve->_GetRootNerve() : (m_marker != nullptr ? m_marker->_GetRootNerve() : nullptr);
    CPlvTopicPos2 pos;
    if (!PlvNervePosFromTopicPos(pos._GetNervePos(), root, *record, true))
        return false;
    // Without this flag the text part stays empty, and in topic mode the caret's old text position
    // is then cleared by _SetPosEx.
    if ((flags & PLVRANGE_REC_TEXT_BEGIN) != 0)
        pos._SetCaretBeginList();
    _SetCaretPos((flags & PLVRANGE_REC_EXTEND) != 0, &pos, notify);
    return true;
}

bool CPlvRange::_SetCaretTextPos(uint32_t flags, const tagPLVTEXTPOS* record, uint32_t notify)
{
    if (record == nullptr) {
        _SetListPos(nullptr, notify);
        return true;
    }
    const CPlvListPos2& caretList = m_caret._GetListPos();
    CPlvNerve* nerve = m_caret._GetNervePos()._GetNerve();
    // The root comes from the caret's text if there is one, then from its nerve, then from the
    // marker, so the record is read in the document the caret is in.
    CPlvRootNerve* root = !caretList._IsNull() ? caretList._GetList()->_GetRootNerve()
                          : nerve != nullptr   ? nerve->_GetRootNerve()
                                               : (m_marker != nullptr ? m_marker->_GetRootNerve() : nullptr);
    CPlvListPos2 pos;
    if (!PlvListPos2FromTextPos(pos, root, *record, PLVTEXTPOS_EXACT))
        return false;
    pos._AdjustCaretPos(m_marker == nullptr || m_marker->_GetMoveOnCtrl(flags));
    _SetListPosEx((flags & PLVRANGE_REC_EXTEND) != 0, &pos, notify);
    return true;
}

void CPlvRange::_GetCaretNervePos(tagPLVNERVEPOS* record) const
{
    *record = tagPLVNERVEPOS();
    const CPlvNervePos& nerve = m_caret._GetNervePos();
    if (nerve._IsNull() || nerve._GetNeuron() == nullptr)
        return;
    CPlvRootNerve* root = nerve._GetNerve()->_GetRootNerve();
    // The links are updated before the ids are read, so the order of these steps must stay.
    if (root != nullptr)
        root->_UpdateLink();
    // The root nerve is written as -1 and not by its own id; other nerves keep theirs.
    record->m_nerveID = nerve._GetNerve() == root ? -1 : static_cast<int32_t>(nerve._GetNerve()->_GetNerveID());
    record->m_neuronID = static_cast<int32_t>(nerve._GetNeuron()->_GetNeuronID());
    record->m_index = nerve._GetIndex();
}

void CPlvRange::_GetCaretTextPos(tagPLVTEXTPOS* record) const
{
    *record = tagPLVTEXTPOS();
    const CPlvListPos2& text = m_caret._GetListPos();
    if (text._IsNull())
        return;
    if (CPlvRootNerve* root = text._GetList()->_GetRootNerve())
        root->_UpdateLink();
    text._ToTextPos(*record);
}

void CPlvRange::_GetCaretTopicPos(tagPLVTOPICPOS* record) const
{
    _GetCaretNervePos(&record->m_nerve);
    _GetCaretTextPos(&record->m_text);
}

// ---- Walking the selection --------------------------------------------------------------------------

void* CPlvRange::_GetFirstSel(int32_t* index, uint32_t kind, bool forward)
{
    CPlvSelMan* manager = _GetSelMan(kind);
    return manager != nullptr ? FirstCursor(manager, index, forward, &CPlvSelMan::_GetFirstTopicCursor) : nullptr;
}

bool CPlvRange::_GetNextSel(int32_t* index, void** cursor, PLVTOPICSEL* piece, uint32_t kind)
{
    CPlvSelMan* manager = _GetSelMan(kind);
    if (manager == nullptr || !manager->_GetNextTopicPiece(*index, cursor, piece))
        return false;
    // After this the index may belong to the next record and not to piece. A caller that needs the
    // record of the piece must keep the index from before the call.
    NextRecordCursor(manager, index, cursor, true, &CPlvSelMan::_GetFirstTopicCursor);
    return true;
}

bool CPlvRange::_GetPrevSel(int32_t* index, void** cursor, PLVTOPICSEL* piece, uint32_t kind)
{
    CPlvSelMan* manager = _GetSelMan(kind);
    if (manager == nullptr || !manager->_GetPrevTopicPiece(*index, cursor, piece))
        return false;
    NextRecordCursor(manager, index, cursor, false, &CPlvSelMan::_GetFirstTopicCursor);
    return true;
}

// ---- Copying, ordering, saving -------------------------------------------------------------------

bool CPlvRange::_Copy(CPlvRange& source)
{
    _SetEditMode(source._GetEditMode());
    // _SetEditMode returns early when both ranges have the same mode, so the selection here may
    // still be present and has to be cancelled separately.
    _CancelSelection(true);
    const uint32_t mode = source._GetSelectionMode();
    if (mode != 0) {
        CPlvSelMan* manager = _CreateSelMan(mode & 0xF);
        const CPlvSelMan* from = source._GetSelMan(0);
        if (manager == nullptr || from == nullptr || !manager->_Copy(*from)) {
            // The mode is still 0 at this point, so resetting the manager removes all trace of the
            // failed copy. The caret is not changed, but the edit mode has already been taken
            // over.
            m_selMan.reset();
            return false;
        }
    }
    // The caret is assigned directly, so no marks are drawn and no update is sent; a caller that
    // needs either must ask for it.
    m_caret = source.m_caret;
    _SetSelectionMode(mode);
    return true;
}

namespace {

// The order of a selection's records, carried by the comparison itself so that sorts of
// two ranges never share state.
template <class Less>
void SortOrder(int16_t* order, int32_t count, Less less)
{
    std::iota(order, order + count, int16_t{0});
    // Being stable, the sort leaves records that compare equal in selection order. Record numbers
    // are held in int16_t, so count must not exceed the range of that type.
    std::stable_sort(order, order + count, less);
}

CPlvShapeObject* ShapeOf(const PLVCTRLSEL* record)
{
    return record != nullptr ? dynamic_cast<CPlvShapeObject*>(record->m_ctrl) : nullptr;
}

// Level first, then the topic id; a record without a topic sorts first.
int CompareTopics(const CPlvNeuron* a, const CPlvNeuron* b)
{
    if (a == nullptr || b == nullptr)
        return (a != nullptr) - (b != nullptr);
    if (const int level = a->_CompareLevel(*b); level != 0)
        return level;
    if (a->_GetNeuronID() != b->_GetNeuronID())
        return a->_GetNeuronID() < b->_GetNeuronID() ? -1 : 1;
    return 0;
}

}  // namespace

void CPlvRange::_SortCtrlSel(int16_t* order, bool ascending)
{
    // The caller's array must have room for this many entries. If the selection is not one of
    // controls, it is filled with 0, 1, 2 and so on.
    const int32_t count = _GetSelCount();
    if (count == 0)
        return;
    CPlvCtrlSelMan* controls = _GetCtrlSelMan(false);
    if (controls == nullptr) {
        std::iota(order, order + count, int16_t{0});
        return;
    }
    SortOrder(order, count, [controls, ascending](int16_t a, int16_t b) {
        // Descending order swaps the two records and does not negate the result, since a negated
        // "less" would call equal records smaller than each other and break the sort. Records that
        // are not shapes come first ascending and last descending.
        const CPlvShapeObject* first = ShapeOf(controls->_GetCtrlSel(ascending ? a : b));
        const CPlvShapeObject* second = ShapeOf(controls->_GetCtrlSel(ascending ? b : a));
        if (first == nullptr || second == nullptr)
            return first == nullptr && second != nullptr;
        return first->_CompareZOrder(*second) < 0;
    });
}

void CPlvRange::_SortNeuronSel(int16_t* order, bool ascending)
{
    const int32_t count = _GetSelCount();
    if (count == 0)
        return;
    CPlvNeuronSelMan<6>* topics = _GetNeuronSelMan(false);
    if (topics == nullptr) {
        std::iota(order, order + count, int16_t{0});
        return;
    }
    SortOrder(order, count, [topics, ascending](int16_t a, int16_t b) {
        // For topics on one level with ids 30, 10, 20, ascending order gives 1, 2, 0 and
        // descending order gives 0, 2, 1. The results are record numbers, not ids.
        const CPlvNeuron* first = topics->_GetNeuronSel(ascending ? a : b)->m_neuron;
        const CPlvNeuron* second = topics->_GetNeuronSel(ascending ? b : a)->m_neuron;
        return CompareTopics(first, second) < 0;
    });
}

bool CPlvRange::_SelectNeuronRange(const CPlvTopicPos2& target, bool extend)
{
    CPlvNeuron* topic = target._GetNervePos()._IsNull() ? nullptr : target._GetNervePos()._GetNeuron();
    if (topic == nullptr)
        return false;
    CPlvNeuronSelMan<6>* existing = _GetNeuronSelMan(false);
    CPlvNeuron* anchor = nullptr;
    // The anchor is the last record when extending and the first one otherwise; without a topic
    // selection it is the topic under the caret. It is taken before the cancel below, which
    // removes the records.
    if (existing != nullptr && existing->_GetCount() > 0)
        anchor = existing->_GetNeuronSel(extend ? existing->_GetCount() - 1 : 0)->m_neuron;
    else
        anchor = _GetNeuron();
    if (!extend)
        _CancelSelection(true);
    else if (_GetSelectionMode() != 0 && existing == nullptr)
        _CancelSelection(true);
    CPlvNeuronSelMan<6>* topics = _GetNeuronSelMan(true);
    if (topics == nullptr)
        return false;

    // The run between the two siblings, walked from whichever stands first; the run is
    // added in sibling order when the anchor is the older topic, else in reverse.
    std::vector<CPlvNeuron*> run;
    CPlvNerve* nerve = topic->_GetParentNerve();
    // A run needs two different topics in the same nerve. If they are not, the code falls through
    // to the single-topic case at the end.
    if (anchor != nullptr && anchor != topic && nerve != nullptr && anchor->_GetParentNerve() == nerve) {
        const auto* node = nerve->_GetTree()._FindNode(topic);
        const auto* parent = node != nullptr ? node->parent() : nullptr;
        if (parent != nullptr && parent != nerve->_GetTree()._GetRootNode()) {
            bool inside = false;
            for (std::size_t i = 0; i < parent->size(); ++i) {
                CPlvNeuron* sibling = *parent->child_at(i)->get();
                // Either topic can open the run and the other closes it. With siblings A, B, C, D,
                // anchor D and target B, the run is B, C, D, and it is turned round if D has the
                // larger id.
                const bool end = sibling == topic || sibling == anchor;
                if (end && !inside) {
                    inside = true;
                    run.push_back(sibling);
                } else if (inside) {
                    run.push_back(sibling);
                    if (end)
                        break;
                }
            }
            // The run is valid only if it ends on one of the two topics. If the anchor is not a
            // sibling, the scan goes on from the target to the end of the list, and that run is
            // thrown away.
            if (run.size() < 2 || (run.back() != topic && run.back() != anchor))
                run.clear();
        }
    }
    if (!run.empty()) {
        if (anchor->_GetNeuronID() > topic->_GetNeuronID())
            std::reverse(run.begin(), run.end());
        bool selected = true;
        for (CPlvNeuron* sibling : run) {
            // Topics already selected are passed over. When extending, the target itself is left
            // out as well, so this call adds only what lies before it.
            if (topics->_FindIndex(sibling, nullptr) >= 0 || (extend && sibling == topic))
                continue;
            if (!topics->_Select(true, sibling, nullptr, 0, false)) {
                selected = false;
                break;
            }
        }
        // What was selected before a failure stays selected.
        if (topics->_GetCount() == 0)
            m_selMan.reset();
        else if (_GetSelectionMode() == 0 || !extend)
            _SetSelectionMode(extend ? PLV_SELKIND_TOPIC | PLVRANGE_SELMODE_BLOCK : PLV_SELKIND_TOPIC);
        return selected;
    }
    // Without a run, extending adds nothing and still reports success; an empty manager is dropped
    // so that no selection appears. Without extend the target alone is selected.
    if (extend) {
        if (topics->_GetCount() == 0)
            m_selMan.reset();
        return true;
    }
    if (!topics->_Select(true, topic, nullptr, 0, false)) {
        m_selMan.reset();
        return false;
    }
    _SetSelectionMode(PLV_SELKIND_TOPIC);
    return true;
}

void CPlvRange::_SerializeSelection(CKwzArchive& archive, bool storing)
{
    if (storing) {
        CPlvSelMan* manager = _GetSelMan(0);
        // Without a selection nothing is written, not even the mode byte. Loading expects that
        // byte, so it must be called only where a selection was stored.
        if (manager == nullptr)
            return;
        archive << static_cast<signed char>(_GetSelectionMode());
        manager->_Serialize(archive, true, false);
        return;
    }
    signed char stored = 0;
    archive >> stored;
    // The byte goes through uint8_t so that its sign is not spread over the wider type: a stored
    // 0x81 reads as -127 and must become 0x81, not 0xFFFFFF81.
    const auto mode = static_cast<uint32_t>(static_cast<uint8_t>(stored));
    // This is worked out before the cancel below, which sets the current mode to 0 and would
    // change the comparison.
    const bool createDiagrams = mode != _GetSelectionMode() &&
                                ((mode & 0xF) == PLV_SELKIND_BOUNDARY || (mode & 0xF) == PLV_SELKIND_RELATIONSHIP) &&
                                _GetMarkView() != nullptr;
    // A selection of another kind would read the archive with its own form.
    if (_GetSelectionMode() != 0 && (_GetSelectionMode() & 0xF) != (mode & 0xF))
        _CancelSelection(true);
    CPlvSelMan* manager = _CreateSelMan(mode & 0xF);
    if (manager == nullptr) {
        // 0x80004005 is the general COM failure code E_FAIL. It is raised when the stored kind has
        // no manager, before more of the archive is read.
        KwzRaiseError(0x80004005u);
        return;
    }
    // Records restored before a failure stay selected.
    _SetSelectionMode(mode);
    manager->_Serialize(archive, false, createDiagrams);
    // A selection that loaded no records is cancelled, so that the mode does not announce a
    // selection with nothing in it. No redraw is asked for.
    if (manager->_GetCount() == 0)
        _CancelSelection(false);
}

// ---- Repair after edits ----------------------------------------------------------------------------

void CPlvRange::_DoAdjusting(int kind, const CPlvListPos& at, uint32_t count)
{
    m_caret._GetListPos()._DoAdjusting(kind, at, count);
    for (CPlvTopicPos2& point : m_refPoints)
        if (!point._GetListPos()._IsNull())
            point._GetListPos()._DoAdjusting(kind, at, count);
    // A manager that cannot fit its records to the edit answers false, and the whole selection is
    // then given up.
    if (CPlvSelMan* manager = _GetSelMan(0); manager != nullptr && !manager->_AdjustTextSel(kind, at, count))
        _CancelSelection(true);
}

void CPlvRange::_DoAdjustingTopic(int kind, const CPlvNervePos& at)
{
    auto adjust = [&](CPlvTopicPos2& pos) {
        // When the helper reports true for a position, its text part is set anew to the start of
        // the topic's text, so that it does not go on pointing into the old text.
        if (PlvNervePosDoAdjustingTopic(pos._GetNervePos(), kind, at))
            pos._SetCaretBeginList();
    };
    CPlvNeuron* before = m_caret._GetNervePos()._IsNull() ? nullptr : m_caret._GetNervePos()._GetNeuron();
    adjust(m_caret);
    CPlvNeuron* after = m_caret._GetNervePos()._IsNull() ? nullptr : m_caret._GetNervePos()._GetNeuron();
    // If the edit put the caret on a different topic, text editing in a view ends, since the text
    // that was being edited is no longer under the caret.
    if (_GetMarkView() != nullptr && before != nullptr && after != nullptr && before != after &&
        _GetEditMode() == PLV_EDITMODE_TEXT)
        _SetEditMode(PLV_EDITMODE_TOPIC);
    for (CPlvTopicPos2& point : m_refPoints)
        if (!point._GetNervePos()._IsNull())
            adjust(point);
    // The manager is fetched only now, because the change of edit mode above may have cancelled
    // the selection and destroyed it.
    if (CPlvSelMan* manager = _GetSelMan(0); manager != nullptr && !manager->_AdjustTopicSel(kind, at))
        _CancelSelection(true);
}
