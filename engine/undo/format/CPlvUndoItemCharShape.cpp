/*
 * Saves the character runs of each paragraph in a span before formatting, restores them on undo
 * and formats the span afresh on redo. _Init must therefore run before the formatting is applied.
 * Saves are matched to paragraphs by their order from the start position, so index i means the
 * same paragraph in each walk.
 */
#include "engine/undo/format/CPlvUndoItemCharShape.h"

#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CKwzParaPos.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/format/PlvFormatSpan.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

bool CPlvUndoItemCharShape::_Init(IPlvMarker*, const CPlvListPos& from, const CKwzParaPos& to,
                                  const CPlvCharShapeCtx& context)
{
    PlvRecordTextPos(from, _GetPos());
    // Only the offset within the last paragraph is kept; redo gets that paragraph itself from its
    // walk.
    m_end = to._GetPos();
    if (!m_context._Assign(context))
        return false;
    m_paraCount = PlvSaveSpanParas(from, to._GetPara(), m_saves,
                                   [](CPlvCharShapeSave& save, CKwzPara* para) { return save._Save(para); });
    // Zero paragraphs saved makes _Init fail.
    return m_paraCount != 0;
}

bool CPlvUndoItemCharShape::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t)
{
    CKwzPara* last = nullptr;
    // This first walk only checks, so a mismatch in a late paragraph is found before an earlier
    // one is altered. It also yields the last paragraph.
    if (!PlvWalkSpanParas(
            caret, m_paraCount,
            [this](CKwzPara* para, int32_t i) { return m_saves[static_cast<std::size_t>(i)]._Check(para); }, &last))
        return false;
    caret._InvalidatePos(nullptr, true);
    if (undo)
        return PlvWalkSpanParas(
            caret, m_paraCount,
            [this](CKwzPara* para, int32_t i) { return m_saves[static_cast<std::size_t>(i)]._Restore(para); }, nullptr);
    auto* handler = dynamic_cast<CPlvCharShapeHandler*>(marker->_GetCharShapeHandler());
    // The end position is rebuilt from the paragraph just found and the stored offset.
    return handler != nullptr && handler->_SetCharShape(caret, CKwzParaPos(last, m_end), m_context);
}

bool CPlvUndoItemCharShape::_ChangesNothing(IPlvMarker* marker)
{
    CPlvListPos2 from;
    // With no start position to compare from, the item counts as a change.
    if (marker == nullptr || !_GetPos(marker, from, true) || from._IsNull())
        return false;
    return PlvWalkSpanParas(
        from, m_paraCount,
        [this](CKwzPara* para, int32_t i) { return m_saves[static_cast<std::size_t>(i)]._Matches(para); }, nullptr);
}

bool CPlvUndoItemCharShape::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_CHANGE_CHAR_PROPERTY", buffer, capacity);
}
