// A walk over the text of a map in reading order, as an editing controller runs it: start
// at a position code, choose which kinds of objects the walk enters, then read the text
// runs one after another.
#pragma once

#include <cstdint>

class IPlvScan {
public:
    // Starts the walk at the position the code names; false when it cannot start.
    virtual bool _Start(uint32_t code) = 0;
    virtual void _SetEnterMask(uint32_t enterMask, uint32_t childMask) = 0;
    // The next run of text: its characters and their count; false at the end.
    virtual bool _NextText(const wchar_t** text, uint32_t* count) = 0;

protected:
    virtual ~IPlvScan() = default;
};
