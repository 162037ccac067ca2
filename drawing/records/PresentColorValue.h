// Packed 64-bit colour values inside the shape-format records: the colour-record id they
// may carry (bits 32-47, an entry of the colour table), the holders that count it, and
// the value's table, raw and XML forms.
//
// Record fields copy values bit for bit and count nothing; a table entry counts the
// colour records its values name (taken by the entry's slot copy, given back when the
// entry is released), and a holder counts the one value it holds.
#pragma once

#include <cstdint>

class CKwzArchive;
class CKwzDataBlock;
class CKwzXMLBlock;
class IKwzShapeMapperCtx;

inline constexpr uint64_t PRESENT_COLOR_NONE = 0x1000000000000000ull;
inline constexpr uint64_t PRESENT_COLOR_AUTO = 0x2000000000000000ull;
inline constexpr uint64_t PRESENT_COLOR_DONTCARE = 0x4000000000000000ull;
inline constexpr uint32_t PRESENT_COLOR_KIND_RGB = 0;
inline constexpr uint32_t PRESENT_COLOR_KIND_SCHEME = 5;

// The scheme colour of that palette index (0 dk1 ... 11 folHlink) at full opacity.
constexpr uint64_t PresentSchemeColor(uint32_t index)
{
    return 0x05FF000000000000ull | index;
}

inline uint32_t PresentColorRecordID(uint64_t value)
{
    return static_cast<uint32_t>(value >> 32) & 0xFFFF;
}
inline uint64_t PresentWithColorRecordID(uint64_t value, uint32_t id)
{
    return (value & ~(0xFFFFull << 32)) | (static_cast<uint64_t>(id & 0xFFFF) << 32);
}

// A reference more, or one less, on the colour record the value names; values naming no
// record (or the reserved record 1) are left alone.
void PresentColorAddRef(uint64_t value);
void PresentColorRelease(uint64_t value);

// Owns one reference on the colour record of the value it holds.
class CPresentColorHolder {
public:
    CPresentColorHolder() = default;
    CPresentColorHolder(const CPresentColorHolder&) = delete;
    CPresentColorHolder& operator=(const CPresentColorHolder&) = delete;
    ~CPresentColorHolder() { PresentColorRelease(m_value); }

    // The new value is counted before the old one is given back, so assigning the held
    // value keeps the count.
    void Assign(uint64_t value)
    {
        PresentColorAddRef(value);
        PresentColorRelease(m_value);
        m_value = value;
    }
    uint64_t Get() const { return m_value; }

private:
    uint64_t m_value = 0;
};

// Notes (colour table, id) with the collector when the value names a colour record.
void PresentCollectColorIds(IKwzShapeMapperCtx& collector, uint64_t value);

// Table form: the 64-bit value with its colour-record id as the stored index of the
// block's mapper. Reading assigns the value with its live id to the holder.
void PresentSerializeColorTable(CKwzDataBlock& block, CPresentColorHolder& holder);
// The same for a record field (read through a temporary holder).
void PresentSerializeColorTable(CKwzDataBlock& block, uint64_t& value);
// Raw form: the 64-bit value as it is.
void PresentSerializeColorRaw(CKwzArchive& archive, uint64_t& value);

// XML form. With a name, the colour element lives in a child element of that name of
// the block's current element; without one, in the current element itself. Reading
// without any colour element gives 0. Kinds without an element of their own (CMYK, HSL,
// system colours) are written as the RGB colour they draw.
void PresentSerializeColorXml(CKwzXMLBlock& block, CPresentColorHolder& holder, const wchar_t* name);
void PresentSerializeColorXml(CKwzXMLBlock& block, uint64_t& value, const wchar_t* name);
