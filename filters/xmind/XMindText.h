// The texts of an XMind topic typed at the caret of the sheet's editing controller: the
// title, which replaces the text the topic had, and the notes, whose XHTML paragraphs,
// spans and links become paragraphs and character formats of the topic's note (a note
// kept only as plain text becomes the note's plain paragraphs).
#pragma once

#include <string>
#include <string_view>

class IKWZXMLElement;
class IKWZXMLNode;
class CPlvNeuron;
struct XMindSheet;
struct XMindStyle;

class XMindText {
public:
    explicit XMindText(XMindSheet& sheet) : m_sheet(sheet) {}

    // Replaces the caret topic's text with the element's text in the style; with a
    // topic id the title is kept for the links that show it.
    void ReadTitle(IKWZXMLElement* title, const std::wstring& topicID, const XMindStyle& style);
    // Types the text into the caret topic's text in place of what it had.
    void ReplaceTopicText(CPlvNeuron* topic, std::wstring_view text, const XMindStyle* style);
    // Each "html" child of a "notes" element into the caret topic's note; without one,
    // its "plain" text.
    void ReadNotes(IKWZXMLElement* notes);

private:
    bool _EnterText(CPlvNeuron* topic, uint32_t ctrlID);
    void _LeaveText();
    void _ReadNoteHtml(IKWZXMLElement* html);
    void _ReadNotePlain(IKWZXMLElement* plain);
    // Makes the caret topic's note (a second one goes on after the first's text) and
    // puts the caret into it; false when there is no note to type into.
    bool _EnterNote();
    void _ReadNoteParagraph(IKWZXMLElement* paragraph);
    void _ReadNoteSpan(IKWZXMLElement* span);
    void _ReadNoteLink(IKWZXMLElement* link);
    void _ReadInline(IKWZXMLNode* node, bool links);
    void _InsertCharacters(std::wstring_view text);

    XMindSheet& m_sheet;
};
