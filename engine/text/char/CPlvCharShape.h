// The engine's character shape: the record the character shape table stores and every
// character run of a paragraph refers to by id. It adds the table header, the font
// face lookups through the engine's font list, the line height and the stored forms:
// record 22 (face ids through the file's id mapper), the self-contained record 22 that
// carries face names, and the XML element "m:charshape".
#pragma once

#include <cstdint>
#include <new>

#include "engine/text/char/CKwzCharShape.h"
#include "engine/text/char/PlvShapeTbls.h"

class CKwzDataBlock;
class CKwzXMLBlock;
class IKwzParameterSet;
struct CKwzFaceItem;

// The colours of a newly made shape.
inline constexpr uint64_t PLV_CS_BLACK = 0x00FF0000FF000000ull;
inline constexpr uint64_t PLV_CS_AUTO = 0x2000000000000000ull;
inline constexpr uint64_t PLV_CS_SHADOW_GREY = 0x00FF0000FFB2B2B2ull;
inline constexpr uint64_t PLV_CS_NONE = 0x1000000000000000ull;

// Record tags.
inline constexpr uint32_t PLV_TAG_CHARSHAPE = 22;
inline constexpr uint32_t PLV_TAG_CHARSHAPE_TAGS = 518;

class CPlvCharShape : public CKwzCharShape, public CKwzShapeRefCnt {
public:
    // Height, ratio, faces and attributes 0; the default colours.
    CPlvCharShape();
    // Copies every field, the table header included; the EM-square cache is emptied.
    CPlvCharShape(const CPlvCharShape& other);
    CPlvCharShape& operator=(const CPlvCharShape& other);
    ~CPlvCharShape() override = default;

    static void* operator new(size_t, void* where) noexcept { return where; }

    // The engine default: height 1000 (10 points), ratio 100, the default colours.
    bool _Init(int);
    bool _Assign(const CPlvCharShape& other);
    // The table's equality: both slots resolve to the same faces and every other
    // property is equal.
    bool _IsEqual(const CPlvCharShape& other) const;
    // Called by the table when the last reference goes.
    void _OnRelease();

    // Builds a context with every property specified and fills the set from it.
    bool _FillParameterSet(IKwzParameterSet* set) const override;
    const wchar_t* _GetFaceName(uint32_t slot) const override;
    uint8_t _GetFaceType(uint32_t slot) const override;

    // The engine font list's face item of the slot's face; null without a list or faces.
    const CKwzFaceItem* _GetFaceItem(uint32_t slot) const;
    // Looks the face up by name and type, falling back to the language's default font;
    // false (nothing changed) when neither is listed.
    bool _SetFaceByName(uint32_t slot, const wchar_t* name, uint8_t type);
    bool _HasCJKSupport(IKwzFontList* fontList, uint32_t slot) const;
    // As CKwzCharShape::_CalcSpacing; the middle argument is not used.
    int32_t _CalcSpacing(wchar_t ch, int32_t unused, int32_t width) const;
    using CKwzCharShape::_CalcSpacing;
    // The height of a line of this shape. ascent (or null) receives its ascent; the two
    // space outputs are given together or not at all. Text direction 2 (vertical) and
    // a call with neither flag answer the plain height.
    int32_t _GetLineHeight(int32_t direction, uint32_t slot, int32_t* ascent, int32_t* spaceAbove, int32_t* spaceBelow,
                           bool useMetrics, bool cjk) const;

    // Record 22, written or read by the block's direction. A wrong tag throws the
    // archive error (when the throw mode is on).
    void _Serialize(CKwzDataBlock& block);
    // The element "m:charshape" with the id, written under the block's parent element,
    // or read from the block's parent element.
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t id);
    // The self-contained record 22 with face names and colour-table entries.
    bool _SerializeWithFaces(CKwzDataBlock& block);
    // Every property equal to old's takes replacement's value.
    void _ReplaceMatching(const CPlvCharShape& old, const CPlvCharShape& replacement);

    // Compares the resolved faces of a slot: false when either is missing.
    bool _IsSameFace(const CPlvCharShape& other, uint32_t slot) const;

private:
    void _ReadPLVX(CKwzXMLBlock& block);
    void _WritePLVX(CKwzXMLBlock& block, uint32_t id);
};

// The id of a character shape in the engine table.
using CPlvCharShapeID = CKwzShapeID<CPlvCharShape, unsigned int>;
