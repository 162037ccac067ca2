// The caret of a map kept across layouts: the place in the topic tree, the caret's
// place in that object's text with its char-end flag, and the caret's geometry on its
// laid-out page, which validation computes.
#pragma once

#include "engine/model/nerve/CPlvCaretPos.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/list/CPlvListPos.h"

class CPlvMapPos {
public:
    const CPlvNervePos& _GetNervePos() const { return m_nerve; }
    CPlvListPos2& _GetCaretPos() { return m_caret; }
    const CPlvListPos2& _GetCaretPos() const { return m_caret; }
    CPlvCaretPos& _GetCaretRecord() { return m_record; }
    const CPlvCaretPos& _GetCaretRecord() const { return m_record; }

    // Takes the tree part and the caret's text place, char end included.
    void _Set(const CPlvTopicPos2& pos)
    {
        m_nerve = pos._GetNervePos();
        m_caret._Set(pos._GetListPos());
    }
    void _Clear()
    {
        m_nerve._Clear();
        m_caret._Clear();
        m_record._Clear();
    }

    // The tree part, and the cell the caret is drawn against (one character back while
    // the caret stands at a line end); answers the char-end flag.
    bool _GetVirtualPos(CPlvNervePos& nerve, CPlvListPos& text) const
    {
        nerve = m_nerve;
        return m_caret._GetVirtualPos(text);
    }

private:
    CPlvNervePos m_nerve;
    CPlvListPos2 m_caret;
    CPlvCaretPos m_record;
};
