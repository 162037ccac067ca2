/*
 * Toggles one item of the grid's parameter set. The grid is looked up afresh on each call, from
 * view to platform view to grid info, and a gap in that chain gives null, which reading and
 * executing both answer with false.
 */
#include "commands/format/look/AGridShowHide.h"

#include "engine/styles/grid/CPlvGridInfo.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

CPlvGridInfo* AGridShowHide::_GetGrid() const
{
    auto* view = dynamic_cast<CPlvView*>(_GetView());
    CPlvViewiOS* platform = view != nullptr ? view->_GetPlvViewHandle() : nullptr;
    return platform != nullptr ? platform->GetGridInfo() : nullptr;
}

uint32_t AGridShowHide::OnGetSetID()
{
    return PLVSET_GRID;
}

bool AGridShowHide::OnInitialize(CKwzParameterSet& set)
{
    CPlvGridInfo* grid = _GetGrid();
    return grid != nullptr && !set.IsEmpty() && grid->GetParameterSet(set.GetInterface());
}

bool AGridShowHide::OnExecute(CKwzParameterSet& set)
{
    CPlvGridInfo* grid = _GetGrid();
    if (grid == nullptr || set.IsEmpty())
        return false;
    // The state is taken from the passed set, so that set has to hold the grid's current values
    // beforehand. An absent item counts as hidden and becomes 1.
    const bool shown = set.ItemExist(PLVGRID_SHOW) && set.GetUInt(PLVGRID_SHOW) != 0;
    set.SetUInt(PLVGRID_SHOW, KWZ_PARAM_UINT8, shown ? 0 : 1);
    return grid->SetParameterSet(set.GetInterface());
}
