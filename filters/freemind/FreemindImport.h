// The importer of mind maps in the ".mm" format: one XML document whose root "map" holds
// the central "node" with the tree of nodes below it. The tree pass makes one topic per
// node with its style, items, text and note, collecting arrow links and links whose
// targets may come later; the relationship pass then draws the arrow links and the link
// pass makes the links. Every change goes through an editing controller of a new sheet.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "filters/freemind/FreemindLinks.h"
#include "filters/freemind/FreemindMarkers.h"
#include "filters/freemind/FreemindNodeText.h"
#include "filters/library/CImportLimits.h"
#include "filters/library/PVResourceMapper.h"

class CKwzParameterSet;
class CPlvBook;
class CPlvNeuron;
class IKWZXMLDocument;
class IKWZXMLElement;
class IPlvMarker;

class FreemindImport {
public:
    FreemindImport();
    virtual ~FreemindImport();
    FreemindImport(const FreemindImport&) = delete;
    FreemindImport& operator=(const FreemindImport&) = delete;

    // Prepares one discovery or import; false when the icon table does not load.
    bool Init();
    // Whether the file is such a map: a ".mm" extension (any case), some bytes, XML
    // whose root has "version" and a "node" below it.
    bool Discovery(const wchar_t* path);
    // Reads the file into a new sheet of the book.
    bool Import(CPlvBook* book, const wchar_t* path);
    void Release();
    void Cleanup() { Release(); }

private:
    // What a node hands to its subtree: the colour of the nearest "edge" above it.
    struct InheritedEdge {
        bool colourSet = false;
        uint64_t colour = 0x1000000000000000ULL;
    };

    void _ReleaseDocument();
    bool _LoadDocument(const wchar_t* path);
    bool _ReadMap();
    bool _ReadNode(IKWZXMLElement* node, int level, InheritedEdge edge);
    std::wstring _GetNodeID(IKWZXMLElement* node);
    CPlvNeuron* _CreateTopic(int level);
    bool _ReadNodeStyle(IKWZXMLElement* node, CPlvNeuron* topic, InheritedEdge& edge);
    bool _ReadNodeContent(IKWZXMLElement* node, const std::wstring& id, CPlvNeuron* topic, bool encrypted);
    bool _ReadChildNodes(IKWZXMLElement* node, const InheritedEdge& edge);
    bool _ReadCloud(CPlvNeuron* topic, bool hasColour, uint64_t colour);
    // Whether "FOLDED" reads as "true" or "false" (any case); the properties then fold
    // the topic when it was "true".
    static bool _ReadFolded(IKWZXMLElement* node, CKwzParameterSet& properties, bool& folded);

    IKWZXMLDocument* m_document = nullptr;
    IKWZXMLElement* m_root = nullptr;
    IPlvMarker* m_marker = nullptr;
    bool m_initialised = false;
    std::vector<CPlvNeuron*> m_topicChain;
    std::map<std::wstring, CPlvNeuron*> m_topicsByID;
    PVResourceMapper m_mapper;
    FreemindMarkers::Texts m_texts;
    std::unique_ptr<FreemindMarkers> m_markers;
    std::unique_ptr<FreemindLinks> m_links;
    std::unique_ptr<FreemindNodeText> m_text;
    std::wstring m_encryptedText;
    int64_t m_idCounter = 0;
    std::optional<CImportLimits> m_limits;
};
