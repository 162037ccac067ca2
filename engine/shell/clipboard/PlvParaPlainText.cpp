/*
 * Turns paragraphs into plain text by two routes. WritePara puts the heading first, then copies
 * the cells line by line when no control needs handling, or else hands over to WalkCells, which
 * acts on each cell's code. For inline objects WalkCells comes back to WriteList through
 * WriteCtrlLists, one depth further down, and PLVSCAN_MAX_DEPTH ends that recursion. Everything is
 * appended to the caller's string, and the form picks the line ends, the heading's first character
 * and the route.
 */
#include "engine/shell/clipboard/PlvParaPlainText.h"

#include <vector>

#include "engine/select/scan/CPlvNerveScan.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "foundation/CKwzStringW.h"

namespace {

// Heading kinds that put text in front of a paragraph (numbering, bullet, outline).
bool HasHeadingText(uint32_t type)
{
    return type >= 1 && type <= 3;
}

// Codes of inline objects whose text lists are written after the text before them.
bool IsListHolderCode(uint32_t cell)
{
    return cell == KWZ_CH_FIELDBEGIN || cell == KWZ_CH_SHAPEOBJ || cell == 15 || cell == 17;
}

class ParaWriter {
public:
    ParaWriter(PlvPlainTextForm form, std::wstring& out) : m_form(form), m_out(out) {}

    void WriteList(const CPlvList* list, int depth)
    {
        if (list == nullptr || depth > PLVSCAN_MAX_DEPTH)
            return;
        CKwzPara* head = list->_GetHeadPara();
        if (head == nullptr)
            return;
        // The walk ends at a null next or on coming back to the head, so a ring of paragraphs is
        // written once.
        CKwzPara* para = head;
        do {
            WritePara(list, para, depth);
            para = para->_GetNext();
        } while (para != nullptr && para != head);
    }

    void WritePara(const CPlvList* list, CKwzPara* para, int depth)
    {
        // A paragraph without cells writes nothing, not even its heading, and n - 1 further down
        // cannot wrap.
        const uint32_t n = para->_GetCharCount();
        if (n == 0)
            return;
        WriteHeading(list, para);
        const std::vector<uint32_t> bounds = LineBounds(*para, n);
        const uint32_t lines = bounds.empty() ? 0 : static_cast<uint32_t>(bounds.size() - 1);
        // The mask leaves out bit 0, so that bit alone does not count as a control.
        const bool hasCtrl = para->_CtrlExistMask(0xFFFFFFFEu) != 0;
        // Without controls, a paragraph of two lines is copied directly for Pasteboard and
        // TextFile but walked for TopicText. With no laid-out line the short path adds nothing,
        // while TopicText still gets its text from the walk.
        const bool shortPath = m_form == PlvPlainTextForm::TopicText ? !hasCtrl && lines == 1 : !hasCtrl;
        if (shortPath) {
            // Every line but the paragraph end cell, each closed by its line end.
            for (uint32_t line = 0; line < lines; ++line) {
                const uint32_t from = bounds[line];
                // Only the last bound equals n, so only the last line gives up a cell: with n = 8
                // and bounds {0, 5, 8} the lines copy cells 0 to 4 and 5 to 6.
                const uint32_t to = bounds[line + 1] < n ? bounds[line + 1] : n - 1;
                for (uint32_t i = from; i < to; ++i)
                    m_out.push_back(static_cast<wchar_t>(para->_GetChar(i)));
                m_out += lines > 1 ? LineBreak() : ParaEnd();
            }
            return;
        }
        WalkCells(para, bounds, lines, depth);
    }

private:
    // The end of a laid-out line inside a paragraph of several, and of a paragraph.
    const wchar_t* LineBreak() const { return m_form == PlvPlainTextForm::TextFile ? L"\r\n" : L"\r"; }
    const wchar_t* ParaEnd() const { return m_form == PlvPlainTextForm::TextFile ? L"\n" : L"\r"; }

    void WriteHeading(const CPlvList* list, CKwzPara* para)
    {
        const auto* shape = static_cast<CPlvPara*>(para)->_GetParaShape();
        if (shape == nullptr || !HasHeadingText(shape->_GetHeadingType()))
            return;
        CKwzStringW text;
        if (!shape->_GetHeadingText(list, static_cast<CPlvPara*>(para), text) || text.GetLength() == 0)
            return;
        const wchar_t first = text[0];
        // Only the first character is replaced: a pasteboard bullet U+F06C comes out as U+25CF,
        // followed by the space.
        m_out.push_back(m_form == PlvPlainTextForm::TopicText ? L'-' : PlvPasteboardBullet(first));
        m_out.append(static_cast<const wchar_t*>(text) + 1, static_cast<size_t>(text.GetLength() - 1));
        m_out.push_back(L' ');
    }

    // The start cell of every laid-out line and, last, one past the paragraph end cell.
    // A layout that names no usable line start counts as one line.
    static std::vector<uint32_t> LineBounds(const CKwzPara& para, uint32_t n)
    {
        const uint32_t lines = para._GetLineCount();
        if (lines == 0)
            return {};
        std::vector<uint32_t> bounds;
        bounds.reserve(lines + 1);
        for (uint32_t line = 0; line < lines; ++line) {
            const uint32_t start = line == 0 ? 0 : para._GetLineStart(line);
            // Starts must rise strictly and stay below n. One that does not discards the whole
            // layout: for n = 10 the starts 0, 6, 4 give {0, 10}.
            if (start >= n || (!bounds.empty() && start <= bounds.back()))
                return {0, n};
            bounds.push_back(start);
        }
        bounds.push_back(n);
        return bounds;
    }

    void WalkCells(CKwzPara* para, const std::vector<uint32_t>& bounds, uint32_t lines, int depth)
    {
        // Text waits here until a paragraph end or an inline object with a control, so that it
        // lands ahead of the object's lists.
        std::wstring buffer;
        uint32_t line = 0;
        const uint32_t n = para->_GetCharCount();
        for (uint32_t i = 0; i < n;) {
            const uint32_t cell = para->_GetChar(i);
            const uint32_t size = para->_GetCharSize(i);
            // A line break cell adds no character itself; it can only close a laid-out line
            // through the test below.
            if (cell >= 32 || cell == KWZ_CH_LINEBREAK) {
                if (cell >= 32)
                    buffer.push_back(static_cast<wchar_t>(cell));
                // The break follows the last cell of a line: with bounds {0, 5, 9} it comes after
                // cell 4 and line becomes 1. The last line is left to the paragraph end cell.
                if (lines > 1 && line + 1 < lines && i + 1 == bounds[line + 1]) {
                    buffer += LineBreak();
                    ++line;
                }
            } else if (cell == KWZ_CH_TAB) {
                buffer.push_back(L'\t');
            } else if (cell == KWZ_CH_PARAEND) {
                m_out += buffer;
                buffer.clear();
                m_out += ParaEnd();
            } else if (IsListHolderCode(cell)) {
                if (CPlvCtrl* ctrl = static_cast<CPlvPara*>(para)->_GetCtrl(i)) {
                    m_out += buffer;
                    buffer.clear();
                    WriteCtrlLists(ctrl, depth);
                }
            }
            // A code may span several cells, so the step is its size; a size of 0 counts as 1, or
            // the loop would not move on.
            i += size != 0 ? size : 1;
        }
        // Text with no paragraph end cell after it still goes out, without a line end.
        m_out += buffer;
    }

    void WriteCtrlLists(CPlvCtrl* ctrl, int depth)
    {
        CPlvList* list = ctrl->_GetFirstList(0);
        // Tested before the line end is written, so an object without lists, or one nested too
        // deep, does not split the text around it.
        if (list == nullptr || depth + 1 > PLVSCAN_MAX_DEPTH)
            return;
        m_out += ParaEnd();
        for (; list != nullptr; list = ctrl->_GetNextList(list, 0))
            WriteList(list, depth + 1);
    }

    PlvPlainTextForm m_form;
    std::wstring& m_out;
};

// The bullets of the symbol fonts, in their private-use code points, and the Unicode
// characters that look like them.
struct BulletGlyph {
    wchar_t symbol;
    wchar_t unicode;
};
constexpr BulletGlyph kBulletGlyphs[] = {
    {0xF046, 0x261E}, {0xF06C, 0x25CF}, {0xF09F, 0x25CF}, {0xF0FC, 0x25CF}, {0xF06E, 0x25A0},
    {0xF0A7, 0x25A0}, {0xF06F, 0x25A1}, {0xF0FE, 0x25A1}, {0xF075, 0x25C6}, {0xF077, 0x25C6},
    {0xF076, 0x2605}, {0xF0AB, 0x2605}, {0xF0A1, 0x25CB}, {0xF0A4, 0x25CB},
};

}  // namespace

wchar_t PlvPasteboardBullet(wchar_t ch)
{
    for (const BulletGlyph& glyph : kBulletGlyphs)
        if (glyph.symbol == ch)
            return glyph.unicode;
    // A character outside the table, such as the digit of a number, passes unchanged.
    return ch;
}

void PlvAppendParaPlainText(const CPlvList* list, CKwzPara* para, PlvPlainTextForm form, std::wstring& out)
{
    if (para != nullptr)
        ParaWriter(form, out).WritePara(list, para, 0);
}

void PlvAppendListPlainText(const CPlvList* list, PlvPlainTextForm form, std::wstring& out)
{
    ParaWriter(form, out).WriteList(list, 0);
}
