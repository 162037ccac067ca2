// The drawing library's colour context: the document forms of a packed colour (with
// its colour-table id translated for the file) and the references of colour-table
// records. The drawing facade enters its context here when it starts and clears the
// entry when it stops; while there is none, colours travel as plain values and no
// colour-table record is counted.
#pragma once

#include <cstdint>

class CKwzArchive;
class CKwzXMLBlock;

class IPresentColorCtx {
public:
    // Writes or reads one colour by the archive's direction.
    virtual void _SerializeColor(CKwzArchive& archive, uint64_t& color) = 0;
    // Writes the colour as the named child of the block's parent element, or reads it
    // from there (0 when absent).
    virtual void _SerializeColorPLVX(CKwzXMLBlock& block, const wchar_t* name, uint64_t& color) = 0;
    // Writes the colour-table record a colour names, or reads one, re-creating it and
    // giving color the new record's id; true on success.
    virtual bool _SerializeColorRecord(CKwzArchive& archive, uint64_t& color) = 0;
    // A reference more on the record named by bits 32-47 (id 0 names none). Records
    // keep every reference a colour gave them.
    virtual void _AddColorRef(uint64_t color) = 0;

protected:
    virtual ~IPresentColorCtx() = default;
};

inline IPresentColorCtx* g_pPresentColorCtx = nullptr;

inline IPresentColorCtx* PlvGetPresentColorCtx()
{
    return g_pPresentColorCtx;
}
