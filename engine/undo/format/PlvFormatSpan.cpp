/*
 * Counts and visits runs of paragraphs in a list whose last paragraph leads back to its head. Both
 * functions take meeting the head again as the end of the list, which keeps a wrong end or count
 * from looping forever.
 */
#include "engine/undo/format/PlvFormatSpan.h"

#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CKwzPara.h"

int32_t PlvCountSpanParas(const CPlvListPos& from, const CKwzPara* last)
{
    CPlvList* list = from._GetList();
    CKwzPara* para = from._GetPara();
    if (list == nullptr || para == nullptr || last == nullptr)
        return 0;
    int32_t count = 1;
    // From A to C in the list A, B, C the count goes 1, 2, 3; when last is the start paragraph the
    // loop does not run and the answer is 1.
    for (; para != last; ++count) {
        para = para->_GetNext();
        if (para == list->_GetHeadPara())
            return 0;
    }
    return count;
}

bool PlvWalkSpanParas(const CPlvListPos& from, int32_t count, const std::function<bool(CKwzPara*, int32_t)>& visit,
                      CKwzPara** last)
{
    CPlvList* list = from._GetList();
    CKwzPara* para = from._GetPara();
    if (list == nullptr || para == nullptr || count < 1)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) {
            para = para->_GetNext();
            if (para == list->_GetHeadPara())
                return false;
        }
        // Visits already made are not taken back when a later one fails.
        if (!visit(para, i))
            return false;
    }
    if (last != nullptr)
        *last = para;
    return true;
}
