// The look of topics: the topic's own shape (present type 0: outline, fill, shadow, 3D
// format, picture) and the line that joins it to its parent (present type 1). A topic
// carries one shape id per present type. In topic editing the handler serves the selected
// topics (the caret topic when nothing is selected), in text editing the caret topic; a
// run of topics that share one shape is read and given its new shape once.
#pragma once

#include <cstdint>

#include "engine/edit/CPlvPresentShapeHandlerBase.h"

class CPlvTopicPos2;
class IPresentShape;

template <int N>
class CPlvPresentShapeHandler : public CPlvPresentShapeHandlerBase, public IPlvNeuronShapeHandler {
public:
    explicit CPlvPresentShapeHandler(CPlvMarker* marker);

    // Applies the context to the topics from first to last of the container in tree order
    // (first alone when they are the same), each run of equal shape id getting a copy of
    // its own shape with the context's specified parts. The whole stretch is recorded as
    // one item first unless code (low 4 bits) is the preview's; the undo item redoes
    // through this with code 1. False when the item or a shape cannot be made; the
    // runs before stay changed.
    bool _SetPresentShape(CPlvNerve* nerve, CPlvNeuron* first, CPlvNeuron* last, const IPresentShapeCtx* context,
                          unsigned short code) override;

protected:
    // Topic editing groups its apply; text editing applies to the caret topic alone,
    // recording its one item without a group; other modes change nothing.
    PLVAPPLYGATE _GetApplyGate() override;
    bool _WalkApplies() override;
    bool _Walk() override;
    void _AssignShapeID(const PLVPRESENTTHING& thing, uint32_t id) override;
    bool _RecordUndo(const PLVPRESENTTHING& thing) override;
    uint32_t _GetShapeID(const PLVPRESENTTHING& thing) override;
    bool _StoreRecord(const PLVPRESENTTHING& thing, uint32_t id) override;
    void _RestoreRecord(const void* record) override;

private:
    // The topic at the position alone; false without a container.
    bool _DoTopicAt(const CPlvTopicPos2& pos);
    bool _RecordUndoTopic(CPlvNerve* nerve, CPlvNeuron* first, CPlvNeuron* last, const IPresentShapeCtx* context);

    // The container re-mapped last by this walk: a run of changes re-maps each container once.
    CPlvNerve* m_remapped = nullptr;
};

// The topic shape handler and the branch-line handler.
class CPlvDrawShapeHandler : public CPlvPresentShapeHandler<0> {
public:
    using CPlvPresentShapeHandler<0>::CPlvPresentShapeHandler;
};

class CPlvFiberShapeHandler : public CPlvPresentShapeHandler<1> {
public:
    using CPlvPresentShapeHandler<1>::CPlvPresentShapeHandler;
};

extern template class CPlvPresentShapeHandler<0>;
extern template class CPlvPresentShapeHandler<1>;
