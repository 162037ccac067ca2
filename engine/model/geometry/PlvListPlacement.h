// Where a control placed in text stands in the map's text: its placement climbed through
// the controls that own each text list up to a top-level list.
#pragma once

#include <cstdint>

class CPlvCtrl;
class CPlvList;
class CPlvListPos;
class IPlvMarkerCore;

// Brings the map's links up to date, takes the control's placement index for the
// position and adds up the offsets of every step to the top-level list, which it
// answers. Null when the control is not placed or a step answers no list; the index and
// offsets (each may be null) are written only on success.
CPlvList* PlvGetTopListPlacement(CPlvCtrl* ctrl, const CPlvListPos& position, IPlvMarkerCore* marker, int* index,
                                 int64_t* dx, int64_t* dy);

// The lowest page, compared as signed numbers, among start (-1 taken as 0) and the pages
// the shape objects anchored in the position's paragraph show on; an object not shown
// gives -1, which wins.
int PlvGetLowestShownPage(CPlvCtrl* ctrl, const CPlvListPos& position, int start);
