/*
 * Collects the links of a map while its tree is read and makes them afterwards. ReadHyperlinkInfo,
 * OfferHyperlink and ReadArrowLink only fill lists, because a target node may come later in the
 * file. Once the topics exist, CreateRelationships draws the arrow links between them, and
 * ResolveHyperlinks sorts each address into topic, web, mail or file and inserts it as a field
 * text. Both insert at the caret, so each places it on the topic first, and the topics noted in
 * the lists must live until then.
 */
#include "filters/freemind/FreemindLinks.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "filters/freemind/FreemindXml.h"
#include "filters/library/PlvImportCaret.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzFsPath.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// These ids count within their own set, so the line in a shape and the fill in a line can share
// 0x7000.
constexpr uint32_t kRelationshipTarget = 0x4000;
constexpr uint32_t kFieldText = 0x4001;
constexpr uint32_t kShapeLine = 0x7000;
constexpr uint32_t kLineFill = 0x7000;
constexpr uint32_t kFillColour = 0x7001;
constexpr uint32_t kLineStartHead = 0x7006;
constexpr uint32_t kLineEndHead = 0x7008;
// The arrow head of an end the format marks "Default".
constexpr uint32_t kArrowHead = 3;
// Counts visible characters only; the blanks between them come on top.
constexpr size_t kPlainTextLimit = 100;

std::wstring GuidText(const _GUID& guid)
{
    // Zeroed so that the text is empty if no GUID is written into it.
    wchar_t text[64] = {};
    _IntStringFromGUID2(guid, text, 64);
    return text;
}

void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty: it would be found at every
    // step and the loop would not end.
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool IsDrivePath(const std::wstring& path)
{
    // Expects forward slashes: "C:/a" passes, "C:\a" does not, so _ResolveFile converts the
    // slashes first.
    return path.size() >= 3 && iswalpha(path[0]) && path[1] == L':' && path[2] == L'/';
}

}  // namespace

FreemindLinks::FreemindLinks(IPlvMarker* marker, const std::map<std::wstring, CPlvNeuron*>& topicsByID,
                             std::wstring folder)
    : m_marker(marker), m_topicsByID(topicsByID), m_folder(std::move(folder))
{
}

// ---- Reading ---------------------------------------------------------------------------------

void FreemindLinks::ReadHyperlinkInfo(IKWZXMLElement* node, CPlvNeuron* topic)
{
    std::wstring url = FmAttribute(node, L"LINK");
    if (!url.empty())
        m_hyperlinks.push_back({false, std::move(url), topic});
}

void FreemindLinks::OfferHyperlink(CPlvNeuron* topic, const std::wstring& url)
{
    // Kept apart from the nodes' own LINK addresses, which go first in ResolveHyperlinks.
    if (!url.empty())
        m_offered.push_back({false, url, topic});
}

bool FreemindLinks::ReadArrowLink(IKWZXMLElement* arrow, const std::wstring& sourceID)
{
    RelationshipInfo info;
    info.source.id = sourceID;
    if (!FmHasAttribute(arrow, L"DESTINATION"))
        return false;
    // The ID is stored unchecked; whether the map has such a node is known only in
    // CreateRelationships.
    info.destination.id = FmAttribute(arrow, L"DESTINATION");
    const std::wstring colour = FmAttribute(arrow, L"COLOR");
    if (!colour.empty()) {
        info.hasColour = true;
        info.colour = FmPackedColor(FmColorValue(colour));
    }
    // Only the exact word "Default" gives an arrow head. Any other text, or none, leaves the end
    // as RelationshipInfo starts it.
    if (FmAttribute(arrow, L"STARTARROW") == L"Default")
        info.source.head = kArrowHead;
    if (FmAttribute(arrow, L"ENDARROW") == L"Default")
        info.destination.head = kArrowHead;
    m_arrowLinks.push_back(std::move(info));
    return true;
}

// ---- Relationships ---------------------------------------------------------------------------

void FreemindLinks::CreateRelationships()
{
    bool drawn = false;
    for (const RelationshipInfo& info : m_arrowLinks) {
        const auto source = m_topicsByID.find(info.source.id);
        const auto destination = m_topicsByID.find(info.destination.id);
        // An arrow link to (or from) a node the map does not have is dropped.
        if (source == m_topicsByID.end() || destination == m_topicsByID.end())
            continue;
        // The call stands before drawn, or || would skip the remaining links after the first
        // success.
        drawn = _CreateRelationship(info) || drawn;
    }
    // The links are updated once after the whole list, and not at all when nothing was drawn.
    if (drawn && m_marker->_GetRootNerve() != nullptr)
        m_marker->_GetRootNerve()->_UpdateLink();
}

bool FreemindLinks::_CreateRelationship(const RelationshipInfo& info)
{
    // at() throws for an unknown ID, so both ends must have been found by the caller.
    CPlvNeuron* source = m_topicsByID.at(info.source.id);
    CPlvNeuron* destination = m_topicsByID.at(info.destination.id);
    CKwzParameterSet relationship(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
    CKwzParameterSet shape(KwzCreateParameterSet(PLVSET_SHAPE), false);
    CKwzParameterSet line, fill;
    if (relationship.IsEmpty() || shape.IsEmpty() || !shape.CreateItemSet(kShapeLine, PLVSET_LINE, line) ||
        !line.CreateItemSet(kLineFill, PLVSET_FILL, fill))
        return false;
    // Without a colour the fill set stays empty, while the heads of both ends are written in every
    // case.
    if ((info.hasColour && !fill.SetUInt64(kFillColour, KWZ_PARAM_UINT64, info.colour)) ||
        !line.SetUInt(kLineStartHead, KWZ_PARAM_UINT8, info.source.head) ||
        !line.SetUInt(kLineEndHead, KWZ_PARAM_UINT8, info.destination.head) ||
        !relationship.SetGUID(kRelationshipTarget, destination->_GetInstUUID()))
        return false;
    // The set names only the destination; the source is the topic the caret is on.
    if (!PlvImportPlaceCaret(m_marker, source) ||
        !m_marker->_InsertSoma(0, PLVCTRLID_RELATIONSHIP, relationship.GetInterface(), 0))
        return false;
    // The new relationship is the source topic's last.
    CPlvSomaComponent* item = nullptr;
    // Positions start at 1 and include the count. The loop runs to the end so that the last
    // relationship found is kept, not an older one of the same topic.
    for (int32_t position = 1; position <= source->_GetSomaListCount(); ++position) {
        CPlvSomaComponent* candidate = source->_GetSomaAt(position);
        if (candidate != nullptr && candidate->_GetCtrlID() == PLVCTRLID_RELATIONSHIP)
            item = candidate;
    }
    // The shape goes in as a second step, since it needs the inserted item to apply to.
    return item != nullptr && m_marker->_ChangeSomaShape(0, item, shape.GetInterface(), -1);
}

// ---- Hyperlinks ------------------------------------------------------------------------------

void FreemindLinks::ResolveHyperlinks()
{
    // Own links first. If a topic's own link does not resolve, its offered one still gets a
    // chance, and of several offered ones the first that can be made stays.
    for (const HyperlinkInfo& info : m_hyperlinks)
        _MakeHyperlink(info);
    // A topic holds one hyperlink: an offered one only where none resolved.
    for (const HyperlinkInfo& info : m_offered)
        if (info.topic->_GetSoma(PLVCTRLID_HYPERLINK) == nullptr)
            _MakeHyperlink(info);
}

bool FreemindLinks::_MakeHyperlink(const HyperlinkInfo& info)
{
    Target target;
    // Resolved before the caret moves, so a link without a usable target inserts nothing.
    if (!_Resolve(info, target) || !PlvImportPlaceCaret(m_marker, info.topic))
        return false;
    return _InsertFieldItem(MakeHyperlinkText(target.link, target.absolute, target.kind, target.subject, target.text));
}

bool FreemindLinks::_Resolve(const HyperlinkInfo& info, Target& target) const
{
    target.absolute = info.absolute;
    target.link = info.url;
    // Only "%20" is decoded; other escapes stay in the address. The tests below run in order and
    // the first match decides, with a file path as what remains.
    ReplaceAll(target.link, L"%20", L" ");
    if (target.link.find(L"#ID_") != std::wstring::npos)
        return _ResolveTopic(target);
    if (target.link.rfind(L"http://", 0) == 0 || target.link.rfind(L"https://", 0) == 0) {
        target.kind = kWeb;
        return true;
    }
    if (target.link.find(L"mailto:") != std::wstring::npos) {
        target.kind = kEmail;
        const size_t subject = target.link.find(L"?subject=");
        if (subject != std::wstring::npos) {
            // Nine is the length of "?subject=". "mailto:ann?subject=Plan" gives the subject
            // "Plan" and the link "mailto:ann"; the subject has to be copied before the link is
            // cut.
            target.subject = target.link.substr(subject + 9);
            target.link.erase(subject);
        }
        return true;
    }
    return _ResolveFile(target);
}

bool FreemindLinks::_ResolveTopic(Target& target) const
{
    target.kind = kCurrent;
    const size_t hash = target.link.find(L"#ID_");
    // Only the "#" is dropped: "#ID_42" looks up "ID_42", the form in which the ID attribute was
    // stored.
    const auto found = m_topicsByID.find(target.link.substr(hash + 1));
    if (found == m_topicsByID.end() || m_marker->_GetSheet() == nullptr)
        return false;
    CPlvNeuron* topic = found->second;
    if (topic->_GetMainSoma() == nullptr)
        return false;
    // The link inside the document is the sheet's GUID and the topic's GUID joined by "|",
    // replacing the node ID, which means nothing outside the map file.
    target.link = GuidText(m_marker->_GetSheet()->GetSheetUUID()) + L"|" + GuidText(topic->_GetInstUUID());
    target.text = TopicPlainText(topic);
    return true;
}

bool FreemindLinks::_ResolveFile(Target& target) const
{
    ReplaceAll(target.link, L"\\", L"/");
    std::wstring path;
    if (IsDrivePath(target.link) || target.link.rfind(L'/', 0) == 0) {
        target.absolute = true;
        path = target.link;
    } else {
        // Only the path to test is joined: with the folder "/maps/", "a.txt" is looked for as
        // "/maps/a.txt", while the link itself stays "a.txt".
        path = m_folder + target.link;
    }
    const std::optional<std::filesystem::path> file = KwzFsPath(path);
    if (!file)
        return false;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(*file, error);
    // A target that does not exist, or cannot be examined, gets no hyperlink.
    if (error || !std::filesystem::exists(status))
        return false;
    // Only a folder sets the kind here; anything else keeps the one Target starts with.
    if (std::filesystem::is_directory(status))
        target.kind = kFolder;
    return true;
}

bool FreemindLinks::_InsertFieldItem(const std::wstring& description)
{
    CKwzParameterSet field(KwzCreateParameterSet(PLVSET_FIELD), false);
    // An empty description is how MakeHyperlinkText reports failure, so it ends here without an
    // insertion.
    return !description.empty() && !field.IsEmpty() && field.SetString(kFieldText, description.c_str()) &&
           m_marker->_InsertSoma(0, PLVCTRLID_HYPERLINK, field.GetInterface(), 0);
}

std::wstring FreemindLinks::MakeHyperlinkText(const std::wstring& link, bool absolute, uint32_t kind,
                                              const std::wstring& subject, const std::wstring& text)
{
    // The field parser's numbers of web, file, email, current and folder.
    constexpr uint32_t kParserTypes[] = {2, 4, 3, 6, 5};
    CKwzStringW description;
    // The kind is the index into the table, so the table must follow the order of the kinds, and a
    // kind above kFolder is refused before it reads past the end.
    if (kind > kFolder || !CPlvFieldParser::_MakeHyperlink(description, kParserTypes[kind], absolute ? 1 : 0,
                                                           link.c_str(), subject.c_str(), text.c_str()))
        return {};
    return static_cast<const wchar_t*>(description);
}

// Takes the first line with visible text, without its leading blanks, up to 100 visible
// characters. A line break, a space, "Plan", a tab, "B", a line break and "next" give "Plan B",
// with 5 counted.
std::wstring FreemindLinks::TopicPlainText(const CPlvNeuron* topic)
{
    std::wstring whole;
    PlvAppendListPlainText(topic->_GetMainTextList(), PlvPlainTextForm::TopicText, whole);
    std::wstring out;
    size_t counted = 0;
    for (const wchar_t c : whole) {
        if (counted >= kPlainTextLimit)
            break;
        if (c == L'\t' || c == L' ') {
            if (counted > 0)
                out += L' ';
        } else if (c == L'\n' || c == L'\r') {
            // A line break before any text is skipped; after text it ends the result.
            if (counted > 0)
                break;
        } else if (static_cast<uint32_t>(c) >= 33) {
            // Other characters below 33 match no branch and are dropped without ending the line.
            out += c;
            ++counted;
        }
    }
    return out;
}
