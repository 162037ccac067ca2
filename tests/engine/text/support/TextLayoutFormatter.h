// A formatter for the tests of text owners: it lays every paragraph out as one line of
// 100 units per character (at most the paper's width) and 1000 units high, fills the
// list's first column descriptor with that text and records what it was asked.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/format/PlvListFormatting.h"
#include "engine/text/coldef/CPlvColDes1.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvUserPgnCtx.h"
#include "engine/text/para/CKwzPara.h"

// Constructing one installs the static Format as the list formatter, and s_current leads from that
// plain function back to the object whose calls it fills. Keep one instance alive at a time, since
// every constructor overwrites that single pointer and every destructor clears it.
class TextLayoutFormatter {
public:
    static constexpr int32_t kCharWidth = 100;
    static constexpr int32_t kLineHeight = 1000;

    struct Call {
        int32_t width;
        int32_t limit;
        bool fixed;
    };

    TextLayoutFormatter() : m_installed(&Format) { s_current = this; }
    ~TextLayoutFormatter() { s_current = nullptr; }
    TextLayoutFormatter(const TextLayoutFormatter&) = delete;
    TextLayoutFormatter& operator=(const TextLayoutFormatter&) = delete;

    std::vector<Call> calls;

private:
    static int32_t Format(CPlvList* list, uint32_t, int32_t first, CPlvUserPgnCtx* ctx, void*)
    {
        int32_t width = 0;
        int32_t height = 0;
        int32_t margins[4] = {};
        ctx->_GetPaperInfo(first, &width, &height, margins);
        s_current->calls.push_back({width, ctx->_GetUserValue(), ctx->_IsFixedLayout()});
        if (list->_GetColDesCount() == 0)
            list->_SetColDesCount(1);
        list->_SetUpdateFlags(0);
        list->_SetInvalidPage(false);
        auto* des = dynamic_cast<CPlvColDes1*>(list->_GetColDes(0));
        CKwzPara* head = list->_GetHeadPara();
        // Without such a descriptor or a head paragraph nothing is laid out, yet the call is
        // already recorded and the result is the same 2.
        if (des == nullptr || head == nullptr)
            return 2;
        int32_t lines = 0;
        CKwzPara* para = head;
        // The paragraphs form a ring, so the walk ends on coming back to the head; testing last
        // gives a lone paragraph its line too.
        do {
            para->_SetLineSegCount(1);
            para->_SetLineCount(1);
            CKwzLineSegBuf* seg = para->_GetLineSegBuf(0);
            seg->_SetTextPos(0);
            seg->_SetVertPos(lines * kLineHeight);
            seg->_SetHorzPos(0);
            // One character of the count takes no width: a count of 6 gives 500, or 300 on paper
            // 300 wide.
            seg->_SetHorzSize(std::min<int32_t>(static_cast<int32_t>(para->_GetCharCount() - 1) * kCharWidth, width));
            seg->_SetLineBegin(true);
            seg->_SetLineEnd(true);
            ++lines;
            para = para->_GetNext();
        } while (para != head);
        PLVCOLLO& column = des->_GetColLayout(0, 0);
        column.m_start._Set(head, 0);
        // In a ring the paragraph before the head is the last one, so the column ends after its
        // characters.
        CKwzPara* last = head->_GetPrev();
        column.m_end._Set(last, last->_GetCharCount());
        column.m_nExtent = lines * kLineHeight;
        return 2;
    }

    static inline TextLayoutFormatter* s_current = nullptr;
    PlvListFormatter::Scoped m_installed;
};
