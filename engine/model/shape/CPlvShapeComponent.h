// The drawing component of a shape object in rich text: it owns the drawing's geometry
// (a position, an original size that is the unscaled local frame, a current size that
// may be negative after a mirroring resize, flips, a rotation angle with its rotate
// centre) and the render transformation W derived from it, and moves, resizes, rotates,
// flips, skews and scales itself. Components may form a tree (composite kinds add
// children); the base is a single leaf. The concrete kinds supply the class record and
// their bounding rectangle.
#pragma once

#include <cstdint>

#include "engine/model/geometry/CPlvFramedCtrl.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "foundation/CKwzRect.h"

class CPlvShapeObject;
class IKwzParameterSet;
class IPlvMarkerCore;

// Flags of a shape component.
inline constexpr uint32_t PLVSHAPE_FLAG_HORZ_FLIP = 0x1;
inline constexpr uint32_t PLVSHAPE_FLAG_VERT_FLIP = 0x2;
inline constexpr uint32_t PLVSHAPE_FLAG_MATRIX_DIRTY = PLVFRAME_FLAG_MATRIX_DIRTY;
inline constexpr uint32_t PLVSHAPE_FLAG_CENTER_DIRTY = 0x20000;
inline constexpr uint32_t PLVSHAPE_FLAG_RENINFO_BACKUP = PLVFRAME_FLAG_RENINFO_BACKUP;
inline constexpr uint32_t PLVSHAPE_FLAG_ROTATE_IMAGE = 0x80000;
// The format version the binary header is written with; version 0 stored the rotation
// angle in 32 bits.
inline constexpr uint16_t PLVSHAPE_FORMAT_VERSION = 1;

class CPlvShapeComponent : public CPlvFramedCtrl {
public:
    CPlvShapeComponent() : CPlvFramedCtrl(PLVSHAPE_FLAG_MATRIX_DIRTY | PLVSHAPE_FLAG_ROTATE_IMAGE) {}
    ~CPlvShapeComponent() override;

    // ---- The control's slots ------------------------------------------------------------
    // The first render matrix, no flips, no mark.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    void _ReleaseCtrl(CPlvRootNerveCtx* ctx) override;
    // The geometry and the render transformation are copied; the copy's instance id has
    // bit 31 set so that validation gives it a new one. Shape object, parent, backup
    // and mark are not copied.
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // The component exchanges no properties.
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet& set) override;
    // Where the component's shape object stands in text.
    CPlvList* _GetAnchorList() override;
    CPlvPara* _GetAnchorPara() override;
    // Header pass: after the control's id, the position, the full-frame counter, the
    // format version, both sizes, the flags, the rotation angle and centre and the render
    // information. Reading leaves at least one render matrix and no backup flag.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // The undo form: flags, position, full-frame counter, rotate centre, angle, sizes and
    // the raw render information. The set and the flag are not used.
    void _SaveSnapshot(CKwzArchive& archive, CKwzParameterSet& set) override;
    void _RestoreSnapshot(CKwzArchive& archive, CKwzParameterSet& set) override;
    void _SaveShapeSnapshot(CKwzArchive& archive, CKwzParameterSet& set) override;
    void _RestoreShapeSnapshot(CKwzArchive& archive) override;
    uint32_t _GetItemID() const override { return m_instID; }
    void _SetItemID(uint32_t id) override
    {
        PlvNoteItemIDWrite(this);
        m_instID = id;
    }

    // ---- What the kinds refine ------------------------------------------------------------
    virtual bool _IsResizable();
    virtual bool _QueryState();
    // The bounding rectangle: mode 0 the geometry, 1 as the shape object uses it. The
    // base answers the empty rectangle.
    virtual CKwzRect _GetRect(int mode);
    virtual bool _HitTest(const CKwzPoint& point, int mode);
    virtual bool _HitTestRange(const CKwzPoint& from, const CKwzPoint& to, int mode);
    // The component itself when the point hits it, else null.
    virtual CPlvShapeComponent* _GetComponentAt(const CKwzPoint& point, int mode);
    virtual bool _QueryKind(int kind);
    virtual bool _HasText();
    virtual bool _QueryData(void* data);
    // Formats the text of a composite component for a size in place of scaling it.
    virtual void _ReformatText(CKwzSize* size, double* factorX, double* factorY);
    virtual void _FormatText(CKwzSize* size, bool keepSize);
    // The kind's control id as read when the kind was not registered.
    virtual void _SetOriginalCtrlID(uint32_t id);
    // Which page-bearing types the component accepts: all but 2, 3 and 4.
    virtual bool _AcceptsType(int type);
    // The page number the component shows; -1 for none.
    virtual int _GetPageNo();

    // ---- Transformation -------------------------------------------------------------------
    // Scales the head so that _GetRect(0) takes the wanted size; a side of 0 in the
    // rectangle takes the given factor (1 without one). Nothing when the size is right.
    virtual void _ScaleToSize(CKwzSize* wanted, double* factorX, double* factorY);
    // Mirrors the component about the render centre of its topmost component.
    virtual void _Flip(bool horizontal);
    // Resizes by dragging a handle seen on screen (0 top-left, clockwise to 7 left): the
    // corner or edge across from it stays in place; each side keeps one millimetre.
    virtual void _ResizeByHandle(int32_t dx, int32_t dy, int handle);
    // Adjusts a corner drag so that the aspect ratio stays; edge drags and a component
    // of no width or height keep their deltas.
    virtual void _KeepAspectDelta(int32_t* dx, int32_t* dy, int handle);

    // ---- The component tree ---------------------------------------------------------------
    virtual int _GetChildCount();
    virtual int _GetComponentCount();
    virtual void _OnChildrenChanged();
    virtual int _GetChildDepth();
    virtual int _GetLeafCount();
    virtual CPlvShapeComponent* _GetFirstLeaf();
    virtual CPlvShapeComponent* _GetPrevLeaf();
    virtual CPlvShapeComponent* _GetNextLeaf();
    virtual CPlvShapeComponent* _GetLastLeaf();
    virtual CPlvShapeComponent* _GetFirstChild();
    virtual CPlvShapeComponent* _GetLastChild();
    virtual int _GetChildStartIndex();
    virtual CPlvShapeComponent* _GetPrevChildAt(int& index);
    virtual CPlvShapeComponent* _GetNextChildAt(int& index);
    virtual CPlvShapeComponent* _GetPrevSibling(CPlvShapeComponent* child);
    virtual CPlvShapeComponent* _GetNextSibling(CPlvShapeComponent* child);

    // ---- The render matrix ----------------------------------------------------------------
    virtual uint32_t _SetMark(uint32_t mark) { return m_mark = mark; }
    virtual uint32_t _GetMark() { return m_mark; }
    virtual int _SetMarkIndex(int index) { return m_markIndex = index; }
    virtual int _GetMarkIndex() { return m_markIndex; }
    // While the counter is not 0 the frame matrix includes scale and skew.
    virtual uint16_t _BeginFullFrame() { return ++m_fullFrame; }
    virtual uint16_t _EndFullFrame() { return --m_fullFrame; }
    // Folds the head (the temporary matrix of an interactive transform) into the one
    // below it; the angle and size follow. Nothing with fewer than two matrices.
    virtual void _MergeRenderMatrix();
    void _UpdateFrameMatrix() override;
    // The frame's recalculation, then the rotate centre when it is due (not while a
    // backup is held).
    void _RecalcRenderMatrix() override;

    // ---- On the page ------------------------------------------------------------------------
    // The drawing's page rectangle: its bounding rectangle (mode 1) where its shape
    // object's content is placed. False, bounds untouched, when the object is not placed.
    bool _GetDrawingBounds(IPlvMarkerCore* marker, CKwzRect* bounds);
    // Moves a root drawing to the place of the page rectangle: the drawing goes with its
    // shape object, whose properties the set holds; the object's offsets there take the
    // distance and the set is applied through the controller (one undoable change).
    // False for a drawing inside another one, or one not placed.
    bool _ApplyDrawingBounds(IKwzParameterSet* set, IPlvMarkerCore* marker, const CKwzRect& bounds);

    // ---- Owners ---------------------------------------------------------------------------
    // The shape object recorded on the topmost component of the parent chain.
    CPlvShapeObject* _GetShapeObject() const;
    void _SetShapeObject(CPlvShapeObject* object) { m_shapeObject = object; }
    CPlvShapeComponent* _GetParent() const { return m_parent; }
    void _SetParent(CPlvShapeComponent* parent) { m_parent = parent; }
    // The topmost component of the parent chain.
    CPlvShapeComponent* _GetTopComponent();

    // ---- Flags and plain reads ------------------------------------------------------------
    bool _GetHorzFlip() const { return (m_flags & PLVSHAPE_FLAG_HORZ_FLIP) != 0; }
    void _SetHorzFlip(bool on) { _SetFlag(PLVSHAPE_FLAG_HORZ_FLIP, on); }
    void _SetVertFlip(bool on) { _SetFlag(PLVSHAPE_FLAG_VERT_FLIP, on); }
    bool _GetRotateCenterDirty() const { return (m_flags & PLVSHAPE_FLAG_CENTER_DIRTY) != 0; }
    void _SetRotateCenterDirty(bool on) { _SetFlag(PLVSHAPE_FLAG_CENTER_DIRTY, on); }
    void _SetHasRenInfoBckup(bool on) { _SetFlag(PLVSHAPE_FLAG_RENINFO_BACKUP, on); }
    void _SetRotateImage(bool on) { _SetFlag(PLVSHAPE_FLAG_ROTATE_IMAGE, on); }
    int16_t _GetRotateAngle() const { return m_rotateAngle; }
    CKwzPoint _GetRotateCenter() const { return m_rotateCenter; }
    // The format version of the component read last.
    static uint16_t _GetLoadVer() { return s_loadVersion; }

    // ---- Geometry -------------------------------------------------------------------------
    // The middle of the original frame through W.
    CKwzPoint _GetRenderCenter();
    // Half the width and height of _GetRect(0), rounded toward zero.
    CKwzPoint _GetBoundRectCenter();
    void _CalcRotateCenter() { m_rotateCenter = _GetBoundRectCenter(); }
    // The head's skew angles in whole degrees.
    void _GetSkewAngles(int* x, int* y) const;
    // The original and current size; each side at least 10.
    void _InitSize(uint32_t cx, uint32_t cy);
    // The head's skew, scale and rotation back to identity, and the angle with them.
    void _ClearRenderCache();
    // The item id as one unsigned 32-bit value.
    void _ArchiveInstID(CKwzArchive& archive);

private:
    // The angle of the head's rotation, the horizontal flip taken into account.
    void _UpdateRotateAngle();
    void _SaveState(CKwzArchive& archive);
    void _LoadState(CKwzArchive& archive);

    static inline uint16_t s_loadVersion = PLVSHAPE_FORMAT_VERSION;

    uint16_t m_fullFrame = 0;
    CPlvShapeObject* m_shapeObject = nullptr;
    CPlvShapeComponent* m_parent = nullptr;
    CKwzPoint m_rotateCenter{0, 0};
    int16_t m_rotateAngle = 0;
    uint32_t m_instID = 0;
    uint32_t m_mark = 0;
    int32_t m_markIndex = -1;
};
