// The interface through which the editing controller and the host reach a field begin:
// its editable and dirty states and the hyperlink look of its result.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvFieldCtrl;

class IPlvField : public IUnknown {
public:
    virtual CPlvFieldCtrl* GetFieldCtrl() = 0;
    virtual bool GetEditable() = 0;
    // A change first asks the anchor list to redo its field nesting.
    virtual void SetEditable(bool on) = 0;
    virtual bool GetDirty() = 0;
    virtual void SetDirty(bool on) = 0;
    // Bits 0 to 3 of the link attribute (PLVFIELD_LINK_*).
    virtual uint32_t GetLinkAttr() = 0;
    virtual void SetLinkAttr(uint32_t attr) = 0;
};
