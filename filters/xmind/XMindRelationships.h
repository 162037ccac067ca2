// The relationships of an XMind sheet, read once every topic of the sheet exists: a
// relationship item from the first end topic to the second, in the relationship
// style's shape, arrows, dash, width and colour, with its title as a borderless label
// topic linked to it. Control points are not taken: they are curve handles, not
// positions of topics.
#pragma once

#include <string>
#include <vector>

class IKWZXMLElement;
class CPlvNeuron;
class CPlvSomaComponent;
struct XMindSheet;
struct XMindStyle;

class XMindRelationships {
public:
    explicit XMindRelationships(XMindSheet& sheet) : m_sheet(sheet) {}

    // Each child of a "relationships" element.
    void ReadRelationships(IKWZXMLElement* relationships);

private:
    // A title read, to be made once every relationship of the list has its id.
    struct Title {
        std::wstring text;
        CPlvNeuron* from;
        CPlvSomaComponent* item;
        const XMindStyle* style;
    };

    void _ReadRelationship(IKWZXMLElement* relationship, std::vector<Title>& titles);
    CPlvSomaComponent* _Insert(CPlvNeuron* from, CPlvNeuron* to, const XMindStyle& style);
    void _MakeTitle(const Title& title);

    XMindSheet& m_sheet;
};
