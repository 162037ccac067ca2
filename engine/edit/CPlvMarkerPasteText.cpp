// Pasting into text: the source controller's selected text (or the whole text of its
// list) copied paragraph by paragraph at the caret, optionally into a new topic made
// first, and the source's topics pasted as text, one paragraph per topic.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvFieldCtrlList.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/CPlvNeuronSelMan.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/IPlvUndoManager.h"
#include "foundation/CKwzComPtr.h"
#include "params/CKwzParameterSet.h"

namespace {

// Paste flags: the paste and drag modes, an empty range still pasted, the paste kind.
constexpr uint32_t kModePaste = 0x2;
constexpr uint32_t kModeDrag = 0x8;
constexpr uint32_t kPictureFlag = 0x200;
constexpr uint32_t kPasteEmpty = 0x40;
constexpr uint32_t kKindShift = 16;
constexpr uint32_t kKindMask = 0xFu << kKindShift;
constexpr uint32_t kKindTopicsAsText = 4;
// The topic set whose item gives a new topic the master of pasted topics.
constexpr uint32_t kTopicSet = 538;
constexpr uint32_t kItemPastedMaster = 0x401E;
constexpr uint32_t kNotifyMove = 1;
constexpr uint32_t kTopicSel = 6;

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
    if (kind >= 1 && kind <= 3) {
        CKwzParameterSet set;
        set = KwzCreateParameterSet(kTopicSet);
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
    // A block selection goes line by line, which this controller does not paste.
    if ((source->_GetMarkerFlags() & PLV_MARKER_FLAG_BLOCK) != 0)
        return false;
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
            if (!_PasteTextRange(flags, &target, source, begin, end))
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
        if (begin._IsNull() || end._IsNull() || !_PasteTextRange(flags, &target, source, begin, end))
            return false;
        _RefreshCtrlLinks();
    }
    m_range._SetListPos(&target, kNotifyMove);
    return true;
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
    // A copied section's column definition stays with its source.
    uint32_t lead = 0;
    if ((first->_GetBreak() & KWZ_PARABREAK_COLUMNSECTION) != 0 &&
        static_cast<CPlvPara*>(first)->_FindLeadingCtrl(PLVCTRLID_COLDEF, lead) != nullptr)
        list->_DeleteTextBuf(first, lead, KWZ_CTRL_CHAR_UNITS);
    _RepairFields(list, first, last);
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
    if ((flags & kModePaste) != 0 && !controls) {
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
    for (CPlvNeuron* top : tops) {
        if (top->_GetChildNeuron(0) == nullptr)
            continue;
        // One paragraph break between the runs of two selected topics, as between two
        // topics of one tree.
        if (!first && !_InsertBreak(false, 0, nullptr))
            return false;
        if (!_PasteTopicTreeAsText(flags, child, top))
            return false;
        first = false;
    }
    _ResumeMapping();
    m_range._SetTopicPos(&saved, kNotifyMove);
    return true;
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
