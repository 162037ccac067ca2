// The base of the pagination contexts through which a caller of the formatter says what
// paper a text list is laid out on: the owning branch container, the list, and the
// formatter's validation context for the run. Each context kind overrides only what it
// fixes; the rest comes from the list itself.
#pragma once

#include <cstdint>

#include "engine/format/IPlvValidateCtx.h"
#include "engine/text/list/CPlvList.h"

class CPlvNerve;

// Kind bit of a list whose text may run onto further pages.
inline constexpr uint32_t PLVPGNCTX_PAGINATED_KIND = 0x10;

class CPlvUserPgnCtx {
public:
    CPlvUserPgnCtx(CPlvNerve* nerve, CPlvList* list) : m_pNerve(nerve), m_pList(list) {}
    CPlvUserPgnCtx(const CPlvUserPgnCtx&) = delete;
    CPlvUserPgnCtx& operator=(const CPlvUserPgnCtx&) = delete;
    virtual ~CPlvUserPgnCtx() = default;

    // The content width and height of a page and, when margins is not null, its four
    // margins (left, right, top, bottom). The base asks the list.
    virtual bool _GetPaperInfo(int32_t page, int32_t* width, int32_t* height, int32_t* margins)
    {
        int32_t own[4] = {};
        return m_pList->_GetPaperInfo(page, width, height, margins != nullptr ? margins : own);
    }
    // Whether x lies left of the page's right edge, or of the paper's unless strict.
    virtual bool _CheckHorzLimit(int32_t x, bool strict) const
    {
        const int64_t limit =
            int64_t{_GetHorzLimit()} + (strict || !m_pValidateCtx ? 0 : m_pValidateCtx->_GetPageMargin(1));
        return x < limit;
    }
    // The widest the text may run: the page width.
    virtual int32_t _GetHorzLimit() const { return m_pValidateCtx ? m_pValidateCtx->_GetPageWidth() : 0; }
    // Whether y still lies on the page (the flag is for the kinds that need it).
    virtual bool _CheckVertLimit(int32_t y, bool) const { return y < _GetVertLimit(); }
    // The lowest the text may run: the page height.
    virtual int32_t _GetVertLimit() const { return m_pValidateCtx ? m_pValidateCtx->_GetPageHeight() : 0; }
    // Whether the text may continue on another page (the page is for the kinds that
    // need it).
    virtual bool _IsMorePagePossible(int32_t) const { return m_pList->_IsListAble(PLVPGNCTX_PAGINATED_KIND) != 0; }
    // Room for a kind's own answer; the formatter asks nothing of them.
    virtual int32_t _GetReserved() const { return -1; }
    virtual void _Notify() {}
    // The widest a line segment may be; -1 for no limit.
    virtual int32_t _GetUserValue() const { return -1; }
    // Whether the lines keep the positions they were given instead of being refitted.
    virtual bool _IsFixedLayout() const { return false; }

    CPlvNerve* _GetNerve() const { return m_pNerve; }
    CPlvList* _GetList() const { return m_pList; }
    // The formatter's page and column, which the base answers read; set before each run.
    IPlvValidateCtx* _GetValidateCtx() const { return m_pValidateCtx; }
    void _SetValidateCtx(IPlvValidateCtx* ctx) { m_pValidateCtx = ctx; }

private:
    CPlvNerve* m_pNerve;
    CPlvList* m_pList;
    IPlvValidateCtx* m_pValidateCtx = nullptr;
};
