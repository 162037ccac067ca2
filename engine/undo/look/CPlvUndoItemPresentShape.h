// The topic shapes (present type 0) or branch lines (present type 1) of runs of topics
// changed ('prsh'): for each run, the first and last topic by instance GUID, the number
// of topics, the context applied and the ids the topics had. Items recorded one after
// another for the same present type merge into one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvLookUndoItems.h"
#include "engine/undo/look/CPlvHeldShapes.h"

inline constexpr uint32_t PLVUNDO_PRESENTSHAPE = PlvUndoTypeCode("prsh");

// One run of topics, from first to last in tree order, both included.
struct PLVPRESENTSHAPEITEM {
    _GUID first{};
    _GUID last{};
    uint32_t count = 0;
    CPlvShapeCtxCopy context;
    // The present shape id of each topic of the run before the change, in tree order.
    CPlvHeldShapeIDs formerIDs;
};

class CPlvUndoItemPresentShape : public CPlvUndoItem, public IPlvUndoItemPresentShape {
public:
    bool _Init(IPlvMarker* marker, CPlvNerve* nerve, CPlvNeuron* first, CPlvNeuron* last, int presentType,
               const IPresentShapeCtx* context) override;

    uint32_t GetTypeCode() override { return PLVUNDO_PRESENTSHAPE; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    size_t _GetRunCount() const { return m_runs.size(); }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_PRESENTSHAPE, PlvNewUndoItem<CPlvUndoItemPresentShape>, nullptr};

protected:
    ~CPlvUndoItemPresentShape() override;
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;
    bool _MergeItem(IPlvSheet* sheet, IPlvUndoItem* newer) override;
    // Every topic of the runs still shows the shape an undo would give back.
    bool _ChangesNothing(IPlvMarker* marker) override;

private:
    bool UndoRun(IPlvMarker* marker, CPlvNerve& nerve, const PLVPRESENTSHAPEITEM& run);
    bool RedoRun(IPlvMarker* marker, CPlvNerve& nerve, const PLVPRESENTSHAPEITEM& run);

    int m_presentType = 0;
    std::vector<PLVPRESENTSHAPEITEM> m_runs;
};
