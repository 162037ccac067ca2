// 'ctpr': a property change of an inline control or of an attached item. The item keeps
// the control's values of the items the change sets (the old-values set), or, for a
// kind undone through a snapshot, the control's archived state with a reference on every
// binary payload that state names; undo gives them back, redo applies the set again.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvCtrlUndoItems.h"
#include "foundation/CKwzByteArray.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvCtrl;

class CPlvUndoItemCtrlProperty : public CPlvUndoItem, public IPlvUndoItemCtrlProperty {
public:
    bool _Init(IPlvMarker* marker, CPlvCtrl* ctrl, IKwzParameterSet* set) override;

    uint32_t GetTypeCode() override { return PLVUNDO_CTRLPROPERTY; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    // An empty set to read the values the new set will change: the new set's id, an
    // empty nested set for each of its nested sets, item 5 telling whether it holds any
    // plain item (1) or only nested sets (2). Null without memory.
    static IKwzParameterSet* _NewOldValues(IKwzParameterSet* newSet);
    // Removes from the filled set every item the new set lacks, nested sets pruned
    // against the new set's nested set of the same id; nothing when either is missing.
    static void _PruneToItems(IKwzParameterSet* filled, IKwzParameterSet* newSet);
    // The old values of the control for the new set, read and pruned; null when they
    // cannot be read.
    static IKwzParameterSet* _ReadOldValues(CPlvCtrl* ctrl, IKwzParameterSet* newSet);
    // Whether the control holds now, of the new set's items, the kept values; false
    // when either is missing.
    static bool _HoldsValues(CPlvCtrl* ctrl, const CKwzParameterSet& newSet, const CKwzParameterSet& kept);

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_CTRLPROPERTY, PlvNewUndoItem<CPlvUndoItemCtrlProperty>, nullptr};

protected:
    ~CPlvUndoItemCtrlProperty() override;
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return (m_ctrlID >> 24) != '#'; }
    // An attached item that holds the values an undo would give back: the change was
    // to the values it had. A snapshot or an inline control keeps its step.
    bool _ChangesNothing(IPlvMarker* marker) override;

private:
    bool Run(IPlvMarker* marker, CPlvCtrl* ctrl, bool inText, bool undo);
    // The control's snapshot into the archive buffer and the payloads it names held;
    // false on a stream error.
    bool SaveArchive(CPlvCtrl* ctrl);
    // The snapshot given back to the control; false on a stream error (the buffer kept).
    bool RestoreArchive(IPlvMarker* marker, CPlvCtrl* ctrl, bool inText);

    uint32_t m_ctrlID = 0;
    uint32_t m_displayCtrlID = 0;
    // -1 while the old state is the old-values set, else the archive's byte count.
    int32_t m_savedSize = -1;
    CKwzParameterSet m_oldValues;
    void* m_archive = nullptr;
    CKwzParameterSet m_newSet;
    CKwzUIntArray m_binDataIDs;
};
