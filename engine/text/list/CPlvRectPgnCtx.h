// The pagination contexts of the list kinds: each hands the formatter a fixed paper
// rectangle instead of the list's own paper, and the limits its owner lays it out with.
#pragma once

#include <cstdint>

#include "engine/text/list/CPlvUserPgnCtx.h"

// What an owner that sizes itself to its text last laid the text out with (the paper
// and limits of its rectangle context), and the text's extent it then measured.
struct PLVOWNERLAYOUT {
    bool m_bKnown = false;
    int32_t m_nPaperWidth = 0;
    int32_t m_nPaperHeight = 0;
    int32_t m_nLimit = -1;
    bool m_bFixedLayout = false;
    int32_t m_nTextXS = 0;
    int32_t m_nTextYS = 0;
};

// Paper of a given size with the caller's margins (left, right, top, bottom), a limit
// on the width of line segments and a fixed-layout flag.
class CPlvRectPgnCtx : public CPlvUserPgnCtx {
public:
    CPlvRectPgnCtx(CPlvNerve* nerve, CPlvList* list, int32_t width, int32_t height, const int16_t* margins,
                   int32_t limit, bool fixedLayout)
        : CPlvUserPgnCtx(nerve, list),
          m_nWidth(width),
          m_nHeight(height),
          m_pMargins(margins),
          m_nLimit(limit),
          m_bFixedLayout(fixedLayout)
    {
    }

    bool _GetPaperInfo(int32_t, int32_t* width, int32_t* height, int32_t* margins) override
    {
        *width = m_nWidth;
        *height = m_nHeight;
        if (margins != nullptr)
            for (int i = 0; i < 4; ++i)
                margins[i] = m_pMargins != nullptr ? m_pMargins[i] : 0;
        return true;
    }
    int32_t _GetUserValue() const override { return m_nLimit; }
    bool _IsFixedLayout() const override { return m_bFixedLayout; }

private:
    int32_t m_nWidth;
    int32_t m_nHeight;
    const int16_t* m_pMargins;
    int32_t m_nLimit;
    bool m_bFixedLayout;
};

// The paper of a note: as the rectangle context, never with a fixed layout.
class CPlvNotePgnCtx : public CPlvRectPgnCtx {
public:
    CPlvNotePgnCtx(CPlvNerve* nerve, CPlvList* list, int32_t width, int32_t height, const int16_t* margins,
                   int32_t limit)
        : CPlvRectPgnCtx(nerve, list, width, height, margins, limit, false)
    {
    }
};

// One page of a note's text in the page formatter: the free area, without margins.
class CPlvSomaNoteTextPgnCtx : public CPlvRectPgnCtx {
public:
    CPlvSomaNoteTextPgnCtx(CPlvNerve* nerve, CPlvList* list, int32_t width, int32_t height)
        : CPlvRectPgnCtx(nerve, list, width, height, nullptr, -1, false)
    {
    }
};
