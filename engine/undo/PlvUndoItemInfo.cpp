// The process-wide list of undo item kinds.
#include "engine/undo/PLVUNDOITEMINFO.h"

namespace {

PLVUNDOITEMINFO*& Head()
{
    static PLVUNDOITEMINFO* head = nullptr;
    return head;
}

}  // namespace

void PlvRegisterUndoItemInfo(PLVUNDOITEMINFO* info)
{
    if (info == nullptr)
        return;
    // Linking a listed record again would close a ring: with B before A, registering A once more
    // would make A point to B, and a search for an unknown type would never end.
    for (PLVUNDOITEMINFO* at = Head(); at != nullptr; at = at->next)
        if (at == info)
            return;
    info->next = Head();
    Head() = info;
}

PLVUNDOITEMINFO* PlvFindUndoItemInfo(uint32_t type)
{
    for (PLVUNDOITEMINFO* at = Head(); at != nullptr; at = at->next)
        if (at->type == type)
            return at;
    return nullptr;
}
