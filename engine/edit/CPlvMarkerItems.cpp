// The editing controller's operations on attached items: inserting an item of a kind
// from a set, the temporary note a topic has while its note is being written, deleting
// items with undo, reading and changing the drawing shape of a topic or item, and where a
// topic or item lies in the window of the sheet's map view.
#include "engine/book/CPlvSheet.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/CPlvNeuronPos.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvSomaUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvView.h"
#include "engine/view/IPlvViewContainer.h"
#include "foundation/KwzCharClass.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The note set and its temporary flag.
constexpr uint32_t kItemTemporary = 0x4001;
// Widths a note gives its topic (2.5 and 4 inches).
constexpr int32_t kNoteNarrow = 18000;
constexpr int32_t kNoteWide = 28800;
// The topic's size and text need layout again.
constexpr uint32_t kInvalidSizeText = 3;
constexpr uint32_t kPlaceFresh = 1;

// The sheet's map view, whose window the rectangles below are measured in.
constexpr uint32_t kMapViewType = 0;

// Both corners of a rectangle of the map to pixels of the sheet's map view.
bool ToMapViewPixels(CPlvSheet* sheet, CKwzRect rect, tagRECT* out)
{
    // A missing sheet and a sheet without a map view both end as false, so callers need not check
    // either one first.
    IPlvMapView* view = sheet != nullptr ? sheet->_GetView(kMapViewType) : nullptr;
    // The rectangle came by value, so converting its corners in place changes the local copy. The
    // caller's rectangle is written after both corners succeed and keeps its old value on failure.
    if (view == nullptr || !view->_MapToViewPixel(rect.left, rect.top) ||
        !view->_MapToViewPixel(rect.right, rect.bottom))
        return false;
    *out = rect;
    return true;
}

// Kinds of which a topic holds one item at most.
bool IsOnePerTopic(uint32_t kind)
{
    // The note is absent from this list because it has a rule of its own in _InsertSoma: a
    // temporary note does not stop a new one.
    switch (kind) {
        case PLVCTRLID_PICTURE:
        case PLVCTRLID_TEXTMARKER:
        case PLVCTRLID_RESOURCE:
        case PLVCTRLID_LABEL:
        case PLVCTRLID_BOOKMARK:
        case PLVCTRLID_COMMENT:
        case PLVCTRLID_HYPERLINK:
        case PLVCTRLID_ATTACHMENT: return true;
        default: return false;
    }
}

CPlvSomaNote* AsNote(CPlvSomaComponent* item)
{
    // Null goes in and null comes out, and an item of another kind gives null too, so callers can
    // pass a lookup result straight in and test once.
    return item != nullptr && item->_GetCtrlID() == PLVCTRLID_NOTE ? dynamic_cast<CPlvSomaNote*>(item) : nullptr;
}

// A set of the id with the temporary flag; empty when it cannot be made.
CKwzParameterSet NoteSet(bool temporary)
{
    CKwzParameterSet set;
    set = KwzCreateParameterSet(PLVSET_NOTE);
    // A set whose flag could not be written is dropped, so that callers need just the IsEmpty test
    // and cannot go on with a set that lacks the flag.
    if (!set.IsEmpty() && !set.SetUInt(kItemTemporary, KWZ_PARAM_UINT8, temporary ? 1u : 0u))
        set = static_cast<IKwzParameterSet*>(nullptr);
    return set;
}

}  // namespace

// ---- Inserting -----------------------------------------------------------------------------------

bool CPlvMarker::_InsertSoma(signed char test, uint32_t kind, IKwzParameterSet* set, signed char keepCaret)
{
    // The test run and the real run share the checks below, so a command's enabled state and its
    // execution follow the same rules.
    CPlvNeuron* topic = m_range._GetNeuron();
    if (topic == nullptr)
        return false;
    if (IsOnePerTopic(kind) && topic->_GetSoma(kind) != nullptr)
        return false;
    if (kind == PLVCTRLID_NOTE) {
        CPlvSomaNote* note = AsNote(topic->_GetSoma(PLVCTRLID_NOTE));
        // Just a committed note refuses the insertion. A temporary one lets it through, and
        // _InsertSomaAt then commits that note instead of making a second.
        if (note != nullptr && !note->_GetTemporary())
            return false;
    }
    // A test ends here, before anything is prepared or changed.
    if (test != 0)
        return true;
    // The position of the new item is needed by _DoInsertSoma for moving the caret; this caller
    // has no further use for it.
    CPlvTopicPos2 out;
    return _DoInsertSoma(&out, kind, set, keepCaret, 0);
}

bool CPlvMarker::_DoInsertSoma(CPlvTopicPos2* out, uint32_t kind, IKwzParameterSet* set, signed char keepCaret,
                               signed char usePosition)
{
    // Preparation comes before the caret is read, and a refusal ends the insertion with nothing
    // changed.
    if (!_PrepareEdit(false, 1))
        return false;
    const CPlvNervePos caret = m_range._GetTopicPos()->_GetNervePos();
    CPlvNeuron* topic = caret._GetNeuron();
    if (caret._IsNull() || topic == nullptr)
        return false;
    // With usePosition set, the caller's nerve position in out is used as it stands; otherwise it
    // is worked out from the caret's topic.
    if (usePosition == 0) {
        // The index names the item the new one follows, not the new slot. By default that is the
        // last item: with 3 items it is 2 and the new item lands at 3; with none it is -1 and the
        // new item lands at 0.
        int32_t index = topic->_GetSomaCount(0) - 1;
        _GUID sign{};
        // The sign is read from the set for icon markers, the one kind here whose place may depend
        // on it.
        if (kind == PLVCTRLID_ICONMARKER && set != nullptr)
            sign = CKwzParameterSet(set, true).GetGUID(PLVICONMARKER_ITEM_SIGN);
        // An answer of -1 means no particular place, and the default at the end stands.
        const int32_t place = topic->_GetSomaInsertPos(kind, sign);
        if (place != -1)
            index = place;
        out->_GetNervePos()._Set(caret._GetNerve(), topic, index);
    }
    // Any text position left in out belongs to another place; _InsertSomaAt sets the caret anew
    // once the item exists.
    out->_GetListPos()._Clear();
    if (!_InsertSomaAt(out, kind, set, keepCaret, 0, nullptr))
        return false;
    // By now out points at the inserted item, so this moves the caret to it unless the caller
    // asked to keep the caret.
    if (keepCaret == 0)
        m_range._SetTopicPos(out, kPlaceFresh);
    return true;
}

bool CPlvMarker::_AdjInsertSomaBuf(signed char after, const CPlvTopicPos2* pos, uint32_t count)
{
    // Opens count slots next to the reference without filling them; the caller puts the items in.
    // The reference needs both a nerve and a topic.
    const CPlvNervePos& at = pos->_GetNervePos();
    CPlvNerve* nerve = at._GetNerve();
    if (nerve == nullptr || at._GetNeuron() == nullptr)
        return false;
    // With the reference at 2, the slots start at 3 when inserting after it and at 2 when
    // inserting before it. No positions are adjusted in the second case.
    const int32_t index = at._GetIndex() + (after != 0 ? 1 : 0);
    if (!nerve->_PrepareSomaInsert(at._GetNeuron(), index, static_cast<int32_t>(count)))
        return false;
    // Positions beyond the reference move on by the new slots; the adjusting counts from
    // the item the new ones follow.
    if (after != 0 && count != 0)
        _AdjustTopic(PLVADJUST_ITEMS_INSERTED, at);
    return true;
}

// Inserts after the item that pos names and, on success, leaves pos on the new item with the caret
// at the beginning of its list. The work runs in a fixed order: commit a pending note if that is
// all that is needed, otherwise open a slot, fill it, style a note, and record the undo step. A
// caller may pass an existing item to be placed instead of a new one.
bool CPlvMarker::_InsertSomaAt(CPlvTopicPos2* pos, uint32_t kind, IKwzParameterSet* set, signed char keepCaret,
                               signed char temporary, CPlvSomaComponent* existing)
{
    CPlvNervePos& at = pos->_GetNervePos();
    CPlvNerve* nerve = at._GetNerve();
    CPlvNeuron* topic = at._GetNeuron();
    if (nerve == nullptr || topic == nullptr)
        return false;
    const int32_t index = at._GetIndex() + 1;

    // A note asked for while the topic's note is temporary: that note is committed.
    if (kind == PLVCTRLID_NOTE && existing == nullptr && temporary == 0) {
        if (CPlvSoma* pending = topic->_GetTemporaryNote()) {
            // The pending note is moved, not made again, so what was written in it is kept. If it
            // already stands at the wanted index, it just has to be committed.
            const int32_t old = topic->_FindSomaComponentPos(pending);
            if (old < 0)
                return false;
            if (old != index) {
                if (!_AdjInsertSomaBuf(1, pos, 1))
                    return false;
                // The new slot pushes the items at or beyond it up by one. With index 2, a note at
                // 4 is now at 5; with index 4, a note at 1 is still at 1.
                const int32_t from = old >= index ? old + 1 : old;
                if (!topic->_PutSoma(index, pending))
                    return false;
                // Positions are adjusted while the old slot still exists, since the position
                // handed over refers to it. The slot is taken out afterwards.
                _AdjustTopic(PLVADJUST_ITEM_DELETED, CPlvNervePos(nerve, topic, from), pending);
                topic->_DetachSomas(from, 1, false);
            }
            // Taking out the old slot can shift the note again, so its index is looked up afresh.
            // A note moved from 1 to slot 4 ends at 3 once slot 1 is gone.
            at._Set(nerve, topic, topic->_FindSomaComponentPos(pending));
            pos->_SetCaretBeginList();
            return _SetNoteTemporary(pos, 0);
        }
    }

    // The slot has to be open before the topic can fill it at this index.
    if (!_AdjInsertSomaBuf(1, pos, 1))
        return false;
    CPlvSomaComponent* item = topic->_InsertSoma(index, kind, set, true, existing);
    if (item == nullptr) {
        // The slot opened above would stay empty, so it is taken out again before reporting
        // failure.
        topic->_DetachSomas(index, 1, false);
        return false;
    }
    // From here on pos means the new item; the undo step below is initialised with this position.
    at._Set(nerve, topic, index);
    pos->_SetCaretBeginList();

    if (item->_GetCtrlID() == PLVCTRLID_NOTE) {
        // A temporary note stops here: it takes no style from the topic, does not widen it and
        // gets no undo step. The recording happens later in _SetNoteTemporary, when the note is
        // committed.
        if (temporary != 0)
            return true;
        _CopyNoteTextStyle(item->_GetSoma());
        // With notes shown beside the map the topic keeps its width; the insertion is
        // still recorded so that undo removes the note.
        if (PlvIsEngineStateOff(PLVSITE_OPTION_NOTES_ROLLED) && topic->_GetWidth() <= kNoteWide) {
            // A topic up to 18000 wide gets 18000, one from 18001 to 28800 gets 28800, and a wider
            // one did not pass the condition above. A width of 20000 therefore becomes 28800.
            const int32_t width = topic->_GetWidth() > kNoteNarrow ? kNoteWide : kNoteNarrow;
            // The size is stored after the resize reports success, with a height of at least 500:
            // a height of 320 is stored as 500, one of 700 stays 700.
            if (topic->_ResizeNeuron(width, topic->_GetHeightRoll()))
                topic->_SetSize(width, topic->_GetHeightRoll() < 501 ? 500 : topic->_GetHeightRoll());
            topic->_SetInvalidFlags(kInvalidSizeText, false);
        }
    }

    // Without an undo manager the insertion stands as it is and counts as a success.
    IPlvUndoManager* undo = _GetUndoManager();
    if (undo == nullptr)
        return true;
    IPlvUndoItemInsertSoma* step = PlvNewUndoItem(*undo, PlvSomaUndoMaker::Get().newInsertSoma);
    if (step == nullptr)
        return false;
    // The step is given the item's ID, not its pointer, so the item must have an assigned ID
    // before the step is initialised.
    if (!PlvIsAssignedID(item->_GetItemID()))
        item->_SetItemID(PlvGenerateID());
    if (!step->_Init(this, at, kind, set, item->_GetItemID(), static_cast<uint8_t>(keepCaret), temporary != 0)) {
        return PlvDropUndoItem(*undo, step);
    }
    return undo->AddItem(step);
}

bool CPlvMarker::_CopyNoteTextStyle(CPlvSoma* note)
{
    const bool faces = !PlvIsEngineStateOff(PLVSITE_OPTION_NOTE_FACES);
    const bool colours = !PlvIsEngineStateOff(PLVSITE_OPTION_NOTE_COLORS);
    // With both options off there is nothing to copy, which counts as success.
    if (!faces && !colours)
        return true;
    CPlvNeuron* topic = note != nullptr ? note->_GetParentNeuron() : nullptr;
    CPlvList* title = topic != nullptr ? topic->_GetMainTextList() : nullptr;
    CPlvList* text = note != nullptr ? note->_GetFirstList(0) : nullptr;
    auto* from = title != nullptr ? dynamic_cast<CPlvPara*>(title->_GetLastPara()) : nullptr;
    auto* to = text != nullptr ? dynamic_cast<CPlvPara*>(text->_GetLastPara()) : nullptr;
    // Empty paragraphs are refused because the index of the last character, count minus 1, would
    // be -1.
    if (from == nullptr || to == nullptr || from->_GetCharCount() == 0 || to->_GetCharCount() == 0)
        return false;
    // The look of the last character of each, the paragraph end included.
    const CPlvCharShape* source = from->_GetCharShape(from->_GetCharCount() - 1);
    const CPlvCharShape* current = to->_GetCharShape(to->_GetCharCount() - 1);
    if (source == nullptr || current == nullptr)
        return false;
    // Starting from the note's own shape keeps the attributes that are not copied below, whichever
    // of the two options is on.
    CPlvCharShape shape(*current);
    if (faces) {
        shape._SetFaceID(0, source->_GetFaceID(0));
        shape._SetFaceID(1, source->_GetFaceID(1));
    }
    if (colours) {
        shape._SetUnderlineColor(source->_GetUnderlineColor());
        shape._SetShadowColor(source->_GetShadowColor());
        shape._SetShadeColor(source->_GetShadeColor());
        shape._SetTextColor(source->_GetTextColor());
        shape._SetStrikeoutColor(source->_GetStrikeoutColor());
    }
    // The one shape is set over the full character count of the note's last paragraph; earlier
    // paragraphs are not touched.
    return to->_SetCharShape(0, to->_GetCharCount(), shape);
}

// ---- The temporary note --------------------------------------------------------------------------

bool CPlvMarker::_InsertTemporaryNote(CPlvNeuron* topic)
{
    if (topic == nullptr)
        return false;
    // A topic that already has its temporary note needs no second one, so repeated calls are
    // harmless and succeed.
    if (topic->_GetTemporaryNote() != nullptr)
        return true;
    CKwzParameterSet set = NoteSet(true);
    if (set.IsEmpty())
        return false;
    // A note the user has not committed yet is no change of the sheet.
    const int8_t modified = m_sheet != nullptr ? m_sheet->IsModified() : 0;
    CPlvTopicPos2 pos;
    // Index 0 is the item to follow, so the note goes into slot 1.
    pos._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
    // The temporary argument makes _InsertSomaAt return before its undo part, so no insertion step
    // is recorded for this note.
    const bool inserted = _InsertSomaAt(&pos, PLVCTRLID_NOTE, set.GetInterface(), 0, 1, nullptr);
    // The earlier state is put back whether or not the insertion worked. A sheet that was already
    // modified stays modified.
    if (m_sheet != nullptr)
        m_sheet->SetModified(modified);
    return inserted;
}

bool CPlvMarker::_RemoveTemporaryNote(CPlvNeuron* topic)
{
    // True means that the topic had a temporary note. The result of the deletion itself is not
    // passed on.
    CPlvSoma* note = topic != nullptr ? topic->_GetTemporaryNote() : nullptr;
    if (note == nullptr)
        return false;
    const int32_t index = topic->_FindSomaComponentPos(note);
    if (index >= 0) {
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(topic->_GetParentNerve(), topic, index);
        // The 1 marks the deletion as one of a temporary note for the undo step, and the 0 asks
        // for an ordinary deletion, not a keeping one.
        _DoDeleteSoma(&pos, 1, 0);
    }
    return true;
}

bool CPlvMarker::_SetNoteTemporary(CPlvTopicPos2* pos, signed char temporary)
{
    const CPlvNervePos& at = pos->_GetNervePos();
    CPlvNeuron* topic = at._GetNeuron();
    // The note is found by its kind, not by the index in pos; that position is used for the undo
    // steps.
    CPlvSomaNote* note = topic != nullptr ? AsNote(topic->_GetSoma(PLVCTRLID_NOTE)) : nullptr;
    if (note == nullptr)
        return false;
    IPlvUndoManager* undo = _GetUndoManager();
    // Without an undo manager just the flag changes.
    if (undo == nullptr) {
        note->_SetTemporary(temporary != 0);
        return true;
    }
    // The steps below refer to the note by its ID, so it needs one before any of them is made.
    if (!PlvIsAssignedID(note->_GetItemID()))
        note->_SetItemID(PlvGenerateID());
    // Records an insertion of the note with the given flag in the step's set. It changes neither
    // the flag nor the note, so the caller sets the flag itself.
    auto recordNote = [&](bool flag) {
        CKwzParameterSet set = NoteSet(flag);
        IPlvUndoItemInsertSoma* step =
            set.IsEmpty() ? nullptr : PlvNewUndoItem(*undo, PlvSomaUndoMaker::Get().newInsertSoma);
        if (step == nullptr)
            return false;
        // The ID of the note's text list goes into the step as well; a note without a list passes
        // an empty one.
        CPlvList* text = note->_GetFirstList(0);
        const _GUID listUUID = text != nullptr ? text->_GetListUUID() : _GUID{};
        if (!step->_InitNote(this, at, set.GetInterface(), note->_GetItemID(), 1, listUUID)) {
            return PlvDropUndoItem(*undo, step);
        }
        return undo->AddItem(step);
    };
    // With this option off, a single insertion step carrying the new flag is enough, and no
    // switching step is made.
    if (PlvIsEngineStateOff(PLVSITE_OPTION_NOTES_ROLLED)) {
        note->_SetTemporary(temporary != 0);
        return recordNote(temporary != 0);
    }
    // A note that is still temporary has no insertion step yet, so one is recorded first and the
    // switching step follows it. Undo runs backwards through them: the switch first, then the
    // insertion. The flag must be read here, before it changes below.
    if (note->_GetTemporary() && !recordNote(true))
        return false;
    IPlvUndoItemSwitchingNote* step = PlvNewUndoItem(*undo, PlvSomaUndoMaker::Get().newSwitchingNote);
    if (step == nullptr)
        return false;
    // The step is initialised while the note still has its old flag. If that fails, the flag stays
    // unchanged and the step, not yet added to the manager, is released here.
    if (!step->_Init(this, at, note, temporary != 0)) {
        step->Release();
        return false;
    }
    note->_SetTemporary(temporary != 0);
    return undo->AddItem(step);
}

// ---- Deleting ------------------------------------------------------------------------------------

bool CPlvMarker::_DeleteSoma(CPlvNerve* nerve, CPlvNeuron* topic, int32_t index)
{
    CPlvTopicPos2 pos;
    pos._GetNervePos()._Set(nerve, topic, index);
    return _DoDeleteSoma(&pos, 0, 0);
}

bool CPlvMarker::_DoDeleteSoma(CPlvTopicPos2* pos, signed char temporary, signed char keep)
{
    // A copy, so that the position used for the steps stays the same through the calls below.
    const CPlvNervePos at = pos->_GetNervePos();
    CPlvNerve* nerve = at._GetNerve();
    CPlvNeuron* topic = at._GetNeuron();
    CPlvSomaComponent* item = topic != nullptr ? topic->_GetSomaAt(at._GetIndex()) : nullptr;
    if (nerve == nullptr || item == nullptr)
        return false;
    IPlvUndoManager* undo = _GetUndoManager();
    // Without undo the item is removed directly. With it, the removal goes through a step handed
    // to AddItem, apart from the kept note below.
    if (undo == nullptr)
        return _DeleteSomaDirect(pos, 1, 0);

    // The callouts are marked while the item is still in place and deleted at the end, after the
    // item's own step was added.
    const bool calloutsMarked = _UnmatchConnectedCallouts(item->_GetSoma());
    const uint32_t kind = item->_GetCtrlID();
    if (kind == PLVCTRLID_TEXTMARKER || kind == PLVCTRLID_RESOURCE) {
        // The item's signs are let go first; an item that keeps them stays in place.
        CKwzParameterSet empty;
        // Both kinds use the same array item for their signs; just the set differs. If the set
        // cannot be built or applied, the deletion ends before a deletion step is made.
        empty = KwzCreateParameterSet(kind == PLVCTRLID_TEXTMARKER ? PLVSET_TEXT_MARKER : PLVSET_RESOURCE);
        CKwzParameterArray guids;
        if (empty.IsEmpty() || !empty.CreateItemArray(PLVTEXTMARKER_ITEM_SIGNS, 1, guids) ||
            !guids.SetGUID(0, _GUID{}) || !_SetCtrlProperty(false, item, empty.GetInterface()))
            return false;
    }
    if (kind == PLVCTRLID_NOTE) {
        // A note to be kept is taken out directly, and no deletion step is recorded for it.
        if (keep != 0)
            return _DeleteSomaDirect(pos, 1, 1);
        // Read before the step is added, because the item is not to be touched once its deletion
        // was handed over.
        const bool wasTemporary = AsNote(item) != nullptr && AsNote(item)->_GetTemporary();
        IPlvUndoItemInsertDeleteSoma* step = PlvNewUndoItem(*undo, PlvSomaUndoMaker::Get().newInsertDeleteSoma);
        if (step == nullptr)
            return false;
        if (!step->_InitDelete(this, at, temporary != 0)) {
            return PlvDropUndoItem(*undo, step);
        }
        if (!undo->AddItem(step))
            return false;
        // A note view at this controller's caret topic shows the note no longer.
        if (!wasTemporary)
            _ResetNoteView(m_range._GetNeuron());
    } else {
        // Other kinds use a plain deletion step, which takes no temporary flag.
        IPlvUndoItemDeleteSoma* step = PlvNewUndoItem(*undo, PlvSomaUndoMaker::Get().newDeleteSoma);
        if (step == nullptr)
            return false;
        if (!step->_Init(this, at)) {
            return PlvDropUndoItem(*undo, step);
        }
        if (!undo->AddItem(step))
            return false;
    }
    if (calloutsMarked)
        return _DeleteConnectedCallouts(nerve);
    return true;
}

bool CPlvMarker::_DeleteSomaDirect(CPlvTopicPos2* pos, uint32_t count, signed char keep)
{
    const CPlvNervePos at = pos->_GetNervePos();
    CPlvNerve* nerve = at._GetNerve();
    CPlvNeuron* topic = at._GetNeuron();
    // An index without an item is refused here, so the adjusting below has a real item to work
    // with.
    if (nerve == nullptr || topic == nullptr || topic->_GetSomaAt(at._GetIndex()) == nullptr)
        return false;
    // Positions are adjusted before the removal, since the adjusting for a deletion is given the
    // item itself and needs it to be there still.
    if (keep != 0)
        _AdjustTopic(PLVADJUST_ITEMS_REMOVED, at);
    else
        _AdjustTopic(PLVADJUST_ITEM_DELETED, at, topic->_GetSomaAt(at._GetIndex()));
    nerve->_DeleteSoma(at, static_cast<int32_t>(count), keep != 0 ? 5 : 4);
    return true;
}

bool CPlvMarker::_DeleteSubSoma(const CPlvNervePos& pos)
{
    CPlvNerve* nerve = pos._GetNerve();
    CPlvNeuron* topic = pos._GetNeuron();
    CPlvSomaComponent* item = topic != nullptr ? topic->_GetSomaAt(pos._GetIndex()) : nullptr;
    if (nerve == nullptr || item == nullptr)
        return false;
    // As in the direct deletion, adjusting comes before removal. No undo step is recorded and
    // connected callouts are not looked at, so a caller that needs either must see to it.
    _AdjustTopic(PLVADJUST_ITEM_DELETED, pos, item);
    nerve->_DeleteSoma(pos, 1, 5);
    return true;
}

// ---- In the view ---------------------------------------------------------------------------------

bool CPlvMarker::_IsSomaShown(IPlvSoma* item)
{
    auto* soma = dynamic_cast<CPlvSoma*>(item);
    auto* view = dynamic_cast<IPlvMapView*>(m_view);
    IPlvViewContainer* views = m_sheet != nullptr ? m_sheet->GetViewContainer() : nullptr;
    // The layout data is kept per view, so the view's index in the sheet's container is needed.
    // Without a container, or when this controller's view is not a map view, the index is -1 and
    // the item counts as not shown.
    const int32_t index = views != nullptr && view != nullptr ? views->GetViewIndex(view) : -1;
    PLVMAPPINGDATA* data = soma != nullptr && index >= 0 ? soma->_GetMappingData(index) : nullptr;
    return data != nullptr && data->IsShow();
}

bool CPlvMarker::_GetTopicRect(CPlvNeuron* topic, tagRECT* rect)
{
    if (topic == nullptr || rect == nullptr)
        return false;
    // The topic's rectangle is relative to its offset: a left edge of 100 with an offset of 2000
    // lies at 2100 on the map. The sum is what gets converted to pixels.
    CKwzRect placed = topic->_GetRect(0);
    placed.OffsetRect(topic->_GetOffset(0));
    return ToMapViewPixels(_GetSheetImpl(), placed, rect);
}

bool CPlvMarker::_GetSomaRect(CPlvCtrl* ctrl, tagRECT* rect)
{
    if (_GetMarkerType() != PLV_MARKER_VIEW || ctrl == nullptr || rect == nullptr || !ctrl->_IsSomaComponent() ||
        dynamic_cast<CPlvNeuron*>(ctrl) != nullptr)
        return false;
    // The cast relies on the _IsSomaComponent test above. Topics were turned away there, as their
    // rectangle comes from _GetTopicRect.
    CPlvSoma* item = static_cast<CPlvSomaComponent*>(ctrl)->_GetSoma();
    CPlvNeuron* topic = item != nullptr ? item->_GetParentNeuron() : nullptr;
    PLVMAPPINGDATA* layout = topic != nullptr ? item->_GetMappingData(0) : nullptr;
    if (layout == nullptr)
        return false;
    // The origin adds the topic's offset and the item's layout offset: (1000, 500) and (200, 50)
    // give (1200, 550). With a layout offset of (0, 0) and a topic 3000 wide it becomes (4000,
    // 500).
    CKwzPoint origin = topic->_GetOffset(0);
    origin.Offset(layout->GetHorzOffset(), layout->GetVertOffset());
    // An item the layout left at its topic's origin is drawn after the topic's box.
    if (layout->GetHorzOffset() == 0 && layout->GetVertOffset() == 0)
        origin.Offset(topic->_GetRect(0).Width(), 0);
    CKwzRect placed = item->_GetRect(0);
    placed.OffsetRect(origin);
    return ToMapViewPixels(_GetSheetImpl(), placed, rect);
}

// ---- Drawing shapes ------------------------------------------------------------------------------

bool CPlvMarker::_GetSomaShape(CPlvCtrl* ctrl, IKwzParameterSet* set, int presentType)
{
    if (ctrl == nullptr || set == nullptr || !ctrl->_IsSomaComponent() || ctrl->_GetCtrlID() == PLVCTRLID_TEXTBOX)
        return false;
    // The wrapper is put around the caller's set, which is how the properties get back to the
    // caller.
    CKwzParameterSet shape(set, true);
    // A topic has a shape for each present type, and a negative type is read as 0. For other items
    // the type plays no part.
    if (auto* topic = dynamic_cast<CPlvNeuron*>(ctrl))
        return topic->_GetPresentShapeProperty(shape, presentType < 0 ? 0 : presentType, false);
    CPlvSoma* item = static_cast<CPlvSomaComponent*>(ctrl)->_GetSoma();
    return item != nullptr && item->_GetShapeProperty(shape);
}

bool CPlvMarker::_ChangeSomaShape(signed char test, CPlvCtrl* ctrl, IKwzParameterSet* set, int presentType)
{
    if (ctrl == nullptr || set == nullptr || !ctrl->_IsSomaComponent() || ctrl->_GetCtrlID() == PLVCTRLID_TEXTBOX)
        return false;
    auto* topic = dynamic_cast<CPlvNeuron*>(ctrl);
    CPlvSoma* item = topic == nullptr ? static_cast<CPlvSomaComponent*>(ctrl)->_GetSoma() : nullptr;
    if (topic == nullptr && item == nullptr)
        return false;
    // A test has now checked that there is a topic or an item to change, and it ends before any
    // undo step is made.
    if (test != 0)
        return true;
    const int type = presentType < 0 ? 0 : presentType;
    IPlvUndoManager* undo = _GetUndoManager();
    IPlvUndoItemCtrlPresentShape* step = nullptr;
    if (undo != nullptr) {
        step = PlvNewUndoItem(*undo, PlvSomaUndoMaker::Get().newCtrlPresentShape);
        if (step == nullptr)
            return false;
        // The step is initialised before the change, while the control still has its old shape. If
        // it cannot be, the shape is left alone.
        if (!step->_Init(this, ctrl, set, type)) {
            step->Release();
            return false;
        }
    }
    CKwzParameterSet shape(set, true);
    const bool changed =
        topic != nullptr ? topic->_SetPresentShapeProperty(shape, type) : item->_SetShapeProperty(shape);
    if (step != nullptr) {
        // The step is added just when the shape really changed; otherwise it is released, so that
        // the user does not meet an undo entry that does nothing.
        if (changed)
            return undo->AddItem(step);
        step->Release();
    }
    return changed;
}
