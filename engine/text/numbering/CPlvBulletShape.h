// A bullet: the mark character drawn in front of a bulleted paragraph, with its heading
// shape. Paragraph shapes hold bullet ids of the engine's bullet table.
#pragma once

#include <cstdint>

#include "engine/text/char/PlvShapeTbls.h"
#include "engine/text/numbering/CPlvParaHeadingShape.h"
#include "engine/text/numbering/IKwzBulletShape.h"

class CKwzDataBlock;
class CKwzParameterSet;
class CKwzXMLBlock;

// Table type code and record tag.
inline constexpr int32_t PLV_BULLET_TBL_TYPE = 8;
inline constexpr uint32_t PLV_TAG_BULLET = 26;
// The bullet of a new shape: a black circle.
inline constexpr wchar_t PLV_BULLET_DEFAULT_CHAR = 0x25CF;

// Parameter items; the heading items follow from PLV_BSP_HEADING with stride 1.
inline constexpr uint32_t PLV_BSP_HEADING = 16384;
inline constexpr uint32_t PLV_BSP_CHAR = 16392;
inline constexpr uint32_t PLV_BSP_HAS_IMAGE = 16393;

class CPlvBulletShape : public IKwzBulletShape, public CKwzShapeRefCnt {
public:
    CPlvBulletShape() = default;
    CPlvBulletShape(const CPlvBulletShape& other) = default;
    ~CPlvBulletShape() override = default;

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // The engine default is the new shape itself.
    bool _Init(int) { return true; }
    void _OnRelease() { m_heading._OnRelease(); }

    bool _FillParameterSet(IKwzParameterSet* set) const override;
    const CPlvParaHeadingShape* _GetShape() const override { return &m_heading; }
    CPlvParaHeadingShape* _GetShape() { return &m_heading; }
    wchar_t _GetBulletChar() const override { return m_chBullet; }
    void _SetBulletChar(wchar_t ch) { m_chBullet = ch; }
    bool _HasImage() const { return m_bHasImage != 0; }

    // Bullet character, has-image flag and heading; answers the heading's answer.
    bool _Assign(const CPlvBulletShape& other);
    // The table's equality: equal bullet characters and equivalent headings (the
    // has-image flag is not compared).
    bool _IsEqual(const CPlvBulletShape& other) const;
    bool operator==(const CPlvBulletShape& other) const { return _IsEqual(other); }

    // The has-image flag is written but never read from a set.
    bool _GetParameterSet(CKwzParameterSet& set) const;
    bool _SetParameterSet(const CKwzParameterSet& set);

    // Record 26: the heading fields, the bullet character and the has-image flag.
    bool _Serialize(CKwzDataBlock& block);
    // The heading's self-contained form, then a record 26 with character and flag.
    bool _SerializeWithShapes(CKwzDataBlock& block);
    // Writing: an "m:bullet" element with the id, the bullet character's code, the
    // has-image flag and the heading's record fields, appended to the block's parent
    // element. Reading: from the block's parent element, which is the "m:bullet";
    // each attribute that is present is applied.
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t id);

private:
    CPlvParaHeadingShape m_heading;
    wchar_t m_chBullet = PLV_BULLET_DEFAULT_CHAR;
    int32_t m_bHasImage = 0;
};
