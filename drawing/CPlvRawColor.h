// A packed colour held with its colour-table reference: the engine's form of a colour
// while it is read, written or changed. Colour-table references are taken only for
// colours whose bits 32-47 name a record, through the drawing facade's colour context.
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
    ~CPlvRawColor();
    // Copies the value only.
    CPlvRawColor& operator=(const CPlvRawColor& other);

    // With addRef the new value gets a reference; the replaced value goes to
    // _DecColorRef.
    bool Assign(uint64_t value, bool addRef);

    static void _IncColorRef(uint64_t value);
    // Gives nothing back: a shape value may be copied freely without counting, so no
    // copy can tell which reference it would return. Records keep every reference
    // _IncColorRef gave them.
    static void _DecColorRef(uint64_t value);

    // One colour in the archive's direction; a read value is assigned with a reference.
    void _Serialize(CKwzArchive& archive);
    // The colour under the given name, in the block's direction.
    void _SerializePLVX(CKwzXMLBlock& block, const wchar_t* name);
    // The self-contained form, the colour-table record following a colour that names
    // one. Answers whether the colour context wrote or read the colour; a value is
    // assigned only when it read one. False without a colour context.
    bool _Serialize2(CKwzArchive& archive);
};
