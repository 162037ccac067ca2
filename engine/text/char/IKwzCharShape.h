// The read interface of a character shape: faces per language slot (0 Latin, 1 other
// scripts), height in 1/100 point, width ratio and letter spacing in percent, vertical
// offset, style flags and five packed colours, and the basic metrics that text
// measurement starts from.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IKwzFontList;
class IKwzParameterSet;

class IKwzCharShape : public IUnknown {
public:
    // Fills the set with every property; answers whether that succeeded.
    virtual bool _FillParameterSet(IKwzParameterSet* set) const = 0;
    // Flags answer 0 or 1.
    virtual uint32_t _GetItalic() const = 0;
    virtual uint32_t _GetBold() const = 0;
    virtual uint32_t _GetUnderlineShape() const = 0;
    virtual uint32_t _GetOutlineType() const = 0;
    virtual uint32_t _GetShadowType() const = 0;
    virtual uint32_t _GetEmboss() const = 0;
    virtual uint32_t _GetEngrave() const = 0;
    virtual uint32_t _GetSuperscript() const = 0;
    virtual uint32_t _GetSubscript() const = 0;
    virtual uint32_t _GetSmallCaps() const = 0;
    virtual uint32_t _GetStrikeoutType() const = 0;
    virtual uint64_t _GetUnderlineColor() const = 0;
    virtual uint64_t _GetShadowColor() const = 0;
    virtual uint64_t _GetShadeColor() const = 0;
    virtual uint64_t _GetTextColor() const = 0;
    virtual uint64_t _GetStrikeoutColor() const = 0;
    virtual uint32_t _GetHeight() const = 0;
    virtual const wchar_t* _GetFaceName(uint32_t slot) const = 0;
    virtual uint8_t _GetFaceType(uint32_t slot) const = 0;
    virtual uint32_t _GetFaceID(uint32_t slot) const = 0;
    virtual uint32_t _GetRatio() const = 0;
    virtual int32_t _GetSpacing() const = 0;
    virtual int32_t _GetOffset() const = 0;
    // Design units per em of the slot's face; 1024 when the list has no metrics.
    virtual int32_t _GetEMSquare(IKwzFontList* fontList, uint32_t slot) const = 0;
    // The EM square both faces share, 0 when they differ; cached until the shape is
    // copied.
    virtual int32_t _GetCommonEMSquare(IKwzFontList* fontList) const = 0;
    virtual int32_t _CalcHeight() const = 0;
    virtual int32_t _CalcOffset() const = 0;
    // The letter spacing added after a character of the given advance width.
    virtual int32_t _CalcSpacing(wchar_t ch, int32_t width) const = 0;

protected:
    ~IKwzCharShape() override = default;
};
