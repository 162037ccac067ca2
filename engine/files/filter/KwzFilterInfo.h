// The fixed description of one import or export filter, as built-in filters fill it and
// filter libraries hand it over, with its capability bits.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t KWZFILTER_IMPORT = 0x001;
inline constexpr uint32_t KWZFILTER_EXPORT = 0x002;
// Reads and writes books itself; without it the filter converts through a temporary
// file in its working format.
inline constexpr uint32_t KWZFILTER_DIRECT = 0x004;
// An exactly equal extension identifies the format without a discovery test.
inline constexpr uint32_t KWZFILTER_EXTENSION = 0x008;
// Has an option step that runs before import or export.
inline constexpr uint32_t KWZFILTER_SETUP = 0x010;
// Either bit keeps the filter out of the file tables.
inline constexpr uint32_t KWZFILTER_NOFILE = 0x020;
inline constexpr uint32_t KWZFILTER_NOFILE2 = 0x100;
inline constexpr uint32_t KWZFILTER_NATIVE = 0x200;

inline constexpr size_t KWZFILTER_NAME_SIZE = 32;
inline constexpr size_t KWZFILTER_DISPLAY_SIZE = 128;
inline constexpr size_t KWZFILTER_PATTERN_SIZE = 64;
inline constexpr size_t KWZFILTER_EXT_SIZE = 8;

// Strings end inside their fields. A library fills a description only when the size
// field is at least KWZFILTERINFO_SIZE; built-in filters leave it 0.
struct tagKWZFILTERINFO {
    uint32_t size;
    uint32_t orderKey;  // sort key of the file table
    uint32_t groupKey;  // kept and copied, never interpreted
    uint32_t typeKey;   // sort key of the type-test table; selects a library filter's library
    uint32_t clipboardFormat;
    uint32_t flags;
    wchar_t name[KWZFILTER_NAME_SIZE];
    wchar_t displayName[KWZFILTER_DISPLAY_SIZE];
    wchar_t workFormat[KWZFILTER_NAME_SIZE];
    wchar_t pattern[KWZFILTER_PATTERN_SIZE];
    wchar_t extension[KWZFILTER_EXT_SIZE];
};

inline constexpr uint32_t KWZFILTERINFO_SIZE = 1080;
static_assert(sizeof(wchar_t) != 4 || sizeof(tagKWZFILTERINFO) == KWZFILTERINFO_SIZE);

// Copies a description that came from outside: every string field is terminated inside
// its field whatever the source held. False, with out zeroed, when the source's size
// field is below KWZFILTERINFO_SIZE.
bool KwzCopyFilterInfo(tagKWZFILTERINFO& out, const tagKWZFILTERINFO& source);
