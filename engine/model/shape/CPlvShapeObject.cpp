/*
 * Implements the life, cloning, caption, flow classification and stored forms of a shape object
 * anchored in text. Settings are packed in m_flags, and most decisions here, such as z-order type,
 * layout kind and placed list, are derived from those bits on demand. New, cloned and read objects
 * are marked as having invalid placements, so a layout made for another state is not taken over.
 * The root context's m_shapeCount is the shared source of z-orders: creation and default cloning
 * draw from it, and reading advances it. The optional caption is owned by the object and must be
 * released with a context before it is deleted.
 */
#include "engine/model/shape/CPlvShapeObject.h"

#include <cstdlib>
#include <new>

#include "engine/model/nerve/CPlvDataBlock.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/text/ctrl/PLVCTRLLINKINFO.h"
#include "engine/text/list/CPlvCaption.h"
#include "engine/text/list/CPlvList.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {
// Set as the last error when a caption cannot be allocated; the body pass of _Archive raises that
// last error.
constexpr uint32_t kErrorMemory = 2;
// Bit 31 of an instance id: the id is to be renewed by validation.
constexpr uint32_t kRenewID = 0x80000000u;
// The low two bits of the context's clone mode: 1 keep the z-order, 2 shift it by the
// shape count, else take the next.
constexpr uint32_t kCloneKeep = 1;
constexpr uint32_t kCloneShift = 2;
}  // namespace

CPlvShapeObject::~CPlvShapeObject()
{
    // Only frees the memory. Releasing the caption's list needs a context, which a destructor does
    // not have, so _ReleaseCtrl has to come first.
    delete m_caption;
}

// ---- Life ----------------------------------------------------------------------------------

void CPlvShapeObject::_InitDefaults(CPlvRootNerveCtx* ctx)
{
    // Assigning the whole word clears every other setting, so the setters below must follow it.
    m_flags = PLVSO_INVALID_PLACEMENT;
    for (int16_t& margin : m_margins)
        margin = 0;
    _SetFlowWithText(true);
    _SetVertRelTo(PLVSO_VREL_PARA);
    _SetHorzRelTo(PLVSO_HREL_COLUMN);
    _SetTextWrap(PLVSO_WRAP_TOP_BOTTOM);
    _SetWidthRelTo(PLVSO_WIDTH_ABSOLUTE);
    _SetHeightRelTo(PLVSO_HEIGHT_ABSOLUTE);
    m_vertOffset = 0;
    m_horzOffset = 0;
    m_width = PLVSO_DEFAULT_SIZE;
    m_height = PLVSO_DEFAULT_SIZE;
    m_layoutWidth = PLVSO_DEFAULT_SIZE;
    m_layoutHeight = PLVSO_DEFAULT_SIZE;
    m_aspectRatio = 0;
    // Takes the counter's value and then advances it: with a count of 5 the object gets z-order 5
    // and the next one 6. Without a context the z-order is 0.
    m_zOrder = ctx != nullptr ? ctx->m_shapeCount++ : 0;
    m_number = 1;
}

bool CPlvShapeObject::_InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    if (!CPlvTextCtrl::_InitCtrl(ctx, set))
        return false;
    // Defaults come before the creation set, so items the set leaves out keep a defined value.
    _InitDefaults(ctx);
    if (set == nullptr)
        return true;
    CKwzParameterSet creation(set, true);
    return _SetProperty(creation);
}

void CPlvShapeObject::_ReleaseCtrl(CPlvRootNerveCtx* ctx)
{
    // The caption's list is released but the caption object stays until the destructor or
    // _DeleteCaption frees it.
    if (m_caption != nullptr)
        m_caption->_ReleaseList(ctx);
    CPlvTextCtrl::_ReleaseCtrl(ctx);
}

CPlvCaption* CPlvShapeObject::_NewCaption()
{
    auto* caption = new (std::nothrow) CPlvCaption;
    if (caption == nullptr)
        _IntSetLastError(kErrorMemory);
    return caption;
}

void CPlvShapeObject::_DeleteCaption(CPlvRootNerveCtx* ctx)
{
    if (m_caption == nullptr)
        return;
    // Release must precede the delete, and the pointer is cleared so that neither the destructor
    // nor a later _CreateList sees the old caption.
    m_caption->_ReleaseList(ctx);
    delete m_caption;
    m_caption = nullptr;
}

CPlvCtrl* CPlvShapeObject::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvTextCtrl::_Clone(ctx);
    if (ctrl == nullptr)
        return nullptr;
    auto* copy = static_cast<CPlvShapeObject*>(ctrl);
    // The caption is copied first because it is the step that can fail. The half-made copy is then
    // released and deleted here, and the caller gets null.
    if (m_caption != nullptr) {
        copy->m_caption = _NewCaption();
        if (copy->m_caption == nullptr || !copy->m_caption->_CopyFrom(ctx, m_caption, copy)) {
            copy->_ReleaseCtrl(ctx);
            delete copy;
            return nullptr;
        }
    }
    copy->m_flags = m_flags;
    copy->m_width = m_width;
    copy->m_height = m_height;
    copy->m_layoutWidth = m_layoutWidth;
    copy->m_layoutHeight = m_layoutHeight;
    copy->m_vertOffset = m_vertOffset;
    copy->m_horzOffset = m_horzOffset;
    for (int i = 0; i < 4; ++i)
        copy->m_margins[i] = m_margins[i];
    copy->m_hold = m_hold;
    copy->m_number = m_number;
    // Called before the id is written, as in _SetItemID and in the header pass of _Archive; keep
    // this order wherever m_instID changes.
    PlvNoteItemIDWrite(copy);
    // The copy keeps the source's id in the low bits, so 0x12 becomes 0x80000012, and the top bit
    // marks it for renewal.
    copy->m_instID = m_instID | kRenewID;
    if (ctx != nullptr) {
        // With z-order 3 and a count of 10, keep gives 3, shift gives 13, and the default gives 10
        // and raises the count to 11. Keep and shift leave the counter as it is.
        switch (ctx->m_cloneMode & 3) {
            case kCloneKeep: copy->m_zOrder = m_zOrder; break;
            case kCloneShift: copy->m_zOrder = m_zOrder + ctx->m_shapeCount; break;
            default: copy->m_zOrder = ctx->m_shapeCount++; break;
        }
    }
    // The flags were copied whole, so the source's bit may be clear; the copy has not been laid
    // out and needs it set.
    copy->_SetHasInvalidPlacement(true);
    return copy;
}

// ---- Anchor and links ------------------------------------------------------------------------

void CPlvShapeObject::_SetAnchor(CPlvRootNerveCtx* ctx, CPlvList* list, CPlvPara* para, int32_t index, uint32_t flags)
{
    // Applies to a floating object that pagination has already seen. The pages are invalidated
    // before the base class changes the anchor, because the list the object is placed in is found
    // by climbing from the current one.
    if (ctx != nullptr && (flags & PLVANCHOR_ATTACH) == 0 && !_GetTreatAsChar() && _IsProcessed() &&
        _PropagationRequired(static_cast<const CPlvList*>(nullptr)))
        _InvalidatePlacedPages(0, nullptr);
    CPlvTextCtrl::_SetAnchor(ctx, list, para, index, flags);
}

bool CPlvShapeObject::_ValidateID(PLVCTRLLINKINFO* info)
{
    const uint32_t type = _GetNumberingType();
    // Objects without a numbering type show 1 and use up no number. Otherwise the type's counter
    // is taken and advanced: a counter at 4 gives this object 4 and the next one 5.
    if (type == 0 || info == nullptr)
        m_number = 1;
    else
        m_number = static_cast<uint16_t>(info->m_nBaseNumbers[type]++);
    return false;
}

void CPlvShapeObject::_InvalidateLink(CPlvRootNerveCtx* ctx, CPlvList* list, CKwzParameterSet& set)
{
    // Compares the incoming type with the one still in the flag word, so it must run before the
    // set is applied; afterwards both would be equal and the links would not be invalidated.
    if (!set.IsEmpty() && set.ItemExist(PLVSO_ITEM_NUMBERING) &&
        set.GetUInt(PLVSO_ITEM_NUMBERING) != _GetNumberingType())
        _InvalidateCtrlLink(ctx, list);
    CPlvTextCtrl::_InvalidateLink(ctx, list, set);
}

// ---- Sub lists ---------------------------------------------------------------------------------

bool CPlvShapeObject::_CreateList(bool testOnly, int kind, bool create, CPlvRootNerveCtx* ctx)
{
    // Creating needs an object without a caption and removing needs one with it, so a repeated
    // request answers false and changes nothing. A test-only call stops after this check.
    if (kind != PLVSO_SUBLIST_CAPTION || (create && m_caption != nullptr) || (!create && m_caption == nullptr))
        return false;
    if (testOnly)
        return true;
    if (!create) {
        _DeleteCaption(ctx);
        return true;
    }
    m_caption = _NewCaption();
    if (m_caption == nullptr)
        return false;
    if (!m_caption->_Init(ctx, this)) {
        // A caption that failed to initialise must not stay attached, or the object would report
        // having one.
        _DeleteCaption(ctx);
        return false;
    }
    return true;
}

CPlvList* CPlvShapeObject::_GetSubList(int index)
{
    if (index == PLVSO_SUBLIST_CAPTION)
        return m_caption;
    return CPlvTextCtrl::_GetSubList(index);
}

int CPlvShapeObject::_GetSubListIndex(CPlvList* list)
{
    // The null test is needed because m_caption is null on an object without a caption, and a null
    // list would otherwise match it.
    return list != nullptr && list == m_caption ? PLVSO_SUBLIST_CAPTION : -1;
}

// ---- Margins and placement queries -------------------------------------------------------------

void CPlvShapeObject::_GetMargins(int margins[4]) const
{
    for (int i = 0; i < 4; ++i)
        margins[i] = m_margins[i];
}

int32_t CPlvShapeObject::_GetMargin(int side) const
{
    return side >= 0 && side < 4 ? m_margins[side] : 0;
}

// Margins are stored in 16 bits, so values must lie within -32768..32767 to survive the
// conversion.
void CPlvShapeObject::_SetMargins(const int margins[4])
{
    for (int i = 0; i < 4; ++i)
        m_margins[i] = static_cast<int16_t>(margins[i]);
}

int32_t CPlvShapeObject::_GetExtraMargin(int, int32_t) const
{
    return 0;
}

void CPlvShapeObject::_GetPlacementBounds(CPlvShapePlacement* placement, CKwzRect* rect)
{
    *rect = CKwzRect(0, 0, placement->_GetSizeX(), placement->_GetSizeY());
}

bool CPlvShapeObject::_GetPlacementRect(IPlvMarkerCore* marker, int index, int kind, CKwzRect* rect)
{
    if ((kind != 0 && kind != 1) || rect == nullptr)
        return false;
    // Kind 1 asks for the content alone, kind 0 for the full size. A page of -1 means the
    // placement could not be placed and becomes false.
    return _GetPlacedRect(marker, index, rect, kind == 1, true) != -1;
}

bool CPlvShapeObject::_NotifyChange(int)
{
    return false;
}

// ---- Flow ----------------------------------------------------------------------------------------

int CPlvShapeObject::_GetZOrderType() const
{
    // Inline objects end here whatever their wrap field says, since _IsNoWrap is false for them;
    // they rank with the objects in the flow.
    if (!_IsNoWrap())
        return 0;
    return _GetTextWrap() == PLVSO_WRAP_BEHIND ? -1 : 1;
}

// Answers 2 for inline objects and for those behind or in front of the text, 0 for wrapping
// objects positioned against paper or page, and 1 for those positioned against the paragraph. The
// exception is an object that flows with its paragraph, which stays 1 even behind or in front of
// the text.
int CPlvShapeObject::_GetLayoutKind() const
{
    if (_GetTreatAsChar())
        return 2;
    if (_GetVertRelTo() != PLVSO_VREL_PARA)
        return _IsNoWrap() ? 2 : 0;
    return _GetFlowWithText() || !_IsNoWrap() ? 1 : 2;
}

int CPlvShapeObject::_CompareZOrder(const CPlvShapeObject& other) const
{
    const int type = _GetZOrderType();
    const int otherType = other._GetZOrderType();
    // The type outranks the stored z-order: an object behind the text with z-order 900 against one
    // in front with z-order 1 gives -1 - 1 = -2 and sorts first.
    if (type != otherType)
        return type - otherType;
    // Compared rather than subtracted, since the difference of two 32-bit z-orders can overflow.
    return m_zOrder < other.m_zOrder ? -1 : (m_zOrder > other.m_zOrder ? 1 : 0);
}

int CPlvShapeObject::_GetPlacedCount()
{
    int count = 0;
    const int total = _GetPlacementCount();
    // Stops at the first placement not placed, so a placed one behind a gap is not counted.
    while (count < total && _GetPlacementAt(count)->_IsPlaced())
        ++count;
    return count;
}

CPlvList* CPlvShapeObject::_GetPlacedList()
{
    CPlvPara* para = nullptr;
    return _ClimbToPlacedList(&para);
}

CPlvPara* CPlvShapeObject::_GetPlacedPara()
{
    CPlvPara* para = nullptr;
    _ClimbToPlacedList(&para);
    return para;
}

// The list and the paragraph climb together, so the paragraph always belongs to the list that is
// answered. A local object answers its own anchor without climbing.
CPlvList* CPlvShapeObject::_ClimbToPlacedList(CPlvPara** para)
{
    CPlvList* list = _GetAnchorList();
    *para = _GetAnchorPara();
    if (_IsLocal())
        return list;
    while (list != nullptr && (list->_GetListAbleMask() & PLVLISTABLE_ANCHORHOST) != 0) {
        CPlvCtrl* parent = list->_GetParentCtrl();
        // A hosting list without a parent control cannot be climbed out of, so it is the answer
        // itself.
        if (parent == nullptr)
            break;
        list = parent->_GetAnchorList();
        *para = parent->_GetAnchorPara();
    }
    return list;
}

// ---- Inline metrics ------------------------------------------------------------------------------

int32_t CPlvShapeObject::_GetInlineWidth(const CPlvPara*, const CPlvCharShape*)
{
    CPlvList* list = _GetAnchorList();
    // An inline object has no width until it has a placement, so a line measured before that
    // counts it as 0. The anchor list is needed for the text direction.
    if (!_GetTreatAsChar() || list == nullptr || _GetPlacementCount() == 0)
        return 0;
    return _GetPlacementAt(0)->_GetWidth(list->_GetIsVertText() != 0);
}

int32_t CPlvShapeObject::_GetInlineHeight(bool vertical, const CPlvCharShape* shape)
{
    if (!_GetTreatAsChar())
        return CPlvTextCtrl::_GetInlineHeight(vertical, shape);
    // Placement 0 is the one that stands in the line; before it exists the height is 0.
    return _GetPlacementCount() > 0 ? _GetPlacementAt(0)->_GetHeight(vertical) : 0;
}

// ---- Stored forms --------------------------------------------------------------------------------

void CPlvShapeObject::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvTextCtrl::_Archive(block, header);
    if (header) {
        if (block.IsStoring()) {
            // Must be set before the flag word is written: the body pass of a later read looks at
            // this bit alone to know whether a caption follows.
            _SetCaptionSaved(m_caption != nullptr);
            block << m_flags << m_vertOffset << m_horzOffset << _GetWidthValue() << _GetHeightValue() << m_zOrder;
            for (int i = 0; i < 4; ++i)
                block << static_cast<int16_t>(m_margins[i] + _GetExtraMargin(i, m_margins[i]));
            block << m_instID << m_hold;
            return;
        }
        // Reads in exactly the order written above; a field added to one side must be added to the
        // other at the same place. The caption number is not part of this data and comes from
        // _ValidateID.
        block >> m_flags >> m_vertOffset >> m_horzOffset >> m_width >> m_height >> m_zOrder;
        for (int16_t& margin : m_margins)
            block >> margin;
        PlvNoteItemIDWrite(this);
        block >> m_instID >> m_hold;
        _CountRead(block);
        // The flag word read from the block carries the bit as it was when stored, and no
        // placement made now belongs to it.
        _SetHasInvalidPlacement(true);
        return;
    }
    if (block.IsStoring()) {
        if (m_caption != nullptr)
            m_caption->_Archive(block, this);
        return;
    }
    // Depends on the header pass having been read already, as that restores the bit.
    if (!_GetCaptionSaved())
        return;
    // An object that already has a caption gives it up first, so that the one read does not leak
    // it.
    _DeleteCaption(nullptr);
    m_caption = _NewCaption();
    if (m_caption == nullptr) {
        KwzThrowLastError();
        return;
    }
    // The caption gets its parent before its contents are read.
    m_caption->_SetParentCtrl(this);
    m_caption->_Archive(block, this);
}

void CPlvShapeObject::_CountRead(CKwzDataBlock& block)
{
    // Any link of this chain may be absent, for example when the block is not a CPlvDataBlock; the
    // object is then read without being counted.
    auto* document = dynamic_cast<CPlvDataBlock*>(&block);
    auto* sheet = document != nullptr ? document->_GetCurrentSheet() : nullptr;
    CPlvRootNerve* root = sheet != nullptr ? sheet->_GetRootNerve() : nullptr;
    if (CPlvRootNerveCtx* ctx = root != nullptr ? root->_GetRootNerveCtx() : nullptr)
        ++ctx->m_shapeCount;
}

void CPlvShapeObject::_SaveSnapshot(CKwzArchive& archive, CKwzParameterSet& set)
{
    // Unlike _Archive this includes the caption number and takes the raw width and height instead
    // of the virtual values. The instance id and the hold flag are not included.
    archive << m_flags << m_vertOffset << m_horzOffset << m_width << m_height << m_zOrder << m_number;
    for (int16_t margin : m_margins)
        archive << margin;
    if (m_caption != nullptr)
        m_caption->_SaveSnapshot(archive, &set);
}

void CPlvShapeObject::_RestoreSnapshot(CKwzArchive& archive, CKwzParameterSet& set)
{
    archive >> m_flags >> m_vertOffset >> m_horzOffset >> m_width >> m_height >> m_zOrder >> m_number;
    for (int16_t& margin : m_margins)
        archive >> margin;
    // Whether a caption was saved is not recorded separately, so the object must have one now
    // exactly if it had one when the snapshot was taken; otherwise the archive is read out of
    // step.
    if (m_caption != nullptr)
        m_caption->_RestoreSnapshot(archive, &set);
}
