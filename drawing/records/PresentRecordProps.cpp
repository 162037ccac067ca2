/*
 * Walks tables of field descriptions to compare, hash, exchange and serialize record fields
 * without knowing the record's type. Each field passes through a 64-bit integer: one helper loads
 * its bytes, another stores them, and the type code decides how the bits are treated in between.
 * Colours take a separate path, since they may name a counted record whose id needs translating.
 * The order of a table fixes both the hash and the binary layout, so reordering its entries
 * changes both.
 */
#include "drawing/records/PresentRecordProps.h"

#include <cstring>

#include "drawing/records/PresentColorValue.h"
#include "drawing/records/PresentRecordIO.h"
#include "storage/archive/CKwzDataBlock.h"

#include "params/sets/CKwzParam.h"
#include "params/sets/IKwzParameterSet.h"

uint64_t PresentPropBits(const void* fields, const PRESENTPROP& prop)
{
    // Starting from zero makes the bytes beyond the field's width read as 0: a 16-bit -1 comes out
    // as 65535. Copying bytes puts no alignment demand on the field, but the width must not exceed
    // the eight bytes of this integer.
    uint64_t bits = 0;
    std::memcpy(&bits, static_cast<const uint8_t*>(fields) + prop.offset, prop.width);
    return bits;
}

void PresentSetPropBits(void* fields, const PRESENTPROP& prop, uint64_t bits)
{
    std::memcpy(static_cast<uint8_t*>(fields) + prop.offset, &bits, prop.width);
}

bool PresentPropEqual(const void* a, const void* b, const PRESENTPROP& prop)
{
    // Compares bits, not meaning: two colours that look alike but carry different record ids are
    // unequal.
    return PresentPropBits(a, prop) == PresentPropBits(b, prop);
}

bool PresentPropsEqual(const void* a, const void* b, std::span<const PRESENTPROP> props)
{
    for (const PRESENTPROP& prop : props) {
        if (!PresentPropEqual(a, b, prop))
            return false;
    }
    return true;
}

uint64_t PresentHashMix(uint64_t hash, uint64_t value)
{
    // The running hash is shifted into each step, so the order of values matters. Fields that
    // PresentPropsEqual finds equal give equal hashes as long as table and seed are the same.
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xBF58476D1CE4E5B9ull;
}

uint64_t PresentPropsHash(const void* fields, std::span<const PRESENTPROP> props, uint64_t seed)
{
    uint64_t hash = seed;
    for (const PRESENTPROP& prop : props)
        hash = PresentHashMix(hash, PresentPropBits(fields, prop));
    return hash;
}

void PresentPropToParam(const void* fields, const PRESENTPROP& prop, CKwzParam& value)
{
    const uint64_t bits = PresentPropBits(fields, prop);
    KwzParamClear(value);
    switch (prop.code) {
        case PRESENT_CODE_COLOR: value.InitUInt64(prop.code, bits); break;
        // The narrowing cast brings back the sign lost in the zero-extended bits: 0xFFFF becomes
        // -1, not 65535.
        case PRESENT_CODE_SHORT: value.InitInt(prop.code, static_cast<int16_t>(bits)); break;
        case PRESENT_CODE_LONG: value.InitInt(prop.code, static_cast<int32_t>(bits)); break;
        default: value.InitUInt(prop.code, static_cast<uint32_t>(bits)); break;
    }
}

void PresentPropFromParam(const tagKWZPARAM& value, void* fields, const PRESENTPROP& prop)
{
    // Stays 0 when the value's type does not suit the field, and that 0 is then stored over the
    // old content.
    uint64_t bits = 0;
    if (prop.code == PRESENT_CODE_COLOR) {
        if (value.type == KWZ_PARAM_INT64 || value.type == KWZ_PARAM_UINT64)
            bits = value.GetUInt64();
    } else if (value.type >= KWZ_PARAM_INT8 && value.type <= KWZ_PARAM_ULONG) {
        bits = value.GetUInt();
    }
    PresentSetPropBits(fields, prop, bits);
}

bool PresentWriteProp(IKwzParameterSet* set, uint32_t id, const void* fields, const PRESENTPROP& prop)
{
    CKwzParam value;
    PresentPropToParam(fields, prop, value);
    return set->SetItemValue(id, value);
}

bool PresentReadProp(IKwzParameterSet* set, uint32_t id, void* fields, const PRESENTPROP& prop)
{
    CKwzParam value;
    // An item missing from the set leaves the field as it was, whereas one of an unsuitable type
    // sets it to 0.
    if (!set->GetItemValue(id, value))
        return false;
    PresentPropFromParam(value, fields, prop);
    return true;
}

void PresentPropsAddColorRefs(const void* fields, std::span<const PRESENTPROP> props)
{
    for (const PRESENTPROP& prop : props) {
        if (prop.code == PRESENT_CODE_COLOR)
            PresentColorAddRef(PresentPropBits(fields, prop));
    }
}

// Has to see the same colour values that PresentPropsAddColorRefs saw; if a colour field changes
// in between, the count of a different record is lowered.
void PresentPropsReleaseColors(const void* fields, std::span<const PRESENTPROP> props)
{
    for (const PRESENTPROP& prop : props) {
        if (prop.code == PRESENT_CODE_COLOR)
            PresentColorRelease(PresentPropBits(fields, prop));
    }
}

void PresentPropsCollectColors(IKwzShapeMapperCtx& collector, const void* fields, std::span<const PRESENTPROP> props)
{
    for (const PRESENTPROP& prop : props) {
        if (prop.code == PRESENT_CODE_COLOR)
            PresentCollectColorIds(collector, PresentPropBits(fields, prop));
    }
}

void PresentSerializeFields(CKwzDataBlock& block, void* fields, std::span<const PRESENTPROP> props,
                            PresentColorForm form)
{
    for (const PRESENTPROP& prop : props) {
        uint64_t bits = PresentPropBits(fields, prop);
        if (prop.code == PRESENT_CODE_COLOR) {
            if (form == PresentColorForm::Table)
                PresentSerializeColorTable(block, bits);
            else
                PresentSerializeColorRaw(block, bits);
        } else if (block.IsStoring()) {
            switch (prop.width) {
                case 1: block._WriteByte(static_cast<uint8_t>(bits)); break;
                case 2: block._WriteWord(static_cast<uint16_t>(bits)); break;
                // Every width other than 1 and 2 is written as 32 bits, so an 8-byte field needs
                // the colour code to keep its upper half.
                default: block._WriteDWord(static_cast<uint32_t>(bits)); break;
            }
        } else {
            switch (prop.width) {
                case 1: bits = block._ReadByte(); break;
                case 2: bits = block._ReadWord(); break;
                default: bits = block._ReadDWord(); break;
            }
        }
        // Only loading writes back, so storing leaves the record's fields unchanged.
        if (!block.IsStoring())
            PresentSetPropBits(fields, prop, bits);
    }
}

void PresentRepeatColors(CKwzDataBlock& block, void* fields, std::span<const PRESENTPROP> props)
{
    for (const PRESENTPROP& prop : props) {
        uint64_t bits = PresentPropBits(fields, prop);
        // When loading, this test relies on the ids that PresentSerializeFields has just read, so
        // it must run after that call to consume as many values as were written. With two colours,
        // one naming record 7 and the other none, exactly one extra 8-byte value follows the
        // fields.
        if (prop.code != PRESENT_CODE_COLOR || PresentColorRecordID(bits) == 0)
            continue;
        PresentSerializeColorRaw(block, bits);
        PresentSetPropBits(fields, prop, bits);
    }
}

bool PresentSerializeProps(CKwzDataBlock& block, uint32_t tag, void* fields, std::span<const PRESENTPROP> props)
{
    if (!PresentBeginRecord(block, tag))
        return false;
    PresentSerializeFields(block, fields, props, PresentColorForm::Table);
    return PresentEndRecord(block);
}

bool PresentSerializePropsFull(CKwzDataBlock& block, uint32_t tag, void* fields, std::span<const PRESENTPROP> props)
{
    if (!PresentBeginRecord(block, tag))
        return false;
    // Raw colours keep their record ids exactly as they are, without going through the mapper, and
    // loading them takes no references.
    PresentSerializeFields(block, fields, props, PresentColorForm::Raw);
    PresentRepeatColors(block, fields, props);
    return PresentEndRecord(block);
}
