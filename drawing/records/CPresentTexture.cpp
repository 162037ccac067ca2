/*
 * Stores how a picture is laid into a shape and lets that be compared, saved and edited. The
 * scalar fields are described once, in kTextureProps, and that table drives equality, hashing,
 * both binary forms and the scalar half of the context's operations; the XML form names each field
 * itself. The picture is handled apart, by its counted id in the record and by a picture context
 * while editing. Since a picture entry can be shared, an edit works on a copy of it and stores the
 * result under an id.
 */
#include "drawing/records/CPresentTexture.h"

#include <cstddef>

#include "drawing/records/IPresentRecordHost.h"
#include "drawing/records/PresentRecordIO.h"
#include "drawing/type/DrawingEnums.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "foundation/KwzStrUtil.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

using Present::Drawing::MirrorType;
using Present::Drawing::TextureAlignment;
using Present::Drawing::TexturePosition;

namespace {

using Fields = PRESENTTEXTUREFIELDS;

// Properties 1 to 13, also the order of the binary forms after the picture id.
constexpr PRESENTPROP kTextureProps[] = {
    {offsetof(Fields, position), 1, PRESENT_CODE_BYTE},       {offsetof(Fields, offsetX), 4, PRESENT_CODE_LONG},
    {offsetof(Fields, scaleX), 2, PRESENT_CODE_SHORT},        {offsetof(Fields, offsetY), 4, PRESENT_CODE_LONG},
    {offsetof(Fields, scaleY), 2, PRESENT_CODE_SHORT},        {offsetof(Fields, alignment), 1, PRESENT_CODE_BYTE},
    {offsetof(Fields, mirrorType), 1, PRESENT_CODE_BYTE},     {offsetof(Fields, stretchLeft), 2, PRESENT_CODE_SHORT},
    {offsetof(Fields, stretchRight), 2, PRESENT_CODE_SHORT},  {offsetof(Fields, stretchTop), 2, PRESENT_CODE_SHORT},
    {offsetof(Fields, stretchBottom), 2, PRESENT_CODE_SHORT}, {offsetof(Fields, transparency), 2, PRESENT_CODE_SHORT},
    {offsetof(Fields, rotateWith), 1, PRESENT_CODE_BYTE},
};
// Property 0 is the picture, so entry i of the table is property i + 1: scaleX, entry 2, is
// property 3. The context's property count of 14 is this one plus the 13 entries, and has to grow
// with the table.
constexpr size_t kFirstScalar = 1;
constexpr int kUnitMillimetre = 3;

// The picture entry of an id; a default picture while the table is not seeded.
const CPresentPicture& PictureOf(uint32_t id)
{
    // Static because the function returns a reference, which must outlive the call.
    static const CPresentPicture none;
    const CPresentPicture* picture = GetPresentPictureTbl()->_Get(static_cast<int32_t>(id));
    return picture ? *picture : none;
}

}  // namespace

// ---- Record ---------------------------------------------------------------------------

bool CPresentTexture::GetParameterSet(IKwzParameterSet* set)
{
    if (!set)
        return false;
    CKwzParameterSet held(set, true);
    // A temporary context made from the record has every property specified, so the whole record
    // is written and the record itself needs no writing code.
    return CPresentTextureCtx(*this)._GetParameterSet(set);
}

// Clears the picture and all fields, then sets the values whose default is not zero. Scales are in
// tenths of a percent, so 1000 is full size. Any kind other than 0 makes the texture turn with the
// shape.
bool CPresentTexture::_Init(int kind)
{
    m_picture = 0;
    m_fields = Fields{};
    m_fields.scaleX = 1000;
    m_fields.scaleY = 1000;
    m_fields.rotateWith = kind != 0 ? 1 : 0;
    return true;
}

// The assignment copies the picture id and the fields only; the reference count and m_nCacheIndex
// belong to each object and stay as they are.
bool CPresentTexture::_Assign(const CPresentTexture& other)
{
    *this = other;
    return true;
}

// Pictures are compared by id, not by content. Whatever is compared here must agree with _Hash, or
// equal records would hash differently and not be found as one.
bool CPresentTexture::_IsEqual(const CPresentTexture& other) const
{
    return m_picture == other.m_picture && PresentPropsEqual(&m_fields, &other.m_fields, kTextureProps);
}

// Starts from the picture id and covers the same table of fields as _IsEqual.
uint64_t CPresentTexture::_Hash() const
{
    return PresentPropsHash(&m_fields, kTextureProps, m_picture);
}

void CPresentTexture::_OnRelease()
{
    // Setting the id to 0 gives up the counted reference, so a released texture does not keep its
    // picture alive.
    m_picture = 0;
    PresentReleaseCachedObject(PRESENT_TBL_TEXTURE, m_nCacheIndex);
}

void CPresentTexture::_CollectIds(IKwzShapeMapperCtx& collector) const
{
    if (m_picture == 0)
        return;
    // The picture reports the ids it holds itself, then its own id is added; id 0 means no picture
    // and adds nothing.
    PictureOf(m_picture)._CollectIds(collector);
    collector.AddID(PRESENT_TBL_PICTURE, m_picture);
}

bool CPresentTexture::_Serialize(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = PresentRecordMapper(block.GetShapeMapperCtx());
    if (!PresentBeginRecord(block, PRESENT_TAG_TEXTURE))
        return false;
    // The table form stores the picture id as translated by the mapper, and reading translates it
    // back, because ids in the data need not be those of the running tables.
    if (block.IsStoring())
        block << PresentWriteSubID(mapper, PRESENT_TBL_PICTURE, m_picture);
    else
        m_picture = PresentReadSubID(mapper, PRESENT_TBL_PICTURE, block._ReadDWord());
    // One table serves both directions, which keeps the order of reading equal to that of writing.
    // Inserting or moving an entry changes the layout of the data.
    PresentSerializeFields(block, &m_fields, kTextureProps, PresentColorForm::Table);
    return PresentEndRecord(block);
}

bool CPresentTexture::_SerializeFull(CKwzDataBlock& block)
{
    if (!PresentBeginRecord(block, PRESENT_TAG_TEXTURE))
        return false;
    // The id goes through a local because a number read from the data says nothing about the
    // present picture table. On reading, it only tells whether a picture's own form follows.
    uint32_t picture = m_picture;
    if (block.IsStoring())
        block << picture;
    else
        block >> picture;
    PresentSerializeFields(block, &m_fields, kTextureProps, PresentColorForm::Raw);
    bool ok = PresentEndRecord(block);
    if (picture == 0)
        return ok;
    if (block.IsStoring()) {
        // The entry itself is written: the image id it holds outlives the data.
        CPresentPicture* entry = GetPresentPictureTbl()->_Get(static_cast<int32_t>(picture));
        // The picture is written before ok is looked at, so an earlier failure does not cut its
        // data off. A missing entry gives false.
        return entry && entry->_SerializeFull(block) && ok;
    }
    CPresentPicture read;
    if (!read._SerializeFull(block))
        return false;
    // The picture read gets an id of this table, whatever number the data carried.
    return m_picture._New(read) && ok;
}

// Storing appends one element with two children, for tiling and stretching, whatever the position
// is, so values of the layout not in use are kept too. Loading finds the element by its index and
// reads the same names back.
void CPresentTexture::_SerializePLVX(CKwzXMLBlock& block, uint32_t index)
{
    IKWZXMLElement* parent = block._GetParentElement();
    IKwzShapeMapperCtx* mapper = PresentRecordMapper(block.GetShapeMapperCtx());
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element = PresentAppendElement(block, parent, L"m:presentTexture");
        block.SetAttribute(element, L"m:id", static_cast<int32_t>(index));
        PresentSetEnum<TexturePosition>(block, element, L"m:position", m_fields.position);
        block.SetAttribute(element, L"m:rotateWith", static_cast<int32_t>(m_fields.rotateWith));
        // A picture without a stored index is written as "none", just like no picture at all, so
        // that no meaningless number reaches the data.
        const uint32_t stored = m_picture != 0 ? PresentToStoredIndex(mapper, PRESENT_TBL_PICTURE, m_picture) : 0;
        if (m_picture != 0 && stored != PRESENT_NO_INDEX)
            block.SetAttribute(element, L"m:pictureID", stored);
        else
            block.SetAttributeNS(element, L"m:pictureID", L"none");
        CKwzComPtr<IKWZXMLElement> tile = PresentAppendElement(block, element, L"m:textureTile");
        // Offsets are held in 1/7200 inch and written in millimetres: 7200 is one inch, or 25.4
        // mm.
        block.SetAttributeUNIT(tile, L"m:offsetX", m_fields.offsetX, kUnitMillimetre);
        PresentSetTenths(block, tile, L"m:scaleX", m_fields.scaleX, L"%");
        block.SetAttributeUNIT(tile, L"m:offsetY", m_fields.offsetY, kUnitMillimetre);
        PresentSetTenths(block, tile, L"m:scaleY", m_fields.scaleY, L"%");
        PresentSetEnum<TextureAlignment>(block, tile, L"m:alignment", m_fields.alignment);
        PresentSetEnum<MirrorType>(block, tile, L"m:mirrorType", m_fields.mirrorType);
        CKwzComPtr<IKWZXMLElement> stretch = PresentAppendElement(block, element, L"m:textureStretch");
        PresentSetTenths(block, stretch, L"m:offsetLeft", m_fields.stretchLeft, L"%");
        PresentSetTenths(block, stretch, L"m:offsetRight", m_fields.stretchRight, L"%");
        PresentSetTenths(block, stretch, L"m:offsetTop", m_fields.stretchTop, L"%");
        PresentSetTenths(block, stretch, L"m:offsetBottom", m_fields.stretchBottom, L"%");
        // Transparency sits in the stretch element although it is no edge offset; the loading half
        // looks for it there.
        PresentSetTenths(block, stretch, L"m:transparency", m_fields.transparency, L"%");
        return;
    }
    // Without a matching element the record stays as it was.
    CKwzComPtr<IKWZXMLElement> element = PresentFindRecordElement(block, L"m:presentTexture", index);
    if (!element)
        return;
    m_fields.position = PresentEnumOr<TexturePosition>(element->getAttribute(L"m:position"), 0);
    int64_t number = 0;
    m_fields.rotateWith = PresentGetDecimal(element, L"m:rotateWith", number) ? static_cast<uint8_t>(number) : 0;
    const wchar_t* picture = element->getAttribute(L"m:pictureID");
    // Reset because number still holds the rotateWith value, which a missing picture attribute
    // would otherwise turn into a picture id.
    number = 0;
    if (!(picture && _IntWcsicmp(picture, L"none") == 0))
        PresentGetDecimal(element, L"m:pictureID", number);
    // Both 0 and -1 mean no picture and skip the translation; other numbers are stored indexes
    // that the mapper turns into ids of the running table.
    m_picture =
        number == 0 || number == -1 ? 0u : PresentToLiveID(mapper, PRESENT_TBL_PICTURE, static_cast<uint32_t>(number));
    // Without this element the tile fields keep the values they had, such as the scales of 1000
    // from _Init.
    if (CKwzComPtr<IKWZXMLElement> tile = PresentFindElement(element, L"m:textureTile", 0)) {
        block.GetAttributeUNIT(tile, L"m:offsetX", m_fields.offsetX, 0, 0);
        PresentGetTenths(tile, L"m:scaleX", m_fields.scaleX);
        block.GetAttributeUNIT(tile, L"m:offsetY", m_fields.offsetY, 0, 0);
        PresentGetTenths(tile, L"m:scaleY", m_fields.scaleY);
        m_fields.alignment = PresentEnumOr<TextureAlignment>(tile->getAttribute(L"m:alignment"), 0);
        m_fields.mirrorType = PresentEnumOr<MirrorType>(tile->getAttribute(L"m:mirrorType"), 0);
    }
    if (CKwzComPtr<IKWZXMLElement> stretch = PresentFindElement(element, L"m:textureStretch", 0)) {
        PresentGetTenths(stretch, L"m:offsetLeft", m_fields.stretchLeft);
        PresentGetTenths(stretch, L"m:offsetRight", m_fields.stretchRight);
        PresentGetTenths(stretch, L"m:offsetTop", m_fields.stretchTop);
        PresentGetTenths(stretch, L"m:offsetBottom", m_fields.stretchBottom);
        PresentGetTenths(stretch, L"m:transparency", m_fields.transparency);
    }
}

// ---- Editing context ------------------------------------------------------------------

CPresentTextureCtx::CPresentTextureCtx(const CPresentTexture& record)
    : CPresentTexture(record), m_pictureCtx(PictureOf(record.m_picture))
{
    _SetAllStates(PRESENT_STATE_SPECIFIED);
}

// The copy is spelled out so that only the picture id, fields, states and picture context cross
// over.
CPresentTextureCtx& CPresentTextureCtx::operator=(const CPresentTextureCtx& other)
{
    _Assign(other);
    m_states = other.m_states;
    m_pictureCtx = other.m_pictureCtx;
    return *this;
}

bool CPresentTextureCtx::_GetParameterSet(IKwzParameterSet* set)
{
    set->RemoveAll(set->GetSetID());
    // A mixed picture is written too. If its nested set fails, the scalars are not written and the
    // set stays empty or partly filled.
    if (_GetState(kPicture) != PRESENT_STATE_UNSET) {
        IKwzParameterSet* nested = set->CreateItemSet(PropID(kPicture), PLVSET_SHAPE_PICTURE);
        if (!nested || !m_pictureCtx._GetParameterSet(nested))
            return false;
    }
    return _WriteScalars(set, kTextureProps, kFirstScalar, &m_fields);
}

bool CPresentTextureCtx::_SetParameterSet(IKwzParameterSet* set, bool* nothingFound)
{
    bool found = false;
    if (IKwzParameterSet* nested = set->GetSet(PropID(kPicture))) {
        // The picture context takes the values and is then stored as a record to give m_picture
        // its id. On failure the method ends before the scalars are read and before nothingFound
        // is written.
        if (!m_pictureCtx._SetParameterSet(nested, nullptr) || !m_picture._New(m_pictureCtx))
            return false;
        _SetState(kPicture, PRESENT_STATE_SPECIFIED);
        found = true;
    }
    // The call stands before found on purpose: if a picture was found, the reverse order would
    // skip the scalars in the same set.
    found = _ReadScalars(set, kTextureProps, kFirstScalar, &m_fields) || found;
    if (nothingFound)
        *nothingFound = !found;
    return true;
}

bool CPresentTextureCtx::_ApplyTo(CPresentTexture& record)
{
    bool ok = true;
    if (_GetState(kPicture) != PRESENT_STATE_UNSET) {
        // Starts from the record's own picture, so properties that the context leaves unset keep
        // the record's values. It is a copy, as the entry may be shared.
        CPresentPicture picture(PictureOf(record.m_picture));
        m_pictureCtx._ApplyTo(picture);
        ok = record.m_picture._New(picture);
    }
    // Runs even when the picture could not be stored, so a false result can come with changed
    // scalars.
    _ApplyScalars(kTextureProps, kFirstScalar, &m_fields, &record.m_fields);
    return ok;
}

void CPresentTextureCtx::_Merge(const CPresentTexture& record)
{
    const uint8_t state = _GetState(kPicture);
    if (state != PRESENT_STATE_SPECIFIED || m_picture != record.m_picture) {
        _SetState(kPicture, state == PRESENT_STATE_UNSET ? PRESENT_STATE_SPECIFIED : PRESENT_STATE_MIXED);
        m_pictureCtx._Merge(PictureOf(record.m_picture));
    }
    _MergeScalars(kTextureProps, kFirstScalar, &m_fields, &record.m_fields);
}

bool CPresentTextureCtx::_IsMatch(const CPresentTexture& record)
{
    // The picture is matched by its properties, not by its id, so two different entries can both
    // match. An unset or mixed picture is not compared.
    if (_GetState(kPicture) == PRESENT_STATE_SPECIFIED && !m_pictureCtx._IsMatch(PictureOf(record.m_picture)))
        return false;
    return _MatchScalars(kTextureProps, kFirstScalar, &m_fields, &record.m_fields);
}

// Takes the picture id and fields alone; the states and the picture context are not touched, which
// is why operator= copies them itself.
bool CPresentTextureCtx::_Assign(const CPresentTexture& record)
{
    CPresentTexture::operator=(record);
    return true;
}

bool CPresentTextureCtx::_Serialize(CKwzDataBlock& block)
{
    const bool ok = _SerializeStates(block, PRESENT_TAG_TEXTURE_CTX) && _SerializeFull(block);
    // The picture context has no data of its own in this form, so it is made anew from the picture
    // now held, with every property specified.
    m_pictureCtx = CPresentPictureCtx(PictureOf(m_picture));
    return ok;
}

// The table is a local static, built at the first call, and each call returns the same one.
CKwzShapeTbl<CPresentTexture>* GetPresentTextureTbl()
{
    static CKwzShapeTbl<CPresentTexture> table(PRESENT_TBL_TEXTURE, PRESENT_TBL_MAX_ID, KwzShapeRecordEnd::Drop);
    return &table;
}
