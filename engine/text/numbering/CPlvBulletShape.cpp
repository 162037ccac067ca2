/*
 * Copies, compares, stores and loads a bullet: its character, its has-image flag and its heading
 * shape. Every path handles the first two here and passes the rest to the heading, whether the
 * target is a parameter set, a binary record or XML. The binary and XML functions work in both
 * directions and ask the block whether it is storing, so the write and read branches must keep the
 * same fields in the same order. The bullets themselves live in one table for the whole engine,
 * handed out at the end.
 */
#include "engine/text/numbering/CPlvBulletShape.h"

#include "engine/text/char/CPlvCharShapeTbl.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"

PRESULT CPlvBulletShape::QueryInterface(const _GUID&, void** object)
{
    // Clears the result before refusing, so a caller that ignores the return code finds null and
    // not an old pointer.
    if (object)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvBulletShape::_FillParameterSet(IKwzParameterSet* set) const
{
    CKwzParameterSet wrapper(set, true);
    return _GetParameterSet(wrapper);
}

bool CPlvBulletShape::_Assign(const CPlvBulletShape& other)
{
    // Character and flag are taken over even when the heading's assignment then answers false.
    m_chBullet = other.m_chBullet;
    m_bHasImage = other.m_bHasImage;
    return m_heading._Assign(other.m_heading);
}

bool CPlvBulletShape::_IsEqual(const CPlvBulletShape& other) const
{
    return m_chBullet == other.m_chBullet && m_heading._IsEquivalent(other.m_heading);
}

bool CPlvBulletShape::_GetParameterSet(CKwzParameterSet& set) const
{
    if (set.IsEmpty())
        return false;
    // Stops at the first item that fails; items set before it stay in the set.
    return set.SetUInt(PLV_BSP_CHAR, KWZ_PARAM_UINT16, static_cast<uint32_t>(m_chBullet)) &&
           set.SetUInt(PLV_BSP_HAS_IMAGE, KWZ_PARAM_UINT8, m_bHasImage ? 1 : 0) &&
           m_heading._GetParameterSet(set, PLV_BSP_HEADING, 1);
}

bool CPlvBulletShape::_SetParameterSet(const CKwzParameterSet& set)
{
    if (set.IsEmpty())
        return false;
    if (set.ItemExist(PLV_BSP_CHAR)) {
        const uint32_t ch = set.GetUInt(PLV_BSP_CHAR);
        // Codes below 32 are control characters and are ignored, leaving the present bullet: 9
        // changes nothing, 0x2022 is taken. The heading is read in either case.
        if (ch >= 32)
            m_chBullet = static_cast<wchar_t>(ch);
    }
    return m_heading._SetParameterSet(set, PLV_BSP_HEADING, 1);
}

bool CPlvBulletShape::_Serialize(CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        block.BeginRecord(PLV_TAG_BULLET);
        m_heading._Serialize(block);
        block << m_chBullet << m_bHasImage;
        return block.EndRecord();
    }
    // A different tag ends the reading before any member has changed.
    if (block.ReadRecord(PLV_TAG_BULLET) != PLV_TAG_BULLET)
        return false;
    m_heading._Serialize(block);
    block >> m_chBullet >> m_bHasImage;
    return block.EndRecord();
}

bool CPlvBulletShape::_SerializeWithShapes(CKwzDataBlock& block)
{
    // The heading goes ahead of the bullet's record here, not inside it as in _Serialize. Both
    // forms use the same tag with different contents, so data must be read back by the function
    // that wrote it.
    if (!m_heading._SerializeWithShapes(block))
        return false;
    if (block.IsStoring()) {
        block.BeginRecord(PLV_TAG_BULLET);
        block << m_chBullet << m_bHasImage;
        return block.EndRecord();
    }
    if (block.ReadRecord(PLV_TAG_BULLET) != PLV_TAG_BULLET)
        return false;
    block >> m_chBullet >> m_bHasImage;
    return block.EndRecord();
}

void CPlvBulletShape::_SerializePLVX(CKwzXMLBlock& block, uint32_t id)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (!block.IsStoring()) {
        uint32_t ch = 0;
        // A missing attribute leaves the member as it was. Unlike _SetParameterSet, this accepts
        // codes below 32, so a stored control character survives the round trip.
        if (block.GetAttribute(parent, L"m:char", ch, 0u, 0u))
            m_chBullet = static_cast<wchar_t>(ch);
        int32_t hasImage = 0;
        if (block.GetAttribute(parent, L"m:hasImage", hasImage, 0, 0))
            m_bHasImage = hasImage;
        m_heading._SerializePLVXFields(block);
        return;
    }
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:bullet"));
    if (!element) {
        _IntSetLastError(2);
        KwzThrowLastError();
        // Ends the writing even if KwzThrowLastError returns, as there is no element to fill.
        return;
    }
    // The character goes as its code, so that any code, a control character included,
    // comes back.
    block.SetAttribute(element, L"m:id", id);
    block.SetAttribute(element, L"m:char", static_cast<uint32_t>(m_chBullet));
    block.SetAttribute(element, L"m:hasImage", m_bHasImage);
    // The heading writes its fields to the block's current parent, so the new element takes that
    // place for the call. The old parent is put back afterwards, or whatever is written next would
    // land inside this bullet.
    block._SetParentElement(element);
    m_heading._SerializePLVXFields(block);
    block._SetParentElement(parent);
    // Without a parent the finished element is not attached to anything, and the smart pointer
    // lets go of it on return.
    if (parent)
        parent->appendChild(element);
}

CKwzShapeTbl<CPlvBulletShape>* GetPlvBulletShapeTbl()
{
    // The character shapes that the headings refer to must outlive this table, so
    // their table is made first (statics end in reverse order).
    GetPlvCharShapeTbl();
    static CKwzShapeTbl<CPlvBulletShape> table(PLV_BULLET_TBL_TYPE);
    // The table stays owned by this function; callers share it and must not delete it.
    return &table;
}
