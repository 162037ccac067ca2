/*
 * Implements a shape object that leaves its drawing to one owned root component, which may be
 * absent. Most operations run the base class first and then pass the same call to the root, so
 * without a root the base result stands or the query answers false or 0. Text lists are walked
 * leaf by leaf with the caption as the last one. Archiving nests the root in its own record and
 * recreates it by control id on reading. The rotation and skew previews transform the real root
 * for a moment and then restore it.
 */
#include "engine/model/shape/CPlvGenShapeObject.h"

#include <cmath>
#include <cstring>
#include <new>

#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/shape/CPlvShapeComponent.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvCaption.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CKwzPara.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {
constexpr uint32_t kErrorMemory = 2;
constexpr uint32_t kErrorBadData = 6;
constexpr double kPi = 3.141592653589793;

CPlvCtrl* MakeGenShapeObject(const PLVCTRLINFO*)
{
    return new (std::nothrow) CPlvGenShapeObject;
}

const PLVCTRLINFO s_info = PlvMakeCtrlInfo(PLVCTRLID_GENSHAPEOBJECT, MakeGenShapeObject, nullptr);
// The initialiser is there for its side effect: it registers the class record during static
// initialisation. s_info stands above it because objects of one source file are initialised in
// order of definition.
const bool s_registered = PLVCTRLINFO::_Register(&s_info);
}  // namespace

const PLVCTRLINFO* CPlvGenShapeObject::_ClassInfo()
{
    static_cast<void>(s_registered);
    return &s_info;
}

CPlvGenShapeObject::CPlvGenShapeObject() = default;

CPlvGenShapeObject::~CPlvGenShapeObject()
{
    delete m_root;
}

// Takes ownership but does not free a component already held, so a caller that replaces one
// deletes the old one first, as _ArchiveRoot does. Null is accepted and leaves the object without
// a drawing.
void CPlvGenShapeObject::_SetRootComponent(CPlvShapeComponent* component)
{
    m_root = component;
    if (m_root != nullptr)
        m_root->_SetShapeObject(this);
}

// ---- The control's slots --------------------------------------------------------------------

PRESULT CPlvGenShapeObject::QueryInterface(const _GUID& iid, void** object)
{
    return CPlvShapeObject::QueryInterface(iid, object);
}

IUnknown* CPlvGenShapeObject::GetCtrlObject()
{
    return static_cast<IPlvGenShapeObject*>(this);
}

void CPlvGenShapeObject::GetUserDesc(wchar_t* buffer)
{
    if (m_root != nullptr)
        m_root->GetUserDesc(buffer);
    else
        CPlvShapeObject::GetUserDesc(buffer);
}

// The base is set up before the root, and _ReleaseCtrl goes the opposite way. A base failure
// returns before the root is touched.
bool CPlvGenShapeObject::_InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    if (!CPlvShapeObject::_InitCtrl(ctx, set))
        return false;
    return m_root == nullptr || m_root->_InitCtrl(ctx, set);
}

void CPlvGenShapeObject::_ReleaseCtrl(CPlvRootNerveCtx* ctx)
{
    if (m_root != nullptr)
        m_root->_ReleaseCtrl(ctx);
    CPlvShapeObject::_ReleaseCtrl(ctx);
}

void CPlvGenShapeObject::_SetAnchor(CPlvRootNerveCtx* ctx, CPlvList* list, CPlvPara* para, int32_t index,
                                    uint32_t flags)
{
    const uint32_t root = GetRootCtrlID();
    // Only a detach of a picture or embedded object marks the sheet. The flag is or-ed into the
    // current ones, so flags set earlier survive.
    if ((flags & PLVANCHOR_DETACH) != 0 && ctx != nullptr && ctx->_GetSheet() != nullptr &&
        (root == PLVGSO_ROOT_PICTURE || root == PLVGSO_ROOT_OLE)) {
        IPlvSheetMap* sheet = ctx->_GetSheet();
        sheet->SetSheetFlags(sheet->GetSheetFlags() | PLVSHEET_FLAG_OBJECT_REMOVED);
    }
    CPlvShapeObject::_SetAnchor(ctx, list, para, index, flags);
}

CPlvCtrl* CPlvGenShapeObject::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvShapeObject::_Clone(ctx);
    if (ctrl == nullptr || m_root == nullptr)
        return ctrl;
    auto* copy = static_cast<CPlvGenShapeObject*>(ctrl);
    auto* root = static_cast<CPlvShapeComponent*>(m_root->_Clone(ctx));
    // A copy without its drawing must not get out: the half-made clone is released with the same
    // context and deleted, and the caller sees null.
    if (root == nullptr) {
        copy->_ReleaseCtrl(ctx);
        delete copy;
        return nullptr;
    }
    copy->_SetRootComponent(root);
    return copy;
}

bool CPlvGenShapeObject::_SetProperty(CKwzParameterSet& set)
{
    // The value is rewritten in the caller's set before the base reads it, so the base and the
    // root component both see 0. Other values and other root kinds pass through untouched.
    if (GetRootCtrlID() == PLVGSO_ROOT_COLUMN && set.ItemExist(PLVSO_ITEM_TREAT_AS_CHAR) &&
        set.GetUInt(PLVSO_ITEM_TREAT_AS_CHAR) == 1)
        set.SetUInt(PLVSO_ITEM_TREAT_AS_CHAR, KWZ_PARAM_UINT8, 0);
    if (!CPlvShapeObject::_SetProperty(set))
        return false;
    return m_root == nullptr || m_root->_SetProperty(set);
}

bool CPlvGenShapeObject::_GetProperty(CKwzParameterSet& set)
{
    if (!CPlvShapeObject::_GetProperty(set))
        return false;
    return m_root == nullptr || m_root->_GetProperty(set);
}

// ---- Sub lists ----------------------------------------------------------------------------------

CPlvList* CPlvGenShapeObject::_GetFirstList(int kind)
{
    // Leaves without a list of this kind are skipped. The caption comes last and may itself be
    // null, which then means there is no list at all.
    for (CPlvShapeComponent* leaf = m_root != nullptr ? m_root->_GetFirstLeaf() : nullptr; leaf != nullptr;
         leaf = leaf->_GetNextLeaf()) {
        if (CPlvList* list = leaf->_GetFirstList(kind))
            return list;
    }
    return _GetCaption();
}

CPlvList* CPlvGenShapeObject::_GetLastList(int kind)
{
    // The caption ends the forward order, so it is the first candidate here. Only without one are
    // the leaves searched, from the last to the first.
    if (_HasCaption())
        return _GetCaption();
    for (CPlvShapeComponent* leaf = m_root != nullptr ? m_root->_GetLastLeaf() : nullptr; leaf != nullptr;
         leaf = leaf->_GetPrevLeaf()) {
        if (CPlvList* list = leaf->_GetLastList(kind))
            return list;
    }
    return nullptr;
}

CPlvList* CPlvGenShapeObject::_GetNextList(CPlvList* list, int kind)
{
    // Nothing follows the caption, so the walk ends there.
    if (list == nullptr || list == _GetCaption())
        return nullptr;
    auto* owner = dynamic_cast<CPlvShapeComponent*>(list->_GetBaseCtrl());
    if (owner == nullptr)
        return nullptr;
    // The leaf that owns the list may hold further lists, so it is asked before the walk moves on
    // to later leaves and finally to the caption.
    if (CPlvList* next = owner->_GetNextList(list, kind))
        return next;
    for (CPlvShapeComponent* leaf = owner->_GetNextLeaf(); leaf != nullptr; leaf = leaf->_GetNextLeaf()) {
        if (CPlvList* next = leaf->_GetFirstList(kind))
            return next;
    }
    return _GetCaption();
}

CPlvList* CPlvGenShapeObject::_GetPrevList(CPlvList* list, int kind)
{
    if (list == nullptr)
        return nullptr;
    CPlvShapeComponent* from = nullptr;
    // Going back from the caption starts at the last leaf. From any other list the owning leaf is
    // asked first, and only then does the search continue with the leaf before it. Running out of
    // leaves returns null, which marks the start of the order.
    if (list == _GetCaption()) {
        from = m_root != nullptr ? m_root->_GetLastLeaf() : nullptr;
    } else {
        auto* owner = dynamic_cast<CPlvShapeComponent*>(list->_GetBaseCtrl());
        if (owner == nullptr)
            return nullptr;
        if (CPlvList* prev = owner->_GetPrevList(list, kind))
            return prev;
        from = owner->_GetPrevLeaf();
    }
    for (CPlvShapeComponent* leaf = from; leaf != nullptr; leaf = leaf->_GetPrevLeaf()) {
        if (CPlvList* prev = leaf->_GetLastList(kind))
            return prev;
    }
    return nullptr;
}

bool CPlvGenShapeObject::_CreateList(bool testOnly, int kind, bool create, CPlvRootNerveCtx* ctx)
{
    // Kind 0 belongs to the root component and fails without one, while other kinds are left to
    // the base class. _GetSubList splits its index in the same way.
    if (kind == 0)
        return m_root != nullptr && m_root->_CreateList(testOnly, kind, create, ctx);
    return CPlvShapeObject::_CreateList(testOnly, kind, create, ctx);
}

CPlvList* CPlvGenShapeObject::_GetSubList(int index)
{
    if (index == 0)
        return m_root != nullptr ? m_root->_GetSubList(index) : nullptr;
    return CPlvShapeObject::_GetSubList(index);
}

// ---- Stored forms --------------------------------------------------------------------------------

void CPlvGenShapeObject::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvShapeObject::_Archive(block, header);
    if (!header)
        _ArchiveRoot(block);
}

void CPlvGenShapeObject::_ArchiveRoot(CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        if (m_root == nullptr)
            return;
        // The record holds the control id and the root's header pass. The body pass follows after
        // the record is closed, one level deeper. The reading branch below has to keep exactly
        // this order and nesting.
        block.BeginRecord(PLVGSO_RECORD_ROOT);
        block << m_root->_GetCtrlID();
        m_root->_Archive(block, true);
        block.EndRecord();
        block.IncLevel();
        m_root->_Archive(block, false);
        block.DecLevel();
        return;
    }
    // Objects whose drawing kind is not known here are written without the record.
    if (block.PeekRecord() != PLVGSO_RECORD_ROOT)
        return;
    if (block.ReadRecord(PLVGSO_RECORD_ROOT) != PLVGSO_RECORD_ROOT) {
        KwzRaiseError(kErrorBadData);
        return;
    }
    uint32_t id = 0;
    block >> id;
    const PLVCTRLINFO* info = PLVCTRLINFO::_Lookup(id);
    uint32_t original = 0;
    if (info == nullptr && id != PLVGSO_ROOT_PICTURE && id != PLVGSO_ROOT_OLE) {
        original = id;
        info = PLVCTRLINFO::_Lookup(PLVGSO_ROOT_UNKNOWN);
    }
    // Only drawing component kinds may become the root: any other id is bad data.
    if (info == nullptr || !info->_IsShapeComponent()) {
        // The record is closed before the error is raised, so the block is not left inside it. The
        // return stops the reading should the raise come back.
        block.EndRecord();
        KwzRaiseError(kErrorBadData);
        return;
    }
    CPlvCtrl* ctrl = info->_Create();
    if (ctrl == nullptr) {
        block.EndRecord();
        KwzRaiseError(kErrorMemory);
        return;
    }
    // The old root goes only after its replacement has been created, so the failures above leave
    // the object as it was. The new root is attached before it reads its data and thus already
    // knows its shape object.
    delete m_root;
    _SetRootComponent(static_cast<CPlvShapeComponent*>(ctrl));
    if (original != 0)
        m_root->_SetOriginalCtrlID(original);
    m_root->_Archive(block, true);
    block.EndRecord();
    block.IncLevel();
    m_root->_Archive(block, false);
    block.DecLevel();
}

void CPlvGenShapeObject::_Refresh()
{
    if (m_root != nullptr)
        m_root->_Refresh();
}

void CPlvGenShapeObject::_EnumBinData(IKwzShapeMapperCtx* collector)
{
    CPlvShapeObject::_EnumBinData(collector);
    if (m_root != nullptr)
        m_root->_EnumBinData(collector);
}

// The object writes first and the root second. _RestoreSnapshot reads in the same order, and the
// two must stay in step. The shape snapshot pair below follows the same rule.
void CPlvGenShapeObject::_SaveSnapshot(CKwzArchive& archive, CKwzParameterSet& set)
{
    CPlvShapeObject::_SaveSnapshot(archive, set);
    if (m_root != nullptr)
        m_root->_SaveSnapshot(archive, set);
}

void CPlvGenShapeObject::_RestoreSnapshot(CKwzArchive& archive, CKwzParameterSet& set)
{
    CPlvShapeObject::_RestoreSnapshot(archive, set);
    if (m_root != nullptr)
        m_root->_RestoreSnapshot(archive, set);
}

void CPlvGenShapeObject::_SaveShapeSnapshot(CKwzArchive& archive, CKwzParameterSet& set)
{
    CPlvShapeObject::_SaveShapeSnapshot(archive, set);
    if (m_root != nullptr)
        m_root->_SaveShapeSnapshot(archive, set);
}

void CPlvGenShapeObject::_RestoreShapeSnapshot(CKwzArchive& archive)
{
    CPlvShapeObject::_RestoreShapeSnapshot(archive);
    if (m_root != nullptr)
        m_root->_RestoreShapeSnapshot(archive);
}

// ---- Placements ------------------------------------------------------------------------------------

bool CPlvGenShapeObject::_SetPlacementCount(int count)
{
    // The count works as a yes or no: 0 clears the placement and any other value, such as 3, still
    // gives exactly one.
    m_placement._SetPlacementExist(count != 0);
    return true;
}

bool CPlvGenShapeObject::_CalcConstrainedSize(IPlvValidateCtx* ctx, CKwzSize* size)
{
    _ConvertSize(ctx, size, false);
    return true;
}

bool CPlvGenShapeObject::_FitPlacement(CPlvShapePlacement*, int32_t, CKwzSize* size, bool protectSize, int)
{
    if (m_root != nullptr) {
        // A root with fewer than two children lays out its text, is scaled to the size, and then
        // reports the box it really took, which replaces the caller's size. With two or more
        // children only the text is laid out again, and no box is read back.
        if (m_root->_GetChildCount() < 2) {
            m_root->_FormatText(size, protectSize);
            m_root->_ScaleToSize(size, nullptr, nullptr);
            const CKwzRect box = m_root->_GetRect(0);
            *size = CKwzSize(box.Width(), box.Height());
        } else {
            m_root->_ReformatText(size, nullptr, nullptr);
        }
    }
    // The placement counts as valid from here on, even for an object without a root.
    _SetHasInvalidPlacement(false);
    return true;
}

int CPlvGenShapeObject::_GetCaptionPlacement(CPlvList* list, int page, CKwzPoint* offset)
{
    // The object's caption sits where the shape object puts it, on its one placement.
    return CPlvShapeObject::_GetCaptionPlacement(list, page, offset);
}

void CPlvGenShapeObject::_GetPlacementBounds(CPlvShapePlacement* placement, CKwzRect* rect)
{
    CPlvShapeObject::_GetPlacementBounds(placement, rect);
    if (m_root == nullptr)
        return;
    CKwzRect box = m_root->_GetRect(1);
    // The root's rectangle does not include the placement's position, so it is moved to the
    // placement's point before being joined with the base bounds. The result covers both.
    const CKwzPoint origin = placement->_GetConPt();
    box.OffsetRect(origin.x, origin.y);
    rect->UnionRect(*rect, box);
}

bool CPlvGenShapeObject::_IsResizable()
{
    return !_GetProtectSize() && m_root != nullptr && m_root->_IsResizable();
}

bool CPlvGenShapeObject::_QueryState()
{
    return m_root != nullptr && m_root->_QueryState();
}

bool CPlvGenShapeObject::_GetPlacementRect(IPlvMarkerCore* marker, int index, int kind, CKwzRect* rect)
{
    if (kind < 2)
        return CPlvShapeObject::_GetPlacementRect(marker, index, kind, rect);
    if (rect == nullptr)
        return false;
    if (kind == 2 && m_root != nullptr)
        *rect = m_root->_GetRect(1);
    else if (kind == 3)
        _GetPlacementBounds(&m_placement, rect);
    rect->OffsetRect(m_placement._GetHorzPos(), m_placement._GetVertPos());
    return false;
}

int CPlvGenShapeObject::_GetPageNo()
{
    // An answer of -1 from the root means it has no page, and the base class then decides, as it
    // does for an object that is not inline.
    if (_GetTreatAsChar() && m_root != nullptr && m_root->_GetPageNo() != -1)
        return m_root->_GetPageNo();
    return CPlvShapeObject::_GetPageNo();
}

bool CPlvGenShapeObject::_EnterText(int direction, CPlvListPos* pos)
{
    if (!_IsInline() || m_root == nullptr || m_root->_GetChildCount() != 0 || !m_root->_HasText())
        return false;
    // A null position turns the call into a question: it reports that the caret may enter and
    // moves nothing.
    if (pos == nullptr)
        return true;
    CPlvList* text = m_root->_GetFirstList(0);
    if (text == nullptr)
        return false;
    const CPlvList* anchor = _GetAnchorList();
    const bool vertical = anchor != nullptr && anchor->_GetIsVertText() != 0;
    // Direction 2 enters at the end in any text. Direction 0 does so only where the anchor list is
    // horizontal, and direction 1 only where it is vertical. For example, direction 1 in
    // horizontal text enters at the start. An object without an anchor list is treated as
    // horizontal.
    const bool atEnd = direction == 2 || (direction == 0 && !vertical) || (direction == 1 && vertical);
    pos->_SetCaretLocatable(atEnd, text, true);
    return true;
}

// ---- IPlvGenShapeObject ------------------------------------------------------------------------------

wchar_t* CPlvGenShapeObject::GetCaptionText(int mode)
{
    CPlvCaption* caption = _GetCaption();
    if (caption == nullptr)
        return nullptr;
    CKwzStringW text;
    CKwzPara* head = caption->_GetHeadPara();
    // The paragraphs may form a ring, so reaching the head again ends the loop just as a null
    // pointer does.
    for (CKwzPara* para = head; para != nullptr;) {
        if (!para->_GetText(text, mode))
            return nullptr;
        para = para->_GetNext();
        if (para == head)
            break;
    }
    const size_t length = static_cast<size_t>(text.GetLength());
    // The array passes to the caller, who frees it with delete[]. Null means no caption, a failed
    // text read or no memory, while an empty caption gives an empty string. The extra element
    // holds the terminator, which the copy below does not include.
    auto* copy = new (std::nothrow) wchar_t[length + 1];
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, static_cast<const wchar_t*>(text), length * sizeof(wchar_t));
    copy[length] = L'\0';
    return copy;
}

int CPlvGenShapeObject::GetComponentCount()
{
    return m_root != nullptr ? m_root->_GetComponentCount() : 0;
}

uint32_t CPlvGenShapeObject::GetRootCtrlID()
{
    // Without a root the id is 0, which equals none of the special kinds. Tests for "not this
    // kind" therefore pass, and callers that need a drawing must check for it separately.
    return m_root != nullptr ? m_root->_GetCtrlID() : 0;
}

CPlvShapeComponent* CPlvGenShapeObject::GetFirstLeaf()
{
    return m_root != nullptr ? m_root->_GetFirstLeaf() : nullptr;
}

CPlvShapeComponent* CPlvGenShapeObject::GetNextLeaf(CPlvShapeComponent* component)
{
    return component != nullptr ? component->_GetNextLeaf() : nullptr;
}

bool CPlvGenShapeObject::CanRotate()
{
    // The resizable test also rules out an object without a root, whose id of 0 would pass the
    // canvas test.
    return GetRootCtrlID() != PLVGSO_ROOT_CANVAS && _IsResizable() && !_GetTreatAsChar();
}

bool CPlvGenShapeObject::GetRotateAngle(int* angle)
{
    if (m_root == nullptr)
        return false;
    *angle = m_root->_GetRotateAngle();
    return true;
}

bool CPlvGenShapeObject::GetSkewAngles(int* x, int* y)
{
    if (m_root == nullptr)
        return false;
    m_root->_GetSkewAngles(x, y);
    return true;
}

// Needs a root component, which both callers check beforehand. The transform works on the live
// root, so the backup has to succeed before anything is changed.
template <typename Transform>
bool CPlvGenShapeObject::_CalcTransformedRect(IPlvMarkerCore* marker, CKwzRect* rect, Transform transform)
{
    // An object not placed on a page gives its rectangle from the origin.
    CKwzRect page(0, 0, 0, 0);
    _GetPlacedRect(marker, 0, &page, true, true);
    if (!m_root->_BackupRenderInfo())
        return false;
    transform(*m_root);
    const CKwzRect moved = m_root->_GetRect(0);
    // Moves the transformed box back to the origin so that only its size counts. With the box at
    // (-50, -20) the root shifts by (50, 20). On a page position of (1000, 2000) the result then
    // starts at (1000, 2000), before the insets widen it.
    m_root->_OffsetBy(static_cast<int32_t>(-moved.left), static_cast<int32_t>(-moved.top));
    CKwzRect result = m_root->_GetRect(0);
    // The result has been read by now, so the trial can be undone. The restore needs the backup
    // and must therefore come before the drop.
    m_root->_RestoreRenderInfo();
    m_root->_DropRenderInfoBackup();
    result.OffsetRect(page.left, page.top);
    m_placement._InflateByInsets(&result);
    *rect = result;
    return true;
}

bool CPlvGenShapeObject::CalcRotatedRect(IPlvMarkerCore* marker, int centreKind, int angle, CKwzRect* rect)
{
    if (rect == nullptr || m_root == nullptr)
        return false;
    CKwzPoint centre;
    // The centre is taken from the root before it is turned. An unknown kind returns here, before
    // any backup is made.
    if (centreKind == 1)
        centre = m_root->_GetRotateCenter();
    else if (centreKind == 2)
        centre = m_root->_GetBoundRectCenter();
    else
        return false;
    return _CalcTransformedRect(marker, rect,
                                [&](CPlvShapeComponent& root) { root._Rotate(centre.x, centre.y, angle); });
}

bool CPlvGenShapeObject::CalcSkewedRect(IPlvMarkerCore* marker, int angleX, int angleY, CKwzRect* rect)
{
    if (rect == nullptr || m_root == nullptr)
        return false;
    // The angles are whole degrees, while the component takes tangents: 45 degrees becomes a
    // factor of about 1, and 0 leaves that axis without skew.
    const double kx = std::tan(angleX * kPi / 180.0);
    const double ky = std::tan(angleY * kPi / 180.0);
    return _CalcTransformedRect(marker, rect, [&](CPlvShapeComponent& root) { root._SetSkew(kx, ky); });
}

bool CPlvGenShapeObject::IsCommandApplicable(uint32_t command)
{
    if (m_root == nullptr)
        return false;
    // Point editing depends only on the root's kind, and resetting the rotation only on an angle
    // other than 0. Other commands are answered with false.
    if (command == PLVGSO_CMD_EDIT_POINTS)
        return GetRootCtrlID() != PLVGSO_ROOT_PICTURE && GetRootCtrlID() != PLVGSO_ROOT_OLE;
    if (command == PLVGSO_CMD_RESET_ROTATION)
        return m_root->_GetRotateAngle() != 0;
    return false;
}

bool CPlvGenShapeObject::QueryKind(int kind)
{
    return m_root != nullptr && m_root->_QueryKind(kind);
}

bool CPlvGenShapeObject::HasText()
{
    return m_root != nullptr && m_root->_HasText();
}

bool CPlvGenShapeObject::QueryData(void* data)
{
    return m_root != nullptr && m_root->_QueryData(data);
}
