// The editing controller's table of range-tag handlers, one per kind it edits.
#include <algorithm>
#include <iterator>
#include <new>

#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvRangeTagShapeHandler.h"
#include "engine/text/char/CPlvRangeTagShapeCtx.h"

namespace {

// The range-tag kinds the controller keeps a handler for, in the order of its table.
constexpr uint32_t kHandledKinds[] = {2, PLV_RANGETAG_KIND129, 130};

// The table entry of a kind; -1 for a kind without a handler.
int RangeTagEntry(uint32_t kind)
{
    const auto* found = std::find(std::begin(kHandledKinds), std::end(kHandledKinds), kind);
    return found != std::end(kHandledKinds) ? static_cast<int>(found - std::begin(kHandledKinds)) : -1;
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
