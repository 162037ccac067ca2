/*
 * Reads and changes the paragraph shape of whatever the range covers: selected topics, a text
 * selection or the caret's paragraph. Each operation stores its code with _SetOp and its data in
 * m_context or m_callback, then _Walk hands list spans to _DoScanList, whose scan reports groups
 * that _OnShape sends to the code for that operation. Reading fills a cached set, which changes
 * and updates mark stale. Live preview needs its calls in order: _SetSnapshot stores the present
 * shape ids, _LivePreview applies trial shapes without undo, and _ReleaseSnapshot ends it. The
 * numbering functions at the end either go through the same apply path or walk the whole map
 * themselves.
 */
#include "engine/edit/CPlvParaShapeHandler.h"

#include <cstring>

#include "engine/edit/CPlvMarker.h"
#include "engine/edit/PlvPreviewbusItems.h"
#include "engine/edit/PlvTextHandlerWalks.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/tree/CPlvNerveScan2.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/scan/CPlvTextShapeSets.h"
#include "engine/text/char/PlvShapeTbls.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/numbering/CPlvBulletShape.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "engine/undo/PlvTextShapeUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "foundation/KwzTypes.h"
#include "params/PlvHostIds.h"

namespace {

// The root nerve's renumbering mark.
constexpr uint32_t kRenumber = 1024;

}  // namespace

// The base gets the record size and the release function because it keeps snapshot records without
// knowing their type; _ReleaseSnapshot sees them again as plain const void pointers.
CPlvParaShapeHandler::CPlvParaShapeHandler(CPlvMarker* marker)
    : CPlvShapeHandlerState(marker, sizeof(PlvPreviewbusPara), PlvPreviewbusPara::Release)
{
}

CPlvParaShapeHandler::~CPlvParaShapeHandler() = default;

// Answers no interface for every id. The result pointer is cleared first, so object itself must
// not be null.
PRESULT CPlvParaShapeHandler::QueryInterface(const _GUID&, void** object)
{
    *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

CPlvRange* CPlvParaShapeHandler::_GetRange() const
{
    return m_marker->_GetRange();
}

// Only an update that touches the selection makes the cached set outdated; after others the next
// _GetProperties can still answer from the cache.
void CPlvParaShapeHandler::_OnUpdate(const CPlvUpdateCtx* update)
{
    if (update->_ConcernsTheSelection())
        _SetStale();
}

// Answers -1 when the set is null or cannot be read, 0 when it was read but changes nothing, and 1
// when there is something to apply. Callers return read == 0 for the first two, so an empty change
// counts as success and leaves no undo step, while an unreadable one counts as failure.
int CPlvParaShapeHandler::_ReadSet(IKwzParameterSet* set, CPlvParaShapeCtx& context)
{
    if (set == nullptr)
        return -1;
    bool nothing = true;
    if (!context._SetParameterSet(CKwzParameterSet(set, true), &nothing))
        return -1;
    return nothing ? 0 : 1;
}

// ---- Reading -------------------------------------------------------------------------------------

IKwzParameterSet* CPlvParaShapeHandler::_GetProperties()
{
    // The cached set is reused until something calls _SetStale, so repeated queries on an
    // unchanged selection walk nothing.
    if (!_IsStale() && !m_set.IsEmpty())
        return m_set.GetInterface();
    if (_EnsureSet(PLVSET_PARA_SHAPE) == nullptr)
        return nullptr;
    CPlvRange* range = _GetRange();
    const uint32_t mode = range->_GetEditMode();
    const uint32_t selection = range->_GetSelectionMode();
    CPlvParaShapeCtx context(PLV_CS_UNSET);
    if (mode == PLV_EDITMODE_TOPIC || (mode == PLV_EDITMODE_TEXT && selection != 0)) {
        // m_context points at a local of this function, so it must be set back to null as soon as
        // the walk ends; otherwise later calls would reach a dead object.
        m_context = &context;
        m_count = 0;
        _SetOp(PLVPSH_GET);
        _Walk((selection & 0xF) == PLV_SELKIND_TOPIC);
        m_context = nullptr;
    } else if (mode == PLV_EDITMODE_TEXT) {
        // A bare caret needs no walk: its paragraph's shape alone fills the context. Without a
        // paragraph or shape the context stays unset, and the set is still built from it.
        auto* para = static_cast<CPlvPara*>(range->_GetPos()->_GetPara());
        if (para != nullptr && para->_GetParaShape() != nullptr)
            context = CPlvParaShapeCtx(*para->_GetParaShape());
    }
    if (!context._GetParameterSet(m_set))
        return nullptr;
    // The stale mark is cleared only after the set was filled, so a failed read is tried again on
    // the next call.
    _ClearStale();
    return m_set.GetInterface();
}

// Merges one group's shape into the shared context, reading only the group's first paragraph. The
// count is tested before it is raised, so exactly PLV_TEXTHANDLER_LIMIT groups are merged; one
// more resets the context to unset, because a result combined from part of the selection would
// pass for the whole.
bool CPlvParaShapeHandler::_OnShapeGet(CKwzPara* first)
{
    if (m_count >= PLV_TEXTHANDLER_LIMIT) {
        m_context->_SetTags(PLV_CS_UNSET);
        return false;
    }
    ++m_count;
    if (const CPlvParaShape* shape = static_cast<CPlvPara*>(first)->_GetParaShape())
        m_context->_Combine(*shape);
    return true;
}

// ---- Walks ---------------------------------------------------------------------------------------

bool CPlvParaShapeHandler::_Walk(bool wholeTopics)
{
    CPlvRange* range = _GetRange();
    const uint32_t op = _GetOp();
    const auto span = [this](const CPlvListPos& from, const CKwzParaPos& to) { return _DoScanList(from, to); };
    if (range->_GetEditMode() == PLV_EDITMODE_TEXT)
        return PlvWalkTextSelection(*range, true, span);
    return PlvWalkTopicTexts(*range, wholeTopics, op != PLVPSH_GET && op != PLVPSH_USER, span);
}

bool CPlvParaShapeHandler::_DoScanList(const CPlvListPos& from, const CKwzParaPos& to)
{
    if (from._GetPara() == nullptr || to._GetPara() == nullptr)
        return false;
    CKwzPara* last = to._GetPara();
    // Paragraph shapes belong to whole paragraphs, so the range is widened to them. A selection
    // from character 5 of one paragraph to character 2 of a later one is scanned from 0 in the
    // first to the last one's full character count.
    _SetRange(from._GetList(), from._GetPara(), 0, last, last->_GetCharCount());
    // The undo item must be recorded before the scan changes any shape, and a failed record leaves
    // this span untouched. Only PLVPSH_SET records here: a caller's walk records group by group in
    // _ChangeShapeSet, and a preview records nothing.
    if (_GetOp() == PLVPSH_SET && !_RecordUndo(from._GetList(), from._GetPara(), last, *m_context))
        return false;
    const bool walked = CPlvParaShapeScan::_DoScan(PLV_TEXTHANDLER_ENTER);
    if (_GetShapeChanged())
        _SetStale();
    return walked;
}

// Passes no list, since during a scan the list can be taken from the scan's own position.
// _SetSnapshot passes one explicitly for a bare caret, where no scan runs.
bool CPlvParaShapeHandler::_OnParaShapeGroup(CKwzPara* first, CKwzPara* last, uint32_t)
{
    return _OnShape(first, last, static_cast<CPlvPara*>(first)->_GetParaShape(), nullptr);
}

bool CPlvParaShapeHandler::_OnShape(CKwzPara* first, CKwzPara* last, IKwzParaShape* shape, CPlvList* list)
{
    switch (_GetOp()) {
        case PLVPSH_GET: return _OnShapeGet(first);
        case PLVPSH_SET:
        case PLVPSH_PREVIEW: return _OnShapeSet(first, last);
        case PLVPSH_USER:
        case PLVPSH_USERUNDO: return _OnShapeUser(first, last, shape);
        case PLVPSH_SNAPSHOT: return _OnSetSnapshot(first, last, list);
        default: return false;
    }
}

// ---- Applying ------------------------------------------------------------------------------------

bool CPlvParaShapeHandler::_SetProperties(IKwzParameterSet* set)
{
    CPlvParaShapeCtx context(PLV_CS_UNSET);
    const int read = _ReadSet(set, context);
    if (read <= 0)
        return read == 0;
    return _ApplyShapeCtx(context, PLVPSH_SET);
}

// Applies the context to the selection or, with a bare caret, to the caret's whole paragraph. The
// caller keeps ownership of the context; the handler points at it only for the length of this
// call.
bool CPlvParaShapeHandler::_ApplyShapeCtx(CPlvParaShapeCtx& context, uint32_t op)
{
    _SetOp(op);
    m_context = &context;
    CPlvRange* range = _GetRange();
    const uint32_t mode = range->_GetEditMode();
    const uint32_t selection = range->_GetSelectionMode();
    bool result = true;
    if (mode == PLV_EDITMODE_TOPIC || (mode == PLV_EDITMODE_TEXT && selection != 0)) {
        const bool wholeTopics = (selection & 0xFF) != 0;
        if (op == PLVPSH_PREVIEW) {
            // The guard lives to the end of this block, so undo is suspended for the whole preview
            // walk.
            SuspendUndo hold(m_marker);
            result = _Walk(wholeTopics);
        } else {
            result = _WalkRecorded(mode == PLV_EDITMODE_TEXT || selection != 0,
                                   [this, wholeTopics] { return _Walk(wholeTopics); });
        }
    } else if (mode == PLV_EDITMODE_TEXT) {
        const CPlvListPos& caret = *range->_GetPos();
        if (caret._GetPara() != nullptr)
            _SetParaShape(caret._GetList(), caret._GetPara(), caret._GetPara(), context);
    }
    m_context = nullptr;
    return result;
}

bool CPlvParaShapeHandler::_OnShapeSet(CKwzPara* first, CKwzPara* last)
{
    return _ApplyContext(first, last, *m_context);
}

bool CPlvParaShapeHandler::_RecordUndo(CPlvList* list, CKwzPara* first, CKwzPara* last, const CPlvParaShapeCtx& context)
{
    IPlvUndoManager* undo = m_marker->_GetUndoManager();
    return undo == nullptr ||
           PlvRecordUndoItem(*undo, PlvTextShapeUndoMaker::Get().newParaShape, m_marker, list, first, last, context);
}

// Applies a context to a given run of paragraphs with a scan object of its own, so the handler's
// own scan range is left alone. Both first and last must be real paragraphs; they may be the same
// one, as for the caret.
bool CPlvParaShapeHandler::_SetParaShape(CPlvList* list, CKwzPara* first, CKwzPara* last,
                                         const CPlvParaShapeCtx& context)
{
    if (_GetOp() != PLVPSH_PREVIEW && !_RecordUndo(list, first, last, context))
        return false;
    CPlvParaShapeSet set(&context);
    set._SetRange(list, first, 0, last, last->_GetCharCount());
    const bool walked = set._DoScan(PLV_TEXTHANDLER_ENTER);
    if (set._GetShapeChanged())
        _SetStale();
    return walked;
}

// ---- The caller's walk ---------------------------------------------------------------------------

bool CPlvParaShapeHandler::_DoScan(PLVPARASHAPECALLBACK callback, int64_t data, bool recordUndo)
{
    _SetOp(recordUndo ? PLVPSH_USERUNDO : PLVPSH_USER);
    m_callback = callback;
    m_data = data;
    CPlvRange* range = _GetRange();
    const uint32_t mode = range->_GetEditMode();
    if (mode != PLV_EDITMODE_TOPIC && mode != PLV_EDITMODE_TEXT)
        return false;
    // A bare caret selects nothing to walk, so the answer is success without a single callback.
    if (mode == PLV_EDITMODE_TEXT && range->_GetSelectionMode() == 0)
        return true;
    CPlvParaShapeCtx context(PLV_CS_UNSET);
    m_context = &context;
    const bool result = _Walk((range->_GetSelectionMode() & 0xF) == PLV_SELKIND_TOPIC);
    m_context = nullptr;
    m_callback = nullptr;
    return result;
}

bool CPlvParaShapeHandler::_OnShapeUser(CKwzPara* first, CKwzPara* last, IKwzParaShape* shape)
{
    // The group is remembered because the callback receives only the shape and this handler;
    // _ChangeShapeSet finds from here which paragraphs it has to change.
    m_groupFirst = first;
    m_groupLast = last;
    return m_callback != nullptr && m_callback(shape, this, m_data) != 0;
}

// Meant to be called from inside the callback of _DoScan: it works on the group being shown and
// takes the list from the running scan's position. With no context set it refuses.
bool CPlvParaShapeHandler::_ChangeShapeSet(IKwzParameterSet* set)
{
    if (m_context == nullptr || m_groupFirst == nullptr)
        return false;
    const int read = _ReadSet(set, *m_context);
    if (read <= 0)
        return read == 0;
    const uint32_t mode = _GetRange()->_GetEditMode();
    if (mode != PLV_EDITMODE_TOPIC && mode != PLV_EDITMODE_TEXT)
        return false;
    CPlvList* list = _GetRetPos()._GetListPos()._GetList();
    // As in _DoScanList, recording comes before applying. A walk started without recordUndo has
    // PLVPSH_USER as its operation and skips this step.
    if (_GetOp() == PLVPSH_USERUNDO && !_RecordUndo(list, m_groupFirst, m_groupLast, *m_context))
        return false;
    return _ApplyContext(m_groupFirst, m_groupLast, *m_context);
}

// ---- Live preview --------------------------------------------------------------------------------

bool CPlvParaShapeHandler::_SetSnapshot()
{
    // A snapshot already held must not be replaced: taken during a preview, a second one would
    // store the trial shapes as the originals.
    if (!m_bus._IsEmpty() || !_CanPreview())
        return false;
    _SetOp(PLVPSH_SNAPSHOT);
    m_count = 0;
    m_context = nullptr;
    CPlvRange* range = _GetRange();
    const uint32_t mode = range->_GetEditMode();
    const uint32_t selection = range->_GetSelectionMode();
    if (mode == PLV_EDITMODE_TEXT && selection == 0) {
        const CPlvListPos& caret = *range->_GetPos();
        // The null shape does no harm, as the snapshot branch of _OnShape ignores it and reads
        // each paragraph's shape id itself.
        if (caret._GetPara() != nullptr)
            _OnShape(caret._GetPara(), caret._GetPara(), nullptr, caret._GetList());
    } else if (mode == PLV_EDITMODE_TOPIC || mode == PLV_EDITMODE_TEXT) {
        _Walk((selection & 0xF) == PLV_SELKIND_TOPIC);
    }
    return _EndSnapshot();
}

// Stores one record per paragraph, not per group, so that each can be put back on its own. Three
// paragraphs with shape ids 4, 4 and 7 give three records and raise the count of id 4 twice.
// Reaching the limit ends the storing without setting m_storeFailed, which marks only an insert
// the bus refused.
bool CPlvParaShapeHandler::_OnSetSnapshot(CKwzPara* first, CKwzPara* last, CPlvList* list)
{
    CPlvList* owner = list != nullptr ? list : _GetRetPos()._GetListPos()._GetList();
    for (CKwzPara* para = first;; para = para->_GetNext()) {
        if (m_bus._GetItemCount() >= PLV_TEXTHANDLER_LIMIT)
            return false;
        PlvPreviewbusPara item;
        item.Reset();
        item.list = owner;
        item.para = para;
        item.id = static_cast<CPlvPara*>(para)->_GetParaShapeID();
        // The reference is taken only for a record the bus holds.
        if (!m_bus._InsertItem(-1, &item)) {
            m_storeFailed = true;
            return false;
        }
        // The stored id needs a count of its own: once the preview gives the paragraph another
        // shape, the paragraph no longer stands for the old one.
        GetPlvParaShapeTbl()->_Inc(static_cast<int32_t>(item.id));
        if (para == last || para->_IsLast())
            return true;
    }
}

bool CPlvParaShapeHandler::_LivePreview(IKwzParameterSet* set)
{
    if (!_CanPreview())
        return false;
    CPlvParaShapeCtx context(PLV_CS_UNSET);
    const int read = _ReadSet(set, context);
    if (read <= 0)
        return read == 0;
    // Declared only once there is something to apply, and in force until _ApplyShapeCtx has
    // returned.
    KeepModified keep(m_marker);
    return _ApplyShapeCtx(context, PLVPSH_PREVIEW);
}

bool CPlvParaShapeHandler::_ReleaseSnapshot(bool restore)
{
    CPlvList* previous = nullptr;
    return _EndPreview(restore, [&previous](const void* record) {
        PlvPreviewbusPara item;
        // The record arrives as raw bytes, so it is copied into a typed local instead of being
        // read in place.
        std::memcpy(&item, record, sizeof item);
        item.list->_SetParaShapeID(item.para, item.id);
        // Neighbouring records of one list need only one invalidation: records of lists X, X, Y
        // invalidate twice, not three times. The previous list is kept outside the lambda so that
        // it lasts from one record to the next.
        if (item.list != previous)
            PlvInvalidateListOwner(item.list);
        previous = item.list;
    });
}

// ---- Numbering and bullets -----------------------------------------------------------------------

CPlvNumberingShape* CPlvParaShapeHandler::_GetNumberingShape(uint32_t id)
{
    return GetPlvNumberingShapeTbl()->_Get(static_cast<int32_t>(id));
}

CPlvBulletShape* CPlvParaShapeHandler::_GetBulletShape(uint32_t id)
{
    return GetPlvBulletShapeTbl()->_Get(static_cast<int32_t>(id));
}

bool CPlvParaShapeHandler::_SetNumbering(uint32_t id)
{
    CPlvParaShapeCtx context(PLV_CS_UNSET);
    context._SetHeadingType(KWZ_HEADING_NUMBERING);
    context._SetNumberingID(id);
    // Heading type and id are both marked as specified, because an id without the matching type
    // would not make the paragraph numbered. Every other property stays unset in this context.
    // _SetBullet works the same way.
    context._SetState(PLV_PSP_HEADINGTYPE, PLV_CS_SPECIFIED);
    context._SetState(PLV_PSP_NUMBERING, PLV_CS_SPECIFIED);
    return _ApplyShapeCtx(context, PLVPSH_SET);
}

bool CPlvParaShapeHandler::_SetBullet(uint32_t id)
{
    CPlvParaShapeCtx context(PLV_CS_UNSET);
    context._SetHeadingType(KWZ_HEADING_BULLET);
    context._SetBulletID(id);
    context._SetState(PLV_PSP_HEADINGTYPE, PLV_CS_SPECIFIED);
    context._SetState(PLV_PSP_BULLET, PLV_CS_SPECIFIED);
    return _ApplyShapeCtx(context, PLVPSH_SET);
}

// With a set, makes a changed copy of the old numbering, stores it as a new shape and returns its
// id through newID. Without one, newID is an input and must already hold the replacement's id.
// Either way the paragraphs are then switched by _ReplaceNumbering.
bool CPlvParaShapeHandler::_ChangeNumbering(uint32_t oldID, IKwzParameterSet* set, uint32_t* newID, bool all)
{
    if (newID == nullptr)
        return false;
    // Declared outside the branch so that it outlives the replacement below, not just the making
    // of the shape.
    CKwzShapeID<CPlvNumberingShape, uint32_t> made(CKwzShapeID<CPlvNumberingShape, uint32_t>::kInvalid);
    if (set != nullptr) {
        const CPlvNumberingShape* old = _GetNumberingShape(oldID);
        CPlvNumberingShape copy;
        if (old == nullptr || !copy._Assign(*old) || !copy._SetParameterSet(CKwzParameterSet(set, true)))
            return false;
        copy._NewSequence();
        if (!made._New(copy))
            return false;
        *newID = made;
    }
    return _ReplaceNumbering(oldID, *newID, all);
}

bool CPlvParaShapeHandler::_ReplaceNumbering(uint32_t oldID, uint32_t newID, bool all)
{
    // Leaves before anything is recorded, so replacing a numbering by itself adds no undo step.
    if (oldID == newID)
        return true;
    CPlvRootNerve* root = m_marker->_GetRootNerve();
    if (root == nullptr)
        return false;
    // A copy of the caret position, taken before the changes: the undo item and the walk below
    // both use this same starting point.
    const CPlvListPos caret = *_GetRange()->_GetPos();
    IPlvUndoManager* undo = m_marker->_GetUndoManager();
    if (undo != nullptr &&
        !PlvRecordUndoItem(*undo, PlvTextShapeUndoMaker::Get().newParaNumbering, m_marker, caret, oldID, newID, all))
        return false;
    root->_AddUpdateFlags(kRenumber, 0, nullptr);
    // Without all, replacing starts at the caret's paragraph: the walk goes in map order,
    // so every paragraph met before it lies before it.
    bool replacing = all || caret._GetPara() == nullptr;
    CPlvNerveScan2 topics(root);
    while (CPlvNeuron* topic = topics._EnumNeuron()) {
        CPlvList* list = topic->_GetMainTextList();
        if (list == nullptr)
            continue;
        CPlvNerveScan2 paras(list);
        while (CKwzPara* para = paras._EnumPara()) {
            replacing = replacing || para == caret._GetPara();
            auto* plain = static_cast<CPlvPara*>(para);
            const CPlvParaShape* shape = plain->_GetParaShape();
            // Only the stored numbering id is compared, not the heading type. With oldID 3,
            // paragraphs holding 3 change and those holding 5 are passed over.
            if (!replacing || shape == nullptr || shape->_GetNumberingID() != static_cast<int32_t>(oldID))
                continue;
            // The paragraph's own shape is read as const and may serve other paragraphs too, so
            // the change goes into a copy that is then set on this paragraph alone.
            CPlvParaShape copy;
            if (!copy._Assign(*shape))
                return false;
            copy._SetNumberingID(newID);
            if (!plain->_SetParaShape(copy))
                return false;
            topics._InvalidatePos(para, 0, list, false);
        }
    }
    return true;
}

// Describes the heading of the first selected paragraph, or of the caret's, together with the
// numbering after the selection and the nearest numbering and bullet before it. An id of -1 means
// none was found.
void CPlvParaShapeHandler::_GetHeadingInfo(PLVHEADINGINFO* info)
{
    if (CPlvRootNerve* root = m_marker->_GetRootNerve())
        root->_UpdateLink();
    CPlvRange* range = _GetRange();
    CPlvListPos first = *range->_GetPos();
    CPlvListPos last = first;
    CPlvSelMan* selection = range->_GetSelectionMode() != 0 ? range->_GetSelMan(0) : nullptr;
    PLVTEXTSEL piece;
    // The first selected piece replaces the caret at both ends: first decides the heading and what
    // comes before, last decides what comes after. Without a usable piece both remain the caret.
    if (selection != nullptr && selection->_GetTextSel(0, &piece) && piece.start._GetPara() != nullptr) {
        first = piece.start;
        last = piece.end;
    }
    info->flags = 0;
    info->headingType = 0;
    info->headingID = -1;
    info->prevNumberingID = -1;
    info->prevBulletID = -1;
    info->nextNumberingID = -1;
    auto* para = static_cast<CPlvPara*>(first._GetPara());
    const CPlvParaShape* shape = para != nullptr ? para->_GetParaShape() : nullptr;
    // Also covers a missing paragraph, so para can be used without a test from here on. The caller
    // then gets the defaults set above.
    if (shape == nullptr)
        return;
    info->headingType = static_cast<uint8_t>(shape->_GetHeadingType());
    CKwzPara* after = last._GetPara() != nullptr && !last._GetPara()->_IsLast() ? last._GetPara()->_GetNext() : nullptr;
    if (after != nullptr) {
        const CPlvParaShape* next = static_cast<CPlvPara*>(after)->_GetParaShape();
        if (next != nullptr && next->_IsNumbering())
            info->nextNumberingID = static_cast<int16_t>(next->_GetNumberingID());
    }
    if (shape->_IsNumbering()) {
        info->headingID = static_cast<int16_t>(shape->_GetNumberingID());
        if (!para->_HasLevPrev())
            info->flags |= PLVHEADINGINFO_FIRSTOFLEVEL;
    } else if (shape->_IsBullet()) {
        info->headingID = static_cast<int16_t>(shape->_GetBulletID());
    }
    CPlvNerveScan back;
    back._SetBackward(true);
    back._SetEnterMask(0xFFFFFFFF, 0xFFFFFFFF);
    back._SetRangeFromList(first._GetList(), para, 0, PLVSCANTO_ENCLOSING);
    if (!back._StartTextScan(0xFFFFFFFF))
        return;
    // Adjacency counts only inside the same list: a paragraph at the head has no neighbour before
    // it, even if the backward scan goes on into other text.
    const CKwzPara* before = para->_IsHead() ? nullptr : para->_GetPrev();
    while (CKwzPara* earlier = back._EnumPara()) {
        // The scan starts from the paragraph itself, which must not be reported as its own
        // predecessor.
        if (earlier == para)
            continue;
        const CPlvParaShape* seen = static_cast<CPlvPara*>(earlier)->_GetParaShape();
        // Going backward, the first match is the nearest, and the test for -1 keeps farther ones
        // from overwriting it. If numbering 3, bullet 2 and a plain paragraph come before this
        // one, the scan passes the plain one, takes bullet 2, then numbering 3, and stops. The
        // adjacent flag stays off, since the plain paragraph is the direct neighbour.
        if (seen != nullptr && seen->_IsNumbering() && info->prevNumberingID == -1) {
            info->prevNumberingID = static_cast<int16_t>(seen->_GetNumberingID());
            if (earlier == before)
                info->flags |= PLVHEADINGINFO_PREVADJACENT;
        } else if (seen != nullptr && seen->_IsBullet() && info->prevBulletID == -1) {
            info->prevBulletID = static_cast<int16_t>(seen->_GetBulletID());
        }
        if (info->prevNumberingID != -1 && info->prevBulletID != -1)
            break;
    }
}
