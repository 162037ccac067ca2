// The read interface of a paragraph shape: margins, indentation, spacing, line spacing,
// alignment, word breaking, text alignment, outline level, heading and tab definition.
// Shapes are owned by their table or their holder: AddRef and Release count nothing.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvBulletShape;
class CPlvNumberingShape;
class CPlvTabDef;
class IKwzParameterSet;

class IKwzParaShape : public IUnknown {
public:
    // Fills the set with every property; answers whether that succeeded.
    virtual bool _FillParameterSet(IKwzParameterSet* set) const = 0;
    // Lengths are character-relative (URC) values.
    virtual int32_t _GetLeftMargin() const = 0;
    virtual int32_t _GetRightMargin() const = 0;
    virtual int32_t _GetIndentation() const = 0;
    virtual int32_t _GetPrevSpacing() const = 0;
    virtual int32_t _GetNextSpacing() const = 0;
    // A percentage for the "Percent" type, a URC value otherwise.
    virtual int32_t _GetLineSpacing() const = 0;
    virtual uint32_t _GetLineSpacingType() const = 0;
    virtual uint32_t _GetAlignType() const = 0;
    virtual uint32_t _GetBreakLatinWord() const = 0;
    virtual int8_t _GetBreakNonLatinWord() const = 0;
    virtual uint32_t _GetTextAlignment() const = 0;
    // 0 none, 2 numbering, 3 bullet (1 behaves as 0).
    virtual uint32_t _GetHeadingType() const = 0;
    // The heading's id when the type matches, else -1.
    virtual int32_t _GetNumberingID() const = 0;
    virtual int32_t _GetBulletID() const = 0;
    virtual uint32_t _GetLevel() const = 0;
    virtual CPlvTabDef* _GetTabDef() const = 0;
    // Null when the heading type does not match.
    virtual CPlvNumberingShape* _GetNumbering() const = 0;
    virtual CPlvBulletShape* _GetBullet() const = 0;

protected:
    ~IKwzParaShape() override = default;
};
