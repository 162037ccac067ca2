// Pasting into text: the source controller's selected text (or the whole text of its
// list) copied paragraph by paragraph at the caret, optionally into a new topic made
// first; a block selection pasted line by line at one horizontal position; and the
// source's topics pasted as text, one paragraph per topic.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvFieldCtrlList.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/select/PlvListPosValidate.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvTextUndoItems.h"
#include "foundation/CKwzComPtr.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Paste flags: the paste and drag modes, an empty range still pasted, the paste kind.
constexpr uint32_t kModePaste = 0x2;
constexpr uint32_t kModeDrag = 0x8;
constexpr uint32_t kPictureFlag = 0x200;
constexpr uint32_t kPasteEmpty = 0x40;
constexpr uint32_t kKindShift = 16;
constexpr uint32_t kKindMask = 0xFu << kKindShift;
constexpr uint32_t kKindTopicsAsText = 4;
// A run pasted as one of many (topics as text, or a caller's runs): when it brings no
// control, the map's control links and field numbers are brought up to date once after
// the last run instead of after each, which walked the whole map once per run.
constexpr uint32_t kBatchedRun = PLV_PASTE_BATCHED_RUN;
// The topic set whose item gives a new topic the master of pasted topics.
constexpr uint32_t kItemPastedMaster = 0x401E;
constexpr uint32_t kNotifyMove = 1;
constexpr uint32_t kTopicSel = 6;
// The fill before a block line is counted in half character heights; a shape without
// a height counts this.
constexpr int64_t kDefaultHalfHeight = 500;

// The root context's paste mode for the flags: 1 dragging, 2 pasting, else as it was.
void SetPasteMode(CPlvRootNerveCtx* ctx, uint32_t flags)
{
    if (ctx == nullptr)
        return;
    if ((flags & kModeDrag) != 0)
        ctx->_SetPasteMode(1);
    else if ((flags & kModePaste) != 0)
        ctx->_SetPasteMode(2);
}

// Whether the paragraphs from first to last hold a control of the map's links or a field.
bool HoldsLinkedCells(const CKwzPara* first, const CKwzPara* last)
{
    for (const CKwzPara* para = first;; para = para->_GetNext()) {
        if (para->_CtrlExistMask(KWZ_CTRLMASK_LINKED) != 0)
            return true;
        if (para == last)
            return false;
    }
}

// The flags for one run: a batched run that brings controls is not batched.
uint32_t RunFlags(uint32_t flags, const CPlvListPos& begin, const CPlvListPos& end)
{
    if ((flags & kBatchedRun) != 0 && HoldsLinkedCells(begin._GetPara(), end._GetPara()))
        return flags & ~kBatchedRun;
    return flags;
}

// The first cell of a laid-out line of the paragraph; 0 for a line not laid out.
uint32_t LineStart(const CKwzPara* para, uint32_t line)
{
    if (line >= para->_GetLineCount())
        return 0;
    const uint32_t start = para->_GetLineStart(line);
    return start < para->_GetCharCount() ? start : 0;
}

// One line down: the start of the next laid-out line of the paragraph (by line), else of
// the next paragraph; false at the list's last paragraph (its last line, by line).
bool LineDown(CPlvListPos& walker, bool byLine)
{
    CKwzPara* para = walker._GetPara();
    if (byLine) {
        const uint32_t line = para->_GetLineNo(walker._GetPos());
        if (line + 1 < para->_GetLineCount()) {
            walker._SetPos(LineStart(para, line + 1));
            return true;
        }
    }
    if (walker._IsLast())
        return false;
    walker._Set(walker._GetList(), para->_GetNext(), 0);
    return true;
}

// One line up: the start of the previous line of the paragraph, else of the previous
// paragraph's last line; index 0 in the list's first paragraph.
void LineUp(CPlvListPos& walker)
{
    CKwzPara* para = walker._GetPara();
    const uint32_t line = para->_GetLineNo(walker._GetPos());
    if (line > 0 && line < para->_GetLineCount()) {
        walker._SetPos(LineStart(para, line - 1));
        return;
    }
    if (walker._IsHead()) {
        walker._SetPos(0);
        return;
    }
    CKwzPara* prev = para->_GetPrev();
    const uint32_t lines = prev->_GetLineCount();
    walker._Set(walker._GetList(), prev, lines > 0 ? LineStart(prev, lines - 1) : 0);
}

// Whether every cell before the paragraph's end belongs to an inline shape object.
bool HoldsOnlyShapes(const CKwzPara* para)
{
    const uint32_t end = para->_GetCharCount() - 1;
    for (uint32_t i = 0; i < end; i += KwzCellGroupSize(para->_GetChar(i)))
        if (para->_GetChar(i) != KWZ_CH_SHAPEOBJ)
            return false;
    return end > 0;
}

// The topics below node in pre-order, by one explicit walk.
std::vector<CPlvNeuron*> DescendantsInOrder(CPlvNeuron* node)
{
    std::vector<CPlvNeuron*> order;
    std::vector<CPlvNeuron*> pending;
    for (CPlvNeuron* child = node->_GetChildNeuron(0); child != nullptr; child = child->_GetSiblingNextNeuron())
        pending.push_back(child);
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        CPlvNeuron* topic = pending.back();
        pending.pop_back();
        order.push_back(topic);
        const size_t mark = pending.size();
        for (CPlvNeuron* child = topic->_GetChildNeuron(0); child != nullptr; child = child->_GetSiblingNextNeuron())
            pending.push_back(child);
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end());
    }
    return order;
}

}  // namespace

bool CPlvMarker::_PasteIntoText(uint32_t flags, CPlvMarker* source)
{
    if (source == nullptr)
        return false;
    const uint32_t kind = (flags & kKindMask) >> kKindShift;
    // Only plain text runs may be batched by the caller: the others finish themselves.
    if (kind != 0)
        flags &= ~kBatchedRun;
    if (kind >= 1 && kind <= 3) {
        CKwzParameterSet set;
        set = KwzCreateParameterSet(PLVSET_TOPIC);
        const int insertion = kind == 1 ? PLV_INSERTTOPIC_FLOATING : PLV_INSERTTOPIC_CALLOUT;
        if (set.IsEmpty() || !set.SetInt(kItemPastedMaster, KWZ_PARAM_INT8, 1) ||
            !_InsertTopic(1, insertion, set.GetInterface()) || !_InsertTopic(0, insertion, set.GetInterface()))
            return false;
        return _PasteText(flags, source);
    }
    if (kind == kKindTopicsAsText)
        return _PasteTopicsAsText(flags, source);
    return _PasteText(flags, source);
}

bool CPlvMarker::_PasteText(uint32_t flags, CPlvMarker* source)
{
    if ((source->_GetMarkerFlags() & PLV_MARKER_FLAG_BLOCK) != 0)
        return _PasteBlock(flags, source);
    CPlvListPos2 target;
    target._Set(static_cast<const CPlvListPos&>(*m_range._GetPos()));
    if (target._IsNull())
        return false;
    CPlvRange& from = source->m_range;
    if (from._GetSelectionMode() != 0) {
        CPlvSelMan* manager = from._GetSelMan(0);
        const int32_t count = manager != nullptr ? manager->_GetItemCount() : 0;
        for (int32_t i = 0; i < count; ++i) {
            PLVTEXTSEL selection;
            if (!manager->_GetTextSel(i, &selection))
                return false;
            const bool backwards = selection.end < selection.start;
            const CPlvListPos& begin = backwards ? selection.end : selection.start;
            const CPlvListPos& end = backwards ? selection.start : selection.end;
            if ((from._GetSelectionMode() & PLV_SELKIND_MASK) == PLV_SELKIND_TEXT &&
                !_PasteColDef(flags, &target, source, selection))
                return false;
            if (!_PasteTextRange(RunFlags(flags, begin, end), &target, source, begin, end))
                return false;
        }
    } else {
        CPlvList* list = source->_GetTopLevelList();
        if (list == nullptr)
            return false;
        CPlvListPos begin;
        begin._SetBufBegin(list);
        CPlvListPos end;
        end._SetEndPos(list);
        if (begin._IsNull() || end._IsNull() || !_PasteColDef(flags, &target, source, PLVTEXTSEL{begin, end}))
            return false;
        const uint32_t run = RunFlags(flags, begin, end);
        if (!_PasteTextRange(run, &target, source, begin, end))
            return false;
        if ((run & kBatchedRun) == 0)
            _RefreshCtrlLinks();
    }
    m_range._SetListPos(&target, kNotifyMove);
    return true;
}

bool CPlvMarker::_PasteBlock(uint32_t flags, CPlvMarker* source)
{
    CPlvList* from = source->_GetTopLevelList();
    if (from == nullptr || from->_GetHeadPara() == nullptr)
        return false;
    const uint32_t count = from->_GetParaCount();
    const int32_t x = m_range._GetCaretOffsetX();
    if (!_PrepareBlockLines(count, true))
        return false;
    CPlvListPos walker = *m_range._GetPos();
    if (walker._GetList() == nullptr)
        return false;
    for (uint32_t i = 1; i < count; ++i)
        if (!LineDown(walker, true))
            break;
    // From the last source paragraph up, each on the line above the one before; the
    // lowest and the highest target paragraph bound the fields to repair.
    CKwzPara* lowest = walker._GetPara();
    CKwzPara* highest = lowest;
    CKwzPara* para = from->_GetLastPara();
    for (uint32_t i = 0; i < count; ++i) {
        highest = walker._GetPara();
        if (!_PasteBlockLine(flags, &walker, x, para, para->_GetBufBegin(), para->_GetCharCount() - 1))
            return false;
        if (para == from->_GetHeadPara())
            break;
        LineUp(walker);
        para = para->_GetPrev();
    }
    walker._InvalidatePos(nullptr, true);
    _RepairFields(walker._GetList(), highest, lowest);
    _RefreshCtrlLinks();
    return true;
}

bool CPlvMarker::_PrepareBlockLines(uint32_t count, bool byLine)
{
    CPlvListPos2 saved;
    saved._Set(static_cast<const CPlvListPos&>(*m_range._GetPos()));
    if (saved._IsNull())
        return false;
    CPlvListPos walker = saved;
    for (uint32_t i = 1; i < count; ++i) {
        if (LineDown(walker, byLine))
            continue;
        // Past the last paragraph: a new empty one split off its end.
        CKwzPara* last = walker._GetPara();
        CPlvListPos end(walker._GetList(), last, last->_GetCharCount() - 1);
        if (!_SplitPara(&end, false))
            return false;
        walker._Set(walker._GetList(), last->_GetNext(), 0);
    }
    walker._SetPos(walker._GetPara()->_GetCharCount() - 1);
    if (PlvListPosValidate(walker, this, nullptr, nullptr, nullptr) == nullptr)
        return false;
    if (*m_range._GetPos() != saved)
        m_range._SetListPos(&saved, kNotifyMove);
    return true;
}

bool CPlvMarker::_PasteBlockLine(uint32_t flags, CPlvListPos* pos, int32_t x, CKwzPara* source, uint32_t begin,
                                 uint32_t end)
{
    CPlvRootNerveCtx* ctx = m_root != nullptr ? m_root->_GetRootNerveCtx() : nullptr;
    auto* para = static_cast<CPlvPara*>(pos->_GetPara());
    CPlvList* list = pos->_GetList();
    if (ctx == nullptr || para == nullptr || list == nullptr || end < begin)
        return false;
    SetPasteMode(ctx, flags);
    const auto fail = [&] {
        ctx->_SetPasteMode(0);
        return false;
    };
    const bool keepLayout = (flags & kModePaste) != 0;
    const uint32_t length = end - begin;
    const uint32_t line = keepLayout ? para->_GetLineNo(pos->_GetPos()) : 0;
    int64_t fill = 0;
    if (x == -1 || para->_IsAlignRequired(line)) {
        pos->_SetPos(0);
        pos->_AdjustCaretPos(_GetMoveOnCtrl(0));
    } else {
        // Only the caret stops the list lets be edited count.
        CPlvListPos2 probe;
        probe._Set(*pos);
        if (probe._HitTestLine(nullptr, line, x, true) >= 1) {
            const IKwzCharShape* shape = para->_GetCharShape(probe._GetPos());
            int64_t half = shape != nullptr ? shape->_GetHeight() / 2 : 0;
            if (half == 0)
                half = kDefaultHalfHeight;
            fill = std::max<int64_t>(0, (int64_t{x} - probe._GetCaretHorzPos() + half / 2) / half);
        }
        pos->_SetPos(probe._GetPos());
    }
    const int64_t cells = fill + length;
    if (cells > int64_t{UINT32_MAX} - para->_GetCharCount())
        return fail();
    if (cells == 0) {
        ctx->_SetPasteMode(0);
        return true;
    }
    const bool opened = keepLayout ? ___AdjInsertTextBuf(*pos, static_cast<uint32_t>(cells))
                                   : _AdjInsertTextBuf(*pos, static_cast<uint32_t>(cells));
    if (!opened)
        return fail();
    const uint32_t at = pos->_GetPos() + static_cast<uint32_t>(fill);
    IPlvUndoManager* undo = _GetUndoManager();
    if (length > 0) {
        const uint32_t copy = KWZ_COPYTEXT_NOTAGS | (keepLayout ? KWZ_COPYTEXT_KEEPLAYOUT : 0);
        if (!para->_CopyText(ctx, at, source, begin, length, copy)) {
            if (undo != nullptr)
                undo->TrimSteps(-1);
            return fail();
        }
        list->_OnTextChanged(ctx, para, at, length, KWZ_TEXTCHANGE_WRITE);
    }
    // The spaces of the fill are recorded with the run, so that undo takes both back.
    if (undo != nullptr) {
        IPlvUndoItemInsDelText* item = PlvNewTextUndoItem(*undo, &PLVTEXTUNDOMAKER::newInsDelText);
        if (item == nullptr)
            return fail();
        if (!item->_Init(this, true, *pos, static_cast<uint32_t>(cells), nullptr)) {
            PlvDropUndoItem(*undo, item);
            return fail();
        }
        if (!undo->AddItem(item))
            return fail();
    }
    if (keepLayout) {
        CPlvFieldCtrlList fields(this);
        m_root->_RenumberFieldZOrder(fields);
    }
    ctx->_SetPasteMode(0);
    return true;
}

bool CPlvMarker::_PasteColDef(uint32_t flags, CPlvListPos* pos, CPlvMarker* source, const PLVTEXTSEL& range)
{
    flags &= ~kPictureFlag;
    CPlvList* target = pos->_GetList();
    CPlvList* from = range.start._GetList();
    if ((flags & (kModePaste | kModeDrag)) == 0 || target == nullptr || from == nullptr || !target->_IsEmpty() ||
        range.start == range.end || !range._IsListSel() ||
        ((flags & kModePaste) != 0 && (source->_GetMarkerFlags() & PLV_MARKER_FLAG_COLDEF) == 0))
        return true;
    uint32_t lead = 0;
    CPlvCtrl* definition = target->_ColumnPossible()
                               ? static_cast<CPlvPara*>(from->_GetHeadPara())->_FindLeadingCtrl(PLVCTRLID_COLDEF, lead)
                               : nullptr;
    if (definition == nullptr)
        return true;
    CPlvRootNerveCtx* ctx = m_root != nullptr ? m_root->_GetRootNerveCtx() : nullptr;
    CPlvCtrl* clone = definition->_Clone(ctx);
    if (clone == nullptr)
        return false;
    auto* head = static_cast<CPlvPara*>(target->_GetHeadPara());
    // A clone the text never took is the paste's to destroy.
    const auto discard = [&] {
        if (head->_GetCtrl(0) != clone) {
            clone->_ReleaseCtrl(ctx);
            delete clone;
        }
        return false;
    };
    uint32_t existing = 0;
    if (head->_FindLeadingCtrl(PLVCTRLID_COLDEF, existing) != nullptr) {
        CPlvListPos old(target, head, existing);
        if (!_DeleteTextBuf(&old, KWZ_CTRL_CHAR_UNITS))
            return discard();
    }
    CPlvListPos at(target, head, 0);
    if (!_InsertCtrlEx(&at, clone))
        return discard();
    if ((flags & kModePaste) == 0)
        m_flags = static_cast<uint16_t>(m_flags | PLV_MARKER_FLAG_COLDEF);
    pos->_Set(target, head, head->_GetBufBegin());
    return true;
}

void CPlvMarker::_FixPastedParas(uint32_t flags, CPlvList* list, CKwzPara* first, CKwzPara* last)
{
    // A paragraph of pasted pictures alone looks like the text it was pasted into.
    if (first == last && first != list->_GetHeadPara() && first->_GetCharCount() > 1 &&
        first->_CtrlExist(KWZ_CH_SHAPEOBJ) && HoldsOnlyShapes(first)) {
        CKwzPara* prev = first->_GetPrev();
        first->_SetCharShapeID(0, first->_GetCharCount(), prev->_GetCharShapeID(prev->_GetCharCount() - 1), true, true);
        list->_SetParaShapeID(first, static_cast<CPlvPara*>(prev)->_GetParaShapeID());
        first->_SetParaStyle(prev->_GetParaStyle());
    }
    // Shape objects placed against the page or the column of a map's text have neither
    // inside the text of an item or a shape: they flow with their paragraphs there. The
    // reset the reset flag asks for is nothing for the shape objects text holds.
    if ((flags & kModePaste) == 0 || list->_IsTopLevelList())
        return;
    for (CKwzPara* para = first;; para = para->_GetNext()) {
        for (uint32_t i = 0; i < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i))) {
            if (para->_GetChar(i) != KWZ_CH_SHAPEOBJ)
                continue;
            auto* object = dynamic_cast<CPlvShapeObject*>(static_cast<CPlvPara*>(para)->_GetCtrl(i));
            if (object == nullptr || object->_GetTreatAsChar())
                continue;
            if (object->_GetHorzRelTo() < PLVSO_HREL_COLUMN) {
                object->_SetHorzRelTo(PLVSO_HREL_COLUMN);
                object->_SetHorzOffset(0);
            }
            if (object->_GetVertRelTo() < PLVSO_VREL_PARA || !object->_GetFlowWithText()) {
                object->_SetVertRelTo(PLVSO_VREL_PARA);
                object->_SetVertOffset(0);
                object->_SetFlowWithText(true);
                object->_SetAllowOverlap(false);
            }
        }
        if (para == last || para->_GetNext() == list->_GetHeadPara())
            break;
    }
}

bool CPlvMarker::_PasteTextRange(uint32_t flags, CPlvListPos* pos, CPlvMarker* source, const CPlvListPos& begin,
                                 const CPlvListPos& end)
{
    flags &= ~kPictureFlag;
    if (begin == end && (flags & kPasteEmpty) == 0)
        return true;
    CPlvList* list = pos->_GetList();
    CPlvRootNerveCtx* ctx = m_root != nullptr ? m_root->_GetRootNerveCtx() : nullptr;
    if (list == nullptr || ctx == nullptr || begin._GetList() == nullptr)
        return false;
    const bool controls = (source->m_range._GetSelectionMode() & PLV_SELKIND_MASK) == PLV_SELKIND_CTRL;
    if (!controls)
        SetPasteMode(ctx, flags);
    const auto fail = [&] {
        ctx->_SetPasteMode(0);
        return false;
    };
    // Flag 0x40 at the very end of the text pastes after the last paragraph unsplit.
    const bool split = (flags & kPasteEmpty) == 0 || !pos->_IsLastParaCaretEnd();
    CKwzPara* before = pos->_GetPara();
    if (split) {
        if (!_SplitPara(pos, false))
            return fail();
        before = pos->_GetPara()->_GetPrev();
    }
    CKwzPara* last = before;
    if (!list->_CopyText(ctx, &last, begin._GetList(), begin._GetPara(), begin._GetPos(), end._GetPara(),
                         end._GetPos())) {
        if (IPlvUndoManager* undo = _GetUndoManager())
            undo->TrimSteps(-1);
        return fail();
    }
    CKwzPara* first = before->_GetNext();
    // A copied section's column definition stays with its source. Joined to a paragraph
    // that leads with a column definition of its own, a copied section start would take
    // that definition's place: the paragraph keeps it.
    uint32_t lead = 0;
    if ((first->_GetBreak() & KWZ_PARABREAK_COLUMNSECTION) != 0) {
        if (static_cast<CPlvPara*>(first)->_FindLeadingCtrl(PLVCTRLID_COLDEF, lead) != nullptr)
            list->_DeleteTextBuf(first, lead, KWZ_CTRL_CHAR_UNITS);
        if (static_cast<CPlvPara*>(before)->_FindLeadingCtrl(PLVCTRLID_COLDEF, lead) != nullptr)
            first->_SetBreak(static_cast<uint8_t>(first->_GetBreak() & ~KWZ_PARABREAK_COLUMNSECTION));
    }
    _RepairFields(list, first, last);
    _FixPastedParas(flags, list, first, last);
    if (!_RecordInsertParas(list, first, last)) {
        if (IPlvUndoManager* undo = _GetUndoManager())
            undo->TrimSteps(-1);
        return fail();
    }
    // The seams: the paragraph before the paste takes the first pasted one, the last
    // pasted one the rest of the split paragraph.
    const bool single = first == last;
    CPlvListPos seam(list, before, 0);
    if (!__LinkPara(&seam))
        return fail();
    if (single)
        last = before;
    if (split) {
        CPlvListPos rest(list, last, 0);
        if (!__LinkPara(&rest))
            return fail();
        *pos = rest;
    } else {
        pos->_Set(list, last, last->_GetCharCount() - 1);
    }
    if ((flags & (kModePaste | kBatchedRun)) == kModePaste && !controls) {
        CPlvFieldCtrlList fields(this);
        m_root->_RenumberFieldZOrder(fields);
    }
    ctx->_SetPasteMode(0);
    return true;
}

bool CPlvMarker::_PasteTopicsAsText(uint32_t flags, CPlvMarker* source)
{
    CKwzComPtr<IPlvMarker> held(source->_CreateChildMarker(), false);
    auto* child = static_cast<CPlvMarker*>(static_cast<IPlvMarker*>(held));
    if (child == nullptr)
        return false;
    const CPlvTopicPos2 saved = *m_range._GetTopicPos();
    std::vector<CPlvNeuron*> tops;
    if (source->m_range._GetSelCount() < 2) {
        CPlvNeuron* topic = source->m_range._GetNeuron();
        if (topic == nullptr)
            return false;
        tops.push_back(topic);
    } else {
        CPlvNeuronSelMan<6>* manager = child->m_range._GetNeuronSelMan(false);
        if (source->m_range._GetNeuronSelMan(false) == nullptr || manager == nullptr ||
            !manager->_SelectDuplicateSpecimen())
            return false;
        int32_t index = -1;
        void* cursor = child->m_range._GetFirstSel(&index, kTopicSel, true);
        PLVTOPICSEL piece;
        while (cursor != nullptr && child->m_range._GetNextSel(&index, &cursor, &piece, kTopicSel))
            if (CPlvNeuron* topic = piece.begin._GetNervePos()._GetNeuron())
                tops.push_back(topic);
        if (tops.empty())
            return false;
    }
    bool first = true;
    bool pasted = true;
    for (CPlvNeuron* top : tops) {
        if (top->_GetChildNeuron(0) == nullptr)
            continue;
        // One paragraph break between the runs of two selected topics, as between two
        // topics of one tree.
        const bool broken = first || _InsertBreak(false, 0, nullptr);
        first = false;
        if (!broken || !_PasteTopicTreeAsText(flags | kBatchedRun, child, top)) {
            pasted = false;
            break;
        }
    }
    // What the batched runs left: the links and field numbers as each run would have
    // left them, also when a run failed.
    _FinishBatchedTextPaste(first ? 0 : flags);
    if (!pasted)
        return false;
    _ResumeMapping();
    m_range._SetTopicPos(&saved, kNotifyMove);
    return true;
}

void CPlvMarker::_FinishBatchedTextPaste(uint32_t flags)
{
    _RefreshCtrlLinks();
    if ((flags & kModePaste) != 0) {
        CPlvFieldCtrlList fields(this);
        m_root->_RenumberFieldZOrder(fields);
    }
}

bool CPlvMarker::_PasteTopicTreeAsText(uint32_t flags, CPlvMarker* child, CPlvNeuron* node)
{
    // Every topic below the node is one paragraph: a break between any two of them and
    // none after the last.
    const std::vector<CPlvNeuron*> topics = DescendantsInOrder(node);
    for (size_t i = 0; i < topics.size(); ++i) {
        if (!child->_MoveToList(false, topics[i]->_GetMainSoma(), -1) || !_PasteText(flags, child))
            return false;
        if (i + 1 < topics.size() && !_InsertBreak(false, 0, nullptr))
            return false;
    }
    return true;
}
