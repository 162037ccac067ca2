/*
 * Builds a topic and, by recursion, its whole subtree from an XMind topic element, working on the
 * topic that holds the marker's caret. ReadTopic applies the topic's own attributes, then sends
 * the child elements through _ReadPart to the readers for texts, pictures, signs, numbering and
 * subtopics. Subtopics are inserted by _ReadTopics, which calls ReadTopic again with the caret on
 * the new topic. Boundaries and summaries are only collected in a context local to the topic, and
 * are drawn after its children exist. Because the caret is shared by all of these, it is put back
 * on the topic after every part.
 */
#include "filters/xmind/XMindTopicReader.h"

#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/info/CPlvTopicInfoCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "filters/library/CImportLimits.h"
#include "filters/library/PVResourceMapper.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/xmind/XMindLinks.h"
#include "filters/xmind/XMindPictures.h"
#include "filters/xmind/XMindRanges.h"
#include "filters/xmind/XMindSheet.h"
#include "filters/xmind/XMindSigns.h"
#include "filters/xmind/XMindStyleApplier.h"
#include "filters/xmind/XMindStyles.h"
#include "filters/xmind/XMindText.h"
#include "filters/xmind/XMindTopicContext.h"
#include "filters/xmind/XMindXml.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The numbering set (541): the format text and the number style of level k + 1.
constexpr uint32_t kLevelFormat = 0x4050;
// With nine levels the formats take ids 0x4050 to 0x4058 and the styles 0x405A to 0x4062, so the
// two runs do not overlap.
constexpr uint32_t kLevelStyle = 0x405A;
constexpr uint32_t kNumberingLevels = 9;

// The braced text of a GUID.
std::wstring GuidText(const _GUID& guid)
{
    // A braced GUID takes 38 characters and a terminator, so 64 leaves room; the zeroed buffer
    // yields an empty text if nothing is written.
    wchar_t text[64] = {};
    _IntStringFromGUID2(guid, text, 64);
    return text;
}

uint32_t NumberStyle(const std::wstring& format)
{
    // Only the part after the last dot decides: "a.b.roman" gives 3, and so does plain "roman". An
    // unknown name falls back to 0.
    const size_t dot = format.rfind(L'.');
    const std::wstring last = dot == std::wstring::npos ? format : format.substr(dot + 1);
    if (XMindEquals(last, L"roman"))
        return 3;
    if (XMindEquals(last, L"lowercase"))
        return 2;
    return XMindEquals(last, L"uppercase") ? 1 : 0;
}

}  // namespace

void XMindTopicReader::ReadTopic(IKWZXMLElement* element)
{
    IPlvMarker* marker = m_sheet.marker;
    // The caller must have put the caret on the topic to fill; the pointer is kept so that the
    // caret can return to it later.
    CPlvNeuron* topic = PlvImportCaretTopic(marker);
    if (topic == nullptr)
        return;
    XMindTopicContext context;
    const std::wstring id = XMindAttribute(element, L"id");
    // A topic without an id is read all the same; only links cannot name it.
    if (!id.empty())
        _ReadIdentity(element, topic);
    _ReadStructure(element, topic);
    const XMindStyle& style = m_sheet.shared->styles->Find(XMindAttribute(element, L"style-id"), L"topic");
    // ApplyTopicStyle may push this topic's line colour and width. The sizes from before are kept
    // so that the subtree sees the pushed values and the next sibling does not: a stack of 2 that
    // grows to 3 is cut back to 2 after the children.
    const size_t colors = m_sheet.lineColors.size();
    const size_t widths = m_sheet.lineWidths.size();
    XMindStyleApplier(m_sheet).ApplyTopicStyle(style);
    XMindEachChild(element, [&](IKWZXMLElement* child) {
        _ReadPart(child, id, style, context);
        // Reading notes or subtopics moves the caret away, and the next part finds its topic
        // through the caret.
        PlvImportPlaceCaret(marker, topic);
    });
    m_sheet.lineColors.resize(colors);
    m_sheet.lineWidths.resize(widths);
    const std::wstring link = XMindAttribute(element, L"xlink:href");
    if (!link.empty())
        XMindLinks(m_sheet).ReadHyperlink(link);
    // Drawn only now because the ranges name children by index, and a "boundaries" element may
    // stand before the "children" element in the document.
    XMindRanges ranges(m_sheet);
    ranges.CreateSummaries(context, topic);
    ranges.CreateBoundaries(context, topic);
    PlvImportPlaceCaret(marker, topic);
    if (XMindEquals(XMindAttribute(element, L"branch"), L"folded"))
        _SetTopicProperty(topic, PLVTOPIC_ITEM_COLLAPSED, KWZ_PARAM_UINT8, 1);
}

void XMindTopicReader::_ReadIdentity(IKWZXMLElement* element, CPlvNeuron* topic)
{
    const std::wstring id = XMindAttribute(element, L"id");
    // Stored before the children are read. The map holds a plain pointer, and a repeated id
    // replaces the earlier topic in both maps.
    m_sheet.topics[id] = topic;
    m_sheet.shared->topicLinks[id] = GuidText(m_sheet.sheet->GetSheetUUID()) + L"|" + GuidText(topic->_GetInstUUID());
}

void XMindTopicReader::_ReadStructure(IKWZXMLElement* element, CPlvNeuron* topic)
{
    const std::wstring structure = XMindAttribute(element, L"structure-class");
    PVResourceMapper::ResourceMappingInfo row;
    // A structure the mapper does not know leaves the topic's growth direction untouched.
    if (!structure.empty() && m_sheet.shared->mapper->GetGrowDirectionType(structure.c_str(), row))
        _SetTopicProperty(topic, PLVTOPIC_ITEM_GROWTH_DIR, KWZ_PARAM_ULONG, row.nValue);
}

void XMindTopicReader::_SetTopicProperty(CPlvNeuron* topic, uint32_t id, uint16_t code, int64_t value)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    // The set holds this single item, and nothing is sent to the topic when the item cannot be
    // written.
    if (!set.IsEmpty() && set.SetInt64(id, code, value))
        m_sheet.marker->_SetCtrlProperty(false, topic, set.GetInterface());
}

// Relies on the caret standing on the topic, since the readers called here find it that way. The
// topic's style is passed on for the title, and unknown elements are ignored.
void XMindTopicReader::_ReadPart(IKWZXMLElement* child, const std::wstring& id, const XMindStyle& style,
                                 XMindTopicContext& context)
{
    if (XMindNameIs(child, L"title"))
        XMindText(m_sheet).ReadTitle(child, id, style);
    else if (XMindNameIs(child, L"image") || XMindNameIs(child, L"xhtml:img"))
        XMindPictures(m_sheet).ReadImage(child);
    else if (XMindNameIs(child, L"notes"))
        XMindText(m_sheet).ReadNotes(child);
    else if (XMindNameIs(child, L"position"))
        ReadPosition(child);
    else if (XMindNameIs(child, L"numbering"))
        _ReadNumbering(child);
    else if (XMindNameIs(child, L"children"))
        _ReadChildren(child, context);
    else if (XMindNameIs(child, L"marker-refs"))
        XMindSigns(m_sheet).ReadMarkerRefs(child);
    else if (XMindNameIs(child, L"labels"))
        XMindSigns(m_sheet).ReadLabels(child);
    else if (XMindNameIs(child, L"boundaries"))
        _ReadRanges(child, false, context);
    else if (XMindNameIs(child, L"summaries"))
        _ReadRanges(child, true, context);
    else if (XMindNameIs(child, L"extensions"))
        XMindSigns(m_sheet).ReadExtensions(child);
}

void XMindTopicReader::ReadPosition(IKWZXMLElement* position)
{
    CPlvNeuron* topic = PlvImportCaretTopic(m_sheet.marker);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    if (topic == nullptr || set.IsEmpty())
        return;
    // Only the offsets present in the element enter the set, so a missing one keeps the topic's
    // value; with neither, no property call is made. Lengths are stored times 100: "-120.5"
    // becomes -12050.
    if (position->hasAttribute(L"svg:x") != 0)
        set.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32,
                   XMindStyles::ParseLength(XMindAttribute(position, L"svg:x")));
    if (position->hasAttribute(L"svg:y") != 0)
        set.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32,
                   XMindStyles::ParseLength(XMindAttribute(position, L"svg:y")));
    if (set.GetItemCount() > 0)
        m_sheet.marker->_SetCtrlProperty(false, topic, set.GetInterface());
}

void XMindTopicReader::_ReadNumbering(IKWZXMLElement* numbering)
{
    const std::wstring format = XMindAttribute(numbering, L"number-format");
    CPlvNeuron* topic = PlvImportCaretTopic(m_sheet.marker);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    CKwzParameterSet levels;
    // The level set is created as an item of the topic set, so what is written into levels below
    // goes out with the single property call at the end.
    if (format.empty() || topic == nullptr || set.IsEmpty() ||
        !set.CreateItemSet(PLVSET_NUMBERING, PLVSET_NUMBERING, levels))
        return;
    const uint32_t style = NumberStyle(format);
    const std::wstring prefix = XMindChildText(numbering, L"prefix");
    const std::wstring suffix = XMindChildText(numbering, L"suffix");
    set.SetInt(PLVTOPIC_ITEM_OUTLINE, KWZ_PARAM_UINT8, 1);
    // The topic's own GUID makes its numbering its own: a numbering of the same levels
    // elsewhere in the map counts apart.
    levels.SetGUID(PLV_NSP_GUID, topic->_GetInstUUID());
    set.SetInt(PLVTOPIC_ITEM_OUTLINE_DEPTH, KWZ_PARAM_UINT8, kNumberingLevels);
    // Grows by one number per level: "#1", then "#1.#2", then "#1.#2.#3", up to nine.
    std::wstring level = L"#1";
    for (uint32_t k = 0; k < kNumberingLevels; ++k) {
        if (k > 0)
            level += L".#" + std::to_wstring(k + 1);
        std::wstring text = level;
        // Only the first level carries the prefix and suffix and a closing dot: prefix "Part" and
        // suffix "A" give "Part #1. A", and without both it is "#1.".
        if (k == 0)
            text = (prefix.empty() ? L"" : prefix + L" ") + L"#1." + (suffix.empty() ? L"" : L" " + suffix);
        levels.SetInt(kLevelStyle + k, KWZ_PARAM_UINT8, static_cast<int32_t>(style));
        levels.SetString(kLevelFormat + k, text.c_str());
    }
    m_sheet.marker->_SetCtrlProperty(false, topic, set.GetInterface());
}

void XMindTopicReader::_ReadChildren(IKWZXMLElement* children, XMindTopicContext& context)
{
    XMindEachChild(children, [&](IKWZXMLElement* topics) {
        if (XMindNameIs(topics, L"topics"))
            _ReadTopics(topics, context);
    });
}

void XMindTopicReader::_ReadTopics(IKWZXMLElement* topics, XMindTopicContext& context)
{
    IPlvMarker* marker = m_sheet.marker;
    CPlvNeuron* parent = PlvImportCaretTopic(marker);
    const std::wstring type = XMindAttribute(topics, L"type");
    if (parent == nullptr || type.empty())
        return;
    const bool summary = XMindEquals(type, L"summary");
    const bool floating = XMindEquals(type, L"detached");
    uint32_t index = 0;
    XMindEachChild(topics, [&](IKWZXMLElement* child) {
        // Counted for every child element, even one that is refused or fails to insert, so that
        // the indices in "(a,b)" ranges still match the document. If child 1 is refused, child 2
        // keeps key 2 and the map has a gap.
        const uint32_t i = index++;
        // A summary topic is not inserted here; its title and style are noted by id for
        // CreateSummaries.
        if (summary) {
            _ReadSummaryTopic(child, context);
            return;
        }
        if (!m_sheet.shared->limits->AllowTopicBelow(parent))
            return;
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
        // A floating topic starts with both offsets at zero; its own "position" element, read
        // later by ReadTopic, overwrites them.
        if (floating) {
            set.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32, 0);
            set.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32, 0);
        }
        // The insertion works from the caret, so the caret must be on the parent first, or the new
        // topic would not be placed under it.
        if (!PlvImportPlaceCaret(marker, parent) ||
            !marker->_InsertTopic(0, floating ? PLV_INSERTTOPIC_FLOATING : PLV_INSERTTOPIC_LAST_CHILD,
                                  set.GetInterface()))
            return;
        CPlvNeuron* made = PlvImportCaretTopic(marker);
        // A caret still on the parent means no new topic was reached; going on would read the
        // child's content over the parent.
        if (made == nullptr || made == parent)
            return;
        // Floating topics stay out of the index, as ranges cover attached children only.
        if (!floating)
            context.children[i] = made;
        ReadTopic(child);
        PlvImportPlaceCaret(marker, parent);
    });
}

void XMindTopicReader::_ReadSummaryTopic(IKWZXMLElement* element, XMindTopicContext& context)
{
    const std::wstring id = XMindAttribute(element, L"id");
    // The id is the only key by which a summary range finds its topic, so a topic without one
    // could not be matched.
    if (id.empty())
        return;
    context.summaryTitles[id] = XMindChildText(element, L"title");
    const std::wstring style = XMindAttribute(element, L"style-id");
    if (!style.empty())
        context.summaryStyles[id] = style;
}

// Stores the range texts unparsed and in document order. A summary gets the id of its topic, whose
// title is held in summaryTitles, while a boundary carries its title directly.
void XMindTopicReader::_ReadRanges(IKWZXMLElement* ranges, bool summaries, XMindTopicContext& context)
{
    XMindEachChild(ranges, [&](IKWZXMLElement* child) {
        XMindRangeInfo info;
        info.range = XMindAttribute(child, L"range");
        info.styleID = XMindAttribute(child, L"style-id");
        if (summaries) {
            info.text = XMindAttribute(child, L"topic-id");
            context.summaries.push_back(std::move(info));
        } else {
            info.text = XMindChildText(child, L"title");
            context.boundaries.push_back(std::move(info));
        }
    });
}
