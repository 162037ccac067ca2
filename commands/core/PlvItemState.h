// The enable answer of the commands that delete items of one kind from topics.
#pragma once

#include <cstdint>

class CPlvRange;

// 0 without a range; 1 with several objects selected; otherwise whether the focused
// topic holds an item of the kind whose presence bit is given.
int32_t PlvEnableForItemKind(CPlvRange* range, uint32_t presenceBit);
// As above, but 0 with several objects selected: for commands that act on the focused
// topic's one item alone.
int32_t PlvEnableForFocusedItemKind(CPlvRange* range, uint32_t presenceBit);
