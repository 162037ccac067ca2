/*
 * Resizes, scales, rotates, skews and moves a component through its render information, and maps
 * screen handles to local ones. The editing steps change the head or T but not U, so
 * PlvUpdateFrameMatrix must run before U is used again. Steps that take the head without looking
 * at the count need a list that is not empty, which PlvAddRenderMatrix can provide. Scaling about
 * T folds the old skew into B, and PlvSyncSizeFromScale then splits it off and derives the current
 * size.
 */
#include "engine/model/geometry/PlvComponentGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

#include "engine/model/geometry/CPlvRenderMatrix.h"
#include "foundation/KwzPlatform.h"

namespace {
constexpr uint32_t kErrorMemory = 2;
// The smallest original size.
constexpr uint32_t kMinOrgSize = 10;

int Sign(int64_t v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}
}  // namespace

// Keeps a side away from zero: 100 becomes 283, while 0 and -100 become -283, a negative side
// standing for a mirrored one. The 64-bit input lets a caller add its delta without overflow
// before the clamp.
int32_t PlvKeepMinimumSide(int64_t side)
{
    if (side <= 0 && side > -PLVSOMA_MIN_SIZE)
        return -PLVSOMA_MIN_SIZE;
    if (side > 0 && side < PLVSOMA_MIN_SIZE)
        return PLVSOMA_MIN_SIZE;
    return static_cast<int32_t>(
        std::clamp<int64_t>(side, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Casting a NaN or an out-of-range double to an integer is undefined, hence the tests before the
// cast; infinities end at the limits of the range.
int32_t PlvTruncateTo32(double value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    if (t >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (t <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

// The half is added away from zero and the rest cut off: 2.5 gives 3, -2.5 gives -3.
int32_t PlvRoundTo32(double value)
{
    return PlvTruncateTo32(value < 0 ? value - 0.5 : value + 0.5);
}

CPlvMatrix PlvAnchoredScale(const CPlvMatrix& oldScale, const CPlvMatrix& scale, const CKwzPoint& anchor)
{
    // With old scale 1, new scale 2 and an anchor at x = 100, the shift is 100 - 200 = -100, so
    // the anchor lands on 200 - 100 = 100, its old place.
    const CKwzPoint shift = (oldScale - scale)._Transform(anchor);
    return CPlvMatrix::_Translation(shift.x, shift.y) * scale;
}

void PlvResizeHeadAbout(CPlvRenderInfo& info, uint32_t orgWidth, uint32_t orgHeight, int32_t* cx, int32_t* cy,
                        int32_t dx, int32_t dy, const CKwzPoint& anchor)
{
    *cx = PlvKeepMinimumSide(int64_t{*cx} + dx);
    *cy = PlvKeepMinimumSide(int64_t{*cy} + dy);
    // The factor comes from the original size, not from the former scale, so repeated drags do not
    // pile up rounding in it. 1500 over 1000 gives 1.5, and a negative side gives a mirroring
    // factor.
    const double sx = orgWidth != 0 ? static_cast<double>(*cx) / orgWidth : 1.0;
    const double sy = orgHeight != 0 ? static_cast<double>(*cy) / orgHeight : 1.0;
    CPlvMatrix& headScale = info._GetHead()->_GetScale();
    headScale = PlvAnchoredScale(headScale, CPlvMatrix::_Scaling(sx, sy), anchor);
}

// Dragging handle 0 by (-5, -3) grows the size by (5, 3); on handle 7 the same drag gives (5, 0).
void PlvHandleDeltas(int h, int32_t* dx, int32_t* dy)
{
    if (h == 0 || h == 6 || h == 7)
        *dx = -*dx;
    else if (h == 1 || h == 5)
        *dx = 0;
    if (h == 0 || h == 1 || h == 2)
        *dy = -*dy;
    else if (h == 3 || h == 7)
        *dy = 0;
}

void PlvScaleHeadAboutTranslation(CPlvRenderInfo& info, double sx, double sy)
{
    const CPlvMatrix& translation = info._GetTranslation();
    const double tx = std::trunc(translation._GetElement(0, 2));
    const double ty = std::trunc(translation._GetElement(1, 2));
    CPlvMatrix scale = CPlvMatrix::_Scaling(sx, sy);
    // T is applied after this offset: with tx = 100 and sx = 2, a point the head puts at 10 goes
    // to 20 + 100, and T makes it 220, twice its former 110.
    scale._SetElement(0, 2, tx * (sx - 1.0));
    scale._SetElement(1, 2, ty * (sy - 1.0));
    CPlvRenderMatrix& head = *info._GetHead();
    // C still multiplies from the left, so its inverse cancels it and C · B becomes S times the
    // old composition. The old A is now inside B and also still in the skew, so _Normalize must
    // run before the composition is used again.
    head._GetScale() = head._GetRotation()._GetInverse() * scale * head._GetComposition();
}

void PlvRotateHeadAbout(CPlvRenderInfo& info, int64_t x, int64_t y, int degrees)
{
    const CPlvMatrix& translation = info._GetTranslation();
    const double cx = static_cast<double>(x) - translation._GetElement(0, 2);
    const double cy = static_cast<double>(y) - translation._GetElement(1, 2);
    CPlvMatrix rotation = CPlvMatrix::_Rotation(degrees);
    const double c = rotation._GetElement(0, 0);
    const double s = rotation._GetElement(1, 0);
    // These offsets hold the centre still: for c = 0, s = 1 and centre (10, 20) they are 30 and
    // 10, and the centre maps to (-20 + 30, 10 + 10).
    rotation._SetElement(0, 2, cx * (1.0 - c) + s * cy);
    rotation._SetElement(1, 2, cy * (1.0 - c) - s * cx);
    CPlvMatrix& headRotation = info._GetHead()->_GetRotation();
    headRotation = rotation * headRotation;
}

void PlvSetHeadSkew(CPlvRenderInfo& info, double kx, double ky)
{
    CPlvRenderMatrix& head = *info._GetHead();
    // In B · A the factor is multiplied by this scale, so at 0 it would vanish from the stored
    // product and _Normalize could not recover it.
    if (head._GetScale()._GetElement(0, 0) == 0.0)
        kx = 0.0;
    if (head._GetScale()._GetElement(1, 1) == 0.0)
        ky = 0.0;
    head._GetSkew()._SetElement(0, 1, -kx);
    head._GetSkew()._SetElement(1, 0, -ky);
}

void PlvScaleHeadAbout(CPlvRenderInfo& info, const CKwzPoint& local, double sx, double sy)
{
    CPlvMatrix scale = CPlvMatrix::_Scaling(sx, sy);
    // The offsets make the new scale leave the point fixed; PlvAnchoredScale then shifts it to
    // where the old B put it. B is replaced, not multiplied.
    scale._SetElement(0, 2, static_cast<double>(local.x) * (1.0 - sx));
    scale._SetElement(1, 2, static_cast<double>(local.y) * (1.0 - sy));
    CPlvMatrix& headScale = info._GetHead()->_GetScale();
    headScale = PlvAnchoredScale(headScale, scale, local);
}

void PlvSetTranslate(CPlvRenderInfo& info, CPlvMatrix* renderMatrix, int32_t x, int32_t y)
{
    CPlvMatrix& translation = info._GetTranslation();
    // The inverse of the old T cancels the T at the front of W, so T may be overwritten only after
    // W is updated. Going from x = 10 to 30 moves W by 20.
    const CPlvMatrix next = CPlvMatrix::_Translation(x, y);
    *renderMatrix = next * translation._GetInverse() * *renderMatrix;
    translation = next;
}

void PlvUpdateFrameMatrix(CPlvRenderInfo& info, bool fullFrame)
{
    const CPlvMatrix& translation = info._GetTranslation();
    CPlvMatrix& frame = info._GetFrameMatrix();
    if (info._GetCount() == 0) {
        frame = translation;
        return;
    }
    const CPlvRenderMatrix& head = *info._GetHead();
    // Of the list, the head alone enters U; later matrices have no effect on it.
    frame = translation * (fullFrame ? head._GetComposition() : head._GetRotation());
}

std::unique_ptr<CPlvRenderInfoBackup> PlvMakeRenderBackup(const CPlvRenderInfo& info, const CKwzPoint& position,
                                                          int32_t cx, int32_t cy)
{
    std::unique_ptr<CPlvRenderInfoBackup> backup(new (std::nothrow) CPlvRenderInfoBackup(&info));
    if (!backup) {
        _IntSetLastError(kErrorMemory);
        return nullptr;
    }
    backup->m_position = position;
    backup->m_width = cx;
    backup->m_height = cy;
    return backup;
}

void PlvRestoreRenderBackup(const CPlvRenderInfoBackup& backup, CPlvRenderInfo* info, CKwzPoint* position, int32_t* cx,
                            int32_t* cy)
{
    *info = backup;
    *position = backup.m_position;
    *cx = backup.m_width;
    *cy = backup.m_height;
}

bool PlvAddRenderMatrix(CPlvRenderInfo& info)
{
    std::unique_ptr<CPlvRenderMatrix> matrix(new (std::nothrow) CPlvRenderMatrix);
    if (!matrix) {
        _IntSetLastError(kErrorMemory);
        return false;
    }
    // Placed in front, the new matrix acts on points after the former head, and the editing steps
    // now change the new one.
    return info._AddHead(std::move(matrix));
}

void PlvSyncSizeFromScale(CPlvRenderInfo& info, uint32_t orgWidth, uint32_t orgHeight, int32_t* cx, int32_t* cy)
{
    if (info._GetCount() == 0)
        return;
    CPlvRenderMatrix& head = *info._GetHead();
    head._Normalize();
    // Rounded, as the drawn frame's corners are: a scale reached by scaling back and
    // forth between sizes lands a hair under the whole size it stands for, and truncated
    // it would keep the box a unit narrower than it is drawn and measured.
    *cx = PlvRoundTo32(orgWidth * head._GetScale()._GetElement(0, 0));
    *cy = PlvRoundTo32(orgHeight * head._GetScale()._GetElement(1, 1));
}

void PlvOriginalCorners(uint32_t width, uint32_t height, CKwzPoint corners[4])
{
    corners[0] = CKwzPoint(0, 0);
    corners[1] = CKwzPoint(width, 0);
    corners[2] = CKwzPoint(width, height);
    corners[3] = CKwzPoint(0, height);
}

// Original sizes use the full unsigned range, current ones stop at 2147483647: a wanted 3000000000
// is kept as the original and capped as the current size.
void PlvInitSizes(uint32_t cx, uint32_t cy, uint32_t* orgWidth, uint32_t* orgHeight, int32_t* curX, int32_t* curY)
{
    *orgWidth = std::max(cx, kMinOrgSize);
    *orgHeight = std::max(cy, kMinOrgSize);
    *curX = static_cast<int32_t>(std::min<uint32_t>(*orgWidth, std::numeric_limits<int32_t>::max()));
    *curY = static_cast<int32_t>(std::min<uint32_t>(*orgHeight, std::numeric_limits<int32_t>::max()));
}

void PlvClearHead(CPlvRenderInfo& info)
{
    if (info._GetCount() == 0)
        return;
    CPlvRenderMatrix& head = *info._GetHead();
    head._GetSkew()._SetIdentity();
    head._GetScale()._SetIdentity();
    head._GetRotation()._SetIdentity();
}

int PlvScreenCornerOrder(CKwzPoint corners[4], bool* mirrored)
{
    // Only the signs of these differences are multiplied, so large coordinates cannot overflow the
    // products.
    const CKwzPoint d1 = CKwzPoint(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
    const CKwzPoint d2 = CKwzPoint(corners[2].x - corners[0].x, corners[2].y - corners[0].y);
    *mirrored = Sign(d1.x) * Sign(d2.y) - Sign(d1.y) * Sign(d2.x) < 0;
    if (*mirrored)
        std::swap(corners[1], corners[3]);
    int k = 0;
    for (int i = 1; i < 4; ++i) {
        if (corners[i].x < corners[k].x || (corners[i].x == corners[k].x && corners[i].y < corners[k].y))
            k = i;
    }
    // The corners now run clockwise on screen. The leftmost one is the top-left corner
    // unless the side towards the next corner rises more steeply than it runs: then the
    // leftmost corner sits at the bottom of the left side and the next one is the top.
    const CKwzPoint& next = corners[(k + 1) % 4];
    // For a square of side 100 turned 30 degrees clockwise, run is 50 and rise 87, so the next
    // corner is the top left; at 60 degrees they are 87 and 50, and the leftmost corner stays.
    const int64_t run = next.x - corners[k].x;
    const int64_t rise = corners[k].y - next.y;
    if (rise > run)
        k = (k + 1) % 4;
    return k;
}

int PlvMapScreenHandle(CKwzPoint corners[4], int handle)
{
    bool mirrored = false;
    const int k = PlvScreenCornerOrder(corners, &mirrored);
    // Corner k sits at handle 2k, and the sum wraps past 7. Mirroring swapped corners 1 and 3, so
    // the count runs backwards and is turned round by 8 - result: in a frame flipped left to right
    // k is 3, and screen handle 0 gives 6, then local handle 2.
    int result = 2 * k + handle;
    if (result > 7)
        result -= 8;
    if (mirrored && result != 0)
        result = 8 - result;
    return result;
}
