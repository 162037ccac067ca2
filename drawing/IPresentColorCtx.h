// The drawing library's colour context: colour records (the modulations a packed colour
// names through bits 32-47) made from and given to parameter sets, the document forms of
// a packed colour (with its colour-record id translated for the file), the collection of
// those ids before a save, and the references of colour records. The engine reaches it
// through its drawing facade (IPlvEngine::GetPresentEngine); without engine or facade,
// colours travel as plain values and no colour record is counted.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CKwzArchive;
class CKwzXMLBlock;
class IKwzParameterSet;
class IKwzShapeMapperCtx;
class IPresentColor;

class IPresentColorCtx : public IUnknown {
public:
    // The colour record of the set's properties, found or stored in the colour table,
    // with one reference for the caller; false (id untouched) when the set cannot be
    // read or the table cannot grow.
    virtual bool ColorFromParameterSet(uint32_t& id, IKwzParameterSet* set) = 0;
    // The properties of the id's colour record into the set; false without a record.
    virtual bool ColorToParameterSet(uint32_t id, IKwzParameterSet* set) = 0;
    // The colour record of an id; null for 0 and 0xFFFFFFFF, entry 0 beyond the table.
    virtual IPresentColor* GetColor(uint32_t id) = 0;
    // Notes the colour record the value names with the collector of a save.
    virtual void CollectColor(IKwzShapeMapperCtx& collector, uint64_t color) = 0;
    // Writes or reads one colour by the archive's direction; a read value replaces
    // color.
    virtual void SerializeColor(CKwzArchive& archive, uint64_t& color) = 0;
    // The colour as the named attribute, written or read by the block's direction.
    virtual void SerializeColorXml(CKwzXMLBlock& block, const wchar_t* name, uint64_t& color) = 0;
    // The self-contained form: a colour that names a colour-table record is followed by
    // the record itself. When reading, color is replaced only when the read succeeded;
    // answers success.
    virtual bool SerializeColorSelf(CKwzArchive& archive, uint64_t& color) = 0;
    // A reference more, or one less, on the record named by bits 32-47; id 0 (no record)
    // and the fixed id 1 are ignored.
    virtual void AddColorRef(uint64_t color) = 0;
    virtual void ReleaseColorRef(uint64_t color) = 0;

protected:
    virtual ~IPresentColorCtx() = default;
};
