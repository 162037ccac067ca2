// The editing controller's table of range-tag handlers, one per kind it edits.
#include <new>

#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvRangeTagShapeHandler.h"

namespace {

// The table entry of a kind; -1 for a kind without a handler.
int RangeTagEntry(uint32_t kind)
{
    switch (kind) {
        case 2: return 0;
        case 129: return 1;
        case 130: return 2;
        default: return -1;
    }
}

}  // namespace

CPlvRangeTagShapeHandler* CPlvMarker::_GetRangeTagShapeHandler(uint32_t kind)
{
    const int entry = RangeTagEntry(kind);
    if (entry < 0)
        return nullptr;
    std::unique_ptr<CPlvRangeTagShapeHandler>& handler = m_rangeTagHandlers[entry];
    if (handler == nullptr)
        handler.reset(new (std::nothrow) CPlvRangeTagShapeHandler(this, kind));
    return handler.get();
}
