// The line record: the outline of a shape: its width, the fill record that paints it (a
// counted id), its compound and dash styles, caps, joins and the arrow heads at both
// ends. The line context carries a fill context for the line's fill.
#pragma once

#include <cstdint>

#include "drawing/IPresentShape.h"
#include "drawing/records/CPresentBaseCtx.h"
#include "drawing/records/CPresentFill.h"
#include "drawing/records/PresentRecordTables.h"
#include "drawing/records/PresentUncounted.h"
#include "foundation/CKwzShapeTbl.h"

class CKwzXMLBlock;
class IKwzParameterSet;
class IKwzShapeMapperCtx;

// Width in 1/7200 inch; the style bytes are the values of the drawing enumerations.
struct PRESENTLINEFIELDS {
    int32_t width;
    uint8_t compoundType;
    uint8_t dashType;
    uint8_t capType;
    uint8_t joinType;
    uint8_t beginArrowType;
    uint8_t beginArrowSize;
    uint8_t endArrowType;
    uint8_t endArrowSize;
};

using CPresentFillID = CKwzShapeID<CPresentFill, uint16_t>;

class CPresentLine : public CKwzShapeRefCnt, public PresentUncounted<IPresentLine> {
public:
    CPresentLine() = default;
    // Copies hold a counted reference of the fill and have no drawing object.
    CPresentLine(const CPresentLine& other) : CKwzShapeRefCnt(), m_fill(other.m_fill), m_fields(other.m_fields) {}
    CPresentLine& operator=(const CPresentLine& other)
    {
        m_fill = other.m_fill;
        m_fields = other.m_fields;
        return *this;
    }
    ~CPresentLine() override = default;

    bool GetParameterSet(IKwzParameterSet* set) override;
    IPresentFill* GetFill() override { return m_fill._Get(); }
    int32_t GetWidth() override { return m_fields.width; }
    uint8_t GetCompoundType() override { return m_fields.compoundType; }
    uint8_t GetDashType() override { return m_fields.dashType; }
    uint8_t GetCapType() override { return m_fields.capType; }
    uint8_t GetJoinType() override { return m_fields.joinType; }
    uint8_t GetBeginArrowType() override { return m_fields.beginArrowType; }
    uint8_t GetBeginArrowSize() override { return m_fields.beginArrowSize; }
    uint8_t GetEndArrowType() override { return m_fields.endArrowType; }
    uint8_t GetEndArrowSize() override { return m_fields.endArrowSize; }

    // Table record operations.
    bool _Init(int kind);
    bool _Assign(const CPresentLine& other);
    bool _IsEqual(const CPresentLine& other) const;
    // The same width and styles, whatever the fills.
    bool _IsSameStyle(const CPresentLine& other) const;
    uint64_t _Hash() const;
    void _OnRelease();
    void _CollectIds(IKwzShapeMapperCtx& collector) const;

    // Binary table form (tag 996), self-contained form (followed by the fill's own),
    // element "m:presentLine".
    bool _Serialize(CKwzDataBlock& block);
    bool _SerializeFull(CKwzDataBlock& block);
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t index);

    CPresentFillID m_fill;
    PRESENTLINEFIELDS m_fields{};
    int32_t m_nCacheIndex = -1;
};

class CPresentLineCtx : public CPresentLine, public CPresentBaseCtx<CPresentLine, PRESENT_PROP_BASE, 10> {
public:
    static constexpr size_t kFill = 0;

    CPresentLineCtx() = default;
    // Every property, and every one of the fill context, specified.
    explicit CPresentLineCtx(const CPresentLine& record);
    CPresentLineCtx(const CPresentLineCtx& other) = default;
    CPresentLineCtx& operator=(const CPresentLineCtx& other);
    ~CPresentLineCtx() override = default;

    bool _GetParameterSet(IKwzParameterSet* set) override;
    bool _SetParameterSet(IKwzParameterSet* set, bool* nothingFound) override;
    // False when the fill cannot be stored; the record then keeps its fill.
    bool _ApplyTo(CPresentLine& record) override;
    void _Merge(const CPresentLine& record) override;
    bool _IsMatch(const CPresentLine& record) override;
    bool _Assign(const CPresentLine& record) override;
    bool _Serialize(CKwzDataBlock& block) override;

    // The context's fill becomes the fill table's entry equal to the line's fill (one
    // more reference to it); no state changes.
    void _AssignFillOf(const CPresentLine& line);

    CPresentFillCtx& _GetFillCtx() { return m_fillCtx; }

private:
    CPresentFillCtx m_fillCtx;
};
