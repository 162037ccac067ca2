// Loading and joining the texts of undo item names.
#include "engine/undo/PlvUndoNames.h"

#include <cwchar>

#include "engine/model/shape/CPlvShapeComponent.h"
#include "engine/model/shape/IPlvGenShapeObject.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

// The most characters an appended part takes.
constexpr int32_t kPartCapacity = 1024;

}  // namespace

bool PlvUndoLoadName(const char* key, wchar_t* buffer, int32_t capacity)
{
    if (buffer == nullptr || capacity < 1)
        return false;
    // The buffer is emptied before the load, so a null key gives an empty text and still answers
    // true.
    buffer[0] = L'\0';
    if (key != nullptr)
        PlvLoadString("engine", key, buffer, capacity);
    return true;
}

void PlvUndoAppendText(const wchar_t* text, wchar_t* buffer, int32_t capacity)
{
    if (buffer == nullptr || capacity < 1 || text == nullptr)
        return;
    int32_t at = 0;
    // The search for the end stops at the last cell, so a buffer without a terminator is cut there
    // and not overrun. With capacity 8 and "Table" in the buffer, at is 5, two more characters
    // fit, and the terminator goes to index 7.
    while (at < capacity - 1 && buffer[at] != L'\0')
        ++at;
    for (; at < capacity - 1 && *text != L'\0'; ++at, ++text)
        buffer[at] = *text;
    buffer[at] = L'\0';
}

void PlvUndoAppendName(const char* key, wchar_t* buffer, int32_t capacity)
{
    wchar_t part[kPartCapacity];
    PlvUndoLoadName(key, part, kPartCapacity);
    PlvUndoAppendText(part, buffer, capacity);
}

void PlvUndoCtrlName(uint32_t ctrlID, wchar_t* buffer, int32_t capacity)
{
    // Loading with no key serves as the buffer check and empties the buffer, which the test for an
    // empty name below relies on.
    if (!PlvUndoLoadName(nullptr, buffer, capacity))
        return;
    const char* key = nullptr;
    switch (ctrlID) {
        case KWZ_CH_TAB: key = "ENGINE_IDS_CTRL_NAME_TAB"; break;
        case KWZ_CH_LINEBREAK: key = "ENGINE_IDS_UNDO_ITEM_LINE_BRK"; break;
        case KWZ_CH_NBSPACE: key = "ENGINE_IDS_UNDO_ITEM_NON_BRK_SPACE"; break;
        case KWZ_CH_FWSPACE: key = "ENGINE_IDS_UNDO_ITEM_FIXED_WIDTH_SPACE"; break;
        default: {
            // An unregistered id and a kind without a name key both leave key null, so nothing is
            // appended and the name of an unknown component is used.
            const PLVCTRLINFO* info = PLVCTRLINFO::_Lookup(ctrlID);
            key = info != nullptr ? info->m_nameKey : nullptr;
            break;
        }
    }
    PlvUndoAppendName(key, buffer, capacity);
    if (buffer[0] == L'\0')
        PlvUndoAppendName("ENGINE_IDS_SHAPE_COMP_NAME_UNKNOWN", buffer, capacity);
}

uint32_t PlvUndoNameCtrlID(CPlvCtrl* ctrl)
{
    uint32_t id = ctrl->_GetCtrlID();
    // A generic shape object's own id would give every shape the same name, so the id of its root
    // component is taken. Without a root component the object's own id stays.
    if (ctrl->_GetCtrlCh() == KWZ_CH_SHAPEOBJ && id == PLVCTRLID_GENSHAPEOBJECT) {
        auto* shape = dynamic_cast<IPlvGenShapeObject*>(ctrl);
        if (CPlvShapeComponent* inner = shape != nullptr ? shape->GetRootComponent() : nullptr)
            id = inner->_GetCtrlID();
    }
    return id;
}
