// The entries through which the engine formats text: a list, the lists of a branch
// container, or pagination up to a page or a paragraph. Each decides whether work is
// due, borrows a formatter (a sheet's root containers use the sheet's own), binds it,
// runs the page loop and gives it back. Answers: 1 nothing due or laid out to the end,
// 2 stopped at the target, 3 a line did not fit at the top of the first column, -1
// failure (also when only asking and work is due).
#pragma once

#include <cstdint>

#include "engine/format/CPlvCtxCache.h"
#include "engine/format/CPlvFormatter.h"

class CKwzPara;
class CPlvList;
class CPlvNerve;
class CPlvUserPgnCtx;

// The formatters text runs borrow.
using PlvFormatterCache = CPlvCtxCache<CPlvFormatter, 5>;

// The page-break array is kept for the run but read by no step.
int8_t PlvDoListFormatting(CPlvList* list, uint32_t flags, uint32_t target, CPlvUserPgnCtx* ctx, const void* breaks);
int8_t PlvNerveFormatting(CPlvNerve* nerve, uint32_t flags, uint32_t target, CPlvUserPgnCtx* ctx, const void* breaks);

// Paginates the list up to the page (-1: to the end) or, with a paragraph, up to that
// paragraph. False when the run failed, or when a page was asked and the list has no
// such page.
bool PlvDoPaginateTo(CPlvList* list, uint32_t page, CKwzPara* para, const void* breaks, int8_t first, int8_t second);
// The same for a branch container, through its root's map layout.
bool PlvNervePaginateTo(CPlvNerve* nerve, uint32_t page, CKwzPara* para, const void* breaks, int8_t first,
                        int8_t second);

// Installs the entries into the text model's slots and the release of the cached
// formatters into the engine's exit; called when the engine starts.
void PlvInstallFormatting();
