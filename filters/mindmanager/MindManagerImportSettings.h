// The layout and shape settings of a topic: each child of the topic element that holds
// settings is read into the topic's property set, its numbering set or its two shape
// formats. A setting that cannot be read is left out; the others are still taken.
#pragma once

#include <cstdint>

#include "filters/mindmanager/InheritedBranchStyle.h"
#include "filters/mindmanager/MindManagerImportState.h"

class IKWZXMLElement;

class MindManagerImportSettings {
public:
    using TopicSets = MindManagerImportState::TopicSets;

    explicit MindManagerImportSettings(MindManagerImportState& state);

    void _ReadTopicSettings(IKWZXMLElement* element, TopicSets& sets, InheritedBranchStyle& style);
    bool _ApplyInheritedLineStyle(const InheritedBranchStyle& style, TopicSets& sets);

private:
    bool _ReadCollapsed(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadDistanceFromParent(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadDistanceBetweenSiblings(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadSubTopicsGrowth(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadConnectionStyle(IKWZXMLElement* element, TopicSets& sets, InheritedBranchStyle& style);
    bool _ReadConnectionPoint(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadSubTopicShape(IKWZXMLElement* element, TopicSets& sets, InheritedBranchStyle& style);
    bool _ReadImageShape(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadMargins(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadTopicLayout(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadOffset(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadCalloutShape(IKWZXMLElement* element, TopicSets& sets);
    bool _ReadColors(IKWZXMLElement* element, TopicSets& sets, InheritedBranchStyle& style);
    bool _ReadNumbering(IKWZXMLElement* element, TopicSets& sets);
    // The topic's shape format or branch line format, read from the topic at the first
    // need; null when it cannot be had.
    CKwzParameterSet* _Format(TopicSets& sets, bool branch);
    bool _WriteLength(IKWZXMLElement* element, const wchar_t* name, uint32_t item, uint16_t type, TopicSets& sets);
    bool _WriteProperty(TopicSets& sets, uint32_t item, uint16_t type, int64_t value);
    bool _WriteLinePaint(CKwzParameterSet* format, bool painted, uint64_t color);
    uint32_t _NumberingStyle(wchar_t letter) const;

    MindManagerImportState& m_state;
};
