// Runs of whole paragraphs taken out of a list and put back.
#include "engine/undo/text/CPlvUndoItemInsDelList.h"

#include <new>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

// Paragraphs still held here are in no list, so nothing else will destroy them. Their controls are
// released first, through the context of the container remembered when the run was taken out.
CPlvUndoItemInsDelList::~CPlvUndoItemInsDelList()
{
    CPlvRootNerveCtx* ctx = m_root != nullptr ? m_root->_GetRootNerveCtx() : nullptr;
    for (CKwzPara* para : m_held) {
        static_cast<CPlvPara*>(para)->_ReleaseCtrls(ctx, 0, para->_GetCharCount());
        delete para;
    }
}

bool CPlvUndoItemInsDelList::_Init(IPlvMarker* marker, bool insertion, CPlvList* list, CKwzPara* first, uint32_t count)
{
    if (marker == nullptr || list == nullptr || first == nullptr || count == 0)
        return false;
    m_flags = insertion ? kInsert : 0;
    m_count = count;
    // The place is the paragraph before the run, or the run's own first paragraph when
    // the run starts the list.
    const bool atHead = first == list->_GetHeadPara();
    if (atHead)
        m_flags |= kAtHead;
    // Saved before the run is detached, while the paragraph before it can still be reached through
    // its links.
    PlvSaveTextPos(CPlvListPos(list, atHead ? first : first->_GetPrev(), 0), _GetPos());
    // An inserted run is already in the list and stays there, so only its place and count are
    // recorded. A deletion is carried out here, as part of recording it.
    return insertion || _DetachParas(static_cast<CPlvMarker*>(marker), list, first);
}

bool CPlvUndoItemInsDelList::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName(_IsInsertion() ? "ENGINE_IDS_UNDO_ITEM_INSERT_PARA" : "ENGINE_IDS_UNDO_ITEM_DELETE_PARA",
                           buffer, capacity);
}

bool CPlvUndoItemInsDelList::_DetachParas(CPlvMarker* marker, CPlvList* list, CKwzPara* first)
{
    // The list keeps at least one paragraph, and the run must lie in it.
    if (m_count >= list->_GetParaCount())
        return false;
    CKwzPara* para = first;
    for (uint32_t k = 1; k < m_count; ++k) {
        para = para->_GetNext();
        // The paragraphs are linked in a ring, so reaching the head means the run went past the
        // end. In a list of 5, a run of 3 from the fourth paragraph meets the head on the second
        // step and is refused.
        if (para == list->_GetHeadPara())
            return false;
    }
    try {
        // Room is reserved before the list is touched, so the push_back calls below cannot run out
        // of memory with a paragraph already unlinked and held by nobody.
        m_held.reserve(m_count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    marker->_SendAdjusting(PLVTEXTADJUST_PARAS_DELETED, CPlvListPos(list, first, 0), m_count);
    list->_InvalidateShapeObjects(first, para);
    m_root = marker->_GetRootNerve();
    para = first;
    for (uint32_t k = 0; k < m_count; ++k) {
        // The next link is read first because the paragraph is about to leave the list. The object
        // itself survives _DeletePara and goes into m_held.
        CKwzPara* next = para->_GetNext();
        marker->_DeletePara(list, para, false);
        m_held.push_back(para);
        para = next;
    }
    return true;
}

bool CPlvUndoItemInsDelList::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t)
{
    auto* controller = static_cast<CPlvMarker*>(marker);
    if (pos._GetPara() == nullptr)
        return false;
    // Undoing an insertion and redoing a deletion both take the run out; the other two cases put
    // it back.
    return undo == _IsInsertion() ? _RemoveParas(controller, pos) : _InsertParas(pos);
}

bool CPlvUndoItemInsDelList::_RemoveParas(CPlvMarker* marker, CPlvListPos2& pos)
{
    // A filled m_held means the run is already out of the list, so a second removal is refused.
    if (!m_held.empty())
        return false;
    CPlvList* list = pos._GetList();
    const bool atHead = (m_flags & kAtHead) != 0;
    CKwzPara* first = atHead ? pos._GetPara() : pos._GetPara()->_GetNext();
    // In the ring, the paragraph after the last one is the head, so meeting it means nothing
    // follows the saved place.
    if (!atHead && first == list->_GetHeadPara())
        return false;
    pos._InvalidatePos(nullptr, true);
    if (!_DetachParas(marker, list, first))
        return false;
    // When the run started the list, the position still refers to a paragraph the item now holds,
    // so it must be set anew on what remains.
    if (atHead)
        pos._SetCaretBegin(list);
    else
        pos._CaretNextPara(marker->_GetMoveOnCtrl(0));
    return true;
}

bool CPlvUndoItemInsDelList::_InsertParas(CPlvListPos2& pos)
{
    if (m_held.size() != m_count)
        return false;
    CPlvList* list = pos._GetList();
    const bool atHead = (m_flags & kAtHead) != 0;
    pos._InvalidatePos(nullptr, true);
    CPlvRootNerveCtx* ctx = list->_GetRootNerveCtxSafe();
    // A null predecessor puts the first paragraph at the start of the list. Each later one goes
    // after the one just inserted, which keeps the saved order.
    CKwzPara* after = atHead ? nullptr : pos._GetPara();
    for (CKwzPara* para : m_held) {
        list->_InsertPara(ctx, after, para);
        // A column break lays the columns out again from the paragraph before it.
        if (para->_HasBreak(PLVPARABREAK_COLUMN))
            list->_SetParaBreak(para, para->_GetBreak(), true);
        after = para;
    }
    // The list owns the paragraphs again, so the item must forget them or its destructor would
    // destroy live text.
    m_held.clear();
    pos._Set(list, after, 0);
    return true;
}
