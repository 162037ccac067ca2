// Radii of the geometry hit tests in logical units. All but the collapse marker's are
// divided by the canvas zoom, so they stay the same on screen.
#pragma once

namespace Present::Drawing {

// Adjust handles, connection sites, frame knobs and frame edges: 7 pixels at 96 per inch.
inline constexpr float kKnobHitRadius = 66675.0f;
// Half the side of the move zone's square.
inline constexpr float kMoveZoneHalfSize = 123825.0f;
inline constexpr float kCollapseHitRadius = 133350.0f;

}  // namespace Present::Drawing
