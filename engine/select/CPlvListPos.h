// A position in the text of a map: a text list, a paragraph of it and a cell index;
// and a text selection, the two list positions it runs between.
#pragma once

#include <cstdint>

#include "engine/text/CKwzParaPos.h"

class CKwzPara;
class CPlvList;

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
