// Undoing and redoing an item's deletion.
#include "engine/undo/topic/CPlvUndoItemDeleteSoma.h"

#include "drawing/PlvPresentShapes.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/styles/signs/CPlvSignItem.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"
#include "params/PlvHostIds.h"

namespace {

// The sign an icon marker shows, and the picture it shows without one.
constexpr uint32_t kItemImage = 0x4001;

// Kinds whose topic _Init records by instance GUID, so that _ResolveNervePos can find it again by
// that GUID instead of by the saved place.
bool ConnectsTopics(uint32_t ctrlID)
{
    return ctrlID == PLVCTRLID_RELATIONSHIP || ctrlID == PLVCTRLID_BOUNDARY || ctrlID == PLVCTRLID_CALLOUT;
}

// Takes any item: the cast gives null for one that is not a callout, and a callout without a topic
// is left alone. Runs before each deletion of a callout and after each remaking of one.
void ClearRootCallout(CPlvSomaComponent* item)
{
    auto* callout = dynamic_cast<CPlvSomaCallout*>(item);
    if (CPlvNeuron* topic = callout != nullptr ? callout->_GetCalloutNeuron() : nullptr)
        topic->_SetRootCalloutLink(nullptr);
}

}  // namespace

CPlvUndoItemDeleteSoma::~CPlvUndoItemDeleteSoma()
{
    // Moving the held reference to shape 0 gives it up; 0 in m_shapeID means that none was taken.
    if (m_shapeID != 0)
        PlvMoveShapeRef(m_shapeID, 0);
}

bool CPlvUndoItemDeleteSoma::_Init(IPlvMarker* marker, const CPlvNervePos& position)
{
    auto* controller = dynamic_cast<CPlvMarker*>(marker);
    CPlvNeuron* topic = position._GetNeuron();
    CPlvSomaComponent* item = topic != nullptr ? topic->_GetSomaAt(position._GetIndex()) : nullptr;
    // Index 0 is the topic's own part, not an item, so it is refused.
    if (controller == nullptr || item == nullptr || position._GetIndex() < 1)
        return false;
    m_ctrlID = item->_GetCtrlID();
    m_itemID = item->_GetItemID();
    // The item object is not kept, so everything undo needs is read here, while the item still
    // stands in its topic.
    m_set = KwzCreateParameterSet(PLVSET_SOMA);
    if (m_set.IsEmpty() || !item->GetProperties(m_set.GetInterface()))
        return false;
    // The picture is taken while the sign can still be looked up; InsertionSet falls back on it
    // when the sign is gone by the time of an undo.
    if (m_ctrlID == PLVCTRLID_ICONMARKER) {
        IPlvSheet* sheet = marker->_GetSheet();
        CPlvSignManager* signs = sheet != nullptr ? sheet->GetSignManager() : nullptr;
        CPlvSignItem* sign = signs != nullptr ? signs->_GetSignItem(m_set.GetGUID(PLVICONMARKER_ITEM_SIGN)) : nullptr;
        if (sign == nullptr)
            return false;
        m_image = sign->_GetBinID();
    }
    if (ConnectsTopics(m_ctrlID))
        m_topicUUID = topic->_GetInstUUID();
    if (m_ctrlID == PLVCTRLID_RELATIONSHIP || m_ctrlID == PLVCTRLID_BOUNDARY) {
        // The shape stays in the table while the item may give it back.
        if (auto* soma = dynamic_cast<CPlvSoma*>(item); soma != nullptr && PlvGetShapeHandler() != nullptr)
            PlvMoveShapeRef(m_shapeID, soma->_GetPresentShapeID());
    }
    if (m_ctrlID == PLVCTRLID_CALLOUT)
        ClearRootCallout(item);
    if (m_ctrlID == PLVCTRLID_PICTURE) {
        // The picture's look (line, fill, cropping) is no item property: it goes along
        // in a set of its own.
        // A picture without a drawing shape keeps an empty set: it comes back in the
        // default look.
        CKwzParameterSet shape;
        if (!m_set.CreateItemSet(PLVSET_SHAPE, PLVSET_SHAPE, shape))
            return false;
        // The look is written into the set nested in m_set, where MakeAgain reads it back.
        if (CPlvSoma* soma = item->_GetSoma())
            soma->_GetShapeProperty(shape);
    }

    // The links are brought up to date before the place is recorded, so the record matches the map
    // as it stands before the deletion.
    if (CPlvRootNerve* root = marker->_GetRootNerve())
        root->_UpdateLink();
    // The place saved is the one before the item, since it still exists once the item is gone. For
    // an item at index 3 with its previous position at 2, the record holds 2: undo inserts after
    // it, and redo steps from it to the next position, 3.
    CPlvNervePos before = position;
    CPlvNeuronPos previous = before._GetNeuronPos();
    PlvNeuronPosPrevPos(previous);
    before._SetNeuronPos(previous);
    _GetNervePos() = PlvUndoNervePosRecord(before);
    // The deletion takes the item's own position, not the recorded one before it.
    CPlvTopicPos2 at;
    at._GetNervePos() = position;
    return controller->_DeleteSomaDirect(&at, 1, 0);
}

bool CPlvUndoItemDeleteSoma::_ResolveNervePos(IPlvMarker* marker, CPlvNervePos& position)
{
    // Kinds that connect no topics recorded no GUID; the position is then left as it came.
    if (m_topicUUID == _GUID{})
        return false;
    CPlvRootNerve* root = marker->_GetRootNerve();
    CPlvNeuron* topic = root != nullptr ? root->_GetNeuronWithInstID(m_topicUUID) : nullptr;
    if (topic == nullptr)
        return false;
    // The topic comes from the GUID, but the index within it is still the recorded one, the place
    // before the item.
    position._Set(root, topic, _GetNervePos().m_index);
    return true;
}

bool CPlvUndoItemDeleteSoma::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    if (caret == nullptr || caret->_GetNervePos()._IsNull())
        return false;
    return undo ? MakeAgain(marker, *caret) : DeleteAgain(marker, *caret);
}

bool CPlvUndoItemDeleteSoma::MakeAgain(IPlvMarker* marker, CPlvTopicPos2& caret)
{
    auto* controller = dynamic_cast<CPlvMarker*>(marker);
    IPlvRange* range = marker->_GetRange();
    if (controller == nullptr || range == nullptr)
        return false;
    CKwzParameterSet set;
    if (!InsertionSet(marker, set))
        return false;
    range->_SetTopicPos(&caret, 1);
    // The insertion moves a copy, so a failure leaves the caret where it was; the caret goes onto
    // the new item only at the end.
    CPlvTopicPos2 at = caret;
    if (!controller->_InsertSomaAt(&at, m_ctrlID, set.GetInterface(), 0, 0, nullptr))
        return false;
    const CPlvNervePos& place = at._GetNervePos();
    CPlvSomaComponent* item = place._GetNeuron()->_GetSomaAt(place._GetIndex());
    if (item == nullptr)
        return false;
    // The remade item is a new object, so it is given the id of the deleted one.
    if (m_itemID != 0)
        item->_SetItemID(m_itemID);
    CPlvSoma* soma = item->_GetSoma();
    // Only a relationship or boundary has a held shape; nothing is set when the new item already
    // shows it.
    if (m_shapeID != 0 && soma != nullptr && soma->_GetPresentShapeID() != m_shapeID)
        soma->_SetPresentShapeID(m_shapeID, true);
    if (m_ctrlID == PLVCTRLID_CALLOUT)
        ClearRootCallout(item);
    // The picture takes its former look; one equal to the look it came back with
    // changes nothing.
    CKwzParameterSet shape;
    if (m_ctrlID == PLVCTRLID_PICTURE && soma != nullptr && m_set.GetItemSet(PLVSET_SHAPE, shape))
        soma->_SetShapeProperty(shape);
    caret = at;
    return true;
}

bool CPlvUndoItemDeleteSoma::InsertionSet(IPlvMarker* marker, CKwzParameterSet& set)
{
    set = m_set;
    if (m_ctrlID != PLVCTRLID_ICONMARKER)
        return true;
    IPlvSheet* sheet = marker->_GetSheet();
    CPlvSignManager* signs = sheet != nullptr ? sheet->GetSignManager() : nullptr;
    if (signs == nullptr)
        return false;
    if (signs->_GetSignItem(m_set.GetGUID(PLVICONMARKER_ITEM_SIGN)) != nullptr)
        return true;
    // The sign is gone: the marker is made from its picture, which finds or makes a sign
    // of the document's own for it.
    CKwzParameterSet copy;
    // The sign is removed from a clone, so m_set keeps its GUID and a later undo looks for the
    // sign again before using the picture.
    if (!m_set.Clone(copy))
        return false;
    copy.RemoveItem(PLVICONMARKER_ITEM_SIGN);
    if (!copy.SetBinData(kItemImage, m_image, CPlvBinData::GetMan()))
        return false;
    set = copy;
    return true;
}

bool CPlvUndoItemDeleteSoma::DeleteAgain(IPlvMarker* marker, CPlvTopicPos2& caret)
{
    // The caret stands at the place before the item, so the item is sought one position on. It is
    // known by place and kind alone: another kind standing there fails the step, with nothing
    // deleted.
    CPlvNervePos at = caret._GetNervePos();
    CPlvNeuronPos next = at._GetNeuronPos();
    PlvNeuronPosNextPos(next);
    at._SetNeuronPos(next);
    CPlvNeuron* topic = at._GetNeuron();
    CPlvSomaComponent* item = topic != nullptr ? topic->_GetSomaAt(at._GetIndex()) : nullptr;
    if (item == nullptr || item->_GetCtrlID() != m_ctrlID)
        return false;
    if (m_ctrlID == PLVCTRLID_CALLOUT)
        ClearRootCallout(item);
    return marker->_DeleteSoma(at._GetNerve(), topic, at._GetIndex());
}

bool CPlvUndoItemDeleteSoma::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    // The name is built from the recorded kind, so it can be given while the item is out of the
    // map.
    return PlvUndoCtrlActionName(m_ctrlID, "ENGINE_IDS_UNDO_ITEM_DELETE", buffer, capacity);
}
