/*
 * Ties the fill, line, shadow, picture and 3D format of a shape together by holding the id of each
 * record in its own table, with 0 for none. The table and XML forms store those ids translated by
 * the block's mapper, so they depend on the sub-record tables; the self-contained form appends the
 * sub-records themselves. Table lookups compare the ids exactly through _IsEqual and _Hash, while
 * the public IsEqual is more lenient about lines.
 */
#include "drawing/records/CPresentShape.h"

#include <utility>

#include "drawing/records/CPresentShapeCtx.h"
#include "drawing/records/IPresentRecordHost.h"
#include "drawing/records/PresentRecordIO.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

// The cache index is left out: it names this record's own drawing object, which _OnRelease gives
// back.
CPresentShape& CPresentShape::operator=(const CPresentShape& other)
{
    m_fill = other.m_fill;
    m_line = other.m_line;
    m_shadow = other.m_shadow;
    m_picture = other.m_picture;
    m_3dFormat = other.m_3dFormat;
    return *this;
}

// The temporary context does the writing, so the set is filled by the same code that serves
// editing.
bool CPresentShape::GetParameterSet(IKwzParameterSet* set)
{
    if (!set)
        return false;
    CKwzParameterSet held(set, true);
    return CPresentShapeCtx(*this)._GetParameterSet(set);
}

// Unlike _IsEqual, this accepts different line ids when the lines have the same style. With line
// ids 4 and 9 of one style and all else equal, it returns true where _IsEqual returns false. A
// null or foreign object is never equal.
bool CPresentShape::IsEqual(IPresentShape* other)
{
    const CPresentShape* shape = PresentShapeOf(other);
    if (!shape)
        return false;
    if (m_fill != shape->m_fill || m_shadow != shape->m_shadow || m_picture != shape->m_picture ||
        m_3dFormat != shape->m_3dFormat)
        return false;
    if (m_line == shape->m_line)
        return true;
    const CPresentLine* mine = m_line._Get();
    const CPresentLine* theirs = shape->m_line._Get();
    // If either side has no line record there is no style to compare, and since the ids already
    // differ the shapes are unequal.
    return mine && theirs && mine->_IsSameStyle(*theirs);
}

// Each sub-record first reports the ids it uses itself, such as colours and images; the shape then
// adds the ids of the sub-records. Without the first step, what the sub-records refer to would be
// absent from the collector.
void CPresentShape::_CollectIds(IKwzShapeMapperCtx& collector)
{
    if (CPresentFill* fill = m_fill._Get())
        fill->_CollectIds(collector);
    if (CPresentLine* line = m_line._Get())
        line->_CollectIds(collector);
    if (CPresentShadow* shadow = m_shadow._Get())
        shadow->_CollectIds(collector);
    if (CPresentPicture* picture = m_picture._Get())
        picture->_CollectIds(collector);
    if (CPresent3DFormat* format = m_3dFormat._Get())
        format->_CollectIds(collector);
    const std::pair<int32_t, uint32_t> own[] = {{PRESENT_TBL_FILL, m_fill},
                                                {PRESENT_TBL_LINE, m_line},
                                                {PRESENT_TBL_SHADOW, m_shadow},
                                                {PRESENT_TBL_PICTURE, m_picture},
                                                {PRESENT_TBL_3DFORMAT, m_3dFormat}};
    for (const auto& [table, id] : own) {
        if (id != 0)
            collector.AddID(static_cast<uint32_t>(table), id);
    }
}

// Table form: five mapped ids in the order fill, line, shadow, 3D format, picture. The picture
// comes last here, unlike in most member lists of this class, and both branches must keep to that
// order.
bool CPresentShape::_Serialize(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = PresentRecordMapper(block.GetShapeMapperCtx());
    if (!PresentBeginRecord(block, PRESENT_TAG_SHAPE))
        return false;
    if (block.IsStoring()) {
        block << PresentWriteSubID(mapper, PRESENT_TBL_FILL, m_fill)
              << PresentWriteSubID(mapper, PRESENT_TBL_LINE, m_line)
              << PresentWriteSubID(mapper, PRESENT_TBL_SHADOW, m_shadow)
              << PresentWriteSubID(mapper, PRESENT_TBL_3DFORMAT, m_3dFormat)
              << PresentWriteSubID(mapper, PRESENT_TBL_PICTURE, m_picture);
    } else {
        // Separate statements fix the order of the reads; each one advances the block, so swapping
        // two would exchange the ids of two tables.
        m_fill = PresentReadSubID(mapper, PRESENT_TBL_FILL, block._ReadDWord());
        m_line = PresentReadSubID(mapper, PRESENT_TBL_LINE, block._ReadDWord());
        m_shadow = PresentReadSubID(mapper, PRESENT_TBL_SHADOW, block._ReadDWord());
        m_3dFormat = PresentReadSubID(mapper, PRESENT_TBL_3DFORMAT, block._ReadDWord());
        m_picture = PresentReadSubID(mapper, PRESENT_TBL_PICTURE, block._ReadDWord());
    }
    return PresentEndRecord(block);
}

void CPresentShape::_SerializePLVX(CKwzXMLBlock& block, uint32_t index)
{
    IKwzShapeMapperCtx* mapper = PresentRecordMapper(block.GetShapeMapperCtx());
    if (block.IsStoring()) {
        // No parent is passed here; the element is attached at the end of this branch, once it
        // carries all its attributes, and only if the block has a parent.
        CKwzComPtr<IKWZXMLElement> element = PresentAppendElement(block, nullptr, L"m:presentShape");
        PresentSetSubIDAttribute(block, element, L"m:fillID", mapper, PRESENT_TBL_FILL, m_fill);
        PresentSetSubIDAttribute(block, element, L"m:lineID", mapper, PRESENT_TBL_LINE, m_line);
        PresentSetSubIDAttribute(block, element, L"m:shadowID", mapper, PRESENT_TBL_SHADOW, m_shadow);
        PresentSetSubIDAttribute(block, element, L"m:pictureID", mapper, PRESENT_TBL_PICTURE, m_picture);
        PresentSetSubIDAttribute(block, element, L"m:format3DID", mapper, PRESENT_TBL_3DFORMAT, m_3dFormat);
        if (IKWZXMLElement* parent = block._GetParentElement())
            parent->appendChild(element);
        return;
    }
    CKwzComPtr<IKWZXMLElement> element = PresentFindRecordElement(block, L"m:presentShape", index);
    // Without a matching element the record keeps its current ids.
    if (!element)
        return;
    m_fill = PresentGetSubIDAttribute(element, L"m:fillID", mapper, PRESENT_TBL_FILL);
    m_line = PresentGetSubIDAttribute(element, L"m:lineID", mapper, PRESENT_TBL_LINE);
    m_shadow = PresentGetSubIDAttribute(element, L"m:shadowID", mapper, PRESENT_TBL_SHADOW);
    m_picture = PresentGetSubIDAttribute(element, L"m:pictureID", mapper, PRESENT_TBL_PICTURE);
    m_3dFormat = PresentGetSubIDAttribute(element, L"m:format3DID", mapper, PRESENT_TBL_3DFORMAT);
}

bool CPresentShape::_SerializeFull(CKwzDataBlock& block)
{
    if (!PresentBeginRecord(block, PRESENT_TAG_SHAPE))
        return false;
    // Fill, line, shadow, 3D format, picture: only which are present matters to a reader.
    uint32_t present[] = {m_fill, m_line, m_shadow, m_3dFormat, m_picture};
    // When storing, this writes the live ids; when loading, it overwrites the array with the
    // writer's ids. Those are never assigned to the members, since they have no meaning in the
    // reader's tables.
    for (uint32_t& id : present) {
        if (block.IsStoring())
            block << id;
        else
            block >> id;
    }
    // The shape's record is closed before the sub-records start, so they follow it rather than
    // nest in it. If the array reads 7, 0, 0, 12, 3, then a fill, a picture and a 3D format
    // follow, in that order.
    bool ok = PresentEndRecord(block);
    // The records follow in the order fill, line, shadow, picture, 3D format.
    if (present[0] != 0)
        ok = PresentSubRecordFull(block, m_fill) && ok;
    // The call stands before ok so that it runs even after an earlier failure; the other way
    // round, one failed sub-record would cause all later ones to be skipped.
    if (present[1] != 0)
        ok = PresentSubRecordFull(block, m_line) && ok;
    if (present[2] != 0)
        ok = PresentSubRecordFull(block, m_shadow) && ok;
    // Index 4 is tested before index 3 on purpose: the picture is fourth among the sub-records but
    // last in the array.
    if (present[4] != 0)
        ok = PresentSubRecordFull(block, m_picture) && ok;
    if (present[3] != 0)
        ok = PresentSubRecordFull(block, m_3dFormat) && ok;
    return ok;
}

// Kind 0 gives a shape with no sub-records; any other kind starts with entry 1 of both the line
// and the fill table.
bool CPresentShape::_Init(int kind)
{
    const uint32_t type = kind != 0 ? 1 : 0;
    m_line = type;
    m_fill = type;
    m_shadow = 0;
    m_3dFormat = 0;
    m_picture = 0;
    return true;
}

bool CPresentShape::_IsEqual(const CPresentShape& other) const
{
    return m_line == other.m_line && m_fill == other.m_fill && m_shadow == other.m_shadow &&
           m_picture == other.m_picture && m_3dFormat == other.m_3dFormat;
}

// Covers the same five ids that _IsEqual compares, so equal records hash alike. A new sub-record
// id has to be added to both.
uint64_t CPresentShape::_Hash() const
{
    uint64_t hash = 0;
    for (uint32_t id :
         {uint32_t(m_line), uint32_t(m_fill), uint32_t(m_shadow), uint32_t(m_picture), uint32_t(m_3dFormat)})
        hash = PresentHashMix(hash, id);
    return hash;
}

// Setting the ids to 0 leaves the released entry naming no sub-records, and its cached drawing
// object is then given back.
void CPresentShape::_OnRelease()
{
    m_fill = 0;
    m_line = 0;
    m_shadow = 0;
    m_picture = 0;
    m_3dFormat = 0;
    PresentReleaseCachedObject(PRESENT_TBL_SHAPE, m_nCacheIndex);
}

// Returns null for a null pointer and for any other implementation of the interface, so callers
// must test the result.
CPresentShape* PresentShapeOf(IPresentShape* shape)
{
    return dynamic_cast<CPresentShape*>(shape);
}

// The one table of shapes, created on the first call and shared by all callers.
CKwzShapeTbl<CPresentShape>* GetPresentShapeTbl()
{
    static CKwzShapeTbl<CPresentShape> table(PRESENT_TBL_SHAPE, PRESENT_TBL_MAX_ID, KwzShapeRecordEnd::Drop);
    return &table;
}
