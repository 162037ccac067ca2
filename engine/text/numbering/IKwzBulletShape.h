// The read interface through which other subsystems see a bullet shape.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvParaHeadingShape;
class IKwzParameterSet;

class IKwzBulletShape : public IUnknown {
public:
    virtual bool _FillParameterSet(IKwzParameterSet* set) const = 0;
    virtual const CPlvParaHeadingShape* _GetShape() const = 0;
    virtual wchar_t _GetBulletChar() const = 0;

protected:
    ~IKwzBulletShape() override = default;
};
