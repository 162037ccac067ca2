// The engine's paragraph shape: the record the paragraph shape table stores and every
// paragraph refers to by id. Beyond the plain property block it holds one reference on
// the numbering or bullet entry its heading names and one on its tab definition, and
// it has two stored forms: record 27 (ids through the file's id mapper) and the XML
// element "m:parashape" with its children "m:paramargin" and "m:paraoption".
#pragma once

#include <cstdint>

#include "engine/text/char/PlvShapeTbls.h"
#include "engine/text/para/CKwzParaShape.h"
#include "engine/text/para/CPlvTabDef.h"

class CKwzDataBlock;
class CKwzStringW;
class CKwzXMLBlock;
class IKWZXMLElement;
class CPlvList;
class CPlvPara;
class CPlvParaHeadingShape;
class IKwzParameterSet;
class IPlvDrawView;
class IPresentCalligraphy;
class IPresentContext;
struct PLVPOSCTX;
struct tagRECT;

// Record tag of the binary form.
inline constexpr uint32_t PLV_TAG_PARASHAPE = 27;

class CPlvParaShape : public CKwzParaShape, public CKwzShapeRefCnt {
public:
    // The whole block zero: "Justify", line spacing 0 "Percent", no heading, level 0,
    // tab definition 0.
    CPlvParaShape() = default;
    // Every field, the table header included; takes its own heading and tab references.
    CPlvParaShape(const CPlvParaShape& other);
    CPlvParaShape& operator=(const CPlvParaShape& other);
    ~CPlvParaShape() override;

    // The engine default: line spacing 120 percent, break non-Latin word 1.
    bool _Init(int);
    bool _Assign(const CPlvParaShape& other);
    // The block of heading and tab ids and the property block; the header takes no part.
    bool operator==(const CPlvParaShape& other) const;
    bool _IsEqual(const CPlvParaShape& other) const { return *this == other; }
    // Called by the table when the last reference goes: drops tab and heading.
    void _OnRelease();

    // Builds a context with every property specified and fills the set from it.
    bool _FillParameterSet(IKwzParameterSet* set) const override;

    // ---- Heading ----------------------------------------------------------------------
    uint32_t _GetHeadingType() const override { return _GetHeadingTypeImpl(); }
    bool _IsNumbering() const { return _GetHeadingType() == KWZ_HEADING_NUMBERING; }
    bool _IsBullet() const { return _GetHeadingType() == KWZ_HEADING_BULLET; }
    int32_t _GetNumberingID() const override { return _IsNumbering() ? m_headingID : -1; }
    int32_t _GetBulletID() const override { return _IsBullet() ? m_headingID : -1; }
    CPlvNumberingShape* _GetNumbering() const override;
    CPlvBulletShape* _GetBullet() const override;
    // A new type drops the old heading (the id becomes 0); the same type keeps it.
    void _SetHeadingType(uint32_t type);
    // Drops the heading's reference and sets the id to 0; the type stays.
    void _ResetHeading();
    void _IncHeading() const;
    void _DecHeading() const;
    // Only for the matching type; the new id is counted before the old one is dropped.
    void _SetNumberingID(uint32_t id);
    void _SetBulletID(uint32_t id);
    // Stores the shape in its table (an equal entry is reused) and takes its id; false
    // (nothing changed) for another type or when the table cannot store it.
    bool _SetNumbering(const CPlvNumberingShape& shape);
    bool _SetBullet(const CPlvBulletShape& shape);
    uint32_t _GetHeadingID() const { return m_headingID; }

    // ---- Tab definition ---------------------------------------------------------------
    uint32_t _GetTabDefID() const { return m_tabDefID; }
    CPlvTabDef* _GetTabDef() const override;
    void _SetTabDefID(uint32_t id) { m_tabDefID = id; }
    // Stores the definition in its table and takes its id; false (id kept) on failure.
    bool _SetTabDef(const CPlvTabDef* tabDef);

    // ---- Automatic spacing between East-Asian text and Latin letters or digits -------
    int8_t _GetAutoSpaceEAsianEng() const { return static_cast<int8_t>(_Bits(kAutoSpaceEAsianEng)); }
    void _SetAutoSpaceEAsianEng(uint32_t on) { _SetBits(kAutoSpaceEAsianEng, on); }
    int8_t _GetAutoSpaceEAsianNum() const { return static_cast<int8_t>(_Bits(kAutoSpaceEAsianNum)); }
    void _SetAutoSpaceEAsianNum(uint32_t on) { _SetBits(kAutoSpaceEAsianNum, on); }

    // ---- Absolute lengths in a list ---------------------------------------------------
    int32_t _GetValueURCLeftMargin(const CPlvList* list) const;
    int32_t _GetValueURCRightMargin(const CPlvList* list) const;
    int32_t _GetValueURCIndentation(const CPlvList* list) const;
    int32_t _GetValueURCPrevSpacing(const CPlvList* list) const;
    int32_t _GetValueURCNextSpacing(const CPlvList* list) const;
    // Decoded whatever the type; meaningful for "Fixed" and "BetweenLines".
    int32_t _GetValueURCLineSpacing(const CPlvList* list) const;

    // ---- Outline and heading tests ----------------------------------------------------
    // The paragraph is the head of the text box of a topic that has an outline level.
    // The test asks nothing of the shape, so a list can make it for a paragraph that
    // has none.
    static bool _IsNeuronOultine(const CPlvList* list, const CPlvPara* para);
    static bool _IsOutline(const CPlvList* list, const CPlvPara* para) { return _IsNeuronOultine(list, para); }
    // A numbering or bullet, else the outline test.
    bool _HasHeading(const CPlvList* list, const CPlvPara* para) const;
    // A numbering; never a bullet; else the outline test.
    bool _HasNumbering(const CPlvList* list, const CPlvPara* para) const;

    // ---- Heading text and geometry (CPlvParaShapeHeading.cpp) --------------------------
    // The look of the paragraph's heading: the numbering's head of this shape's level,
    // the bullet's heading, or for a shape with neither the head of the outline heading;
    // null when the paragraph has no heading.
    const CPlvParaHeadingShape* _GetHeadingShape(const CPlvList* list, const CPlvPara* para) const;
    // The heading's text: the number of a numbered or outline-numbered paragraph, the
    // mark of a bulleted one, else empty. False (text empty) when memory runs out.
    bool _GetHeadingText(const CPlvList* list, const CPlvPara* para, CKwzStringW& text) const;
    // The room the heading takes in front of the text: its measured text, the heading's
    // width adjustment and its text offset; 0 without a heading.
    int32_t _GetHeadingWidth(IPresentContext* context, int32_t vertical, const CPlvList* list,
                             const CPlvPara* para) const;
    // The first-line indentation for the list, less the heading's width when the
    // heading indents automatically.
    int32_t _GetEffectiveIndentation(IPresentContext* context, const CPlvList* list, const CPlvPara* para) const;
    // Draws the heading so that it ends, with its text offset and width adjustment, at
    // x on the base line y; descent is how far the line's text reaches below y, which
    // bounds a shaded heading. Nothing for an empty heading or a bullet drawn as image.
    void _DrawHeading(IPresentCalligraphy* canvas, const CPlvList* list, const PLVPOSCTX* posCtx, int64_t x, int64_t y,
                      const CPlvPara* para, int32_t descent) const;

    // ---- Line bounds (CPlvParaShapeLineBounds.cpp) --------------------------------------
    // The rectangle, in the list's text coordinates, that line of the paragraph covers
    // when drawn into a column of the width: the whole line band when whole is set or a
    // text selection of the view touches the line, else its text, widened for field
    // marks, a heading and glyphs that reach outside the text height. False, rect
    // untouched, for a line the paragraph has not laid out.
    bool _GetLineBounds(bool whole, IPlvDrawView* view, const CPlvList* list, CPlvPara* para, uint32_t line,
                        int32_t width, tagRECT& rect) const;

    // Every property equal to old's takes replacement's value (line spacing type and
    // value only together); the heading follows when it matched old's.
    void _ReplaceMatching(const CPlvParaShape& old, const CPlvParaShape& replacement);

    // ---- Stored forms -----------------------------------------------------------------
    // Record 27, written or read by the block's direction. A wrong tag throws the
    // archive error (when the throw mode is on).
    void _Serialize(CKwzDataBlock& block);
    // Writing: the element "m:parashape" with the id, appended to the block's parent
    // element. Reading: from the block's parent element, which is the "m:parashape".
    // Everything record 27 keeps comes back; an element without "m:paraoption" reads
    // with no heading, level 0 and tab definition 0, as older files expect.
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t id);

    // The self-contained binary form: record 27 without ids, then the tab definition's
    // and the heading's own self-contained forms. False when a part cannot be stored.
    bool _SerializeWithShapes(CKwzDataBlock& block);

private:
    void _WritePLVX(CKwzXMLBlock& block, uint32_t id);
    void _ReadPLVX(CKwzXMLBlock& block);
    // Heading, level, tab definition and automatic spacing from "m:paraoption" (null
    // when the element has none).
    void _ReadPLVXOption(CKwzXMLBlock& block, IKWZXMLElement* option);

    // The shape's own block: the heading entry and the tab definition.
    uint16_t m_headingID = 0;
    CKwzShapeID<CPlvTabDef, unsigned short> m_tabDefID;
};

// The id of a paragraph shape in the engine table.
using CPlvParaShapeID = CKwzShapeID<CPlvParaShape, unsigned short>;
