// The range's caret commands: a preparation that decides whether the move extends the
// selection, the command's move on a copy of the caret, and the placement of the caret.
#include <array>

#include "drawing/IPresentCanvas.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/geometry/CPlvDiagrams.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/CPlvNeuronPos.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/select/PlvListPosValidate.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/view/IPlvView.h"

namespace {

// ---- Topic commands ------------------------------------------------------------------------

struct TopicCaretMove {
    int kind;
    int arg;
};

// By command, from PLV_TOPICCARET_FIRST.
constexpr std::array<TopicCaretMove, PLV_TOPICCARET_LAST - PLV_TOPICCARET_FIRST + 1> kTopicMoves{{
    {PLVTOPICMOVE_CENTRAL, 0},
    {PLVTOPICMOVE_PARENT, 0},
    {PLVTOPICMOVE_CHILD, 12},
    {PLVTOPICMOVE_CHILD, 14},
    {PLVTOPICMOVE_SIBLING_PREV, 0},
    {PLVTOPICMOVE_SIBLING_NEXT_LEVEL, 0},
    {PLVTOPICMOVE_SIBLING_PREV_LEVEL, 0},
    {PLVTOPICMOVE_SIBLING_NEXT_LEVEL, 0},
    {PLVTOPICMOVE_SIBLING_BEGIN, 0},
    {PLVTOPICMOVE_SIBLING_END, 0},
    {PLVTOPICMOVE_PREV, 0},
    {PLVTOPICMOVE_NEXT, 0},
    {PLVTOPICMOVE_PREV_POS, 0},
    {PLVTOPICMOVE_NEXT_POS, 0},
}};

// The previous or next topic or item, the text part left as it was.
bool StepItem(CPlvTopicPos2& pos, bool forward)
{
    CPlvNervePos& nerve = pos._GetNervePos();
    if (nerve._IsNull())
        return false;
    CPlvNeuronPos at = nerve._GetNeuronPos();
    if (!(forward ? PlvNeuronPosNextPos(at) : PlvNeuronPosPrevPos(at)))
        return false;
    nerve._SetNeuronPos(at);
    return true;
}

// ---- Text commands ---------------------------------------------------------------------------

// What a text move works with: the range, the command flags (bit 0 the extension the
// preparation decided), the working position, the notification flags of the placement
// and whether inline controls are caret stops.
struct TextMove {
    CPlvRange& range;
    IPlvMarker* marker;
    uint32_t flags;
    CPlvListPos2& pos;
    uint32_t& notify;
    bool stops;
    bool Extending() const { return (flags & 1) != 0; }
};

using TEXTMOVE = bool (*)(TextMove&);

struct TextCaretMove {
    int direction;  // -1 / +1 one step, -2 / +2 a larger step, 0 a jump
    bool needsList;
    TEXTMOVE move;
};

bool Seek(CPlvListPos& pos, bool backward, bool stops, bool withinPara)
{
    return pos._MakeLocatable(backward, stops, withinPara);
}

bool PrevStop(TextMove& t)
{
    return t.pos._CaretPrev(t.stops);
}

bool NextStop(TextMove& t)
{
    return t.pos._CaretNext(t.stops);
}

// The inline drawing object at the position takes the caret into its text, entering
// from its end (backward) or its begin; false when there is none or it takes no caret.
bool EnterDrawing(CPlvListPos& pos, bool backward)
{
    if (pos._GetChar() != KWZ_CH_SHAPEOBJ)
        return false;
    auto* drawing = dynamic_cast<CPlvShapeObject*>(static_cast<CPlvPara*>(pos._GetPara())->_GetCtrl(pos._GetPos()));
    return drawing != nullptr && drawing->_EnterText(backward ? 0 : 1, &pos);
}

// Without extension a step that finds no stop asks the list whether it keeps the caret.
bool CaretExit(TextMove& t, bool forward)
{
    CPlvList* list = t.Extending() ? nullptr : t.pos._GetList();
    return list != nullptr && list->_CaretExit(forward, t.pos, t.stops);
}

bool PrevStopSeek(TextMove& t)
{
    if (!t.pos._CaretPrev(t.stops) || !Seek(t.pos, true, t.stops, false))
        return CaretExit(t, false);
    if (!t.Extending())
        EnterDrawing(t.pos, true);
    return true;
}

bool NextStopSeek(TextMove& t)
{
    if (!t.Extending() && EnterDrawing(t.pos, false))
        return true;
    return (t.pos._CaretNext(t.stops) && Seek(t.pos, false, t.stops, false)) || CaretExit(t, true);
}

// The control whose cells start at the position, when it is one that holds text.
CPlvCtrl* ObjectCtrlAt(const CPlvListPos& pos)
{
    const uint32_t ch = pos._GetChar();
    if (ch >= 32 || ((KWZ_CTRLMASK_OBJECT >> ch) & 1) == 0)
        return nullptr;
    return static_cast<CPlvPara*>(pos._GetPara())->_GetCtrl(pos._GetPos());
}

// Into the last (first) text of the control before (at) the caret, or out of this list
// to the list before (after) it in its control, else onto the control (just after it).
bool PrevStopIntoCtrl(TextMove& t)
{
    CPlvListPos before = t.pos;
    if (t.pos._CaretPrev(true)) {
        if (t.Extending())
            return true;
        CPlvCtrl* ctrl = ObjectCtrlAt(t.pos);
        if (CPlvList* last = ctrl != nullptr ? ctrl->_GetLastList(0) : nullptr)
            return t.pos._SetCaretLocatable(true, last, t.stops);
        return true;
    }
    if (t.Extending())
        return false;
    CPlvCtrl* parent = before._GetList()->_GetParentCtrl();
    if (parent == nullptr)
        return false;
    if (CPlvList* prev = parent->_GetPrevList(before._GetList(), 0))
        return t.pos._SetCaretLocatable(true, prev, t.stops);
    return t.pos._SetCtrlPos(parent);
}

bool NextStopIntoCtrl(TextMove& t)
{
    if (!t.Extending()) {
        CPlvCtrl* ctrl = ObjectCtrlAt(t.pos);
        if (CPlvList* first = ctrl != nullptr ? ctrl->_GetFirstList(0) : nullptr)
            return t.pos._SetCaretLocatable(false, first, t.stops);
    }
    CPlvListPos before = t.pos;
    if (t.pos._CaretNext(true) || t.Extending())
        return !t.Extending() || t.pos != before;
    CPlvCtrl* parent = before._GetList()->_GetParentCtrl();
    if (parent == nullptr)
        return false;
    if (CPlvList* next = parent->_GetNextList(before._GetList(), 0))
        return t.pos._SetCaretLocatable(false, next, t.stops);
    return t.pos._SetCtrlPos(parent) && t.pos._CaretNextPos(true);
}

bool PrevWord(TextMove& t)
{
    return t.pos._PrevWord(false, t.stops);
}

bool NextWord(TextMove& t)
{
    return t.pos._NextWord(false, t.stops, (t.flags & 0x8) != 0);
}

bool WordBegin(TextMove& t)
{
    return t.pos._WordBegin(t.stops);
}

bool WordEnd(TextMove& t)
{
    return t.pos._WordEnd(t.stops);
}

// The list a whole-text jump lands in: with extension the list itself (a selection stays
// in its list), else its top-level list. A jump to a text's start notifies with 8, when
// extending only in top-level text.
CPlvList* JumpList(TextMove& t, CPlvList* list, bool toStart)
{
    if (list == nullptr)
        return nullptr;
    CPlvList* target = t.Extending() ? list : list->_GetTopLevelList();
    if (target == nullptr)
        target = list;
    if (toStart && (!t.Extending() || list->_IsTopLevelList()))
        t.notify = 8;
    return target;
}

bool MapTextStart(TextMove& t)
{
    CPlvRootNerve* root = t.marker != nullptr ? t.marker->_GetRootNerve() : nullptr;
    CPlvNeuron* head = root != nullptr ? root->_GetHeadNeuron() : nullptr;
    CPlvList* list = JumpList(t, head != nullptr ? head->_GetMainTextList() : nullptr, true);
    return list != nullptr && t.pos._SetCaretLocatable(false, list, t.stops);
}

// The working position's list, else the text of the caret's object.
CPlvList* CurrentText(TextMove& t)
{
    if (!t.pos._IsNull())
        return t.pos._GetList();
    CPlvTopicPos2 object = *t.range._GetTopicPos();
    object._SetCaretEndList();
    return object._GetListPos()._GetList();
}

bool TextStart(TextMove& t)
{
    CPlvList* list = JumpList(t, CurrentText(t), true);
    return list != nullptr && t.pos._SetCaretLocatable(false, list, t.stops);
}

bool TextEnd(TextMove& t)
{
    CPlvList* list = JumpList(t, CurrentText(t), false);
    return list != nullptr && t.pos._SetCaretLocatable(true, list, t.stops);
}

// The caret's line laid out first: its start, or its end shown at the line's end.
bool LineStart(TextMove& t)
{
    if (PlvListPosValidate(t.pos, t.marker, nullptr, nullptr, nullptr) == nullptr)
        return false;
    const CKwzPara* para = t.pos._GetPara();
    t.pos._Set(t.pos._GetList(), t.pos._GetPara(), para->_GetLineStart(para->_GetLineNo(t.pos._GetPos())));
    return Seek(t.pos, false, t.stops, true);
}

bool LineEnd(TextMove& t)
{
    if (PlvListPosValidate(t.pos, t.marker, nullptr, nullptr, nullptr) == nullptr)
        return false;
    const CKwzPara* para = t.pos._GetPara();
    const uint32_t line = para->_GetLineNo(t.pos._GetPos());
    const uint32_t end = line + 1 < para->_GetLineCount() ? para->_GetLineStart(line + 1) : t.pos._GetCaretEnd();
    t.pos._Set(t.pos._GetList(), t.pos._GetPara(), end);
    const bool sought = Seek(t.pos, true, t.stops, true);
    t.pos._SetCharEndAtLine(line);
    return sought;
}

bool ParaStart(TextMove& t)
{
    t.pos._Set(t.pos._GetList(), t.pos._GetPara(), t.pos._GetCaretBegin(t.stops));
    return Seek(t.pos, false, t.stops, true);
}

bool ParaEnd(TextMove& t)
{
    t.pos._Set(t.pos._GetList(), t.pos._GetPara(), t.pos._GetCaretEnd());
    return Seek(t.pos, true, t.stops, true);
}

bool NoMove(TextMove&)
{
    return false;
}

bool ListStart(TextMove& t)
{
    return t.pos._SetCaretLocatable(false, t.pos._GetList(), t.stops);
}

bool ListEnd(TextMove& t)
{
    return t.pos._SetCaretLocatable(true, t.pos._GetList(), t.stops);
}

bool PrevPara(TextMove& t)
{
    if (t.pos._CaretPrevPara(t.stops))
        return Seek(t.pos, true, t.stops, false);
    return ParaStart(t);
}

bool NextPara(TextMove& t)
{
    if (t.pos._CaretNextPara(t.stops))
        return Seek(t.pos, false, t.stops, false);
    return ParaEnd(t);
}

// The paragraph's start; from there, or with nothing editable before the caret in the
// paragraph, the previous paragraph's.
bool ParaStartOrPrev(TextMove& t)
{
    CPlvListPos before = t.pos;
    const bool editableBefore = before._CaretPrevPos(t.stops) && before._IsEditable();
    if (!editableBefore && !t.pos._IsHead())
        t.pos._Set(t.pos._GetList(), t.pos._GetPara()->_GetPrev(), 0);
    return ParaStart(t);
}

// Out of the list to the place of an enclosing control: the innermost, or the innermost
// lying in top-level text.
bool OutOfList(TextMove& t, bool toTopLevel)
{
    CPlvListPos chain[PLV_LISTCTRLCHAIN_MAX];
    const int count = t.pos._GetCtrlPosChain(chain, PLV_LISTCTRLCHAIN_INNER_FIRST);
    for (int i = 0; i < count; ++i) {
        if (toTopLevel && !chain[i]._GetList()->_IsTopLevelList())
            continue;
        t.range._CancelSelection(true);
        t.pos._Set(chain[i]);
        return true;
    }
    return !toTopLevel;
}

bool OutToCtrl(TextMove& t)
{
    return OutOfList(t, false);
}

bool OutToTopLevel(TextMove& t)
{
    return OutOfList(t, true);
}

bool LeaveText(TextMove& t)
{
    t.range._CancelSelection(true);
    if (t.range._GetEditMode() != PLV_EDITMODE_TEXT)
        return true;
    CPlvCtrl* owner = t.pos._IsNull() ? nullptr : t.pos._GetList()->_GetParentCtrl();
    if (owner == nullptr || owner->_GetOwnerNeuron() == nullptr)
        return false;
    t.range._SetEditMode(PLV_EDITMODE_TOPIC);
    return true;
}

bool LeaveObject(TextMove& t, bool afterDrawing)
{
    if (t.range._GetEditMode() != PLV_EDITMODE_TEXT)
        t.range._CancelSelection(true);
    if (t.pos._IsNull()) {
        const CPlvNervePos& nerve = t.range._GetTopicPos()->_GetNervePos();
        CPlvNeuron* topic = nerve._IsNull() ? nullptr : nerve._GetNeuron();
        CPlvList* main = topic != nullptr && nerve._GetIndex() != 0 ? topic->_GetMainTextList() : nullptr;
        if (main == nullptr)
            return false;
        t.pos._Set(main, main->_GetHeadPara(), 0);
        return true;
    }
    CPlvCtrl* parent = t.pos._GetList()->_GetParentCtrl();
    if (parent == nullptr)
        return false;
    t.range._CancelSelection(true);
    if (parent->_IsSomaComponent()) {
        if (t.range._GetEditMode() == PLV_EDITMODE_TEXT)
            t.range._SetEditMode(PLV_EDITMODE_TOPIC);
        return true;
    }
    if (afterDrawing && parent->_GetCtrlCh() == KWZ_CH_SHAPEOBJ) {
        t.pos._SetCtrlPos(parent);
        auto* drawing = dynamic_cast<CPlvTextCtrl*>(parent);
        if (drawing == nullptr || !drawing->_IsInline())
            t.pos._CaretNextPos(true);
    } else if (t.range._HasRefPoint(0)) {
        t.pos._Set(t.range._GetRefPoint(0)._GetListPos());
        t.range._ClearRefPoint(0);
    } else {
        t.pos._SetCtrlPosLevel(parent, PLV_CTRLPOSLEVEL_TOPLEVEL);
    }
    t.pos._AdjustCaretPos(false);
    return true;
}

bool LeaveObjectInPlace(TextMove& t)
{
    return LeaveObject(t, false);
}

bool LeaveObjectAfterDrawing(TextMove& t)
{
    return LeaveObject(t, true);
}

// The pointer leaves a hover mark on the topic it rests on; a command that moves the
// caret off that topic takes the mark away, so that only the caret's topic looks picked.
void UnhoverTopic(IPlvView* view, CPlvNeuron* topic)
{
    IPresentCanvas* canvas = view != nullptr ? view->GetCanvas() : nullptr;
    CPlvDiagrams* diagrams = canvas != nullptr && topic != nullptr ? topic->_GetDiagrams() : nullptr;
    IPresentObject* shown = diagrams != nullptr ? diagrams->_GetDiagram(0) : nullptr;
    if (shown != nullptr && canvas->IsHovered(shown))
        canvas->SetHovered(shown, false);
}

// By command, from PLV_TEXTCARET_FIRST.
constexpr std::array<TextCaretMove, PLV_TEXTCARET_LAST - PLV_TEXTCARET_FIRST + 1> kTextMoves{{
    {-1, true, PrevStop},                 // 33664
    {+1, true, NextStop},                 // 33665
    {-2, true, PrevStopSeek},             // 33666
    {+2, true, NextStopSeek},             // 33667
    {-2, true, PrevStopIntoCtrl},         // 33668
    {+2, true, NextStopIntoCtrl},         // 33669
    {-1, true, PrevWord},                 // 33670
    {+1, true, NextWord},                 // 33671
    {-1, true, WordBegin},                // 33672
    {+1, true, WordEnd},                  // 33673
    {0, false, MapTextStart},             // 33674
    {0, false, TextEnd},                  // 33675
    {-2, true, LineStart},                // 33676
    {+2, true, LineEnd},                  // 33677
    {-2, true, ParaStart},                // 33678
    {+2, true, ParaEnd},                  // 33679
    {-2, false, NoMove},                  // 33680
    {+2, false, NoMove},                  // 33681
    {0, true, ListStart},                 // 33682
    {0, true, ListEnd},                   // 33683
    {0, false, TextStart},                // 33684
    {0, false, TextEnd},                  // 33685
    {-2, true, PrevPara},                 // 33686
    {+2, true, NextPara},                 // 33687
    {-2, true, ParaStartOrPrev},          // 33688
    {-2, false, NoMove},                  // 33689
    {+2, false, NoMove},                  // 33690
    {0, true, OutToCtrl},                 // 33691
    {0, true, OutToTopLevel},             // 33692
    {0, true, OutToCtrl},                 // 33693
    {0, false, LeaveText},                // 33694
    {0, false, LeaveObjectInPlace},       // 33695
    {0, false, LeaveObjectAfterDrawing},  // 33696
}};

}  // namespace

bool CPlvRange::_RunTopicMove(int kind, int arg, CPlvTopicPos2& pos)
{
    switch (kind) {
        case PLVTOPICMOVE_CENTRAL: return PlvTopicPos2CaretCentral(pos);
        case PLVTOPICMOVE_PARENT: return PlvTopicPos2CaretParent(pos);
        case PLVTOPICMOVE_CHILD: return PlvTopicPos2CaretChild(pos, arg);
        case PLVTOPICMOVE_SIBLING_PREV: return PlvTopicPos2CaretSiblingPrev(pos);
        case PLVTOPICMOVE_SIBLING_NEXT_LEVEL: return PlvTopicPos2CaretSiblingNextLevel(pos);
        case PLVTOPICMOVE_SIBLING_PREV_LEVEL: return PlvTopicPos2CaretSiblingPrevLevel(pos);
        case PLVTOPICMOVE_SIBLING_BEGIN: return PlvTopicPos2CaretSiblingBegin(pos);
        case PLVTOPICMOVE_SIBLING_END: return PlvTopicPos2CaretSiblingEnd(pos);
        case PLVTOPICMOVE_PREV: return PlvTopicPos2CaretPrev(pos);
        case PLVTOPICMOVE_NEXT: return PlvTopicPos2CaretNext(pos);
        case PLVTOPICMOVE_PREV_POS: return StepItem(pos, false);
        case PLVTOPICMOVE_NEXT_POS: return StepItem(pos, true);
        default: return false;
    }
}

bool CPlvRange::_BeginTopicCaretMove(uint32_t flags)
{
    const uint32_t mode = _GetSelectionMode();
    const bool extend =
        (mode == 0 || (mode & 0xF) == PLV_SELKIND_TOPIC) && ((flags & 1) != 0 || (mode & PLVRANGE_SELMODE_BLOCK) != 0);
    if (mode == 0 && extend) {
        _AddNeuronSel(_GetNeuron());
    } else if (mode != 0 && !extend) {
        if ((mode & 0xF) == PLV_SELKIND_TEXT && m_caret._GetListPos()._IsNull())
            m_caret._SetCaretBeginList();
        _CancelSelection(true);
    }
    return extend;
}

bool CPlvRange::_EndTopicCaretMove(bool extend, const CPlvTopicPos2& pos, uint32_t notify)
{
    _SetCaretPos(extend && _GetSelKind() == PLV_SELKIND_TOPIC, &pos, notify);
    if (IPlvView* view = _GetMarkView())
        _UpdateCaretFocus(view);
    return true;
}

bool CPlvRange::_MoveTopicCaret(uint32_t flags, uint32_t id)
{
    if (id < PLV_TOPICCARET_FIRST || id > PLV_TOPICCARET_LAST)
        return false;
    const TopicCaretMove& move = kTopicMoves[id - PLV_TOPICCARET_FIRST];
    const bool extend = _BeginTopicCaretMove(flags);
    CPlvTopicPos2 pos = m_caret;
    if (!_RunTopicMove(move.kind, move.arg, pos))
        return false;
    UnhoverTopic(_GetMarkView(), _GetNeuron());
    return _EndTopicCaretMove(extend, pos, 1);
}

bool CPlvRange::_BeginTextCaretMove(uint32_t& flags, int direction)
{
    const uint32_t mode = _GetSelectionMode();
    bool extend = (flags & 1) != 0;
    if (mode != 0 && (mode & 0xF) != PLV_SELKIND_TEXT)
        extend = false;
    if ((mode & PLVRANGE_SELMODE_BLOCK) != 0)
        extend = true;
    if (mode != 0 && !extend) {
        // A left move starts from the selection's edge before the caret, a right move
        // from the edge after it. Only a text selection in text editing has that edge; in
        // any other state the selection is dropped and the move starts from the caret.
        CPlvTextSelMan* text = _GetEditMode() == PLV_EDITMODE_TEXT ? _GetTextSelMan(false) : nullptr;
        if (text != nullptr && direction != 0 && !m_caret._GetListPos()._IsNull()) {
            CPlvListPos2 edge;
            edge._Set(text->_GetSelPos());
            const CPlvListPos& caret = m_caret._GetListPos();
            if (!edge._IsNull() && (direction < 0 ? edge < caret : caret < edge))
                _SetListPos(&edge, 1);
        }
        _CancelSelection(true);
    } else if (mode == 0 && extend) {
        _BeginTextSelection(PLV_SELKIND_TEXT);
    }
    flags = extend ? flags | 1 : flags & ~1u;
    return extend;
}

bool CPlvRange::_EndTextCaretMove(uint32_t flags, CPlvListPos2& pos, uint32_t notify, int direction, bool stops)
{
    const bool extension = (flags & 1) != 0 && _GetSelKind() == PLV_SELKIND_TEXT;
    CPlvRootNerve* root = m_marker != nullptr ? m_marker->_GetRootNerve() : nullptr;
    if (root != nullptr && root->_UpdateLinkIfDirty() && !pos._IsNull()) {
        if ((direction == -1 || direction == 1) && !pos._IsEditable())
            pos._MakeLocatable(direction < 0, stops, false);
        if (extension && !m_caret._GetListPos()._ClipToEditable(_GetSelectionMode(), pos, true))
            return false;
    }
    _SetListPosEx(extension, &pos, notify);
    return true;
}

bool CPlvRange::_MoveTextCaret(uint32_t flags, uint32_t id)
{
    if (id < PLV_TEXTCARET_FIRST || id > PLV_TEXTCARET_LAST)
        return false;
    const TextCaretMove& move = kTextMoves[id - PLV_TEXTCARET_FIRST];
    _BeginTextCaretMove(flags, move.direction);
    CPlvListPos2 pos = m_caret._GetListPos();
    pos._SetCharEnd(false);
    if (move.needsList && pos._IsNull())
        return false;
    uint32_t notify = 1;
    TextMove t{*this, m_marker, flags, pos, notify, m_marker == nullptr || m_marker->_GetMoveOnCtrl(flags)};
    if (!move.move(t))
        return false;
    return _EndTextCaretMove(flags, pos, notify, move.direction, t.stops);
}
