/*
 * Reads the XHTML of a topic's note into one flat text with formatted runs, then types it into a
 * new note item. Paragraphs, lists, quotes and table cells append text and line feeds to a single
 * NoteText, while font-like elements also record which stretch of it they format. Those stretches
 * are offsets into the text, so the text may only grow at its end while it is read. Reading is
 * finished before anything is inserted, so a note that fails to read leaves no empty item behind.
 */
#include "filters/mindmanager/MindManagerImportNotes.h"

#include <cwchar>

#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/mindmanager/MindManagerImport.h"
#include "filters/mindmanager/MindManagerImportText.h"
#include "filters/mindmanager/MindManagerXml.h"
#include "params/PlvHostIds.h"
#include "params/sets/IKwzParameterSet.h"

namespace {

// White written as a colour of a note run reads as black.
constexpr uint64_t kWhite = 0xFFFFFF;

// The emphasis an element of a run adds; false for no run element.
bool RunFlags(IKWZXMLNode* node, uint32_t& flags)
{
    // font and span add no emphasis of their own but still count as runs, so that their colour,
    // face and inner elements are read.
    constexpr std::pair<const wchar_t*, uint32_t> kRuns[] = {
        {L"font", 0},
        {L"span", 0},

        {L"b", MindManagerImportNotes::FontInfo::kBold},
        {L"u", MindManagerImportNotes::FontInfo::kUnderline},
        {L"i", MindManagerImportNotes::FontInfo::kItalic},
        {L"strike", MindManagerImportNotes::FontInfo::kStrikeout},
    };
    for (const auto& [name, flag] : kRuns)
        if (MmNodeIs(node, name)) {
            flags = flag;
            return true;
        }
    return false;
}

// A text node's text, unless it is a lone line feed (the file's own line breaks).
const wchar_t* NodeText(IKWZXMLNode* node)
{
    const wchar_t* text = node->getNodeType() == KWZXML_TEXT_NODE ? node->getNodeValue() : nullptr;
    // Only a text that is exactly one line feed is dropped; any longer run of blanks and breaks
    // counts as text.
    return text != nullptr && std::wcscmp(text, L"\n") != 0 ? text : nullptr;
}

// The size text a "style" gives between "font-size:" and a later "pt"; false for none.
bool StyleSize(const wchar_t* style, std::wstring& points)
{
    const wchar_t* start = style != nullptr ? std::wcsstr(style, L"font-size:") : nullptr;
    const wchar_t* end = start != nullptr ? std::wcsstr(start, L"pt") : nullptr;
    if (end == nullptr)
        return false;
    start += std::wcslen(L"font-size:");
    // In "color:red;font-size:12.5pt" start moves past the colon and end stands at "pt", which
    // leaves "12.5".
    points.assign(start, end > start ? static_cast<size_t>(end - start) : 0);
    return true;
}

}  // namespace

MindManagerImportNotes::MindManagerImportNotes(MindManagerImportState& shared, MindManagerImportText& text)
    : m_state(shared), m_text(text)
{
}

bool MindManagerImportNotes::_ReadNotesGroup(IKWZXMLElement* element, CPlvNeuron* topic)
{
    NoteText note;
    // A note without XHTML reads as true with an empty text, so it is the test for an empty text
    // that keeps an item from being made.
    return _ReadNotesText(element, note) && !note.text.empty() && _InsertNote(topic, note);
}

bool MindManagerImportNotes::_ReadNotesText(IKWZXMLElement* element, NoteText& note)
{
    // The pictures of a note are not taken, so they decide nothing about its text.
    const CKwzComPtr<IKWZXMLElement> xhtml = MmFirstBelow(element, L"ap:NotesXhtmlData");
    IKWZXMLElement* html = nullptr;
    MmEachChildElement(xhtml, [&html](IKWZXMLElement* child) {
        html = child;
        // The element is used after the walk has ended, so it needs a reference of its own, which
        // held takes over and releases.
        html->AddRef();
        return false;
    });
    const CKwzComPtr<IKWZXMLElement> held(html);
    return html == nullptr || _ReadXhtmlBody(html, note);
}

bool MindManagerImportNotes::_ReadXhtmlBody(IKWZXMLElement* html, NoteText& note)
{
    const CKwzComPtr<IKWZXMLElement> body = MmFirstBelow(html, L"body");
    // Without a body the children of the root element are read instead. Elements of other tags are
    // passed over, as is text standing directly here; the first block that fails ends the reading.
    return MmEachChildElement(body ? static_cast<IKWZXMLElement*>(body) : html, [&](IKWZXMLElement* child) {
        if (MmTagIs(child, L"p"))
            return _ReadXhtmlParagraph(child, note);
        if (MmTagIs(child, L"ul"))
            return _ReadXhtmlList(child, note);
        if (MmTagIs(child, L"blockquote"))
            return _ReadXhtmlBlockquote(child, note);
        if (MmTagIs(child, L"table"))
            return _ReadXhtmlTable(child, note);
        return true;
    });
}

// The answer says whether reading went well, read whether the element was of an inline kind at
// all. Callers need both: with read false they go on to try the tags they handle themselves, such
// as a break or an inner list.
bool MindManagerImportNotes::_ReadXhtmlInline(IKWZXMLElement* element, NoteText& note, bool& read)
{
    uint32_t flags = 0;
    read = true;
    if (RunFlags(element, flags)) {
        FontInfo format;
        format.flags = flags;
        return _ReadXhtmlRun(element, format, note);
    }
    if (MmNodeIs(element, L"a"))
        return _ReadXhtmlAnchor(element, note);
    if (MmNodeIs(element, L"blockquote"))
        return _ReadXhtmlBlockquote(element, note);
    read = false;
    return true;
}

bool MindManagerImportNotes::_ReadXhtmlParagraph(IKWZXMLElement* element, NoteText& note)
{
    // After a break the paragraph's own text is no longer taken; its runs still are.
    bool broken = false;
    const bool answer = MmEachChild(element, [&](IKWZXMLNode* node) {
        if (IKWZXMLElement* child = MmAsElement(node)) {
            bool read = false;
            const bool answered = _ReadXhtmlInline(child, note, read);
            if (!read && MmNodeIs(child, L"br")) {
                broken = true;
                note.text += L'\n';
            }
            return answered;
        }
        if (const wchar_t* text = NodeText(node); text != nullptr && !broken)
            note.text += text;
        return true;
    });
    // A break has already written the line feed, so only a paragraph without one is closed here.
    // "one", a break and a bold "x" give "one", a line feed and "x".
    if (!broken)
        note.text += L'\n';
    return answer;
}

bool MindManagerImportNotes::_ReadXhtmlList(IKWZXMLElement* element, NoteText& note)
{
    // Children other than li are passed over and do not end the list.
    return MmEachChildElement(
        element, [&](IKWZXMLElement* child) { return !MmNodeIs(child, L"li") || _ReadXhtmlListItem(child, note); });
}

bool MindManagerImportNotes::_ReadXhtmlListItem(IKWZXMLElement* element, NoteText& note)
{
    // An item that holds a list ends with that list's lines.
    bool closing = true;
    const bool answer = MmEachChild(element, [&](IKWZXMLNode* node) {
        if (IKWZXMLElement* child = MmAsElement(node)) {
            bool read = false;
            const bool answered = _ReadXhtmlInline(child, note, read);
            if (read)
                return answered;
            if (MmNodeIs(child, L"ul")) {
                // The line feed ends the item's own text before the inner list starts, and the
                // inner items close their own lines. An item "a" holding a list of "b" and "c"
                // gives three lines, with no empty one after "c".
                closing = false;
                note.text += L'\n';
                return _ReadXhtmlList(child, note);
            }
            if (MmNodeIs(child, L"br"))
                note.text += L'\n';
            return true;
        }
        if (const wchar_t* text = NodeText(node))
            note.text += text;
        return true;
    });
    if (closing)
        note.text += L'\n';
    return answer;
}

bool MindManagerImportNotes::_ReadXhtmlBlockquote(IKWZXMLElement* element, NoteText& note)
{
    // The answer of this walk is dropped: a child that fails ends the quote but not the note
    // around it.
    MmEachChildElement(element, [&](IKWZXMLElement* child) {
        if (MmNodeIs(child, L"p"))
            return _ReadXhtmlParagraph(child, note);
        if (MmNodeIs(child, L"blockquote"))
            return _ReadXhtmlBlockquote(child, note);
        if (MmNodeIs(child, L"ul"))
            return _ReadXhtmlList(child, note);
        if (MmNodeIs(child, L"table"))
            return _ReadXhtmlTable(child, note);
        return true;
    });
    return true;
}

bool MindManagerImportNotes::_ReadXhtmlTable(IKWZXMLElement* element, NoteText& note)
{
    // The cells are looked up by tag at any depth, so rows are not told apart and the cells of an
    // inner table are listed as well. The table becomes plain lines, one for each div that holds
    // no break.
    CKwzComPtr<IKWZXMLNodeList> cells(element->getElementsByTagName(L"td"));
    const int32_t count = cells ? static_cast<int32_t>(cells->getLength()) : 0;
    bool answer = true;
    for (int32_t i = 0; answer && i < count; ++i) {
        CKwzComPtr<IKWZXMLNode> cell(cells->item(i));
        answer = MmEachChildElement(cell, [&](IKWZXMLElement* child) {
            if (MmNodeIs(child, L"div"))
                return _ReadXhtmlParagraph(child, note);
            if (MmNodeIs(child, L"ul"))
                return _ReadXhtmlList(child, note);
            return true;
        });
    }
    return answer;
}

void MindManagerImportNotes::_AppendRunText(const wchar_t* text, const FontInfo& format, NoteText& note)
{
    const size_t from = note.text.size();
    note.text += text;
    // An empty text makes no run, as its end would lie before its start. Runs hold 32-bit
    // positions, so text that reaches beyond them stays in the note without a format.
    if (note.text.size() == from || note.text.size() > static_cast<size_t>(INT32_MAX))
        return;
    FontInfo run = format;
    run.from = static_cast<int32_t>(from);
    // The end is inclusive: "xyz" added to a text of 2 characters runs from 2 to 4.
    run.to = static_cast<int32_t>(note.text.size() - 1);
    note.para.runs[run.from] = run;
}

// The format comes by value, so what an element sets holds for its own text and the elements
// inside it, and is gone again for its siblings.
bool MindManagerImportNotes::_ReadXhtmlRun(IKWZXMLElement* element, FontInfo format, NoteText& note)
{
    if (const wchar_t* color = MmAttr(element, L"color")) {
        // "#RRGGBB" read as an opaque colour.
        const uint64_t packed = MindManagerImport::_ParseColor((L"ff" + std::wstring(color + 1)).c_str());
        format.flags |= FontInfo::kColor;
        // Only the low 24 bits are compared, so the opaque part put in front of the colour does
        // not hide a white.
        format.color = (packed & kWhite) == kWhite ? MindManagerImport::_ParseColor(L"0") : packed;
    }
    if (const wchar_t* face = MmAttr(element, L"face")) {
        format.flags |= FontInfo::kFace;
        format.face = face;
    }
    return MmEachChild(element, [&](IKWZXMLNode* node) {
        if (IKWZXMLElement* child = MmAsElement(node)) {
            // The child starts from the parent's format and adds to it, so italic inside bold has
            // both flags. A child of an unknown tag matches neither branch and keeps the parent's
            // format, and its text is still taken. Its own colour and face are read when
            // _ReadXhtmlRun is called on it.
            FontInfo inner = format;
            uint32_t flags = 0;
            std::wstring points;
            if (MmNodeIs(child, L"span") && StyleSize(MmAttr(child, L"style"), points)) {
                inner.flags |= FontInfo::kSize;
                inner.size = MindManagerImport::_PointsToCharHeight(points.c_str());
            } else if (RunFlags(child, flags)) {
                inner.flags |= flags;
            }
            return _ReadXhtmlRun(child, inner, note);
        }
        // Inside a run a lone line feed is kept, unlike directly in a paragraph or list item,
        // where NodeText drops it.
        if (node->getNodeType() == KWZXML_TEXT_NODE && node->getNodeValue() != nullptr)
            _AppendRunText(node->getNodeValue(), format, note);
        return true;
    });
}

bool MindManagerImportNotes::_ReadXhtmlAnchor(IKWZXMLElement* element, NoteText& note)
{
    // The link's target is not taken; a text standing first is its whole text.
    CKwzComPtr<IKWZXMLNode> first(element->getFirstChild());
    if (!first)
        return true;
    if (first->getNodeType() == KWZXML_TEXT_NODE) {
        if (const wchar_t* text = first->getNodeValue())
            note.text += text;
        return true;
    }
    // An anchor that starts with an element gives only its font and span children, each beginning
    // with an empty format.
    return MmEachChildElement(element, [&](IKWZXMLElement* child) {
        return !(MmNodeIs(child, L"font") || MmNodeIs(child, L"span")) || _ReadXhtmlRun(child, FontInfo(), note);
    });
}

bool MindManagerImportNotes::_InsertNote(CPlvNeuron* topic, const NoteText& note)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_NOTE), false);
    // The note goes in at the caret, so the caret has to stand in the topic first.
    if (set.IsEmpty() || !PlvImportPlaceCaret(m_state.marker, topic) ||
        !m_state.marker->_InsertSoma(0, PLVCTRLID_NOTE, set.GetInterface(), 1))
        return false;
    // The insertion answers only whether it worked, so the note item has to be looked up on the
    // topic afterwards.
    int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_NOTE);
    CPlvSomaComponent* item = topic->_GetNextSoma(&cursor, PLVCTRLID_NOTE);
    CKwzParameterSet base;
    // The order matters: _EnterText goes into the note before anything is typed, and _BaseFormat
    // fills the base that _TypeRuns needs. If a step fails the rest is skipped, but the inserted
    // item stays.
    return m_text._EnterText(item) && m_text._BaseFormat(FontInfo(), base) &&
           m_text._TypeRuns(note.text, note.para, base);
}
