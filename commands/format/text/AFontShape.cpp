#include "commands/format/text/AFontShape.h"

#include "engine/edit/IPlvCharShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The character property the command's id switches; 0 for another id.
uint32_t SwitchedItem(uint32_t id)
{
    switch (id) {
        case PLVAXON_CHAR_BOLD: return PLV_CSP_BOLD;
        case PLVAXON_CHAR_ITALIC: return PLV_CSP_ITALIC;
        case PLVAXON_CHAR_UNDERLINE: return PLV_CSP_UNDERLINE;
        case PLVAXON_CHAR_STRIKETHROUGH: return PLV_CSP_STRIKEOUT;
        default: return 0;
    }
}

}  // namespace

bool AFontShape::OnExecute(CKwzParameterSet&)
{
    const uint32_t item = SwitchedItem(GetID());
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    IPlvCharShapeHandler* handler = marker != nullptr ? marker->_GetCharShapeHandler() : nullptr;
    IKwzParameterSet* current = handler != nullptr ? handler->_GetProperties(true) : nullptr;
    CKwzParameterSet working;
    if (item == 0 || current == nullptr || !CKwzParameterSet(current, true).Clone(working))
        return false;
    // An item the whole selection agrees on and has on goes off; otherwise it goes on.
    const bool on = working.ItemExist(item) && working.GetUInt(item) != 0;
    working.SetUInt(item, KWZ_PARAM_UINT8, on ? 0 : 1);
    return handler->_SetProperties(working.GetInterface());
}
