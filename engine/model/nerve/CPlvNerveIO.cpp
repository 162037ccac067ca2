// The stored forms of a branch container: its header and its whole topic tree framed as
// branches, in the tagged records of the archive and in "m:" elements of the XML block.
// Each topic writes and reads its own content; the container only frames the topics and
// rebuilds the tree. Both forms are walked with explicit work lists, so however deep a map
// is nested its depth never reaches the call stack.
#include "engine/model/nerve/CPlvNerve.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

using Tree = CPlvNeuronTreeT;
using Node = Tree::node_type;
using Position = Tree::iterator;

constexpr uint32_t kErrorCreate = 2;
constexpr uint32_t kErrorMissingTopic = 10;
constexpr uint32_t kErrorTruncated = 11;
constexpr uint32_t kErrorRefused = 16;

constexpr wchar_t kIdea[] = L"m:idea";
constexpr wchar_t kUUID[] = L"m:uuid";
constexpr wchar_t kBranch[] = L"m:topicBranch";
constexpr wchar_t kTopic[] = L"m:topic";
constexpr wchar_t kCount[] = L"m:count";

// A topic being read: released from the map's context and destroyed unless it made it
// into the tree.
struct TopicDeleter {
    CPlvRootNerveCtx* ctx;
    void operator()(CPlvNeuron* topic) const
    {
        topic->_ReleaseCtrl(ctx);
        delete topic;
    }
};
using PendingTopic = std::unique_ptr<CPlvNeuron, TopicDeleter>;

// The loads insert without a context, so the container does not learn from the
// insertions that its topic numbering and chain are stale; the chain may still name the
// central topic that the first loaded topic replaced.
class StructureChange {
public:
    explicit StructureChange(CPlvNerve& nerve) : m_nerve(nerve) {}
    ~StructureChange()
    {
        if (m_changed)
            m_nerve._AddUpdateFlags(PLVNERVE_UPDATE_NEURONINFO, 0, nullptr);
    }
    StructureChange(const StructureChange&) = delete;
    StructureChange& operator=(const StructureChange&) = delete;
    void Changed() { m_changed = true; }

private:
    CPlvNerve& m_nerve;
    bool m_changed = false;
};

// A branch being read: where its topics go and how many are still to come.
struct BranchPlace {
    BranchPlace(CPlvNeuron* parentTopic, Position at, uint32_t topics)
        : parent(parentTopic), position(at), count(topics)
    {
    }

    CPlvNeuron* parent;
    Position position;
    uint32_t count;
    uint32_t index = 0;
    // The last topic placed and its position; later top-level topics follow it.
    CPlvNeuron* previous = nullptr;
    Position previousAt;
};

// Places a topic just read as the next topic of its branch and answers its position.
bool PlaceTopic(CPlvNerve& nerve, BranchPlace& place, CPlvNeuron* topic, Position& inserted)
{
    if (place.parent != nullptr) {
        const int where = place.index == 0 ? 1 : 2;
        if (!nerve._InsertNeuronFromSerialize(nullptr, place.position, place.parent, topic, where, inserted))
            return false;
    } else if (place.index == 0) {
        if (!nerve._InsertNeuronFromSerialize(nullptr, place.position, nullptr, topic, 0, inserted))
            return false;
    } else {
        // A later top-level topic stands right after the one before it, as it was saved;
        // it must not become a child of the first or replace it.
        if (!nerve._GetTree()._Insert(nullptr, place.previous, topic, PLVTREE_INSERT_NEXT_SIBLING))
            return false;
        topic->_SetParentNerve(&nerve);
        topic->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
        inserted = Position(place.previousAt.owner(), place.previousAt.index() + 1);
    }
    place.previous = topic;
    place.previousAt = inserted;
    ++place.index;
    return true;
}

// A new topic attached to the container, ready to read itself; null after Fail.
PendingTopic NewTopic(CPlvNerve& nerve, CPlvRootNerveCtx* ctx)
{
    CPlvNeuron* topic = nerve._CreateNeuron();
    if (topic == nullptr)
        KwzRaiseError(kErrorCreate);
    return PendingTopic(topic, TopicDeleter{ctx});
}

// Attaches the topic read again and hands it to the tree; Fail when it is refused, the
// topic then being destroyed.
bool AdoptTopic(CPlvNerve& nerve, CPlvRootNerveCtx* ctx, BranchPlace& place, PendingTopic& topic, Position& inserted,
                StructureChange& change)
{
    topic->_OnParentChange(ctx, &nerve, topic.get(), PLVSOMA_ATTACHED);
    if (!PlaceTopic(nerve, place, topic.get(), inserted))
        return KwzRaiseError(kErrorRefused);
    topic.release();
    change.Changed();
    return true;
}

// ---- Binary form ------------------------------------------------------------------------------

bool WriteCount(CKwzDataBlock& block, uint32_t count)
{
    block.BeginRecord(PLVNERVE_RECORD_BRANCH);
    block << count;
    return block.EndRecord();
}

bool ReadCount(CKwzDataBlock& block, uint32_t& count)
{
    // A wrong or missing record has already been reported by the block.
    if (block.ReadRecord(PLVNERVE_RECORD_BRANCH) != PLVNERVE_RECORD_BRANCH)
        return false;
    // A record too short for its count would read as a made-up count of zeros.
    if (block._GetRemainRecordSize() < 4) {
        block.EndRecord();
        return KwzRaiseError(kErrorTruncated);
    }
    block >> count;
    return block.EndRecord();
}

// Record 74 with the header pass, then the body pass one level deeper.
bool WriteTopic(CKwzDataBlock& block, CPlvNeuron* topic)
{
    block.BeginRecord(PLVNERVE_RECORD_TOPIC);
    const bool header = topic->_ArchiveNeuron(block, true);
    if (!block.EndRecord() || !header)
        return false;
    block.IncLevel();
    const bool body = topic->_ArchiveNeuron(block, false);
    block.DecLevel();
    return body;
}

bool ReadTopic(CKwzDataBlock& block, CPlvNeuron* topic)
{
    if (block.ReadRecord(PLVNERVE_RECORD_TOPIC) != PLVNERVE_RECORD_TOPIC)
        return false;
    if (!topic->_ArchiveNeuron(block, true))
        return false;
    if (!block.EndRecord())
        return false;
    return topic->_ArchiveNeuron(block, false);
}

// ---- XML form ---------------------------------------------------------------------------------

// The first element below parent, in document order, with that tag name; null when none.
CKwzComPtr<IKWZXMLElement> FirstDescendant(IKWZXMLElement* parent, const wchar_t* name)
{
    CKwzComPtr<IKWZXMLNodeList> list(parent->getElementsByTagName(name));
    if (!list || list->getLength() == 0)
        return CKwzComPtr<IKWZXMLElement>();
    CKwzComPtr<IKWZXMLNode> node(list->item(0));
    return CKwzComPtr<IKWZXMLElement>(dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node)), true);
}

// Puts the block's parent element back however the walk ends.
class ParentElementScope {
public:
    explicit ParentElementScope(CKwzXMLBlock& block) : m_block(block), m_saved(block._GetParentElement()) {}
    ~ParentElementScope() { m_block._SetParentElement(m_saved); }
    ParentElementScope(const ParentElementScope&) = delete;
    ParentElementScope& operator=(const ParentElementScope&) = delete;

private:
    CKwzXMLBlock& m_block;
    IKWZXMLElement* m_saved;
};

CKwzComPtr<IKWZXMLElement> CreateElement(CKwzXMLBlock& block, const wchar_t* name)
{
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(name));
    if (!element)
        KwzRaiseError(kErrorCreate);
    return element;
}

// "m:count" as written; missing or empty gives 0. The count only bounds the walk over
// the "m:topic" children actually present, so it is taken as it stands: a wide branch
// written with more than 65535 topics reads back whole.
uint32_t BranchCount(CKwzXMLBlock& block, IKWZXMLElement* branch)
{
    uint32_t count = 0;
    block.GetAttribute(branch, kCount, count, 0u, 0u);
    return count;
}

}  // namespace

// ---- Container header ---------------------------------------------------------------------------

bool CPlvNerve::_Serialize(CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        block.BeginRecord(PLVNERVE_RECORD_HEADER);
        block << m_instUUID;
        return block.EndRecord();
    }
    if (block.ReadRecord(PLVNERVE_RECORD_HEADER) != PLVNERVE_RECORD_HEADER)
        return false;
    if (block._GetRemainRecordSize() < static_cast<int64_t>(sizeof(_GUID))) {
        block.EndRecord();
        return KwzRaiseError(kErrorTruncated);
    }
    _GUID guid{};
    block >> guid;
    m_instUUID = guid;
    return block.EndRecord();
}

bool CPlvNerve::_SerializePLVX(CKwzXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (block.IsStoring()) {
        if (parent == nullptr)
            return KwzRaiseError(kErrorCreate);
        CKwzComPtr<IKWZXMLElement> idea = CreateElement(block, kIdea);
        if (!idea)
            return false;
        block.SetAttributeUUID(idea, kUUID, m_instUUID);
        parent->appendChild(idea);
        return true;
    }
    if (parent == nullptr)
        return true;
    CKwzComPtr<IKWZXMLElement> idea = FirstDescendant(parent, kIdea);
    _GUID guid{};
    if (idea && block.GetAttributeUUID(idea, kUUID, guid))
        m_instUUID = guid;
    return true;
}

// ---- Binary branches ------------------------------------------------------------------------------

bool CPlvNerve::_SaveTopicBranch(CKwzDataBlock& block, Position position, int depth)
{
    const Node* top = depth == 0 ? m_tree._GetRootNode() : position.node();
    // Each entry is a branch being written and the index of its next topic.
    std::vector<std::pair<const Node*, std::size_t>> pending;
    auto openBranch = [&](const Node* node) {
        if (node->empty())
            return true;
        pending.emplace_back(node, 0);
        return WriteCount(block, static_cast<uint32_t>(node->size()));
    };
    if (!openBranch(top))
        return false;
    while (!pending.empty()) {
        auto& [branch, next] = pending.back();
        if (next == branch->size()) {
            pending.pop_back();
            continue;
        }
        const Node* child = branch->child_at(next++);
        if (!WriteTopic(block, *child->get()) || !openBranch(child))
            return false;
    }
    return depth != 0 || WriteCount(block, PLVNERVE_BRANCH_END);
}

bool CPlvNerve::_LoadTopicBranch(CKwzDataBlock& block, CPlvNeuron* parent, bool& end, Position& position)
{
    end = false;
    uint32_t count = 0;
    if (!ReadCount(block, count))
        return false;
    if (count == PLVNERVE_BRANCH_END) {
        end = true;
        return true;
    }
    CPlvRootNerveCtx* ctx = _GetRootNerveCtxOf();
    StructureChange change(*this);
    std::vector<BranchPlace> pending{BranchPlace{parent, position, count}};
    while (!pending.empty()) {
        BranchPlace& place = pending.back();
        if (place.index == place.count) {
            if (pending.size() == 1)
                position = place.position;
            pending.pop_back();
            continue;
        }
        PendingTopic topic = NewTopic(*this, ctx);
        if (!topic || !ReadTopic(block, topic.get()))
            return false;
        CPlvNeuron* read = topic.get();
        Position inserted;
        if (!AdoptTopic(*this, ctx, place, topic, inserted, change))
            return false;
        // The tree's closing record follows the last topic of the deepest last branch,
        // where it reads as that topic's branch: data that ends here was cut off.
        const uint32_t next = block.PeekRecord();
        if (next == 0)
            return KwzRaiseError(kErrorTruncated);
        if (next != PLVNERVE_RECORD_BRANCH)
            continue;
        uint32_t nested = 0;
        if (!ReadCount(block, nested))
            return false;
        if (nested == PLVNERVE_BRANCH_END) {
            end = true;
            break;
        }
        pending.push_back(BranchPlace{read, inserted, nested});
    }
    // The tree was closed while branches still announced topics.
    for (const BranchPlace& place : pending) {
        if (place.index != place.count)
            return KwzRaiseError(kErrorMissingTopic);
    }
    if (!pending.empty())
        position = pending.front().position;
    return true;
}

// ---- XML branches -----------------------------------------------------------------------------------

bool CPlvNerve::_SaveTopicBranchPLVX(CKwzXMLBlock& block, Position position, int depth)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (parent == nullptr)
        return KwzRaiseError(kErrorCreate);
    ParentElementScope scope(block);
    const Node* top = depth == 0 ? m_tree._GetRootNode() : position.node();
    CKwzComPtr<IKWZXMLElement> topBranch =
        depth == 0 ? CreateElement(block, kBranch) : CKwzComPtr<IKWZXMLElement>(parent, true);
    if (!topBranch)
        return false;

    // A branch is appended to its "m:topic" only once it is complete, and the top-level
    // branch to the parent element last: the DOM checks every append against the
    // ancestors of the element appended to, and a branch still standing alone keeps
    // that check short however deep the map is.
    struct Pending {
        const Node* node;
        CKwzComPtr<IKWZXMLElement> branch;
        // The "m:topic" that the branch belongs to; null for the branch of the call.
        CKwzComPtr<IKWZXMLElement> owner;
        std::size_t next;
    };
    std::vector<Pending> pending;
    auto openBranch = [&](const Node* node, const CKwzComPtr<IKWZXMLElement>& branch,
                          const CKwzComPtr<IKWZXMLElement>& owner) {
        block.SetAttribute(branch, kCount, static_cast<uint32_t>(node->size()));
        pending.push_back(Pending{node, branch, owner, 0});
    };
    if (!top->empty())
        openBranch(top, topBranch, CKwzComPtr<IKWZXMLElement>());
    while (!pending.empty()) {
        Pending& at = pending.back();
        if (at.next == at.node->size()) {
            // The topic's own content comes first; its branch is its last child.
            if (at.owner)
                at.owner->appendChild(at.branch);
            pending.pop_back();
            continue;
        }
        const Node* child = at.node->child_at(at.next++);
        CKwzComPtr<IKWZXMLElement> element = CreateElement(block, kTopic);
        if (!element)
            return false;
        block._SetParentElement(element);
        if (!(*child->get())->_XMLArchiveNeuron(block))
            return false;
        at.branch->appendChild(element);
        if (child->empty())
            continue;
        CKwzComPtr<IKWZXMLElement> nested = CreateElement(block, kBranch);
        if (!nested)
            return false;
        openBranch(child, nested, element);
    }
    if (depth == 0)
        parent->appendChild(topBranch);
    return true;
}

bool CPlvNerve::_LoadTopicBranchPLVX(CKwzXMLBlock& block, CPlvNeuron* parent, uint32_t& counter, Position& position)
{
    IKWZXMLElement* parentElement = block._GetParentElement();
    if (parentElement == nullptr)
        return false;
    CKwzComPtr<IKWZXMLElement> top = FirstDescendant(parentElement, kBranch);
    if (!top)
        return false;
    ParentElementScope scope(block);
    CPlvRootNerveCtx* ctx = _GetRootNerveCtxOf();
    StructureChange change(*this);

    struct Pending {
        BranchPlace place;
        CKwzComPtr<IKWZXMLElement> branch;
        // The "m:topic" child read last; the next one is searched after it.
        CKwzComPtr<IKWZXMLElement> last;
    };
    std::vector<Pending> pending;
    pending.push_back(Pending{BranchPlace{parent, position, BranchCount(block, top)}, top, {}});
    uint32_t loaded = 0;
    while (!pending.empty()) {
        Pending& at = pending.back();
        if (at.place.index == at.place.count) {
            loaded += at.place.count;
            if (pending.size() == 1)
                position = at.place.position;
            pending.pop_back();
            continue;
        }
        // Walking the branch's own children keeps the reading linear however deep the
        // branches below are nested.
        CKwzComPtr<IKWZXMLElement> element(at.last ? CKwzXMLBlock::_FindNextSiblingElement(at.last, kTopic)
                                                   : CKwzXMLBlock::_FindChildElement(at.branch, kTopic));
        if (!element)
            return KwzRaiseError(kErrorMissingTopic);
        // The topic before is read with its whole branch: its elements go, so that the
        // document shrinks as the map grows.
        if (at.last) {
            block._SetParentElement(at.branch);
            at.branch->removeChild(at.last);
        }
        at.last = element;
        PendingTopic topic = NewTopic(*this, ctx);
        if (!topic)
            return false;
        block._SetParentElement(element);
        if (!topic->_XMLArchiveNeuron(block))
            return false;
        CPlvNeuron* read = topic.get();
        Position inserted;
        if (!AdoptTopic(*this, ctx, at.place, topic, inserted, change))
            return false;
        CKwzComPtr<IKWZXMLElement> nested(CKwzXMLBlock::_FindChildElement(element, kBranch));
        if (nested)
            pending.push_back(Pending{BranchPlace{read, inserted, BranchCount(block, nested)}, nested, {}});
    }
    counter += loaded;
    return true;
}
