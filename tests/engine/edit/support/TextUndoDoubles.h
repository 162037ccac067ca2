// Text undo items as the tests install them: each records what it was given and takes
// its change back (and makes it again) on the real list, so that undoing a run of
// editing can be compared with the text it started from. An undo manager that suspends,
// merges typing steps and undoes everything it holds goes with them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/text/char/CPlvCharStyleSet.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvSplitLinkSave.h"
#include "engine/undo/PlvTextUndoItems.h"
#include "tests/engine/support/PlvEngineDoubles.h"

// A place kept by paragraph number, as saved places are: paragraphs come and go between
// recording and replay.
struct SavedTextPos {
    CPlvList* list = nullptr;
    uint32_t para = 0;
    uint32_t index = 0;

    static SavedTextPos From(const CPlvListPos& pos)
    {
        SavedTextPos saved{pos._GetList(), 0, pos._GetPos()};
        for (CKwzPara* p = pos._GetList()->_GetHeadPara(); p != pos._GetPara(); p = p->_GetNext())
            ++saved.para;
        return saved;
    }
    CPlvListPos Resolve() const
    {
        CKwzPara* p = list->_GetHeadPara();
        for (uint32_t k = 0; k < para; ++k)
            p = p->_GetNext();
        return CPlvListPos(list, p, index);
    }
};

inline CPlvMarker* AsMarker(IPlvMarker* marker)
{
    return static_cast<CPlvMarker*>(marker);
}

template <class I, uint32_t Code>
class TextItem : public PlvTestUndoItem<I> {
public:
    uint32_t GetTypeCode() override { return Code; }
};

// 'inpt': merges a continuing insertion or a backspace run as the undo layer does; the
// joined text grows by appending, never by a copy per keystroke.
class InputTextItem : public TextItem<IPlvUndoItemInputText, 0x696E7074> {
public:
    bool _Init(IPlvMarker*, const CPlvListPos& position, uint32_t removed, const wchar_t* text, uint32_t inserted,
               const CPlvCharStyleSet& candidate) override
    {
        at = SavedTextPos::From(position);
        for (uint32_t k = 0; k < removed; ++k)
            removedText.push_back(static_cast<wchar_t>(position._GetPara()->_GetChar(position._GetPos() + k)));
        insertedText.assign(text != nullptr ? text : L"", inserted);
        style = candidate;
        return true;
    }
    bool IsMergeable() override { return true; }
    bool Merge(IPlvSheet*, IPlvUndoItem* newer) override
    {
        auto* next = dynamic_cast<InputTextItem*>(newer);
        if (next == nullptr || next->at.list != at.list || next->at.para != at.para || next->style != style)
            return false;
        if (removedText.empty() && next->removedText.empty() && next->at.index == at.index + insertedText.size()) {
            insertedText += next->insertedText;
            return true;
        }
        if (insertedText.empty() && next->insertedText.empty() &&
            next->at.index + next->removedText.size() == at.index) {
            removedText.insert(0, next->removedText);
            at.index = next->at.index;
            return true;
        }
        return false;
    }
    bool Undo(IPlvMarker* marker) override
    {
        CPlvListPos pos = at.Resolve();
        return AsMarker(marker)->_InputTextBuf(false, &pos, static_cast<uint32_t>(insertedText.size()),
                                               removedText.c_str(), static_cast<uint32_t>(removedText.size()));
    }
    SavedTextPos at;
    std::wstring removedText;
    std::wstring insertedText;
    CPlvCharStyleSet style;
};

// 'inst' and 'insc': the cells after the saved place go again.
class InsertTextItem : public TextItem<IPlvUndoItemInsertText, 0x696E7374> {
public:
    bool _Init(IPlvMarker*, const CPlvListPos& position, uint32_t n, const wchar_t*, const CPlvCharStyleSet&) override
    {
        at = SavedTextPos::From(position);
        count = n;
        return true;
    }
    bool Undo(IPlvMarker* marker) override
    {
        AsMarker(marker)->_AdjDeleteTextBuf(at.Resolve(), count, 0);
        return true;
    }
    SavedTextPos at;
    uint32_t count = 0;
};

class InsertCtrlItem : public TextItem<IPlvUndoItemInsertCtrl, 0x696E7363> {
public:
    bool _Init(IPlvMarker*, const CPlvListPos& position, uint32_t ctrlID, IKwzParameterSet*, uint32_t) override
    {
        at = SavedTextPos::From(position);
        id = ctrlID;
        return true;
    }
    bool Undo(IPlvMarker* marker) override
    {
        const CPlvListPos pos = at.Resolve();
        AsMarker(marker)->_AdjDeleteTextBuf(pos, pos._GetCharSize(), 0);
        return true;
    }
    SavedTextPos at;
    uint32_t id = 0;
};

// 'indt' as a deletion: the cells and their shapes kept, then deleted through the
// controller; undo opens the cells again.
class InsDelTextItem : public TextItem<IPlvUndoItemInsDelText, 0x696E6474> {
public:
    bool _Init(IPlvMarker* marker, bool insertion, const CPlvListPos& position, uint32_t count,
               const tagPLVTEXTPOS* markPos) override
    {
        at = SavedTextPos::From(position);
        hadMark = markPos != nullptr;
        if (insertion)
            return true;
        auto* para = static_cast<CPlvPara*>(position._GetPara());
        for (uint32_t k = 0; k < count; ++k) {
            cells.push_back(para->_GetChar(position._GetPos() + k));
            shapes.push_back(para->_GetCharShapeID(position._GetPos() + k));
            if (KwzIsCtrlInMask(cells.back(), KWZ_CTRLMASK_OBJECT) && k % KWZ_CTRL_CHAR_UNITS == 0)
                if (CPlvCtrl* ctrl = para->_GetCtrl(position._GetPos() + k))
                    kept.push_back(ctrl);
        }
        // The deletion detaches the controls and leaves them to the item.
        AsMarker(marker)->_AdjDeleteTextBuf(position, count, 1);
        return true;
    }
    ~InsDelTextItem() override
    {
        for (CPlvCtrl* ctrl : kept) {
            ctrl->_ReleaseCtrl(nullptr);
            delete ctrl;
        }
    }
    bool Undo(IPlvMarker* marker) override
    {
        const CPlvListPos pos = at.Resolve();
        const auto n = static_cast<uint32_t>(cells.size());
        if (!AsMarker(marker)->__AdjInsertTextBuf(pos, n))
            return false;
        pos._GetPara()->_FillTextBuf(pos._GetPos(), cells.data(), n);
        for (uint32_t k = 0; k < n; ++k)
            pos._GetPara()->_SetCharShapeID(pos._GetPos() + k, pos._GetPos() + k + 1, shapes[k], true, true);
        // The kept controls stand in their cells again.
        pos._GetList()->_OnTextChanged(nullptr, pos._GetPara(), pos._GetPos(), n, KWZ_TEXTCHANGE_WRITE);
        kept.clear();
        return true;
    }
    SavedTextPos at;
    bool hadMark = false;
    std::vector<CPlvCtrl*> kept;
    std::vector<uint32_t> cells;
    std::vector<uint32_t> shapes;
};

// 'rept': the new text's cells are written back over with the replaced text.
class ReplaceTextItem : public TextItem<IPlvUndoItemReplaceText, 0x72657074> {
public:
    bool _Init(IPlvMarker*, const CPlvListPos& position, uint32_t cells, const wchar_t* text, uint32_t length) override
    {
        at = SavedTextPos::From(position);
        for (uint32_t k = 0; k < cells; ++k)
            oldText.push_back(static_cast<wchar_t>(position._GetPara()->_GetChar(position._GetPos() + k)));
        newText.assign(text, length);
        return true;
    }
    bool Undo(IPlvMarker* marker) override
    {
        CPlvListPos pos = at.Resolve();
        const uint32_t written = static_cast<uint32_t>(newText.size()) -
                                 CPlvMarker::_CountCtrlChars(newText.c_str(), static_cast<uint32_t>(newText.size()));
        if (oldText.empty()) {
            AsMarker(marker)->_AdjDeleteTextBuf(pos, written, 0);
            return true;
        }
        // A shorter new text had its surplus cells deleted by an 'indt' item of its own,
        // which was undone before this one: the run is back to the old length then.
        const auto old = static_cast<uint32_t>(oldText.size());
        return AsMarker(marker)->_OverwriteText(false, &pos, written > old ? written : old, oldText.c_str(), old);
    }
    SavedTextPos at;
    std::wstring oldText;
    std::wstring newText;
};

// 'indl' as a deletion: the map told, the paragraphs taken out and kept in order; undo
// links them back after the paragraph that stood before them.
class InsDelListItem : public TextItem<IPlvUndoItemInsDelList, 0x696E646C> {
public:
    ~InsDelListItem() override
    {
        for (CKwzPara* para : kept) {
            static_cast<CPlvPara*>(para)->_ReleaseCtrls(nullptr, 0, para->_GetCharCount());
            delete para;
        }
    }
    bool _Init(IPlvMarker* marker, bool insertion, CPlvList* on, CKwzPara* first, uint32_t count) override
    {
        if (insertion)
            return true;
        list = on;
        AsMarker(marker)->_SendAdjusting(PLVTEXTADJUST_PARAS_DELETED, CPlvListPos(on, first, 0), count);
        before = SavedTextPos::From(CPlvListPos(on, first->_GetPrev(), 0));
        CKwzPara* para = first;
        for (uint32_t k = 0; k < count; ++k) {
            CKwzPara* next = para->_GetNext();
            AsMarker(marker)->_DeletePara(on, para, false);
            kept.push_back(para);
            para = next;
        }
        return true;
    }
    bool Undo(IPlvMarker*) override
    {
        CKwzPara* after = before.Resolve()._GetPara();
        for (CKwzPara* para : kept) {
            list->_InsertPara(nullptr, after, para);
            after = para;
        }
        kept.clear();
        return true;
    }
    CPlvList* list = nullptr;
    SavedTextPos before;
    std::vector<CKwzPara*> kept;
};

// 'splk': a split is undone by joining at its place, a join by splitting at the join
// point; both paragraphs get their saved attributes back.
class SplitLinkItem : public TextItem<IPlvUndoItemSplitLinkPara, 0x73706C6B> {
public:
    void _SaveSplit(IPlvMarker*, const CPlvListPos& position) override
    {
        kind = 2;
        at = SavedTextPos::From(position);
        Save(position._GetPara());
    }
    void _SaveLinkAttr(IPlvMarker*, CPlvList*, CKwzPara* para) override
    {
        kind = 0;
        Save(para);
    }
    void _SaveLinkPos(const CPlvListPos& position, bool) override
    {
        kind = 1;
        at = SavedTextPos::From(position);
    }
    bool Undo(IPlvMarker* marker) override
    {
        const CPlvListPos pos = at.Resolve();
        CPlvList* list = pos._GetList();
        CKwzPara* para = pos._GetPara();
        // The map's positions hear of the replayed change as of any other.
        if (kind == 2) {
            if (para->_GetNext() == list->_GetHeadPara())
                return false;
            const CPlvListPos join(list, para, para->_GetCharCount() - 1);
            AsMarker(marker)->_SendAdjusting(PLVTEXTADJUST_JOINED, join, para->_GetNext()->_GetBufBegin());
            if (!list->_LinkNextPara(para, 0))
                return false;
        } else {
            if (!list->_SplitPara(para, pos._GetPos()))
                return false;
            AsMarker(marker)->_SendAdjusting(PLVTEXTADJUST_SPLIT, pos, 0);
        }
        records[0]._Restore(list, para);
        if (kind != 2)
            records[1]._Restore(list, para->_GetNext());
        return true;
    }
    void Save(CKwzPara* para)
    {
        records[0]._Save(para);
        records[1]._Save(para->_GetNext());
    }
    int kind = -1;
    SavedTextPos at;
    CPlvSplitLinkSave records[2];
};

// 'sbrk': the old break value comes back.
class SetBreakItem : public TextItem<IPlvUndoItemSetBreak, 0x7362726B> {
public:
    bool _Init(IPlvMarker*, const CPlvListPos& position, uint32_t flags) override
    {
        at = SavedTextPos::From(position);
        oldBreak = position._GetPara()->_GetBreak();
        newBreak = flags & PLVPARABREAK_EDITABLE;
        return true;
    }
    bool Undo(IPlvMarker*) override
    {
        at.Resolve()._GetPara()->_SetBreak(oldBreak);
        return true;
    }
    SavedTextPos at;
    uint8_t oldBreak = 0;
    uint32_t newBreak = 0;
};

inline PLVTEXTUNDOMAKER ReplayingTextUndoMaker()
{
    PLVTEXTUNDOMAKER maker;
    maker.newInputText = []() -> IPlvUndoItemInputText* { return new InputTextItem(); };
    maker.newInsertText = []() -> IPlvUndoItemInsertText* { return new InsertTextItem(); };
    maker.newInsertCtrl = []() -> IPlvUndoItemInsertCtrl* { return new InsertCtrlItem(); };
    maker.newReplaceText = []() -> IPlvUndoItemReplaceText* { return new ReplaceTextItem(); };
    maker.newInsDelText = []() -> IPlvUndoItemInsDelText* { return new InsDelTextItem(); };
    maker.newInsDelList = []() -> IPlvUndoItemInsDelList* { return new InsDelListItem(); };
    maker.newSplitLinkPara = []() -> IPlvUndoItemSplitLinkPara* { return new SplitLinkItem(); };
    maker.newSetBreak = []() -> IPlvUndoItemSetBreak* { return new SetBreakItem(); };
    return maker;
}

// Keeps the items of the open group, merges a mergeable newer one into the newest, drops
// what comes while recording is suspended and undoes everything, newest first.
class ReplayUndoManager : public TestUndoManager {
public:
    int32_t suspended = 0;
    int32_t state = PLVUNDO_IDLE;
    bool AddItem(IPlvUndoItem* item) override
    {
        if (suspended > 0) {
            item->Release();
            return true;
        }
        if (!items.empty() && items.back()->IsMergeable() && items.back()->Merge(nullptr, item)) {
            item->Release();
            return !refuseItems;
        }
        return TestUndoManager::AddItem(item);
    }
    void SuspendRecord(bool on) override { suspended += on ? 1 : (suspended > 0 ? -1 : 0); }
    int32_t GetSuspendCount() override { return suspended; }
    int32_t GetState() override { return state; }
    IPlvUndoItem* GetStepHeadItem() override { return items.empty() ? nullptr : items.front(); }
    void TrimSteps(int32_t n) override
    {
        TestUndoManager::TrimSteps(n);
        if (n != -1)
            return;
        for (IPlvUndoItem* item : items)
            item->Release();
        items.clear();
    }
    // Undoes every item; false at the first that fails.
    bool UndoAll(IPlvMarker* marker)
    {
        state = PLVUNDO_UNDOING;
        bool done = true;
        while (done && !items.empty()) {
            done = items.back()->Undo(marker);
            items.back()->Release();
            items.pop_back();
        }
        state = PLVUNDO_IDLE;
        return done;
    }
    std::string Codes() const
    {
        std::string codes;
        for (IPlvUndoItem* item : items) {
            const uint32_t code = item->GetTypeCode();
            for (int shift = 24; shift >= 0; shift -= 8)
                codes += static_cast<char>((code >> shift) & 0xFF);
            codes += ' ';
        }
        if (!codes.empty())
            codes.pop_back();
        return codes;
    }
};
