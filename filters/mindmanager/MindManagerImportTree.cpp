/*
 * Walks the topic elements depth first and builds the matching topics through the marker. For each
 * element a topic is made or, for the central one, reused; its settings are collected in sets and
 * applied, its content is passed to the specialised readers, and its callouts and sub-topics are
 * then read by the same method. Two pieces of shared state steer where a new topic goes: the stack
 * of parents and the marker's caret. Steps that move the caret must put it back before the next
 * step relies on it.
 */
#include "filters/mindmanager/MindManagerImportTree.h"

#include <cwchar>

#include "engine/edit/IPlvMarker.h"
#include "engine/edit/info/CPlvTopicInfoCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/select/IPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/mindmanager/MindManagerImport.h"
#include "filters/mindmanager/MindManagerImportBoundaries.h"
#include "filters/mindmanager/MindManagerImportFiles.h"
#include "filters/mindmanager/MindManagerImportItems.h"
#include "filters/mindmanager/MindManagerImportLinks.h"
#include "filters/mindmanager/MindManagerImportNotes.h"
#include "filters/mindmanager/MindManagerImportSettings.h"
#include "filters/mindmanager/MindManagerImportText.h"
#include "filters/mindmanager/MindManagerXml.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/IKwzParameterSet.h"

namespace {

// Creation kinds: the central topic, a sub-topic, a floating topic of the map, a
// callout of the topic being read.
constexpr uint32_t kCentral = 0;
constexpr uint32_t kSubTopic = 1;
constexpr uint32_t kFloating = 2;
constexpr uint32_t kCallout = 3;

// The value of the mapper's tables that stands for "no shape" or "no line".
constexpr int32_t kNone = -1;

}  // namespace

// Keeps references only, so the state and the readers must outlive this object.
MindManagerImportTree::MindManagerImportTree(MindManagerImportState& shared, MindManagerImportBoundaries& boundaries,
                                             MindManagerImportFiles& files, MindManagerImportItems& items,
                                             MindManagerImportLinks& links, MindManagerImportNotes& notes,
                                             MindManagerImportSettings& settings, MindManagerImportText& text)
    : m_state(shared),
      m_boundaries(boundaries),
      m_files(files),
      m_items(items),
      m_links(links),
      m_notes(notes),
      m_settings(settings),
      m_text(text)
{
}

// Changes the style only for an explicit "no shape", "no line" or line colour; other values leave
// it as passed in. One of the two connection attributes being "no line" is enough to drop the line
// defaults.
void MindManagerImportTree::_ReadCentralBranchStyle(IKWZXMLElement* topic, InheritedBranchStyle& style)
{
    PVResourceMapper::ResourceMappingInfo info;
    MmEachChildElement(topic, [&](IKWZXMLElement* child) {
        if (MmTagIs(child, L"ap:SubTopicShape")) {
            if (m_state.mapper.GetTopicShapeInfo(MmAttr(child, L"SubTopicShape"), info) && info.nValue == kNone) {
                style.subTopicShapeNone = true;
                style.keepLineDefaults = false;
            }
        } else if (MmTagIs(child, L"ap:SubTopicsShape")) {
            for (const wchar_t* name : {L"SubTopicsConnectionStyle", L"VerticalSubTopicsConnectionStyle"})
                if (m_state.mapper.GetBranchShapeInfo(MmAttr(child, name), info) && info.nValue == kNone)
                    style.keepLineDefaults = false;
        } else if (MmTagIs(child, L"ap:Color")) {
            if (const wchar_t* color = MmAttr(child, L"LineColor")) {
                style.lineColor = MindManagerImport::_ParseColor(color);
                style.keepLineDefaults = false;
            }
        }
        return true;
    });
}

// Tells a missing id from an empty one: an empty OId answers true and is registered under the
// empty string.
bool MindManagerImportTree::_ReadTopicId(IKWZXMLElement* element, std::wstring& id)
{
    const wchar_t* text = MmAttr(element, L"OId");
    id = text != nullptr ? text : L"";
    return text != nullptr;
}

// The style is taken by value, so changes made here reach the topics below but not the siblings.
// Answers false when the topic cannot be made or when its callouts or sub-topics answer false;
// failed content does not count.
bool MindManagerImportTree::_ReadTopic(IKWZXMLElement* element, uint32_t kind, InheritedBranchStyle style)
{
    // Set on entry and not restored: once a nested topic has been read, it holds that topic's
    // kind.
    m_state.currentKind = kind;
    std::wstring id;
    const bool hasId = _ReadTopicId(element, id);
    TopicSets sets;
    sets.properties = KwzCreateParameterSet(PLVSET_TOPIC);
    sets.topic = sets.properties.IsEmpty() ? nullptr : _CreateTopic(kind, sets.properties);
    if (sets.topic == nullptr)
        return false;
    // A topic without an id is read all the same; only nothing can link to it.
    if (hasId)
        m_state.topicsById[id] = sets.topic;
    // Sub-topics find their parent at the top of this stack. There is no return between the push
    // and the pop, so the stack stays balanced on failure too.
    m_state.parentStack.push_back(sets.topic);
    m_settings._ReadTopicSettings(element, sets, style);
    if (!style.keepLineDefaults)
        m_settings._ApplyInheritedLineStyle(style, sets);
    // The flag ends with the topic that received it, while the line settings go on to the callouts
    // and sub-topics.
    style.subTopicShapeNone = false;
    _ApplyTopicSets(sets);
    _ReadTopicContent(element, sets.topic);
    // The content readers may have left the caret elsewhere, and a callout takes its owner from
    // the caret.
    PlvImportPlaceCaret(m_state.marker, sets.topic);
    // The central topic's floating topics are left to _ReadRootFloatingTopics, which makes them
    // floating topics and not callouts. Sub-topics are not started when the callouts answer false.
    const bool answer =
        (kind == kCentral || _ReadFloatingTopics(element, kCallout, style)) && _ReadSubTopics(element, style);
    m_state.parentStack.pop_back();
    return answer;
}

// On success the caret stands on the returned topic. The owner is the topic at the caret for the
// callout kinds and the top of the parent stack for sub-topics and floating ones. Null means that
// no usable topic resulted, and an unknown kind is refused before anything is inserted.
CPlvNeuron* MindManagerImportTree::_CreateTopic(uint32_t kind, CKwzParameterSet& properties)
{
    IPlvRange* range = m_state.marker != nullptr ? m_state.marker->_GetRange() : nullptr;
    if (range == nullptr)
        return nullptr;
    CPlvNeuron* owner = range->_GetNeuron();
    int mode = PLV_INSERTTOPIC_CALLOUT;
    switch (kind) {
        case kCentral: {
            CPlvNeuron* central = m_state.marker->_GetHeadNeuron();
            return PlvImportPlaceCaret(m_state.marker, central) ? central : nullptr;
        }
        case kSubTopic: mode = PLV_INSERTTOPIC_LAST_CHILD; break;
        case kFloating:
            mode = PLV_INSERTTOPIC_FLOATING;
            // The offsets start at 0 in the same set that the settings reader receives afterwards.
            if (!properties.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32, 0) ||
                !properties.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32, 0))
                return nullptr;
            break;
        case kCallout: break;
        case MindManagerImportState::kRelationshipCallout:
        case MindManagerImportState::kBoundaryLabel: return _CreateLinkedCallout(owner, properties, kind);
        default: return nullptr;
    }
    // A callout skips this step because its caller has already put the caret on the owner.
    if (kind != kCallout) {
        owner = m_state.parentStack.empty() ? nullptr : m_state.parentStack.back();
        if (!PlvImportPlaceCaret(m_state.marker, owner))
            return nullptr;
    }
    // A refused insertion leaves the caret on the owner, which is not the new topic.
    if (!m_state.limits->AllowTopicBelow(owner) || !m_state.marker->_InsertTopic(0, mode, properties.GetInterface()))
        return nullptr;
    CPlvNeuron* made = range->_GetNeuron();
    return made != owner ? made : nullptr;
}

// Works in two places: the topic is inserted at the central topic, then the callout item that
// points to it is inserted at the anchor. A relationship's callout also stores the anchor's GUID
// and the item id of currentCtrl, which must be set beforehand; a boundary's label stores an empty
// GUID and 0. The topic limit is asked about the central topic, since the new one hangs there.
CPlvNeuron* MindManagerImportTree::_CreateLinkedCallout(CPlvNeuron* anchor, CKwzParameterSet& properties, uint32_t kind)
{
    CKwzParameterSet link(KwzCreateParameterSet(PLVSET_CALLOUT), false);
    CPlvNeuron* central = m_state.marker->_GetHeadNeuron();
    const bool tied = kind == MindManagerImportState::kRelationshipCallout;
    if (link.IsEmpty() || (tied && m_state.currentCtrl == nullptr) || !m_state.limits->AllowTopicBelow(central) ||
        !PlvImportPlaceCaret(m_state.marker, central) ||
        !m_state.marker->_InsertTopic(0, PLV_INSERTTOPIC_CALLOUT, properties.GetInterface()))
        return nullptr;
    CPlvNeuron* made = m_state.marker->_GetRange()->_GetNeuron();
    if (made == central)
        return nullptr;
    // The callout topic stands even when its tie to the relationship is refused.
    if (link.SetGUID(PLVCALLOUT_ITEM_NEURON, made->GetGUID()) &&
        link.SetGUID(PLVCALLOUT_ITEM_CONNECT_NEURON, tied ? anchor->GetGUID() : _GUID{}) &&
        link.SetUInt(PLVCALLOUT_ITEM_CONNECT_SOMA, KWZ_PARAM_ULONG, tied ? m_state.currentCtrl->_GetItemID() : 0) &&
        PlvImportPlaceCaret(m_state.marker, anchor))
        m_state.marker->_InsertSoma(0, PLVCTRLID_CALLOUT, link.GetInterface(), 0);
    // The tie left the caret on the anchor; the other kinds end with it on the new topic, and this
    // one must match.
    PlvImportPlaceCaret(m_state.marker, made);
    return made;
}

void MindManagerImportTree::_ApplyTopicSets(TopicSets& sets)
{
    // What a reader did not write is the topic's already: applying it would change
    // nothing but the time an import takes.
    if (sets.propertiesChanged)
        m_state.marker->_SetCtrlProperty(false, sets.topic, sets.properties.GetInterface());
    // _ReadTopic creates only the properties set, so shape and branch may still be empty here.
    // Both go through the same call and differ in its last argument.
    if (sets.shapeChanged && !sets.shape.IsEmpty())
        m_state.marker->_ChangeSomaShape(0, sets.topic, sets.shape.GetInterface(), PLVNEURON_SHAPE_TOPIC);
    if (sets.branchChanged && !sets.branch.IsEmpty())
        m_state.marker->_ChangeSomaShape(0, sets.topic, sets.branch.GetInterface(), PLVNEURON_SHAPE_FIBER);
}

// The head is pushed by hand because _ReadTopic pops the central topic when it is done, and a
// floating topic takes its owner from the stack. Caret and stack are set anew for each child.
bool MindManagerImportTree::_ReadRootFloatingTopics(IKWZXMLElement* central, const InheritedBranchStyle& style)
{
    return MmEachChildElement(central, [&](IKWZXMLElement* group) {
        return !MmTagIs(group, L"ap:FloatingTopics") || MmEachChildElement(group, [&](IKWZXMLElement* child) {
            CPlvNeuron* head = m_state.marker->_GetHeadNeuron();
            if (!PlvImportPlaceCaret(m_state.marker, head))
                return false;
            m_state.parentStack.push_back(head);
            const bool read = _ReadTopic(child, kFloating, style);
            m_state.parentStack.pop_back();
            return read;
        });
    });
}

// Expects the caret on the owning topic. Reading one callout leaves the caret on it or below it,
// so the caret returns to the owner each time; otherwise the second callout would be attached to
// the first.
bool MindManagerImportTree::_ReadFloatingTopics(IKWZXMLElement* element, uint32_t kind,
                                                const InheritedBranchStyle& style)
{
    return MmEachChildElement(element, [&](IKWZXMLElement* group) {
        return !MmTagIs(group, L"ap:FloatingTopics") || MmEachChildElement(group, [&](IKWZXMLElement* child) {
            CPlvNeuron* owner = m_state.marker->_GetRange()->_GetNeuron();
            const bool read = _ReadTopic(child, kind, style);
            PlvImportPlaceCaret(m_state.marker, owner);
            return read;
        });
    });
}

// No caret is saved here: _CreateTopic goes to the parent on the stack before each insertion. Each
// topic goes in as the last child, which keeps the order of the elements.
bool MindManagerImportTree::_ReadSubTopics(IKWZXMLElement* element, const InheritedBranchStyle& style)
{
    return MmEachChildElement(element, [&](IKWZXMLElement* group) {
        return !MmTagIs(group, L"ap:SubTopics") ||
               MmEachChildElement(group, [&](IKWZXMLElement* child) { return _ReadTopic(child, kSubTopic, style); });
    });
}

void MindManagerImportTree::_ReadTopicContent(IKWZXMLElement* element, CPlvNeuron* topic)
{
    // A content element that cannot be read is left out; the topic's next one is still
    // read.
    MmEachChildElement(element, [&](IKWZXMLElement* child) {
        // Runs in the order of the child elements. Groups of sub-topics and floating topics match
        // no branch and are left to _ReadTopic. For a task, the task info is read only when the
        // resources were read.
        if (MmTagIs(child, L"ap:Text"))
            m_text._ReadTopicText(child, topic);
        else if (MmTagIs(child, L"ap:NotesGroup"))
            m_notes._ReadNotesGroup(child, topic);
        else if (MmTagIs(child, L"ap:Hyperlink"))
            m_links._ReadHyperlink(child, topic);
        else if (MmTagIs(child, L"ap:IconsGroup"))
            m_items._ReadIconsGroup(child, topic);
        else if (MmTagIs(child, L"ap:TextLabels"))
            m_items._ReadTextLabels(child, topic);
        else if (MmTagIs(child, L"ap:Task"))
            m_items._ReadTaskResources(child, topic) && m_items._ReadTaskInfo(child, topic);
        else if (MmTagIs(child, L"ap:TopicBookmark"))
            m_items._ReadTopicBookmark(child, topic);
        else if (MmTagIs(child, L"ap:Bookmark"))
            m_items._ReadBookmark(child, topic);
        else if (MmTagIs(child, L"ap:Comments"))
            m_items._ReadComments(child, topic);
        else if (MmTagIs(child, L"ap:OneBoundary"))
            m_boundaries._ReadOneBoundary(child, topic);
        else if (MmTagIs(child, L"ap:OneImage"))
            m_files._ReadOneImage(child, topic);
        else if (MmTagIs(child, L"ap:AttachmentGroup"))
            m_files._ReadAttachmentGroup(child, topic);
        return true;
    });
}
