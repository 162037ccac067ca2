// What the shape-format records share in their binary and XML forms: the id mapper of
// the save or load, stored indexes of sub-record ids, record framing that raises the
// archive's error on a wrong tag, and the XML value forms (tenths of a percent or of a
// degree, decimal numbers, the element of a record by its position).
#pragma once

#include <cstdint>

#include "drawing/type/DrawingEnums.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/CKwzShapeTbl.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/xml/IKWZXMLElement.h"

class IKwzShapeMapperCtx;

// The mapper of the drawing records (level 1 of the block's mapper); null when the block
// carries none, in which case ids are written and read as they are.
IKwzShapeMapperCtx* PresentRecordMapper(IKwzShapeMapperCtx* blockMapper);
// Live id and stored index of a table's entry; the binary table form writes id 0 as
// 0xFFFFFFFF and reads 0xFFFFFFFF as 0.
uint32_t PresentToStoredIndex(IKwzShapeMapperCtx* mapper, uint32_t table, uint32_t id);
uint32_t PresentToLiveID(IKwzShapeMapperCtx* mapper, uint32_t table, uint32_t index);
inline constexpr uint32_t PRESENT_NO_INDEX = 0xFFFFFFFF;
uint32_t PresentWriteSubID(IKwzShapeMapperCtx* mapper, uint32_t table, uint32_t id);
uint32_t PresentReadSubID(IKwzShapeMapperCtx* mapper, uint32_t table, uint32_t stored);

// A sub-record id as the attribute of its stored index, "none" for no record (id 0, or
// one the mapper cannot name).
void PresentSetSubIDAttribute(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* name,
                              IKwzShapeMapperCtx* mapper, uint32_t table, uint32_t id);
// The id of such an attribute: "none" in any case gives no record; a missing or empty
// attribute, 0 and numbers beyond 32 bits stored index 0 (no record); any other number
// is translated by the mapper.
uint32_t PresentGetSubIDAttribute(IKWZXMLElement* element, const wchar_t* name, IKwzShapeMapperCtx* mapper,
                                  uint32_t table);

// Opens a record of the tag in the block's direction, raising its nesting level; false
// when reading met another tag (the archive's error is raised).
bool PresentBeginRecord(CKwzDataBlock& block, uint32_t tag);
// Closes it and lowers the level again; answers the block's result.
bool PresentEndRecord(CKwzDataBlock& block);

// A sub-record's self-contained form, following its holder's record: writing, the entry
// the holder names; reading, a record stored in its table as the holder's new id (when
// the table cannot take it, the old id stays). False when the form fails.
template <class T, class W>
bool PresentSubRecordFull(CKwzDataBlock& block, CKwzShapeID<T, W>& holder)
{
    if (block.IsStoring()) {
        T* entry = holder._Get();
        return entry && entry->_SerializeFull(block);
    }
    T read;
    if (!read._SerializeFull(block))
        return false;
    holder._New(read);
    return true;
}

// The element of that name below parent (any depth, document
// order) at the position; null when there is none.
CKwzComPtr<IKWZXMLElement> PresentFindElement(IKWZXMLElement* parent, const wchar_t* name, uint32_t position);
// A record's element: the element of that name at the index's position below the
// block's current element. A reader that walks a whole table sets the block's node list
// to those elements; the record then takes its element from the list (when the list's
// element at the position has that name) instead of listing them again for every record.
CKwzComPtr<IKWZXMLElement> PresentFindRecordElement(CKwzXMLBlock& block, const wchar_t* name, uint32_t index);
// A new element of that name appended to parent; null (with the archive's error raised)
// when it cannot be made.
CKwzComPtr<IKWZXMLElement> PresentAppendElement(CKwzXMLBlock& block, IKWZXMLElement* parent, const wchar_t* name);

// Tenths as value / 10: "%d" when whole, else "%.3f", then the suffix ("%" or "°").
void PresentSetTenths(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* name, int32_t tenths,
                      const wchar_t* suffix);
// The leading number times 10, truncated; false (out unchanged) when absent.
bool PresentGetTenths(IKWZXMLElement* element, const wchar_t* name, int16_t& out);
bool PresentGetTenths(IKWZXMLElement* element, const wchar_t* name, int32_t& out);
// A decimal number; false when the attribute is absent or empty.
bool PresentGetDecimal(IKWZXMLElement* element, const wchar_t* name, int64_t& out);
void PresentSetDecimal(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* name, int64_t value);

// The value of an enumeration's name read exactly; a missing or unknown name gives the
// fallback.
template <class E>
uint8_t PresentEnumOr(const wchar_t* name, uint8_t fallback)
{
    const uint8_t value = E::FromName(name);
    return value == Present::Drawing::kUnknownEnumValue ? fallback : value;
}

// The enumeration's name of the value as the attribute; nothing for a value without one.
template <class E>
void PresentSetEnum(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* name, uint8_t value)
{
    if (const wchar_t* text = E::GetName(static_cast<int>(value)))
        block.SetAttributeNS(element, name, text);
}
