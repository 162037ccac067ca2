/*
 * Turns the callbacks of the run scans into edits: each reported run or group gets the context
 * held in m_context, which must outlive the walk.
 */
#include "engine/select/scan/CPlvTextShapeSets.h"

#include "engine/text/char/CPlvRangeTagShapeCtx.h"

bool CPlvCharShapeSet::_OnCharShapeRun(CKwzPara* para, uint32_t start, uint32_t end, IKwzCharShape*)
{
    return _ApplyContext(para, start, end, *m_context);
}

bool CPlvParaShapeSet::_OnParaShapeGroup(CKwzPara* first, CKwzPara* last, uint32_t)
{
    return _ApplyContext(first, last, *m_context);
}

bool CPlvRangeTagShapeSet::_DoScan(uint32_t enterMask)
{
    return CPlvRangeTagShapeScan::_DoScan(enterMask, m_context->_GetRangeTagType());
}

bool CPlvRangeTagShapeSet::_OnRangeTagRun(CKwzPara* para, uint32_t start, uint32_t end, const CPlvRangeTagShape& shape)
{
    CPlvRangeTagShape copy(shape);
    m_context->_ApplyTo(copy);
    // Set after _ApplyTo, so the tag is stored under the kind being walked.
    copy._SetRangeTagType(m_context->_GetRangeTagType());
    return _ChangeShape(para, start, end, copy);
}
