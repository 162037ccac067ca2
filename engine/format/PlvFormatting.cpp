/*
 * Runs the page loop over a list or a branch container and turns requests for a page or paragraph
 * into the flags and target of such a run. PlvDoListFormatting and PlvNerveFormatting check for
 * due work, bind a formatter and call RunPages; the two paginate entries update the root's link
 * and then go through them or PlvMapFormatting. Formatters outlive a run and keep their fields, so
 * the list or container and the request are bound again before the loop starts.
 */
#include "engine/format/PlvFormatting.h"

#include "engine/format/PlvListFormatting.h"
#include "engine/format/PlvPaginateTo.h"
#include "engine/format/PlvPosValidate.h"
#include "engine/layout/PlvMapFormatting.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/select/PlvListPosValidate.h"
#include "engine/select/PlvNervePosValidate.h"
#include "engine/select/caret/PlvMapPosValidate.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvUserPgnCtx.h"
#include "engine/text/para/CKwzPara.h"

namespace {

// Binds the caller's request to the formatter for the run.
void BindRequest(CPlvFormatter* formatter, uint32_t flags, uint32_t target, CPlvUserPgnCtx* ctx, const void* breaks)
{
    // Each request field is overwritten, also with null, or a reused formatter would carry the
    // context, target or breaks of its last run into this one.
    formatter->m_userPgnCtx = ctx;
    if (ctx != nullptr)
        ctx->_SetValidateCtx(formatter);
    formatter->m_requestFlags = flags;
    formatter->m_target = target;
    formatter->m_pageBreaks = const_cast<void*>(breaks);
}

// The page loop on the formatter's bound list.
int8_t RunPages(CPlvFormatter* formatter, bool fromCache)
{
    formatter->m_fromCache = fromCache;
    // The loop runs only when preparation answers 0; any other value is returned as the answer of
    // the whole run.
    int answer = formatter->_PrepareFormatting();
    if (answer == 0) {
        answer = formatter->_Paginate(fromCache);
        if (fromCache)
            formatter->_InvalidateShapeLists(0, static_cast<int32_t>(formatter->m_pageIndex));
    }
    return static_cast<int8_t>(answer);
}

int32_t ListFormatterSlot(CPlvList* list, uint32_t mode, int32_t first, CPlvUserPgnCtx* ctx, void* breaks)
{
    // The cast keeps the bits, so a first of -1 arrives as the target 0xFFFFFFFF.
    return PlvDoListFormatting(list, mode, static_cast<uint32_t>(first), ctx, breaks);
}

bool ListPaginatorSlot(CPlvList* list, int32_t page, CKwzPara* para, void* breaks, int32_t flag1, int32_t flag2)
{
    // Comparing with 0 before narrowing matters: a flag of 256 cast straight to int8_t would
    // become 0.
    return PlvDoPaginateTo(list, static_cast<uint32_t>(page), para, breaks, static_cast<int8_t>(flag1 != 0),
                           static_cast<int8_t>(flag2 != 0));
}

bool NervePaginatorSlot(CPlvNerve* nerve, int32_t page, CKwzPara* para, void* breaks, int32_t flag1, int32_t flag2)
{
    return PlvNervePaginateTo(nerve, static_cast<uint32_t>(page), para, breaks, static_cast<int8_t>(flag1 != 0),
                              static_cast<int8_t>(flag2 != 0));
}

void ReleaseFormatters()
{
    PlvFormatterCache::_Release(nullptr);
}

}  // namespace

int8_t PlvDoListFormatting(CPlvList* list, uint32_t flags, uint32_t target, CPlvUserPgnCtx* ctx, const void* breaks)
{
    // The link is brought up to date before the list is asked whether work is due, and a list that
    // cannot do so fails at once.
    if (list == nullptr || !list->_UpdateSecDefLink())
        return PLVPAGE_FAILED;
    if (!list->_UpdateRequired())
        return PLVPAGE_END;
    // Answered before a formatter is borrowed or bound, so asking starts no layout.
    if ((flags & PLVREQ_ASK_ONLY) != 0)
        return PLVPAGE_FAILED;
    CPlvFormatter* formatter = PlvFormatterCache::_Get();
    if (formatter == nullptr)
        return PLVPAGE_FAILED;
    CPlvList* previous = formatter->_GetList();
    formatter->_SetList(list);
    // Always the list's own container: a cached formatter still names the container of
    // its last run, which may belong to another map or be gone.
    formatter->_SetNerve(list->_GetTopLevelNerve());
    BindRequest(formatter, flags, target, ctx, breaks);
    const int8_t answer = RunPages(formatter, true);
    // A formatter that had no list before goes back still bound to this one; the next list run
    // replaces it.
    if (previous != nullptr)
        formatter->_SetList(previous);
    PlvFormatterCache::_Release(formatter);
    return answer;
}

int8_t PlvNerveFormatting(CPlvNerve* nerve, uint32_t flags, uint32_t target, CPlvUserPgnCtx* ctx, const void* breaks)
{
    if (nerve == nullptr)
        return PLVPAGE_FAILED;
    if (!nerve->_UpdateRequired())
        return PLVPAGE_END;
    if ((flags & PLVREQ_ASK_ONLY) != 0)
        return PLVPAGE_FAILED;
    CPlvFormatter* formatter = nullptr;
    bool fromCache = false;
    if (nerve->_IsRootNerve()) {
        // A sheet of another class leaves the formatter null, and the run fails at the test below.
        auto* sheet = dynamic_cast<CPlvSheet*>(nerve->_GetSheet());
        formatter = sheet != nullptr ? sheet->_GetFormatter() : nullptr;
    } else {
        formatter = PlvFormatterCache::_Get();
        fromCache = true;
    }
    // A sheet's formatter serves one run at a time.
    if (formatter == nullptr || formatter->m_running)
        return PLVPAGE_FAILED;
    CPlvNerve* previous = formatter->m_nerve;
    formatter->_SetNerve(nerve);
    BindRequest(formatter, flags, target, ctx, breaks);
    const int8_t answer = RunPages(formatter, fromCache);
    // Only a borrowed formatter gets its earlier container back and returns to the cache; the
    // sheet's own stays bound to this one.
    if (fromCache) {
        formatter->_SetNerve(previous);
        PlvFormatterCache::_Release(formatter);
    }
    return answer;
}

bool PlvDoPaginateTo(CPlvList* list, uint32_t page, CKwzPara* para, const void* breaks, int8_t first, int8_t second)
{
    CPlvRootNerve* root = list != nullptr ? list->_GetRootNerve() : nullptr;
    if (root == nullptr)
        return false;
    root->_UpdateLink();
    // A paragraph takes precedence over breaks, and breaks over the page. The paragraph's number
    // becomes the target with flags 0 or 1, where a page target goes with 2 or 3.
    if (para != nullptr)
        return PlvDoListFormatting(list, first != 0 ? 1 : 0, para->_GetParaNum(), nullptr, nullptr) != -1;
    if (breaks != nullptr)
        return PlvDoListFormatting(list, 0x22, 0, nullptr, breaks) != -1;
    // With first set the flags are 3, otherwise 2. The second argument counts only on this path;
    // the paragraph and breaks paths ignore it.
    const uint32_t flags = (first != 0 ? 3u : 2u) | (second != 0 ? PLVREQ_ASK_ONLY : 0u);
    if (PlvDoListFormatting(list, flags, page, nullptr, nullptr) == -1)
        return false;
    // The text may end before the page asked for: with 3 column records page 2 is found and page 3
    // is not. PLVTARGET_NONE names no page, so a run that did not fail is enough.
    return page == PLVTARGET_NONE || page < list->_GetColDesCount();
}

bool PlvNervePaginateTo(CPlvNerve* nerve, uint32_t page, CKwzPara* para, const void* breaks, int8_t first,
                        int8_t second)
{
    CPlvRootNerve* root = nerve != nullptr ? nerve->_GetRootNerve() : nullptr;
    if (root == nullptr)
        return false;
    root->_UpdateLink();
    if (para != nullptr)
        return PlvNerveFormatting(nerve, first != 0 ? 1 : 0, para->_GetParaNum(), nullptr, nullptr) != -1;
    if (breaks != nullptr)
        return PlvNerveFormatting(nerve, 2, 0, nullptr, breaks) != -1;
    const uint32_t flags = (first != 0 ? 3u : 2u) | (second != 0 ? PLVREQ_ASK_ONLY : 0u);
    // A page target runs through the map layout, while a paragraph or breaks format this container
    // directly. Success here means only that the answer was not -1; the page is not compared with
    // a count.
    return PlvMapFormatting(nerve, flags, nullptr, static_cast<int32_t>(page), nullptr, nullptr) != -1;
}

void PlvInstallFormatting()
{
    // The list and container slots take adapters, because their signed and non-const parameters
    // differ from those of the entries; the position validators are installed directly.
    PlvListFormatter::Install(&ListFormatterSlot);
    PlvListPaginator::Install(&ListPaginatorSlot);
    PlvListPosValidator::Install(&PlvDoListPosValidate);
    PlvNervePosValidator::Install(&PlvDoNervePosValidate);
    PlvMapPosValidator::Install(&PlvDoMapPosValidate);
    PlvNervePaginator::Install(&NervePaginatorSlot);
    PlvEngineExitProc::Install(&ReleaseFormatters);
}
