// A text list with real paragraphs measured by the scripted calligraphy (100 units a
// character, 200 for 'W'), and a formatter bound to it that breaks a paragraph into
// lines in a column of a given width; the lines come back as their texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format/CPlvFormatter.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvRectPgnCtx.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "tests/engine/format/support/FormatList.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

class FormatFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(services._IsReady()); }

    // One paragraph of the text; '\t' a tab, '~' a soft hyphen, '\n' a line break.
    CPlvPara* Para(const std::wstring& text)
    {
        list._ReleaseList(nullptr);
        list._Init(nullptr, &owner);
        auto* para = static_cast<CPlvPara*>(list._GetHeadPara());
        for (wchar_t ch : text) {
            const uint32_t at = para->_GetCharCount() - 1;
            if (ch == L'\t') {
                list._InsertTextBuf(para, at, KWZ_CTRL_CHAR_UNITS);
                list._WriteCtrlCh(nullptr, para, at, KWZ_CH_TAB, nullptr, 0);
            } else {
                // Cells, not plain text: a soft hyphen is a control code.
                const uint32_t cell = ch == L'~'    ? uint32_t{KWZ_CH_HYPHEN}
                                      : ch == L'\n' ? uint32_t{KWZ_CH_LINEBREAK}
                                                    : static_cast<uint32_t>(ch);
                para->_InsertText(at, 1, &cell, false);
            }
        }
        return para;
    }
    // Gives the paragraph a shape made by the caller from the default one.
    template <typename Change>
    void Shape(CPlvPara* para, Change change)
    {
        CPlvParaShape shape;
        shape._Init(0);
        change(shape);
        ASSERT_TRUE(para->_SetParaShape(shape));
    }
    // Breaks the whole paragraph in a column [0, width), the lines stacked by their
    // bands. Like the start of a run, it empties the formatter's advance cache: the cache
    // knows a paragraph by its address, and Para() frees the last paragraph, so a new
    // one at the same address would otherwise be measured with the old one's advances.
    void Break(CPlvPara* para, int32_t width)
    {
        para->_SetInvalidPos(0);
        para->_SetLineCount(1);
        formatter._InitSession(nullptr, &list);
        formatter.m_widthCtx._Clear();
        formatter._InitSection(para);
        formatter._SetColumn(0, width);
        formatter.m_textHeight = 0;
        for (uint32_t line = 0; !para->_IsLayoutComplete() && line < 10000; ++line) {
            ASSERT_TRUE(formatter._FormatLine(para, line, false));
            formatter.m_textHeight += para->_GetLineSeg(line)->_GetVertSize();
        }
    }
    // The advance and the running position (from the segment's start) of a cell.
    static std::pair<int32_t, int32_t> At(const CPlvPara* para, uint32_t index)
    {
        return {para->_GetDxDtBuf(0, index), para->_GetDxDtBuf(1, index)};
    }
    // The text of every line, segments joined by '|'; controls as '<n>'.
    static std::vector<std::wstring> Lines(const CPlvPara* para)
    {
        std::vector<std::wstring> lines;
        for (uint32_t line = 0; line < para->_GetLineCount(); ++line) {
            std::wstring text;
            const CPlvLineSegBuf* first = para->_GetLineSeg(line);
            const uint32_t index = para->_GetLineSegIndex(first);
            const uint32_t count = para->_GetLineSegCountOfLine(first);
            for (uint32_t s = 0; s < count; ++s) {
                const CPlvLineSegBuf* seg = para->_GetLineSegBuf(index + s);
                if (s > 0)
                    text += L'|';
                for (uint32_t i = seg->_GetTextPos(); i < para->_GetLineSegEnd(seg); i = para->_GetNextPos(i)) {
                    const uint32_t ch = para->_GetChar(i);
                    if (ch == KWZ_CH_PARAEND)
                        continue;
                    text += ch < 32 ? L"<" + std::to_wstring(ch) + L">" : std::wstring(1, static_cast<wchar_t>(ch));
                }
            }
            lines.push_back(text);
        }
        return lines;
    }

    ParaShapeEnv env;
    ScriptedDesigner designer;
    PresentServices services{&designer};
    TestOwner owner;
    FormatList list;
    CPlvFormatter formatter;
};
