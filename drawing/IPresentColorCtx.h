// The drawing library's colour context: the document forms of a packed colour (with
// its colour-table id translated for the file by the context) and the references of
// colour-table records. The engine reaches it through its drawing facade
// (IPlvEngine::GetPresentEngine); without engine or facade, colours travel as plain
// values and no colour-table record is counted.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CKwzArchive;
class CKwzXMLBlock;

class IPresentColorCtx : public IUnknown {
public:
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
