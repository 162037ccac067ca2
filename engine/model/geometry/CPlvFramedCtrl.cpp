/*
 * Changes to a framed control edit its render information and raise the dirty flag; nothing is
 * derived at that moment. W and U are brought up to date when a point mapping or a getter passes
 * through _UpdateRenderMatrix, which calls the kind's _RecalcRenderMatrix, whose shared first
 * steps are _RecalcFrame. Code that reads m_renderMatrix or the frame matrix directly, without
 * that call, may see old values.
 */
#include "engine/model/geometry/CPlvFramedCtrl.h"

#include <algorithm>

#include "params/PlvHostIds.h"

CPlvFramedCtrl::~CPlvFramedCtrl() = default;

// ---- The control's slots ------------------------------------------------------------------

IUnknown* CPlvFramedCtrl::GetCtrlObject()
{
    return this;
}

const wchar_t* CPlvFramedCtrl::GetText()
{
    return _GetNestedString(PLVSET_SOMA_COMMAND, PLVSOMA_COMMAND_ITEM);
}

bool CPlvFramedCtrl::SetText(const wchar_t* text)
{
    return _SetNestedString(PLVSET_SOMA_COMMAND, PLVSOMA_COMMAND_ITEM, text);
}

// ---- Transformation -----------------------------------------------------------------------

bool CPlvFramedCtrl::_BackupRenderInfo()
{
    m_backup.reset();
    m_backup = PlvMakeRenderBackup(m_renderInfo, m_position, m_cx, m_cy);
    // The flag follows the pointer, so a failed copy also clears the flag of an earlier backup.
    _SetFlag(PLVFRAME_FLAG_RENINFO_BACKUP, m_backup != nullptr);
    return m_backup != nullptr;
}

void CPlvFramedCtrl::_RestoreRenderInfo()
{
    if (!m_backup)
        return;
    PlvRestoreRenderBackup(*m_backup, &m_renderInfo, &m_position, &m_cx, &m_cy);
    // W is not among the restored values, so it has to be derived again from the render
    // information.
    _SetMatrixDirty(true);
}

void CPlvFramedCtrl::_DropRenderInfoBackup()
{
    m_backup.reset();
    _SetFlag(PLVFRAME_FLAG_RENINFO_BACKUP, false);
}

void CPlvFramedCtrl::_SetSkew(double kx, double ky)
{
    if (m_renderInfo._GetCount() == 0)
        return;
    PlvSetHeadSkew(m_renderInfo, kx, ky);
    _SetMatrixDirty(true);
}

void CPlvFramedCtrl::_SetTranslate(int32_t x, int32_t y)
{
    PlvSetTranslate(m_renderInfo, &m_renderMatrix, x, y);
    _SetMatrixDirty(true);
}

void CPlvFramedCtrl::_Rotate(int64_t x, int64_t y, int degrees)
{
    if (m_renderInfo._GetCount() == 0)
        return;
    PlvRotateHeadAbout(m_renderInfo, x, y, degrees);
    _SetMatrixDirty(true);
}

void CPlvFramedCtrl::_ScaleAbout(const CKwzPoint& point, double sx, double sy)
{
    if (m_renderInfo._GetCount() == 0)
        return;
    tagPOINT local = point;
    // The point must become local before the head is scaled, because this inverse belongs to the
    // frame as it stands now. The call also refreshes U if earlier changes left it dirty.
    _InverseTransformByFrame(&local, 1);
    PlvScaleHeadAbout(m_renderInfo, CKwzPoint(local), sx, sy);
    _SetMatrixDirty(true);
}

int CPlvFramedCtrl::_TransformByFrame(tagPOINT* points, int count)
{
    _UpdateRenderMatrix();
    return m_renderInfo._GetFrameMatrix()._TransformPoints(points, count);
}

int CPlvFramedCtrl::_InverseTransformByFrame(tagPOINT* points, int count)
{
    _UpdateRenderMatrix();
    return m_renderInfo._GetFrameMatrix()._InverseTransformPoints(points, count);
}

void CPlvFramedCtrl::_MoveTo(int32_t x, int32_t y)
{
    _MoveToPoint(CKwzPoint(x, y));
}

void CPlvFramedCtrl::_MoveToPoint(const CKwzPoint& point)
{
    // Wrapping subtraction is undone by the wrapping addition in _Offset, so the target is reached
    // even when the difference overflows. From 10 to 25 the delta is 15. All the move methods end
    // in _Offset, so an override there sees each move.
    _Offset(CKwzPoint(PlvWrappingSub(point.x, m_position.x), PlvWrappingSub(point.y, m_position.y)));
}

void CPlvFramedCtrl::_OffsetBy(int32_t dx, int32_t dy)
{
    _Offset(CKwzPoint(dx, dy));
}

void CPlvFramedCtrl::_Offset(const CKwzPoint& delta)
{
    m_position = CKwzPoint(PlvWrappingAdd(m_position.x, delta.x), PlvWrappingAdd(m_position.y, delta.y));
    // The whole new position is passed, not the delta, which keeps the translation tied to the
    // position.
    _SetTranslate(static_cast<int32_t>(m_position.x), static_cast<int32_t>(m_position.y));
}

int CPlvFramedCtrl::_MapHandle(int handle)
{
    CKwzPoint corners[4];
    _GetRenderRect(corners);
    return PlvMapScreenHandle(corners, handle);
}

// ---- The render matrix --------------------------------------------------------------------

bool CPlvFramedCtrl::_AddRenderMatrix()
{
    if (!PlvAddRenderMatrix(m_renderInfo))
        return false;
    _SetMatrixDirty(true);
    return true;
}

void CPlvFramedCtrl::_OnRenderMatrixUpdated() {}

void CPlvFramedCtrl::_SyncSizeFromScale()
{
    PlvSyncSizeFromScale(m_renderInfo, m_orgWidth, m_orgHeight, &m_cx, &m_cy);
}

bool CPlvFramedCtrl::_RecalcFrame()
{
    // The flag is cleared before the kind's _UpdateFrameMatrix runs; if that override used a
    // getter of W while the flag was still set, the recalculation would start again inside itself.
    // W is stored first because U may be built from it.
    _SetMatrixDirty(false);
    m_renderMatrix = m_renderInfo._GetComposition();
    _UpdateFrameMatrix();
    return m_backup != nullptr;
}

// ---- Geometry -----------------------------------------------------------------------------

const CPlvMatrix& CPlvFramedCtrl::_GetRenderMatrix()
{
    _UpdateRenderMatrix();
    return m_renderMatrix;
}

void CPlvFramedCtrl::_GetOriginalRect(CKwzPoint corners[4]) const
{
    PlvOriginalCorners(m_orgWidth, m_orgHeight, corners);
}

bool CPlvFramedCtrl::_GetRenderRect(CKwzPoint corners[4])
{
    _GetOriginalRect(corners);
    _GetRenderMatrix()._TransformPoints(corners, 4);
    return true;
}

bool CPlvFramedCtrl::_GetOrderedCorners(CKwzPoint corners[4])
{
    _GetRenderRect(corners);
    bool mirrored = false;
    const int k = PlvScreenCornerOrder(corners, &mirrored);
    // Moves corner k to the front and keeps the cyclic order: k = 1 turns c0, c1, c2, c3 into c1,
    // c2, c3, c0.
    std::rotate(corners, corners + k, corners + 4);
    return true;
}

int CPlvFramedCtrl::_TransformByRender(tagPOINT* points, int count)
{
    return _GetRenderMatrix()._TransformPoints(points, count);
}

int CPlvFramedCtrl::_InverseTransformByRender(tagPOINT* points, int count)
{
    return _GetRenderMatrix()._InverseTransformPoints(points, count);
}

// ---- Steps the kinds share ----------------------------------------------------------------

void CPlvFramedCtrl::_CopyFrameFrom(const CPlvFramedCtrl& source)
{
    m_position = source.m_position;
    m_orgWidth = source.m_orgWidth;
    m_orgHeight = source.m_orgHeight;
    m_cx = source.m_cx;
    m_cy = source.m_cy;
    m_renderInfo = source.m_renderInfo;
    m_renderMatrix = source.m_renderMatrix;
    // The dirty flag is copied along with W, so a clone of a control with an outdated W derives
    // its own on first use.
    m_flags = source.m_flags & ~PLVFRAME_FLAG_RENINFO_BACKUP;
}

void CPlvFramedCtrl::_LoadRenderInfo(CKwzDataBlock& block)
{
    m_flags &= ~PLVFRAME_FLAG_RENINFO_BACKUP;
    m_renderInfo._Archive(block);
    // Without a head matrix, _SetSkew, _Rotate and _ScaleAbout would return without doing
    // anything.
    if (m_renderInfo._GetCount() == 0)
        _AddRenderMatrix();
    _SetMatrixDirty(true);
}

CKwzPoint CPlvFramedCtrl::_HandleResizeAnchor(int h, int32_t* dx, int32_t* dy) const
{
    CKwzPoint corners[4];
    _GetOriginalRect(corners);
    PlvHandleDeltas(h, dx, dy);
    // Integer division pairs each corner handle with the edge handle after it. Handle 0 gives
    // corner 2 (bottom right), handle 3 gives (1 + 2) % 4 = 3 (bottom left), and handle 7 gives (3
    // + 2) % 4 = 1 (top right).
    return corners[(h / 2 + 2) % 4];
}
