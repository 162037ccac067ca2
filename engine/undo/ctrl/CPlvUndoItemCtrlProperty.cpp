/*
 * Records a property change and replays it in either direction, keeping the old state in one of
 * two forms. _Init notes the control's place and ids, clones the new set, then either archives a
 * snapshot or reads the old values; it has to run before the change is applied, since it reads the
 * control's present state. m_savedSize tells the forms apart for the rest of the item's life. The
 * text and topic paths each look the control up again, as no pointer to it is kept, and meet in
 * Run, where redo applies the new set whichever form is used.
 */
#include "engine/undo/ctrl/CPlvUndoItemCtrlProperty.h"

#include <cstdlib>
#include <vector>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/undo/PlvThrowModeGuard.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"
#include "params/sets/KwzParamCompare.h"
#include "params/sets/PlvBinDataManagerSlot.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"

namespace {

// Read-ahead of the archive over the snapshot.
constexpr int32_t kArchiveBuffer = 10240;
// Item of the old-values set that tells the control what the set asks for.
constexpr uint32_t kReadKindItem = 5;
constexpr uint16_t kUIntType = 6;
constexpr uint32_t kReadPlainItems = 1;
constexpr uint32_t kReadNestedOnly = 2;

// The tree record of an attached item: its topic's container and id and its place
// among the topic's items; false when it belongs to no topic.
bool ItemRecord(CPlvCtrl* item, tagPLVNERVEPOS& record)
{
    CPlvNeuron* topic = item->_GetOwnerNeuron();
    CPlvNerve* nerve = item->_GetOwnerNerve();
    if (topic == nullptr || nerve == nullptr)
        return false;
    for (int32_t index = 0; index < topic->_GetSomaCount(0); ++index) {
        if (topic->_GetSomaAt(index) == item) {
            record = PlvUndoNervePosRecord(CPlvNervePos(nerve, topic, index));
            return true;
        }
    }
    // A topic that does not list the item among its own also ends here, and _Init then refuses the
    // record.
    return false;
}

// Collects the binary payloads a control's state names; it maps no id.
class BinDataCollector : public IKwzShapeMapperCtx {
public:
    explicit BinDataCollector(std::vector<uint32_t>& ids) : m_ids(ids) {}
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    // The collector lives on the stack of SaveArchive, so it counts no references and must not be
    // kept beyond the enumeration.
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    IKwzShapeMapperCtx* GetCtx(uint32_t) override { return nullptr; }
    uint32_t GetIDMapCount(uint32_t) override { return 0; }
    void SetIDMapCount(uint32_t, uint32_t) override {}
    uint32_t GetID(uint32_t, uint32_t fileId) override { return fileId; }
    uint32_t GetIndex(uint32_t, uint32_t id) override { return id; }
    void OnParagraph(uint32_t, CPlvPara*) override {}
    void AddID(uint32_t kind, uint32_t id) override
    {
        // Id 0 is passed over. Repeated ids are kept: a payload named twice is referenced twice
        // and later released twice, so the counts balance.
        if (kind == KWZ_IDMAP_BINDATA && id != 0)
            m_ids.push_back(id);
    }

private:
    std::vector<uint32_t>& m_ids;
};

}  // namespace

CPlvUndoItemCtrlProperty::~CPlvUndoItemCtrlProperty()
{
    // An item that kept old values has a null archive here, which free accepts.
    std::free(m_archive);
    IPlvBinDataManager* manager = PlvGetBinDataManager();
    for (int32_t i = 0; manager != nullptr && i < m_binDataIDs.GetSize(); ++i)
        manager->ReleaseData(m_binDataIDs[i]);
    m_binDataIDs.RemoveAll();
}

IKwzParameterSet* CPlvUndoItemCtrlProperty::_NewOldValues(IKwzParameterSet* newSet)
{
    IKwzParameterSet* old = KwzCreateParameterSet(newSet->GetSetID());
    if (old == nullptr)
        return nullptr;
    // Plain items are not copied into the old set; they only raise this flag. For a new set with
    // plain item 7 and nested set 9, the result holds an empty set 9 and item 5 with value 1; with
    // set 9 alone, item 5 would be 2.
    bool plain = false;
    KWZPOSITION at = newSet->EnumItem();
    CKwzParam value;
    while (at != 0) {
        const uint32_t id = newSet->NextItem(at, value);
        if (IKwzParameterSet* nested = newSet->GetSet(id)) {
            if (old->CreateItemSet(id, nested->GetSetID()) == nullptr) {
                old->Release();
                return nullptr;
            }
        } else {
            plain = true;
        }
    }
    CKwzParameterSet wrapper(old, true);
    if (!wrapper.SetUInt(kReadKindItem, kUIntType, plain ? kReadPlainItems : kReadNestedOnly)) {
        old->Release();
        return nullptr;
    }
    return old;
}

void CPlvUndoItemCtrlProperty::_PruneToItems(IKwzParameterSet* filled, IKwzParameterSet* newSet)
{
    if (filled == nullptr || newSet == nullptr)
        return;
    // Ids are gathered first and removed after the walk, so the set does not change under the
    // enumeration position.
    std::vector<uint32_t> removed;
    KWZPOSITION at = filled->EnumItem();
    uint32_t id = 0;
    // NextItemID delivers an id and tells whether more follow, so the last id arrives together
    // with false and still has to be handled. If filled holds 1, 2 and 5 and the new set only 2,
    // then 1 and 5 are removed.
    for (bool more = at != 0; more;) {
        more = filled->NextItemID(at, id);
        if (!newSet->ItemExist(id))
            removed.push_back(id);
        else if (IKwzParameterSet* nested = newSet->GetSet(id))
            _PruneToItems(filled->GetSet(id), nested);
    }
    for (uint32_t gone : removed)
        filled->RemoveItem(gone);
}

IKwzParameterSet* CPlvUndoItemCtrlProperty::_ReadOldValues(CPlvCtrl* ctrl, IKwzParameterSet* newSet)
{
    IKwzParameterSet* old = _NewOldValues(newSet);
    if (old == nullptr)
        return nullptr;
    if (!ctrl->GetProperties(old)) {
        old->Release();
        return nullptr;
    }
    // This also takes out the read-kind item 5, unless the new set has an item 5 of its own, so
    // the request flag is not given back to the control as a property.
    _PruneToItems(old, newSet);
    return old;
}

bool CPlvUndoItemCtrlProperty::_HoldsValues(CPlvCtrl* ctrl, const CKwzParameterSet& newSet,
                                            const CKwzParameterSet& kept)
{
    if (ctrl == nullptr || newSet.IsEmpty() || kept.IsEmpty())
        return false;
    // The present values are read and pruned exactly as the kept ones were, so both sides cover
    // the new set's items and other properties of the control cannot make them differ.
    const CKwzParameterSet now(_ReadOldValues(ctrl, newSet.GetInterface()), false);
    return !now.IsEmpty() && now.IsEquivalent(kept, KwzParamIsEqual);
}

bool CPlvUndoItemCtrlProperty::_ChangesNothing(IPlvMarker* marker)
{
    if (m_savedSize != -1 || _IsTextItem())
        return false;
    return _HoldsValues(_FindTreeCtrl(marker, m_ctrlID), m_newSet, m_oldValues);
}

bool CPlvUndoItemCtrlProperty::_Init(IPlvMarker*, CPlvCtrl* ctrl, IKwzParameterSet* set)
{
    if (ctrl == nullptr || set == nullptr)
        return false;
    // An attached item is found again by its place in the tree, an inline control by its text
    // position. _IsTextItem decides by the id's top byte instead ('#' means attached), so both
    // tests must agree for a control.
    if (ctrl->_IsSomaComponent()) {
        if (!ItemRecord(ctrl, _GetNervePos()))
            return false;
    } else {
        CPlvListPos place;
        if (!place._SetCtrlPos(ctrl))
            return false;
        PlvRecordTextPos(place, _GetPos());
    }
    // The set is cloned because redo needs the values as they were at this moment, whatever the
    // caller does with its set afterwards.
    m_newSet = set->Clone();
    if (!m_newSet)
        return false;
    // m_ctrlID serves to find the control again, m_displayCtrlID only to name it. They differ for
    // a generic shape object, where the second is the id of the component inside.
    m_ctrlID = ctrl->_GetCtrlID();
    m_displayCtrlID = PlvUndoNameCtrlID(ctrl);
    if ((ctrl->_GetPropertyFlag() & PLVCTRL_PROP_SNAPSHOT) != 0)
        return SaveArchive(ctrl);
    m_oldValues = _ReadOldValues(ctrl, m_newSet.GetInterface());
    return !m_oldValues.IsEmpty();
}

bool CPlvUndoItemCtrlProperty::SaveArchive(CPlvCtrl* ctrl)
{
    std::vector<uint32_t> ids;
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    {
        // The block destroys the archive before the file's buffer is detached. A uint32_t thrown
        // while writing or closing makes the record fail, with m_savedSize still -1.
        CKwzArchive archive(&file, kArchiveBuffer);
        PlvThrowModeGuard guard;
        try {
            ctrl->_SaveSnapshot(archive, m_newSet);
            archive.Close();
        } catch (uint32_t) {
            return false;
        }
    }
    BinDataCollector collector(ids);
    ctrl->_EnumBinData(&collector);
    // The item holds the payloads until it goes, so that undo can always show them.
    IPlvBinDataManager* manager = PlvGetBinDataManager();
    for (uint32_t id : ids) {
        if (manager == nullptr)
            break;
        // The id is listed before its reference is taken, so the destructor releases just the
        // references that were added, even when a later Add fails.
        if (m_binDataIDs.Add(id) < 0)
            return false;
        manager->AddRefData(id);
    }
    uint32_t size = 0;
    m_archive = file.Detach(&size);
    m_savedSize = static_cast<int32_t>(size);
    return true;
}

bool CPlvUndoItemCtrlProperty::RestoreArchive(IPlvMarker* marker, CPlvCtrl* ctrl, bool inText)
{
    // A snapshot of no bytes has nothing to give back and counts as restored.
    if (m_archive == nullptr)
        return m_savedSize == 0;
    // The memory file reads the buffer in place; detached again, the item keeps it.
    CKwzMemFile file(m_archive, static_cast<uint32_t>(m_savedSize));
    bool ok = true;
    {
        CKwzArchive archive(&file, kArchiveBuffer);
        PlvThrowModeGuard guard;
        try {
            // Only a control in text has its link invalidated, and this happens before the
            // restore, while it still has its present state.
            if (inText) {
                CPlvRootNerve* root = marker->_GetRootNerve();
                ctrl->_InvalidateLink(root != nullptr ? root->_GetRootNerveCtx() : nullptr, ctrl->_GetAnchorList(),
                                      m_newSet);
            }
            ctrl->_RestoreSnapshot(archive, m_newSet);
        } catch (uint32_t) {
            // The error is noted and not returned at once, because the buffer must first be
            // detached from the file; the snapshot then stays with the item after a failure too.
            ok = false;
        }
    }
    uint32_t size = 0;
    m_archive = file.Detach(&size);
    m_savedSize = static_cast<int32_t>(size);
    return ok;
}

bool CPlvUndoItemCtrlProperty::Run(IPlvMarker* marker, CPlvCtrl* ctrl, bool inText, bool undo)
{
    if (ctrl == nullptr)
        return false;
    // Only undo reads the snapshot. With m_savedSize at -1, undo passes the old values to
    // SetProperties, and redo passes the new set in both forms.
    if (undo && m_savedSize != -1)
        return RestoreArchive(marker, ctrl, inText);
    // The control's own answer: a set it refuses leaves the change where it was.
    return ctrl->SetProperties(undo ? m_oldValues.GetInterface() : m_newSet.GetInterface());
}

bool CPlvUndoItemCtrlProperty::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t)
{
    return Run(marker, _GetCtrl(caret, m_ctrlID), true, undo);
}

bool CPlvUndoItemCtrlProperty::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    return caret != nullptr && Run(marker, _GetCtrlTopic(caret->_GetNervePos(), m_ctrlID), false, undo);
}

bool CPlvUndoItemCtrlProperty::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    if (buffer == nullptr || capacity < 1)
        return false;
    PlvUndoCtrlName(m_displayCtrlID, buffer, capacity);
    // No space is put between the two parts, unlike in the names of the insert items, so any gap
    // has to come from the loaded text.
    PlvUndoAppendName("ENGINE_IDS_UNDO_ITEM_CHANGE_CTRL_PROPERTY", buffer, capacity);
    return true;
}
