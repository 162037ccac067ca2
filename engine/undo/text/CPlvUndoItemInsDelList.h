// Whole paragraphs inserted into or deleted from a list ('indl'). While they are out of
// the list the item holds the paragraph objects themselves, in order, and destroys them
// when it goes while still holding them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTextUndoItems.h"

class CPlvMarker;
class CPlvRootNerve;

class CPlvUndoItemInsDelList : public CPlvUndoItem, public IPlvUndoItemInsDelList {
public:
    static constexpr uint32_t kType = PlvUndoTypeCode("indl");

    bool _Init(IPlvMarker* marker, bool insertion, CPlvList* list, CKwzPara* first, uint32_t count) override;

    uint32_t GetTypeCode() override { return kType; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    uint32_t _GetCount() const { return m_count; }
    bool _IsInsertion() const { return (m_flags & kInsert) != 0; }
    // The paragraphs the item holds, in list order; empty while they are in the list.
    const std::vector<CKwzPara*>& _GetHeld() const { return m_held; }

    inline static PLVUNDOITEMINFO s_info{kType, PlvNewUndoItem<CPlvUndoItemInsDelList>, nullptr};

protected:
    ~CPlvUndoItemInsDelList() override;
    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }

private:
    static constexpr uint8_t kInsert = 0x1;
    // The paragraphs start the list: the saved place is the list's first paragraph
    // itself, since there is none before them.
    static constexpr uint8_t kAtHead = 0x2;

    // Takes count paragraphs from first out of the list into the item.
    bool _DetachParas(CPlvMarker* marker, CPlvList* list, CKwzPara* first);
    bool _RemoveParas(CPlvMarker* marker, CPlvListPos2& pos);
    bool _InsertParas(CPlvListPos2& pos);

    CPlvRootNerve* m_root = nullptr;
    std::vector<CKwzPara*> m_held;
    uint32_t m_count = 0;
    uint8_t m_flags = 0;
};
