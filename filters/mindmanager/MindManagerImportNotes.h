// Topic notes: the XHTML of "ap:NotesXhtmlData" turned into one text with character
// runs (paragraphs, list items and breaks as line feeds; fonts, sizes, colours and
// emphasis as runs) and typed into a new note of the topic. Pictures, links, list
// marks and table structure are not taken.
#pragma once

#include <string>

#include "filters/mindmanager/MindManagerImportState.h"

class CPlvNeuron;
class IKWZXMLElement;
class MindManagerImportText;

class MindManagerImportNotes {
public:
    using FontInfo = MindManagerImportState::FontInfo;
    using ParaInfo = MindManagerImportState::ParaInfo;
    // A note's text as its XHTML is read, with its runs.
    struct NoteText {
        std::wstring text;
        ParaInfo para;
    };

    MindManagerImportNotes(MindManagerImportState& state, MindManagerImportText& text);

    bool _ReadNotesGroup(IKWZXMLElement* element, CPlvNeuron* topic);

private:
    bool _ReadNotesText(IKWZXMLElement* element, NoteText& note);
    bool _InsertNote(CPlvNeuron* topic, const NoteText& note);
    bool _ReadXhtmlBody(IKWZXMLElement* html, NoteText& note);
    bool _ReadXhtmlParagraph(IKWZXMLElement* element, NoteText& note);
    bool _ReadXhtmlList(IKWZXMLElement* element, NoteText& note);
    bool _ReadXhtmlListItem(IKWZXMLElement* element, NoteText& note);
    bool _ReadXhtmlBlockquote(IKWZXMLElement* element, NoteText& note);
    bool _ReadXhtmlTable(IKWZXMLElement* element, NoteText& note);
    bool _ReadXhtmlRun(IKWZXMLElement* element, FontInfo format, NoteText& note);
    bool _ReadXhtmlAnchor(IKWZXMLElement* element, NoteText& note);
    bool _ReadXhtmlInline(IKWZXMLElement* element, NoteText& note, bool& read);
    void _AppendRunText(const wchar_t* text, const FontInfo& format, NoteText& note);

    MindManagerImportState& m_state;
    MindManagerImportText& m_text;
};
