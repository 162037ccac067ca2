/*
 * Guards both steps: they run only with a marker and a non-empty set, which lets fill functions
 * use the marker untested. The fill step may be null, the apply step may not.
 */
#include "commands/format/dialogs/CPlvDialogAxon.h"

#include "engine/edit/IPlvMarker.h"
#include "params/sets/CKwzParameterSet.h"

bool CPlvDialogAxon::OnInitialize(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    return marker != nullptr && !set.IsEmpty() && (m_fill == nullptr || m_fill(marker, set));
}

bool CPlvDialogAxon::OnExecute(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    return marker != nullptr && !set.IsEmpty() && m_apply(marker, set);
}
