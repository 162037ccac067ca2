// The entry through which the text model asks for a paginated list to be laid out up
// to a page. The paginator lives in the formatter above the text model and installs
// itself here when the engine starts; until one is installed nothing is paginated and
// callers work with the pages already laid out.
#pragma once

#include <cstdint>

#include "foundation/KwzSlot.h"

class CKwzPara;
class CPlvList;
class CPlvNerve;

// (list, page, paragraph or null, break array or null, flag, flag); false when the
// pages could not be laid out.
using PLVLISTPAGINATOR = bool (*)(CPlvList* list, int32_t page, CKwzPara* para, void* breaks, int32_t flag1,
                                  int32_t flag2);

// The installed paginator; null before the engine installs one and after it leaves.
struct PlvListPaginator : KwzSlot<PLVLISTPAGINATOR, PlvListPaginator> {};

// Paginates the list up to the page. False without a list or a paginator.
inline bool PlvPaginateTo(CPlvList* list, int32_t page, CKwzPara* para, void* breaks, int32_t flag1, int32_t flag2)
{
    PLVLISTPAGINATOR paginator = PlvListPaginator::Get();
    if (list == nullptr || paginator == nullptr)
        return false;
    return paginator(list, page, para, breaks, flag1, flag2);
}

// The same for a branch container and its map, laid out through its root.
using PLVNERVEPAGINATOR = bool (*)(CPlvNerve* nerve, int32_t page, CKwzPara* para, void* breaks, int32_t flag1,
                                   int32_t flag2);

struct PlvNervePaginator : KwzSlot<PLVNERVEPAGINATOR, PlvNervePaginator> {};

// Paginates the branch container's map up to the page (-1: all). False without a
// container or a paginator.
inline bool PlvPaginateTo(CPlvNerve* nerve, int32_t page, CKwzPara* para, void* breaks, int32_t flag1, int32_t flag2)
{
    PLVNERVEPAGINATOR paginator = PlvNervePaginator::Get();
    if (nerve == nullptr || paginator == nullptr)
        return false;
    return paginator(nerve, page, para, breaks, flag1, flag2);
}
