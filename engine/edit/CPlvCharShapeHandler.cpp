/*
 * Reads, changes and previews the character shapes of the marker's selection. One walk serves all
 * these jobs: the entry method sets an op code and points m_context at a context on its own stack,
 * _Walk chooses between topics and selected text, and the scan hands each run to _OnShape, which
 * branches on the op. A caret without a selection has no runs and is handled apart, through
 * m_candidate. For a live preview, _SetSnapshot stores the shape ids that _ReleaseSnapshot can put
 * back. The set answered by _GetProperties is cached until something marks it stale.
 */
#include "engine/edit/CPlvCharShapeHandler.h"

#include <cstring>

#include "engine/edit/CPlvMarker.h"
#include "engine/edit/PlvPreviewbusItems.h"
#include "engine/edit/PlvTextHandlerWalks.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/scan/CPlvTextShapeSets.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/PlvTextShapeUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "foundation/KwzTypes.h"
#include "params/PlvHostIds.h"

CPlvCharShapeHandler::CPlvCharShapeHandler(CPlvMarker* marker)
    : CPlvShapeHandlerState(marker, sizeof(PlvPreviewbusChar), PlvPreviewbusChar::Release)
{
}

CPlvCharShapeHandler::~CPlvCharShapeHandler() = default;

// Offers no interface at all. The out pointer is written unchecked, so it must not be null.
PRESULT CPlvCharShapeHandler::QueryInterface(const _GUID&, void** object)
{
    *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

CPlvRange* CPlvCharShapeHandler::_GetRange() const
{
    return m_marker->_GetRange();
}

// A moved caret or selection also drops the candidate shape, which was chosen for the old place; a
// change of text or lines only makes the cached set stale.
void CPlvCharShapeHandler::_OnUpdate(const CPlvUpdateCtx* update)
{
    switch (update->_GetKind()) {
        case PLVRANGE_UPDATE_SELECTION:
        case PLVRANGE_UPDATE_CARET:
            m_candidate._Clear();
            _SetStale();
            break;
        case PLV_UPDATE_CHANGE:
        case PLV_UPDATE_LINES: _SetStale(); break;
        default: break;
    }
}

void CPlvCharShapeHandler::_SetShapeCandidate(const CPlvCharStyleSet& candidate)
{
    m_candidate = candidate;
    _SetStale();
}

void CPlvCharShapeHandler::_ClearShapeCandidate()
{
    m_candidate._Clear();
    _SetStale();
}

// Answers -1 for a null or unreadable set, 0 for a set that holds nothing for character shapes,
// and 1 when the context has something to apply. Callers treat 0 as success with no work to do.
int CPlvCharShapeHandler::_ReadSet(IKwzParameterSet* set, CPlvCharShapeCtx& context)
{
    if (set == nullptr)
        return -1;
    bool nothing = true;
    if (!context._SetParameterSet(CKwzParameterSet(set, true), &nothing))
        return -1;
    return nothing ? 0 : 1;
}

// ---- Reading -------------------------------------------------------------------------------------

IKwzParameterSet* CPlvCharShapeHandler::_GetProperties(bool force)
{
    // A forced read must cover the whole selection, so a cached set is reused only if the last op
    // was a full read; a set from a plain read may have met the run limit.
    if (force && _GetOp() != PLVCSH_GETALL)
        _SetStale();
    if (!_IsStale() && !m_set.IsEmpty())
        return m_set.GetInterface();
    if (_EnsureSet(PLVSET_CHAR_SHAPE) == nullptr)
        return nullptr;
    CPlvRange* range = _GetRange();
    const uint32_t mode = range->_GetEditMode();
    CPlvCharShapeCtx context;
    if (mode == PLV_EDITMODE_NONE || mode == PLV_EDITMODE_TOPIC ||
        (mode == PLV_EDITMODE_TEXT && range->_GetSelectionMode() != 0)) {
        // The walk reaches the local context through m_context, which must be null again before
        // this method returns. The count starts anew for each read.
        m_context = &context;
        m_count = 0;
        _SetOp(force ? PLVCSH_GETALL : PLVCSH_GET);
        _Walk();
        m_context = nullptr;
    } else if (mode == PLV_EDITMODE_TEXT) {
        // Without a selection there are no runs to combine, so the shape at the caret is the
        // answer.
        const CPlvCharShape* caret = m_marker->_GetCaretCharShape(nullptr);
        if (caret != nullptr)
            context._Assign(CPlvCharShapeCtx(*caret));
    } else {
        // In the remaining edit modes nothing is read, and the set is answered as _EnsureSet left
        // it.
        _ClearStale();
        return m_set.GetInterface();
    }
    if (!context._GetParameterSet(m_set))
        return nullptr;
    _ClearStale();
    return m_set.GetInterface();
}

bool CPlvCharShapeHandler::_OnShapeGet(CKwzPara* para, uint32_t start)
{
    // m_count runs on through every list of one walk, so the limit is for the whole selection: the
    // first PLV_TEXTHANDLER_LIMIT runs are combined, and the next one unsets the tags.
    if (m_count >= PLV_TEXTHANDLER_LIMIT) {
        // Past the limit the read reports nothing rather than a part of the selection.
        m_context->_SetTags(PLV_CS_UNSET);
        return false;
    }
    ++m_count;
    return _OnShapeGetAll(para, start);
}

bool CPlvCharShapeHandler::_OnShapeGetAll(CKwzPara* para, uint32_t start)
{
    // A run has one shape throughout, so reading it at its start is enough. A paragraph that gives
    // no shape there is passed over.
    if (const CPlvCharShape* shape = static_cast<CPlvPara*>(para)->_GetCharShape(start))
        m_context->_Combine(*shape);
    return true;
}

// ---- Walks ---------------------------------------------------------------------------------------

bool CPlvCharShapeHandler::_Walk()
{
    // Answers true without visiting anything for a caret in text and for edit modes other than
    // topic, text and none.
    CPlvRange* range = _GetRange();
    const uint32_t mode = range->_GetEditMode();
    const uint32_t selection = range->_GetSelectionMode();
    if (mode == PLV_EDITMODE_TOPIC || mode == PLV_EDITMODE_NONE)
        return _DoScanTopic((selection & 0xF) == PLV_SELKIND_TOPIC);
    if (mode == PLV_EDITMODE_TEXT && selection != 0)
        return _DoScanText();
    return true;
}

bool CPlvCharShapeHandler::_DoScanTopic(bool wholeTopics)
{
    // The flag passed on is false for PLVCSH_GET and PLVCSH_USER only; a forced read,
    // PLVCSH_GETALL, walks with true like the changing ops.
    const uint32_t op = _GetOp();
    return PlvWalkTopicTexts(*_GetRange(), wholeTopics, op != PLVCSH_GET && op != PLVCSH_USER,
                             [this](const CPlvListPos& from, const CKwzParaPos& to) { return _DoScanList(from, to); });
}

bool CPlvCharShapeHandler::_DoScanList(const CPlvListPos& from, const CKwzParaPos& to)
{
    _SetRange(from._GetList(), from._GetPara(), from._GetPos(), to._GetPara(), to._GetPos());
    const uint32_t op = _GetOp();
    // One undo item covers the whole range of this list and is made before any run changes; if it
    // cannot be made, the list stays as it was.
    if (op == PLVCSH_SET && !_RecordUndo(from, to, *m_context))
        return false;
    bool walked = false;
    // A caller's walk that records keeps recording on: its items are made inside the
    // walk, and a suspended manager would drop them while answering success.
    if (op == PLVCSH_SNAPSHOT || op == PLVCSH_USERUNDO) {
        walked = CPlvCharShapeScan::_DoScan(PLV_TEXTHANDLER_ENTER);
    } else {
        // The range's item is already recorded, so the manager is suspended for the scan and the
        // single run changes add no items of their own.
        SuspendUndo hold(m_marker);
        walked = CPlvCharShapeScan::_DoScan(PLV_TEXTHANDLER_ENTER);
    }
    if (_GetShapeChanged())
        _SetStale();
    return walked;
}

bool CPlvCharShapeHandler::_DoScanText()
{
    const uint32_t op = _GetOp();
    return PlvWalkTextSelection(*_GetRange(), false, [this, op](const CPlvListPos& from, const CKwzParaPos& to) {
        // As in _DoScanList, the item for a range comes before its first change, and a failure
        // leaves that range alone.
        if (op == PLVCSH_SET && !_RecordUndo(from, to, *m_context))
            return false;
        _SetRange(from._GetList(), from._GetPara(), from._GetPos(), to._GetPara(), to._GetPos());
        const bool walked = CPlvCharShapeScan::_DoScan(PLV_TEXTHANDLER_ENTER);
        if (_GetShapeChanged())
            _SetStale();
        return walked;
    });
}

bool CPlvCharShapeHandler::_OnCharShapeRun(CKwzPara* para, uint32_t start, uint32_t end, IKwzCharShape* shape)
{
    // The scan names no list; _OnSetSnapshot then takes it from the scan's current position.
    return _OnShape(para, start, end, shape, nullptr);
}

bool CPlvCharShapeHandler::_OnShape(CKwzPara* para, uint32_t start, uint32_t end, IKwzCharShape* shape, CPlvList* list)
{
    switch (_GetOp()) {
        case PLVCSH_GET: return _OnShapeGet(para, start);
        case PLVCSH_GETALL: return _OnShapeGetAll(para, start);
        case PLVCSH_SET:
        case PLVCSH_PREVIEW: return _OnShapeSet(para, start, end);
        case PLVCSH_USER:
        case PLVCSH_USERUNDO: return _OnShapeUser(para, start, end, shape);
        case PLVCSH_SNAPSHOT: return _OnSetSnapshot(para, start, end, list);
        default: return false;
    }
}

// ---- Applying ------------------------------------------------------------------------------------

bool CPlvCharShapeHandler::_SetProperties(IKwzParameterSet* set)
{
    // The context lives only for this call; _ApplyShapeCtx clears m_context before it returns.
    CPlvCharShapeCtx context;
    const int read = _ReadSet(set, context);
    if (read <= 0)
        return read == 0;
    return _ApplyShapeCtx(context, PLVCSH_SET);
}

// Topics and selected text are walked, a preview with undo suspended and other ops through
// _WalkRecorded. A caret in text takes only PLVCSH_SET. What remains, such as a preview at a
// caret, changes nothing and answers true.
bool CPlvCharShapeHandler::_ApplyShapeCtx(CPlvCharShapeCtx& context, uint32_t op)
{
    _SetOp(op);
    m_context = &context;
    CPlvRange* range = _GetRange();
    const uint32_t mode = range->_GetEditMode();
    const uint32_t selection = range->_GetSelectionMode();
    bool result = true;
    if (mode == PLV_EDITMODE_TOPIC || (mode == PLV_EDITMODE_TEXT && selection != 0)) {
        if (op == PLVCSH_PREVIEW) {
            SuspendUndo hold(m_marker);
            result = _Walk();
        } else {
            result = _WalkRecorded(mode == PLV_EDITMODE_TEXT || selection != 0, [this] { return _Walk(); });
        }
    } else if (mode == PLV_EDITMODE_TEXT && op == PLVCSH_SET) {
        result = _ApplyAtCaret(context);
    }
    m_context = nullptr;
    return result;
}

// Formatting set at a caret is meant for text still to be typed: it becomes the candidate shape.
// Existing characters change only where the caret touches the beginning or end of the paragraph's
// text.
bool CPlvCharShapeHandler::_ApplyAtCaret(const CPlvCharShapeCtx& context)
{
    CPlvCharShape shape;
    shape._Init(0);
    context._ApplyTo(shape);
    const CPlvListPos& caret = *_GetRange()->_GetPos();
    CKwzPara* para = caret._GetPara();
    if (para == nullptr)
        return true;
    CKwzParaPos probe(para, caret._GetPos());
    // In the middle of the text both ends are the caret position, so the range is empty. At the
    // end the range runs on to the character count: with end position 5 and count 6, a caret at 5
    // gives 5 to 6, a caret at 3 gives 3 to 3. An empty paragraph is covered from 0 to its count.
    const uint32_t start = probe._IsBufBegin() ? 0 : caret._GetPos();
    CKwzParaPos last;
    last._SetEndPos(para);
    const uint32_t end = caret._GetPos() >= last._GetPos() ? para->_GetCharCount() : caret._GetPos();
    if (start == end)
        m_marker->_InvalidateCaret();
    else
        _SetCharShape(CPlvListPos(caret._GetList(), para, start), CKwzParaPos(para, end), context);
    CPlvCharShapeID id(CPlvCharShapeID::kInvalid);
    if (id._New(shape)) {
        // Only the shape id is replaced; whatever else the candidate holds is carried over. If no
        // id can be made, the old candidate stays.
        CPlvCharStyleSet candidate = m_candidate;
        candidate._SetCharShapeID(id);
        m_candidate = candidate;
    }
    _SetStale();
    return true;
}

// True also means that there was nothing to record, in a preview or without an undo manager. False
// means that an item was needed and failed, and callers then leave the text unchanged.
bool CPlvCharShapeHandler::_RecordUndo(const CPlvListPos& from, const CKwzParaPos& to, const CPlvCharShapeCtx& context)
{
    if (_GetOp() == PLVCSH_PREVIEW)
        return true;
    IPlvUndoManager* undo = m_marker->_GetUndoManager();
    return undo == nullptr ||
           PlvRecordUndoItem(*undo, PlvTextShapeUndoMaker::Get().newCharShape, m_marker, from, to, context);
}

bool CPlvCharShapeHandler::_SetCharShape(const CPlvListPos& from, const CKwzParaPos& to,
                                         const CPlvCharShapeCtx& context)
{
    if (!_RecordUndo(from, to, context))
        return false;
    // Uses a scanner of its own, so the range and op of this handler are left as they are.
    CPlvCharShapeSet set(&context);
    set._SetRange(from._GetList(), from._GetPara(), from._GetPos(), to._GetPara(), to._GetPos());
    return set._DoScan(PLV_TEXTHANDLER_ENTER);
}

bool CPlvCharShapeHandler::_OnShapeSet(CKwzPara* para, uint32_t start, uint32_t end)
{
    return _ApplyContext(para, start, end, *m_context);
}

// ---- The caller's walk ---------------------------------------------------------------------------

bool CPlvCharShapeHandler::_DoScan(PLVCHARSHAPECALLBACK callback, int64_t data, bool recordUndo)
{
    _SetOp(recordUndo ? PLVCSH_USERUNDO : PLVCSH_USER);
    m_callback = callback;
    m_data = data;
    CPlvRange* range = _GetRange();
    const uint32_t mode = range->_GetEditMode();
    if (mode != PLV_EDITMODE_TOPIC && mode != PLV_EDITMODE_TEXT)
        return false;
    // A bare caret has no runs: the callback is not called, and the walk counts as done.
    if (mode == PLV_EDITMODE_TEXT && range->_GetSelectionMode() == 0)
        return true;
    // Starts out empty and is filled by _ChangeShapeSet from within the callback. Once m_context
    // is null again, _ChangeShapeSet refuses, so runs can be changed only during the walk.
    CPlvCharShapeCtx context;
    m_context = &context;
    const bool result = _Walk();
    m_context = nullptr;
    m_callback = nullptr;
    return result;
}

bool CPlvCharShapeHandler::_OnShapeUser(CKwzPara* para, uint32_t start, uint32_t end, IKwzCharShape* shape)
{
    // Remembers the run for _ChangeShapeSet, which is not told where to work. A callback that
    // answers 0 makes this run answer false to the scan.
    m_runPara = para;
    m_runStart = start;
    m_runEnd = end;
    return m_callback != nullptr && m_callback(shape, this, m_data) != 0;
}

bool CPlvCharShapeHandler::_ChangeShapeSet(IKwzParameterSet* set)
{
    if (m_context == nullptr || m_runPara == nullptr)
        return false;
    // The set is read into the walk's shared context, and an empty set leaves the run alone and
    // answers true.
    const int read = _ReadSet(set, *m_context);
    if (read <= 0)
        return read == 0;
    const uint32_t mode = _GetRange()->_GetEditMode();
    if (mode != PLV_EDITMODE_TOPIC && mode != PLV_EDITMODE_TEXT)
        return false;
    CPlvList* list = _GetRetPos()._GetListPos()._GetList();
    if (list == nullptr)
        return false;
    if (_GetOp() == PLVCSH_USERUNDO) {
        // The op is PLVCSH_SET only while the item is made. It goes back even after a failure,
        // because the following runs are dispatched by it and would otherwise skip the callback.
        _SetOp(PLVCSH_SET);
        const bool recorded =
            _RecordUndo(CPlvListPos(list, m_runPara, m_runStart), CKwzParaPos(m_runPara, m_runEnd), *m_context);
        _SetOp(PLVCSH_USERUNDO);
        if (!recorded)
            return false;
    }
    return _ApplyContext(m_runPara, m_runStart, m_runEnd, *m_context);
}

// ---- Live preview --------------------------------------------------------------------------------

bool CPlvCharShapeHandler::_SetSnapshot()
{
    // A snapshot already held is not overwritten: its ids are the ones from before the preview,
    // while a new one could pick up previewed shapes.
    if (!m_bus._IsEmpty() || !_CanPreview())
        return false;
    _SetOp(PLVCSH_SNAPSHOT);
    m_count = 0;
    m_context = nullptr;
    CPlvRange* range = _GetRange();
    if (range->_GetEditMode() == PLV_EDITMODE_TEXT && range->_GetSelectionMode() == 0) {
        const CPlvListPos& caret = *range->_GetPos();
        // _Walk would visit nothing here, so one record with equal start and end is stored, with
        // the caret's list given directly as no scan has a position.
        if (caret._GetPara() != nullptr)
            _OnShape(caret._GetPara(), caret._GetPos(), caret._GetPos(), nullptr, caret._GetList());
    } else {
        _Walk();
    }
    return _EndSnapshot();
}

bool CPlvCharShapeHandler::_OnSetSnapshot(CKwzPara* para, uint32_t start, uint32_t end, CPlvList* list)
{
    // The bus itself is the counter: once it holds PLV_TEXTHANDLER_LIMIT records, the next run is
    // refused.
    if (m_bus._GetItemCount() >= PLV_TEXTHANDLER_LIMIT)
        return false;
    PlvPreviewbusChar item;
    item.Reset();
    item.list = list != nullptr ? list : _GetRetPos()._GetListPos()._GetList();
    item.para = para;
    item.start = start;
    item.end = end;
    item.id = para->_GetCharShapeID(start);
    // The reference is taken only once the bus holds the record, so a record that is
    // not stored leaves none behind.
    if (!m_bus._InsertItem(-1, &item)) {
        m_storeFailed = true;
        return false;
    }
    GetPlvCharShapeTbl()->_Inc(static_cast<int32_t>(item.id));
    return true;
}

// Applies the set without an undo item, since _RecordUndo passes over the preview op; the way back
// is the snapshot. An empty set is a success that changes nothing.
bool CPlvCharShapeHandler::_LivePreview(IKwzParameterSet* set)
{
    if (!_CanPreview())
        return false;
    CPlvCharShapeCtx context;
    const int read = _ReadSet(set, context);
    if (read <= 0)
        return read == 0;
    KeepModified keep(m_marker);
    return _ApplyShapeCtx(context, PLVCSH_PREVIEW);
}

bool CPlvCharShapeHandler::_ReleaseSnapshot(bool restore)
{
    CPlvList* previous = nullptr;
    return _EndPreview(restore, [&previous](const void* record) {
        PlvPreviewbusChar item;
        // The record arrives as an untyped pointer and is copied into a local of its type before
        // use.
        std::memcpy(&item, record, sizeof item);
        // A record made at a caret has start equal to end and no characters to restore, but its
        // list's owner is still invalidated below.
        if (item.start < item.end)
            item.para->_SetCharShapeID(item.start, item.end, item.id, true, true);
        // Neighbouring records of one list invalidate its owner once: records in lists A, A, B
        // give two calls.
        if (item.list != previous)
            PlvInvalidateListOwner(item.list);
        previous = item.list;
    });
}
