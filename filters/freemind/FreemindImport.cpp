/*
 * Turns a ".mm" XML file into a new sheet of a book. Init loads the icon table and the texts that
 * the helpers are given, so it comes before Import. Import makes the sheet, loads the document,
 * builds the helpers for markers, links and text, and lets _ReadMap walk the tree. _ReadNode calls
 * itself for each child: m_topicChain holds the topics from the centre down to the current node,
 * and m_topicsByID remembers which topic each node ID became. Links are only collected during the
 * walk and made after it, when that map is filled.
 */
#include "filters/freemind/FreemindImport.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/freemind/FreemindXml.h"
#include "filters/library/CImportTargetSheet.h"
#include "filters/library/PlvDocGroupTexts.h"
#include "filters/library/PlvImportCaret.h"
#include "foundation/KwzFsPath.h"
#include "foundation/KwzStrUtil.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/xml/IKWZXML.h"
#include "storage/xml/IKWZXMLDocument.h"

namespace {

// An id counts only within its own kind of set, so equal numbers do not clash: 0x7000 is the line
// in a shape, the fill in a line and the kind in a fill.
constexpr uint32_t kShapeLine = 0x7000;
constexpr uint32_t kShapeFill = 0x7001;
constexpr uint32_t kLineFill = 0x7000;
constexpr uint32_t kFillKind = 0x7000;
constexpr uint32_t kFillColour = 0x7001;
// The topic's own shape and its branch line.
constexpr int kTopicPart = -1;
constexpr int kBranchPart = 1;

// The nested set under the id, made when the parent has none.
CKwzParameterSet Nested(CKwzParameterSet& parent, uint32_t id, uint32_t setID)
{
    // An existing set is preferred, so the items it already holds stay as they are and only those
    // written later change.
    CKwzParameterSet out;
    if (!parent.GetItemSet(id, out))
        parent.CreateItemSet(id, setID, out);
    return out;
}

// A solid fill of the colour.
bool Solid(CKwzParameterSet fill, uint64_t colour)
{
    return !fill.IsEmpty() && fill.SetUInt(kFillKind, KWZ_PARAM_UINT8, 1) &&
           fill.SetUInt64(kFillColour, KWZ_PARAM_UINT64, colour);
}

bool LineColour(CKwzParameterSet& shape, uint64_t colour)
{
    CKwzParameterSet line = Nested(shape, kShapeLine, PLVSET_LINE);
    return !line.IsEmpty() && Solid(Nested(line, kLineFill, PLVSET_FILL), colour);
}

// The control's shape format (part -1 its own shape, 1 a topic's branch line).
CKwzParameterSet ShapeOf(IPlvMarker* marker, CPlvCtrl* control, int part)
{
    CKwzParameterSet shape(KwzCreateParameterSet(PLVSET_SHAPE), false);
    if (!shape.IsEmpty())
        marker->_GetSomaShape(control, shape.GetInterface(), part);
    // The set may come back empty when it could not be made; callers notice because the nested
    // sets or the fill then fail.
    return shape;
}

IKWZXMLLoader* Loader()
{
    IPlvEngine* engine = PlvGetEngineInline();
    IKWZXML* factory = engine != nullptr ? engine->GetXML() : nullptr;
    return factory != nullptr ? factory->GetLoader() : nullptr;
}

bool HasBytes(const wchar_t* path)
{
    // file_size answers the largest possible number when it fails, which would pass the "> 0"
    // test, so the error has to be looked at after it. A null path is tried as an empty one.
    std::error_code error;
    const std::optional<std::filesystem::path> file = KwzFsPath(path != nullptr ? path : L"");
    return file && std::filesystem::is_regular_file(*file, error) && std::filesystem::file_size(*file, error) > 0 &&
           !error;
}

// The first "node" below the element in document order, with a reference; null when none.
IKWZXMLElement* FirstNode(IKWZXMLElement* root)
{
    CKwzComPtr<IKWZXMLNodeList> nodes(root->getElementsByTagName(L"node"));
    if (!nodes || nodes->getLength() == 0)
        return nullptr;
    return FmAsElement(nodes->item(0));
}

}  // namespace

FreemindImport::FreemindImport() = default;

FreemindImport::~FreemindImport()
{
    Release();
}

bool FreemindImport::Init()
{
    if (m_initialised)
        Release();
    // The answer rests on the icon table alone. The texts below are fetched even when it does not
    // load.
    m_initialised = m_mapper.LoadTables(PV_RESOURCE_SET_FREEMIND);
    // Nodes without an ID are numbered from here, so the numbering starts again at 0 with each
    // Init.
    m_idCounter = 0;
    m_texts.unnamedAttribute = PlvDocGroupText("PV_DOCGROUP_IDS_FREEMIND_NONAME");
    m_texts.unknownIconGroup = PlvDocGroupText("PV_DOCGROUP_IDS_FREEMIND_UNKNOWN_ICONMARKER_GROUPNAME");
    m_texts.unknownIcon = PlvDocGroupText("PV_DOCGROUP_IDS_FREEMIND_UNKNOWN_ICONNAME");
    m_texts.defaultIcon = PlvDocGroupText("PV_DOCGROUP_IDS_FREEMIND_DEFAULT_ICONNAME");
    m_texts.unknownIconPath = PlvDocGroupUnknownIconPath();
    m_encryptedText = PlvDocGroupText("PV_DOCGROUP_IDS_FREEMIND_ENCRYPTEDNODE_DESC");
    return m_initialised;
}

void FreemindImport::Release()
{
    _ReleaseDocument();
}

// ---- Discovery and loading -------------------------------------------------------------------

bool FreemindImport::Discovery(const wchar_t* path)
{
    if (path == nullptr)
        return false;
    const std::wstring_view text(path);
    // The last dot counts: "plan.v2.MM" gives ".MM" and passes. A path without a dot must be
    // refused before substr, which throws for npos.
    const size_t dot = text.rfind(L'.');
    if (dot == std::wstring_view::npos ||
        CommonMain::Util::StringUtil::Ustricmp(std::wstring(text.substr(dot)).c_str(), L".mm") != 0 || !HasBytes(path))
        return false;
    IKWZXMLLoader* loader = Loader();
    CKwzComPtr<IKWZXMLDocument> document(loader != nullptr ? loader->Load(path) : nullptr);
    CKwzComPtr<IKWZXMLElement> root(document ? document->getDocumentElement() : nullptr);
    // Discovery asks for "version" but not for the root's name; the test for "map" comes in
    // Import.
    if (!root || !FmHasAttribute(root, L"version"))
        return false;
    CKwzComPtr<IKWZXMLElement> node(FirstNode(root));
    return static_cast<bool>(node);
}

void FreemindImport::_ReleaseDocument()
{
    // Both references belong to the importer. Clearing the pointers afterwards lets Import,
    // Release and the destructor each call this without releasing twice.
    if (m_root != nullptr)
        m_root->Release();
    if (m_document != nullptr)
        m_document->Release();
    m_root = nullptr;
    m_document = nullptr;
}

bool FreemindImport::_LoadDocument(const wchar_t* path)
{
    // Drops what an earlier load left behind. A load refused further down may leave m_document
    // set, and it stays owned until the next call of _ReleaseDocument.
    _ReleaseDocument();
    IKWZXMLLoader* loader = Loader();
    if (path == nullptr || !HasBytes(path) || loader == nullptr)
        return false;
    m_document = loader->Load(path);
    // A map cut off is refused rather than shown as the part before the cut.
    if (!PlvDocGroupReadWhole(m_document))
        return false;
    m_root = m_document->getDocumentElement();
    return m_root != nullptr;
}

// ---- The import ------------------------------------------------------------------------------

bool FreemindImport::Import(CPlvBook* book, const wchar_t* path)
{
    CImportTargetSheet target;
    // The sheet is made before the file is opened, so a file that does not load is found out only
    // when the target already exists.
    if (path == nullptr || !target.Make(book, PlvDocGroupSheetTitle()))
        return false;
    const std::wstring_view text(path);
    const size_t slash = text.rfind(L'/');
    // The slash stays on the folder because link targets are appended to it directly: "/maps/a.mm"
    // gives "/maps/", and a bare "a.mm" gives an empty folder.
    const std::wstring folder(slash == std::wstring_view::npos ? std::wstring_view() : text.substr(0, slash + 1));
    if (!_LoadDocument(path))
        return false;
    // Fresh limits for each import; _CreateTopic asks them before every topic it inserts.
    m_limits.emplace(path);
    // Only a "map" is read: another root answers false rather than an empty sheet.
    bool answer = false;
    if (std::wstring_view(m_root->getTagName() ? m_root->getTagName() : L"") == L"map") {
        m_marker = target.GetMarker();
        m_markers = std::make_unique<FreemindMarkers>(m_marker, m_mapper, m_texts);
        // Built before the text reader, which is handed this object, and given m_topicsByID while
        // that map is still to be filled by the tree pass.
        m_links = std::make_unique<FreemindLinks>(m_marker, m_topicsByID, folder);
        m_text = std::make_unique<FreemindNodeText>(m_marker, folder, m_encryptedText, *m_links);
        answer = _ReadMap();
        // Taken down in the reverse order of building, so the text reader is gone before the link
        // object it was given.
        m_text.reset();
        m_links.reset();
        m_markers.reset();
        m_marker = nullptr;
    }
    // The map and the chain hold plain pointers to this sheet's topics, which must not be looked
    // up by a later import.
    m_topicsByID.clear();
    m_topicChain.clear();
    _ReleaseDocument();
    // Going over a limit makes the import fail even when the tree pass itself answered true.
    return !m_limits->Exceeded() && answer;
}

bool FreemindImport::_ReadMap()
{
    CKwzComPtr<IKWZXMLElement> node(FirstNode(m_root));
    if (!node)
        return false;
    // False as soon as one topic could not be made. Arrow links are then left out altogether,
    // while hyperlinks are still made for the topics that exist.
    const bool tree = _ReadNode(node, 0, InheritedEdge());
    if (tree)
        m_links->CreateRelationships();
    m_links->ResolveHyperlinks();
    return tree;
}

// ---- One node --------------------------------------------------------------------------------

bool FreemindImport::_ReadNode(IKWZXMLElement* node, int level, InheritedEdge edge)
{
    // Makes the topic, then its style and content, then its subtree. The answer tells only whether
    // the topics were made: a style, text or note that fails does not fail the node. The edge
    // comes by value, so a colour found here reaches the subtree but not the siblings.
    const bool encrypted = FmHasAttribute(node, L"ENCRYPTED_CONTENT");
    const std::wstring id = _GetNodeID(node);
    CPlvNeuron* topic = _CreateTopic(level);
    if (topic == nullptr)
        return false;
    // With a repeated ID the later node takes the entry, and links to that ID lead to its topic.
    m_topicsByID[id] = topic;
    // Must be on the chain before the children are read, since _CreateTopic takes the last entry
    // as the parent, and off again before the next sibling.
    m_topicChain.push_back(topic);
    _ReadNodeStyle(node, topic, edge);
    _ReadNodeContent(node, id, topic, encrypted);
    PlvImportPlaceCaret(m_marker, topic);
    // The children of an encrypted node are not read, and that counts as success.
    const bool children = encrypted || _ReadChildNodes(node, edge);
    m_topicChain.pop_back();
    return children;
}

std::wstring FreemindImport::_GetNodeID(IKWZXMLElement* node)
{
    std::wstring id = FmAttribute(node, L"ID");
    // A node without an ID still needs a key for the map and for its arrow links: the first one
    // gets "0", the next "1".
    if (id.empty())
        id = std::to_wstring(m_idCounter++);
    return id;
}

CPlvNeuron* FreemindImport::_CreateTopic(int level)
{
    if (level == 0) {
        // The sheet already has its central topic, so the first node takes that one over instead
        // of inserting another.
        CPlvNeuron* central = m_marker->_GetHeadNeuron();
        return PlvImportPlaceCaret(m_marker, central) ? central : nullptr;
    }
    CPlvNeuron* parent = m_topicChain.empty() ? nullptr : m_topicChain.back();
    // The new topic goes below the topic at the caret, hence the caret on the parent first.
    // Inserting as the last child keeps the children in document order.
    if (!m_limits->AllowTopicBelow(parent) || !PlvImportPlaceCaret(m_marker, parent) ||
        !m_marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr))
        return nullptr;
    // The insertion is expected to leave the range on the new topic. If it still shows the parent,
    // nothing was made; taking it would write the child's content over the parent's.
    CPlvNeuron* made = m_marker->_GetRange()->_GetNeuron();
    return made != parent ? made : nullptr;
}

bool FreemindImport::_ReadNodeStyle(IKWZXMLElement* node, CPlvNeuron* topic, InheritedEdge& edge)
{
    auto* control = static_cast<CPlvSomaComponent*>(topic);
    bool answer = true;
    bool folded = false;
    CKwzParameterSet properties;
    if (_ReadFolded(node, properties, folded) && folded)
        answer = m_marker->_SetCtrlProperty(false, control, properties.GetInterface());
    const std::wstring background = FmAttribute(node, L"BACKGROUND_COLOR");
    FmEachChildElement(node, [&](IKWZXMLElement* child) {
        const std::wstring colour = FmTagIs(child, L"edge", false) ? FmAttribute(child, L"COLOR") : std::wstring();
        // An "edge" without COLOR keeps the inherited colour; of several with one, the last wins.
        // The change goes into the caller's copy, which _ReadNode then hands to the children.
        if (!colour.empty())
            edge = {true, FmPackedColor(FmColorValue(colour))};
        return true;
    });
    // The formats are read and written only when the node changes them.
    if (!background.empty() || edge.colourSet) {
        CKwzParameterSet shape = ShapeOf(m_marker, control, kTopicPart);
        // No background counts as filled, so a node with only an edge colour still gets its
        // outline written. Fill and outline share one shape set and one change.
        const bool filled = background.empty() ||
                            Solid(Nested(shape, kShapeFill, PLVSET_FILL), FmPackedColor(FmColorValue(background)));
        answer = filled && (!edge.colourSet || LineColour(shape, edge.colour)) &&
                 m_marker->_ChangeSomaShape(0, control, shape.GetInterface(), kTopicPart) && answer;
    }
    // The branch line is a separate part with its own format, so the edge colour is written a
    // second time. An inherited colour is written here too, on every topic below the edge.
    if (edge.colourSet) {
        CKwzParameterSet branch = ShapeOf(m_marker, control, kBranchPart);
        answer = LineColour(branch, edge.colour) &&
                 m_marker->_ChangeSomaShape(0, control, branch.GetInterface(), kBranchPart) && answer;
    }
    return answer;
}

bool FreemindImport::_ReadFolded(IKWZXMLElement* node, CKwzParameterSet& properties, bool& folded)
{
    std::wstring text = FmAttribute(node, L"FOLDED");
    if (text.empty())
        return true;
    // "true" or "false" in any case; any other text is left unread.
    if (CommonMain::Util::StringUtil::Ustricmp(text.c_str(), L"true") == 0)
        folded = true;
    else if (CommonMain::Util::StringUtil::Ustricmp(text.c_str(), L"false") != 0)
        return false;
    if (!folded)
        return true;
    // The set is made only for "true"; in the other cases the caller's set stays as it was and the
    // caller, seeing folded false, does not use it.
    properties = KwzCreateParameterSet(PLVSET_TOPIC);
    return !properties.IsEmpty() && properties.SetUInt(PLVTOPIC_ITEM_COLLAPSED, KWZ_PARAM_UINT8, 1);
}

bool FreemindImport::_ReadNodeContent(IKWZXMLElement* node, const std::wstring& id, CPlvNeuron* topic, bool encrypted)
{
    if (node->hasChildNodes() != 0) {
        m_markers->ReadAttributes(node);
        m_markers->ReadIcons(node);
    }
    // Only notes the link: its target may be a node that has not been read yet.
    m_links->ReadHyperlinkInfo(node, topic);
    bool answer = m_text->ReadNodeText(node, topic, encrypted);
    // The caret is put back on the topic because the note follows the text step. Keeping answer
    // last in the chain means a failed text does not skip the note.
    answer = PlvImportPlaceCaret(m_marker, topic) && m_text->ReadNote(node, topic) && answer;
    FmEachChildElement(node, [&](IKWZXMLElement* child) {
        if (FmTagIs(child, L"arrowlink", false)) {
            m_links->ReadArrowLink(child, id);
        } else if (FmTagIs(child, L"cloud", false)) {
            const std::wstring colour = FmAttribute(child, L"COLOR");
            // _ReadCloud inserts at the caret, so the caret is set first. Without COLOR the packed
            // value passed here is not used.
            answer = PlvImportPlaceCaret(m_marker, topic) &&
                     _ReadCloud(topic, !colour.empty(), FmPackedColor(FmColorValue(colour))) && answer;
        }
        return true;
    });
    return answer;
}

bool FreemindImport::_ReadChildNodes(IKWZXMLElement* node, const InheritedEdge& edge)
{
    // A node whose topic cannot be made is lost with its subtree; its siblings are read.
    bool answer = true;
    FmEachChildElement(node, [&](IKWZXMLElement* child) {
        // The call stands before answer on purpose: the other way round, && would skip every
        // sibling after the first failure.
        if (FmTagIs(child, L"node", true))
            answer = _ReadNode(child, 1, edge) && answer;
        return true;
    });
    return answer;
}

bool FreemindImport::_ReadCloud(CPlvNeuron* topic, bool hasColour, uint64_t colour)
{
    CKwzParameterSet boundary(KwzCreateParameterSet(PLVSET_BOUNDARY), false);
    if (!m_marker->_InsertSoma(0, PLVCTRLID_BOUNDARY, boundary.GetInterface(), 0))
        return false;
    // The boundary is looked up again only to be coloured. Without a colour, or when it is not
    // found, it keeps the format it was inserted with and the answer is still true.
    CPlvSomaComponent* item = hasColour ? topic->_GetSoma(PLVCTRLID_BOUNDARY) : nullptr;
    if (item == nullptr)
        return true;
    CKwzParameterSet shape = ShapeOf(m_marker, item, kTopicPart);
    return Solid(Nested(shape, kShapeFill, PLVSET_FILL), colour) && LineColour(shape, colour) &&
           m_marker->_ChangeSomaShape(0, item, shape.GetInterface(), kTopicPart);
}
