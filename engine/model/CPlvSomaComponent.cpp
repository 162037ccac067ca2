/*
 * Keeps the geometry of a component: a position, an original and a current size, and a list of
 * render matrices whose head takes the scaling, skewing and rotating. Changes to that list mark
 * the matrix dirty, and readers call _UpdateRenderMatrix before they use the composed or the frame
 * matrix. The same state is cloned, stored in binary or XML form, and backed up for the length of
 * a transformation. The remaining methods are neutral defaults for a component without children,
 * text or drawing, which derived kinds replace.
 */
#include "engine/model/CPlvSomaComponent.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "params/CKwzParameterSet.h"
#include "storage/CKwzDataBlock.h"
#include "storage/CKwzXMLBlock.h"
#include "storage/IKWZXMLElement.h"
#include "storage/KwzThrowMode.h"

namespace {
// Last-error code of a failed allocation.
constexpr uint32_t kErrorMemory = 2;
}  // namespace

CPlvSomaComponent::~CPlvSomaComponent() = default;

// ---- The control's slots --------------------------------------------------------------------

IUnknown* CPlvSomaComponent::GetCtrlObject()
{
    return this;
}

const wchar_t* CPlvSomaComponent::GetText()
{
    return _GetNestedString(PLVSOMA_COMMAND_SET, PLVSOMA_COMMAND_ITEM);
}

bool CPlvSomaComponent::SetText(const wchar_t* text)
{
    return _SetNestedString(PLVSOMA_COMMAND_SET, PLVSOMA_COMMAND_ITEM, text);
}

void CPlvSomaComponent::_ReleaseCtrl(CPlvRootNerveCtx* ctx)
{
    if (m_backup)
        _DropRenderInfoBackup();
    // Emptying the list leaves the cached composition stale, hence the dirty mark below. The base
    // call stays last, so no member is touched after it.
    while (m_renderInfo._GetCount() > 0)
        m_renderInfo._RemoveHead();
    _SetMatrixDirty(true);
    CPlvCtrl::_ReleaseCtrl(ctx);
}

CPlvCtrl* CPlvSomaComponent::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvCtrl::_Clone(ctx);
    if (ctrl == nullptr)
        return nullptr;
    // The cast is unchecked: CPlvCtrl::_Clone has to hand back a component here, or null.
    auto* copy = static_cast<CPlvSomaComponent*>(ctrl);
    copy->m_position = m_position;
    copy->m_fullFrame = m_fullFrame;
    copy->m_orgWidth = m_orgWidth;
    copy->m_orgHeight = m_orgHeight;
    copy->m_cx = m_cx;
    copy->m_cy = m_cy;
    // The list and its cached composition are copied together, along with the flags, so the copy
    // starts with the same pair as the source.
    copy->m_renderInfo = m_renderInfo;
    copy->m_renderMatrix = m_renderMatrix;
    // The copy has no backup, whatever the source's flag says.
    copy->m_flags = m_flags & ~PLVSOMA_FLAG_RENINFO_BACKUP;
    return copy;
}

void CPlvSomaComponent::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvCtrl::_Archive(block, header);
    // The component's own fields belong to the header pass; the body pass carries just what
    // CPlvCtrl stores.
    if (!header)
        return;
    if (block.IsStoring()) {
        // The reading branch below takes the fields in this same order, with the coordinates as
        // 64-bit values. A field added here must be added there at the same place, or everything
        // after it is misread.
        block << static_cast<long long>(m_position.x) << static_cast<long long>(m_position.y);
        block << m_orgWidth << m_orgHeight << m_cx << m_cy << m_flags;
        m_renderInfo._Archive(block);
        return;
    }
    long long x = 0;
    long long y = 0;
    block >> x >> y;
    m_position = CKwzPoint(x, y);
    block >> m_orgWidth >> m_orgHeight >> m_cx >> m_cy >> m_flags;
    // A stored backup flag describes a backup that no longer exists.
    m_flags &= ~PLVSOMA_FLAG_RENINFO_BACKUP;
    m_renderInfo._Archive(block);
    // An empty list would make _ScaleHeadBy, _SetSkew and _Rotate return without effect, so a
    // component read without matrices is given one.
    if (m_renderInfo._GetCount() == 0)
        _AddRenderMatrix();
    _SetMatrixDirty(true);
}

void CPlvSomaComponent::_XMLArchive(CKwzXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (block.IsStoring()) {
        if (parent == nullptr)
            return;
        CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:component"));
        if (!element) {
            KwzRaiseError(kErrorMemory);
            return;
        }
        // The base class and the render info work on the block's current parent element, so the
        // new element takes that role while they write. The old parent must be put back before
        // returning, or the caller's next elements would land inside this one.
        block._SetParentElement(element);
        CPlvCtrl::_XMLArchive(block);
        block.SetAttributeUNIT(element, L"m:x", static_cast<int32_t>(m_position.x), PLVXML_UNIT_MM);
        block.SetAttributeUNIT(element, L"m:y", static_cast<int32_t>(m_position.y), PLVXML_UNIT_MM);
        block.SetAttributeUNIT(element, L"m:orgWidth", static_cast<int32_t>(m_orgWidth), PLVXML_UNIT_MM);
        block.SetAttributeUNIT(element, L"m:orgHeight", static_cast<int32_t>(m_orgHeight), PLVXML_UNIT_MM);
        block.SetAttributeUNIT(element, L"m:Width", m_cx, PLVXML_UNIT_MM);
        block.SetAttributeUNIT(element, L"m:Height", m_cy, PLVXML_UNIT_MM);
        m_renderInfo._XMLArchive(block);
        block._SetParentElement(parent);
        parent->appendChild(element);
        return;
    }

    CKwzComPtr<IKWZXMLElement> element(parent != nullptr ? CKwzXMLBlock::_FindChildElement(parent, L"m:component")
                                                         : nullptr);
    if (element) {
        block._SetParentElement(element);
        CPlvCtrl::_XMLArchive(block);
        // The value starts as the current one, so a length that GetAttributeUNIT does not write
        // keeps what the component already had.
        auto readLength = [&](const wchar_t* name, int32_t current, int32_t low, int32_t high) {
            int32_t value = current;
            block.GetAttributeUNIT(element, name, value, low, high);
            return value;
        };
        constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
        constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
        m_position.x = readLength(L"m:x", static_cast<int32_t>(m_position.x), kMin, kMax);
        m_position.y = readLength(L"m:y", static_cast<int32_t>(m_position.y), kMin, kMax);
        // The cap comes before the cast to a signed type, so a very large unsigned size cannot
        // become a negative starting value.
        m_orgWidth = static_cast<uint32_t>(
            readLength(L"m:orgWidth", static_cast<int32_t>(std::min<uint32_t>(m_orgWidth, PLVXML_MAX_LENGTH)), 0,
                       PLVXML_MAX_LENGTH));
        m_orgHeight = static_cast<uint32_t>(
            readLength(L"m:orgHeight", static_cast<int32_t>(std::min<uint32_t>(m_orgHeight, PLVXML_MAX_LENGTH)), 0,
                       PLVXML_MAX_LENGTH));
        m_cx = readLength(L"m:Width", m_cx, 0, PLVXML_MAX_LENGTH);
        m_cy = readLength(L"m:Height", m_cy, 0, PLVXML_MAX_LENGTH);
        // The XML form stores no flags, so none from before the reading may survive it.
        m_flags = 0;
        m_renderInfo._XMLArchive(block);
        if (m_renderInfo._GetCount() == 0)
            _AddRenderMatrix();
        block._SetParentElement(parent);
    }
    // Also reached when no element was found; the cost is then just one more recalculation.
    _SetMatrixDirty(true);
}

// ---- Operations every component has -------------------------------------------------------

int CPlvSomaComponent::_SetDefault(CPlvRootNerveCtx*, IKwzParameterSet*)
{
    // An existing list is left as it is, so a second call adds nothing. The result is the number
    // of matrices, 0 when none could be added.
    if (m_renderInfo._GetCount() == 0)
        _AddRenderMatrix();
    return m_renderInfo._GetCount();
}

void CPlvSomaComponent::_OnParentChange(CPlvRootNerveCtx*, CPlvNerve*, CPlvNeuron*, uint32_t) {}

void CPlvSomaComponent::_Reset(CPlvRootNerveCtx*) {}

void CPlvSomaComponent::_ArchiveInstID(CKwzArchive& archive)
{
    if (archive.IsStoring()) {
        archive << _GetItemID();
        return;
    }
    uint32_t id = 0;
    archive >> id;
    _SetItemID(id);
}

void CPlvSomaComponent::_XMLArchiveInstID(CKwzXMLBlock& block)
{
    IKWZXMLElement* element = block._GetParentElement();
    if (block.IsStoring()) {
        block.SetAttribute(element, L"m:id", _GetItemID());
        return;
    }
    uint32_t id = 0;
    // The id changes only when the attribute was read; otherwise the component keeps the one it
    // has.
    if (block.GetAttribute(element, L"m:id", id, 0u, 0u))
        _SetItemID(id);
}

bool CPlvSomaComponent::_RefSigns(CPlvNerve*, int)
{
    return true;
}

bool CPlvSomaComponent::_OnSignChanged(IPlvSignManager*, const _GUID&, uint32_t)
{
    return true;
}

bool CPlvSomaComponent::_OnSignRefresh(IPlvSignManager*, int)
{
    return true;
}

CPlvSoma* CPlvSomaComponent::_GetSoma()
{
    return nullptr;
}

CKwzRect CPlvSomaComponent::_GetRect(int)
{
    return CKwzRect(0, 0, 0, 0);
}

bool CPlvSomaComponent::_GetPlacedRect(IPlvMarker*, CKwzRect*, bool, bool)
{
    return false;
}

bool CPlvSomaComponent::_HasText()
{
    return false;
}

bool CPlvSomaComponent::_FormatText(int32_t, CKwzSize*, bool keepSize)
{
    // There is no text to lay out, so the caller's size is not written and keepSize comes straight
    // back as the answer.
    return keepSize;
}

void CPlvSomaComponent::_OnSizeChanged() {}

// ---- Transformation -------------------------------------------------------------------------

bool CPlvSomaComponent::_BackupRenderInfo()
{
    // A new backup replaces the earlier one, so backups do not nest. The flag follows the result:
    // if none could be made, both the old backup and the flag are gone.
    m_backup.reset();
    m_backup = PlvMakeRenderBackup(m_renderInfo, m_position, m_cx, m_cy);
    _SetFlag(PLVSOMA_FLAG_RENINFO_BACKUP, m_backup != nullptr);
    return m_backup != nullptr;
}

void CPlvSomaComponent::_RestoreRenderInfo()
{
    if (!m_backup)
        return;
    // The backup is kept, so a transformation can be restored to its start repeatedly until
    // _DropRenderInfoBackup ends it.
    PlvRestoreRenderBackup(*m_backup, &m_renderInfo, &m_position, &m_cx, &m_cy);
    _SetMatrixDirty(true);
}

void CPlvSomaComponent::_DropRenderInfoBackup()
{
    m_backup.reset();
    _SetFlag(PLVSOMA_FLAG_RENINFO_BACKUP, false);
}

// Scales the component so that its box takes the wanted size, and returns 0 when nothing changed,
// -1 when it was scaled. A wanted height of 0 leaves the height alone: for a 200 by 100 box, 300
// by 0 gives factors 1.5 and 1.0. A wanted width of 0 is raised to 1 in the caller's own size.
int CPlvSomaComponent::_ScaleToSize(CKwzSize* wanted, double* factorX, double* factorY)
{
    const CKwzRect box = _GetRect(0);
    if (wanted->cx == box.Width() && wanted->cy == box.Height())
        return 0;
    if (wanted->cx == 0)
        wanted->cx = 1;
    // A box without width cannot be divided by, so the caller's factor is used, or 1.0 when there
    // is none. The height below follows the same rule.
    const double sx = box.Width() != 0 ? static_cast<double>(wanted->cx) / static_cast<double>(box.Width())
                                       : (factorX != nullptr ? *factorX : 1.0);
    double sy = 1.0;
    if (wanted->cy != 0)
        sy = box.Height() != 0 ? static_cast<double>(wanted->cy) / static_cast<double>(box.Height())
                               : (factorY != nullptr ? *factorY : 1.0);
    return _ScaleHeadBy(sx, sy);
}

int CPlvSomaComponent::_ScaleHeadBy(double sx, double sy)
{
    if (m_renderInfo._GetCount() == 0)
        return 0;
    PlvScaleHeadAboutTranslation(m_renderInfo, sx, sy);
    // The current size is derived from the scale, so this must follow the scaling; in the other
    // order m_cx and m_cy would describe the previous scale.
    _SyncSizeFromScale();
    _SetMatrixDirty(true);
    return -1;
}

void CPlvSomaComponent::_SetSkew(double kx, double ky)
{
    if (m_renderInfo._GetCount() == 0)
        return;
    PlvSetHeadSkew(m_renderInfo, kx, ky);
    _SetMatrixDirty(true);
}

void CPlvSomaComponent::_SetTranslate(int32_t x, int32_t y)
{
    PlvSetTranslate(m_renderInfo, &m_renderMatrix, x, y);
    _SetMatrixDirty(true);
}

void CPlvSomaComponent::_Rotate(int64_t x, int64_t y, int degrees)
{
    if (m_renderInfo._GetCount() == 0)
        return;
    PlvRotateHeadAbout(m_renderInfo, x, y, degrees);
    _SetMatrixDirty(true);
}

void CPlvSomaComponent::_ResizeByHandle(int32_t dx, int32_t dy, int handle)
{
    // The handle is named as it appears on screen, while the deltas and corners below refer to the
    // untransformed rectangle. From here on h must be used, not handle.
    const int h = _MapHandle(handle);
    if (dx == 0 && dy == 0)
        return;
    CKwzPoint corners[4];
    _GetOriginalRect(corners);
    // Picks the corner two places on from corner h / 2 as the fixed point: h = 2 gives corner 3,
    // and h = 7 gives (3 + 2) % 4 = 1.
    const CKwzPoint anchor = corners[(h / 2 + 2) % 4];
    PlvHandleDeltas(h, &dx, &dy);
    _ResizeAbout(dx, dy, anchor);
}

void CPlvSomaComponent::_ScaleAbout(const CKwzPoint& point, double sx, double sy)
{
    if (m_renderInfo._GetCount() == 0)
        return;
    // The head matrix is scaled in coordinates that lie inside the frame matrix, so the point is
    // taken back through the frame first. Working on a copy keeps the caller's point intact.
    tagPOINT local = point;
    _InverseTransformByFrame(&local, 1);
    PlvScaleHeadAbout(m_renderInfo, CKwzPoint(local), sx, sy);
    _SetMatrixDirty(true);
}

void CPlvSomaComponent::_ResizeBy(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    _ResizeAbout(dx, dy, CKwzPoint(0, 0));
}

void CPlvSomaComponent::_ResizeAbout(int32_t dx, int32_t dy, const CKwzPoint& anchor)
{
    // Without a matrix there is nothing to scale, so just the sizes change. The sum is made in 64
    // bits, so 2147483647 + 1 reaches PlvKeepMinimumSide as 2147483648 instead of overflowing.
    if (m_renderInfo._GetCount() == 0) {
        m_cx = PlvKeepMinimumSide(int64_t{m_cx} + dx);
        m_cy = PlvKeepMinimumSide(int64_t{m_cy} + dy);
        return;
    }
    PlvResizeHeadAbout(m_renderInfo, m_orgWidth, m_orgHeight, &m_cx, &m_cy, dx, dy, anchor);
    _SetMatrixDirty(true);
}

int CPlvSomaComponent::_TransformByFrame(tagPOINT* points, int count)
{
    // The frame matrix is refreshed as part of _RecalcRenderMatrix, so pending changes must be
    // worked in before it is read.
    _UpdateRenderMatrix();
    return m_renderInfo._GetFrameMatrix()._TransformPoints(points, count);
}

int CPlvSomaComponent::_InverseTransformByFrame(tagPOINT* points, int count)
{
    _UpdateRenderMatrix();
    return m_renderInfo._GetFrameMatrix()._InverseTransformPoints(points, count);
}

void CPlvSomaComponent::_MoveTo(int32_t x, int32_t y)
{
    _MoveToPoint(CKwzPoint(x, y));
}

void CPlvSomaComponent::_MoveToPoint(const CKwzPoint& point)
{
    // Absolute moves become relative ones, so _Offset is the one place that shifts m_position:
    // from (100, 50) to (130, 40) it receives (30, -10).
    _Offset(CKwzPoint(PlvWrappingSub(point.x, m_position.x), PlvWrappingSub(point.y, m_position.y)));
}

void CPlvSomaComponent::_OffsetBy(int32_t dx, int32_t dy)
{
    _Offset(CKwzPoint(dx, dy));
}

void CPlvSomaComponent::_Offset(const CKwzPoint& delta)
{
    m_position = CKwzPoint(PlvWrappingAdd(m_position.x, delta.x), PlvWrappingAdd(m_position.y, delta.y));
    // Passes on the new position, not the delta, so the translation is set afresh on each move and
    // does not accumulate.
    _SetTranslateFactor(m_position);
}

int CPlvSomaComponent::_MapHandle(int handle)
{
    CKwzPoint corners[4];
    _GetRenderRect(corners);
    return PlvMapScreenHandle(corners, handle);
}

// ---- The component tree ------------------------------------------------------------------------

int CPlvSomaComponent::_GetChildCount()
{
    return 0;
}

int CPlvSomaComponent::_GetLeafCount()
{
    // A component without children counts as its own single leaf, matching _GetFirstLeaf and
    // _GetLastLeaf, which then return the component itself.
    return 1;
}

CPlvSomaComponent* CPlvSomaComponent::_GetFirstChild()
{
    return nullptr;
}

CPlvSomaComponent* CPlvSomaComponent::_GetLastChild()
{
    return nullptr;
}

CPlvSomaComponent* CPlvSomaComponent::_GetFirstLeaf()
{
    CPlvSomaComponent* leaf = this;
    // Both tests are needed: a derived kind may report children and still return null for the
    // first, and the walk then stops at the last component it reached.
    while (leaf->_GetChildCount() > 0 && leaf->_GetFirstChild() != nullptr)
        leaf = leaf->_GetFirstChild();
    return leaf;
}

CPlvSomaComponent* CPlvSomaComponent::_GetLastLeaf()
{
    CPlvSomaComponent* leaf = this;
    while (leaf->_GetChildCount() > 0 && leaf->_GetLastChild() != nullptr)
        leaf = leaf->_GetLastChild();
    return leaf;
}

CPlvSomaComponent* CPlvSomaComponent::_GetPrevLeaf()
{
    // A component with children starts its walk at its first leaf; a leaf has no parent
    // component to climb to.
    return _GetChildCount() > 0 ? _GetFirstLeaf() : nullptr;
}

CPlvSomaComponent* CPlvSomaComponent::_GetNextLeaf()
{
    return _GetChildCount() > 0 ? _GetLastLeaf() : nullptr;
}

// ---- Drawing --------------------------------------------------------------------------------------

void CPlvSomaComponent::_CreateDiagram(IPresentCanvas*, int) {}

void CPlvSomaComponent::_UnionDrawRect(CKwzRect&, int) {}

bool CPlvSomaComponent::_UpdateDiagram(IPresentCanvas*, int)
{
    return false;
}

// ---- The render matrix ------------------------------------------------------------------------------

bool CPlvSomaComponent::_AddRenderMatrix()
{
    if (!PlvAddRenderMatrix(m_renderInfo))
        return false;
    _SetMatrixDirty(true);
    return true;
}

void CPlvSomaComponent::_UpdateFrameMatrix()
{
    PlvUpdateFrameMatrix(m_renderInfo, m_fullFrame != 0);
}

void CPlvSomaComponent::_OnRenderMatrixUpdated() {}

void CPlvSomaComponent::_RecalcRenderMatrix()
{
    // Cleared before the work, so that a dirty mark set by the hook at the end is not wiped out.
    _SetMatrixDirty(false);
    m_renderMatrix = m_renderInfo._GetComposition();
    _UpdateFrameMatrix();
    // While a backup exists a transformation is still in progress, so the hook is held back and
    // intermediate matrices are not announced.
    if (!m_backup)
        _OnRenderMatrixUpdated();
}

void CPlvSomaComponent::_SyncSizeFromScale()
{
    PlvSyncSizeFromScale(m_renderInfo, m_orgWidth, m_orgHeight, &m_cx, &m_cy);
}

// ---- Geometry ---------------------------------------------------------------------------------------

const CPlvMatrix& CPlvSomaComponent::_GetRenderMatrix()
{
    _UpdateRenderMatrix();
    return m_renderMatrix;
}

void CPlvSomaComponent::_GetOriginalRect(CKwzPoint corners[4]) const
{
    PlvOriginalCorners(m_orgWidth, m_orgHeight, corners);
}

bool CPlvSomaComponent::_GetRenderRect(CKwzPoint corners[4])
{
    // Starts from the original size, not m_cx and m_cy, because the composed matrix already
    // contains the scale. After a rotation the four points no longer form an upright rectangle.
    _GetOriginalRect(corners);
    _GetRenderMatrix()._TransformPoints(corners, 4);
    return true;
}

bool CPlvSomaComponent::_GetOrderedCorners(CKwzPoint corners[4])
{
    _GetRenderRect(corners);
    bool mirrored = false;
    const int k = PlvScreenCornerOrder(corners, &mirrored);
    // Shifts the corners cyclically so that corner k comes first: k = 1 turns 0, 1, 2, 3 into 1,
    // 2, 3, 0. The direction in which they run round the shape is kept.
    std::rotate(corners, corners + k, corners + 4);
    return true;
}

int CPlvSomaComponent::_TransformByRender(tagPOINT* points, int count)
{
    return _GetRenderMatrix()._TransformPoints(points, count);
}

int CPlvSomaComponent::_InverseTransformByRender(tagPOINT* points, int count)
{
    return _GetRenderMatrix()._InverseTransformPoints(points, count);
}

void CPlvSomaComponent::_InitSize(uint32_t cx, uint32_t cy)
{
    PlvInitSizes(cx, cy, &m_orgWidth, &m_orgHeight, &m_cx, &m_cy);
}

void CPlvSomaComponent::_ClearRenderCache()
{
    PlvClearHead(m_renderInfo);
    _SetMatrixDirty(true);
}

void CPlvSomaComponent::_ResizeAndRealign(int32_t dx, int32_t dy)
{
    if (dx != 0 || dy != 0)
        _ResizeBy(dx, dy);
    // The box has to be measured after the resizing, which may have moved its edges. A box at left
    // 30, top -5 is then offset by (-30, 5), cancelling both.
    const CKwzRect box = _GetRect(0);
    _OffsetBy(static_cast<int32_t>(-box.left), static_cast<int32_t>(-box.top));
}
