// An editable copy of a present shape: it exchanges the shape's properties with a
// parameter set, takes over another shape's line, and answers the edited shape.
#pragma once

#include "foundation/IUnknown.h"

class IKwzParameterSet;
class IPresentShape;

class IPresentShapeCtx : public IUnknown {
public:
    // The edited shape, owned by the context.
    virtual IPresentShape* GetPresentShape() = 0;
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    // Applies the set; *unchanged tells that the set changed nothing.
    virtual bool SetParameterSet(IKwzParameterSet* set, bool* unchanged) = 0;
    // Gives the edited shape the line look of the source shape.
    virtual void AssignLineFill(IPresentShape* source) = 0;
};
