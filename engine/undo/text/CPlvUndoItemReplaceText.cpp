// Replaced text: the plain cells of the new text and the old cells written over each
// other through the controller's overwrite without recording.
#include "engine/undo/text/CPlvUndoItemReplaceText.h"

#include <new>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

bool CPlvUndoItemReplaceText::_Init(IPlvMarker*, const CPlvListPos& position, uint32_t cells, const wchar_t* text,
                                    uint32_t length)
{
    const CKwzPara* para = position._GetPara();
    if (para == nullptr || (length > 0 && text == nullptr) ||
        uint64_t{position._GetPos()} + cells >= para->_GetCharCount())
        return false;
    try {
        m_old.reserve(cells);
        for (uint32_t i = 0; i < cells; ++i)
            m_old.push_back(static_cast<wchar_t>(para->_GetChar(position._GetPos() + i)));
        m_new.assign(text, length);
    } catch (const std::bad_alloc&) {
        return false;
    }
    PlvSaveTextPos(position, _GetPos());
    return true;
}

bool CPlvUndoItemReplaceText::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_REPLACE_TEXT", buffer, capacity);
}

bool CPlvUndoItemReplaceText::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t)
{
    auto* controller = static_cast<CPlvMarker*>(marker);
    if (pos._GetPara() == nullptr)
        return false;
    const auto oldCount = static_cast<uint32_t>(m_old.size());
    const auto newCount = static_cast<uint32_t>(m_new.size());
    // The plain cells of the new text: its controls and paragraph ends come and go with
    // their own items.
    const uint32_t plain = newCount - CPlvMarker::_CountCtrlChars(m_new.c_str(), newCount);
    CPlvListPos at = pos;
    pos._InvalidatePos(nullptr, true);
    // The recording fitted the old cells to the plain cells: blanks opened when those
    // are more, a recorded deletion of the surplus old cells when they are fewer. That
    // deletion is undone before this item and redone after it. A failed overwrite fails
    // the step: the step must not pass for done with the text left half rewritten.
    if (undo) {
        if (plain > oldCount)
            return controller->_OverwriteText(false, &at, plain, m_old.c_str(), oldCount);
        return controller->_OverwriteText(false, &at, plain, m_old.c_str(), plain);
    }
    return controller->_OverwriteText(false, &at, plain > oldCount ? oldCount : plain, m_new.c_str(), newCount);
}
