// The COM-style interface through which the rest of the engine and the host reach any
// object that lives inside a map: inline fields and column definitions, drawing
// objects, the attached items of a topic and the topic itself.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IKwzParameterSet;
struct tagPLVTEXTPOS;

class IPlvCtrl : public IUnknown {
public:
    // The character (below 32) that stands for the control in paragraph text.
    virtual uint32_t GetCtrlCh() = 0;
    // The four-character control id, high byte first.
    virtual uint32_t GetCtrlID() = 0;
    // The kind's own interface object; null for kinds that have none.
    virtual IUnknown* GetCtrlObject() = 0;
    // Neighbours in the map's control chain, brought up to date first.
    virtual IPlvCtrl* GetNextCtrl() = 0;
    virtual IPlvCtrl* GetPrevCtrl() = 0;
    // Exchange of the control's properties with a parameter set.
    virtual bool GetProperties(IKwzParameterSet* set) = 0;
    virtual bool SetProperties(IKwzParameterSet* set) = 0;
    // Copies the kind's display name into buffer, which holds at least 32 characters.
    virtual void GetUserDesc(wchar_t* buffer) = 0;
    // The control's text position at a nesting level: 0 its own place, 1 the enclosing
    // place in the nearest top-level list, any other the outermost place.
    virtual void GetTextPos(tagPLVTEXTPOS* position, int level) = 0;
    // The control's own property set, no reference added; null when it has none.
    virtual IKwzParameterSet* GetParameterSet() = 0;
    // The user-given name kept in the property set; null when there is none.
    virtual const wchar_t* GetName() = 0;
    virtual bool SetName(const wchar_t* name) = 0;
    virtual const wchar_t* GetText() = 0;
    virtual bool SetText(const wchar_t* text) = 0;
    virtual uint32_t GetItemID() = 0;
    virtual uint32_t GetCtrlSerial() = 0;
};
