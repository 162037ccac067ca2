// The decision made when a press on the map turns into a drag: the item dragger takes a
// selected picture or an icon marker, the topic dragger everything else.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class CPlvTopicPos2;
class CPlvView;

class CPlvDragStarter {
public:
    explicit CPlvDragStarter(CPlvView* view) : m_view(view) {}

    // Whether the view's range allows a drag: topic editing without a selection or with
    // a topic selection.
    bool _CanDrag() const;
    // The topic (with the attached item) under the pixel point and its drop zone; false
    // when the point lies on no page or no topic is there.
    static bool _HitTestItem(CPlvView* view, const tagPOINT& point, CPlvTopicPos2* position, int32_t* part);
    // Hands the drag at the pixel point over to the item or the topic dragger; whether
    // one took over.
    bool _StartDrag(CPlvView* view, const tagPOINT& point, uint8_t hitKind);

private:
    CPlvView* m_view;
};
