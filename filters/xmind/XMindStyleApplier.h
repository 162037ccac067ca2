// XMind styles turned into engine properties at the caret of the sheet's editing
// controller: the character and paragraph format of titles, the shape, fill, border and
// branch line of topics (a topic's border takes the nearest line colour and width up
// its branch), and the line of boundaries and summaries.
#pragma once

struct XMindSheet;
struct XMindStyle;
class CKwzParameterSet;
class CPlvCtrl;

class XMindStyleApplier {
public:
    explicit XMindStyleApplier(XMindSheet& sheet) : m_sheet(sheet) {}

    // Character and paragraph properties for the text typed next (the alignment is
    // written for every styled title, left when the style names none).
    void ApplyTextStyle(const XMindStyle& style);
    // The caret topic's look; pushes the style's own line colour and width onto the
    // sheet's stacks, which the caller pops after the topic's children.
    void ApplyTopicStyle(const XMindStyle& style);
    // The line of a boundary or summary item.
    void ApplyLineStyle(CPlvCtrl* item, const XMindStyle& style);
    // Writes the style's character properties over the set; "none" as a colour clears
    // the colour when clearColor is set and is skipped otherwise.
    static bool CharacterSet(const XMindStyle& style, bool clearColor, CKwzParameterSet& set);

private:
    XMindSheet& m_sheet;
};
