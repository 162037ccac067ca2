// The links of a map, made once every topic exists: each node's "LINK" becomes a
// hyperlink item (to a topic of the map, a web page, a mail address, a file or a folder
// next to the map), each "arrowlink" a relationship drawn from its node to the node it
// names, with its colour and arrow heads.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CPlvNeuron;
class IKWZXMLElement;
class IPlvMarker;

class FreemindLinks {
public:
    // The kinds of a hyperlink's description.
    enum Kind : uint32_t { kWeb = 0, kFile = 1, kEmail = 2, kCurrent = 3, kFolder = 4 };

    FreemindLinks(IPlvMarker* marker, const std::map<std::wstring, CPlvNeuron*>& topicsByID, std::wstring folder);

    // Keeps the node's "LINK" for the link pass.
    void ReadHyperlinkInfo(IKWZXMLElement* node, CPlvNeuron* topic);
    // Keeps a link the topic's content names (a link in its rich text, a picture it
    // cannot hold): it becomes the topic's hyperlink when the topic gets none other.
    void OfferHyperlink(CPlvNeuron* topic, const std::wstring& url);
    // Keeps the "arrowlink" for the relationship pass; false without "DESTINATION".
    bool ReadArrowLink(IKWZXMLElement* arrow, const std::wstring& sourceID);
    // Draws every kept arrow link whose two ends are topics. One the controller refuses
    // (between a topic and itself or its ancestor) is left out like any item it
    // refuses, and the others are still drawn.
    void CreateRelationships();
    // Makes every kept link that resolves, the node's own first; the others are dropped.
    void ResolveHyperlinks();

    // The description the engine's field parser reads; empty for a kind above 4.
    static std::wstring MakeHyperlinkText(const std::wstring& link, bool absolute, uint32_t kind,
                                          const std::wstring& subject, const std::wstring& text);
    // The start of the topic's text on one line: blanks before the first word dropped,
    // the first paragraph only, at most 100 characters other than blanks.
    static std::wstring TopicPlainText(const CPlvNeuron* topic);

private:
    struct HyperlinkInfo {
        bool absolute = false;
        std::wstring url;
        CPlvNeuron* topic = nullptr;
    };
    struct RelationshipItem {
        std::wstring id;
        uint32_t head = 0;
    };
    struct RelationshipInfo {
        RelationshipItem source;
        RelationshipItem destination;
        bool hasColour = false;
        uint64_t colour = 0;
    };
    // A link resolved: its description's values.
    struct Target {
        uint32_t kind = kFile;
        bool absolute = false;
        std::wstring link;
        std::wstring subject;
        std::wstring text;
    };

    bool _CreateRelationship(const RelationshipInfo& info);
    // Makes the link's hyperlink item; false when it does not resolve.
    bool _MakeHyperlink(const HyperlinkInfo& info);
    bool _Resolve(const HyperlinkInfo& info, Target& target) const;
    bool _ResolveTopic(Target& target) const;
    bool _ResolveFile(Target& target) const;
    bool _InsertFieldItem(const std::wstring& description);

    IPlvMarker* m_marker;
    const std::map<std::wstring, CPlvNeuron*>& m_topicsByID;
    std::wstring m_folder;
    std::vector<HyperlinkInfo> m_hyperlinks;
    std::vector<HyperlinkInfo> m_offered;
    std::vector<RelationshipInfo> m_arrowLinks;
};
