// The passes that point from one topic to another and so run once the whole tree
// exists: relationships between two topics, and the hyperlinks the topics collected,
// among them links to other topics of the map.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "filters/mindmanager/MindManagerImportState.h"

class CPlvNeuron;
class IKWZXMLElement;
class MindManagerImportTree;

class MindManagerImportLinks {
public:
    using HyperlinkInfo = MindManagerImportState::HyperlinkInfo;
    // The topic ids a relationship runs from (0) and to (1).
    using RelationshipEnds = std::array<std::wstring, 2>;

    MindManagerImportLinks(MindManagerImportState& state, MindManagerImportTree& tree);

    bool _ReadRelationships(IKWZXMLElement* map);
    void _ResolveHyperlinks();
    bool _ReadHyperlink(IKWZXMLElement* element, CPlvNeuron* topic);
    // Inserts a field item into the caret topic: 0 a hyperlink, 1 a bookmark, 2 a label,
    // 3 a comment, each but the bookmark holding the text.
    bool _InsertFieldItem(uint32_t kind, const std::wstring& text);

private:
    bool _ReadRelationship(IKWZXMLElement* element);
    bool _ReadRelationshipFormat(IKWZXMLElement* element, RelationshipEnds& ends, CKwzParameterSet& relationship,
                                 CKwzParameterSet& line, CKwzParameterSet& fill);
    bool _ReadRelationshipEnd(IKWZXMLElement* group, RelationshipEnds& ends, CKwzParameterSet& line);
    // Makes the relationship on its start topic and keeps it in currentCtrl; false, and
    // currentCtrl null, when it cannot be made whole.
    bool _InsertRelationship(const RelationshipEnds& ends, CKwzParameterSet& relationship, CKwzParameterSet& format);
    bool _ReadRelationshipCallouts(IKWZXMLElement* element);
    // A "#xpointer" link to the topic its quoted id names, as "{sheet}|{topic}", with that
    // topic's title as the text; false when the id names no topic with a title box.
    bool _ResolveTopicLink(std::wstring& link, std::wstring& text);
    // The first line of the topic's title, blanks before it dropped; at most 100 visible
    // characters and capacity - 1 in all.
    static std::wstring _GetTopicTitle(const CPlvNeuron* topic, size_t capacity);
    static std::wstring _StripQuotes(const std::wstring& text);
    // The hyperlink item's description; empty for an unknown kind.
    static std::wstring _MakeHyperlinkText(const std::wstring& link, bool absolute, uint32_t kind,
                                           const std::wstring& subject, const std::wstring& text);

    MindManagerImportState& m_state;
    MindManagerImportTree& m_tree;
};
