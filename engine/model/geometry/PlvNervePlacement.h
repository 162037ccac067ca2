// Where a control placed in a branch container stands in the map: its placement climbed
// through the controls that hold each branch container up to a top-level one.
#pragma once

#include <cstdint>

class CPlvCtrl;
class CPlvNerve;
class CPlvNervePos;
class IPlvMarkerCore;

// Brings the map's links up to date, takes the control's placement index for the
// position and adds up the offsets of every step to the top-level branch container,
// which it answers. Null when the control is not placed or a step answers nothing; the
// index and offsets (each may be null) are written only on success.
CPlvNerve* PlvGetTopNervePlacement(CPlvCtrl* ctrl, const CPlvNervePos& position, IPlvMarkerCore* marker, int* index,
                                   int64_t* dx, int64_t* dy);
