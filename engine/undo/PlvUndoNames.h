// Display names of undo items: texts of the engine string table written into the
// caller's buffer, always terminated and cut at its capacity.
#pragma once

#include <cstdint>

class CPlvCtrl;

// Writes the text of the key (an empty text for no key); false without a buffer.
bool PlvUndoLoadName(const char* key, wchar_t* buffer, int32_t capacity);
// Appends the text behind what the buffer holds, cut at the capacity.
void PlvUndoAppendText(const wchar_t* text, wchar_t* buffer, int32_t capacity);
// Appends the text of the key.
void PlvUndoAppendName(const char* key, wchar_t* buffer, int32_t capacity);
// Writes the name of a control by its id: the tab, line break and the two special
// spaces by their own keys, any other id by its registered kind's name, else the name
// of an unknown component.
void PlvUndoCtrlName(uint32_t ctrlID, wchar_t* buffer, int32_t capacity);
// The id that names a control: its own, or for an inline shape object the id of the
// component it holds.
uint32_t PlvUndoNameCtrlID(CPlvCtrl* ctrl);
