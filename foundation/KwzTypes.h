// Result codes and the identifier record shared by every layer of the engine.
#pragma once

#include <cstdint>
#include <cstring>

// Enumeration position of the engine's containers: the 1-based ordinal of the next
// item; 0 when none follows.
using KWZPOSITION = uintptr_t;

// 32-bit result of calls between layers; bit 31 set means failure.
using PRESULT = int32_t;

inline constexpr PRESULT KWZ_S_OK = 0;
inline constexpr PRESULT KWZ_E_NOINTERFACE = static_cast<PRESULT>(0x80000004u);  // no such interface
inline constexpr PRESULT KWZ_E_ABORT = static_cast<PRESULT>(0x80004004u);        // refused or not possible now
inline constexpr PRESULT KWZ_E_FAIL = static_cast<PRESULT>(0x80004005u);         // failed, or unknown request
inline constexpr PRESULT KWZ_E_POINTER = static_cast<PRESULT>(0x80004006u);   // missing argument, unassigned portal id
inline constexpr PRESULT KWZ_E_NOBOOK = static_cast<PRESULT>(0x80004009u);    // book not found
inline constexpr PRESULT KWZ_E_NOSTRING = static_cast<PRESULT>(0x8000400Au);  // string not found
inline constexpr PRESULT KWZ_E_NOVIEW = static_cast<PRESULT>(0x8000400Du);    // no view, controller or command manager
inline constexpr PRESULT KWZ_E_OUTOFMEMORY = static_cast<PRESULT>(0x8007000Eu);  // out of memory or buffer too small

inline constexpr bool KwzSucceeded(PRESULT r)
{
    return r >= 0;
}
inline constexpr bool KwzFailed(PRESULT r)
{
    return r < 0;
}

// 16-byte identifier of topics, items, signs, themes and books.
struct _GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};

// Equal when all 16 bytes are equal; every other GUID comparison of the engine forwards here.
inline bool operator==(const _GUID& a, const _GUID& b)
{
    return std::memcmp(&a, &b, sizeof(_GUID)) == 0;
}
