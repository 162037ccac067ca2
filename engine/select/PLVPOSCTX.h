// The position context of a scan: where the page or text being scanned lies in absolute
// map coordinates.
#pragma once

#include <cstdint>

#include "engine/model/CPlvNerve.h"
#include "foundation/CKwzRect.h"

struct PLVPOSCTX {
    bool m_vertical = false;  // vertical text
    CKwzPoint m_origin{0, 0};
    int32_t m_pageNo = 0;
    CKwzSize m_pageSize{0, 0};
    CPlvNerve* m_nerve = nullptr;

    // Fills the context for a page of a branch container's map whose printable area
    // starts at origin. Both reserved arguments are 0.
    void _SetNerve(const CKwzPoint& origin, CPlvNerve* nerve, int32_t pageNo, int32_t, int32_t)
    {
        m_vertical = false;
        m_origin = origin;
        m_pageNo = pageNo;
        m_nerve = nerve;
        int32_t width = 0;
        int32_t height = 0;
        int32_t margins[4] = {};
        if (nerve != nullptr)
            nerve->_GetPageInfo(pageNo, &width, &height, margins);
        m_pageSize = CKwzSize(width, height);
    }
};
