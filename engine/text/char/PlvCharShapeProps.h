// The exchanged character properties other than the faces, in exchange order: their
// parameter ids, the type codes they travel with, and uniform access to their values.
#pragma once

#include <cstdint>
#include <span>

class CKwzCharShape;

enum class PlvCharPropKind : uint8_t {
    Unsigned,  // read from a parameter set as unsigned
    Signed,    // read as signed
    Color,     // 64-bit packed colour
};

struct tagPLVCHARPROP {
    uint32_t id;
    uint16_t type;  // the type code stored in a parameter set
    PlvCharPropKind kind;
    bool countedColor;  // a colour whose colour-table reference a change takes
    uint64_t (*get)(const CKwzCharShape& shape);
    // Stores through the property's setter, which keeps the field's width.
    void (*set)(CKwzCharShape& shape, uint64_t value);
};

std::span<const tagPLVCHARPROP> PlvCharShapeProps();
