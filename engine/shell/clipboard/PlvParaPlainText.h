// The plain-text form of rich text that the pasteboard, the item readers and the text
// export hand out: one line per paragraph and per laid-out line, with the paragraph's
// bullet or number in front, tabs kept, other control codes dropped, and the text lists
// of inline objects written after the paragraph's text that holds them.
#pragma once

#include <cstdint>
#include <string>

class CKwzPara;
class CPlvList;

enum class PlvPlainTextForm {
    // The pasteboard: bullets mapped to standard symbols; a paragraph without a laid-out
    // line gives nothing.
    Pasteboard,
    // One topic's text: a heading's first character becomes a hyphen-minus; only a
    // one-line paragraph without controls takes the short path.
    TopicText,
    // A text file, as the pasteboard but for the line ends: a paragraph (and the text
    // before an inline object's lists) ends in LF, a laid-out line of a paragraph of
    // several in CR LF.
    TextFile,
};

// The symbol the pasteboard and a text file write for the first character of a bullet.
wchar_t PlvPasteboardBullet(wchar_t ch);

// Appends the paragraph of the list in the form. Inline objects nested deeper than the
// text scans reach contribute nothing.
void PlvAppendParaPlainText(const CPlvList* list, CKwzPara* para, PlvPlainTextForm form, std::wstring& out);

// Appends every paragraph of the list, in order.
void PlvAppendListPlainText(const CPlvList* list, PlvPlainTextForm form, std::wstring& out);
