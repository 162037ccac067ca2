// Where a topic's small items (its note, label, bookmark, comment, hyperlink and
// attachment signs) stand: in a row beside the right edge of its box, each icon after a
// gap. Measuring places the signs along it; a callout's pointer keeps clear of it.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class CPlvNeuron;

// The left end of the row, in the topic's frame: past the box's edge and half its line.
int64_t PlvSignRowStart(CPlvNeuron* topic);
// The row in the topic's frame, as long as the topic's strip of small items and as tall
// as its box; empty (zero width) without small items.
CKwzRect PlvSignRowRect(CPlvNeuron* topic);
