// A position in the text of a map: a text list, a paragraph of it and a cell index;
// and a text selection, the two list positions it runs between.
#pragma once

#include <cstdint>

#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/field/PlvFieldEnds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzParaPos.h"
#include "engine/text/para/CPlvPara.h"

class CKwzPara;
class CPlvList;

// A text position as stored records keep it: the list's id (-1 for no text), the
// paragraph's number in its list, the cell index and flags (bit 0: at a line's end).
struct tagPLVTEXTPOS {
    int32_t m_listID = -1;
    uint32_t m_paraNum = 0;
    uint32_t m_index = 0;
    uint32_t m_flags = 0;
};

// PlvListPosFromTextPos flags: the record's place exactly (the strict form, which fails for a
// record whose list or paragraph is gone); the paragraph's end allowed.
inline constexpr uint32_t PLVTEXTPOS_EXACT = 0x1;
inline constexpr uint32_t PLVTEXTPOS_END = 0x2;

class CPlvListPos : public CKwzParaPos {
public:
    CPlvListPos() = default;
    CPlvListPos(CPlvList* list, CKwzPara* para, uint32_t index) : CKwzParaPos(para, index), m_pList(list) {}

    void _Set(CPlvList* list, CKwzPara* para, uint32_t index)
    {
        m_pList = list;
        CKwzParaPos::_Set(para, index);
    }
    CPlvList* _GetList() const { return m_pList; }

    // The place where the control stands in text; false, nothing changed, for a control
    // in no paragraph.
    bool _SetCtrlPos(CPlvCtrl* ctrl)
    {
        auto* para = static_cast<CPlvPara*>(ctrl->_GetAnchorPara());
        const int64_t index = para != nullptr ? para->_FindCtrlPos(ctrl) : -1;
        if (index < 0)
            return false;
        _Set(ctrl->_GetAnchorList(), para, static_cast<uint32_t>(index));
        return true;
    }
    // The record of the position, with the list's id and the paragraph's number as the
    // map's last link update gave them; nothing for a position in no list.
    void _ToTextPos(tagPLVTEXTPOS& record) const
    {
        if (m_pList == nullptr || _GetPara() == nullptr)
            return;
        record.m_listID = static_cast<int32_t>(m_pList->_GetListID());
        record.m_paraNum = _GetPara()->_GetParaNum();
        record.m_index = _GetPos();
        record.m_flags = 0;
    }
    // The layout of the position's list is invalid from the position on; with propagate
    // the lists that hold it hear of it too.
    void _InvalidatePos(CPlvList* target, bool propagate) const
    {
        if (m_pList != nullptr)
            m_pList->_InvalidateFrom(_GetPara(), _GetPos(), target, true, propagate);
    }
    // Moves from a field's begin to its end: the field end of the id and z-order, nested
    // fields of the same id passed over. False, the position unchanged, when none
    // follows in the list.
    bool _FindFieldEnd(uint32_t fieldID, uint32_t zOrder)
    {
        CKwzPara* para = _GetPara();
        uint32_t index = _GetPos();
        if (para == nullptr || !PlvFindFieldEnd(para, index, fieldID, zOrder))
            return false;
        CKwzParaPos::_Set(para, index);
        return true;
    }

    // The same list, paragraph and cell index.
    bool operator==(const CPlvListPos& other) const
    {
        return m_pList == other.m_pList && _GetPara() == other._GetPara() && _GetPos() == other._GetPos();
    }
    bool operator!=(const CPlvListPos& other) const { return !(*this == other); }

private:
    CPlvList* m_pList = nullptr;
};

// One text selection: from its start to its end position (either may come first).
struct PLVTEXTSEL {
    CPlvListPos start;
    CPlvListPos end;
};
