// The second level of a document's id mapping: the mapper of the drawing library's
// shape-format record tables, which the document's main mapper creates for each save or
// load. Besides the translations of the main interface it ends the collection of a save
// and writes and reads the record tables, in the compound form's records or in the
// part "map/shape/presentShape.xml".
#pragma once

#include "engine/files/IKwzShapeMapperCtx.h"

class CKwzDataBlock;
class CKwzXMLBlock;

class IKwzSubShapeMapperCtx : public IKwzShapeMapperCtx {
public:
    // Ends the collection of a save: every table's count becomes its number of ids.
    virtual void EndCollect() = 0;
    // The thirteen counts as 32-bit values inside the caller's record, both directions.
    virtual void SerializeCounts(CKwzDataBlock* block) = 0;
    // The records of the tables in their table form, both directions.
    virtual void SerializeTables(CKwzDataBlock* block) = 0;
    // The element "m:presentMapping" with nine counts, both directions.
    virtual void SerializeMappingPLVX(CKwzXMLBlock* block) = 0;
    // The list elements of the tables with their records, below the block's current
    // element, both directions.
    virtual void SerializeTablesPLVX(CKwzXMLBlock* block) = 0;

protected:
    ~IKwzSubShapeMapperCtx() override = default;
};
