// Places on a laid-out map that the view tests point at: the caret at the start of a
// topic, a topic's box in map units and the pixel point of a map point.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/view/core/CPlvView.h"
#include "foundation/CKwzRect.h"

// Puts the range's caret at the beginning of the topic's title.
template <class Range>
void PlvPutCaretOn(Range& range, CPlvNeuron* topic)
{
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
    caret._SetCaretBeginList();
    range._SetTopicPos(&caret, 1);
}

// The topic's bounding box at its place on the map.
inline CKwzRect PlvTopicMapBox(CPlvNeuron* topic)
{
    CKwzRect box;
    topic->_GetNeuronBoundRect(&box, 0);
    const CKwzPoint at = topic->_GetMappingOffset(0);
    box.OffsetRect(at.x, at.y);
    return box;
}

// The pixel point of a map point; the point must lie on a page.
inline tagPOINT PlvPixelOf(CPlvView* view, int64_t x, int64_t y)
{
    tagPOINT point{x, y};
    EXPECT_TRUE(view->PagePosToPixel(point));
    return point;
}
