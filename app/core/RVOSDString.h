// The record of an on-screen message the engine gives as texts: a title and a comment,
// each as wide text with its length in characters.
#pragma once

#include <cstdint>

// The host message that carries the record, the window id as word.
inline constexpr uint32_t RVOSDSTRING_MESSAGE = 0x40009;

struct RVOSDSTRING {
    const wchar_t* message = nullptr;
    uint64_t messageLength = 0;
    const wchar_t* comment = nullptr;
    uint64_t commentLength = 0;
};
