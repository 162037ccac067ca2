/*
 * Reads, applies and walks the range tags of one kind over the current selection. Each of these
 * sets an operation code and m_context, then runs _Walk, which hands every stretch to _ScanSpan;
 * the scan started there calls _OnRangeTagRun run by run, and the operation code decides what
 * happens to the run. A bare caret in text editing takes no such walk: reading asks the marker,
 * and applying works on the span from _CaretSpan. m_context points at a local of the method that
 * started the walk, so it is set just before and cleared right after.
 */
#include "engine/edit/CPlvRangeTagShapeHandler.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/edit/PlvTextHandlerWalks.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/scan/CPlvTextShapeSets.h"
#include "engine/text/char/CPlvRangeTagShapeCtx.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/undo/PlvTextShapeUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "foundation/KwzTypes.h"
#include "params/PlvHostIds.h"

namespace {

// The kind whose stretches stop before a paragraph's trailing cells.
constexpr uint32_t kKindStopsAtText = 2;
// The update kind that makes views repaint a list.
// A context of the kind with its value unset.
CPlvRangeTagShapeCtx UnsetContext(uint32_t kind)
{
    CPlvRangeTagShapeCtx context(PLV_CS_UNSET);
    context._SetRangeTagType(kind);
    return context;
}

}  // namespace

CPlvRangeTagShapeHandler::CPlvRangeTagShapeHandler(CPlvMarker* marker, uint32_t kind)
    : CPlvShapeHandlerState(marker, 0, nullptr), m_kind(kind)
{
}

CPlvRangeTagShapeHandler::~CPlvRangeTagShapeHandler() = default;

PRESULT CPlvRangeTagShapeHandler::QueryInterface(const _GUID&, void** object)
{
    *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

CPlvRange* CPlvRangeTagShapeHandler::_GetRange() const
{
    return m_marker->_GetRange();
}

int CPlvRangeTagShapeHandler::_ReadSet(IKwzParameterSet* set, CPlvRangeTagShapeCtx& context) const
{
    if (set == nullptr)
        return -1;
    context = UnsetContext(m_kind);
    bool notFound = false;
    // A set without an item for this kind gives 0, which the callers answer with true and no
    // change. Any other failure gives -1, which they answer with false.
    if (!context._SetParameterSet(CKwzParameterSet(set, true), &notFound))
        return notFound ? 0 : -1;
    return notFound ? 0 : 1;
}

bool CPlvRangeTagShapeHandler::_RecordUndo(const CPlvListPos& from, const CKwzParaPos& to,
                                           const CPlvRangeTagShapeCtx& context)
{
    IPlvUndoManager* undo = m_marker->_GetUndoManager();
    return undo == nullptr ||
           PlvRecordUndoItem(*undo, PlvTextShapeUndoMaker::Get().newRangeTagShape, m_marker, from, to, context);
}

// ---- Walks -------------------------------------------------------------------------------------

bool CPlvRangeTagShapeHandler::_Walk(bool wholeTopics)
{
    CPlvRange& range = *_GetRange();
    const auto scan = [this](const CPlvListPos& from, const CKwzParaPos& to) { return _ScanSpan(from, to); };
    if (range._GetEditMode() == PLV_EDITMODE_TOPIC)
        return PlvWalkTopicTexts(range, wholeTopics, false, scan);
    return PlvWalkTextSelection(range, false, scan);
}

bool CPlvRangeTagShapeHandler::_ScanSpan(const CPlvListPos& from, const CKwzParaPos& to)
{
    CPlvListPos start = from;
    CKwzParaPos end = to;
    // A start that counts as the beginning of the paragraph is moved to 0, so cells lying before
    // it are covered as well.
    if (start._IsBufBegin())
        start._SetPos(0);
    CKwzParaPos last;
    last._SetEndPos(end._GetPara());
    // Kind 2 marks text only; the other kinds reach the paragraph's trailing cells.
    if (end._GetPos() >= last._GetPos())
        end._SetPos(m_kind == kKindStopsAtText ? last._GetPos() : end._GetPara()->_GetCharCount());
    _SetRange(start._GetList(), start._GetPara(), start._GetPos(), end._GetPara(), end._GetPos());
    // The undo item is recorded before the scan, while the runs still have their old shapes. If
    // recording fails, this stretch stays untouched and the walk stops, but stretches already
    // scanned keep their new value.
    if (_GetOp() == PLVRTSH_SET && !_RecordUndo(start, end, *m_context))
        return false;
    const bool walked = CPlvRangeTagShapeScan::_DoScan(PLV_TEXTHANDLER_ENTER, m_kind);
    // This is checked even when the scan stopped early, since runs before the stop may have
    // changed and the cached set would no longer match them.
    if (_GetShapeChanged())
        _SetStale();
    return walked;
}

bool CPlvRangeTagShapeHandler::_OnRangeTagRun(CKwzPara* para, uint32_t start, uint32_t end,
                                              const CPlvRangeTagShape& shape)
{
    switch (_GetOp()) {
        case PLVRTSH_GET: return _OnShapeGet(shape);
        case PLVRTSH_SET: {
            // The scan's shape is const, so the change is made on a copy. The kind is set last, so
            // the new shape carries this handler's kind whatever the context applied.
            CPlvRangeTagShape changed(shape);
            m_context->_ApplyTo(changed);
            changed._SetRangeTagType(m_kind);
            return _ChangeShape(para, start, end, changed);
        }
        case PLVRTSH_USER:
        case PLVRTSH_USERUNDO: return _OnShapeUser(para, start, end, shape);
        default: return false;
    }
}

// ---- Reading -------------------------------------------------------------------------------------

bool CPlvRangeTagShapeHandler::_OnShapeGet(const CPlvRangeTagShape& shape)
{
    // The count starts at 0 for each read, so with a limit of 129 the first 129 runs are merged;
    // the next one finds the count at 129, unsets the value and ends the walk.
    if (m_count >= PLV_TEXTHANDLER_LIMIT) {
        // Past the limit the read reports nothing rather than a part of the selection.
        m_context->_SetTags(PLV_CS_UNSET);
        return false;
    }
    ++m_count;
    m_context->_Combine(shape);
    return true;
}

IKwzParameterSet* CPlvRangeTagShapeHandler::_GetProperties()
{
    if (!_IsStale() && !m_set.IsEmpty())
        return m_set.GetInterface();
    // A set already held is refilled rather than replaced, so a pointer returned by an earlier
    // read shows the new values.
    if (_EnsureSet(m_kind == kKindStopsAtText ? PLVSET_RANGE_TAG_KIND2 : PLVSET_RANGE_TAG) == nullptr)
        return nullptr;
    CPlvRange* range = _GetRange();
    const uint32_t mode = range->_GetEditMode();
    CPlvRangeTagShapeCtx context = UnsetContext(m_kind);
    if (mode == PLV_EDITMODE_TOPIC || (mode == PLV_EDITMODE_TEXT && range->_GetSelectionMode() != 0)) {
        m_context = &context;
        m_count = 0;
        _SetOp(PLVRTSH_GET);
        // The walk's answer is not needed: a read stopped at the limit has already left the
        // context unset, and that is what goes into the set.
        _Walk((range->_GetSelectionMode() & 0xF) == PLV_SELKIND_TOPIC);
        m_context = nullptr;
    } else if (mode == PLV_EDITMODE_TEXT) {
        CPlvRangeTagShape caret;
        caret._SetRangeTagType(m_kind);
        m_marker->_GetCaretRangeTagShape(&caret);
        context = CPlvRangeTagShapeCtx(caret);
    } else {
        // Outside topic and text editing no value is read, and the set is handed back as it
        // stands.
        _ClearStale();
        return m_set.GetInterface();
    }
    if (!context._GetParameterSet(m_set))
        return nullptr;
    _ClearStale();
    return m_set.GetInterface();
}

// ---- Applying ------------------------------------------------------------------------------------

bool CPlvRangeTagShapeHandler::_CaretSpan(bool nextChar, CPlvListPos* from, CKwzParaPos* to) const
{
    const CPlvListPos& caret = *_GetRange()->_GetPos();
    CKwzPara* para = caret._GetPara();
    if (para == nullptr)
        return false;
    const uint32_t at = caret._GetPos();
    uint32_t end = nextChar ? para->_GetNextPos(at) : at;
    CKwzParaPos probe(para, at);
    CKwzParaPos last;
    last._SetEndPos(para);
    if (end >= last._GetPos())
        end = para->_GetCharCount();
    *from = CPlvListPos(caret._GetList(), para, probe._IsBufBegin() ? 0 : at);
    *to = CKwzParaPos(para, end);
    return true;
}

bool CPlvRangeTagShapeHandler::_SetProperties(IKwzParameterSet* set, bool recordSelection)
{
    CPlvRangeTagShapeCtx context = UnsetContext(m_kind);
    const int read = _ReadSet(set, context);
    if (read <= 0)
        return read == 0;
    CPlvRange* range = _GetRange();
    const uint32_t mode = range->_GetEditMode();
    const uint32_t selection = range->_GetSelectionMode();
    if (mode == PLV_EDITMODE_TOPIC || (mode == PLV_EDITMODE_TEXT && selection != 0)) {
        _SetOp(PLVRTSH_SET);
        m_context = &context;
        const bool result =
            _WalkRecorded(recordSelection, [this, selection] { return _Walk((selection & 0xF) == PLV_SELKIND_TOPIC); });
        m_context = nullptr;
        return result;
    }
    if (mode != PLV_EDITMODE_TEXT)
        return true;
    CPlvListPos from;
    CKwzParaPos to;
    if (!_CaretSpan(false, &from, &to))
        return true;
    // A caret inside the text has nothing to give the value to.
    if (from._GetPos() == to._GetPos())
        m_marker->_InvalidateCaret();
    else
        _SetRangeTagShape(from, to, context);
    // The set is marked stale even if no run changed, so the next read asks the marker for the
    // caret's shape again.
    _SetStale();
    return true;
}

bool CPlvRangeTagShapeHandler::_SetPropertiesAtCaret(IKwzParameterSet* set, bool recordSelection)
{
    CPlvRangeTagShapeCtx context = UnsetContext(m_kind);
    const int read = _ReadSet(set, context);
    if (read <= 0)
        return read == 0;
    CPlvRange* range = _GetRange();
    // With a selection, or outside text editing, there is no bare caret to serve, and the ordinary
    // apply takes over and reads the set afresh.
    if (range->_GetSelectionMode() != 0 || range->_GetEditMode() != PLV_EDITMODE_TEXT)
        return _SetProperties(set, recordSelection);
    CPlvListPos from;
    CKwzParaPos to;
    // An empty span is a failure here, whereas _SetProperties answers true for it and only
    // invalidates the caret.
    if (!_CaretSpan(true, &from, &to) || from._GetPos() == to._GetPos())
        return false;
    const bool applied = _SetRangeTagShape(from, to, context);
    _SetStale();
    return applied;
}

bool CPlvRangeTagShapeHandler::_SetRangeTagShape(const CPlvListPos& from, const CKwzParaPos& to,
                                                 const CPlvRangeTagShapeCtx& context)
{
    if (!_RecordUndo(from, to, context))
        return false;
    // A separate scanner does the work, so the handler's own operation code, context and range are
    // left alone.
    CPlvRangeTagShapeSet set(&context);
    set._SetRange(from._GetList(), from._GetPara(), from._GetPos(), to._GetPara(), to._GetPos());
    const bool walked = set._DoScan(PLV_TEXTHANDLER_ENTER);
    // The list's visual update is sent only if a run really changed, and also after a scan that
    // stopped partway.
    if (set._GetShapeChanged()) {
        CPlvUpdateCtx update(from._GetList(), PLV_UPDATE_VISUAL, 0);
        m_marker->_OnUpdate(&update);
    }
    return walked;
}

// ---- The caller's walk ---------------------------------------------------------------------------

bool CPlvRangeTagShapeHandler::_DoScan(PLVRANGETAGSHAPECALLBACK callback, int64_t data, bool recordUndo)
{
    CPlvRange* range = _GetRange();
    const uint32_t mode = range->_GetEditMode();
    if (mode != PLV_EDITMODE_TOPIC && mode != PLV_EDITMODE_TEXT)
        return false;
    _SetOp(recordUndo ? PLVRTSH_USERUNDO : PLVRTSH_USER);
    m_callback = callback;
    m_data = data;
    CPlvRangeTagShapeCtx context = UnsetContext(m_kind);
    m_context = &context;
    // Any nonzero low byte of the selection mode asks for whole topics here, while reading and
    // applying compare the low four bits with the topic kind.
    const bool result = _Walk((range->_GetSelectionMode() & 0xFF) != 0);
    m_context = nullptr;
    m_callback = nullptr;
    // Without a current run, a _ChangeShapeSet call made after the walk is refused.
    m_runPara = nullptr;
    return result;
}

bool CPlvRangeTagShapeHandler::_OnShapeUser(CKwzPara* para, uint32_t start, uint32_t end,
                                            const CPlvRangeTagShape& shape)
{
    // The run is kept so that the callback can change it through _ChangeShapeSet, which takes no
    // position. A callback answer of 0, or no callback, ends the walk.
    m_runPara = para;
    m_runStart = start;
    m_runEnd = end;
    m_runShape = shape;
    return m_callback != nullptr && m_callback(&m_runShape, this, m_data) != 0;
}

bool CPlvRangeTagShapeHandler::_ChangeShapeSet(IKwzParameterSet* set)
{
    CPlvRangeTagShapeCtx context = UnsetContext(m_kind);
    const int read = _ReadSet(set, context);
    if (read <= 0)
        return read == 0;
    // The change starts from the shape the run had when the callback was entered; m_runShape is
    // not updated, so a second call for the same run does not build on the first.
    CPlvRangeTagShape changed(m_runShape);
    context._ApplyTo(changed);
    changed._SetRangeTagType(m_kind);
    const uint32_t mode = _GetRange()->_GetEditMode();
    CPlvList* list = _GetRetPos()._GetListPos()._GetList();
    if ((mode != PLV_EDITMODE_TOPIC && mode != PLV_EDITMODE_TEXT) || m_runPara == nullptr || list == nullptr)
        return false;
    // Only the recording walk makes an undo item, covering this one run; if that fails, the run is
    // not changed.
    if (_GetOp() == PLVRTSH_USERUNDO &&
        !_RecordUndo(CPlvListPos(list, m_runPara, m_runStart), CKwzParaPos(m_runPara, m_runEnd), context))
        return false;
    return _ChangeShape(m_runPara, m_runStart, m_runEnd, changed);
}
