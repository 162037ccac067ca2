// A list's text as the editing tests write and read it: '|' between paragraphs,
// characters as themselves, a tab as '\t' and any other control as '#'.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CPlvPara.h"

// Writes the text into the list's empty paragraph, unrecorded ('|' ends a paragraph).
inline void WriteListText(CPlvList* list, const std::wstring& text)
{
    CKwzPara* para = list->_GetHeadPara();
    for (wchar_t ch : text) {
        if (ch == L'|') {
            ASSERT_TRUE(list->_SplitPara(para, para->_GetCharCount() - 1));
            para = para->_GetNext();
        } else if (ch == L'\t') {
            // A tab is a control of its own, which plain text never makes.
            const uint32_t at = para->_GetCharCount() - 1;
            ASSERT_TRUE(list->_InsertTextBuf(para, at, KWZ_CTRL_CHAR_UNITS));
            list->_WriteCtrlCh(nullptr, para, at, KWZ_CH_TAB, nullptr, 0);
        } else {
            ASSERT_TRUE(para->_InsertText(para->_GetCharCount() - 1, 1, &ch, false));
        }
    }
}

// The list's paragraph n, counted from its head.
inline CPlvPara* NthPara(const CPlvList* list, uint32_t n)
{
    CKwzPara* para = list->_GetHeadPara();
    for (uint32_t k = 0; k < n; ++k)
        para = para->_GetNext();
    return static_cast<CPlvPara*>(para);
}

// The position as "paragraph:index" in the list.
inline std::string ListPosText(const CPlvListPos* pos, const CPlvList* list)
{
    CKwzPara* p = list->_GetHeadPara();
    for (uint32_t n = 0; n < list->_GetParaCount(); ++n, p = p->_GetNext())
        if (p == pos->_GetPara())
            return std::to_string(n) + ":" + std::to_string(pos->_GetPos());
    return "not in the list";
}

inline std::wstring ListText(const CPlvList* list)
{
    std::wstring text;
    CKwzPara* para = list->_GetHeadPara();
    do {
        if (para != list->_GetHeadPara())
            text += L'|';
        for (uint32_t i = 0; i + 1 < para->_GetCharCount(); i = static_cast<CPlvPara*>(para)->_GetNextPos(i)) {
            const uint32_t ch = para->_GetChar(i);
            text += ch >= 32 ? static_cast<wchar_t>(ch) : (ch == KWZ_CH_TAB ? L'\t' : L'#');
        }
        para = para->_GetNext();
    } while (para != list->_GetHeadPara());
    return text;
}
