#include "engine/view/motion/PlvNoteToolTip.h"

#include <cstddef>
#include <cstdint>

#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/para/CKwzPara.h"

namespace {

constexpr std::size_t kNoteChars = 100;
constexpr int kNoteLines = 5;
constexpr const wchar_t* kLineBreak = L"\r\n";
constexpr const wchar_t* kMore = L"...";

// What the tooltip has taken of the note so far.
struct NoteLines {
    std::wstring& text;
    int lines = 0;
    bool afterBreak = false;

    bool Full() const { return text.size() >= kNoteChars; }
    // A line break, unless the text is empty or already ends with one.
    void Break()
    {
        if (text.empty() || afterBreak)
            return;
        text += kLineBreak;
        afterBreak = true;
        ++lines;
    }
    void Append(wchar_t ch)
    {
        text += ch;
        afterBreak = false;
    }
};

// The cells of one paragraph, its end cell only when another paragraph follows; true
// when the text was full before the paragraph's end.
bool TakeParagraph(const CKwzPara& para, bool last, NoteLines& taken)
{
    const uint32_t count = para._GetCharCount();
    for (uint32_t index = 0; index < count; index = para._GetNextPos(index)) {
        const uint32_t ch = para._GetChar(index);
        if (ch == KWZ_CH_PARAEND) {
            if (!last)
                taken.Break();
            continue;
        }
        if (taken.Full())
            return true;
        if (ch == KWZ_CH_LINEBREAK)
            taken.Break();
        else if (ch == KWZ_CH_TAB)
            taken.Append(L' ');
        else if (ch >= 32)
            taken.Append(static_cast<wchar_t>(ch));
    }
    return false;
}

}  // namespace

bool PlvBuildNoteToolTip(const CPlvSomaNote& note, std::wstring& text)
{
    const CKwzPara* head = note._GetNoteList()._GetHeadPara();
    if (head == nullptr)
        return false;
    NoteLines taken{text};
    for (const CKwzPara* para = head;; para = para->_GetNext()) {
        const bool last = para->_GetNext() == head;
        const bool cut = TakeParagraph(*para, last, taken);
        if (cut || (!last && (taken.lines >= kNoteLines || taken.Full()))) {
            text += kMore;
            break;
        }
        if (last)
            break;
    }
    return !text.empty();
}
