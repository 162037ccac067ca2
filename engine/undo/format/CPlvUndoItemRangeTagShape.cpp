/*
 * Saves the tags of one kind for each paragraph in a text span, then restores them on undo or
 * applies the new value again on redo. _Init fills m_saves in list order, and _UndoRedoText
 * matches those saves to paragraphs by their index from the caret. Both directions first check the
 * whole span.
 */
#include "engine/undo/format/CPlvUndoItemRangeTagShape.h"

#include "engine/edit/CPlvRangeTagShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CKwzParaPos.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/format/PlvFormatSpan.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

bool CPlvUndoItemRangeTagShape::_Init(IPlvMarker*, const CPlvListPos& from, const CKwzParaPos& to,
                                      const CPlvRangeTagShapeCtx& context)
{
    // The kind must be known before the saves are made, because the lambda below reads m_kind for
    // each paragraph.
    m_kind = context._GetRangeTagType();
    PlvRecordTextPos(from, _GetPos());
    // Only the offset of the end is kept; redo joins it to the last paragraph found by the walk.
    m_end = to._GetPos();
    if (!m_context._Assign(context))
        return false;
    m_paraCount = PlvSaveSpanParas(from, to._GetPara(), m_saves, [this](CPlvRangeTagShapeSave& save, CKwzPara* para) {
        return save._Save(para, m_kind);
    });
    return m_paraCount != 0;
}

bool CPlvUndoItemRangeTagShape::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t)
{
    CKwzPara* last = nullptr;
    // All paragraphs are checked before one is touched, so a mismatch in the third does not leave
    // the first two restored.
    if (!PlvWalkSpanParas(
            caret, m_paraCount,
            [this](CKwzPara* para, int32_t i) { return m_saves[static_cast<std::size_t>(i)]._Check(para); }, &last))
        return false;
    caret._InvalidatePos(nullptr, true);
    if (undo)
        return PlvWalkSpanParas(
            caret, m_paraCount,
            [this](CKwzPara* para, int32_t i) { return m_saves[static_cast<std::size_t>(i)]._Restore(para, m_kind); },
            nullptr);
    auto* handler = dynamic_cast<CPlvRangeTagShapeHandler*>(marker->_GetRangeTagShapeHandler(m_kind));
    return handler != nullptr && handler->_SetRangeTagShape(caret, CKwzParaPos(last, m_end), m_context);
}

bool CPlvUndoItemRangeTagShape::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_CHANGE_MARK_PROPERTY", buffer, capacity);
}
