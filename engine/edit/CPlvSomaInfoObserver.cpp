/*
 * Reads, snapshots and previews the selected items of one kind, with the differences between kinds
 * kept in InfoKind and in compile-time branches. The public calls set an operation code and start
 * a walk, and _OnShape sends each item to the step for that code. Reads merge items into a context
 * that then fills the cached set; previews apply a context to the items. A host takes a snapshot
 * first, previews as often as it likes, then releases the snapshot with or without restoring. The
 * code, the count and m_context are shared by the walks, so they must be set before each one.
 */
#include "engine/edit/CPlvSomaInfoObserver.h"

#include <cstring>

#include "drawing/IPresentShapeHandler.h"
#include "drawing/PlvPresentShapes.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "foundation/KwzTypes.h"

namespace {

// Per kind: the item control id, the set type of the values, the snapshot record.
template <uint32_t SelKind>
struct InfoKind;

// The primary template has no definition, so using the observer with a kind that lacks a
// specialisation fails to compile. This record owns nothing, hence no release function.
template <>
struct InfoKind<PLV_SELKIND_BOUNDARY> {
    static constexpr uint32_t ctrl = PLVCTRLID_BOUNDARY;
    static constexpr uint32_t setType = 547;
    using Record = PlvPreviewbusBoundaryShape;
    static constexpr CPlvPreviewbus::PLVPREVIEWRELEASE release = nullptr;
};

template <>
struct InfoKind<PLV_SELKIND_RELATIONSHIP> {
    static constexpr uint32_t ctrl = PLVCTRLID_RELATIONSHIP;
    static constexpr uint32_t setType = 546;
    using Record = PlvPreviewbusRelationshipShape;
    static constexpr CPlvPreviewbus::PLVPREVIEWRELEASE release = nullptr;
};

// The one kind with a release function, because its records hold a reference on a shape id.
template <>
struct InfoKind<PLV_SELKIND_PICTUREINFO> {
    static constexpr uint32_t ctrl = PLVCTRLID_PICTURE;
    static constexpr uint32_t setType = 539;
    using Record = PlvPreviewbusPictureShape;
    static constexpr CPlvPreviewbus::PLVPREVIEWRELEASE release = PlvPreviewbusPictureShape::Release;
};

// The most items a read merges and a snapshot stores.
constexpr int32_t kLimit = 513;

// The maker is installed from elsewhere and may be absent; the null pointer that results makes
// _Gather and _LivePreview return false.
std::unique_ptr<IPlvSomaInfoCtx> NewContext(uint32_t selKind)
{
    PLVSOMAINFOCTXMAKER make = PlvSomaInfoCtxMaker::Get();
    return std::unique_ptr<IPlvSomaInfoCtx>(make != nullptr ? make(selKind, PLVINFO_UNSET) : nullptr);
}

// The static cast is valid only because _IsSomaComponent was asked first; other controls and null
// both give null.
CPlvSomaComponent* ComponentOf(CPlvCtrl* ctrl)
{
    return ctrl != nullptr && ctrl->_IsSomaComponent() ? static_cast<CPlvSomaComponent*>(ctrl) : nullptr;
}

}  // namespace

// Gives back the reference that _OnSetSnapshot took for the record. The bus hands over raw bytes,
// so they are copied into a real record instead of being read in place.
void PlvPreviewbusPictureShape::Release(const void* record)
{
    PlvPreviewbusPictureShape item;
    std::memcpy(&item, record, sizeof item);
    PlvReleaseShape(item.id);
}

// The bus stores records as bytes of one fixed length, so the length and the release function must
// come from the same InfoKind as the record type used later.
template <uint32_t SelKind>
CPlvSomaInfoObserver<SelKind>::CPlvSomaInfoObserver(CPlvMarker* marker)
    : CPlvShapeHandlerState(marker, sizeof(typename InfoKind<SelKind>::Record), InfoKind<SelKind>::release)
{
}

template <uint32_t SelKind>
PRESULT CPlvSomaInfoObserver<SelKind>::QueryInterface(const _GUID&, void** object)
{
    *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

// Sets both marks at once, but they are cleared apart: the stale mark by the next successful
// _GetProperties, the changed mark only when the host calls _ClearChange.
template <uint32_t SelKind>
void CPlvSomaInfoObserver<SelKind>::_OnUpdate(const CPlvUpdateCtx* update)
{
    if (update->_ConcernsTheSelection())
        m_flags |= PLVHANDLER_STALE | PLVHANDLER_CHANGED;
}

// ---- Reading -------------------------------------------------------------------------------------

template <uint32_t SelKind>
IKwzParameterSet* CPlvSomaInfoObserver<SelKind>::_GetProperties()
{
    // The cached set is handed out only when it is not stale and holds something; an empty set is
    // gathered again even without the stale mark.
    if (!_IsStale() && !m_set.IsEmpty())
        return m_set.GetInterface();
    switch (m_marker->_GetRange()->_GetEditMode()) {
        case PLV_EDITMODE_TOPIC:
            // The code and the count must be reset before the walk: _OnShape chooses by the code,
            // and a count left from an earlier read would reach the limit too soon.
            _SetOp(kRead);
            m_count = 0;
            if (!_Gather())
                return nullptr;
            break;
        case PLV_EDITMODE_TEXT: return nullptr;
        default:
            // In the remaining edit modes nothing is gathered; the host gets the set as it stands,
            // made now if need be.
            if (_EnsureSet(InfoKind<SelKind>::setType) == nullptr)
                return nullptr;
            break;
    }
    // Reached only on success, since the failing paths return earlier and so leave the set stale
    // for another try.
    _ClearStale();
    return m_set.GetInterface();
}

// Serves both the read and the snapshot, told apart by the operation code. A snapshot needs no set
// and lends no context to the walk, though it still fails when no context can be made.
template <uint32_t SelKind>
bool CPlvSomaInfoObserver<SelKind>::_Gather()
{
    std::unique_ptr<IPlvSomaInfoCtx> context = NewContext(SelKind);
    if (context == nullptr)
        return false;
    const bool reading = _GetOp() != kSnapshot;
    IKwzParameterSet* set = reading ? _EnsureSet(InfoKind<SelKind>::setType) : nullptr;
    if (reading && set == nullptr)
        return false;
    // Lent to _OnShapeGet for the walk only. The context is a local, so the pointer is cleared
    // again before this method returns.
    m_context = reading ? context.get() : nullptr;
    CPlvRange* range = m_marker->_GetRange();
    bool gathered = true;
    if constexpr (SelKind == PLV_SELKIND_PICTUREINFO) {
        // Pictures are reached through topics: those selected when the mode is topic selection,
        // the caret's topic when nothing is selected. Any other selection visits no item and is
        // still not a failure.
        const uint32_t mode = range->_GetSelectionMode() & PLV_SELKIND_MASK;
        if (mode == PLV_SELKIND_TOPIC) {
            int32_t index = -1;
            void* cursor = range->_GetFirstSel(&index, PLV_SELKIND_TOPIC, true);
            PLVTOPICSEL piece;
            while (cursor != nullptr && range->_GetNextSel(&index, &cursor, &piece, PLV_SELKIND_TOPIC))
                if (CPlvNeuron* topic = piece.begin._GetNervePos()._GetNeuron())
                    _DoTopic(topic, InfoKind<SelKind>::ctrl);
        } else if (mode == 0) {
            if (CPlvNeuron* topic = range->_GetTopicPos()->_GetNervePos()._GetNeuron())
                _DoTopic(topic, InfoKind<SelKind>::ctrl);
        }
    } else {
        // Called with false, the selection manager may be null, which counts as nothing to gather
        // from and makes the whole call fail.
        CPlvSomaSelMan* selection = SelKind == PLV_SELKIND_BOUNDARY ? range->_GetSomaBoundarySelMan(false)
                                                                    : range->_GetRelationshipSelMan(false);
        gathered = selection != nullptr;
        // An item that stops the walk does not clear gathered, so a read that went past the limit
        // still writes its emptied context into the set.
        for (int32_t i = 0; gathered && i < selection->_GetItemCount(); ++i) {
            CPlvSomaComponent* item = ComponentOf(selection->_GetSomaSel(i));
            if (item == nullptr || !_OnShape(item))
                break;
        }
    }
    // A snapshot is finished with the walk; a read succeeds only if the context could also be
    // written into the set.
    m_context = nullptr;
    return gathered && (!reading || context->_GetProperty(set));
}

// An unknown code returns false, so that a walk started without a proper operation stops at its
// first item.
template <uint32_t SelKind>
bool CPlvSomaInfoObserver<SelKind>::_OnShape(CPlvSomaComponent* item)
{
    switch (_GetOp()) {
        case kRead: return _OnShapeGet(item);
        case kSnapshot: return _OnSetSnapshot(item);
        case kPreview: return _OnShapeSet(item);
        default: return false;
    }
}

template <uint32_t SelKind>
bool CPlvSomaInfoObserver<SelKind>::_OnShapeGet(CPlvSomaComponent* item)
{
    // The count is tested before it is raised: items 1 to 513 see 0 to 512 and are merged, item
    // 514 sees 513 and clears the tags. The count stays past the limit, so pictures of later
    // topics cannot be merged into the cleared context.
    if (m_count++ < kLimit) {
        m_context->_MergeFromSoma(item);
        return true;
    }
    // Past the limit the set reports nothing rather than a part of the selection.
    m_context->_SetTags(PLVINFO_UNSET);
    return false;
}

// ---- Live preview --------------------------------------------------------------------------------

template <uint32_t SelKind>
bool CPlvSomaInfoObserver<SelKind>::_SetSnapshot()
{
    // One snapshot at a time: a second call is refused until _ReleaseSnapshot has emptied the bus,
    // or the first original values would be replaced by previewed ones.
    if (!m_bus._IsEmpty() || !_CanPreview())
        return false;
    switch (m_marker->_GetRange()->_GetEditMode()) {
        case PLV_EDITMODE_TOPIC:
            _SetOp(kSnapshot);
            m_count = 0;
            m_storeFailed = false;
            // Nothing gathered keeps nothing either.
            if (!_Gather())
                m_storeFailed = true;
            break;
        case PLV_EDITMODE_TEXT: return false;
        default: break;
    }
    return _EndSnapshot();
}

// Stores the item's present values. The dynamic casts here are what lets _RestoreRecord use static
// casts later, so a record must not be stored without them.
template <uint32_t SelKind>
bool CPlvSomaInfoObserver<SelKind>::_OnSetSnapshot(CPlvSomaComponent* item)
{
    if (m_bus._GetItemCount() >= kLimit)
        return false;
    typename InfoKind<SelKind>::Record record;
    record.item = item;
    CPlvSoma* soma = item->_GetSoma();
    if constexpr (SelKind == PLV_SELKIND_BOUNDARY) {
        auto* boundary = dynamic_cast<CPlvSomaBoundary*>(soma);
        if (boundary == nullptr)
            return false;
        record.boundary = static_cast<uint32_t>(boundary->_GetBoundary());
        record.catalog = boundary->_GetBoundaryCatalog();
    } else if constexpr (SelKind == PLV_SELKIND_RELATIONSHIP) {
        auto* relationship = dynamic_cast<CPlvSomaRelationship*>(soma);
        if (relationship == nullptr)
            return false;
        record.catalog = relationship->_GetCatalog();
    } else {
        auto* picture = dynamic_cast<CPlvSomaPicture*>(soma);
        if (picture == nullptr)
            return false;
        record.catalog = picture->_GetPictureCatalog();
        record.id = picture->_GetPresentShapeID();
    }
    // The flag is what tells _EndSnapshot to drop the records already stored; returning false only
    // ends the walk.
    if (!m_bus._InsertItem(-1, &record)) {
        m_storeFailed = true;
        return false;
    }
    // The reference is taken after the record was stored, so a record the bus refused leaves none
    // behind. It keeps the old drawing shape in use while a preview shows another one.
    if constexpr (SelKind == PLV_SELKIND_PICTUREINFO) {
        if (IPresentShapeHandler* table = PlvGetShapeHandler())
            table->AddShapeRef(record.id);
    }
    return true;
}

// Writes the stored values back and marks the topic through _MarkTopic. The record holds a plain
// pointer to the item and does not own it, so the item must still exist when the snapshot is
// released.
template <uint32_t SelKind>
void CPlvSomaInfoObserver<SelKind>::_RestoreRecord(const void* bytes)
{
    typename InfoKind<SelKind>::Record record;
    std::memcpy(&record, bytes, sizeof record);
    CPlvSoma* soma = record.item->_GetSoma();
    if constexpr (SelKind == PLV_SELKIND_BOUNDARY) {
        auto* boundary = static_cast<CPlvSomaBoundary*>(soma);
        boundary->_SetBoundary(record.boundary);
        boundary->_SetBoundaryCatalog(record.catalog);
    } else if constexpr (SelKind == PLV_SELKIND_RELATIONSHIP) {
        static_cast<CPlvSomaRelationship*>(soma)->_SetCatalog(record.catalog);
    } else {
        auto* picture = static_cast<CPlvSomaPicture*>(soma);
        picture->_SetPresentShapeID(record.id, true);
        picture->_SetPictureCatalog(record.catalog);
    }
    _MarkTopic(record.item);
}

template <uint32_t SelKind>
bool CPlvSomaInfoObserver<SelKind>::_ReleaseSnapshot(bool restore)
{
    return _EndPreview(restore, [this](const void* record) { _RestoreRecord(record); });
}

// True does not always mean that something changed: a set that was read but holds nothing to apply
// also returns true, without a walk.
template <uint32_t SelKind>
bool CPlvSomaInfoObserver<SelKind>::_LivePreview(IKwzParameterSet* set)
{
    if (!_CanPreview())
        return false;
    if (SelKind == PLV_SELKIND_BOUNDARY &&
        (m_marker->_GetRange()->_GetSelectionMode() & PLV_SELKIND_MASK) != PLV_SELKIND_BOUNDARY)
        return false;
    std::unique_ptr<IPlvSomaInfoCtx> context = NewContext(SelKind);
    if (context == nullptr || set == nullptr)
        return false;
    bool nothing = true;
    const bool read = context->_SetProperty(set, &nothing);
    if (!read || nothing)
        return read;
    // Both guards last until _SetSomaShape has returned. They end in reverse order, so the
    // modified state is put back while undo recording is still held off.
    SuspendUndo hold(m_marker);
    KeepModified keep(m_marker);
    return _SetSomaShape(context.get(), kPreview);
}

// Modes other than topic and text editing succeed without doing anything. In topic editing every
// operation but the preview is refused.
template <uint32_t SelKind>
bool CPlvSomaInfoObserver<SelKind>::_SetSomaShape(IPlvSomaInfoCtx* context, uint32_t op)
{
    CPlvRange* range = m_marker->_GetRange();
    switch (range->_GetEditMode()) {
        case PLV_EDITMODE_TOPIC: break;
        case PLV_EDITMODE_TEXT: return false;
        default: return true;
    }
    if (op != kPreview)
        return false;
    m_context = context;
    _SetOp(op);
    // Any selection mode in the low byte walks the selected records; zero leaves only the caret's
    // place.
    const bool walked = _DoScanSoma((range->_GetSelectionMode() & 0xFF) != 0);
    m_context = nullptr;
    return walked;
}

template <uint32_t SelKind>
bool CPlvSomaInfoObserver<SelKind>::_DoScanSoma(bool whole)
{
    CPlvRange* range = m_marker->_GetRange();
    if (!whole)
        return __DoScanSoma(*range->_GetTopicPos());
    int32_t index = -1;
    void* cursor = range->_GetFirstSel(&index, SelKind, true);
    PLVTOPICSEL piece;
    bool walked = true;
    // The first false from a piece ends the walk and becomes the result; no selected records at
    // all is a success.
    while (walked && cursor != nullptr && range->_GetNextSel(&index, &cursor, &piece, SelKind)) {
        CPlvTopicPos2 pos = piece.begin;
        pos._SetCaretBeginList();
        walked = __DoScanSoma(pos);
    }
    return walked;
}

template <uint32_t SelKind>
bool CPlvSomaInfoObserver<SelKind>::__DoScanSoma(const CPlvTopicPos2& pos)
{
    const CPlvNervePos& at = pos._GetNervePos();
    CPlvNeuron* topic = at._GetNeuron();
    if (topic == nullptr)
        return false;
    // Only an index above 0 is looked up as an item; at index 0, or on an item of another kind,
    // the whole topic is walked instead.
    CPlvSomaComponent* item = at._GetIndex() > 0 ? topic->_GetSomaAt(at._GetIndex()) : nullptr;
    const bool walked = item != nullptr && item->_GetCtrlID() == InfoKind<SelKind>::ctrl
                            ? _DoSoma(topic, item)
                            : _DoTopic(topic, InfoKind<SelKind>::ctrl);
    // Tested whatever the walk returned, because items may have changed before it stopped; the
    // next _GetProperties then gathers the new values.
    if ((_GetScanFlags() & PLVINFOSCAN_CHANGED) != 0)
        _SetStale();
    return walked;
}

// Relies on the context that _SetSomaShape put into m_context for the length of the walk.
template <uint32_t SelKind>
bool CPlvSomaInfoObserver<SelKind>::_OnShapeSet(CPlvSomaComponent* item)
{
    m_context->_ApplyToSoma(item);
    return _ChangeSoma(item);
}

// The member templates are defined in this source file, so each kind must be instantiated here to
// match its extern declaration in the header. A new kind needs both lines and an InfoKind
// specialisation.
template class CPlvSomaInfoObserver<PLV_SELKIND_BOUNDARY>;
template class CPlvSomaInfoObserver<PLV_SELKIND_RELATIONSHIP>;
template class CPlvSomaInfoObserver<PLV_SELKIND_PICTUREINFO>;
