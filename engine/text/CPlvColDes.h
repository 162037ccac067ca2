// A column descriptor: one laid-out column or page of a text list, made and held by
// the list kind and filled by the formatter. The list asks its descriptors where a
// text position lies and tells them when their layout is dropped.
#pragma once

#include <cstdint>

class CKwzParaPos;
class CPlvList;

class CPlvColDes {
public:
    virtual ~CPlvColDes() = default;

    // The layout from descriptor index on is dropped.
    virtual void _DropLayoutFrom(uint32_t index) = 0;
    // -1 when the position lies before the descriptor's text, 1 at or after its end, 0
    // inside (with the division and column that hold it).
    virtual int32_t _ComparePos(const CPlvList* list, const CKwzParaPos& pos, int32_t* division,
                                int32_t* column) const = 0;
};
