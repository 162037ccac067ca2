// Cells of one paragraph inserted or deleted ('indt'), kept with the character shape of
// every cell and, while the cells are out of the text, with the control objects they
// carry. Forward and backward deletions at one place merge into one item.
#pragma once

#include <cstdint>
#include <deque>

#include "engine/text/char/CPlvCharShape.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTextUndoItems.h"

class CPlvMarker;
class CPlvRootNerve;

class CPlvUndoItemInsDelText : public CPlvUndoItem, public IPlvUndoItemInsDelText {
public:
    static constexpr uint32_t kType = PlvUndoTypeCode("indt");

    bool _Init(IPlvMarker* marker, bool insertion, const CPlvListPos& position, uint32_t count,
               const tagPLVTEXTPOS* mark) override;

    uint32_t GetTypeCode() override { return kType; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    uint32_t _GetCount() const { return m_flags & kCountMask; }
    // The cells are out of the text and their control objects belong to the item.
    bool _IsHeld() const { return (m_flags & kHeld) != 0; }
    bool _IsInsertion() const { return (m_flags & kInsert) != 0; }
    const std::deque<uint32_t>& _GetCells() const { return m_cells; }

    inline static PLVUNDOITEMINFO s_info{kType, PlvNewUndoItem<CPlvUndoItemInsDelText>, nullptr};

protected:
    ~CPlvUndoItemInsDelText() override;
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t pass) override;
    bool _MergeItem(IPlvSheet* sheet, IPlvUndoItem* newer) override;
    bool _IsMergeable() override { return true; }
    bool _IsTextItem() override { return true; }

private:
    static constexpr uint32_t kCountMask = 0x3FFFFFFF;
    static constexpr uint32_t kHeld = 0x40000000;
    static constexpr uint32_t kInsert = 0x80000000;

    // Takes the recorded cells out of the text; false, the text untouched, when the
    // text no longer holds them.
    bool _RemoveText(CPlvMarker* marker, CPlvListPos& pos);
    // Puts the recorded cells back with their shapes and control objects.
    bool _InsertText(CPlvMarker* marker, CPlvListPos& pos);
    void SetHeld(bool held) { m_flags = held ? (m_flags | kHeld) : (m_flags & ~kHeld); }
    void SetCount(uint32_t count) { m_flags = (m_flags & ~kCountMask) | count; }
    // Lets go of the shape references and, while held, destroys the control objects.
    void Clear();

    // The root branch container whose context destroys held control objects.
    CPlvRootNerve* m_root = nullptr;
    uint32_t m_flags = 0;
    std::deque<uint32_t> m_cells;
    // One counted character shape id per cell.
    std::deque<CPlvCharShapeID> m_shapeIDs;
};
