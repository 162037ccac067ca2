// The boundaries and summaries an XMind topic draws over ranges of its attached children
// ("(a,b)") or over itself ("master"): one item on each covered child, summaries first,
// so a child carries at most one; a titled one gets a label topic linked from it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KwzTypes.h"

class CPlvNeuron;
struct XMindSheet;
struct XMindStyle;
struct XMindTopicContext;
struct XMindRangeInfo;

class XMindRanges {
public:
    explicit XMindRanges(XMindSheet& sheet) : m_sheet(sheet) {}

    void CreateSummaries(XMindTopicContext& context, CPlvNeuron* topic);
    void CreateBoundaries(XMindTopicContext& context, CPlvNeuron* topic);
    // A label topic with the title in the style, linked from the carrier topic (for a
    // relationship's title: to the relationship's end topic and item); the caret stays
    // on the label.
    void CreateLabelTopic(CPlvNeuron* carrier, const std::wstring& title, const XMindStyle& style,
                          const _GUID& connectTopic = {}, uint32_t connectItem = 0);

private:
    template <class Make>
    void _Cover(const std::wstring& range, XMindTopicContext& context, CPlvNeuron* topic, Make make);
    bool _InsertRangeItem(CPlvNeuron* at, uint32_t kind, int32_t shape, const XMindStyle& style);

    XMindSheet& m_sheet;
};
