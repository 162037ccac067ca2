// The pointer-event record of a view's pointer point and the drop-target hit test over
// it, which the drag starter and the topic dragger share.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class CPlvTopicPos2;
class CPlvView;
class IPlvFloatingCells;
struct PLVMOUSEINFO;

// Fills the record for the view's pixel point: click count 0, the pixel and logical
// points, the view layout entry under the point and the point in the view's absolute
// coordinates; false when the point cannot be converted or lies in no entry.
bool PlvFillMouseInfo(CPlvView* view, const tagPOINT& point, PLVMOUSEINFO& record);

// The drop-target scan over the record at the topics alone: the position of the topic
// hit goes to position (may be null); false when no topic is hit.
bool PlvHitTestDropTopic(PLVMOUSEINFO& record, CPlvTopicPos2* position);

// The drop-target scan over the record with the caller's flags (plus drag side and stop
// at topic): the position of the topic hit, with the attached item under the pointer,
// goes to position and the zone of the topic to part (either may be null); cells, when
// given, records the cells of floating candidates. False when no topic is hit.
bool PlvHitTestDropTopicEx(PLVMOUSEINFO& record, CPlvTopicPos2* position, int32_t* part, uint32_t flags,
                           IPlvFloatingCells* cells);
