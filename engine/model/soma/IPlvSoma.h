// The interface through which the commands, the property panels and the host reach an
// attached item without knowing its kind.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvNeuron;
class IKwzParameterSet;
class IPlvCtrl;

class IPlvSoma : public IUnknown {
public:
    // The item as a control.
    virtual IPlvCtrl* GetCtrl() = 0;
    virtual uint32_t GetInstID() = 0;
    // The item's drawing-library shape as a parameter set.
    virtual bool GetShapeProperty(IKwzParameterSet* set) = 0;
    virtual bool SetShapeProperty(IKwzParameterSet* set) = 0;
    virtual CPlvNeuron* GetParentNeuron() = 0;
    // Kind tests: the text box answers true to the first, a temporary note to the second.
    virtual bool IsTextItem() = 0;
    virtual bool IsTemporary() = 0;
    // The kind's own interface; null for kinds that have none.
    virtual void* GetKindInterface() = 0;
};
