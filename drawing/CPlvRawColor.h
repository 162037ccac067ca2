// A packed colour held with its colour-table reference: the engine's form of a colour
// while it is read, written or changed. Colour-table references are taken and dropped
// only for colours whose bits 32-47 name a record.
#pragma once

#include <cstdint>

#include "drawing/CRawColor.h"

class CKwzArchive;
class CKwzXMLBlock;

class CPlvRawColor : public CRawColor {
public:
    CPlvRawColor() = default;
    // Takes a colour-table reference on the value.
    explicit CPlvRawColor(uint64_t value);
    CPlvRawColor(const CPlvRawColor&) = delete;
    // Drops the held value's reference.
    ~CPlvRawColor();
    // Copies the value only.
    CPlvRawColor& operator=(const CPlvRawColor& other);

    // With addRef the new value gets a reference; the replaced value's is dropped.
    bool Assign(uint64_t value, bool addRef);

    static void _IncColorRef(uint64_t value);
    static void _DecColorRef(uint64_t value);

    // One colour in the archive's direction; a read value is assigned with a reference.
    void _Serialize(CKwzArchive& archive);
    // The colour as the named child element of the block's parent element.
    void _SerializePLVX(CKwzXMLBlock& block, const wchar_t* name);
    // The colour-table record the colour names; false without a colour context or when
    // the context fails.
    bool _SerializeRecord(CKwzArchive& archive);
};
