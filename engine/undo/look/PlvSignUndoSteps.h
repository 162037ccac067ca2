// What the sign undo items share: the sheet's sign manager, the remembered text of a
// sign or group (the first 60 characters, which the topics show) and the word to the
// map's containers that one changed.
#pragma once

#include <cstdint>

#include "engine/styles/IPlvSignManager.h"

class CPlvSignManager;
class IPlvMarker;

// Kinds of sign change the topics hear of.
inline constexpr int32_t PLVSIGNCHANGE_KEYWORD = 1;
inline constexpr int32_t PLVSIGNCHANGE_GROUPNAME = 2;

// The sign manager of the controller's sheet; null without one.
CPlvSignManager* PlvUndoSignManager(IPlvMarker* marker);

// The shown text of a sign or group before a step, told to the map when the step
// changed it.
class CPlvSignTextWatch {
public:
    // Watches the text when watch is set (a text marker or its group); otherwise Changed
    // answers false.
    CPlvSignTextWatch(bool watch, const wchar_t* text);
    bool Changed(const wchar_t* text) const;

private:
    bool m_watch;
    wchar_t m_before[PLVSIGN_TEXT_SIZE] = {};
};

// Tells every container of the controller's map that the sign or group changed.
void PlvUndoSignChanged(IPlvMarker* marker, CPlvSignManager& manager, const _GUID& guid, int32_t kind);
