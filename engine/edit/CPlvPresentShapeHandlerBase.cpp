/*
 * Runs the shared operations on presentation shapes: reading a selection into a parameter set,
 * applying a set, a caller's walk and live preview. An entry point prepares m_context or
 * m_callback, _RunWalk stores the operation code and calls the derived _Walk, and the things found
 * come back through _OnShape, which branches on that code. Changes pass through _ApplyContextTo
 * and _ChangeShape, which turn an edited copy into a shape id for the derived class to assign.
 * m_context points at a context local to the entry point, so it is set just before the walk and
 * cleared right after.
 */
#include "engine/edit/CPlvPresentShapeHandlerBase.h"

#include <cstring>

#include "drawing/IPresentEngine.h"
#include "drawing/IPresentShapeCtx.h"
#include "drawing/IPresentShapeHandler.h"
#include "drawing/PlvPresentEngineProc.h"
#include "drawing/PlvPresentShapes.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "foundation/KwzTypes.h"
#include "params/PlvHostIds.h"

namespace {

// Property states of a shape context.
constexpr uint8_t kUnspecified = 1;

// A shape context of the drawing library, freed at the end of the scope.
class ScopedShapeCtx {
public:
    ScopedShapeCtx() : m_engine(PlvGetPresentEngine())
    {
        // Without an engine m_ctx stays null, and Read then answers -1.
        if (m_engine != nullptr)
            m_ctx = m_engine->CreateShapeCtx(nullptr);
    }
    ~ScopedShapeCtx()
    {
        if (m_ctx != nullptr)
            m_engine->FreeShapeCtx(m_ctx);
    }
    // A copy would free the same context a second time.
    ScopedShapeCtx(const ScopedShapeCtx&) = delete;
    ScopedShapeCtx& operator=(const ScopedShapeCtx&) = delete;

    IPresentShapeCtx* Get() const { return m_ctx; }
    // Reads the set: -1 unreadable (or no context), 0 nothing specified, 1 read.
    int Read(IKwzParameterSet* set) const
    {
        bool nothing = true;
        if (m_ctx == nullptr || set == nullptr || !m_ctx->SetParameterSet(set, &nothing))
            return -1;
        return nothing ? 0 : 1;
    }

private:
    IPresentEngine* m_engine;
    IPresentShapeCtx* m_ctx = nullptr;
};

template <class Record>
void ReleaseRecord(const void* record)
{
    Record item;
    // Copied out instead of cast, so the raw record need not be aligned for its type.
    std::memcpy(&item, record, sizeof item);
    PlvReleaseShape(item.id);
}

}  // namespace

void PlvPreviewbusNeuron::Release(const void* record)
{
    ReleaseRecord<PlvPreviewbusNeuron>(record);
}

void PlvPreviewbusSoma::Release(const void* record)
{
    ReleaseRecord<PlvPreviewbusSoma>(record);
}

// Refuses every interface id, but clears *object first, so object must point to a valid pointer.
PRESULT CPlvPresentShapeHandlerBase::QueryInterface(const _GUID&, void** object)
{
    *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

IPresentShapeHandler* CPlvPresentShapeHandlerBase::_GetPresentShapeHandler()
{
    return PlvGetShapeHandler();
}

void CPlvPresentShapeHandlerBase::_OnUpdate(const CPlvUpdateCtx* update)
{
    if (update->_ConcernsTheSelection())
        m_flags |= PLVHANDLER_STALE | PLVHANDLER_CHANGED;
}

bool CPlvPresentShapeHandlerBase::_RunWalk(uint32_t op)
{
    _SetOp(op);
    m_shapeChanged = false;
    const bool walked = _Walk();
    // Checked even when the walk failed, because some shapes may have been changed before it
    // stopped.
    if (m_shapeChanged && op != PLVPRESENT_SNAPSHOT)
        _SetStale();
    return walked;
}

bool CPlvPresentShapeHandlerBase::_WalkTopicPositions(uint32_t selectionMode,
                                                      const std::function<bool(const CPlvTopicPos2& pos)>& visit)
{
    CPlvRange* range = m_marker->_GetRange();
    // Mode 0 means no selection, so the range's own topic position is the single visit.
    if (selectionMode == 0)
        return visit(*range->_GetTopicPos());
    int32_t index = -1;
    void* cursor = range->_GetFirstSel(&index, PLV_SELKIND_TOPIC, true);
    PLVTOPICSEL piece;
    bool walked = true;
    while (walked && cursor != nullptr && range->_GetNextSel(&index, &cursor, &piece, PLV_SELKIND_TOPIC)) {
        // The caret is moved on a copy, leaving the piece as the selection reported it.
        CPlvTopicPos2 pos = piece.begin;
        pos._SetCaretBeginList();
        walked = visit(pos);
    }
    // This is the last visit's answer, or true when the selection held no topic piece.
    return walked;
}

// ---- Reading -------------------------------------------------------------------------------------

IKwzParameterSet* CPlvPresentShapeHandlerBase::_GetProperties()
{
    if (!_IsStale() && !m_set.IsEmpty())
        return m_set.GetInterface();
    if (_EnsureSet(PLVSET_SHAPE) == nullptr)
        return nullptr;
    // When the walk does not apply, the set is returned as _EnsureSet left it and still counts as
    // up to date.
    if (_WalkApplies()) {
        ScopedShapeCtx context;
        if (context.Get() == nullptr)
            return nullptr;
        m_context = context.Get();
        m_count = 0;
        // The result is ignored because reaching the limit also ends the walk with false, and the
        // context is valid then.
        _RunWalk(PLVPRESENT_GET);
        m_context = nullptr;
        if (!context.Get()->GetParameterSet(m_set.GetInterface()))
            return nullptr;
    }
    _ClearStale();
    return m_set.GetInterface();
}

bool CPlvPresentShapeHandlerBase::_OnShapeGet(IPresentShape* shape)
{
    // The first shape is merged too, with every part still unset: a part already marked
    // specified would take the first shape's ids without reading their values, and the
    // read would hand out a line or fill with no values in it.
    if (m_count == 0)
        m_context->Assign(shape);
    // PLV_PRESENTHANDLER_LIMIT shapes are merged; the one after them ends the read.
    if (m_count++ < PLV_PRESENTHANDLER_LIMIT) {
        m_context->Merge(shape);
        return true;
    }
    // Past the limit the read reports no part rather than a part of the selection.
    m_context->SetPropertyStates(kUnspecified);
    return false;
}

// ---- The dispatch --------------------------------------------------------------------------------

bool CPlvPresentShapeHandlerBase::_OnShape(const PLVPRESENTTHING& thing, IPresentShape* shape)
{
    switch (_GetOp()) {
        case PLVPRESENT_GET: return _OnShapeGet(shape);
        case PLVPRESENT_SET:
        case PLVPRESENT_PREVIEW: return _OnShapeSet(thing, shape);
        case PLVPRESENT_USER:
            m_current = thing;
            m_currentShape = shape;
            // A callback that returns 0 stops the walk, and so does a missing callback.
            return m_callback != nullptr && m_callback(shape, this, m_value) != 0;
        case PLVPRESENT_SNAPSHOT: return _OnSetSnapshot(thing);
        default: return false;
    }
}

bool CPlvPresentShapeHandlerBase::_ChangeShape(const PLVPRESENTTHING& thing, IPresentShape* shape)
{
    const uint32_t id = PlvFindShape(shape);
    // This value means no id was obtained, so there is nothing to release; id 0 is refused too,
    // but is released first.
    if (id == 0xFFFFFFFF)
        return false;
    if (id == 0) {
        PlvReleaseShape(id);
        return false;
    }
    m_shapeChanged = true;
    _AssignShapeID(thing, id);
    // Released only after the assignment, so the id stays held while _AssignShapeID uses it.
    PlvReleaseShape(id);
    return true;
}

// ---- Applying ------------------------------------------------------------------------------------

bool CPlvPresentShapeHandlerBase::_ApplyContextTo(const PLVPRESENTTHING& thing, IPresentShape* shape,
                                                  IPresentShapeCtx* context)
{
    IPresentEngine* engine = PlvGetPresentEngine();
    // Other topics may share this shape under the same id, so the context is applied to a private
    // copy. The copy can be freed below because only the id is assigned.
    IPresentShape* copy = engine != nullptr && shape != nullptr ? engine->CreateShape(shape) : nullptr;
    if (copy == nullptr)
        return false;
    context->ApplyTo(copy);
    const bool changed = _ChangeShape(thing, copy);
    engine->FreeShape(copy);
    return changed;
}

bool CPlvPresentShapeHandlerBase::_OnShapeSet(const PLVPRESENTTHING& thing, IPresentShape* shape)
{
    // Undo is taken before the change, and a failed record leaves this shape untouched.
    if (_GetOp() == PLVPRESENT_SET && !_RecordUndo(thing))
        return false;
    return _ApplyContextTo(thing, shape, m_context);
}

PLVAPPLYGATE CPlvPresentShapeHandlerBase::_GetApplyGate()
{
    return m_marker->_GetRange()->_GetEditMode() == PLV_EDITMODE_TOPIC ? PLVAPPLYGATE::Grouped : PLVAPPLYGATE::Refused;
}

bool CPlvPresentShapeHandlerBase::_ApplyShapeCtx(uint32_t op)
{
    switch (_GetApplyGate()) {
        case PLVAPPLYGATE::Refused: return false;
        case PLVAPPLYGATE::Nothing: return true;
        case PLVAPPLYGATE::Direct: return _RunWalk(op);
        case PLVAPPLYGATE::Grouped: break;
    }
    // A preview walks directly, without the recording wrapper used below.
    if (op == PLVPRESENT_PREVIEW)
        return _RunWalk(op);
    return _WalkRecorded(m_marker->_GetRange()->_GetSelectionMode() != 0, [this, op] { return _RunWalk(op); });
}

bool CPlvPresentShapeHandlerBase::_SetProperties(IKwzParameterSet* set)
{
    ScopedShapeCtx context;
    const int read = context.Read(set);
    // A set that specifies nothing (0) succeeds without a walk, while an unreadable one (-1)
    // fails.
    if (read <= 0)
        return read == 0;
    m_context = context.Get();
    const bool applied = _ApplyShapeCtx(PLVPRESENT_SET);
    m_context = nullptr;
    return applied;
}

// ---- The caller's walk ---------------------------------------------------------------------------

// A walk that records asks for an undo item made from the current shape context, which
// such a walk never sets: the context left there may be gone. No caller asks for it, so
// the walk is refused rather than recorded from a stale context.
bool CPlvPresentShapeHandlerBase::_DoScan(PLVPRESENTSHAPECALLBACK callback, int64_t value, signed char withUndo)
{
    if (withUndo != 0 || m_marker->_GetRange()->_GetEditMode() != PLV_EDITMODE_TOPIC)
        return false;
    m_callback = callback;
    m_value = value;
    const bool walked = _RunWalk(PLVPRESENT_USER);
    m_callback = nullptr;
    // Clearing this makes _ChangeShapeSet refuse calls made outside a callback.
    m_currentShape = nullptr;
    return walked;
}

bool CPlvPresentShapeHandlerBase::_ChangeShapeSet(IKwzParameterSet* set)
{
    if (m_currentShape == nullptr)
        return false;
    ScopedShapeCtx context;
    const int read = context.Read(set);
    if (read <= 0)
        return read == 0;
    // Goes straight to the apply step without _RecordUndo. The surrounding _RunWalk sees
    // m_shapeChanged afterwards and marks the cached set stale.
    return _ApplyContextTo(m_current, m_currentShape, context.Get());
}

// ---- Live preview --------------------------------------------------------------------------------

bool CPlvPresentShapeHandlerBase::_SetSnapshot()
{
    // Records of an earlier snapshot must be gone first, or old and new ids would mix in m_bus.
    if (!m_bus._IsEmpty() || !_CanPreview())
        return false;
    if (_WalkApplies()) {
        m_count = 0;
        m_context = nullptr;
        // A false result may only mean that the limit was reached, so it is not used; a failed
        // store is noted in m_storeFailed.
        _RunWalk(PLVPRESENT_SNAPSHOT);
    }
    return _EndSnapshot();
}

bool CPlvPresentShapeHandlerBase::_OnSetSnapshot(const PLVPRESENTTHING& thing)
{
    if (m_bus._GetItemCount() >= PLV_PRESENTHANDLER_LIMIT)
        return false;
    const uint32_t id = _GetShapeID(thing);
    if (!_StoreRecord(thing, id)) {
        m_storeFailed = true;
        return false;
    }
    // The stored id needs its own reference, since a preview may replace it on the topic; the
    // record's Release function gives it back. Adding it after the store means a failed store
    // leaves no extra reference.
    if (IPresentShapeHandler* table = PlvGetShapeHandler())
        table->AddShapeRef(id);
    return true;
}

bool CPlvPresentShapeHandlerBase::_LivePreview(IKwzParameterSet* set)
{
    if (!_CanPreview())
        return false;
    ScopedShapeCtx context;
    const int read = context.Read(set);
    if (read <= 0)
        return read == 0;
    // Both guards last until the function returns, so they cover the whole preview walk.
    SuspendUndo hold(m_marker);
    KeepModified keep(m_marker);
    m_context = context.Get();
    const bool applied = _ApplyShapeCtx(PLVPRESENT_PREVIEW);
    m_context = nullptr;
    return applied;
}

bool CPlvPresentShapeHandlerBase::_ReleaseSnapshot(signed char restore)
{
    // Record layouts differ between derived classes, so restoring one is left to their
    // _RestoreRecord.
    return _EndPreview(restore != 0, [this](const void* record) { _RestoreRecord(record); });
}
