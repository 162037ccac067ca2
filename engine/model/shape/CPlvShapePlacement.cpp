/*
 * Works out the room around a placement's content, whether two placements overlap and where one
 * lies on its page. Margins, caption and z-order are asked of the owning shape object at each
 * call, so these answers follow its current settings. The insets and the page origin need that
 * object to exist.
 */
#include "engine/model/shape/CPlvShapePlacement.h"

#include <cstdlib>

#include "engine/model/shape/CPlvShapeHolder.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/model/soma/CPlvSomaPlacement.h"
#include "engine/text/list/CPlvCaption.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvSubList.h"
#include "engine/text/list/PLVPGLO.h"

CPlvShapePlacement::~CPlvShapePlacement()
{
    if (m_holder != nullptr)
        m_holder->_Remove(this);
}

void CPlvShapePlacement::_Reset(CPlvShapeObject*, int)
{
    m_horzPos = 0;
    m_vertPos = 0;
    m_conSizeX = -1;
    m_conSizeY = -1;
    m_sizeX = -1;
    m_sizeY = -1;
    m_pageShown = PLVPLACEMENT_NO_PAGE;
    _SetHasMore(false);
}

int32_t CPlvShapePlacement::_GetInset(int side) const
{
    if (side < 0 || side > 3)
        return 0;
    const CPlvShapeObject* object = _GetShapeObject();
    const int32_t margin = object->_GetMargin(side);
    int32_t inset = margin + object->_GetExtraMargin(side, margin);
    const CPlvCaption* caption = object->_GetCaption();
    if (caption == nullptr || caption->_GetSide() != static_cast<uint32_t>(side))
        return inset;
    // The gap counts by its magnitude: -5 takes as much room as 5.
    const int32_t gap = std::abs(int32_t{caption->_GetGap()});
    if (side == PLVCAPTION_LEFT)
        return inset + gap + caption->_GetWidth();
    // The left side has returned by now, so this test affects the other three. With a right margin
    // of 10, no extra margin, a gap of 5 and a caption 40 wide, index 0 gets 55 and index 1 gets
    // 10.
    if (_GetIndex() != 0)
        return inset;
    if (side == PLVCAPTION_RIGHT)
        return inset + gap + caption->_GetWidth();
    return inset + gap + caption->_GetContentExtent(0);
}

void CPlvShapePlacement::_InflateByInsets(CKwzRect* rect) const
{
    rect->left -= _GetInset(0);
    rect->top -= _GetInset(2);
    rect->right += _GetInset(1);
    rect->bottom += _GetInset(3);
}

int CPlvShapePlacement::_CompareZOrder(const CPlvShapePlacement& other) const
{
    return _GetShapeObject()->_CompareZOrder(*other._GetShapeObject());
}

bool CPlvShapePlacement::_IsCollidedHorz(bool vertical, int64_t begin, int64_t end) const
{
    return CPlvSomaPlacement::__IsCollided(begin, end, m_horzPos, _GetHorzEnd(vertical));
}

bool CPlvShapePlacement::_IsCollidedVert(bool vertical, int64_t begin, int64_t end) const
{
    return CPlvSomaPlacement::__IsCollided(begin, end, m_vertPos, _GetVertEnd(vertical));
}

bool CPlvShapePlacement::_IsCollided(bool vertical, const CPlvShapePlacement& other) const
{
    return _IsCollidedVert(vertical, other.m_vertPos, other._GetVertEnd(vertical)) &&
           _IsCollidedHorz(vertical, other.m_horzPos, other._GetHorzEnd(vertical));
}

CKwzPoint CPlvShapePlacement::_GetPageOrigin() const
{
    CPlvList* list = _GetShapeObject()->_GetPlacedList();
    auto* sub = dynamic_cast<CPlvSubList*>(list);
    const int32_t offset = sub != nullptr ? sub->_GetVertAlignOffset(m_pageShown) : 0;
    if (list == nullptr || list->_GetIsVertText() == 0)
        return CKwzPoint(m_horzPos, int64_t{offset} + m_vertPos);
    // In vertical text m_vertPos runs leftwards from the right edge of the content, so it is
    // mirrored into a left edge: content width 1000, position 100 and width 50 give x 850.
    // m_horzPos becomes y.
    PLVPGLO layout;
    list->_GetPageLayout(m_pageShown, &layout);
    return CKwzPoint(int64_t{layout.m_nContentWidth} - (int64_t{offset} + m_vertPos) - _GetWidth(true), m_horzPos);
}
