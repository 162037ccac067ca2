/*
 * Gathers the selected topics' values into a cached parameter set, and lets a preview change those
 * topics and take the changes back. Reading, snapshot and preview share one walk: the caller
 * stores an operation code with _SetOp, _DoScanTopic finds the topics, and _OnShape sends each
 * visited topic to the step for that code. m_context must point at a live context during a read or
 * preview walk and is cleared afterwards. A snapshot fills m_bus with one record per topic, which
 * _ReleaseSnapshot can play back through _RestoreRecord.
 */
#include "engine/edit/CPlvTopicInfoObserver.h"

#include <cstring>
#include <memory>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "foundation/CKwzRect.h"
#include "foundation/KwzTypes.h"
#include "params/PlvHostIds.h"

namespace {

constexpr int32_t kLimit = 513;
// A topic whose catalogs or picture placement a preview changed is laid out again, its
// figure and text zone too.
constexpr uint32_t kRelayout = PLVNEURON_INVALID_MAP | 3;

}  // namespace

CPlvTopicInfoObserver::CPlvTopicInfoObserver(CPlvMarker* marker)
    : CPlvShapeHandlerState(marker, sizeof(PlvPreviewbusNeuronShape), nullptr)
{
}

PRESULT CPlvTopicInfoObserver::QueryInterface(const _GUID&, void** object)
{
    *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

void CPlvTopicInfoObserver::_OnUpdate(const CPlvUpdateCtx* update)
{
    // Both flags are raised together but cleared apart: reading clears the stale one, while the
    // changed one stays until _ClearChange.
    if (update->_ConcernsTheSelection())
        m_flags |= PLVHANDLER_STALE | PLVHANDLER_CHANGED;
}

CPlvNeuron* CPlvTopicInfoObserver::_GetCaretTopic() const
{
    return m_marker->_GetRange()->_GetTopicPos()->_GetNervePos()._GetNeuron();
}

// ---- Reading -------------------------------------------------------------------------------------

IKwzParameterSet* CPlvTopicInfoObserver::_GetProperties()
{
    if (!_IsStale() && !m_set.IsEmpty())
        return m_set.GetInterface();
    IKwzParameterSet* set = _EnsureSet(PLVSET_TOPIC);
    if (set == nullptr)
        return nullptr;
    const PLVTOPICINFOCTXMAKER& maker = PlvTopicInfoCtxMaker::Get();
    CPlvRange* range = m_marker->_GetRange();
    std::unique_ptr<IPlvTopicInfoCtx> context;
    switch (range->_GetEditMode()) {
        case PLV_EDITMODE_NONE:
        case PLV_EDITMODE_TOPIC: {
            context.reset(maker.make != nullptr ? maker.make(PLVINFO_UNSET) : nullptr);
            if (context == nullptr)
                return nullptr;
            m_context = context.get();
            // The code has to be set before the walk, since _OnShape chooses its step by it; the
            // count restarts so that the limit applies to this read alone.
            _SetOp(kRead);
            m_count = 0;
            const bool walked = _DoScanTopic((range->_GetSelectionMode() & PLV_SELKIND_MASK) == PLV_SELKIND_TOPIC);
            m_context = nullptr;
            // The walk answers false only when there is no caret topic to read. Stopping at the
            // limit still answers true, so the emptied context is written to the set.
            if (!walked)
                return nullptr;
            break;
        }
        case PLV_EDITMODE_TEXT: {
            CPlvNeuron* topic = _GetCaretTopic();
            context.reset(topic != nullptr && maker.makeFrom != nullptr ? maker.makeFrom(topic) : nullptr);
            if (context == nullptr)
                return nullptr;
            break;
        }
        default: break;
    }
    // In an edit mode not listed above there is no context; the set is then returned without being
    // written.
    if (context != nullptr && !context->_GetProperty(set))
        return nullptr;
    // Sizes read before a pending layout are read again next time.
    CPlvRootNerve* root = m_marker->_GetRootNerve();
    if (root == nullptr || !root->_UpdateRequired())
        _ClearStale();
    return set;
}

bool CPlvTopicInfoObserver::_DoScanTopic(bool whole)
{
    CPlvRange* range = m_marker->_GetRange();
    if (!whole) {
        CPlvNeuron* topic = _GetCaretTopic();
        if (topic == nullptr)
            return false;
        _VisitTopic(topic);
        return true;
    }
    int32_t index = -1;
    void* cursor = range->_GetFirstSel(&index, PLV_SELKIND_TOPIC, true);
    PLVTOPICSEL piece;
    // A visit that answers false ends the loop but not the result: with a selection this method
    // answers true however the walk stopped. Callers that need to know about a failure must get it
    // another way, as the snapshot does with m_storeFailed.
    bool more = true;
    while (more && cursor != nullptr && range->_GetNextSel(&index, &cursor, &piece, PLV_SELKIND_TOPIC))
        if (CPlvNeuron* topic = piece.begin._GetNervePos()._GetNeuron())
            more = _VisitTopic(topic);
    return true;
}

bool CPlvTopicInfoObserver::_VisitTopic(CPlvNeuron* topic)
{
    const bool visited = _DoTopic(topic);
    // Tested after the walk over the topic and whatever it answered, so a change made before a
    // visit stopped still makes the cached set stale.
    if ((_GetScanFlags() & PLVINFOSCAN_CHANGED) != 0)
        _SetStale();
    return visited;
}

bool CPlvTopicInfoObserver::_OnShape(CPlvNeuron* topic)
{
    switch (_GetOp()) {
        case kRead: return _OnShapeGet(topic);
        case kSnapshot: return _OnSetSnapshot(topic);
        case kPreview: return _OnShapeSet(topic);
        default: return false;
    }
}

bool CPlvTopicInfoObserver::_OnShapeGet(CPlvNeuron* topic)
{
    // The 513th topic sees a count of 512 and is merged; the 514th sees 513 and clears everything
    // gathered so far.
    if (m_count++ < kLimit) {
        m_context->_MergeFromTopic(topic);
        return true;
    }
    // Past the limit the set reports nothing rather than a part of the selection.
    m_context->_SetTags(PLVINFO_UNSET);
    return false;
}

// ---- Live preview --------------------------------------------------------------------------------

bool CPlvTopicInfoObserver::_SetSnapshot()
{
    // A filled bus means a snapshot is already held; taking another would mix values a preview has
    // changed with the original ones.
    if (!m_bus._IsEmpty() || !_CanPreview())
        return false;
    CPlvRange* range = m_marker->_GetRange();
    _SetOp(kSnapshot);
    m_count = 0;
    m_storeFailed = false;
    switch (range->_GetEditMode()) {
        case PLV_EDITMODE_TOPIC:
            _DoScanTopic((range->_GetSelectionMode() & PLV_SELKIND_MASK) == PLV_SELKIND_TOPIC);
            break;
        case PLV_EDITMODE_TEXT:
            // Text editing stores the caret topic directly, without going through _VisitTopic and
            // its stale check.
            if (CPlvNeuron* topic = _GetCaretTopic())
                _OnSetSnapshot(topic);
            break;
        default: break;
    }
    return _EndSnapshot();
}

bool CPlvTopicInfoObserver::_OnSetSnapshot(CPlvNeuron* topic)
{
    if (m_bus._GetItemCount() >= kLimit)
        return false;
    PlvPreviewbusNeuronShape record;
    record.topic = topic;
    record.catalog = topic->_GetNeuronCatalog();
    record.fiberCatalog = topic->_GetFiberCatalog();
    const CKwzRect rect = topic->_GetRect(0);
    record.left = rect.left;
    record.top = rect.top;
    record.right = rect.right;
    record.bottom = rect.bottom;
    record.pictureWrap = topic->_GetPictureWrap();
    record.pictureHorzAlign = topic->_GetPictureHorzAlign();
    record.pictureVertAlign = topic->_GetPictureVertAlign();
    if (!m_bus._InsertItem(-1, &record)) {
        // Kept in a member because _DoScanTopic does not pass on a failed visit.
        m_storeFailed = true;
        return false;
    }
    return true;
}

void CPlvTopicInfoObserver::_RestoreRecord(const void* bytes)
{
    PlvPreviewbusNeuronShape record;
    std::memcpy(&record, bytes, sizeof record);
    CPlvNeuron* topic = record.topic;
    const CKwzRect bound(record.left, record.top, record.right, record.bottom);
    // The rectangle saved with the snapshot is handed over here, so the shape is rebuilt to its
    // old bounds and not to those the preview left.
    topic->_ChangeNeuronCatalog(record.catalog, &bound);
    topic->_SetNeuronCatalog(record.catalog);
    // A branch line of another catalog changes the parent's layout too.
    topic->_SetInvalidFlags(kRelayout, topic->_GetFiberCatalog() != record.fiberCatalog);
    // Must follow the comparison above: once the saved catalog is set the two would be equal, and
    // the parent would not be marked.
    topic->_SetFiberCatalog(record.fiberCatalog);
    topic->_SetPictureWrap(record.pictureWrap);
    topic->_SetPictureHorzAlign(record.pictureHorzAlign);
    topic->_SetPictureVertAlign(record.pictureVertAlign);
}

bool CPlvTopicInfoObserver::_ReleaseSnapshot(bool restore)
{
    return _EndPreview(restore, [this](const void* record) { _RestoreRecord(record); });
}

bool CPlvTopicInfoObserver::_LivePreview(IKwzParameterSet* set)
{
    if (!_CanPreview())
        return false;
    const PLVTOPICINFOCTXMAKER& maker = PlvTopicInfoCtxMaker::Get();
    std::unique_ptr<IPlvTopicInfoCtx> context(maker.make != nullptr ? maker.make(PLVINFO_UNSET) : nullptr);
    if (context == nullptr || set == nullptr)
        return false;
    bool nothing = true;
    const bool read = context->_SetProperty(set, &nothing);
    // A set that was read but holds nothing to apply counts as success, and no topic is touched.
    if (!read || nothing)
        return read;
    // Both guards stay in scope until the return, so they cover the whole walk that changes the
    // topics.
    SuspendUndo hold(m_marker);
    KeepModified keep(m_marker);
    return _SetTopicShape(context.get(), kPreview);
}

bool CPlvTopicInfoObserver::_SetTopicShape(IPlvTopicInfoCtx* context, uint32_t op)
{
    CPlvRange* range = m_marker->_GetRange();
    bool applied = true;
    m_context = context;
    _SetOp(op);
    switch (range->_GetEditMode()) {
        case PLV_EDITMODE_TOPIC:
            // Any selection kind in the low byte asks for the selection walk; with none the caret
            // topic is used. An operation other than preview is refused here.
            applied = op == kPreview && _DoScanTopic((range->_GetSelectionMode() & 0xFF) != 0);
            break;
        case PLV_EDITMODE_TEXT: {
            CPlvNeuron* topic = _GetCaretTopic();
            applied = topic != nullptr && _VisitTopic(topic);
            break;
        }
        default: break;
    }
    // The caller owns the context and destroys it after this call, so the pointer must not outlive
    // the walk.
    m_context = nullptr;
    return applied;
}

bool CPlvTopicInfoObserver::_OnShapeSet(CPlvNeuron* topic)
{
    m_context->_ApplyToTopic(topic);
    return _ChangeTopic(topic);
}
