/*
 * Pastes a single item through a special paste session, with the picture flag set so that a
 * picture counts as an item. The session supplies both the source and the flags for the paste that
 * follows. In topic mode the item goes straight to the targets; without an edit mode a floating
 * topic is made first to receive it.
 */
#include "commands/edit/clipboard/AClipboardPasteBitmap.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/edit/clipboard/PlvPasteCores.h"
#include "commands/edit/clipboard/PlvSpecialPaste.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// These are the pairs the ordinary paste uses without an edit mode, in topic mode and in the
// remaining modes, in that order.
constexpr PlvPasteShapes kShapes[3] = {{true, 2}, {true, -1}, {false, -1}};
constexpr uint32_t kFloatingTopic = 4;
constexpr uint32_t kMadeByPaste = 0x401E;

// A new floating topic that takes the caret, then the item on it.
bool PasteOnNewFloatingTopic(CPlvMarker* marker, IPlvMarker* source, uint32_t flags)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    // Both inserts use the same set, but the item 0x401E joins it only before the second one. A
    // refusal of either ends the attempt before anything is pasted.
    if (set.IsEmpty() || !marker->_InsertTopic(1, kFloatingTopic, set.GetInterface()))
        return false;
    set.SetInt(kMadeByPaste, KWZ_PARAM_INT8, 1);
    return marker->_InsertTopic(0, kFloatingTopic, set.GetInterface()) && marker->_PasteFrom(flags, source);
}

}  // namespace

bool AClipboardPasteBitmap::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    CPlvMarker* marker = PlvGetAxonController(ctx);
    // Without a controller the state is left as it was, neither enabled nor disabled.
    if (marker == nullptr || !state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    IPlvClipboard* clipboard = marker->_GetEngine() != nullptr ? marker->_GetEngine()->GetClipboard() : nullptr;
    const bool filled = clipboard != nullptr && !clipboard->IsEmpty();
    const bool inText = marker->_GetRange()->_GetEditMode() == PLV_EDITMODE_TEXT;
    // One yes from the host is enough, and the later questions are then not asked.
    const bool picture = PlvCanPasteFromHost(1) || PlvCanPasteFromHost(2) || PlvCanPasteFromHost(3);
    state->SetEnable(filled && !inText && picture ? 1 : 0);
    return true;
}

uint32_t AClipboardPasteBitmap::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool AClipboardPasteBitmap::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    PlvPasteSession session;
    constexpr uint32_t kFlags = PLVPASTE_CLASSIFY | PLVPASTE_PICTURE_AS_ITEM;
    // The order of the tests matters: the session must have begun before its source is read, and
    // the selection is recorded last, so that content of another kind leaves nothing recorded.
    if (marker == nullptr || !PlvBeginSpecialPaste(marker, kShapes, false, kFlags, session) ||
        session.source->_GetMapContentKind(0) != PLVCLIP_ITEM || !marker->_RecordSelection())
        return false;
    switch (marker->_GetRange()->_GetEditMode()) {
        case PLV_EDITMODE_TOPIC: return marker->_PasteFrom(session.flags, session.source);
        case PLV_EDITMODE_NONE: return PasteOnNewFloatingTopic(marker, session.source, session.flags);
        default: return false;
    }
}
