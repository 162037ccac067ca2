/*
 * Supplies the behaviour that topic items share: their frame (position, original and current size,
 * flags and a list of render matrices), its binary and XML forms, and the scaling and resizing
 * that change it. The rest are defaults for derived kinds: no rectangle, no text, no drawing, and
 * a tree position of a single leaf without children. Scaling and resizing work on the head of the
 * matrix list and keep the current size in step with it. They then mark the matrix dirty, so code
 * that changes the list directly must do the same.
 */
#include "engine/model/soma/CPlvSomaComponent.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
// Last-error code of a failed allocation.
constexpr uint32_t kErrorMemory = 2;
}  // namespace

CPlvSomaComponent::~CPlvSomaComponent() = default;

// ---- The control's slots --------------------------------------------------------------------

void CPlvSomaComponent::_ReleaseCtrl(CPlvRootNerveCtx* ctx)
{
    // The backup and the matrix list are given up before the base class releases the control,
    // while this object's own state is still usable.
    if (m_backup)
        _DropRenderInfoBackup();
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
    auto* copy = static_cast<CPlvSomaComponent*>(ctrl);
    copy->_CopyFrameFrom(*this);
    // The full-frame setting is copied on its own, in addition to what _CopyFrameFrom takes over.
    copy->m_fullFrame = m_fullFrame;
    return copy;
}

void CPlvSomaComponent::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvCtrl::_Archive(block, header);
    // The frame belongs to the header pass, the opposite of the kind records, which derived items
    // such as the callout write in the other pass.
    if (!header)
        return;
    if (block.IsStoring()) {
        // Coordinates are stored as 64-bit values whatever the width of the point's members.
        // Reading must keep exactly this order of fields.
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
    _LoadRenderInfo(block);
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
        // While the element is the block's parent, the base class and the render matrices write
        // into it. The old parent must be put back before returning, or whatever is stored next
        // would nest inside this component.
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
        // The value starts as the field's current one, so an attribute that GetAttributeUNIT
        // leaves unread does not change the field.
        auto readLength = [&](const wchar_t* name, int32_t current, int32_t low, int32_t high) {
            int32_t value = current;
            block.GetAttributeUNIT(element, name, value, low, high);
            return value;
        };
        constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
        constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
        // A position may be negative and uses the whole 32-bit range, while the lengths below are
        // limited to 0 up to PLVXML_MAX_LENGTH.
        m_position.x = readLength(L"m:x", static_cast<int32_t>(m_position.x), kMin, kMax);
        m_position.y = readLength(L"m:y", static_cast<int32_t>(m_position.y), kMin, kMax);
        // The unsigned width is capped before the cast: 0xFFFFFFFF would otherwise turn into -1,
        // below the lower limit of 0.
        m_orgWidth = static_cast<uint32_t>(
            readLength(L"m:orgWidth", static_cast<int32_t>(std::min<uint32_t>(m_orgWidth, PLVXML_MAX_LENGTH)), 0,
                       PLVXML_MAX_LENGTH));
        m_orgHeight = static_cast<uint32_t>(
            readLength(L"m:orgHeight", static_cast<int32_t>(std::min<uint32_t>(m_orgHeight, PLVXML_MAX_LENGTH)), 0,
                       PLVXML_MAX_LENGTH));
        m_cx = readLength(L"m:Width", m_cx, 0, PLVXML_MAX_LENGTH);
        m_cy = readLength(L"m:Height", m_cy, 0, PLVXML_MAX_LENGTH);
        // The XML form does not carry the flags, unlike the binary one, so they start from 0.
        m_flags = 0;
        m_renderInfo._XMLArchive(block);
        // An element without matrices still leaves the component with one, because scaling does
        // nothing on an empty list.
        if (m_renderInfo._GetCount() == 0)
            _AddRenderMatrix();
        block._SetParentElement(parent);
    }
    // Runs even when no component element was found.
    _SetMatrixDirty(true);
}

// ---- Operations every component has -------------------------------------------------------

int CPlvSomaComponent::_SetDefault(CPlvRootNerveCtx*, IKwzParameterSet*)
{
    // Adds a matrix only to an empty list, so repeated calls do not pile them up.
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
    // The present id is kept when the attribute cannot be read.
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

bool CPlvSomaComponent::_GetPlacedRect(IPlvMarkerCore*, CKwzRect*, bool, bool)
{
    return false;
}

bool CPlvSomaComponent::_HasText()
{
    return false;
}

// There is no text to format here, so the caller's keepSize simply comes back as the result.
bool CPlvSomaComponent::_FormatText(int32_t, CKwzSize*, bool keepSize)
{
    return keepSize;
}

void CPlvSomaComponent::_OnSizeChanged() {}

// ---- Transformation -------------------------------------------------------------------------

int CPlvSomaComponent::_ScaleToSize(CKwzSize* wanted, double* factorX, double* factorY)
{
    const CKwzRect box = _GetRect(0);
    // Returns 0 when nothing changes and -1 once the matrix was scaled.
    if (wanted->cx == box.Width() && wanted->cy == box.Height())
        return 0;
    // A wanted width of 0 would scale the item to nothing, so it is raised to 1, also in the
    // caller's size.
    if (wanted->cx == 0)
        wanted->cx = 1;
    // The factors passed in serve only when the box has no extent to divide by; without them the
    // scale is 1.
    const double sx = box.Width() != 0 ? static_cast<double>(wanted->cx) / static_cast<double>(box.Width())
                                       : (factorX != nullptr ? *factorX : 1.0);
    // A wanted height of 0 means the height keeps its scale. For a box of 200 by 100, a wanted 300
    // by 0 gives factors 1.5 and 1.0, and 300 by 50 gives 1.5 and 0.5.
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
    // The current size is derived from the scale, so this has to follow the scaling.
    _SyncSizeFromScale();
    _SetMatrixDirty(true);
    return -1;
}

void CPlvSomaComponent::_ResizeByHandle(int32_t dx, int32_t dy, int handle)
{
    const int h = _MapHandle(handle);
    if (dx == 0 && dy == 0)
        return;
    // The deltas are passed by pointer because the handle can alter them; the resize must use them
    // as they are after this call.
    const CKwzPoint anchor = _HandleResizeAnchor(h, &dx, &dy);
    _ResizeAbout(dx, dy, anchor);
}

void CPlvSomaComponent::_ResizeBy(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    _ResizeAbout(dx, dy, CKwzPoint(0, 0));
}

void CPlvSomaComponent::_ResizeAbout(int32_t dx, int32_t dy, const CKwzPoint& anchor)
{
    // Without a matrix there is nothing to anchor, so only the stored sizes change and the anchor
    // is ignored.
    if (m_renderInfo._GetCount() == 0) {
        // The sum is formed in 64 bits: 2,000,000,000 + 500,000,000 would overflow a 32-bit
        // integer before the helper could look at it.
        m_cx = PlvKeepMinimumSide(int64_t{m_cx} + dx);
        m_cy = PlvKeepMinimumSide(int64_t{m_cy} + dy);
        return;
    }
    PlvResizeHeadAbout(m_renderInfo, m_orgWidth, m_orgHeight, &m_cx, &m_cy, dx, dy, anchor);
    _SetMatrixDirty(true);
}

// ---- The component tree ------------------------------------------------------------------------

int CPlvSomaComponent::_GetChildCount()
{
    return 0;
}

int CPlvSomaComponent::_GetLeafCount()
{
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
    // Goes down through first children. It also stops when a component counts children but returns
    // none, and a component without children is its own first leaf.
    while (leaf->_GetChildCount() > 0 && leaf->_GetFirstChild() != nullptr)
        leaf = leaf->_GetFirstChild();
    return leaf;
}

CPlvSomaComponent* CPlvSomaComponent::_GetLastLeaf()
{
    CPlvSomaComponent* leaf = this;
    // The same descent along the last children.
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

// The diagram is created before it is updated, and only the update's result is reported. With the
// defaults of this class nothing is drawn and the result is false.
bool CPlvSomaComponent::_DrawInView(IPresentCanvas* canvas, int view)
{
    _CreateDiagram(canvas, view);
    return _UpdateDiagram(canvas, view);
}

bool CPlvSomaComponent::_UpdateDiagram(IPresentCanvas*, int)
{
    return false;
}

// ---- The render matrix ------------------------------------------------------------------------------

void CPlvSomaComponent::_UpdateFrameMatrix()
{
    PlvUpdateFrameMatrix(m_renderInfo, m_fullFrame != 0);
}

void CPlvSomaComponent::_RecalcRenderMatrix()
{
    // The hook is called from here only when _RecalcFrame returns false.
    if (!_RecalcFrame())
        _OnRenderMatrixUpdated();
}

// ---- Geometry ---------------------------------------------------------------------------------------

void CPlvSomaComponent::_InitSize(uint32_t cx, uint32_t cy)
{
    PlvInitSizes(cx, cy, &m_orgWidth, &m_orgHeight, &m_cx, &m_cy);
}

void CPlvSomaComponent::_ClearRenderCache()
{
    // Clearing changes the head matrix, so the matrix has to be marked dirty afterwards.
    PlvClearHead(m_renderInfo);
    _SetMatrixDirty(true);
}

void CPlvSomaComponent::_ResizeAndRealign(int32_t dx, int32_t dy)
{
    if (dx != 0 || dy != 0)
        _ResizeBy(dx, dy);
    // The box is read after the resize, which may have moved it, and its top left corner is then
    // shifted to the origin. A box at left 30, top -12 is offset by -30 and 12. This happens even
    // when both deltas are 0.
    const CKwzRect box = _GetRect(0);
    _OffsetBy(static_cast<int32_t>(-box.left), static_cast<int32_t>(-box.top));
}
