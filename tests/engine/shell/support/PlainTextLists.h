// Helpers that give a test list's paragraphs laid-out lines and eight-cell controls, for
// the plain-text writer's tests and fuzz target.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/measure/CKwzLineSegBuf.h"
#include "engine/text/para/CKwzPara.h"

// Lays the paragraph out as complete lines starting at the given cells.
inline void LayOutLines(CKwzPara* para, const std::vector<uint32_t>& starts)
{
    para->_SetLineSegCount(static_cast<uint32_t>(starts.size()));
    para->_SetLineCount(static_cast<uint32_t>(starts.size()));
    for (uint32_t line = 0; line < starts.size(); ++line) {
        CKwzLineSegBuf* seg = para->_GetLineSegBuf(line);
        seg->_SetTextPos(starts[line]);
        seg->_SetLineBegin(true);
        seg->_SetLineEnd(true);
    }
    para->_SetInvalidPos(KWZ_LAYOUT_COMPLETE);
}

// Puts an eight-cell control of the code before the paragraph end; false when the
// cells cannot be made.
inline bool AppendCtrlCell(CPlvList& list, CKwzPara* para, uint32_t code)
{
    const uint32_t at = para->_GetCharCount() - 1;
    if (!list._InsertTextBuf(para, at, KWZ_CTRL_CHAR_UNITS))
        return false;
    list._WriteCtrlCh(nullptr, para, at, code, nullptr, 0);
    return true;
}
