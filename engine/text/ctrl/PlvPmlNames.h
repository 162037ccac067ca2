// The names the "m:p" XML form gives to inline controls: the elements that stand for
// object-carrying controls when text is read, and the names of the field kinds.
#pragma once

#include <cstdint>

// The control code of a control element's name; 255 for a name that stands for none.
uint32_t _GetPmlCtrlCh(const wchar_t* name);
// The control id of a control element's name; 0xFFFFFFFF for a name that stands for none.
uint32_t _GetPmlCtrlID(const wchar_t* name);

// The "m:type" name of a field kind ("Formula" for '%fmu'); null for a kind without one.
const wchar_t* PlvGetFieldTypeName(uint32_t ctrlID);
// The field kind of a "m:type" name; 0 for a name that is not a field kind's.
uint32_t PlvGetFieldTypeID(const wchar_t* name);
