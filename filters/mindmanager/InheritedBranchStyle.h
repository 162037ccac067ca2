// The line settings a topic of a foreign map hands down to the topics read below it:
// each topic reads its own copy, changes it with its own settings and passes that copy
// on to its callouts and sub-topics, so siblings never see each other's changes.
#pragma once

#include <cstdint>

struct InheritedBranchStyle {
    // The packed value that stands for "no colour given".
    static constexpr uint64_t kNoColor = uint64_t{1} << 60;

    // The colour of the outlines and branch lines from here down.
    uint64_t lineColor = kNoColor;
    // This topic's own shape is "none"; never handed down.
    bool subTopicShapeNone = false;
    // No line setting was met on the way down: the engine's line defaults stay.
    bool keepLineDefaults = true;
};
