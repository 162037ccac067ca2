// A title or note as the user interface's editors exchange it: plain text in which every
// paragraph ends with a line feed, a tab stays a tab, an inline object that holds text
// gives a line feed and then its own paragraphs, and every other control gives nothing.
// The text remembers where each of its characters came from, so that an edited text can
// replace only the stretch that differs: formats and inline objects outside it stay as
// they were.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CKwzPara;
class CPlvList;
class CPlvMarker;

class CPlvExchangeText {
public:
    // The list's text; an empty text for no list.
    explicit CPlvExchangeText(CPlvList* list);

    const std::wstring& _GetText() const { return m_text; }
    // Makes the list's text the one the applied text types: a line feed starts a
    // paragraph, a tab stays a tab, every other control ("\r" too) is dropped. Only the
    // stretch between the longest common beginning and end of the two texts is deleted and
    // typed again (a stretch touching an inline object's text takes the whole object); the
    // controller works in the list. False, nothing typed, when the controller refuses the
    // deletion, else the typing's answer.
    bool _ReplaceWith(CPlvMarker* marker, const wchar_t* applied) const;

    // Types the text at the controller's caret: runs of characters as text, a tab as a tab,
    // a line feed as a new paragraph, other controls not at all. Stops at the first part
    // refused; answers the last part's answer (true for an empty text).
    static bool _Type(CPlvMarker* marker, const wchar_t* text, size_t length);
    // Appends the exchange form of the inline object at the paragraph's cell: a line feed,
    // then the paragraphs of its lists, each ended by a line feed. False, nothing appended,
    // when the cell holds no object with text.
    static bool _AppendObjectText(CKwzPara* para, uint32_t cell, std::wstring& text);

private:
    // Where a character came from in the top-level list: the paragraph, its first cell and
    // the cells it stands for (an inline object's eight for every character of its text).
    struct Place {
        CKwzPara* para;
        uint32_t cell;
        uint32_t width;
        bool inObject;
    };

    void _Extract(CPlvList* list);
    void _Append(wchar_t ch, const Place& place);
    // The first and one past the last character of the object text that holds index.
    size_t _ObjectBegin(size_t index) const;
    size_t _ObjectEnd(size_t index) const;
    // Selects the characters [begin, end) in the controller's list and deletes them.
    bool _Delete(CPlvMarker* marker, size_t begin, size_t end) const;

    CPlvList* m_list = nullptr;
    std::wstring m_text;
    std::vector<Place> m_places;
};
