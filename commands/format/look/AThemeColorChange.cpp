/*
 * Takes the nested scheme out of the request set and hands it to one or more controllers. A host
 * option decides whether that is the command's own marker or the active marker of each sheet.
 */
#include "commands/format/look/AThemeColorChange.h"

#include <vector>

#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/shell/IPlvEngineSite.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The controllers that take the scheme: the command's own, or the current view's
// controller of every sheet of the book (sheets without a view passed over).
std::vector<IPlvMarker*> Receivers(IPlvMarker* marker, bool allSheets)
{
    IPlvBook* book = allSheets ? marker->_GetBook() : nullptr;
    // The book is null when a single sheet is wanted or when the marker has none; either way the
    // command's own marker is the one receiver.
    if (book == nullptr)
        return {marker};
    std::vector<IPlvMarker*> receivers;
    uint32_t cursor = book->EnumSheet();
    while (IPlvSheet* sheet = book->NextSheet(cursor))
        if (IPlvMarker* active = sheet->GetActiveMarker())
            receivers.push_back(active);
    // The list is empty when no sheet has an active marker, and OnExecute then answers false.
    return receivers;
}

}  // namespace

uint32_t AThemeColorChange::OnGetSetID()
{
    return PLVSET_THEME_COLOR_ITEM;
}

bool AThemeColorChange::OnExecute(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    CKwzParameterSet scheme;
    IPlvEngineSite* site = PlvGetEngineSite();
    if (marker == nullptr || set.IsEmpty() || !set.GetItemSet(PLVTHEME_REQUEST_SCHEME, scheme) || site == nullptr)
        return true;
    // The 0 stands if GetOption writes nothing, which keeps the scheme to the command's own
    // marker.
    int32_t allSheets = 0;
    site->GetOption(PLVSITE_OPTION_THEME_ALL_SHEETS, &allSheets);
    bool taken = false;
    // The call stands to the left of the ||, so a receiver still gets the scheme after an earlier
    // one has taken it.
    for (IPlvMarker* receiver : Receivers(marker, allSheets != 0))
        taken = receiver->_SetThemeColor(0, scheme.GetInterface()) || taken;
    return taken;
}
