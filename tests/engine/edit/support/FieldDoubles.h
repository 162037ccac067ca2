// Fields and control undo items as the field and control tests install them: a field
// kind whose result the test sets and which logs the modes it is asked with, and the
// control undo kinds ('zord', 'ctpr', 'inc2', 'mvtx', 'mkcl'), the moves, placements and
// list changes replaying on the real list.
#pragma once

#include <string>
#include <vector>

#include "engine/undo/PlvCtrlUndoItems.h"
#include "tests/engine/edit/support/TextUndoDoubles.h"
#include "tests/engine/text/support/PlvListDoubles.h"

// A field whose result word and text the test sets; it logs each mode and argument.
class ResultField : public TestField {
public:
    static inline PLVCTRLINFO s_otherInfo{3, nullptr, PlvMakeCtrlID("%tsu"), 0, nullptr, nullptr, {}};
    explicit ResultField(const std::wstring& text = L"", uint32_t word = PLVFIELD_RESULT_TEXT, bool other = false)
        : result(text), answer(word), m_other(other)
    {
    }
    const PLVCTRLINFO* _GetCtrlInfo() const override { return m_other ? &s_otherInfo : &s_info; }
    uint32_t _Evaluate(CPlvRootNerveCtx*, uint32_t mode, uint32_t argument, CKwzStringW& out) override
    {
        asked.push_back({mode, argument});
        out = result.c_str();
        return answer;
    }
    struct Asked {
        uint32_t mode;
        uint32_t argument;
        bool operator==(const Asked& other) const { return mode == other.mode && argument == other.argument; }
    };
    std::wstring result;
    uint32_t answer;
    std::vector<Asked> asked;

private:
    bool m_other;
};

class ZorderItem : public PlvTestUndoItem<IPlvUndoItemZorder> {
public:
    uint32_t GetTypeCode() override { return 0x7A6F7264; }
    bool _Init(IPlvMarker*, const CPlvListPos&, uint32_t, uint32_t order) override
    {
        zOrder = order;
        return true;
    }
    uint32_t zOrder = 0;
};

class PropertyItem : public PlvTestUndoItem<IPlvUndoItemCtrlProperty> {
public:
    uint32_t GetTypeCode() override { return 0x63747072; }
    bool _Init(IPlvMarker*, CPlvCtrl*, IKwzParameterSet*) override { return true; }
};

// 'mvtx': undo moves the run back from where it went, as the undo layer does through the
// controller.
class MoveTextItem : public PlvTestUndoItem<IPlvUndoItemMoveText> {
public:
    uint32_t GetTypeCode() override { return 0x6D767478; }
    bool _Init(IPlvMarker*, const CPlvListPos& source, uint32_t moved, const CPlvListPos& target) override
    {
        from = SavedTextPos::From(source);
        to = SavedTextPos::From(target);
        count = moved;
        return true;
    }
    bool Undo(IPlvMarker* marker) override
    {
        return AsMarker(marker)->_MoveText(to.Resolve(), count, from.Resolve(), 0);
    }
    SavedTextPos from;
    SavedTextPos to;
    uint32_t count = 0;
};

// 'inc2': undo removes the control again.
class InsertCtrl2Item : public PlvTestUndoItem<IPlvUndoItemInsertCtrl2> {
public:
    uint32_t GetTypeCode() override { return 0x696E6332; }
    bool _Init(IPlvMarker*, const CPlvListPos& position) override
    {
        at = SavedTextPos::From(position);
        return true;
    }
    bool Undo(IPlvMarker* marker) override
    {
        AsMarker(marker)->_AdjDeleteTextBuf(at.Resolve(), KWZ_CTRL_CHAR_UNITS, 0);
        return true;
    }
    SavedTextPos at;
};

// 'mkcl': undo has the control remove the list it made or make again the list it removed.
class MakeCtrlListItem : public PlvTestUndoItem<IPlvUndoItemMakeCtrlList> {
public:
    uint32_t GetTypeCode() override { return 0x6D6B636C; }
    bool _Init(IPlvMarker*, CPlvCtrl* owner, int32_t listIndex, bool made) override
    {
        ctrl = owner;
        index = listIndex;
        create = made;
        return true;
    }
    bool Undo(IPlvMarker* marker) override
    {
        return ctrl->_CreateList(false, index, !create, marker->_GetRootNerve()->_GetRootNerveCtx());
    }
    CPlvCtrl* ctrl = nullptr;
    int32_t index = 0;
    bool create = false;
};
