/*
 * Swaps the colour scheme of a sheet back and forth. _Init must run while the sheet still has its
 * old scheme, since it copies that one along with the values of the change. Undo sets the stored
 * scheme as a whole, while redo builds the new one afresh from the scheme the sheet has at that
 * time.
 */
#include "engine/undo/look/CPlvUndoItemChangeThemeColor.h"

#include "engine/book/CPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/undo/PlvUndoNames.h"

namespace {

// What a new scheme makes the map lay out again.
constexpr uint32_t kInvalidColors = 0x100;

// A null marker and a sheet of another class both come out as null, so one test of the result
// covers both.
CPlvSheet* SheetOf(IPlvMarker* marker)
{
    return marker != nullptr ? dynamic_cast<CPlvSheet*>(marker->_GetSheet()) : nullptr;
}

}  // namespace

bool CPlvUndoItemChangeThemeColor::_Init(IPlvMarker* marker, IKwzParameterSet* set)
{
    _SetAxonSign(true);
    // A null set is accepted and leaves m_values as constructed; only a failed clone stops the
    // item here.
    if (set != nullptr && !CKwzParameterSet(set, true).Clone(m_values))
        return false;
    CPlvSheet* sheet = SheetOf(marker);
    const CPlvThemeColor* current = sheet != nullptr ? sheet->_GetThemeColor() : nullptr;
    if (current == nullptr)
        return false;
    m_hasOld = m_old._Assign(*current);
    return m_hasOld;
}

bool CPlvUndoItemChangeThemeColor::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2*, bool undo, uint8_t)
{
    CPlvSheet* sheet = SheetOf(marker);
    if (sheet == nullptr || !m_hasOld)
        return false;
    if (undo) {
        if (!sheet->_SetThemeColor(m_old))
            return false;
    } else {
        // As the change was made: the current scheme with the stored values applied.
        const CPlvThemeColor* current = sheet->_GetThemeColor();
        if (current == nullptr)
            return false;
        // The values go into a local copy, so the sheet keeps its scheme when they cannot be
        // applied.
        CPlvThemeColor scheme(*current);
        if (!scheme._SetParameterSet(m_values) || !sheet->_SetThemeColor(scheme))
            return false;
    }
    // This is reached only once the scheme is set; a map without a root nerve still counts as
    // success.
    if (CPlvRootNerve* root = marker->_GetRootNerve())
        root->_SetInvalidMap(kInvalidColors);
    return true;
}

bool CPlvUndoItemChangeThemeColor::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_CHANGE_THEMECOLOR", buffer, capacity);
}
