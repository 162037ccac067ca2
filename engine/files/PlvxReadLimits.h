// What the loader takes from a document package, and so what the save may write: every
// book the program saves opens again. A part is read whole into memory, so it may hold
// at most maxPartBytes; everything extracted from one package (its parts, embedded files
// and pictures) may come to at most perByte times the package's size, at least minBudget
// and at most maxBudget, so that a small file cannot unpack to gigabytes. The program's
// parts compress some seven to thirty times and pictures hardly at all.
#pragma once

#include <cstdint>

// Why a package that exceeds a limit is refused (in the "engine" table): by the open,
// and by the save, which leaves the file as it was.
inline constexpr char PLVX_PART_TOO_LARGE_KEY[] = "ENGINE_IDS_PACKAGE_TOO_LARGE";
inline constexpr char PLVX_SAVE_TOO_LARGE_KEY[] = "ENGINE_IDS_SAVE_TOO_LARGE";

struct PlvxReadLimits {
    uint32_t maxPartBytes = 256u << 20;
    uint64_t perByte = 200;
    uint64_t minBudget = uint64_t{4} << 20;
    uint64_t maxBudget = uint64_t{2} << 30;
};

// The limits in force; a test lowers them to reach them with a small book.
PlvxReadLimits& PlvxLimits();
// What all extractions from a package of that many bytes may produce together.
uint64_t PlvxExtractBudget(uint64_t packageBytes);
