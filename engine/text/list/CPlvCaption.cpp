/*
 * Places a caption beside its shape object and lays out its text. The side picks where the width
 * comes from: top and bottom captions take the object's width, left and right ones the stored
 * width. _Formatting compares that width with the one of the last layout and invalidates the
 * paragraphs when they differ, so the setters need not invalidate anything themselves. Copying and
 * reading XML reset the remembered width to -1 for the same reason. The property, archive and
 * snapshot methods run the sub-list's part first, then handle the caption's own fields.
 */
#include "engine/text/list/CPlvCaption.h"

#include <climits>
#include <cstddef>
#include <cstdlib>

#include "engine/format/PlvListFormatting.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/text/list/CPlvRectPgnCtx.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

namespace {
constexpr int64_t N = KWZ_PF_NONE;
constexpr uint8_t NB = KWZ_PF_NOBIT;
// Side and full size share one word, so both entries use this offset with different bit ranges: a
// bottom caption at full size holds 3 | 4 = 7.
constexpr uint64_t kSide = offsetof(PLVCAPTIONPROPS, m_nSide);
}  // namespace

// The width travels as a full 32-bit value: a caption may be wider than 16 bits hold.
const KWZPARAMFIELD CPlvCaption::s_exchange[] = {
    {PLVCAPTION_ITEM_SIDE, N, kSide, N, KWZ_PF_UINT32, 0, 2, nullptr, nullptr},
    {PLVCAPTION_ITEM_FULLSIZE, N, kSide, N, KWZ_PF_UINT32, 2, 1, nullptr, nullptr},
    {PLVCAPTION_ITEM_WIDTH, N, offsetof(PLVCAPTIONPROPS, m_nWidth), N, KWZ_PF_INT32, NB, NB, nullptr, nullptr},
    {PLVCAPTION_ITEM_GAP, N, offsetof(PLVCAPTIONPROPS, m_nGap), N, KWZ_PF_INT16, NB, NB, nullptr, nullptr},
    {0, N, 0, N, KWZ_PF_END, NB, NB, nullptr, nullptr},
};

bool CPlvCaption::_Init(CPlvRootNerveCtx* ctx, CPlvCtrl* parentCtrl)
{
    if (!CPlvSubList::_Init(ctx, parentCtrl))
        return false;
    // Cleared first because _SetSide keeps the bits above the side; the word ends as 3, bottom
    // without full size.
    m_props.m_nSide = 0;
    m_props.m_nWidth = PLVCAPTION_DEFAULT_WIDTH;
    m_props.m_nGap = PLVCAPTION_DEFAULT_GAP;
    m_props.m_nLastWidth = -1;
    _SetSide(PLVCAPTION_BOTTOM);
    return true;
}

CPlvShapeObject* CPlvCaption::_GetShapeObject() const
{
    // Null without a parent control or when the parent is not a shape object; callers must check.
    return dynamic_cast<CPlvShapeObject*>(_GetParentCtrl());
}

bool CPlvCaption::_GetPaperInfo(int32_t, int32_t* width, int32_t* height, int32_t* margins)
{
    CPlvShapeObject* object = _GetShapeObject();
    // The first placement supplies the object's size. Without one the method fails and leaves the
    // outputs untouched.
    CPlvShapePlacement* placement =
        object != nullptr && object->_GetPlacementCount() > 0 ? object->_GetPlacementAt(0) : nullptr;
    if (placement == nullptr)
        return false;
    // Widened before abs, since the absolute value of -32768 does not fit in 16 bits.
    const int32_t gap = std::abs(int32_t{m_props.m_nGap});
    // A top or bottom caption is as high as its text; a left or right one is as high as the
    // object.
    if (_IsHorizontal()) {
        *width = placement->_GetConSizeX();
        *height = _GetContentExtent(0);
        if (_GetFullSize())
            *width += object->_GetHorzMargins();
    } else {
        *width = m_props.m_nWidth;
        *height = placement->_GetConSizeY();
    }
    *width += object->_GetExtraMargin(0, object->_GetMargin(0)) + object->_GetExtraMargin(1, object->_GetMargin(1));
    *height += object->_GetExtraMargin(2, object->_GetMargin(2)) + object->_GetExtraMargin(3, object->_GetMargin(3));
    if (margins != nullptr) {
        for (int i = 0; i < 4; ++i)
            margins[i] = object->_GetMargin(i);
        // The side facing the object: a left caption faces it with its right edge.
        static constexpr int kFacing[4] = {1, 0, 3, 2};
        // Replaces the object's margin on that edge: a bottom caption (3) maps to index 2, so its
        // top margin becomes the gap, 850 by default.
        margins[kFacing[_GetSide()]] = gap;
    }
    return true;
}

bool CPlvCaption::_SetProperty(CKwzParameterSet& set)
{
    if (!CPlvSubList::_SetProperty(set))
        return false;
    KwzParamExchange(set, &m_props, s_exchange, false);
    return true;
}

bool CPlvCaption::_GetProperty(CKwzParameterSet* set)
{
    if (!CPlvSubList::_GetProperty(set))
        return false;
    // A null set gets past this point if the sub-list accepts it; there is then nothing to fill
    // in.
    if (set != nullptr)
        KwzParamExchange(*set, &m_props, s_exchange, true);
    return true;
}

bool CPlvCaption::_CopyProperty(CPlvRootNerveCtx* ctx, const CPlvList* source, CPlvCtrl* parentCtrl)
{
    if (!CPlvSubList::_CopyProperty(ctx, source, parentCtrl))
        return false;
    // A source that is not a caption leaves this caption's side, width and gap as they were.
    if (const auto* caption = dynamic_cast<const CPlvCaption*>(source)) {
        m_props.m_nSide = caption->m_props.m_nSide;
        m_props.m_nWidth = caption->m_props.m_nWidth;
        m_props.m_nGap = caption->m_props.m_nGap;
    }
    // The copied text has not been laid out here, so the next _Formatting must see a changed
    // width.
    m_props.m_nLastWidth = -1;
    return true;
}

void CPlvCaption::_ArchiveProperty(CKwzDataBlock& block, CPlvCtrl* parentCtrl)
{
    CPlvSubList::_ArchiveProperty(block, parentCtrl);
    // Without a parent control the geometry is neither written nor read, so storing and loading
    // must agree on whether there is one. Both directions keep the same field order.
    if (parentCtrl == nullptr)
        return;
    if (block.IsStoring())
        block << m_props.m_nSide << m_props.m_nWidth << m_props.m_nGap << m_props.m_nLastWidth;
    else
        block >> m_props.m_nSide >> m_props.m_nWidth >> m_props.m_nGap >> m_props.m_nLastWidth;
}

void CPlvCaption::_XMLArchiveProperty(CKwzXMLBlock& block, CPlvCtrl* parentCtrl)
{
    CPlvSubList::_XMLArchiveProperty(block, parentCtrl);
    IKWZXMLElement* element = block._GetParentElement();
    if (parentCtrl == nullptr || element == nullptr)
        return;
    if (block.IsStoring()) {
        block.SetAttribute(element, L"m:side", m_props.m_nSide);
        block.SetAttribute(element, L"m:width", m_props.m_nWidth);
        block.SetAttribute(element, L"m:gap", int32_t{m_props.m_nGap});
        return;
    }
    uint32_t side = 0;
    // An attribute that cannot be read leaves its field at the present value.
    if (block.GetAttribute(element, L"m:side", side, 0u, 0u))
        m_props.m_nSide = side;
    int32_t value = 0;
    if (block.GetAttribute(element, L"m:width", value, 0, 0))
        m_props.m_nWidth = value;
    // The bounds are those of the 16-bit gap, matching the narrowing below.
    if (block.GetAttribute(element, L"m:gap", value, INT16_MIN, INT16_MAX))
        m_props.m_nGap = static_cast<int16_t>(value);
    m_props.m_nLastWidth = -1;
}

bool CPlvCaption::_GetFirstPageLayout(PLVPGLO* pglo)
{
    if (pglo != nullptr) {
        pglo->m_nContentWidth = -1;
        pglo->m_nContentHeight = -1;
        pglo->m_nPaperWidth = -1;
        pglo->m_nPaperHeight = -1;
    }
    return false;
}

void CPlvCaption::_Formatting(IPlvValidateCtx* validateCtx)
{
    int32_t width = m_props.m_nWidth;
    if (_IsHorizontal()) {
        CPlvShapeObject* object = _GetShapeObject();
        if (object == nullptr)
            return;
        CKwzSize size(0, 0);
        // Takes the width from the size the object gets in this validation pass, whereas
        // _GetPaperInfo reads it from the first placement.
        object->_CalcConstrainedSize(validateCtx, &size);
        width = static_cast<int32_t>(size.cx);
        if (_GetFullSize())
            width += object->_GetHorzMargins();
    }
    // After _Init the last width is -1, so a first layout at 8504 invalidates the paragraphs and
    // records 8504. A second call at 8504 invalidates nothing and goes on only if an update is
    // still required.
    if (width != m_props.m_nLastWidth) {
        _InvalidateParas(false);
        m_props.m_nLastWidth = width;
    }
    if (!_UpdateRequired())
        return;
    CPlvRectPgnCtx ctx(nullptr, this, width, 0, nullptr, -1, false);
    PlvListFormatting(this, 0, -1, &ctx, nullptr);
}

void CPlvCaption::_SaveSnapshot(CKwzArchive& archive, CKwzParameterSet* set) const
{
    CPlvSubList::_SaveSnapshot(archive, set);
    // The last layout width is not part of the snapshot; _RestoreSnapshot must read these three
    // fields in this order.
    archive << m_props.m_nSide << m_props.m_nWidth << m_props.m_nGap;
}

void CPlvCaption::_RestoreSnapshot(CKwzArchive& archive, CKwzParameterSet* set)
{
    CPlvSubList::_RestoreSnapshot(archive, set);
    archive >> m_props.m_nSide >> m_props.m_nWidth >> m_props.m_nGap;
}
