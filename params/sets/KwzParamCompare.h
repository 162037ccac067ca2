// Comparison of parameter values, as used by the set comparisons and merges.
#pragma once

#include <cstdint>

struct tagKWZPARAM;

// Answers whether two items are equal; id is the item id, or the element index for
// elements of arrays. Both items are read-only.
using KwzParamCompareFn = bool (*)(uint32_t id, const tagKWZPARAM* a, const tagKWZPARAM* b);

// The default comparison of two items that are not containers: texts character for
// character, GUIDs by their 16 bytes, binary data by the manager's judgement, numbers
// by their bits (64 when either side is of type 10 to 13, else the low 32); an empty
// item equals only another empty item.
bool KwzParamIsEqual(uint32_t id, const tagKWZPARAM* a, const tagKWZPARAM* b);
