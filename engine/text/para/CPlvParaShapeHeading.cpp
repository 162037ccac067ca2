// The heading of a paragraph: the number or bullet mark drawn in front of its first
// line, its text, the room it takes and how it is drawn. A numbered paragraph takes its
// heading from its numbering at the shape's level, a bulleted one from its bullet, and
// a paragraph with neither from the outline heading of the topic whose title it heads.
// Ids that name no table entry resolve to the tables' default entries, and levels past
// the ninth to the last level, so no stored paragraph reaches past a table.
#include <cstdint>

#include "drawing/RawColorUtil.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/measure/PlvCharWidths.h"
#include "engine/text/measure/PlvTextDraw.h"
#include "engine/text/numbering/CPlvBulletShape.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/numbering/CPlvParaHeadingShape.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "engine/text/para/PlvOutlineHeading.h"
#include "foundation/CKwzRect.h"
#include "foundation/CKwzStringW.h"

namespace {

// What the heading of one paragraph is made of.
struct Heading {
    const CPlvParaHeadingShape* shape = nullptr;
    // The heading type its character shape is made for.
    uint32_t type = 0;
    const CPlvNumberingShape* numbering = nullptr;
    uint32_t level = 0;
    uint16_t numbers[PLV_NUMBERING_LEVELS] = {};
    const CPlvBulletShape* bullet = nullptr;
};

// The numbering or bullet behind the paragraph's heading; false without one. The
// counters are filled only when withNumbers is set.
bool FindHeading(const CPlvParaShape& shape, const CPlvList* list, const CPlvPara* para, bool withNumbers,
                 Heading& heading)
{
    if (shape._IsBullet()) {
        heading.bullet = shape._GetBullet();
        heading.shape = heading.bullet ? heading.bullet->_GetShape() : nullptr;
        heading.type = PLV_HEADING_BULLET;
        return heading.shape != nullptr;
    }
    heading.type = PLV_HEADING_NUMBER;
    if (shape._IsNumbering()) {
        heading.numbering = shape._GetNumbering();
        heading.level = shape._GetLevel();
        if (withNumbers && heading.numbering && para)
            para->_GetLevNumbers(heading.numbers);
    } else {
        PLVOUTLINEHEADING outline;
        if (!PlvGetOutlineHeading(list, para, outline))
            return false;
        heading.numbering = outline.m_pNumbering;
        heading.level = outline.m_nLevel;
        for (uint32_t i = 0; i < PLV_NUMBERING_LEVELS; ++i)
            heading.numbers[i] = outline.m_numbers[i];
    }
    heading.shape = heading.numbering ? heading.numbering->_GetShape(heading.level) : nullptr;
    return heading.shape != nullptr;
}

bool HeadingText(const Heading& heading, CKwzStringW& text)
{
    if (heading.bullet) {
        // A stored mark of 0 is no mark at all.
        const wchar_t mark = heading.bullet->_GetBulletChar();
        return mark == L'\0' || (text = mark);
    }
    return heading.numbering->_MakeHeadingText(heading.level, heading.numbers, text);
}

}  // namespace

const CPlvParaHeadingShape* CPlvParaShape::_GetHeadingShape(const CPlvList* list, const CPlvPara* para) const
{
    Heading heading;
    return FindHeading(*this, list, para, false, heading) ? heading.shape : nullptr;
}

bool CPlvParaShape::_GetHeadingText(const CPlvList* list, const CPlvPara* para, CKwzStringW& text) const
{
    text.Empty();
    Heading heading;
    if (!FindHeading(*this, list, para, true, heading))
        return true;
    return HeadingText(heading, text);
}

int32_t CPlvParaShape::_GetHeadingWidth(IPresentContext* context, int32_t vertical, const CPlvList* list,
                                        const CPlvPara* para) const
{
    Heading heading;
    if (!para || !FindHeading(*this, list, para, true, heading))
        return 0;
    CPlvCharShape scratch;
    const IKwzCharShape* charShape = heading.shape->_GetHeadingCharShape(*para, scratch, heading.type);
    CKwzStringW text;
    if (!charShape || !HeadingText(heading, text))
        return 0;
    const int32_t measured =
        PlvGetTextWidth(context, vertical, text, static_cast<int32_t>(text.GetLength()), *charShape, false);
    return measured + heading.shape->_GetWidthAdjust() + heading.shape->_CalcTextOffset(*charShape);
}

int32_t CPlvParaShape::_GetEffectiveIndentation(IPresentContext* context, const CPlvList* list,
                                                const CPlvPara* para) const
{
    const int32_t indentation = _GetValueURCIndentation(list);
    const CPlvParaHeadingShape* shape = _GetHeadingShape(list, para);
    if (!shape || shape->_GetAutoIndent() == 0)
        return indentation;
    const int32_t vertical = list ? list->_GetIsVertText() : 0;
    return indentation - _GetHeadingWidth(context, vertical, list, para);
}

void CPlvParaShape::_DrawHeading(IPresentCalligraphy* canvas, const CPlvList* list, const PLVPOSCTX* posCtx, int64_t x,
                                 int64_t y, const CPlvPara* para, int32_t descent) const
{
    Heading heading;
    if (!canvas || !para || !FindHeading(*this, list, para, true, heading))
        return;
    CKwzStringW text;
    if (!HeadingText(heading, text) || text.IsEmpty())
        return;
    CPlvCharShape scratch;
    const IKwzCharShape* charShape = heading.shape->_GetHeadingCharShape(*para, scratch, heading.type);
    if (!charShape)
        return;
    const int32_t vertical = posCtx && posCtx->m_vertical ? 1 : 0;
    const int32_t width =
        PlvGetTextWidth(nullptr, vertical, text, static_cast<int32_t>(text.GetLength()), *charShape, false);
    const int32_t offset = heading.shape->_CalcTextOffset(*charShape);
    const int32_t adjust = heading.shape->_GetWidthAdjust();

    // The heading ends where the text starts, less the text offset; a positive width
    // adjustment is room the heading is aligned in.
    x -= int64_t{offset} + width + adjust;
    if (adjust > 0 && heading.shape->_GetAlignment() == 1)
        x += adjust / 2;
    else if (adjust > 0 && heading.shape->_GetAlignment() == 2)
        x += adjust;
    // A bullet with an image shows the image, which is drawn elsewhere.
    if (heading.bullet && heading.bullet->_HasImage())
        return;

    const int64_t bottom = y + descent;
    const tagRECT shade{x, bottom - charShape->_CalcHeight(), x + width, bottom};
    const bool shaded = (shade.left != 0 || shade.top != 0 || shade.right != 0 || shade.bottom != 0) &&
                        !Present::Util::RawColorUtil::IsNoneColor(charShape->_GetShadeColor());
    PlvDrawText(canvas, posCtx, x, y, text, static_cast<int32_t>(text.GetLength()), *charShape,
                PlvToDrawAlignment(_GetTextAlignment()), false, nullptr, 0, vertical, shaded ? &shade : nullptr);
}
