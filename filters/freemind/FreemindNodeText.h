// The words of a node: its topic text, plain from "TEXT" in the format of its own
// attributes and "font" child, or rich from a "richcontent" of type "NODE" or a "TEXT"
// written as HTML (with one picture), and its note from a "richcontent" of type "NOTE".
// Both are typed at the controller's caret in runs, the format switched only where a run
// starts or ends. A link in the rich text is offered as the topic's hyperlink. A picture
// is taken into the book only from the map's own folder: a map received from elsewhere
// must not carry other files of the disk into a book; a picture outside the folder is
// offered as a file hyperlink instead.
#pragma once

#include <string>
#include <vector>

#include "filters/freemind/HTMLContents.h"
#include "filters/library/CImportFaces.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvNeuron;
class CPlvSomaComponent;
class FreemindLinks;
class IKWZXMLElement;
class IPlvMarker;

class FreemindNodeText {
public:
    // The folder of the map (ending in "/") for relative picture paths; the text an
    // encrypted node shows after its own; the links the rich text offers go to links.
    FreemindNodeText(IPlvMarker* marker, std::wstring folder, std::wstring encryptedText, FreemindLinks& links);

    // Replaces the topic's text by the node's; the topic keeps its text when the node
    // has none. False when the rich content or the typing fails.
    bool ReadNodeText(IKWZXMLElement* node, CPlvNeuron* topic, bool encrypted);
    // A note item with the node's note text; nothing without one.
    bool ReadNote(IKWZXMLElement* node, CPlvNeuron* topic);

    // The picture file a rich-text path names: "\" taken as "/", a drive path as it
    // stands, anything else below the map's folder.
    std::wstring PicturePath(const std::wstring& path) const;
    // The file itself, all links resolved, when it lies inside the map's folder; empty
    // when it lies outside or cannot be reached.
    std::wstring InsideMapFolder(const std::wstring& file) const;

private:
    // The node's plain-text format, in the terms of the entries.
    struct NodeFormat {
        HTML::FontInfo font;
        bool any = false;
    };

    bool _ReadNodeRichText(IKWZXMLElement* node, std::vector<HTML::Contents>& entries, NodeFormat& format);
    // The "TEXT" of the node as entries: HTML when it is written as such.
    void _ReadTextAttribute(IKWZXMLElement* node, std::vector<HTML::Contents>& entries, NodeFormat& format);
    // The first link the entries name becomes the topic's hyperlink where it has none.
    void _OfferLink(CPlvNeuron* topic, const std::vector<HTML::Contents>& entries);
    static void _ReadFontElement(IKWZXMLElement* font, NodeFormat& format);
    bool _ApplyTopicText(CPlvNeuron* topic, std::vector<HTML::Contents>& entries, const NodeFormat& format);
    bool _EnterText(CPlvSomaComponent* item);
    bool _DeleteToEnd();
    bool _TypeEntries(const std::vector<HTML::Contents>& entries, const CKwzParameterSet& base);
    bool _TypeEntry(const HTML::Contents& entry, const CKwzParameterSet& base);
    // Aligns the caret's paragraph (1 left, 2 right, 3 centre, 0 the default).
    bool _Align(uint32_t alignment);
    bool _InsertFirstPicture(CPlvNeuron* topic, const std::vector<HTML::Contents>& entries);
    void _ForgetTypingFormat();
    // The full character format of the topic's style: what a text starts from.
    CKwzParameterSet _MasterFormat(CPlvNeuron* topic);
    CKwzParameterSet _CaretFormat();

    IPlvMarker* m_marker;
    std::wstring m_folder;
    std::wstring m_encryptedText;
    FreemindLinks& m_links;
    CImportFaces m_faces;
    // Whether a formatted text was typed in this import.
    bool m_formatted = false;
};
