/*
 * Inserts an item for each relationship whose two ends are known, then makes label topics for the
 * titles in a second step, after one link update. The style's names pass through the resource
 * tables into a RelationshipLook, from which a shape set is built and applied to the inserted
 * item. Collected titles hold bare pointers to topics, items and styles, so none of these may go
 * away before the second step ends.
 */
#include "filters/xmind/XMindRelationships.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/library/PVResourceMapper.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/xmind/XMindRanges.h"
#include "filters/xmind/XMindSheet.h"
#include "filters/xmind/XMindStyles.h"
#include "filters/xmind/XMindXml.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The shape format and its line.
constexpr uint32_t kShapeLine = 0x7000;
// An id counts only within its own set, so numbers recur: 0x7000 is the line in a shape, the fill
// in a line and the kind in a fill.
constexpr uint32_t kLineFill = 0x7000;
constexpr uint32_t kLineWidth = 0x7001;
constexpr uint32_t kLineDash = 0x7003;
constexpr uint32_t kLineBeginArrow = 0x7006;
constexpr uint32_t kLineEndArrow = 0x7008;
constexpr uint32_t kFillKind = 0x7000;
constexpr uint32_t kFillColor = 0x7001;

// The look of a relationship: its style's names through the resource tables.
struct RelationshipLook {
    // These values stand for whatever the style leaves out or names in a way the tables do not
    // know. A width of 0 or a missing colour is not written to the shape set at all.
    int32_t shape = 0;
    int32_t beginArrow = 0;
    int32_t endArrow = 2;
    int32_t dash = 1;
    int32_t width = 0;
    bool hasColor = false;
    uint64_t color = 0;
};

// The member pointer picks the table to search. The value is left alone for an empty or unknown
// name, which is how the defaults survive.
void Lookup(bool (PVResourceMapper::*find)(const wchar_t*, PVResourceMapper::ResourceMappingInfo&) const,
            const PVResourceMapper& mapper, const std::wstring& name, int32_t& value)
{
    PVResourceMapper::ResourceMappingInfo row;
    if (!name.empty() && (mapper.*find)(name.c_str(), row))
        value = row.nValue;
}

RelationshipLook LookOf(const PVResourceMapper& mapper, const XMindStyle& style)
{
    RelationshipLook look;
    Lookup(&PVResourceMapper::GetRelationshipShapeInfo, mapper, style.Get(L"shape-class"), look.shape);
    Lookup(&PVResourceMapper::GetConnectionArroweInfo, mapper, style.Get(L"arrow-begin-class"), look.beginArrow);
    Lookup(&PVResourceMapper::GetConnectionArroweInfo, mapper, style.Get(L"arrow-end-class"), look.endArrow);
    Lookup(&PVResourceMapper::GetLineDashStyleInfo, mapper, style.Get(L"line-pattern"), look.dash);
    const std::wstring& color = style.Get(L"line-color");
    if (!color.empty()) {
        // The flag is separate from the value, so a colour that parses to 0 is still written.
        look.hasColor = true;
        look.color = XMindStyles::ParseColor(color);
    }
    const std::wstring& width = style.Get(L"line-width");
    if (!width.empty())
        look.width = XMindStyles::ParseLength(width);
    return look;
}

// An empty set signals failure; _Insert tests for it before it touches the sheet.
CKwzParameterSet ShapeOf(const RelationshipLook& look)
{
    CKwzParameterSet shape(KwzCreateParameterSet(PLVSET_SHAPE), false);
    CKwzParameterSet line, fill;
    if (shape.IsEmpty() || !shape.CreateItemSet(kShapeLine, PLVSET_LINE, line))
        return {};
    // Arrows and dash are written even at their defaults: a style without arrow names gives 0 at
    // the beginning and 2 at the end.
    line.SetInt(kLineBeginArrow, KWZ_PARAM_UINT8, look.beginArrow);
    line.SetInt(kLineEndArrow, KWZ_PARAM_UINT8, look.endArrow);
    line.SetInt(kLineDash, KWZ_PARAM_UINT8, look.dash);
    if (look.width != 0)
        line.SetInt(kLineWidth, KWZ_PARAM_INT32, look.width);
    if (look.hasColor && line.CreateItemSet(kLineFill, PLVSET_FILL, fill)) {
        fill.SetInt(kFillKind, KWZ_PARAM_UINT8, 1);
        fill.SetUInt64(kFillColor, KWZ_PARAM_UINT64, look.color);
    }
    return shape;
}

}  // namespace

void XMindRelationships::ReadRelationships(IKWZXMLElement* relationships)
{
    std::vector<Title> titles;
    XMindEachChild(relationships,
                   [this, &titles](IKWZXMLElement* relationship) { _ReadRelationship(relationship, titles); });
    if (titles.empty())
        return;
    // The link pass gives the new items their ids, by which the titles' callouts find
    // them: before it an id names no item, and a title is placed at the central topic.
    // One pass serves every title of the list.
    if (CPlvRootNerve* links = m_sheet.marker->_GetRootNerve())
        links->_UpdateLink();
    for (const Title& title : titles)
        _MakeTitle(title);
}

void XMindRelationships::_ReadRelationship(IKWZXMLElement* relationship, std::vector<Title>& titles)
{
    const auto from = m_sheet.topics.find(XMindAttribute(relationship, L"end1"));
    const auto to = m_sheet.topics.find(XMindAttribute(relationship, L"end2"));
    // An end that names no topic of this sheet drops the relationship together with its title.
    if (from == m_sheet.topics.end() || to == m_sheet.topics.end())
        return;
    const XMindStyle& style = m_sheet.shared->styles->Find(XMindAttribute(relationship, L"style-id"), L"relationship");
    // A relationship the controller refuses is skipped whole, its title included.
    CPlvSomaComponent* item = _Insert(from->second, to->second, style);
    if (item == nullptr)
        return;
    // The style's address is kept in the entry, which works because the style table is shared for
    // the whole import. Each title child adds an entry of its own.
    XMindEachChild(relationship, [&](IKWZXMLElement* child) {
        if (XMindNameIs(child, L"title"))
            titles.push_back({XMindNodeText(child), from->second, item, &style});
    });
}

// Both sets are complete before the caret moves, so a failure up to that point leaves the sheet
// unchanged. The item is inserted at the first end and names the second by its id.
CPlvSomaComponent* XMindRelationships::_Insert(CPlvNeuron* from, CPlvNeuron* to, const XMindStyle& style)
{
    IPlvMarker* marker = m_sheet.marker;
    const RelationshipLook look = LookOf(*m_sheet.shared->mapper, style);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
    CKwzParameterSet shape = ShapeOf(look);
    if (set.IsEmpty() || shape.IsEmpty() || !set.SetInt(PLVRELATIONSHIP_ITEM_CATALOG, KWZ_PARAM_UINT8, look.shape) ||
        !set.SetGUID(PLVRELATIONSHIP_ITEM_END, to->_GetInstUUID()) || !PlvImportPlaceCaret(marker, from) ||
        !marker->_InsertSoma(0, PLVCTRLID_RELATIONSHIP, set.GetInterface(), 0))
        return nullptr;
    // The new item is read back from the caret. The control id is checked so that no other control
    // found there gets the relationship's shape.
    CPlvSomaComponent* item = PlvImportCaretItem(marker);
    if (item == nullptr || item->_GetCtrlID() != PLVCTRLID_RELATIONSHIP)
        return nullptr;
    marker->_ChangeSomaShape(0, item, shape.GetInterface(), -1);
    return item;
}

void XMindRelationships::_MakeTitle(const Title& title)
{
    // A copy, since other relationships may share this style. Its shape-class names a relationship
    // shape, but the label would read the same property as a topic shape, so it is replaced.
    XMindStyle labelStyle = *title.style;
    labelStyle.properties[L"shape-class"] = L"org.xmind.topicShape.noBorder";
    CPlvSoma* relationship = title.item->_GetSoma();
    // The first end serves as carrier and as connected topic, while the item's id ties the callout
    // to the relationship. Without a soma the id is 0, the same as CreateLabelTopic's default.
    XMindRanges(m_sheet).CreateLabelTopic(title.from, title.text, labelStyle, title.from->_GetInstUUID(),
                                          relationship != nullptr ? relationship->GetInstID() : 0);
}
