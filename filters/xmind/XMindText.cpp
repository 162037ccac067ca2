/*
 * Types titles and notes into a topic by driving the sheet's marker as a user would: move the
 * caret into the topic's text or note item, set the format, insert characters and breaks. The
 * marker's caret is the state the methods share, so they depend on the order of calls: _EnterText
 * or _EnterNote has to succeed before anything is typed. Note content then runs from paragraphs
 * down to inline nodes, with spans changing the character format around their own text. The note
 * methods leave the caret inside the note, and the caller has to put it back on the topic.
 */
#include "filters/xmind/XMindText.h"

#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/IPlvCharShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/library/PlvImportTyping.h"
#include "filters/xmind/XMindSheet.h"
#include "filters/xmind/XMindStyleApplier.h"
#include "filters/xmind/XMindStyles.h"
#include "filters/xmind/XMindXml.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The first item of the kind on the topic.
CPlvCtrl* FirstItem(CPlvNeuron* topic, uint32_t ctrlID)
{
    // A soma index of 0 is taken as "no such item", so the search starts only from a nonzero
    // cursor.
    int32_t cursor = topic->_GetSomaIndex(ctrlID);
    return cursor != 0 ? topic->_GetNextSoma(&cursor, ctrlID) : nullptr;
}

// A text with every carriage return (alone or before a line feed) as one line feed:
// both end a paragraph.
std::wstring OneParagraphMark(std::wstring_view text)
{
    // "a\r\nb\rc" becomes "a\nb\nc": a return before a line feed is skipped because the line feed
    // itself is copied next, which keeps one break from turning into two paragraphs.
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            continue;
        out.push_back(text[i] == L'\r' ? L'\n' : text[i]);
    }
    return out;
}

}  // namespace

bool XMindText::_EnterText(CPlvNeuron* topic, uint32_t ctrlID)
{
    CPlvCtrl* text = topic != nullptr ? FirstItem(topic, ctrlID) : nullptr;
    return text != nullptr && m_sheet.marker->_MoveToList(false, text, 0);
}

void XMindText::_LeaveText()
{
    IPlvRange* range = m_sheet.marker->_GetRange();
    range->_CancelSelection();
    range->_MoveTextCaret(0, PLV_TEXTCARET_LAST);
}

void XMindText::ReplaceTopicText(CPlvNeuron* topic, std::wstring_view text, const XMindStyle* style)
{
    IPlvMarker* marker = m_sheet.marker;
    if (!_EnterText(topic, PLVCTRLID_TEXTBOX))
        return;
    // The caret move extends the selection from where _EnterText put the caret to the end of the
    // list, and the deletion removes that selection. If the move fails, nothing is deleted.
    if (marker->_GetRange()->_MoveTextCaret(PLV_TEXTCARET_EXTEND, PLV_TEXTCARET_LIST_END))
        marker->_DeleteInText(false, true);
    // Has to come after the deletion and before the typing, because the style applies to the text
    // typed next.
    if (style != nullptr)
        XMindStyleApplier(m_sheet).ApplyTextStyle(*style);
    PlvImportTypeText(marker, OneParagraphMark(text));
    _LeaveText();
}

void XMindText::ReadTitle(IKWZXMLElement* title, const std::wstring& topicID, const XMindStyle& style)
{
    // The title is recorded as read, before its line breaks are unified, and even when the topic
    // had no text item to type into.
    const std::wstring text = XMindNodeText(title);
    ReplaceTopicText(PlvImportCaretTopic(m_sheet.marker), text, &style);
    if (!topicID.empty())
        m_sheet.shared->titles[topicID] = text;
}

void XMindText::ReadNotes(IKWZXMLElement* notes)
{
    // The same note is written both ways; the plain form stands in only alone.
    bool html = false;
    XMindEachChild(notes, [&](IKWZXMLElement* child) {
        if (XMindNameIs(child, L"html")) {
            html = true;
            _ReadNoteHtml(child);
        }
    });
    if (html)
        return;
    XMindEachChild(notes, [this](IKWZXMLElement* child) {
        if (XMindNameIs(child, L"plain"))
            _ReadNotePlain(child);
    });
}

bool XMindText::_EnterNote()
{
    IPlvMarker* marker = m_sheet.marker;
    CPlvNeuron* topic = PlvImportCaretTopic(marker);
    if (topic == nullptr)
        return false;
    // A topic that has a note already (a second "html") keeps it and gets the paragraphs
    // after its text; they never go into the title.
    const bool fresh = marker->_InsertSoma(0, PLVCTRLID_NOTE, nullptr, 0);
    // A failed insertion above is not yet an error, since the topic may hold a note already; only
    // when no note can be entered is there nothing to type into.
    if (!_EnterText(topic, PLVCTRLID_NOTE))
        return false;
    if (!fresh && marker->_GetRange()->_MoveTextCaret(0, PLV_TEXTCARET_LIST_END))
        marker->_InsertBreak(false, 0, nullptr);
    return true;
}

void XMindText::_ReadNotePlain(IKWZXMLElement* plain)
{
    std::wstring text;
    XMindEachNode(plain, [&](IKWZXMLNode* node) {
        const wchar_t* value = node->getNodeType() == KWZXML_TEXT_NODE ? node->getNodeValue() : nullptr;
        if (value != nullptr)
            text += value;
    });
    // The text is collected first so that an empty "plain" element creates no note: _EnterNote,
    // which inserts it, runs only when there is something to type.
    if (!text.empty() && _EnterNote())
        _InsertCharacters(text);
}

void XMindText::_ReadNoteHtml(IKWZXMLElement* html)
{
    IPlvMarker* marker = m_sheet.marker;
    if (!_EnterNote())
        return;
    bool first = true;
    XMindEachChild(html, [&](IKWZXMLElement* child) {
        // Breaks go between children, not after them, so no empty paragraph trails the note. A
        // child other than "xhtml:p" still takes its paragraph but types nothing into it.
        if (!first)
            marker->_InsertBreak(false, 0, nullptr);
        first = false;
        if (XMindNameIs(child, L"xhtml:p"))
            _ReadNoteParagraph(child);
    });
}

void XMindText::_ReadNoteParagraph(IKWZXMLElement* paragraph)
{
    XMindEachNode(paragraph, [this](IKWZXMLNode* node) { _ReadInline(node, true); });
}

void XMindText::_ReadNoteLink(IKWZXMLElement* link)
{
    // Passing false stops a link nested in a link from being followed, while spans inside the link
    // are still read.
    XMindEachNode(link, [this](IKWZXMLNode* node) { _ReadInline(node, false); });
}

void XMindText::_ReadInline(IKWZXMLNode* node, bool links)
{
    if (node->getNodeType() == KWZXML_TEXT_NODE) {
        const wchar_t* value = node->getNodeValue();
        if (value != nullptr)
            _InsertCharacters(value);
        return;
    }
    IKWZXMLElement* element = XMindAsElement(node);
    // Other elements are skipped together with the text inside them.
    if (XMindNameIs(element, L"xhtml:span"))
        _ReadNoteSpan(element);
    else if (links && XMindNameIs(element, L"xhtml:a"))
        _ReadNoteLink(element);
}

void XMindText::_ReadNoteSpan(IKWZXMLElement* span)
{
    IPlvCharShapeHandler* chars = m_sheet.marker->_GetCharShapeHandler();
    CKwzParameterSet before(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    IKwzParameterSet* current = chars != nullptr ? chars->_GetProperties(false) : nullptr;
    // The caret's format goes into a newly created set, which is kept to restore the format after
    // the span.
    if (current != nullptr && !before.IsEmpty())
        before.Merge(CKwzParameterSet(current, true));
    const XMindStyle& style = m_sheet.shared->styles->Find(XMindAttribute(span, L"style-id"), L"text");
    CKwzParameterSet format;
    // The style is written over a clone so that the saved set stays unchanged. Any step that fails
    // leaves formatted false; the span's text is then still typed, and no restoring is needed.
    const bool formatted = chars != nullptr && !before.IsEmpty() && before.Clone(format) &&
                           XMindStyleApplier::CharacterSet(style, false, format) &&
                           chars->_SetProperties(format.GetInterface());
    XMindEachNode(span, [this](IKWZXMLNode* node) {
        const wchar_t* value = node->getNodeType() == KWZXML_TEXT_NODE ? node->getNodeValue() : nullptr;
        if (value != nullptr)
            _InsertCharacters(value);
    });
    // The text after the span takes the format from before it.
    if (formatted)
        chars->_SetProperties(before.GetInterface());
}

void XMindText::_InsertCharacters(std::wstring_view text)
{
    PlvImportTypeText(m_sheet.marker, OneParagraphMark(text));
}
