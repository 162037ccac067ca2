/*
 * Applies a shape change to a stretch of text, piece by piece. A scan calls back for each run or
 * paragraph group; the callback copies the shape in force, lets m_context alter the copy and sets
 * it on that piece.
 */
#include "engine/select/CPlvTextShapeSets.h"

#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/char/CPlvRangeTagShapeCtx.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShapeCtx.h"

bool CPlvCharShapeSet::_OnCharShapeRun(CKwzPara* para, uint32_t start, uint32_t end, IKwzCharShape*)
{
    const CPlvCharShape* current = static_cast<CPlvPara*>(para)->_GetCharShape(start);
    CPlvCharShape copy;
    // Without a current shape the default one is the base; a failed copy returns before the text
    // is changed.
    if (current != nullptr && !copy._Assign(*current))
        return false;
    m_context->_ApplyTo(copy);
    return _ChangeShape(para, start, end, copy);
}

bool CPlvParaShapeSet::_OnParaShapeGroup(CKwzPara* first, CKwzPara* last, uint32_t)
{
    // The first paragraph's shape is the base for the whole group.
    const CPlvParaShape* current = static_cast<CPlvPara*>(first)->_GetParaShape();
    CPlvParaShape copy;
    if (current != nullptr && !copy._Assign(*current))
        return false;
    m_context->_ApplyTo(copy);
    return _ApplyParaShape(first, last, copy);
}

bool CPlvRangeTagShapeSet::_DoScan(uint32_t enterMask)
{
    return CPlvRangeTagShapeScan::_DoScan(enterMask, m_context->_GetRangeTagType());
}

bool CPlvRangeTagShapeSet::_OnRangeTagRun(CKwzPara* para, uint32_t start, uint32_t end, const CPlvRangeTagShape& shape)
{
    CPlvRangeTagShape copy(shape);
    m_context->_ApplyTo(copy);
    // Set after _ApplyTo, so the result keeps the type the scan was limited to.
    copy._SetRangeTagType(m_context->_GetRangeTagType());
    return _ChangeShape(para, start, end, copy);
}
