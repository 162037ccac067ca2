// The engine's test of a command's state mask against an editing controller: whether
// a menu may offer the command and the command manager may run it.
#pragma once

#include <cstdint>

class IPlvMarker;

// State-mask bits. Those of PLV_AXON_RANGE_BITS are decided by the controller's range.
inline constexpr uint32_t PLV_AXON_EDIT_NONE = 0x1;          // edit mode 0
inline constexpr uint32_t PLV_AXON_EDIT_ANY = 0x2;           // edit mode not 0
inline constexpr uint32_t PLV_AXON_EDIT_TOPIC = 0x4;         // edit mode 1
inline constexpr uint32_t PLV_AXON_EDIT_TEXT = 0x8;          // edit mode 2
inline constexpr uint32_t PLV_AXON_SEL_BOUNDARY = 0x10;      // selection kind 7
inline constexpr uint32_t PLV_AXON_NOT_BOUNDARY = 0x20;      // selection kind not 7
inline constexpr uint32_t PLV_AXON_SEL_RELATIONSHIP = 0x40;  // selection kind 9
inline constexpr uint32_t PLV_AXON_NOT_RELATIONSHIP = 0x80;  // selection kind not 9
inline constexpr uint32_t PLV_AXON_SEL_TEXT = 0x100;         // selection kind 1
inline constexpr uint32_t PLV_AXON_NOT_TEXT = 0x200;         // selection kind not 1
inline constexpr uint32_t PLV_AXON_SEL_KIND3 = 0x400;        // selection kind 3
inline constexpr uint32_t PLV_AXON_NOT_KIND3 = 0x800;        // selection kind not 3
inline constexpr uint32_t PLV_AXON_SEL_CTRL = 0x1000;        // selection kind 4
inline constexpr uint32_t PLV_AXON_NOT_CTRL = 0x2000;        // selection kind not 4
inline constexpr uint32_t PLV_AXON_SEL_ANY = 0x4000;         // some selection
inline constexpr uint32_t PLV_AXON_SEL_NONE = 0x8000;        // no selection
inline constexpr uint32_t PLV_AXON_NO_MARKER_OK = 0x10000;   // runs without a controller
inline constexpr uint32_t PLV_AXON_NEED_VIEW = 0x20000;
inline constexpr uint32_t PLV_AXON_READONLY_OK = 0x400000;      // runs on read-only books
inline constexpr uint32_t PLV_AXON_BOOK_UNFLAGGED = 0x800000;   // the book flag word must be 0
inline constexpr uint32_t PLV_AXON_CARET_LIST = 0x1000000;      // the caret's text list, if any, has kind bit 0x100
inline constexpr uint32_t PLV_AXON_NEED_VIEW_OPEN = 0x2000000;  // a view, and a book without password
inline constexpr uint32_t PLV_AXON_BOOK_NOT_20 = 0x10000000;    // book flag 0x20 must be clear
inline constexpr uint32_t PLV_AXON_NO_VIEW = 0x80000000;        // refused where there is a view

inline constexpr uint32_t PLV_AXON_RANGE_BITS = 0x100FFFF;

// Kind bit that a text list under the caret must carry for PLV_AXON_CARET_LIST.
inline constexpr uint32_t PLV_LISTKIND_CARET_OK = 0x100;

// True when a command with this state mask is available for the controller (null:
// none). The view counts only for a controller of view kind. A controller without a
// range cannot meet any range condition.
bool PlvCheckAxonState(IPlvMarker* marker, uint32_t mask);
