// Steps that the components of topics and the drawing components of shape objects take
// alike on a render transformation: the arithmetic of a resize, scaling the head render
// matrix to a size, and the reading of the screen order of a transformed frame that maps
// handles as the user sees them to local ones.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/geometry/CPlvMatrix.h"
#include "engine/model/geometry/CPlvRenderInfo.h"
#include "foundation/CKwzRect.h"

// One millimetre, the smallest size a resize leaves.
inline constexpr int32_t PLVSOMA_MIN_SIZE = 283;

// A side after a resize: one millimetre at least, a side of 0 turning negative.
int32_t PlvKeepMinimumSide(int64_t side);
// A double truncated toward zero into 32 bits, held at the ends of the range.
int32_t PlvTruncateTo32(double value);
// A double rounded half away from zero into 32 bits, held at the ends of the range.
int32_t PlvRoundTo32(double value);

// Differences and sums of positions wrap instead of overflowing: a position read from a
// document may lie anywhere in the 64-bit range, and moving it by the difference to a
// target still lands on the target.
inline int64_t PlvWrappingSub(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
inline int64_t PlvWrappingAdd(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

// The scale matrix with the translation that keeps the anchor where the old scale put it:
// translate((B − S) applied to the anchor, rounded) × S.
CPlvMatrix PlvAnchoredScale(const CPlvMatrix& oldScale, const CPlvMatrix& scale, const CKwzPoint& anchor);

// Grows the current size by (dx, dy), one millimetre at least each side, and sets the
// head's scale to current / original with the local anchor keeping its place. A side of
// original size 0 scales by 1. The list must not be empty.
void PlvResizeHeadAbout(CPlvRenderInfo& info, uint32_t orgWidth, uint32_t orgHeight, int32_t* cx, int32_t* cy,
                        int32_t dx, int32_t dy, const CKwzPoint& anchor);
// The deltas of a drag on local handle h (0 top-left, clockwise to 7 left) as growth of
// the size: negated on the handles at the left and top, dropped across an edge handle.
void PlvHandleDeltas(int h, int32_t* dx, int32_t* dy);
// Scales the head by (sx, sy) about T's translation: its scale becomes
// inverse(rotation) × S × (its composition). The list must not be empty.
void PlvScaleHeadAboutTranslation(CPlvRenderInfo& info, double sx, double sy);
// Rotates the head's rotation about (x, y) (taken relative to T's translation) by whole
// degrees; rotations accumulate.
void PlvRotateHeadAbout(CPlvRenderInfo& info, int64_t x, int64_t y, int degrees);
// The head's skew from the factors; a factor along an axis the scale flattens to 0 is
// dropped.
void PlvSetHeadSkew(CPlvRenderInfo& info, double kx, double ky);
// Scales the head absolutely to (sx, sy) about a point of the frame, which keeps its place.
void PlvScaleHeadAbout(CPlvRenderInfo& info, const CKwzPoint& local, double sx, double sy);
// Moves T to (x, y), carrying the cached render matrix W along.
void PlvSetTranslate(CPlvRenderInfo& info, CPlvMatrix* renderMatrix, int32_t x, int32_t y);
// U := T × (rotation of the head), or T × (composition of the head) in full frame; T alone
// without render matrices.
void PlvUpdateFrameMatrix(CPlvRenderInfo& info, bool fullFrame);

// A copy of the render information with the position and current size; null, with last
// error 2, when none can be made.
std::unique_ptr<CPlvRenderInfoBackup> PlvMakeRenderBackup(const CPlvRenderInfo& info, const CKwzPoint& position,
                                                          int32_t cx, int32_t cy);
// Puts a backup's render information, position and current size back.
void PlvRestoreRenderBackup(const CPlvRenderInfoBackup& backup, CPlvRenderInfo* info, CKwzPoint* position, int32_t* cx,
                            int32_t* cy);
// A new identity render matrix at the head; false (last error 2) when none is made.
bool PlvAddRenderMatrix(CPlvRenderInfo& info);
// The current size from the head's scale, after splitting it into scale and skew, each
// side rounded to the whole size the frame is drawn at.
void PlvSyncSizeFromScale(CPlvRenderInfo& info, uint32_t orgWidth, uint32_t orgHeight, int32_t* cx, int32_t* cy);
// The corners (0, 0), (width, 0), (width, height), (0, height) of the local frame.
void PlvOriginalCorners(uint32_t width, uint32_t height, CKwzPoint corners[4]);
// Original and current sizes from the wanted size, each side at least 10.
void PlvInitSizes(uint32_t cx, uint32_t cy, uint32_t* orgWidth, uint32_t* orgHeight, int32_t* curX, int32_t* curY);
// The head's skew, scale and rotation back to identity; nothing without render matrices.
void PlvClearHead(CPlvRenderInfo& info);

// Reorders mirrored render corners so that they run clockwise on screen, and answers the
// index of the corner that lies at the screen's top left.
int PlvScreenCornerOrder(CKwzPoint corners[4], bool* mirrored);
// The local handle under the screen handle, from the render corners of the frame.
int PlvMapScreenHandle(CKwzPoint corners[4], int handle);
