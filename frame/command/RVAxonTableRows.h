// What a map window's command table is built from: the plain command rows, the
// parameter-set rows and their member rows, in the order they are inserted, and the
// user interface's own numbers among the command ids.
#pragma once

#include <cstdint>
#include <span>

namespace RVAxonTableRows {

// Ids of the table that the engine does not run: the faces of the toolbar's pull-down
// buttons, and the rows the window handles itself.
inline constexpr int64_t kFaceAlwaysSelect = 6144;
inline constexpr int64_t kFaceTopicAlign = 4919;
inline constexpr int64_t kFaceThemeColor = 4912;
inline constexpr int64_t kFaceGrowthDirection = 4869;
inline constexpr int64_t kFillNone = 0x1D9FF;
inline constexpr int64_t kFillSolid = 0x2D9FF;
inline constexpr int64_t kFillTexture = 0x3D9FF;
inline constexpr int64_t kFontDialog = 0x4D9FF;
inline constexpr int64_t kIconMarkerDummy = 0x5D9FF;
inline constexpr int64_t kTextMarkerDummy = 0x6D9FF;
// Ids in the engine's range that the window serves itself (zoom, topic deletion from a
// pop-up, the sheet-tab menu) rather than the engine's table of commands.
inline constexpr int64_t kWindowServedIDs[] = {33283, 33033, 53272, 53559, 53560, 53360, 53361, 53337};

struct PlainRow {
    const char* key;
    int64_t axonID;
    // The parts of the command state asked of the engine: 1 enable, 2 select.
    int64_t observerState;
};

struct MemberRow {
    const char* key;
    // The value kind, bits 16 to 27 of the row's observer state.
    int64_t kind;
    // The item id inside the set; a length in millimetres for a limit row.
    int64_t paramsetID;
    int64_t axonID;
};

struct SetRow {
    const char* key;
    uint64_t axonID;
    bool autoApply;
    // 1: the set is dropped once it has been read.
    uint64_t flag;
    std::span<const MemberRow> members;
    // Members of an earlier set that this set applies.
    std::span<const char* const> applied;
};

std::span<const PlainRow> plainRows();
std::span<const SetRow> setRows();

}  // namespace RVAxonTableRows
