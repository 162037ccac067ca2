// A control with a render frame: the common part of the components of topics and items
// and of the drawing components of shape objects. It keeps a position, an original size
// (the unscaled local frame), a current size, a render transformation from which the
// render matrix W and the frame matrix U are derived on demand, and an optional backup of
// the transformation while the user drags; it moves, skews, rotates and scales itself and
// maps points through W and U. The kinds supply the frame matrix rule and the recalculation
// steps they add.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/geometry/CPlvMatrix.h"
#include "engine/model/geometry/CPlvRenderInfo.h"
#include "engine/model/geometry/PlvComponentGeometry.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "foundation/CKwzRect.h"

class CKwzDataBlock;

// Flags every framed control keeps: W must be derived again; a backup is held.
inline constexpr uint32_t PLVFRAME_FLAG_MATRIX_DIRTY = 0x10000;
inline constexpr uint32_t PLVFRAME_FLAG_RENINFO_BACKUP = 0x40000;

// Nested set of the property set that holds the command text, and its string item.
inline constexpr uint32_t PLVSOMA_COMMAND_ITEM = 613;

class CPlvFramedCtrl : public CPlvCtrl {
public:
    explicit CPlvFramedCtrl(uint32_t flags) : m_flags(flags) {}
    ~CPlvFramedCtrl() override;

    // ---- The control's slots ------------------------------------------------------------
    // The control itself.
    IUnknown* GetCtrlObject() override;
    // The command text: string item 613 of the nested set 574 of the property set.
    const wchar_t* GetText() override;
    // An empty text removes the command (and a property set left empty); false when the
    // property set cannot take it.
    bool SetText(const wchar_t* text) override;

    // ---- Transformation -----------------------------------------------------------------
    // Keeps a copy of the render information, position and current size (last error 2 and
    // no backup when none can be made).
    virtual bool _BackupRenderInfo();
    // Puts the kept copy back (it stays kept); nothing without one.
    virtual void _RestoreRenderInfo();
    virtual void _DropRenderInfoBackup();
    virtual void _SetSkew(double kx, double ky);
    virtual void _SetTranslate(int32_t x, int32_t y);
    // Rotates the head about (x, y) by whole degrees; rotations accumulate.
    virtual void _Rotate(int64_t x, int64_t y, int degrees);
    // Scales the head absolutely to (sx, sy), the point keeping its place.
    virtual void _ScaleAbout(const CKwzPoint& point, double sx, double sy);
    // Points in place through the frame matrix U or its inverse; answers count.
    virtual int _TransformByFrame(tagPOINT* points, int count);
    virtual int _InverseTransformByFrame(tagPOINT* points, int count);
    virtual void _MoveTo(int32_t x, int32_t y);
    virtual void _MoveToPoint(const CKwzPoint& point);
    virtual void _OffsetBy(int32_t dx, int32_t dy);
    // Moves the position (wrapping at the ends of the range) and the translation with it.
    virtual void _Offset(const CKwzPoint& delta);
    // The local handle of a handle seen on screen after rotation and mirroring.
    virtual int _MapHandle(int handle);

    // ---- The render matrix --------------------------------------------------------------
    // A new identity render matrix at the head; false (last error 2) when none is made.
    virtual bool _AddRenderMatrix();
    // U := T · (rotation of the head), or T · (composition of the head) in full frame.
    virtual void _UpdateFrameMatrix() = 0;
    virtual void _OnRenderMatrixUpdated();
    // W := T · M1 · … · Mn and U from it; the dirty flag is cleared.
    virtual void _RecalcRenderMatrix() = 0;
    // The current size from the head's scale, after splitting it into scale and skew.
    virtual void _SyncSizeFromScale();

    // ---- Geometry -----------------------------------------------------------------------
    const CKwzPoint& _GetPosition() const { return m_position; }
    uint32_t _GetOrgWidth() const { return m_orgWidth; }
    uint32_t _GetOrgHeight() const { return m_orgHeight; }
    void _GetCurrentSize(int32_t* cx, int32_t* cy) const
    {
        *cx = m_cx;
        *cy = m_cy;
    }
    uint32_t _GetFlags() const { return m_flags; }
    bool _GetMatrixDirty() const { return (m_flags & PLVFRAME_FLAG_MATRIX_DIRTY) != 0; }
    void _SetMatrixDirty(bool dirty) { _SetFlag(PLVFRAME_FLAG_MATRIX_DIRTY, dirty); }
    bool _GetHasRenInfoBckup() const { return (m_flags & PLVFRAME_FLAG_RENINFO_BACKUP) != 0; }
    CPlvRenderInfo& _GetRenderInfo() { return m_renderInfo; }
    const CPlvRenderInfo& _GetRenderInfo() const { return m_renderInfo; }
    void _UpdateRenderMatrix()
    {
        if (_GetMatrixDirty())
            _RecalcRenderMatrix();
    }
    // W, brought up to date.
    const CPlvMatrix& _GetRenderMatrix();
    // The corners (0, 0), (orgWidth, 0), (orgWidth, orgHeight), (0, orgHeight).
    void _GetOriginalRect(CKwzPoint corners[4]) const;
    // Those corners through W; true.
    bool _GetRenderRect(CKwzPoint corners[4]);
    // The render corners in screen order: clockwise on screen from the corner at the top
    // left, whatever the rotation and mirroring; true.
    bool _GetOrderedCorners(CKwzPoint corners[4]);
    int _TransformByRender(tagPOINT* points, int count);
    int _InverseTransformByRender(tagPOINT* points, int count);

protected:
    void _SetFlag(uint32_t flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
    // A clone's copy of the frame: position, sizes, render information, W and the flags
    // without the backup flag (a clone holds no backup).
    void _CopyFrameFrom(const CPlvFramedCtrl& source);
    // The end of a binary header read: the stored backup flag describes a backup that no
    // longer exists; the render information follows, leaving at least one matrix.
    void _LoadRenderInfo(CKwzDataBlock& block);
    // The first steps of every recalculation: W from the render information, U from W;
    // answers whether a backup is held (the kinds then skip their follow-up steps).
    bool _RecalcFrame();
    // The corner across from local handle h (0 top-left, clockwise to 7 left), which stays
    // in place while h is dragged, with the drag's deltas made growth of the size.
    CKwzPoint _HandleResizeAnchor(int h, int32_t* dx, int32_t* dy) const;

    CKwzPoint m_position{0, 0};
    uint32_t m_orgWidth = 0;
    uint32_t m_orgHeight = 0;
    int32_t m_cx = 0;
    int32_t m_cy = 0;
    uint32_t m_flags;
    CPlvRenderInfo m_renderInfo;
    std::unique_ptr<CPlvRenderInfoBackup> m_backup;
    CPlvMatrix m_renderMatrix;
};
