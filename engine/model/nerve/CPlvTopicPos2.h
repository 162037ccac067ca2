// The caret's place on a map: the topic or attached item that holds it (the tree part)
// and, while the caret stands in that object's text, its place there (the text part,
// null while the caret is on the object as a whole). The caret of a range and its
// reference points are of this kind.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CKwzPara.h"

class CPlvLoCtx;

// A caret place in a text list: the list position and the char-end flag (the caret
// stands at the end of a laid-out line and is drawn after the cell before the index).
// Setting it from a list place clears the flag.
class CPlvListPos2 : public CPlvListPos {
public:
    void _Set(CPlvList* list, CKwzPara* para, uint32_t index)
    {
        CPlvListPos::_Set(list, para, index);
        m_flags &= ~kCharEnd;
    }
    // A list position: char end cleared. Another caret place: char end copied.
    void _Set(const CPlvListPos& pos) { _Set(pos._GetList(), pos._GetPara(), pos._GetPos()); }
    void _Set(const CPlvListPos2& pos)
    {
        _Set(static_cast<const CPlvListPos&>(pos));
        _SetCharEnd(pos._GetCharEnd());
    }
    void _Clear() { _Set(nullptr, nullptr, 0); }
    bool _IsNull() const { return _GetList() == nullptr; }
    bool _GetCharEnd() const { return (m_flags & kCharEnd) != 0; }
    void _SetCharEnd(bool on) { m_flags = on ? (m_flags | kCharEnd) : (m_flags & ~kCharEnd); }
    // The list's head paragraph at its first cell after the paragraph's leading controls;
    // the place is cleared for a list without paragraphs.
    void _SetCaretBegin(CPlvList* list)
    {
        CKwzPara* head = list != nullptr ? list->_GetHeadPara() : nullptr;
        if (head == nullptr)
            _Clear();
        else
            _Set(list, head, head->_GetBufBegin());
    }

    // The cell the caret is drawn against: one character back while char end is set.
    // Answers the char-end flag.
    bool _GetVirtualPos(CPlvListPos& out) const
    {
        out = *this;
        if (_GetCharEnd())
            out._Prev();
        return _GetCharEnd();
    }
    // ---- On laid-out lines (CPlvListPos2Lines.cpp) ------------------------------------
    // Onto the caret stop under x in the line of the position's paragraph (x from the
    // column's left edge, in text coordinates): -1 when x lies left of the line's text,
    // 1 beyond its last cell, else 0. With editOnly on a protected sheet only editable
    // cells are taken, when the line has any. Control stops follow the context's control
    // marks, none without a context. A line without text leaves the position, answering 0.
    int _HitTestLine(const CPlvLoCtx* ctx, uint32_t line, int32_t x, bool editOnly);
    // The caret's x in the same coordinates: the left edge of its cell, or with char end
    // the right edge of the cell before.
    int32_t _GetCaretHorzPos() const;
    // After a hit on the line: a position right after a line break steps back before it;
    // one at the end of a line other than the paragraph's last shows the caret at that
    // line's end (char end); char end is cleared otherwise.
    void _SetCharEndAtLine(uint32_t line);

    // The record, char end in bit 0 of its flags.
    void _ToTextPos(tagPLVTEXTPOS& record) const
    {
        CPlvListPos::_ToTextPos(record);
        if (!_IsNull() && _GetCharEnd())
            record.m_flags |= kCharEnd;
    }
    // As the list position's; a change, or char end standing exactly at the edit point,
    // clears char end.
    bool _DoAdjusting(int kind, const CPlvListPos& at, uint32_t count)
    {
        if (CPlvListPos::_DoAdjusting(kind, at, count)) {
            _SetCharEnd(false);
            return true;
        }
        if (!_GetCharEnd() || static_cast<const CPlvListPos&>(*this) != at)
            return false;
        _SetCharEnd(false);
        return true;
    }
    bool operator==(const CPlvListPos2& other) const
    {
        return static_cast<const CPlvListPos&>(*this) == other && _GetCharEnd() == other._GetCharEnd();
    }
    bool operator!=(const CPlvListPos2& other) const { return !(*this == other); }

    // The char-end bit, in the position's flags and in its saved record's.
    static constexpr uint8_t kCharEnd = 0x1;

private:
    uint8_t m_flags = 0;
};

// A caret place saved by ids: the tree part, then the text part (list id -1: none).
struct tagPLVTOPICPOS {
    tagPLVNERVEPOS m_nerve;
    tagPLVTEXTPOS m_text;
};

class CPlvTopicPos2 {
public:
    CPlvNervePos& _GetNervePos() { return m_nerve; }
    const CPlvNervePos& _GetNervePos() const { return m_nerve; }
    CPlvListPos2& _GetListPos() { return m_list; }
    const CPlvListPos2& _GetListPos() const { return m_list; }
    void _Clear()
    {
        m_nerve._Set(nullptr, nullptr, 0);
        m_list._Clear();
    }

    // The container's central topic, on the topic itself, with the text caret at the
    // beginning of its text. Without a container or a central topic the position is
    // cleared.
    void _SetCaretBegin(CPlvNerve* nerve)
    {
        CPlvNeuron* head = nerve != nullptr ? nerve->_GetHeadNeuron() : nullptr;
        if (head == nullptr) {
            _Clear();
            return;
        }
        m_nerve._Set(nerve, head, 0);
        _SetCaretBeginList();
    }
    // The text caret at the beginning of the text of the item the tree part names: its
    // first text list, else the topic's main text. Nothing without a topic; the text
    // part is cleared when the topic has no text either.
    void _SetCaretBeginList()
    {
        CPlvNeuron* topic = m_nerve._GetNerve() != nullptr ? m_nerve._GetNeuron() : nullptr;
        if (topic == nullptr)
            return;
        CPlvSomaComponent* item = topic->_GetSomaAt(m_nerve._GetIndex());
        CPlvList* list = item != nullptr ? item->_GetFirstList(0) : nullptr;
        m_list._SetCaretBegin(list != nullptr ? list : topic->_GetMainTextList());
    }

    // The text caret at the end of the item's text: the caret end of its last list. An
    // item without text gives way to the highest item of the topic with text, the caret
    // at the last position of that item's last list; without any the text part is cleared.
    void _SetCaretEndList()
    {
        CPlvNeuron* topic = m_nerve._GetNerve() != nullptr ? m_nerve._GetNeuron() : nullptr;
        if (topic == nullptr)
            return;
        if (CPlvList* list = _GetLastTextList(topic, m_nerve._GetIndex())) {
            m_list._SetCaretEnd(list, true);
            m_list._SetCharEnd(false);
            return;
        }
        for (int32_t index = static_cast<int32_t>(topic->_GetCaretEnd()); index >= 0; --index) {
            if (CPlvList* list = _GetLastTextList(topic, index)) {
                m_nerve._Set(m_nerve._GetNerve(), topic, index);
                m_list._SetLastPos(list);
                m_list._SetCharEnd(false);
                return;
            }
        }
        m_list._Clear();
    }
    // The last text list of the topic's item at the index (the main text for the topic's
    // own item); null when the item has no text.
    static CPlvList* _GetLastTextList(CPlvNeuron* topic, int32_t index)
    {
        CPlvSomaComponent* item = topic->_GetSomaAt(index);
        CPlvList* list = item != nullptr ? item->_GetLastList(0) : nullptr;
        return list != nullptr || index != 0 ? list : topic->_GetMainTextList();
    }

private:
    CPlvNervePos m_nerve;
    CPlvListPos2 m_list;
};
