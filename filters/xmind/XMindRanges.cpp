/*
 * Puts the summaries and boundaries gathered in a topic's context on the topics they cover, as
 * items of one control, and makes the callout topics that carry their titles. Both passes settle a
 * style and a shape first, then give a callback to the range walk, which inserts the item and, if
 * that worked, its label. The walk removes covered children from the context, so the order of
 * passes and ranges decides which range gets a child. Insertions happen at the marker's caret,
 * which is placed anew before each one.
 */
#include "filters/xmind/XMindRanges.h"

#include <cwchar>

#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/library/CImportLimits.h"
#include "filters/library/PVResourceMapper.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/xmind/XMindSheet.h"
#include "filters/xmind/XMindStyleApplier.h"
#include "filters/xmind/XMindStyles.h"
#include "filters/xmind/XMindText.h"
#include "filters/xmind/XMindTopicContext.h"
#include "filters/xmind/XMindXml.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The range item (547) and the label link (550).
constexpr uint32_t kRangeKind = 0x4000;
constexpr uint32_t kRangeShape = 0x4001;
// Values of kRangeKind: both kinds are the same control, told apart by this number alone.
constexpr uint32_t kBoundary = 3;
constexpr uint32_t kSummary = 4;
constexpr int32_t kBoundaryShape = 4;
constexpr int32_t kSummaryShape = 7;

// An empty or unknown shape-class falls back to the shape passed in, so the item always has one.
int32_t RangeShape(const PVResourceMapper& mapper, const XMindStyle& style, int32_t shape)
{
    PVResourceMapper::ResourceMappingInfo row;
    const std::wstring& name = style.Get(L"shape-class");
    return !name.empty() && mapper.GetBoundaryShapeInfo(name.c_str(), row) ? row.nValue : shape;
}

}  // namespace

template <class Make>
void XMindRanges::_Cover(const std::wstring& range, XMindTopicContext& context, CPlvNeuron* topic, Make make)
{
    // The topic itself is covered here and no child is used up, so other ranges can still claim
    // the children.
    if (XMindEquals(range, L"master")) {
        make(topic);
        return;
    }
    if (range.size() < 2 || range.front() != L'(')
        return;
    const std::vector<std::wstring> pieces = XMindStyles::SplitText(range.substr(1, range.size() - 2), L',');
    if (pieces.size() < 2)
        return;
    // Both ends are inclusive: "(1,3)" covers keys 1, 2 and 3. A piece without a leading number
    // reads as 0, and a range whose end lies before its start covers nothing.
    const long long first = std::wcstoll(pieces[0].c_str(), nullptr, 10);
    const long long last = std::wcstoll(pieces[1].c_str(), nullptr, 10);
    // Only the children the topic has are visited, whatever the range's numbers say.
    for (auto child = context.children.lower_bound(static_cast<uint32_t>(first < 0 ? 0 : first));
         child != context.children.end() && static_cast<long long>(child->first) <= last;) {
        make(child->second);
        // erase() returns the next child, which is why the loop header has no increment.
        child = context.children.erase(child);
    }
}

// False means no item was inserted, and the callers then make no label. A style that changes
// nothing does not count as failure.
bool XMindRanges::_InsertRangeItem(CPlvNeuron* at, uint32_t kind, int32_t shape, const XMindStyle& style)
{
    IPlvMarker* marker = m_sheet.marker;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_BOUNDARY), false);
    if (set.IsEmpty() || !set.SetUInt(kRangeKind, KWZ_PARAM_ULONG, kind) ||
        !set.SetUInt(kRangeShape, KWZ_PARAM_ULONG, static_cast<uint32_t>(shape)) || !PlvImportPlaceCaret(marker, at) ||
        !marker->_InsertSoma(0, PLVCTRLID_BOUNDARY, set.GetInterface(), 0))
        return false;
    XMindStyleApplier(m_sheet).ApplyLineStyle(PlvImportCaretItem(marker), style);
    return true;
}

void XMindRanges::CreateSummaries(XMindTopicContext& context, CPlvNeuron* topic)
{
    const XMindStyles& styles = *m_sheet.shared->styles;
    for (const XMindRangeInfo& info : context.summaries) {
        // A copy, because the next step overwrites a property and the style table is shared by the
        // whole import.
        XMindStyle style = styles.Find(info.styleID, L"summary");
        // A summary's line is solid, whatever its style says.
        style.properties[L"line-pattern"] = L"solid";
        const int32_t shape = RangeShape(*m_sheet.shared->mapper, style, kSummaryShape);
        // A summary's text is a key to its title and title style in the context; a boundary's text
        // is the title itself.
        const auto title = context.summaryTitles.find(info.text);
        const auto labelStyle = context.summaryStyles.find(info.text);
        const XMindStyle& topicStyle =
            styles.Find(labelStyle != context.summaryStyles.end() ? labelStyle->second : std::wstring(), L"topic");
        _Cover(info.range, context, topic, [&](CPlvNeuron* at) {
            if (_InsertRangeItem(at, kSummary, shape, style) && !info.text.empty() &&
                title != context.summaryTitles.end())
                CreateLabelTopic(at, title->second, topicStyle);
        });
    }
}

void XMindRanges::CreateBoundaries(XMindTopicContext& context, CPlvNeuron* topic)
{
    const XMindStyles& styles = *m_sheet.shared->styles;
    for (const XMindRangeInfo& info : context.boundaries) {
        const XMindStyle* style = &styles.Find(info.styleID, L"boundary");
        if (style->properties.empty())
            style = &styles.Find(info.styleID, L"topic");
        const int32_t shape = RangeShape(*m_sheet.shared->mapper, *style, kBoundaryShape);
        _Cover(info.range, context, topic, [&](CPlvNeuron* at) {
            if (_InsertRangeItem(at, kBoundary, shape, *style) && !info.text.empty())
                CreateLabelTopic(at, info.text, *style);
        });
    }
}

void XMindRanges::CreateLabelTopic(CPlvNeuron* carrier, const std::wstring& title, const XMindStyle& style,
                                   const _GUID& connectTopic, uint32_t connectItem)
{
    IPlvMarker* marker = m_sheet.marker;
    CKwzParameterSet topicSet(KwzCreateParameterSet(PLVSET_TOPIC), false);
    if (!m_sheet.shared->limits->AllowTopicBelow(marker->_GetHeadNeuron()) ||
        !PlvImportPlaceCaret(marker, marker->_GetHeadNeuron()) ||
        !marker->_InsertTopic(0, PLV_INSERTTOPIC_CALLOUT, topicSet.GetInterface()))
        return;
    // If the caret is still on the head topic, no label was made, and going on would restyle and
    // retitle the head topic.
    CPlvNeuron* label = PlvImportCaretTopic(marker);
    if (label == nullptr || label == marker->_GetHeadNeuron())
        return;
    // The label's own line values reach no other topic.
    const size_t colors = m_sheet.lineColors.size();
    const size_t widths = m_sheet.lineWidths.size();
    XMindStyleApplier(m_sheet).ApplyTopicStyle(style);
    // ApplyTopicStyle pushes at most one value on each stack. With two colours before and a label
    // colour of its own there are three, and this cuts them back to two.
    m_sheet.lineColors.resize(colors);
    m_sheet.lineWidths.resize(widths);
    CKwzParameterSet link(KwzCreateParameterSet(PLVSET_CALLOUT), false);
    // The callout sits on the carrier and names the label by its id. A failure here leaves the
    // label unlinked but still titled.
    if (!link.IsEmpty() && link.SetGUID(PLVCALLOUT_ITEM_NEURON, label->_GetInstUUID()) &&
        link.SetGUID(PLVCALLOUT_ITEM_CONNECT_NEURON, connectTopic) &&
        link.SetUInt(PLVCALLOUT_ITEM_CONNECT_SOMA, KWZ_PARAM_ULONG, connectItem) &&
        PlvImportPlaceCaret(marker, carrier))
        marker->_InsertSoma(0, PLVCTRLID_CALLOUT, link.GetInterface(), 0);
    // Inserting the link moved the caret to the carrier, so it returns to the label before the
    // text is written.
    PlvImportPlaceCaret(marker, label);
    XMindText(m_sheet).ReplaceTopicText(label, title, &style);
}
