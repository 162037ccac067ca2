// A paragraph's break bits set back and again.
#include "engine/undo/text/CPlvUndoItemSetBreak.h"

#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

namespace {

// Switches a paragraph between its break value before a change and the break bits it was given.
// _Init has to run before the change, since it reads the old value from the paragraph. These two
// constants serve only to choose the display name.
constexpr uint32_t kPageBreak = 0x4;
constexpr uint32_t kColumnBreak = 0x8;

}  // namespace

bool CPlvUndoItemSetBreak::_Init(IPlvMarker*, const CPlvListPos& position, uint32_t flags)
{
    if (position._GetPara() == nullptr)
        return false;
    PlvSaveTextPos(position, _GetPos());
    m_oldBreak = position._GetPara()->_GetBreak();
    m_newBreak = flags & PLVPARABREAK_EDITABLE;
    return true;
}

bool CPlvUndoItemSetBreak::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    // The comparison is with the whole value, so 0xC, with both bits set, matches neither name,
    // and nor does 0.
    if (!PlvUndoLoadName(m_newBreak == kPageBreak     ? "ENGINE_IDS_UNDO_ITEM_BRK_PAGE"
                         : m_newBreak == kColumnBreak ? "ENGINE_IDS_UNDO_ITEM_BRK_COLUMN"
                                                      : nullptr,
                         buffer, capacity))
        return false;
    PlvUndoAppendName("ENGINE_IDS_UNDO_ITEM_SEPARATE", buffer, capacity);
    return true;
}

bool CPlvUndoItemSetBreak::_UndoRedoText(IPlvMarker*, CPlvListPos2& pos, bool undo, uint8_t)
{
    if (pos._GetPara() == nullptr)
        return false;
    // Undo writes the whole old value, redo only the bits that passed the editable mask in _Init.
    pos._GetList()->_SetParaBreak(pos._GetPara(), static_cast<uint8_t>(undo ? m_oldBreak : m_newBreak), false);
    return true;
}
