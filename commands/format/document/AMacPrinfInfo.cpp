/*
 * Hands the set to the print information helpers in both directions; initialization passes the
 * marker on untested, while a run tests it first because it needs the marker's book.
 */
#include "commands/format/document/AMacPrinfInfo.h"

#include "commands/format/document/PlvPrintInfoSets.h"
#include "engine/edit/IPlvMarker.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

uint32_t AMacPrinfInfo::OnGetSetID()
{
    return PLVSET_PRINT_INFO;
}

bool AMacPrinfInfo::OnInitialize(CKwzParameterSet& set)
{
    return PlvGetPrintInfoSet(PlvAsMarker(_GetMarker()), set);
}

bool AMacPrinfInfo::OnExecute(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    return marker != nullptr && PlvApplyPrintInfoSet(marker->_GetBook(), set);
}
