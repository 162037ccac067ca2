// What the alignment, sizing and spacing commands share: their menu state (enabled for a
// topic selection of at least so many topics), a topic's size as its properties give it,
// and where the layout put it plus the user's own offset.
#pragma once

#include <cstdint>
#include <optional>

class CKwzAxonState;
class CPlvNeuron;
class IPlvMarker;
struct tagAxonCtx;

// A topic's width and height (topic properties 0x4001 and 0x4002).
struct PlvTopicSize {
    int64_t width;
    int64_t height;
};

// Enabled when the context's selection holds at least the given number of topics.
bool PlvUpdateAlignState(const tagAxonCtx* ctx, CKwzAxonState* state, int32_t least);
// The size the topic's properties give; nothing when they cannot be read or lack either
// item.
std::optional<PlvTopicSize> PlvGetTopicSize(IPlvMarker* marker, CPlvNeuron* topic);
// The topic's place: the layout's offset plus its local offset, horizontally or
// vertically.
int64_t PlvGetTopicPlace(CPlvNeuron* topic, bool horizontal);
