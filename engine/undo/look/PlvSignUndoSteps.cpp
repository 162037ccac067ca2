/*
 * Lets a sign undo step find its sign manager, compare a text before and after the change, and
 * pass a change on to the map.
 */
#include "engine/undo/look/PlvSignUndoSteps.h"

#include <cwchar>

#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/styles/signs/CPlvSignManager.h"

CPlvSignManager* PlvUndoSignManager(IPlvMarker* marker)
{
    IPlvSheet* sheet = marker != nullptr ? marker->_GetSheet() : nullptr;
    return sheet != nullptr ? sheet->GetSignManager() : nullptr;
}

CPlvSignTextWatch::CPlvSignTextWatch(bool watch, const wchar_t* text) : m_watch(watch)
{
    if (watch)
        std::wcsncpy(m_before, text, PLVSIGN_TEXT_MAX);
}

bool CPlvSignTextWatch::Changed(const wchar_t* text) const
{
    // Both the copy and the comparison stop at PLVSIGN_TEXT_MAX, so a difference beyond that limit
    // does not count as a change.
    return m_watch && std::wcsncmp(m_before, text, PLVSIGN_TEXT_MAX) != 0;
}

void PlvUndoSignChanged(IPlvMarker* marker, CPlvSignManager& manager, const _GUID& guid, int32_t kind)
{
    if (CPlvRootNerve* root = marker->_GetRootNerve())
        root->_ApplySignChange(&manager, guid, kind, false);
}
