/*
 * Writes what joins one topic to another once the topics exist: relationship lines and hyperlinks.
 * A relationship element is first read into parameter sets, then inserted at its start topic and
 * shaped, and its callout topics come last because they hang on the item left in currentCtrl.
 * Hyperlinks take another path: _ReadHyperlink only queues them in the shared state, and
 * _ResolveHyperlinks later sorts each by kind and inserts a field. Both passes find topics through
 * topicsById, so that map must be filled before they run.
 */
#include "filters/mindmanager/MindManagerImportLinks.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <set>

#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/mindmanager/MindManagerImport.h"
#include "filters/mindmanager/MindManagerImportTree.h"
#include "filters/mindmanager/MindManagerXml.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"

namespace {

constexpr uint32_t kNestedSet = 0x7000;
constexpr uint32_t kLineWidth = 0x7001;
constexpr uint32_t kLineDash = 0x7003;
constexpr uint32_t kBeginArrow = 0x7006;
constexpr uint32_t kEndArrow = 0x7008;
// Item numbers count within one set only: 0x7001 is the width in the line set and the colour in
// the fill set.
constexpr uint32_t kFillColor = 0x7001;
constexpr uint32_t kFieldText = 0x4001;

// Link kinds as the link pass sorts them.
constexpr uint32_t kWeb = 0;
constexpr uint32_t kFile = 1;
constexpr uint32_t kEmail = 2;
constexpr uint32_t kCurrent = 3;
constexpr uint32_t kFolder = 4;

constexpr size_t kTitleLimit = 100;
constexpr size_t kTitleCapacity = 1024;

// The three sets one relationship is written into.
struct RelationshipSets {
    CKwzParameterSet relationship;
    CKwzParameterSet format;
    CKwzParameterSet line;
    CKwzParameterSet fill;
};

// The line is nested in the shape and the fill in the line. Later steps fill line and fill but
// hand on only format, so they rely on this nesting; relationship stays apart because the
// insertion takes it by itself.
bool CreateRelationshipSets(RelationshipSets& sets)
{
    sets.relationship = CKwzParameterSet(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
    sets.format = CKwzParameterSet(KwzCreateParameterSet(PLVSET_SHAPE), false);
    return !sets.relationship.IsEmpty() && !sets.format.IsEmpty() &&
           sets.format.CreateItemSet(kNestedSet, PLVSET_LINE, sets.line) &&
           sets.line.CreateItemSet(kNestedSet, PLVSET_FILL, sets.fill);
}

// The element's first child that is an element, whitespace before it skipped.
CKwzComPtr<IKWZXMLElement> FirstChildElement(IKWZXMLElement* element)
{
    CKwzComPtr<IKWZXMLElement> found;
    if (element != nullptr)
        MmEachChildElement(element, [&](IKWZXMLElement* child) {
            found.Attach(child, true);
            return false;
        });
    return found;
}

bool Contains(const std::wstring& text, const wchar_t* part)
{
    return text.find(part) != std::wstring::npos;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    // A search back from position 0 can match only at the very start, so the rest of a long text
    // is not looked through.
    return text.rfind(prefix, 0) == 0;
}

std::wstring GuidText(const _GUID& guid)
{
    wchar_t text[80] = {};
    _IntStringFromGUID2(guid, text, 80);
    return text;
}

// The relationships a topic holds now, to tell the one an insertion adds.
std::set<CPlvSomaComponent*> Relationships(CPlvNeuron* topic)
{
    std::set<CPlvSomaComponent*> found;
    int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_RELATIONSHIP);
    while (CPlvSomaComponent* item = topic->_GetNextSoma(&cursor, PLVCTRLID_RELATIONSHIP))
        found.insert(item);
    return found;
}

}  // namespace

MindManagerImportLinks::MindManagerImportLinks(MindManagerImportState& shared, MindManagerImportTree& tree)
    : m_state(shared), m_tree(tree)
{
}

bool MindManagerImportLinks::_ReadRelationships(IKWZXMLElement* map)
{
    // A relationship that cannot be read or made is left out; the others, the links and
    // the map itself still are.
    const CKwzComPtr<IKWZXMLElement> group = MmFirstBelow(map, L"ap:Relationships");
    MmEachChildElement(group, [&](IKWZXMLElement* child) {
        _ReadRelationship(child);
        return true;
    });
    return true;
}

bool MindManagerImportLinks::_ReadRelationship(IKWZXMLElement* element)
{
    RelationshipSets sets;
    RelationshipEnds ends;
    if (!CreateRelationshipSets(sets) ||
        !_ReadRelationshipFormat(element, ends, sets.relationship, sets.line, sets.fill))
        return false;
    // An end whose id names no topic of the import drops the relationship quietly: nothing is
    // inserted and the answer is still true.
    if (m_state.topicsById.count(ends[0]) == 0 || m_state.topicsById.count(ends[1]) == 0)
        return true;
    // A relationship's callout topics need the relationship they point from.
    return _InsertRelationship(ends, sets.relationship, sets.format) && _ReadRelationshipCallouts(element);
}

bool MindManagerImportLinks::_ReadRelationshipFormat(IKWZXMLElement* element, RelationshipEnds& ends,
                                                     CKwzParameterSet& relationship, CKwzParameterSet& line,
                                                     CKwzParameterSet& fill)
{
    // An element without children can name no ends, so it is refused before the walk.
    CKwzComPtr<IKWZXMLNode> first(element->getFirstChild());
    if (first == nullptr)
        return false;
    PVResourceMapper::ResourceMappingInfo info;
    // The first child answered with false ends the walk and makes the whole answer false, so a bad
    // end or a refused colour loses the relationship. A dash style or line shape the mapper does
    // not know only leaves its item unset.
    return MmEachChildElement(element, [&](IKWZXMLElement* child) {
        if (MmTagIs(child, L"ap:ConnectionGroup"))
            return _ReadRelationshipEnd(child, ends, line);
        if (MmTagIs(child, L"ap:LineStyle")) {
            if (m_state.mapper.GetLineDashStyleInfo(MmAttr(child, L"LineDashStyle"), info))
                line.SetInt(kLineDash, KWZ_PARAM_UINT8, info.nValue);
            if (const wchar_t* width = MmAttr(child, L"LineWidth"))
                line.SetInt(kLineWidth, KWZ_PARAM_INT32, MindManagerImport::_PointsToCharHeight(width));
        } else if (MmTagIs(child, L"ap:Color")) {
            if (const wchar_t* color = MmAttr(child, L"LineColor"))
                return fill.SetUInt64(kFillColor, KWZ_PARAM_UINT64, MindManagerImport::_ParseColor(color));
        } else if (MmTagIs(child, L"ap:RelationshipLineShape")) {
            if (m_state.mapper.GetRelationshipShapeInfo(MmAttr(child, L"LineShape"), info))
                relationship.SetInt(PLVRELATIONSHIP_ITEM_CATALOG, KWZ_PARAM_UINT8, info.nValue);
        }
        return true;
    });
}

bool MindManagerImportLinks::_ReadRelationshipEnd(IKWZXMLElement* group, RelationshipEnds& ends, CKwzParameterSet& line)
{
    int32_t index = 0;
    // The index picks one of the two slots of ends, 0 for the start and 1 for the end, so any
    // other value must be refused before it is used below.
    if (MmReadInt(group, L"Index", index) == MmValue::kBad || (index != 0 && index != 1))
        return false;
    // The id sits two levels down, in the first element of the group's first element.
    // FirstChildElement takes null, so a group without children ends at the null test below.
    const CKwzComPtr<IKWZXMLElement> reference = FirstChildElement(FirstChildElement(group));
    const wchar_t* id = reference != nullptr ? MmAttr(reference, L"OIdRef") : nullptr;
    if (id == nullptr)
        return false;
    ends[static_cast<size_t>(index)] = id;
    PVResourceMapper::ResourceMappingInfo info;
    const CKwzComPtr<IKWZXMLElement> style = MmFirstBelow(group, L"ap:ConnectionStyle");
    // The arrow is optional: without a style, or with a shape the mapper does not know, the item
    // stays unset and the end still counts as read.
    if (style != nullptr && m_state.mapper.GetConnectionArroweInfo(MmAttr(style, L"ConnectionShape"), info))
        line.SetInt(index == 0 ? kBeginArrow : kEndArrow, KWZ_PARAM_UINT8, info.nValue);
    return true;
}

bool MindManagerImportLinks::_InsertRelationship(const RelationshipEnds& ends, CKwzParameterSet& relationship,
                                                 CKwzParameterSet& format)
{
    const auto start = m_state.topicsById.find(ends[0]);
    const auto end = m_state.topicsById.find(ends[1]);
    if (start == m_state.topicsById.end() || end == m_state.topicsById.end())
        return true;
    // The insertion answers only whether it worked, not which item it made, so the new one is
    // found by comparing the topic's relationships before and after.
    const std::set<CPlvSomaComponent*> before = Relationships(start->second);
    // The end topic goes into the set as a GUID, while the start topic is given only by the caret.
    // The caret must therefore stand in the start topic before the insertion.
    const bool inserted = relationship.SetGUID(PLVRELATIONSHIP_ITEM_END, end->second->GetGUID()) &&
                          PlvImportPlaceCaret(m_state.marker, start->second) &&
                          m_state.marker->_InsertSoma(0, PLVCTRLID_RELATIONSHIP, relationship.GetInterface(), 0);
    CPlvSomaComponent* made = nullptr;
    if (inserted)
        for (CPlvSomaComponent* item : Relationships(start->second))
            if (before.count(item) == 0)
                made = item;
    // A refused insertion leaves another item current: neither the format nor the
    // callouts may land on it.
    const bool formatted = made != nullptr && m_state.marker->_ChangeSomaShape(0, made, format.GetInterface(), -1);
    if (CPlvRootNerve* links = m_state.marker->_GetRootNerve())
        links->_UpdateLink();
    m_state.currentCtrl = made;
    return formatted;
}

bool MindManagerImportLinks::_ReadRelationshipCallouts(IKWZXMLElement* element)
{
    return m_tree._ReadFloatingTopics(element, MindManagerImportState::kRelationshipCallout, InheritedBranchStyle());
}

void MindManagerImportLinks::_ResolveHyperlinks()
{
    // A link that cannot be resolved or placed is passed over and the next one is still tried.
    for (const HyperlinkInfo& pending : m_state.pendingLinks) {
        std::wstring link = pending.url;
        std::wstring subject;
        std::wstring text;
        // Each link starts as a file, and the later tests run only while it still is one, so the
        // first match decides. A web address that happens to contain "mailto:" stays a web link.
        uint32_t kind = kFile;
        if (Contains(link, L"#xpointer")) {
            kind = kCurrent;
            if (!_ResolveTopicLink(link, text))
                continue;
        }
        if (kind == kFile && (StartsWith(link, L"http://") || StartsWith(link, L"https://")))
            kind = kWeb;
        if (kind == kFile && Contains(link, L"mailto:")) {
            kind = kEmail;
            const size_t at = link.find(L"?subject=");
            if (at != std::wstring::npos) {
                // The subject is cut out before the link is shortened: "mailto:x?subject=Hi" gives
                // the subject "Hi" and leaves "mailto:x".
                subject = link.substr(at + std::wcslen(L"?subject="));
                link.resize(at);
            }
        }
        if (kind == kFile) {
            if (!link.empty() && link.back() == L'\\')
                kind = kFolder;
            link = _StripQuotes(link);
        }
        // _MakeHyperlinkText answers an empty text when it fails, and _InsertFieldItem refuses an
        // empty text for a hyperlink, so a failed description inserts nothing.
        if (PlvImportPlaceCaret(m_state.marker, pending.topic))
            _InsertFieldItem(0, _MakeHyperlinkText(link, pending.absolute, kind, subject, text));
    }
}

bool MindManagerImportLinks::_ResolveTopicLink(std::wstring& link, std::wstring& text)
{
    // A link without a quoted id stays as it came and gets no title text; the caller still inserts
    // it as a link of kind kCurrent.
    const size_t first = link.find(L'\'');
    if (first == std::wstring::npos)
        return true;
    const size_t last = link.rfind(L'\'');
    // The id is what stands between the first and the last quote. In "#xpointer('ab')" they are at
    // 10 and 13, so 2 characters from 11 give "ab". With a single quote first and last are equal
    // and the id is empty.
    const auto linked = m_state.topicsById.find(link.substr(first + 1, last > first ? last - first - 1 : 0));
    IPlvSheet* sheet = m_state.marker->_GetSheet();
    if (linked == m_state.topicsById.end() || sheet == nullptr)
        return false;
    CPlvSomaComponent* title = linked->second->_GetMainSoma();
    if (title == nullptr || title->_GetCtrlID() != PLVCTRLID_TEXTBOX)
        return false;
    link = GuidText(sheet->GetSheetUUID()) + L"|" + GuidText(linked->second->GetGUID());
    text = _GetTopicTitle(linked->second, kTitleCapacity);
    return true;
}

std::wstring MindManagerImportLinks::_GetTopicTitle(const CPlvNeuron* topic, size_t capacity)
{
    std::wstring plain;
    if (capacity == 0)
        return plain;
    if (const CPlvList* list = topic->_GetMainTextList())
        PlvAppendListPlainText(list, PlvPlainTextForm::TopicText, plain);
    // The smaller bound wins: a capacity of 1024 leaves the limit at 100, a capacity of 51 lowers
    // it to 50.
    const size_t limit = std::min(kTitleLimit, capacity - 1);
    std::wstring title;
    size_t visible = 0;
    // Line breaks and blanks before the first visible character are skipped, a tab becomes a
    // blank, and the first line break after that ends the title. A line feed, two blanks, "Big", a
    // tab, "plan" and another line feed give "Big plan". Other control characters are dropped.
    for (const wchar_t c : plain) {
        if (visible >= limit)
            break;
        if (c == L'\t' || c == L' ') {
            if (visible > 0)
                title += L' ';
        } else if (c == L'\n' || c == L'\r') {
            if (visible > 0)
                break;
        } else if (c >= 32) {
            title += c;
            ++visible;
        }
    }
    if (visible == 0)
        return {};
    // Blanks are not counted in visible, so a title with many of them can outgrow the capacity and
    // is cut here.
    title.resize(std::min(title.size(), capacity - 1));
    return title;
}

std::wstring MindManagerImportLinks::_StripQuotes(const std::wstring& text)
{
    // Both quotes must be there and hold at least two characters: "ab" in quotes, four characters
    // in all, gives ab, and anything shorter is returned unchanged.
    if (text.size() > 3 && text.front() == L'"' && text.back() == L'"')
        return text.substr(1, text.size() - 2);
    return text;
}

std::wstring MindManagerImportLinks::_MakeHyperlinkText(const std::wstring& link, bool absolute, uint32_t kind,
                                                        const std::wstring& subject, const std::wstring& text)
{
    // Indexed by the constants kWeb to kFolder, so both must keep the same order.
    static constexpr uint32_t kTypes[] = {PLVLINK_WEB, PLVLINK_FILE, PLVLINK_EMAIL, PLVLINK_CURRENT, PLVLINK_FOLDER};
    CKwzStringW description;
    if (kind >= std::size(kTypes) || !CPlvFieldParser::_MakeHyperlink(description, kTypes[kind], absolute ? 1 : 0,
                                                                      link.c_str(), subject.c_str(), text.c_str()))
        return {};
    return static_cast<const wchar_t*>(description);
}

bool MindManagerImportLinks::_ReadHyperlink(IKWZXMLElement* element, CPlvNeuron* topic)
{
    const wchar_t* url = MmAttr(element, L"Url");
    if (url == nullptr)
        return false;
    // Only queued, since the link may name a topic that is not read yet. The topic must still
    // exist when _ResolveHyperlinks places the caret in it.
    m_state.pendingLinks.push_back(HyperlinkInfo{MmAttrIsTrue(element, L"Absolute"), url, topic});
    return true;
}

bool MindManagerImportLinks::_InsertFieldItem(uint32_t kind, const std::wstring& text)
{
    static constexpr uint32_t kItems[] = {PLVCTRLID_HYPERLINK, PLVCTRLID_BOOKMARK, PLVCTRLID_LABEL, PLVCTRLID_COMMENT};
    constexpr uint32_t kBookmark = 1;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_FIELD), false);
    // The kind is checked before it indexes kItems. A bookmark goes in with its set left empty;
    // the other kinds need a text that is not empty and that the set accepts. The item lands where
    // the caret stands, so the caller must place it first.
    if (kind >= std::size(kItems) || set.IsEmpty() ||
        (kind != kBookmark && (text.empty() || !set.SetString(kFieldText, text.c_str()))))
        return false;
    return m_state.marker->_InsertSoma(0, kItems[kind], set.GetInterface(), 0);
}
