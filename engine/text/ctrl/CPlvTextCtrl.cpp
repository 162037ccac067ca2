/*
 * Anchors a control in paragraph text and supplies the box that line layout, hit testing and
 * ordering work with. The anchor set here feeds the rest: without both list and paragraph, the
 * ascent is 0, a hit test fails and the control sorts first. Width and height are virtual
 * defaults, and the ascent and the hit test call the height through the control, so an override
 * changes both.
 */
#include "engine/text/ctrl/CPlvTextCtrl.h"

#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "foundation/KwzPlatform.h"

namespace {
// Share of the box above the baseline when the control gives no ratio of its own.
constexpr int32_t kDefaultAscentPercent = 85;

// Compares without subtracting, so unsigned ids cannot wrap; for bools, false sorts before true.
template <typename T>
int Order(T a, T b)
{
    return a == b ? 0 : (a < b ? -1 : 1);
}
}  // namespace

void CPlvTextCtrl::_SetAnchor(CPlvRootNerveCtx* ctx, CPlvList* list, CPlvPara* para, int32_t index, uint32_t flags)
{
    CPlvCtrl::_SetAnchor(ctx, list, para, index, flags);
    // Attach wins when both flags are set. The pointers are stored bare and never released here.
    if (flags & PLVANCHOR_ATTACH) {
        m_pAnchorList = list;
        m_pAnchorPara = para;
    } else if (flags & PLVANCHOR_DETACH) {
        m_pAnchorList = nullptr;
        m_pAnchorPara = nullptr;
    }
}

int32_t CPlvTextCtrl::_GetInlineWidth(const CPlvPara*, const CPlvCharShape*)
{
    return 0;
}

int32_t CPlvTextCtrl::_GetInlineHeight(bool, const CPlvCharShape* shape)
{
    return shape ? static_cast<int32_t>(shape->_GetHeight()) : 0;
}

bool CPlvTextCtrl::_IsInline()
{
    return true;
}

bool CPlvTextCtrl::_HitTestInline(int64_t along, int64_t across, uint32_t index)
{
    CPlvList* list = _GetAnchorList();
    CPlvPara* para = _GetAnchorPara();
    // The index is checked before the shape and width are read with it.
    if (list == nullptr || para == nullptr || index >= para->_GetCharCount())
        return false;
    const CPlvCharShape* shape = para->_GetCharShape(index);
    const int64_t width = para->_GetDxDtBuf(0, index);
    const int64_t ascent = PlvGetInlineAscent(this, shape);
    const int64_t height = _GetInlineHeight(list->_GetIsVertText() != 0, shape);
    // The far edges are exclusive: with height 1000 and ascent 850, across runs from -850 to 149.
    return along >= 0 && along < width && across >= -ascent && across < height - ascent;
}

int32_t PlvGetInlineAscent(CPlvTextCtrl* ctrl, const CPlvCharShape* shape)
{
    CPlvList* list = ctrl != nullptr ? ctrl->_GetAnchorList() : nullptr;
    CPlvPara* para = ctrl != nullptr ? ctrl->_GetAnchorPara() : nullptr;
    if (list == nullptr || para == nullptr)
        return 0;
    const bool vertical = list->_GetIsVertText() != 0;
    const CPlvParaShape* paraShape = para->_GetParaShape();
    const int32_t height = ctrl->_GetInlineHeight(vertical, shape);
    const int ratio = ctrl->_GetBaseLineRatio(shape);
    const uint32_t alignment = paraShape != nullptr ? paraShape->_GetTextAlignment() : KWZ_TEXTALIGN_BASELINE;
    // A ratio of -1 means the control gives none, so the 85 percent share stands in: 850 for a
    // height of 1000.
    if (!vertical && alignment == KWZ_TEXTALIGN_BASELINE && ratio != -1)
        return _IntMulDiv(height, ratio, 100);
    const int32_t fallback = _IntMulDiv(height, kDefaultAscentPercent, 100);
    if (paraShape == nullptr)
        return vertical ? height / 2 : fallback;
    return paraShape->_GetAlignOffset(vertical, height, fallback);
}

int PlvCompareCtrlPos(CPlvCtrl* a, CPlvCtrl* b, int64_t indexA)
{
    CPlvList* listA = a->_GetAnchorList();
    CPlvList* listB = b->_GetAnchorList();
    CPlvPara* paraA = a->_GetAnchorPara();
    CPlvPara* paraB = b->_GetAnchorPara();
    const bool anchoredA = listA != nullptr && paraA != nullptr;
    const bool anchoredB = listB != nullptr && paraB != nullptr;
    // Two unanchored controls compare equal, whatever lists they belong to.
    if (!anchoredA || !anchoredB)
        return Order(anchoredA, anchoredB);

    if (int order = Order(listA->_GetListID(), listB->_GetListID()))
        return order;
    // Paragraph numbers are only as good as the list's last refresh.
    listA->_UpdateParaInfo();
    // A shared list is refreshed only once.
    if (listB != listA)
        listB->_UpdateParaInfo();
    if (int order = Order(paraA->_GetParaNum(), paraB->_GetParaNum()))
        return order;
    if (indexA == -1)
        indexA = paraA->_FindCtrlPos(a);
    const int64_t indexB = paraB->_FindCtrlPos(b);
    // A control its paragraph does not hold (-1) sorts last, as the largest unsigned index.
    return Order(static_cast<uint32_t>(indexA), static_cast<uint32_t>(indexB));
}
