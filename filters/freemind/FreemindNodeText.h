// The words of a node: its topic text, plain from "TEXT" in the format of its own
// attributes and "font" child, or rich from a "richcontent" of type "NODE" (with one
// picture), and its note from a "richcontent" of type "NOTE". Both are typed at the
// controller's caret in runs, the format switched only where a run starts or ends.
#pragma once

#include <string>
#include <vector>

#include "filters/freemind/HTMLContents.h"
#include "filters/library/CImportFaces.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvNeuron;
class CPlvSomaComponent;
class IKWZXMLElement;
class IPlvMarker;

class FreemindNodeText {
public:
    // The folder of the map (ending in "/") for relative picture paths; the text an
    // encrypted node shows after its own.
    FreemindNodeText(IPlvMarker* marker, std::wstring folder, std::wstring encryptedText);

    // Replaces the topic's text by the node's; the topic keeps its text when the node
    // has none. False when the rich content or the typing fails.
    bool ReadNodeText(IKWZXMLElement* node, CPlvNeuron* topic, bool encrypted);
    // A note item with the node's note text; nothing without one.
    bool ReadNote(IKWZXMLElement* node, CPlvNeuron* topic);

    // The picture file a rich-text path names: "\" taken as "/", a drive path as it
    // stands, anything else below the map's folder.
    std::wstring PicturePath(const std::wstring& path) const;

private:
    // The node's plain-text format, in the terms of the entries.
    struct NodeFormat {
        HTML::FontInfo font;
        bool any = false;
    };

    bool _ReadNodeRichText(IKWZXMLElement* node, std::vector<HTML::Contents>& entries, NodeFormat& format);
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
    CImportFaces m_faces;
    // Whether a formatted text was typed in this import.
    bool m_formatted = false;
};
