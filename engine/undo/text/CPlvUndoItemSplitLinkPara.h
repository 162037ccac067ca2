// A paragraph split in two, or two paragraphs joined ('splk'), with what both paragraphs
// had: break bits, style, paragraph shape and the shape of their paragraph end. Undo of
// a split joins and redo splits again, and the reverse for a join; either way each
// paragraph gets back exactly what it had.
#pragma once

#include <cstdint>

#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/CPlvSplitLinkSave.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTextUndoItems.h"

class CPlvMarker;

class CPlvUndoItemSplitLinkPara : public CPlvUndoItem, public IPlvUndoItemSplitLinkPara {
public:
    static constexpr uint32_t kType = PlvUndoTypeCode("splk");

    void _SaveSplit(IPlvMarker* marker, const CPlvListPos& position) override;
    void _SaveLinkAttr(IPlvMarker* marker, CPlvList* list, CKwzPara* para) override;
    void _SaveLinkPos(const CPlvListPos& position, bool moved) override;

    uint32_t GetTypeCode() override { return kType; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    bool _IsSplit() const { return (m_saves[0].m_flags & kSplit) != 0; }
    bool _IsMovedLeadingCtrls() const { return (m_saves[0].m_flags & kMoved) != 0; }

    inline static PLVUNDOITEMINFO s_info{kType, PlvNewUndoItem<CPlvUndoItemSplitLinkPara>, nullptr};

protected:
    ~CPlvUndoItemSplitLinkPara() override = default;
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }

private:
    static constexpr uint16_t kSplit = 0x1;
    static constexpr uint16_t kMoved = 0x2;

    // Saves the paragraph and the one after it, holding the shapes they name.
    void Save(CKwzPara* para);
    // Joins the position's paragraph with the next; the position is on its end cell.
    bool _Link(CPlvMarker* marker, CPlvListPos2& pos);
    // Splits the paragraph at the position.
    bool _Split(CPlvMarker* marker, CPlvListPos2& pos);

    // The upper paragraph's, then the lower one's; the first carries the item's flags.
    CPlvSplitLinkSave m_saves[2];
    // The shapes the records name stay in their tables while the item lives.
    CPlvParaShapeID m_paraShapes[2];
    CPlvCharShapeID m_endShapes[2];
};
