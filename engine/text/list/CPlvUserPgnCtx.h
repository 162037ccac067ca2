// The base of the pagination contexts through which a caller of the formatter says what
// paper a text list is laid out on: the owning branch container, the list, and the
// formatter's validation context for the run. Each context kind overrides only what it
// fixes; the rest comes from the list itself.
#pragma once

#include <cstdint>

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
    // Whether the text may continue on another page.
    virtual bool _IsMorePagePossible() const { return m_pList->_IsListAble(PLVPGNCTX_PAGINATED_KIND) != 0; }
    // The widest a line segment may be; -1 for no limit.
    virtual int32_t _GetUserValue() const { return -1; }
    // Whether the lines keep the positions they were given instead of being refitted.
    virtual bool _IsFixedLayout() const { return false; }

    CPlvNerve* _GetNerve() const { return m_pNerve; }
    CPlvList* _GetList() const { return m_pList; }
    void* _GetValidateCtx() const { return m_pValidateCtx; }
    void _SetValidateCtx(void* ctx) { m_pValidateCtx = ctx; }

private:
    CPlvNerve* m_pNerve;
    CPlvList* m_pList;
    void* m_pValidateCtx = nullptr;
};
