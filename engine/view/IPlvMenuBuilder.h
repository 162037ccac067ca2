// What a view hands to the objects of a map while it builds a context menu: each
// object adds its own entries through it.
#pragma once

#include <cstdint>

class IPlvMenuBuilder {
public:
    // Adds one entry to the menu of that kind. position -1 appends. caption is the
    // entry's text in the "U+" hexadecimal form (UniStrToHexStr); an empty caption lets
    // the view use its own text for the command. enable and check are the entry's
    // initial states (non-zero: enabled, checked).
    virtual bool AddMenuItem(int32_t menuKind, int32_t position, uint32_t commandId, const wchar_t* caption,
                             int32_t enable, int32_t check) = 0;

protected:
    virtual ~IPlvMenuBuilder() = default;
};
