// The registry of undo item kinds: one static record per kind, in one process-wide list
// that the undo layer's install step fills when the engine starts.
#pragma once

#include <cstdint>

class IPlvUndoItem;

// Four-character type code, the first character in the highest byte.
constexpr uint32_t PlvUndoTypeCode(const char (&code)[5])
{
    return (uint32_t{static_cast<unsigned char>(code[0])} << 24) |
           (uint32_t{static_cast<unsigned char>(code[1])} << 16) |
           (uint32_t{static_cast<unsigned char>(code[2])} << 8) | uint32_t{static_cast<unsigned char>(code[3])};
}

inline constexpr uint32_t PLVUNDO_NULL = PlvUndoTypeCode("null");
inline constexpr uint32_t PLVUNDO_AXONRUNNULL = PlvUndoTypeCode("anll");
inline constexpr uint32_t PLVUNDO_SUBLISTSYNCNULL = PlvUndoTypeCode("snll");
inline constexpr uint32_t PLVUNDO_CLIPBOARDSYNCNULL = PlvUndoTypeCode("cnll");
inline constexpr uint32_t PLVUNDO_AXONRUN = PlvUndoTypeCode("uixr");
inline constexpr uint32_t PLVUNDO_SUBLISTSYNC = PlvUndoTypeCode("uiss");
inline constexpr uint32_t PLVUNDO_CLIPBOARDSYNC = PlvUndoTypeCode("uics");
inline constexpr uint32_t PLVUNDO_SELECTION = PlvUndoTypeCode("selt");
inline constexpr uint32_t PLVUNDO_INSERTCTRL = PlvUndoTypeCode("insc");
inline constexpr uint32_t PLVUNDO_INSERTCTRL2 = PlvUndoTypeCode("inc2");
inline constexpr uint32_t PLVUNDO_ZORDER = PlvUndoTypeCode("zord");
inline constexpr uint32_t PLVUNDO_CTRLPROPERTY = PlvUndoTypeCode("ctpr");
inline constexpr uint32_t PLVUNDO_NEURONPROPERTY = PlvUndoTypeCode("nepr");
inline constexpr uint32_t PLVUNDO_CHARSHAPE = PlvUndoTypeCode("cshp");
inline constexpr uint32_t PLVUNDO_PARASHAPE = PlvUndoTypeCode("pshp");
inline constexpr uint32_t PLVUNDO_RANGETAGSHAPE = PlvUndoTypeCode("rtsh");
inline constexpr uint32_t PLVUNDO_PARANUMBERING = PlvUndoTypeCode("pnum");
inline constexpr uint32_t PLVUNDO_SHAPEOBJECTLAYER = PlvUndoTypeCode("sola");
inline constexpr uint32_t PLVUNDO_SHAPEOBJECTALIGN = PlvUndoTypeCode("soap");
inline constexpr uint32_t PLVUNDO_SHAPEOBJECTPOSSIZE = PlvUndoTypeCode("sops");
inline constexpr uint32_t PLVUNDO_SHAPEOBJECTPOSSIZECON = PlvUndoTypeCode("spsc");
inline constexpr uint32_t PLVUNDO_SHAPEOBJECTZORDER = PlvUndoTypeCode("sozo");

struct PLVUNDOITEMINFO {
    uint32_t type = 0;
    // A new item of the kind holding one reference; null without memory.
    IPlvUndoItem* (*factory)() = nullptr;
    PLVUNDOITEMINFO* next = nullptr;

    uint32_t _GetType() const { return type; }
    PLVUNDOITEMINFO* _GetNext() const { return next; }
};

// Puts the record at the head of the list; a record already in the list stays where it
// is, so registering twice never makes a loop.
void PlvRegisterUndoItemInfo(PLVUNDOITEMINFO* info);
// The first record of the list with the code; null when no kind has it.
PLVUNDOITEMINFO* PlvFindUndoItemInfo(uint32_t type);
