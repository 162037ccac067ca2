// The shape record: the complete drawing format of a shape on a map, as counted ids of
// one line, fill, shadow, picture and 3D format record. Shapes are themselves shared
// through the shape table (id 264), whose entries the engine's styles, topics and sheets
// hold by id.
#pragma once

#include <cstdint>

#include "drawing/IPresentShape.h"
#include "drawing/records/CPresent3DFormat.h"
#include "drawing/records/CPresentFill.h"
#include "drawing/records/CPresentLine.h"
#include "drawing/records/CPresentPicture.h"
#include "drawing/records/CPresentShadow.h"
#include "drawing/records/PresentRecordTables.h"
#include "drawing/records/PresentUncounted.h"
#include "foundation/CKwzShapeTbl.h"

class CKwzXMLBlock;
class IKwzShapeMapperCtx;

using CPresentLineID = CKwzShapeID<CPresentLine, uint16_t>;
using CPresentShadowID = CKwzShapeID<CPresentShadow, uint16_t>;
using CPresent3DFormatID = CKwzShapeID<CPresent3DFormat, uint16_t>;

class CPresentShape : public CKwzShapeRefCnt, public PresentUncounted<IPresentShape> {
public:
    CPresentShape() = default;
    // Copies hold counted references of the five records and have no drawing object.
    CPresentShape(const CPresentShape& other) : CKwzShapeRefCnt() { *this = other; }
    // The counted assignment of the five ids, in the order fill, line, shadow, picture,
    // 3D format.
    CPresentShape& operator=(const CPresentShape& other);
    ~CPresentShape() override = default;

    bool GetParameterSet(IKwzParameterSet* set) override;
    IPresentLine* GetLine() override { return m_line._Get(); }
    IPresentFill* GetFill() override { return m_fill._Get(); }
    IPresentShadow* GetShadow() override { return m_shadow._Get(); }
    IPresentPicture* GetPicture() override { return m_picture._Get(); }
    IPresent3DFormat* Get3DFormat() override { return m_3dFormat._Get(); }
    // Fill, shadow, picture and 3D format by id; the lines by width and styles.
    bool IsEqual(IPresentShape* other) override;
    void _CollectIds(IKwzShapeMapperCtx& collector) override;
    // Binary table form (tag 1000) and element "m:presentShape", ids through the
    // block's mapper; self-contained form, followed by the records' own.
    bool _Serialize(CKwzDataBlock& block) override;
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t index) override;
    bool _SerializeFull(CKwzDataBlock& block) override;

    // Table record operations; shapes are shared when their five ids are equal.
    bool _Init(int kind);
    bool _Assign(const CPresentShape& other)
    {
        *this = other;
        return true;
    }
    bool _IsEqual(const CPresentShape& other) const;
    uint64_t _Hash() const;
    void _OnRelease();

    // Declared in the order line, fill, shadow, picture, 3D format, so that they are
    // released in the order 3D format, picture, shadow, fill, line.
    CPresentLineID m_line;
    CPresentFillID m_fill;
    CPresentShadowID m_shadow;
    CPresentPictureID m_picture;
    CPresent3DFormatID m_3dFormat;
    int32_t m_nCacheIndex = -1;
};

// The shape record behind an interface pointer; null for another implementation.
CPresentShape* PresentShapeOf(IPresentShape* shape);
