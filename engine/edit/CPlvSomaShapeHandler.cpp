/*
 * Reads, previews and applies the shape ids of pictures, boundaries and relationship lines, with
 * one template instance for each kind. The walk picks the items, _DoSomaAt turns a topic and an
 * optional item into visits, and the small per-item overrides read, assign, record or restore one
 * id. The undo items come back in through _SetPresentShape, which does its own recording and
 * applying. Both routes share _DoTopic and the m_assigned flag, by which _AssignShapeID tells a
 * finished topic walk that the topic needs mapping again.
 */
#include "engine/edit/CPlvSomaShapeHandler.h"

#include <cstring>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/range/CPlvSelMan.h"
#include "engine/undo/PlvLookUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"

namespace {

// Passes null through, so the result of a lookup that found no item can be handed in directly.
CPlvSoma* SomaOf(CPlvSomaComponent* item)
{
    return item != nullptr ? item->_GetSoma() : nullptr;
}

using SOMASHAPEMAKER = IPlvUndoItemSomaShape* (*)();

// The undo maker of the kind's shape items.
template <uint32_t CtrlID>
SOMASHAPEMAKER SomaShapeMaker()
{
    const PLVLOOKUNDOMAKER& maker = PlvLookUndoMaker::Get();
    // A kind other than picture or boundary lands in the last branch, so a further kind needs its
    // own branch here or it would record relationship items.
    if constexpr (CtrlID == PLVCTRLID_PICTURE)
        return maker.newPictureShape;
    else if constexpr (CtrlID == PLVCTRLID_BOUNDARY)
        return maker.newBoundaryShape;
    else
        return maker.newRelationshipShape;
}

}  // namespace

// The record size given here must match what _StoreRecord inserts and _RestoreRecord copies back,
// so all three have to name the same record type.
template <uint32_t CtrlID>
CPlvSomaShapeHandler<CtrlID>::CPlvSomaShapeHandler(CPlvMarker* marker)
    : CPlvPresentShapeHandlerBase(marker, sizeof(PlvPreviewbusSoma), PlvPreviewbusSoma::Release)
{
}

template <uint32_t CtrlID>
IKwzParameterSet* CPlvSomaShapeHandler<CtrlID>::_GetProperties()
{
    if (m_marker->_GetRange()->_GetEditMode() == PLV_EDITMODE_TEXT)
        return nullptr;
    return CPlvPresentShapeHandlerBase::_GetProperties();
}

template <uint32_t CtrlID>
bool CPlvSomaShapeHandler<CtrlID>::_SetSnapshot()
{
    if (m_marker->_GetRange()->_GetEditMode() == PLV_EDITMODE_TEXT)
        return false;
    return CPlvPresentShapeHandlerBase::_SetSnapshot();
}

template <uint32_t CtrlID>
bool CPlvSomaShapeHandler<CtrlID>::_DoSomaAt(CPlvNerve* nerve, CPlvNeuron* topic, CPlvSomaComponent* item)
{
    // _DoScanSoma relies on this test: a selection entry that it cannot trace to a topic arrives
    // here as nulls.
    if (nerve == nullptr || topic == nullptr)
        return false;
    // An item of another kind counts as no item: with the caret at a picture, the boundary handler
    // goes on to walk the topic's boundaries.
    if (item != nullptr && item->_GetCtrlID() == CtrlID) {
        CPlvSoma* soma = item->_GetSoma();
        return soma != nullptr && _OnShape(PLVPRESENTTHING{nerve, topic, topic, soma}, soma->_GetPresentShape());
    }
    // Cleared so that an assignment from an earlier pass cannot trigger the re-map below. The flag
    // is tested even when the walk fails, because items visited before the failure may already
    // carry new ids.
    m_assigned = false;
    const bool walked = _DoTopic(topic, _GetOp() == PLVPRESENT_SNAPSHOT, [&](CPlvSoma* soma) {
        return _OnShape(PLVPRESENTTHING{nerve, topic, topic, soma}, soma->_GetPresentShape());
    });
    // A walk over a topic's items re-maps its container once; a single item's new shape
    // already marked the topic's map.
    if (m_assigned)
        nerve->_InvalidateNeuronMap(topic, 0, nullptr, false);
    return walked;
}

// The reference's id is read again at every step, which lets one test serve both reads and
// applies. With ids 5, 7, 5 a read visits the first two and skips the third. An apply that has
// just given the reference id 9 finds that 7 and 5 both differ from it and visits them, while an
// item already at 9 is passed over.
template <uint32_t CtrlID>
template <class Visit>
bool CPlvSomaShapeHandler<CtrlID>::_DoTopic(CPlvNeuron* topic, bool everyItem, Visit&& visit)
{
    CPlvSoma* reference = SomaOf(topic->_GetSoma(CtrlID));
    if (reference == nullptr)
        return false;
    // _GetNextSoma moves the cursor through the pointer, and zero ends the loop. An entry that
    // yields no item ends it too, without counting as a failure.
    for (int32_t cursor = topic->_GetSomaIndex(CtrlID); cursor != 0;) {
        CPlvSoma* soma = SomaOf(topic->_GetNextSoma(&cursor, CtrlID));
        if (soma == nullptr)
            break;
        // The reference has to be exempted by pointer: its id equals itself, so it would otherwise
        // be skipped and never visited.
        if (!everyItem && soma != reference && soma->_GetPresentShapeID() == reference->_GetPresentShapeID())
            continue;
        if (!visit(soma))
            return false;
    }
    return true;
}

// Leaves m_assigned set for the topic walks, which clear it before they start; the single-item
// paths do not look at it.
template <uint32_t CtrlID>
void CPlvSomaShapeHandler<CtrlID>::_AssignShapeID(const PLVPRESENTTHING& thing, uint32_t id)
{
    thing.item->_SetPresentShapeID(id, true);
    thing.first->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
    m_assigned = true;
}

template <uint32_t CtrlID>
uint32_t CPlvSomaShapeHandler<CtrlID>::_GetShapeID(const PLVPRESENTTHING& thing)
{
    return thing.item->_GetPresentShapeID();
}

template <uint32_t CtrlID>
bool CPlvSomaShapeHandler<CtrlID>::_RecordUndo(const PLVPRESENTTHING& thing)
{
    return _RecordUndoSoma(thing.nerve, thing.first, thing.item, _GetContext());
}

template <uint32_t CtrlID>
bool CPlvSomaShapeHandler<CtrlID>::_RecordUndoSoma(CPlvNerve* nerve, CPlvNeuron* topic, CPlvSoma* item,
                                                   const IPresentShapeCtx* context)
{
    IPlvUndoManager* undo = m_marker->_GetUndoManager();
    // True here means that the change may go ahead, not that something was recorded.
    if (_GetOp() == PLVPRESENT_PREVIEW || undo == nullptr)
        return true;
    return PlvRecordUndoItem(*undo, SomaShapeMaker<CtrlID>(), static_cast<IPlvMarker*>(m_marker), nerve, topic, item,
                             context);
}

template <uint32_t CtrlID>
bool CPlvSomaShapeHandler<CtrlID>::_StoreRecord(const PLVPRESENTTHING& thing, uint32_t id)
{
    PlvPreviewbusSoma record;
    record.Reset();
    record.item = thing.item;
    record.id = id;
    return m_bus._InsertItem(-1, &record);
}

template <uint32_t CtrlID>
void CPlvSomaShapeHandler<CtrlID>::_RestoreRecord(const void* record)
{
    PlvPreviewbusSoma item;
    std::memcpy(&item, record, sizeof item);
    item.item->_SetPresentShapeID(item.id, true);
}

template <uint32_t CtrlID>
bool CPlvSomaShapeHandler<CtrlID>::_SetPresentShape(CPlvNerve* nerve, CPlvNeuron* topic, CPlvSoma* item,
                                                    const IPresentShapeCtx* context)
{
    // The kind is checked before recording, so a refused call leaves no undo item behind.
    if (nerve == nullptr || topic == nullptr || context == nullptr || (item != nullptr && item->_GetCtrlID() != CtrlID))
        return false;
    // When recording fails, no item has been changed yet. A null item is recorded once for the
    // whole topic, not once per item visited below.
    if (!_RecordUndoSoma(nerve, topic, item, context))
        return false;
    // Applying reads the context and changes only the copy it is given; the drawing
    // library's interface is not const-qualified.
    auto* apply = const_cast<IPresentShapeCtx*>(context);
    const auto change = [&](CPlvSoma* soma) {
        return _ApplyContextTo(PLVPRESENTTHING{nerve, topic, topic, soma}, soma->_GetPresentShape(), apply);
    };
    if (item != nullptr)
        return change(item);
    m_assigned = false;
    const bool walked = _DoTopic(topic, false, change);
    if (m_assigned)
        nerve->_InvalidateNeuronMap(topic, 0, nullptr, false);
    return walked;
}

// ---- Handlers of selected items ------------------------------------------------------------------

template <uint32_t CtrlID, uint32_t SelKind>
bool CPlvSelSomaShapeHandler<CtrlID, SelKind>::_InSelKind()
{
    return (this->m_marker->_GetRange()->_GetSelectionMode() & PLV_SELKIND_MASK) == SelKind;
}

template <uint32_t CtrlID, uint32_t SelKind>
bool CPlvSelSomaShapeHandler<CtrlID, SelKind>::_LivePreview(IKwzParameterSet* set)
{
    return _InSelKind() && CPlvPresentShapeHandlerBase::_LivePreview(set);
}

template <uint32_t CtrlID, uint32_t SelKind>
PLVAPPLYGATE CPlvSelSomaShapeHandler<CtrlID, SelKind>::_GetApplyGate()
{
    switch (this->m_marker->_GetRange()->_GetEditMode()) {
        case PLV_EDITMODE_TOPIC: return _InSelKind() ? PLVAPPLYGATE::Grouped : PLVAPPLYGATE::Refused;
        case PLV_EDITMODE_TEXT: return PLVAPPLYGATE::Refused;
        default: return PLVAPPLYGATE::Nothing;
    }
}

template <uint32_t CtrlID, uint32_t SelKind>
bool CPlvSelSomaShapeHandler<CtrlID, SelKind>::_WalkApplies()
{
    return this->m_marker->_GetRange()->_GetEditMode() == PLV_EDITMODE_TOPIC && _InSelKind();
}

template <uint32_t CtrlID, uint32_t SelKind>
bool CPlvSelSomaShapeHandler<CtrlID, SelKind>::_Walk()
{
    return _DoScanSoma(_InSelKind() ? 1 : 0);
}

template <uint32_t CtrlID, uint32_t SelKind>
bool CPlvSelSomaShapeHandler<CtrlID, SelKind>::_DoScanSoma(signed char selected)
{
    CPlvRange* range = this->m_marker->_GetRange();
    if (selected == 0) {
        // A caret index above zero names the item to use; at zero the null item makes _DoSomaAt
        // walk the caret topic instead.
        const CPlvNervePos& caret = range->_GetTopicPos()->_GetNervePos();
        CPlvNeuron* topic = caret._GetNeuron();
        return this->_DoSomaAt(
            caret._GetNerve(), topic,
            topic != nullptr && caret._GetIndex() > 0 ? topic->_GetSomaAt(caret._GetIndex()) : nullptr);
    }
    CPlvSomaSelMan* selection =
        SelKind == PLV_SELKIND_BOUNDARY ? range->_GetSomaBoundarySelMan(false) : range->_GetRelationshipSelMan(false);
    // Without a selection manager the loop does not run and the scan still answers true.
    for (int32_t i = 0; selection != nullptr && i < selection->_GetItemCount(); ++i) {
        CPlvCtrl* ctrl = selection->_GetSomaSel(i);
        // The downcast depends on the _IsSomaComponent test. An entry that fails it ends up with
        // no topic, so _DoSomaAt answers false and the later entries are not visited.
        auto* item = ctrl != nullptr && ctrl->_IsSomaComponent() ? static_cast<CPlvSomaComponent*>(ctrl) : nullptr;
        CPlvSoma* soma = SomaOf(item);
        CPlvNeuron* topic = soma != nullptr ? soma->_GetParentNeuron() : nullptr;
        if (!this->_DoSomaAt(topic != nullptr ? topic->_GetParentNerve() : nullptr, topic, item))
            return false;
    }
    return true;
}

// The member bodies live in this source file and the header declares these instances extern, so a
// new kind needs a line in both places.
template class CPlvSomaShapeHandler<PLVCTRLID_PICTURE>;
template class CPlvSomaShapeHandler<PLVCTRLID_BOUNDARY>;
template class CPlvSomaShapeHandler<PLVCTRLID_RELATIONSHIP>;
template class CPlvSelSomaShapeHandler<PLVCTRLID_BOUNDARY, PLV_SELKIND_BOUNDARY>;
template class CPlvSelSomaShapeHandler<PLVCTRLID_RELATIONSHIP, PLV_SELKIND_RELATIONSHIP>;
