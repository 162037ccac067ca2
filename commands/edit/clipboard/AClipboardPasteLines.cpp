// The outline paste of AClipboardPaste: the clipboard sheet's text read line by line,
// each line a new topic at the level its leading tabs give.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/clipboard/AClipboardPaste.h"
#include "commands/edit/clipboard/PlvPasteCores.h"
#include "commands/edit/text/CPlvExchangeText.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/PlvTopicDepth.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/undo/IPlvUndoManager.h"

namespace {

// The plain text of a line's cells: characters and tabs, and the text of an inline object
// that holds some, each of its paragraphs after a line feed, so that the title keeps it as
// paragraphs of its own; other controls give nothing.
void AppendPlainText(CKwzPara* para, uint32_t from, uint32_t to, std::wstring& line)
{
    for (uint32_t i = from; i < to; i += KwzCellGroupSize(para->_GetChar(i))) {
        const uint32_t cell = para->_GetChar(i);
        if (cell >= 32 || cell == KWZ_CH_TAB)
            line += static_cast<wchar_t>(cell);
        else
            CPlvExchangeText::_AppendObjectText(para, i, line);
    }
}

// The paragraph's lines: its cells cut at every line break and paragraph end.
std::vector<std::wstring> ParaLines(CKwzPara* para)
{
    std::vector<std::wstring> lines;
    const uint32_t count = para->_GetCharCount();
    uint32_t start = 0;
    for (uint32_t i = 0; i <= count; i += i < count ? KwzCellGroupSize(para->_GetChar(i)) : 1) {
        const uint32_t cell = i < count ? para->_GetChar(i) : KWZ_CH_PARAEND;
        if (cell != KWZ_CH_LINEBREAK && cell != KWZ_CH_PARAEND)
            continue;
        lines.emplace_back();
        AppendPlainText(para, start, i, lines.back());
        start = i + 1;
        if (cell == KWZ_CH_PARAEND)
            break;
    }
    return lines;
}

bool IsEmptyPara(const CKwzPara* para)
{
    return para->_GetCharCount() == 0 || para->_GetChar(0) == KWZ_CH_PARAEND;
}

size_t LineLevel(const std::wstring& line)
{
    const size_t tabs = std::min(line.find_first_not_of(L'\t'), line.size());
    return std::min(tabs + 1, PLVOUTLINE_MAX_LEVEL);
}

// The part of the line a title takes: trailing characters below 33 and leading tabs
// left out.
std::wstring TitleOf(const std::wstring& line)
{
    size_t end = line.size();
    while (end > 0 && static_cast<uint32_t>(line[end - 1]) < 33)
        --end;
    const size_t begin = std::min(line.find_first_not_of(L'\t'), end);
    return line.substr(begin, end - begin);
}

}  // namespace

bool AClipboardPaste::_PasteTextLines(CPlvMarker* target, IPlvMarker* source)
{
    CPlvCtrl* textBox = PlvGetTopicTextBox(source->_GetHeadNeuron());
    CPlvList* list = textBox != nullptr ? textBox->_GetFirstList(0) : nullptr;
    CKwzPara* head = list != nullptr ? list->_GetHeadPara() : nullptr;
    // The lines are gathered first: an outline that would nest deeper than a map may is
    // refused before any of it is pasted.
    std::vector<std::wstring> lines;
    if (head != nullptr) {
        bool textMet = false;
        CKwzPara* para = head;
        do {
            if (!IsEmptyPara(para)) {
                for (std::wstring& line : ParaLines(para))
                    lines.push_back(std::move(line));
                textMet = true;
            } else if (!textMet) {
                lines.emplace_back();
            }
            para = para->_GetNext();
        } while (para != nullptr && para != head);
    }
    size_t deepest = 0;
    for (const std::wstring& line : lines)
        deepest = std::max(deepest, LineLevel(line));
    CPlvNeuron* caret = target->_GetRange()->_GetNeuron();
    if (deepest > 0 && !PlvBranchFitsUnder(caret, static_cast<int>(deepest) - 1))
        return target->_RefuseTooDeep();
    bool ok = true;
    m_levels.assign(1, caret);
    for (size_t i = 0; ok && i < lines.size(); ++i)
        ok = _PasteLine(target, lines[i]);
    m_levels.clear();
    if (IPlvUndoManager* undo = target->_GetUndoManager())
        undo->FlushListUndo();
    return ok;
}

bool AClipboardPaste::_PasteLine(CPlvMarker* target, const std::wstring& line)
{
    return _OpenLineTopic(target, line) && _SetLineText(target, line);
}

bool AClipboardPaste::_OpenLineTopic(CPlvMarker* target, const std::wstring& line)
{
    CPlvRange* range = target->_GetRange();
    const size_t level = LineLevel(line);
    if (m_levels.size() > level) {
        m_levels.resize(level);
        range->_SetNeuronSelect(false, m_levels.back(), false);
    }
    // An insertion the controller refuses stops the paste: the caret then still holds an
    // existing topic, whose title must not take the line.
    while (m_levels.size() < level) {
        if (!target->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr))
            return false;
        m_levels.push_back(range->_GetNeuron());
        if (!_SetLineText(target, std::wstring()))
            return false;
    }
    if (!target->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr))
        return false;
    m_levels.push_back(range->_GetNeuron());
    return true;
}

bool AClipboardPaste::_SetLineText(CPlvMarker* target, const std::wstring& line)
{
    CPlvChildMarker child(target);
    if (!child)
        return false;
    CPlvMarker* marker = child._GetMarker();
    CPlvCtrl* textBox = PlvGetTopicTextBox(child._GetRange()->_GetNeuron());
    if (textBox == nullptr || !marker->_MoveToList(false, textBox, 0))
        return false;
    // The topic's default text is selected and deleted, never overtyped with a zero cell.
    if (PlvSelectToTextEnd(child._GetRange()) && marker->_DeleteInText(true, false) &&
        !marker->_DeleteInText(false, false))
        return false;
    const std::wstring title = TitleOf(line);
    return CPlvExchangeText::_Type(marker, title.data(), title.size());
}
