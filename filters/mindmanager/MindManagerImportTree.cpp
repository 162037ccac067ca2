// The topic tree of the package reader: the central topic reused, every other topic
// inserted through the editing controller, each read as settings, content, callouts,
// sub-topics in that order whatever the order of its children in the file.
#include <cwchar>

#include "engine/edit/IPlvMarker.h"
#include "engine/edit/info/CPlvTopicInfoCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/select/IPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/mindmanager/MindManagerImport.h"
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

void MindManagerImport::_ReadCentralBranchStyle(IKWZXMLElement* topic, InheritedBranchStyle& style)
{
    PVResourceMapper::ResourceMappingInfo info;
    MmEachChildElement(topic, [&](IKWZXMLElement* child) {
        if (MmTagIs(child, L"ap:SubTopicShape")) {
            if (mapper.GetTopicShapeInfo(MmAttr(child, L"SubTopicShape"), info) && info.nValue == kNone) {
                style.subTopicShapeNone = true;
                style.keepLineDefaults = false;
            }
        } else if (MmTagIs(child, L"ap:SubTopicsShape")) {
            for (const wchar_t* name : {L"SubTopicsConnectionStyle", L"VerticalSubTopicsConnectionStyle"})
                if (mapper.GetBranchShapeInfo(MmAttr(child, name), info) && info.nValue == kNone)
                    style.keepLineDefaults = false;
        } else if (MmTagIs(child, L"ap:Color")) {
            if (const wchar_t* color = MmAttr(child, L"LineColor")) {
                style.lineColor = _ParseColor(color);
                style.keepLineDefaults = false;
            }
        }
        return true;
    });
}

bool MindManagerImport::_ReadTopicId(IKWZXMLElement* element, std::wstring& id)
{
    const wchar_t* text = MmAttr(element, L"OId");
    id = text != nullptr ? text : L"";
    return text != nullptr;
}

bool MindManagerImport::_ReadTopic(IKWZXMLElement* element, uint32_t kind, InheritedBranchStyle style)
{
    currentKind = kind;
    std::wstring id;
    const bool hasId = _ReadTopicId(element, id);
    TopicSets sets;
    sets.properties = KwzCreateParameterSet(PLVSET_TOPIC);
    sets.topic = sets.properties.IsEmpty() ? nullptr : _CreateTopic(kind, sets.properties);
    if (sets.topic == nullptr)
        return false;
    // A topic without an id is read all the same; only nothing can link to it.
    if (hasId)
        topicsById[id] = sets.topic;
    parentStack.push_back(sets.topic);
    _ReadTopicSettings(element, sets, style);
    if (!style.keepLineDefaults)
        _ApplyInheritedLineStyle(style, sets);
    style.subTopicShapeNone = false;
    _ApplyTopicSets(sets);
    _ReadTopicContent(element, sets.topic);
    PlvImportPlaceCaret(marker, sets.topic);
    const bool answer =
        (kind == kCentral || _ReadFloatingTopics(element, kCallout, style)) && _ReadSubTopics(element, style);
    parentStack.pop_back();
    return answer;
}

CPlvNeuron* MindManagerImport::_CreateTopic(uint32_t kind, CKwzParameterSet& properties)
{
    IPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    if (range == nullptr)
        return nullptr;
    CPlvNeuron* owner = range->_GetNeuron();
    int mode = PLV_INSERTTOPIC_CALLOUT;
    switch (kind) {
        case kCentral: {
            CPlvNeuron* central = marker->_GetHeadNeuron();
            return PlvImportPlaceCaret(marker, central) ? central : nullptr;
        }
        case kSubTopic: mode = PLV_INSERTTOPIC_LAST_CHILD; break;
        case kFloating:
            mode = PLV_INSERTTOPIC_FLOATING;
            if (!properties.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32, 0) ||
                !properties.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32, 0))
                return nullptr;
            break;
        case kCallout: break;
        case kRelationshipCallout:
        case kBoundaryLabel: return _CreateLinkedCallout(owner, properties, kind);
        default: return nullptr;
    }
    if (kind != kCallout) {
        owner = parentStack.empty() ? nullptr : parentStack.back();
        if (!PlvImportPlaceCaret(marker, owner))
            return nullptr;
    }
    // A refused insertion leaves the caret on the owner, which is not the new topic.
    if (!limits->AllowTopicBelow(owner) || !marker->_InsertTopic(0, mode, properties.GetInterface()))
        return nullptr;
    CPlvNeuron* made = range->_GetNeuron();
    return made != owner ? made : nullptr;
}

CPlvNeuron* MindManagerImport::_CreateLinkedCallout(CPlvNeuron* anchor, CKwzParameterSet& properties, uint32_t kind)
{
    CKwzParameterSet link(KwzCreateParameterSet(PLVSET_CALLOUT), false);
    CPlvNeuron* central = marker->_GetHeadNeuron();
    const bool tied = kind == kRelationshipCallout;
    if (link.IsEmpty() || (tied && currentCtrl == nullptr) || !limits->AllowTopicBelow(central) ||
        !PlvImportPlaceCaret(marker, central) ||
        !marker->_InsertTopic(0, PLV_INSERTTOPIC_CALLOUT, properties.GetInterface()))
        return nullptr;
    CPlvNeuron* made = marker->_GetRange()->_GetNeuron();
    if (made == central)
        return nullptr;
    // The callout topic stands even when its tie to the relationship is refused.
    if (link.SetGUID(PLVCALLOUT_ITEM_NEURON, made->GetGUID()) &&
        link.SetGUID(PLVCALLOUT_ITEM_CONNECT_NEURON, tied ? anchor->GetGUID() : _GUID{}) &&
        link.SetUInt(PLVCALLOUT_ITEM_CONNECT_SOMA, KWZ_PARAM_ULONG, tied ? currentCtrl->_GetItemID() : 0) &&
        PlvImportPlaceCaret(marker, anchor))
        marker->_InsertSoma(0, PLVCTRLID_CALLOUT, link.GetInterface(), 0);
    PlvImportPlaceCaret(marker, made);
    return made;
}

void MindManagerImport::_ApplyTopicSets(TopicSets& sets)
{
    // What a reader did not write is the topic's already: applying it would change
    // nothing but the time an import takes.
    if (sets.propertiesChanged)
        marker->_SetCtrlProperty(false, sets.topic, sets.properties.GetInterface());
    if (sets.shapeChanged && !sets.shape.IsEmpty())
        marker->_ChangeSomaShape(0, sets.topic, sets.shape.GetInterface(), PLVNEURON_SHAPE_TOPIC);
    if (sets.branchChanged && !sets.branch.IsEmpty())
        marker->_ChangeSomaShape(0, sets.topic, sets.branch.GetInterface(), PLVNEURON_SHAPE_FIBER);
}

bool MindManagerImport::_ReadRootFloatingTopics(IKWZXMLElement* central, const InheritedBranchStyle& style)
{
    return MmEachChildElement(central, [&](IKWZXMLElement* group) {
        return !MmTagIs(group, L"ap:FloatingTopics") || MmEachChildElement(group, [&](IKWZXMLElement* child) {
            CPlvNeuron* head = marker->_GetHeadNeuron();
            if (!PlvImportPlaceCaret(marker, head))
                return false;
            parentStack.push_back(head);
            const bool read = _ReadTopic(child, kFloating, style);
            parentStack.pop_back();
            return read;
        });
    });
}

bool MindManagerImport::_ReadFloatingTopics(IKWZXMLElement* element, uint32_t kind, const InheritedBranchStyle& style)
{
    return MmEachChildElement(element, [&](IKWZXMLElement* group) {
        return !MmTagIs(group, L"ap:FloatingTopics") || MmEachChildElement(group, [&](IKWZXMLElement* child) {
            CPlvNeuron* owner = marker->_GetRange()->_GetNeuron();
            const bool read = _ReadTopic(child, kind, style);
            PlvImportPlaceCaret(marker, owner);
            return read;
        });
    });
}

bool MindManagerImport::_ReadSubTopics(IKWZXMLElement* element, const InheritedBranchStyle& style)
{
    return MmEachChildElement(element, [&](IKWZXMLElement* group) {
        return !MmTagIs(group, L"ap:SubTopics") ||
               MmEachChildElement(group, [&](IKWZXMLElement* child) { return _ReadTopic(child, kSubTopic, style); });
    });
}

void MindManagerImport::_ReadTopicContent(IKWZXMLElement* element, CPlvNeuron* topic)
{
    // A content element that cannot be read is left out; the topic's next one is still
    // read.
    MmEachChildElement(element, [&](IKWZXMLElement* child) {
        if (MmTagIs(child, L"ap:Text"))
            _ReadTopicText(child, topic);
        else if (MmTagIs(child, L"ap:NotesGroup"))
            _ReadNotesGroup(child, topic);
        else if (MmTagIs(child, L"ap:Hyperlink"))
            _ReadHyperlink(child, topic);
        else if (MmTagIs(child, L"ap:IconsGroup"))
            _ReadIconsGroup(child, topic);
        else if (MmTagIs(child, L"ap:TextLabels"))
            _ReadTextLabels(child, topic);
        else if (MmTagIs(child, L"ap:Task"))
            _ReadTaskResources(child, topic) && _ReadTaskInfo(child, topic);
        else if (MmTagIs(child, L"ap:TopicBookmark"))
            _ReadTopicBookmark(child, topic);
        else if (MmTagIs(child, L"ap:Bookmark"))
            _ReadBookmark(child, topic);
        else if (MmTagIs(child, L"ap:Comments"))
            _ReadComments(child, topic);
        else if (MmTagIs(child, L"ap:OneBoundary"))
            _ReadOneBoundary(child, topic);
        else if (MmTagIs(child, L"ap:OneImage"))
            _ReadOneImage(child, topic);
        else if (MmTagIs(child, L"ap:AttachmentGroup"))
            _ReadAttachmentGroup(child, topic);
        return true;
    });
}
