/*
 * Records the shape ids of a run of paragraphs before a new format is applied, and puts either
 * state back. _Init stores the start position, the paragraph count and one id per paragraph in
 * list order. _UndoRedoText counts the same run off again from the caret, then undo writes the ids
 * back one by one while redo gives the whole run to the paragraph shape handler.
 */
#include "engine/undo/format/CPlvUndoItemParaShape.h"

#include <new>

#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/format/PlvFormatSpan.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

bool CPlvUndoItemParaShape::_Init(IPlvMarker*, CPlvList* list, CKwzPara* first, CKwzPara* last,
                                  const CPlvParaShapeCtx& context)
{
    const CPlvListPos from(list, first, 0);
    PlvRecordTextPos(from, _GetPos());
    if (!m_context._Assign(context))
        return false;
    // The run is kept as a count, not as a pointer to its last paragraph, so later steps must find
    // that paragraph again by walking.
    m_paraCount = PlvCountSpanParas(from, last);
    if (m_paraCount == 0)
        return false;
    try {
        // Reserving here keeps the emplace_back calls in the walk below from having to grow the
        // vector, which would happen outside this try block.
        m_ids.reserve(static_cast<std::size_t>(m_paraCount));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return PlvWalkSpanParas(
        from, m_paraCount,
        [this](CKwzPara* para, int32_t) {
            m_ids.emplace_back(static_cast<CPlvPara*>(para)->_GetParaShapeID());
            return true;
        },
        nullptr);
}

bool CPlvUndoItemParaShape::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t)
{
    // This first walk changes nothing: it proves that the list still has m_paraCount paragraphs
    // from the caret on and finds the last one, which redo needs.
    CKwzPara* last = nullptr;
    if (!PlvWalkSpanParas(
            caret, m_paraCount, [](CKwzPara*, int32_t) { return true; }, &last))
        return false;
    caret._InvalidatePos(nullptr, true);
    CPlvList* list = caret._GetList();
    if (undo)
        return PlvWalkSpanParas(
            caret, m_paraCount,
            [this, list](CKwzPara* para, int32_t i) {
                // Index i counts from the caret's paragraph just as in _Init, so the third
                // paragraph of the run gets m_ids[2].
                list->_SetParaShapeID(para, m_ids[static_cast<std::size_t>(i)]);
                return true;
            },
            nullptr);
    auto* handler = dynamic_cast<CPlvParaShapeHandler*>(marker->_GetParaShapeHandler());
    return handler != nullptr && handler->_SetParaShape(list, caret._GetPara(), last, m_context);
}

bool CPlvUndoItemParaShape::_ChangesNothing(IPlvMarker* marker)
{
    CPlvListPos2 from;
    if (marker == nullptr || !_GetPos(marker, from, true) || from._IsNull())
        return false;
    // The walk stops at the first paragraph whose id differs from the saved one, so true means
    // that the full run matches; a list that is now too short also answers false.
    return PlvWalkSpanParas(
        from, m_paraCount,
        [this](CKwzPara* para, int32_t i) {
            return static_cast<CPlvPara*>(para)->_GetParaShapeID() == m_ids[static_cast<std::size_t>(i)];
        },
        nullptr);
}

bool CPlvUndoItemParaShape::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_CHANGE_PARA_PROPERTY", buffer, capacity);
}
