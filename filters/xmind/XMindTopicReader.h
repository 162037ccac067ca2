// Reads an XMind "topic" element and everything below it into the caret topic of the
// sheet's editing controller: identity, growth, style, title, notes, pictures, position,
// numbering, links, markers, labels and task information, the child and floating topics
// (read by the same walk, one level of recursion per element level, which the XML
// parser bounds), then the boundaries and summaries over the children, then folding.
#pragma once

#include <cstdint>
#include <string>

class CPlvNeuron;
class IKWZXMLElement;
struct XMindSheet;
struct XMindStyle;
struct XMindTopicContext;

class XMindTopicReader {
public:
    explicit XMindTopicReader(XMindSheet& sheet) : m_sheet(sheet) {}

    // Reads the element into the caret topic and leaves the caret on it.
    void ReadTopic(IKWZXMLElement* element);
    // Offsets of the caret topic from a "position" element, in 1/7200 inch.
    void ReadPosition(IKWZXMLElement* position);

private:
    void _ReadIdentity(IKWZXMLElement* element, CPlvNeuron* topic);
    void _ReadStructure(IKWZXMLElement* element, CPlvNeuron* topic);
    void _ReadPart(IKWZXMLElement* child, const std::wstring& id, const XMindStyle& style, XMindTopicContext& context);
    void _ReadChildren(IKWZXMLElement* children, XMindTopicContext& context);
    void _ReadTopics(IKWZXMLElement* topics, XMindTopicContext& context);
    void _ReadSummaryTopic(IKWZXMLElement* element, XMindTopicContext& context);
    void _ReadNumbering(IKWZXMLElement* numbering);
    void _ReadRanges(IKWZXMLElement* ranges, bool summaries, XMindTopicContext& context);
    void _SetTopicProperty(CPlvNeuron* topic, uint32_t id, uint16_t code, int64_t value);

    XMindSheet& m_sheet;
};
