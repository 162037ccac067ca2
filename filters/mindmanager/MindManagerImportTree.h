// The topic tree of the package reader: the central topic reused, every other topic
// inserted through the editing controller, each read as settings, content, callouts,
// sub-topics in that order whatever the order of its children in the file.
#pragma once

#include <cstdint>
#include <string>

#include "filters/mindmanager/InheritedBranchStyle.h"
#include "filters/mindmanager/MindManagerImportState.h"

class CPlvNeuron;
class IKWZXMLElement;
class MindManagerImportBoundaries;
class MindManagerImportFiles;
class MindManagerImportItems;
class MindManagerImportLinks;
class MindManagerImportNotes;
class MindManagerImportSettings;
class MindManagerImportText;

class MindManagerImportTree {
public:
    using TopicSets = MindManagerImportState::TopicSets;

    MindManagerImportTree(MindManagerImportState& state, MindManagerImportBoundaries& boundaries,
                          MindManagerImportFiles& files, MindManagerImportItems& items, MindManagerImportLinks& links,
                          MindManagerImportNotes& notes, MindManagerImportSettings& settings,
                          MindManagerImportText& text);

    void _ReadCentralBranchStyle(IKWZXMLElement* topic, InheritedBranchStyle& style);
    bool _ReadTopic(IKWZXMLElement* element, uint32_t kind, InheritedBranchStyle style);
    bool _ReadRootFloatingTopics(IKWZXMLElement* central, const InheritedBranchStyle& style);
    bool _ReadFloatingTopics(IKWZXMLElement* element, uint32_t kind, const InheritedBranchStyle& style);

private:
    bool _ReadSubTopics(IKWZXMLElement* element, const InheritedBranchStyle& style);
    bool _ReadTopicId(IKWZXMLElement* element, std::wstring& id);
    CPlvNeuron* _CreateTopic(uint32_t kind, CKwzParameterSet& properties);
    // A callout topic of the central topic with a callout item on the anchor: for a
    // relationship's callout tied to the anchor's item in currentCtrl, for a boundary's
    // label tied to nothing.
    CPlvNeuron* _CreateLinkedCallout(CPlvNeuron* anchor, CKwzParameterSet& properties, uint32_t kind);
    void _ApplyTopicSets(TopicSets& sets);
    void _ReadTopicContent(IKWZXMLElement* element, CPlvNeuron* topic);

    MindManagerImportState& m_state;
    MindManagerImportBoundaries& m_boundaries;
    MindManagerImportFiles& m_files;
    MindManagerImportItems& m_items;
    MindManagerImportLinks& m_links;
    MindManagerImportNotes& m_notes;
    MindManagerImportSettings& m_settings;
    MindManagerImportText& m_text;
};
