// Position validation: a text or map position is laid out up to where it lies before
// its geometry is read, and answered with the top-level container that holds it, the
// page there and its offset on the map. Installed into the validation slots of the
// models by PlvInstallFormatting.
#pragma once

#include <cstdint>

class CPlvList;
class CPlvListPos;
class CPlvMapPos;
class CPlvNerve;
class CPlvNervePos;
class IPlvMarkerCore;

// Paginates the position's top-level list up to the position; a position in a nested
// list is placed by the controls that own it. Page: the page that holds the position
// (0 for a list without pages); x and y: the offset of the position's list on its
// top-level page or, for an item's text, the item's place on the map. Each out may be
// null; null answers a list that cannot be paginated or a control that cannot place
// the position, the outs then untouched.
CPlvList* PlvDoListPosValidate(const CPlvListPos& position, IPlvMarkerCore* marker, int32_t* page, int32_t* x,
                               int32_t* y);

// Lays out the position's top-level map up to its topic; a position in a nested map is
// placed by the controls that hold it. x and y: the topic's offset. Null when the map
// cannot be laid out or a control cannot place the position.
CPlvNerve* PlvDoNervePosValidate(const CPlvNervePos& position, IPlvMarkerCore* marker, int32_t* x, int32_t* y);

// Lays the map position's map out and validates its topic and, when the caret stands in
// text, the caret's text, storing the top-level list and page in the caret record and
// computing the caret's geometry with the marks the controller's view shows. False when
// the map cannot be laid out or the record holds no top-level list.
bool PlvDoMapPosValidate(CPlvMapPos& pos, IPlvMarkerCore* marker);
