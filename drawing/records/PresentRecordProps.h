// The scalar properties of the shape-format records as data: where each field lies in
// its record's field block, its width and the parameter type code it is written with.
// The records' equality and hashing and the editing contexts' exchange, merge, match and
// apply steps walk these tables instead of repeating one line per field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class CKwzDataBlock;
class CKwzParam;
class IKwzParameterSet;
class IKwzShapeMapperCtx;
struct tagKWZPARAM;

// Type codes the contexts write: 6 a byte, 3 a 16-bit field, 4 a 32-bit field, 11 a
// packed colour value.
inline constexpr uint16_t PRESENT_CODE_BYTE = 6;
inline constexpr uint16_t PRESENT_CODE_SHORT = 3;
inline constexpr uint16_t PRESENT_CODE_LONG = 4;
inline constexpr uint16_t PRESENT_CODE_COLOR = 11;

struct PRESENTPROP {
    uint16_t offset;  // in the record's field block
    uint8_t width;    // 1, 2, 4 or 8 bytes
    uint16_t code;
};

// The field's bits, zero-extended; and a store of the low bits.
uint64_t PresentPropBits(const void* fields, const PRESENTPROP& prop);
void PresentSetPropBits(void* fields, const PRESENTPROP& prop, uint64_t bits);
bool PresentPropEqual(const void* a, const void* b, const PRESENTPROP& prop);

// Equality and a hash over every property of a table.
bool PresentPropsEqual(const void* a, const void* b, std::span<const PRESENTPROP> props);
uint64_t PresentPropsHash(const void* fields, std::span<const PRESENTPROP> props, uint64_t seed = 0);
// Mixes one more value into a hash.
uint64_t PresentHashMix(uint64_t hash, uint64_t value);

// The field as a parameter value of the property's type code.
void PresentPropToParam(const void* fields, const PRESENTPROP& prop, CKwzParam& value);
// Stores a parameter value into the field: integer codes 2 to 9 give their low bits to
// an integer field, codes 10 and 11 their 64 bits to a colour field; a value of any
// other type stores 0.
void PresentPropFromParam(const tagKWZPARAM& value, void* fields, const PRESENTPROP& prop);

// Sets the item from the field with the property's type code; false when the set
// refuses it.
bool PresentWriteProp(IKwzParameterSet* set, uint32_t id, const void* fields, const PRESENTPROP& prop);
// When the set holds the item, stores it into the field (PresentPropFromParam) and
// answers true.
bool PresentReadProp(IKwzParameterSet* set, uint32_t id, void* fields, const PRESENTPROP& prop);

// The colour properties of a table as colour values of a table entry: the slot copy takes
// a reference on each colour record they name, the release hook gives it back, the id
// collector notes each, in table order.
void PresentPropsAddColorRefs(const void* fields, std::span<const PRESENTPROP> props);
void PresentPropsReleaseColors(const void* fields, std::span<const PRESENTPROP> props);
void PresentPropsCollectColors(IKwzShapeMapperCtx& collector, const void* fields, std::span<const PRESENTPROP> props);

// The table's fields in table order, each with its width, in the block's direction:
// colours through the block's id mapper (table form) or raw.
enum class PresentColorForm : uint8_t { Table, Raw };
void PresentSerializeFields(CKwzDataBlock& block, void* fields, std::span<const PRESENTPROP> props,
                            PresentColorForm form);

// The binary forms of a record made of the table's fields in table order, each with its
// width, inside a record of the tag. The table form writes colours through the block's
// id mapper; the self-contained form writes them raw and then, still inside the record
// (a record block keeps no bytes between records), each that names a colour record once
// more. False when reading met another tag (nothing is then read).
bool PresentSerializeProps(CKwzDataBlock& block, uint32_t tag, void* fields, std::span<const PRESENTPROP> props);
bool PresentSerializePropsFull(CKwzDataBlock& block, uint32_t tag, void* fields, std::span<const PRESENTPROP> props);
// The repetition alone: each colour field that names a colour record, raw.
void PresentRepeatColors(CKwzDataBlock& block, void* fields, std::span<const PRESENTPROP> props);
