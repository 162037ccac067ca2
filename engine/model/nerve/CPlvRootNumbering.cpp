// The numbering pass of a map: every outline gives the topics below it their outline
// levels and numbers, topics outside any outline lose theirs, and numbered paragraphs
// take the next number of their numbering in reading order, those of a caption or a text
// box where it stands in its text. The topic walks run on an explicit stack, so however
// deep a map is nested its depth never reaches the call stack.
#include "engine/model/nerve/CPlvRootNerve.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/PlvListParaWalk.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/IKwzParaShape.h"

namespace {

using Node = CPlvNeuronTreeT::node_type;

// The three walks over a set of sibling topics.
enum class Walk { Clear, Number, Scan };

// One set of siblings being walked: the node whose children they are and the next one.
struct Frame {
    Walk walk;
    const Node* node;
    std::size_t next;
    // Clear: the depth still to clear below; Number: the last level to number.
    int limit;
    // Number: the level of these siblings.
    int level;
    CPlvNumberingShape* shape;
};

// The outline walks of one pass; the last nerve re-mapped carries over from nerve to
// nerve.
struct NumberingPass {
    CPlvNerve* nerve;
    bool quiet;
    CPlvNerve* lastNerve = nullptr;
    // Whether the pass numbered or cleared any topic.
    bool acted = false;
    std::vector<Frame> stack;

    void Push(Walk walk, const Node* node, int limit, int level, CPlvNumberingShape* shape)
    {
        if (node != nullptr && !node->empty())
            stack.push_back(Frame{walk, node, 0, limit, level, shape});
    }

    const Node* NodeOf(CPlvNeuron* topic) { return nerve->_GetTree()._FindNode(topic); }

    // A nested outline of the topic starts: its own shape's sequence starts again. A
    // topic without children numbers nothing, so the sequence its siblings share goes on.
    void PushOutline(CPlvNeuron* topic, const Node* node)
    {
        if (node == nullptr || node->empty())
            return;
        CPlvNumberingShape* shape = topic->_GetOutlineShape();
        if (shape != nullptr)
            shape->_InitSeqTbl();
        Push(Walk::Number, node, static_cast<int>(topic->_GetOutlineDepth()) - 1, 0, shape);
    }

    // Levels that an earlier outline of the topic left below it go.
    void PushClearAndScan(CPlvNeuron* topic, const Node* node)
    {
        // Pushed in reverse: the clearing runs first.
        Push(Walk::Scan, node, 0, 0, topic->_GetOutlineShape());
        const int depth = static_cast<int>(std::max<uint32_t>(topic->_GetOutlineDepth(), topic->_GetOutlineLevel()));
        if (depth > 0) {
            Push(Walk::Clear, node, depth - 1, 0, nullptr);
            topic->_SetOutlineDepth(0);
        }
    }

    void Clear(const Frame& frame, CPlvNeuron* topic, const Node* node)
    {
        acted = true;
        topic->_SetOutlineLevel(0);
        topic->_InvalidateTitle();
        if (frame.limit > 0)
            Push(Walk::Clear, node, frame.limit - 1, 0, nullptr);
    }

    void Number(const Frame& frame, CPlvNeuron* topic, const Node* node)
    {
        acted = true;
        if (frame.limit < 0 || frame.level > frame.limit) {
            const int level = topic->_GetOutlineLevel();
            topic->_SetOutlineLevel(0);
            topic->_InvalidateTitle();
            Push(Walk::Scan, node, 0, 0, topic->_GetOutlineShape());
            if (level > 0)
                Push(Walk::Clear, node, level - 1, 0, nullptr);
            return;
        }
        if (topic->_GetKindNeuron() != PLVNEURON_KIND_TOPIC) {
            // Floating and callout topics take no number in their parent's outline.
            topic->_SetOutlineLevel(0);
            topic->_InvalidateTitle();
            if (topic->_GetOutline())
                PushOutline(topic, node);
            else
                Push(Walk::Scan, node, 0, 0, topic->_GetOutlineShape());
            return;
        }
        topic->_SetOutlineLevel(static_cast<uint16_t>(frame.level + 1));
        NumberNeuron(topic, frame.shape);
        if (topic->_GetOutline())
            PushOutline(topic, node);
        else if (frame.level >= frame.limit)
            Push(Walk::Scan, node, 0, 0, topic->_GetOutlineShape());
        else
            Push(Walk::Number, node, frame.limit, frame.level + 1, frame.shape);
    }

    void Scan(CPlvNeuron* topic, const Node* node)
    {
        if (node == nullptr || node->empty())
            return;
        if (topic->_GetOutline())
            PushOutline(topic, node);
        else
            PushClearAndScan(topic, node);
    }

    void NumberNeuron(CPlvNeuron* topic, CPlvNumberingShape* shape)
    {
        if (topic->_GetOutlineLevel() == 0)
            return;
        if (shape != nullptr)
            shape->_NumberNeuron(topic, topic->_GetOutlineLevel() - 1u, quiet);
        topic->_InvalidateTitle();
        if (nerve != lastNerve) {
            nerve->_Remap(0, nullptr);
            lastNerve = nerve;
        }
    }

    void Run()
    {
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.node->size()) {
                stack.pop_back();
                continue;
            }
            const Node* node = top.node->child_at(top.next++);
            CPlvNeuron* topic = *node->get();
            // The frame is copied: pushing may move the stack.
            const Frame frame = top;
            switch (frame.walk) {
                case Walk::Clear: Clear(frame, topic, node); break;
                case Walk::Number: Number(frame, topic, node); break;
                case Walk::Scan: Scan(topic, node); break;
            }
        }
    }

    void NumberNerve()
    {
        CPlvNeuron* central = nerve->_GetHeadNeuron();
        const Node* node = central != nullptr ? NodeOf(central) : nullptr;
        if (node == nullptr || node->empty())
            return;
        if (central->_GetOutline())
            Push(Walk::Number, node, static_cast<int>(central->_GetOutlineDepth()) - 1, 0, central->_GetOutlineShape());
        else
            PushClearAndScan(central, node);
        Run();
    }
};

// The numbering of a paragraph with a numbered paragraph shape, else null.
CPlvNumberingShape* ParaNumbering(const CPlvPara* para, const CPlvParaShape** shape)
{
    *shape = para->_GetParaShape();
    return *shape != nullptr && (*shape)->_IsNumbering() ? (*shape)->_GetNumbering() : nullptr;
}

}  // namespace

void CPlvRootNerve::_UpdateNumbering()
{
    const bool quiet = (_GetUpdateFlags() & PLVNERVE_UPDATE_QUIET) != 0;
    CKwzShapeTbl<CPlvNumberingShape>* table = GetPlvNumberingShapeTbl();
    for (int32_t i = 0; table != nullptr && i < table->GetSize(); ++i) {
        if (CPlvNumberingShape* shape = table->_Get(i))
            shape->_InitSeqTbl();
    }
    NumberingPass pass{nullptr, quiet, nullptr, false, {}};
    bool numberedParas = false;
    for (CPlvNerve* nerve = this; nerve != nullptr; nerve = nerve->_GetNextNerve()) {
        pass.nerve = nerve;
        pass.NumberNerve();
        numberedParas = _NumberListParas(nerve, quiet) || numberedParas;
    }
    m_newTopicLink._Numbered(pass.acted || numberedParas);
}

bool CPlvRootNerve::_NumbersAnything(const CPlvNeuron* topic, const CPlvList* first, const CPlvList* last)
{
    // Under an outline, or with one of its own, the topic takes a level; levels left on
    // it are cleared.
    for (const CPlvNeuron* at = topic; at != nullptr; at = at->_GetParentNeuron()) {
        if (at->_GetOutline() || at->_GetOutlineLevel() != 0 || at->_GetOutlineDepth() != 0)
            return true;
    }
    const auto numbered = [](const CKwzPara* para) {
        const CPlvParaShape* shape = nullptr;
        return ParaNumbering(static_cast<const CPlvPara*>(para), &shape) != nullptr;
    };
    for (const CPlvList* list = first; list != nullptr; list = list == last ? nullptr : list->_GetNextList()) {
        if (list->_FindPara(numbered) != nullptr)
            return true;
    }
    return false;
}

bool CPlvRootNerve::_NumberListParas(CPlvNerve* nerve, bool quiet)
{
    bool numbered = false;
    CPlvNeuron* central = nerve->_GetHeadNeuron();
    CPlvList* lastList = nullptr;
    // The chain holds the lists nested in controls too, right after the list that holds
    // them; those the walk of their holder already numbered are passed over.
    std::unordered_set<const CPlvList*> walked;
    for (CPlvList* list = central != nullptr ? central->_GetMainTextList() : nullptr; list != nullptr;
         list = list->_GetNextList()) {
        CKwzPara* head = list->_GetHeadPara();
        if (head == nullptr || walked.contains(list))
            continue;
        const auto number = [&](CPlvList* holder, CKwzPara* para) {
            if (holder != list)
                walked.insert(holder);
            numbered = _NumberPara(holder, static_cast<CPlvPara*>(para), lastList, quiet) || numbered;
        };
        // Without controls that hold lists a walk meets the list's own paragraphs only.
        if (list->_HoldsCtrls(KWZ_CTRLMASK_OBJECT) && PlvWalkListParas(list, number))
            continue;
        for (CKwzPara* para = head; para != nullptr;) {
            number(list, para);
            para = para->_GetNext();
            if (para == head)
                break;
        }
    }
    return numbered;
}

bool CPlvRootNerve::_NumberPara(CPlvList* list, CPlvPara* para, CPlvList*& lastList, bool quiet)
{
    const CPlvParaShape* shape = nullptr;
    CPlvNumberingShape* numbering = ParaNumbering(para, &shape);
    if (numbering == nullptr)
        return false;
    numbering->_NumberPara(para, shape->_GetLevel(), quiet);
    if (list != lastList) {
        list->_InvalidateFrom(para, 0, nullptr, true, false);
        lastList = list;
    }
    return true;
}
