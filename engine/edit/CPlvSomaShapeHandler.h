// The look of the items attached to topics that carry a shape of their own: pictures,
// boundaries and relationship lines. The walk over a topic's items is shared: within one
// topic the first item of the kind is the reference: in a read, items sharing its shape
// are not merged again; in an apply it takes the new shape first, and items already
// carrying that shape are left alone. Boundaries (selection kind 7) and relationships
// (kind 9) serve their selected items; the caller's walk also serves the caret's item, or
// every item of its kind of the caret topic.
#pragma once

#include <cstdint>

#include "engine/edit/CPlvPresentShapeHandlerBase.h"
#include "engine/select/IPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

class CPlvTopicPos2;
class CPlvSomaComponent;
class IPresentShape;

template <uint32_t CtrlID>
class CPlvSomaShapeHandler : public CPlvPresentShapeHandlerBase, public IPlvSomaShapeHandler {
public:
    explicit CPlvSomaShapeHandler(CPlvMarker* marker);

    // Nothing in text editing (the set stays stale).
    IKwzParameterSet* _GetProperties() override;
    // Refused in text editing.
    bool _SetSnapshot() override;

    // Applies the context to the item, or (item null) to every item of the kind of the
    // topic by the reference rule, recorded first unless previewing; the undo items redo
    // through this. False when the topic has no item of the kind or the item or a shape
    // cannot be made.
    bool _SetPresentShape(CPlvNerve* nerve, CPlvNeuron* topic, CPlvSoma* item,
                          const IPresentShapeCtx* context) override;

protected:
    void _AssignShapeID(const PLVPRESENTTHING& thing, uint32_t id) override;
    // One undo item for the item changed.
    bool _RecordUndo(const PLVPRESENTTHING& thing) override;
    uint32_t _GetShapeID(const PLVPRESENTTHING& thing) override;
    bool _StoreRecord(const PLVPRESENTTHING& thing, uint32_t id) override;
    void _RestoreRecord(const void* record) override;

    // The item when it is of the kind, else every item of the kind of the topic (a
    // snapshot keeps every one of them: a preview may change them all); false without a
    // container or topic, when the topic has no item of the kind or a visit answers false.
    bool _DoSomaAt(CPlvNerve* nerve, CPlvNeuron* topic, CPlvSomaComponent* item);
    // The undo item of the item (null: every item of the kind of the topic); true while
    // previewing or without an undo manager.
    bool _RecordUndoSoma(CPlvNerve* nerve, CPlvNeuron* topic, CPlvSoma* item, const IPresentShapeCtx* context);

private:
    // The topic's items of the kind in order, by the reference rule unless everyItem;
    // false when the topic has none or a visit answers false.
    template <class Visit>
    bool _DoTopic(CPlvNeuron* topic, bool everyItem, Visit&& visit);

    bool m_assigned = false;
};

// The handlers of the item kinds that are selected as items.
template <uint32_t CtrlID, uint32_t SelKind>
class CPlvSelSomaShapeHandler : public CPlvSomaShapeHandler<CtrlID> {
public:
    using CPlvSomaShapeHandler<CtrlID>::CPlvSomaShapeHandler;

    // Refused while paused and unless items of the kind are selected, so that no item
    // changes without a snapshot to take it back.
    bool _LivePreview(IKwzParameterSet* set) override;

protected:
    // Topic editing with items of the kind selected groups its apply; other selections
    // and text editing refuse it; other edit modes change nothing.
    PLVAPPLYGATE _GetApplyGate() override;
    bool _WalkApplies() override;
    bool _Walk() override;

private:
    bool _InSelKind();
    // With selected, every selected item of the kind until one answers false; else the
    // caret's item, or every item of the kind of the caret topic.
    bool _DoScanSoma(signed char selected);
};

class CPlvBoundaryShapeHandler : public CPlvSelSomaShapeHandler<PLVCTRLID_BOUNDARY, PLV_SELKIND_BOUNDARY> {
public:
    using CPlvSelSomaShapeHandler::CPlvSelSomaShapeHandler;
};

class CPlvRelationshipShapeHandler : public CPlvSelSomaShapeHandler<PLVCTRLID_RELATIONSHIP, PLV_SELKIND_RELATIONSHIP> {
public:
    using CPlvSelSomaShapeHandler::CPlvSelSomaShapeHandler;
};

extern template class CPlvSomaShapeHandler<PLVCTRLID_PICTURE>;
extern template class CPlvSomaShapeHandler<PLVCTRLID_BOUNDARY>;
extern template class CPlvSomaShapeHandler<PLVCTRLID_RELATIONSHIP>;
extern template class CPlvSelSomaShapeHandler<PLVCTRLID_BOUNDARY, PLV_SELKIND_BOUNDARY>;
extern template class CPlvSelSomaShapeHandler<PLVCTRLID_RELATIONSHIP, PLV_SELKIND_RELATIONSHIP>;
