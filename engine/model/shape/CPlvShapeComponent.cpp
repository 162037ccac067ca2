/*
 * Keeps a drawing's geometry in step with its list of render matrices, and archives, clones,
 * transforms and places the drawing. Resizing, scaling, flipping and merging edit the head matrix,
 * bring the stored size or angle into line where needed, and mark the render matrix or the rotate
 * centre dirty; _RecalcRenderMatrix later works off those marks. The binary header and the undo
 * form are separate layouts, each with a reader that must follow its writer field by field. Parent
 * pointers lead to the topmost component, which holds the shape object that anchors the whole tree
 * in text. The tree methods answer here for a single leaf, while the leaf walks rely on virtual
 * calls and so also work for kinds with children.
 */
#include "engine/model/shape/CPlvShapeComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/edit/IPlvMarkerCore.h"
#include "engine/model/geometry/PlvComponentGeometry.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {
constexpr double kPi = 3.141592653589793;
}  // namespace

CPlvShapeComponent::~CPlvShapeComponent() = default;

// ---- The control's slots ----------------------------------------------------------------------

bool CPlvShapeComponent::_InitCtrl(CPlvRootNerveCtx*, IKwzParameterSet*)
{
    // The transforming methods return without effect while the matrix list is empty, so a new
    // component needs this first entry before it can be scaled, flipped or resized.
    _AddRenderMatrix();
    _SetHorzFlip(false);
    _SetVertFlip(false);
    m_mark = 0;
    m_markIndex = -1;
    return true;
}

void CPlvShapeComponent::_ReleaseCtrl(CPlvRootNerveCtx* ctx)
{
    // The backup goes first, while the base part of the control has not been released yet.
    if (m_backup)
        _DropRenderInfoBackup();
    CPlvCtrl::_ReleaseCtrl(ctx);
}

CPlvCtrl* CPlvShapeComponent::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvCtrl::_Clone(ctx);
    if (ctrl == nullptr)
        return nullptr;
    auto* copy = static_cast<CPlvShapeComponent*>(ctrl);
    copy->_CopyFrameFrom(*this);
    copy->m_fullFrame = m_fullFrame;
    copy->m_rotateAngle = m_rotateAngle;
    copy->m_rotateCenter = m_rotateCenter;
    // The same notice that _SetItemID gives, and likewise before the id changes, because the field
    // is written directly below.
    PlvNoteItemIDWrite(copy);
    // An id of 0x12 becomes 0x80000012 in the copy, so the two differ at once, unless the source
    // already has the bit set, as an unvalidated clone does.
    copy->m_instID = m_instID | 0x80000000u;
    return copy;
}

bool CPlvShapeComponent::_SetProperty(CKwzParameterSet&)
{
    return false;
}

bool CPlvShapeComponent::_GetProperty(CKwzParameterSet&)
{
    return false;
}

CPlvList* CPlvShapeComponent::_GetAnchorList()
{
    // The object is looked up through the topmost component, so a child answers with the place of
    // the whole drawing, and with null when no object is recorded there.
    CPlvShapeObject* object = _GetShapeObject();
    return object != nullptr ? object->_GetAnchorList() : nullptr;
}

CPlvPara* CPlvShapeComponent::_GetAnchorPara()
{
    CPlvShapeObject* object = _GetShapeObject();
    return object != nullptr ? object->_GetAnchorPara() : nullptr;
}

void CPlvShapeComponent::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvCtrl::_Archive(block, header);
    if (!header)
        return;
    if (block.IsStoring()) {
        // Coordinates go out as 64-bit values whatever type the point uses, since the reading
        // branch takes them into long long variables.
        block << static_cast<long long>(m_position.x) << static_cast<long long>(m_position.y);
        // The version is a 16-bit constant and the reader extracts a uint16_t, so changing the
        // type of the constant would shift everything after it.
        block << m_fullFrame << PLVSHAPE_FORMAT_VERSION;
        block << m_orgWidth << m_orgHeight << m_cx << m_cy << m_flags << m_rotateAngle;
        block << static_cast<long long>(m_rotateCenter.x) << static_cast<long long>(m_rotateCenter.y);
        m_renderInfo._Archive(block);
        return;
    }
    long long x = 0;
    long long y = 0;
    uint16_t version = 0;
    block >> x >> y >> m_fullFrame >> version;
    m_position = CKwzPoint(x, y);
    block >> m_orgWidth >> m_orgHeight >> m_cx >> m_cy >> m_flags;
    // The version decides how many bytes the angle takes. Reading the wrong width would misplace
    // the rotate centre and the render information that follow. Only the low 16 bits of the wide
    // form are kept, so a stored 90 stays 90.
    if (version == 0) {
        int32_t wide = 0;
        block >> wide;
        m_rotateAngle = static_cast<int16_t>(static_cast<uint32_t>(wide) & 0xFFFF);
    } else {
        block >> m_rotateAngle;
    }
    block >> x >> y;
    m_rotateCenter = CKwzPoint(x, y);
    // Published before the render information is read, so code running inside that call can
    // already ask _GetLoadVer. The value is static: each header that is read replaces it for all
    // components.
    s_loadVersion = version;
    _LoadRenderInfo(block);
}

void CPlvShapeComponent::_SaveState(CKwzArchive& archive)
{
    // _LoadState reads these fields in exactly this order and no version is stored, so a change
    // here needs the same change there.
    archive << m_flags << static_cast<long long>(m_position.x) << static_cast<long long>(m_position.y);
    archive << m_fullFrame << static_cast<long long>(m_rotateCenter.x) << static_cast<long long>(m_rotateCenter.y);
    archive << m_rotateAngle << m_orgWidth << m_orgHeight << m_cx << m_cy;
    m_renderInfo._SaveState(archive);
}

void CPlvShapeComponent::_LoadState(CKwzArchive& archive)
{
    long long x = 0;
    long long y = 0;
    long long cx = 0;
    long long cy = 0;
    // The flags are read first because the backup and dirty flags set further down must act on the
    // loaded value; set any earlier, they would be overwritten.
    archive >> m_flags >> x >> y >> m_fullFrame >> cx >> cy;
    m_position = CKwzPoint(x, y);
    m_rotateCenter = CKwzPoint(cx, cy);
    archive >> m_rotateAngle >> m_orgWidth >> m_orgHeight >> m_cx >> m_cy;
    // The backup flag follows the backup this component holds now.
    _SetHasRenInfoBckup(m_backup != nullptr);
    m_renderInfo._LoadState(archive);
    // The restored matrices need a new calculation even if the saved flags said that the matrix
    // was up to date.
    _SetMatrixDirty(true);
}

void CPlvShapeComponent::_SaveSnapshot(CKwzArchive& archive, CKwzParameterSet&)
{
    // All four snapshot methods share one layout, so whatever either save method writes, either
    // restore method can read.
    _SaveState(archive);
}

void CPlvShapeComponent::_RestoreSnapshot(CKwzArchive& archive, CKwzParameterSet&)
{
    _LoadState(archive);
}

void CPlvShapeComponent::_SaveShapeSnapshot(CKwzArchive& archive, CKwzParameterSet&)
{
    _SaveState(archive);
}

void CPlvShapeComponent::_RestoreShapeSnapshot(CKwzArchive& archive)
{
    _LoadState(archive);
}

// ---- What the kinds refine ----------------------------------------------------------------------

bool CPlvShapeComponent::_IsResizable()
{
    return true;
}

bool CPlvShapeComponent::_QueryState()
{
    return false;
}

CKwzRect CPlvShapeComponent::_GetRect(int)
{
    return CKwzRect(0, 0, 0, 0);
}

bool CPlvShapeComponent::_HitTest(const CKwzPoint&, int)
{
    return false;
}

bool CPlvShapeComponent::_HitTestRange(const CKwzPoint&, const CKwzPoint&, int)
{
    return false;
}

CPlvShapeComponent* CPlvShapeComponent::_GetComponentAt(const CKwzPoint& point, int mode)
{
    return _HitTest(point, mode) ? this : nullptr;
}

bool CPlvShapeComponent::_QueryKind(int)
{
    return false;
}

bool CPlvShapeComponent::_HasText()
{
    return false;
}

bool CPlvShapeComponent::_QueryData(void*)
{
    return false;
}

void CPlvShapeComponent::_ReformatText(CKwzSize* size, double*, double*)
{
    _FormatText(size, true);
}

void CPlvShapeComponent::_FormatText(CKwzSize*, bool) {}

void CPlvShapeComponent::_SetOriginalCtrlID(uint32_t) {}

bool CPlvShapeComponent::_AcceptsType(int type)
{
    return type < 2 || type > 4;
}

int CPlvShapeComponent::_GetPageNo()
{
    return -1;
}

// ---- Transformation -----------------------------------------------------------------------------

void CPlvShapeComponent::_ScaleToSize(CKwzSize* wanted, double* factorX, double* factorY)
{
    const CKwzRect box = _GetRect(0);
    // This early return also spares an unchanged drawing from being marked dirty.
    if (wanted->cx == box.Width() && wanted->cy == box.Height())
        return;
    if (m_renderInfo._GetCount() == 0)
        return;
    // The factor is wanted over present size: a box 150 wide and 200 high brought to 300 by 200
    // gives 2 and 1. A side of 0 cannot be divided by, hence the caller's factor.
    const double sx = box.Width() != 0 ? static_cast<double>(wanted->cx) / static_cast<double>(box.Width())
                                       : (factorX != nullptr ? *factorX : 1.0);
    const double sy = box.Height() != 0 ? static_cast<double>(wanted->cy) / static_cast<double>(box.Height())
                                        : (factorY != nullptr ? *factorY : 1.0);
    PlvScaleHeadAboutTranslation(m_renderInfo, sx, sy);
    // The head's scale has just changed, so the stored size is derived from it again. The rotate
    // centre is half the bounding box and falls due for the same reason.
    _SyncSizeFromScale();
    _SetMatrixDirty(true);
    _SetRotateCenterDirty(true);
}

void CPlvShapeComponent::_Flip(bool horizontal)
{
    if (m_renderInfo._GetCount() == 0)
        return;
    // Taken from the topmost component, so that the parts of a composite drawing mirror about one
    // common centre instead of each about its own. It is read before the rotation is changed.
    CKwzPoint centre = _GetTopComponent()->_GetRenderCenter();
    // The flip is multiplied into the rotation, not the translation, so the centre is first taken
    // back through the translation.
    m_renderInfo._GetTranslation()._InverseTransformPoints(&centre, 1);
    CPlvMatrix flip;
    if (horizontal) {
        flip._SetElement(0, 0, -1.0);
        // Together with the -1 this maps x to 2 * centre.x - x: with the centre at 500, a point at
        // 300 lands on 700 and the centre itself stays put.
        flip._SetElement(0, 2, 2.0 * static_cast<double>(centre.x));
    } else {
        flip._SetElement(1, 1, -1.0);
        flip._SetElement(1, 2, 2.0 * static_cast<double>(centre.y));
    }
    CPlvMatrix& rotation = m_renderInfo._GetHead()->_GetRotation();
    rotation = flip * rotation;
    _UpdateRotateAngle();
    _SetMatrixDirty(true);
    _SetRotateCenterDirty(true);
}

void CPlvShapeComponent::_ResizeByHandle(int32_t dx, int32_t dy, int handle)
{
    const int h = _MapHandle(handle);
    if ((dx == 0 && dy == 0) || m_renderInfo._GetCount() == 0)
        return;
    // The deltas are passed by pointer and may come back changed, so the resize must use them as
    // they stand after this call.
    const CKwzPoint anchor = _HandleResizeAnchor(h, &dx, &dy);
    PlvResizeHeadAbout(m_renderInfo, m_orgWidth, m_orgHeight, &m_cx, &m_cy, dx, dy, anchor);
    _SetMatrixDirty(true);
}

void CPlvShapeComponent::_KeepAspectDelta(int32_t* dx, int32_t* dy, int handle)
{
    const int h = _MapHandle(handle);
    // Corners have even numbers and edges odd ones. The size test also protects the two divisions
    // that use the ratio.
    if (h % 2 != 0 || m_cx == 0 || m_cy == 0)
        return;
    const double ratio = std::abs(static_cast<double>(m_cx)) / std::abs(static_cast<double>(m_cy));
    // At the left corners a drag to the left widens the drawing, so the sign turns: handle 0 with
    // dx = -30 adds 30. Widening to 64 bits first keeps the negation of INT32_MIN from
    // overflowing.
    const int64_t ddx = (h == 0 || h == 6) ? -int64_t{*dx} : int64_t{*dx};
    const int64_t ddy = (h == 0 || h == 2) ? -int64_t{*dy} : int64_t{*dy};
    const int64_t nw = m_cx + ddx;
    const int64_t nh = m_cy + ddy;
    // There are two candidates: keep the dragged height and derive the width (wh), or keep the
    // dragged width and derive the height (hw).
    int64_t wh = std::llround(static_cast<double>(std::llabs(nh)) * ratio);
    int64_t hw = std::llround(static_cast<double>(std::llabs(nw)) / ratio);
    const int64_t mw = std::max(std::llabs(nw), std::llabs(wh));
    const int64_t mh = std::max(std::llabs(nh), std::llabs(hw));
    // A drag that folds the corner onto the opposite one leaves nothing to compare.
    if (mw == 0 || mh == 0)
        return;
    // Each candidate is scored by its sides as percentages of the larger ones. A 200 by 100
    // drawing dragged at handle 4 by (100, 10) offers 300 by 150, scoring 10000, and 220 by 110,
    // scoring 73 * 73 = 5329. The first wins and dy becomes 50. On a tie the height is kept and dx
    // is adjusted.
    const int64_t e1 = std::llabs((nw * 100 / mw) * (hw * 100 / mh));
    const int64_t e2 = std::llabs((wh * 100 / mw) * (nh * 100 / mh));
    // The derived sides were computed from absolute values, so a drag past the opposite edge gets
    // its sign back here and the drawing stays mirrored.
    if (nw < 0)
        wh = -wh;
    if (nh < 0)
        hw = -hw;
    if (e1 > e2) {
        const int64_t d = hw - m_cy;
        *dy = PlvTruncateTo32(static_cast<double>((h == 0 || h == 2) ? -d : d));
    } else {
        const int64_t d = wh - m_cx;
        *dx = PlvTruncateTo32(static_cast<double>((h == 0 || h == 6) ? -d : d));
    }
}

// ---- The component tree -------------------------------------------------------------------------

int CPlvShapeComponent::_GetChildCount()
{
    return 0;
}

int CPlvShapeComponent::_GetComponentCount()
{
    return 1;
}

void CPlvShapeComponent::_OnChildrenChanged() {}

int CPlvShapeComponent::_GetChildDepth()
{
    return 0;
}

int CPlvShapeComponent::_GetLeafCount()
{
    return 1;
}

CPlvShapeComponent* CPlvShapeComponent::_GetFirstChild()
{
    return nullptr;
}

CPlvShapeComponent* CPlvShapeComponent::_GetLastChild()
{
    return nullptr;
}

int CPlvShapeComponent::_GetChildStartIndex()
{
    return -1;
}

CPlvShapeComponent* CPlvShapeComponent::_GetPrevChildAt(int&)
{
    return nullptr;
}

CPlvShapeComponent* CPlvShapeComponent::_GetNextChildAt(int&)
{
    return nullptr;
}

CPlvShapeComponent* CPlvShapeComponent::_GetPrevSibling(CPlvShapeComponent*)
{
    return nullptr;
}

CPlvShapeComponent* CPlvShapeComponent::_GetNextSibling(CPlvShapeComponent*)
{
    return nullptr;
}

namespace {
// Descends from a component through its first (or last) children to a leaf.
CPlvShapeComponent* DescendToLeaf(CPlvShapeComponent* node, bool first)
{
    while (node->_GetChildCount() > 0) {
        CPlvShapeComponent* child = first ? node->_GetFirstChild() : node->_GetLastChild();
        // A component that counts children but hands out none is treated as the leaf, which avoids
        // following a null pointer.
        if (child == nullptr)
            break;
        node = child;
    }
    return node;
}

// The leaf beside a leaf in the tree: climbs while the node is the first (last) child of
// its parent, then steps to the sibling and descends from it toward the leaf.
CPlvShapeComponent* NeighbourLeaf(CPlvShapeComponent* node, bool previous)
{
    // In a tree G(A, H(B, C)), the leaf after A is B, reached through the sibling H. The leaf
    // before B is A, after climbing from B to H. C has none after it, because the climb ends at
    // the root.
    CPlvShapeComponent* parent = node->_GetParent();
    while (parent != nullptr && node == (previous ? parent->_GetFirstChild() : parent->_GetLastChild())) {
        node = parent;
        parent = node->_GetParent();
    }
    if (parent == nullptr)
        return nullptr;
    CPlvShapeComponent* sibling = previous ? parent->_GetPrevSibling(node) : parent->_GetNextSibling(node);
    if (sibling == nullptr)
        return nullptr;
    // Going backwards, the sibling is entered at its last leaf, and going forwards at its first,
    // so that no leaf between is skipped.
    return DescendToLeaf(sibling, !previous);
}
}  // namespace

CPlvShapeComponent* CPlvShapeComponent::_GetFirstLeaf()
{
    return DescendToLeaf(_GetTopComponent(), true);
}

CPlvShapeComponent* CPlvShapeComponent::_GetLastLeaf()
{
    return DescendToLeaf(_GetTopComponent(), false);
}

CPlvShapeComponent* CPlvShapeComponent::_GetPrevLeaf()
{
    if (_GetChildCount() > 0)
        return DescendToLeaf(this, true);
    return NeighbourLeaf(this, true);
}

CPlvShapeComponent* CPlvShapeComponent::_GetNextLeaf()
{
    if (_GetChildCount() > 0)
        return DescendToLeaf(this, false);
    return NeighbourLeaf(this, false);
}

// ---- The render matrix --------------------------------------------------------------------------

void CPlvShapeComponent::_MergeRenderMatrix()
{
    // With two matrices or more, a head still remains after the removal below.
    if (m_renderInfo._GetCount() < 2)
        return;
    const std::unique_ptr<CPlvRenderMatrix> old = m_renderInfo._RemoveHead();
    CPlvRenderMatrix& head = *m_renderInfo._GetHead();
    const CPlvMatrix combined = old->_GetComposition() * head._GetComposition();
    head._GetRotation() = old->_GetRotation() * head._GetRotation();
    // The scale is whatever remains once the rotation is taken out, so that rotation times scale
    // gives the combined matrix again.
    CPlvMatrix scale = head._GetRotation()._GetInverse() * combined;
    // A rotation that leaves no scale on the diagonal is taken as a quarter turn instead.
    for (int i = 0; i < 4 && scale._GetElement(0, 0) == 0.0 && scale._GetElement(1, 1) == 0.0; ++i) {
        head._GetRotation() = CPlvMatrix::_Rotation(90 * i);
        scale = head._GetRotation()._GetInverse() * combined;
    }
    // The angle is read only now because the loop may have replaced the rotation, and the size is
    // synchronised only after the new scale is in the head.
    _UpdateRotateAngle();
    head._GetScale() = scale;
    _SyncSizeFromScale();
    _SetMatrixDirty(true);
    _SetRotateCenterDirty(true);
}

void CPlvShapeComponent::_UpdateFrameMatrix()
{
    PlvUpdateFrameMatrix(m_renderInfo, m_fullFrame != 0);
}

void CPlvShapeComponent::_RecalcRenderMatrix()
{
    // When this returns true the centre flag stays set, so a later pass still computes the rotate
    // centre.
    if (_RecalcFrame())
        return;
    if (_GetRotateCenterDirty()) {
        _CalcRotateCenter();
        _SetRotateCenterDirty(false);
    }
    _OnRenderMatrixUpdated();
}

void CPlvShapeComponent::_UpdateRotateAngle()
{
    if (m_renderInfo._GetCount() == 0)
        return;
    const CPlvMatrix& rotation = m_renderInfo._GetHead()->_GetRotation();
    double c = rotation._GetElement(0, 0);
    double s = rotation._GetElement(1, 0);
    // A mirrored matrix with c = -1 and s = 0 would read as 180 degrees; turning both signs gives
    // 0.
    if (_GetHorzFlip()) {
        c = -c;
        s = -s;
    }
    // Rounding in matrix products can push a cosine slightly past 1, for which acos yields NaN.
    c = std::clamp(c, -1.0, 1.0);
    s = std::clamp(s, -1.0, 1.0);
    // acos covers only 0 to 180 degrees, so the sign of the sine picks the half: c = 0 gives 90
    // with s = 1 and 270 with s = -1. A tiny negative sine near 0 degrees gives 360, which the
    // modulo turns into 0.
    int angle = static_cast<int>(std::trunc(std::acos(c) * 180.0 / kPi + 0.5));
    if (s < 0)
        angle = 360 - angle;
    angle %= 360;
    if (angle < 0)
        angle += 360;
    m_rotateAngle = static_cast<int16_t>(angle);
}

// ---- Owners -------------------------------------------------------------------------------------

CPlvShapeComponent* CPlvShapeComponent::_GetTopComponent()
{
    // The parent chain must not contain a cycle, or this loop would not end.
    CPlvShapeComponent* top = this;
    while (top->m_parent != nullptr)
        top = top->m_parent;
    return top;
}

// ---- On the page ------------------------------------------------------------------------------

bool CPlvShapeComponent::_GetDrawingBounds(IPlvMarkerCore* marker, CKwzRect* bounds)
{
    CPlvShapeObject* object = _GetShapeObject();
    CKwzRect content;
    if (object == nullptr || object->_GetPlacedRect(marker, 0, &content, true, true) < 0)
        return false;
    *bounds = _GetRect(1);
    // Only the left and top of the placed content are used; the size comes from the component's
    // own rectangle.
    bounds->OffsetRect(content.left, content.top);
    return true;
}

bool CPlvShapeComponent::_ApplyDrawingBounds(IKwzParameterSet* set, IPlvMarkerCore* marker, const CKwzRect& bounds)
{
    CPlvShapeObject* object = _GetShapeObject();
    CKwzRect current;
    // A child has no offsets of its own on the page, since the object belongs to the topmost
    // component, so only a root can be moved this way.
    if (m_parent != nullptr || object == nullptr || set == nullptr || marker == nullptr ||
        !_GetDrawingBounds(marker, &current))
        return false;
    const auto offset = [](int32_t from, int64_t by) {
        return static_cast<int32_t>(std::clamp<int64_t>(from + by, INT32_MIN, INT32_MAX));
    };
    CKwzParameterSet items(set, true);
    // Only the left and top of the wanted bounds count; a different size is ignored. With an
    // offset of 1000, a current left of 5000 and a wanted left of 5300, the new offset is 1300. If
    // either item cannot be stored, nothing is applied, though the horizontal one may already be
    // in the set.
    if (!items.SetInt(PLVSO_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32,
                      offset(object->_GetHorzOffset(), bounds.left - current.left)) ||
        !items.SetInt(PLVSO_ITEM_VERT_OFFSET, KWZ_PARAM_INT32,
                      offset(object->_GetVertOffset(), bounds.top - current.top)))
        return false;
    return marker->_SetCtrlProperty(false, object, set);
}

CPlvShapeObject* CPlvShapeComponent::_GetShapeObject() const
{
    // An object pointer recorded on a child is ignored; only the one on the topmost component
    // counts.
    const CPlvShapeComponent* top = this;
    while (top->m_parent != nullptr)
        top = top->m_parent;
    return top->m_shapeObject;
}

// ---- Geometry -----------------------------------------------------------------------------------

CKwzPoint CPlvShapeComponent::_GetRenderCenter()
{
    // The point is half of the original size, not the current one, because the matrix already
    // contributes the scaling.
    return _GetRenderMatrix()._Transform(CKwzPoint(m_orgWidth >> 1, m_orgHeight >> 1));
}

CKwzPoint CPlvShapeComponent::_GetBoundRectCenter()
{
    const CKwzRect box = _GetRect(0);
    // Measured from the box's own corner: left and top are not added, and a width of 301 gives
    // 150.
    return CKwzPoint(box.Width() / 2, box.Height() / 2);
}

void CPlvShapeComponent::_GetSkewAngles(int* x, int* y) const
{
    if (m_renderInfo._GetCount() == 0) {
        *x = 0;
        *y = 0;
        return;
    }
    // An element of -1 gives 45 degrees, since the sign is turned before the arctangent.
    const CPlvMatrix& skew = m_renderInfo._GetHead()->_GetSkew();
    *x = PlvRoundTo32(std::atan(-skew._GetElement(0, 1)) * 180.0 / kPi);
    *y = PlvRoundTo32(std::atan(-skew._GetElement(1, 0)) * 180.0 / kPi);
}

void CPlvShapeComponent::_InitSize(uint32_t cx, uint32_t cy)
{
    PlvInitSizes(cx, cy, &m_orgWidth, &m_orgHeight, &m_cx, &m_cy);
    _SetRotateCenterDirty(true);
}

void CPlvShapeComponent::_ClearRenderCache()
{
    PlvClearHead(m_renderInfo);
    _UpdateRotateAngle();
    _SetMatrixDirty(true);
}

void CPlvShapeComponent::_ArchiveInstID(CKwzArchive& archive)
{
    if (archive.IsStoring()) {
        archive << m_instID;
        return;
    }
    uint32_t id = 0;
    archive >> id;
    // Reading goes through the setter, so the id change is noted as for any other write.
    _SetItemID(id);
}
