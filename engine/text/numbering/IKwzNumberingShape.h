// The read interface through which other subsystems see a numbering shape.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvParaHeadingShape2;
class IKwzParameterSet;

class IKwzNumberingShape : public IUnknown {
public:
    // Fills the set with the numbering's parameter form.
    virtual bool _FillParameterSet(IKwzParameterSet* set) const = 0;
    // Level indexes above 8 are read as 8.
    virtual const CPlvParaHeadingShape2* _GetShape(uint32_t level) const = 0;
    virtual const wchar_t* _GetStrFormat(uint32_t level) const = 0;
    virtual uint32_t _GetNumFormat(uint32_t level) const = 0;
    virtual uint32_t _GetStartNumber() const = 0;

protected:
    ~IKwzNumberingShape() override = default;
};
