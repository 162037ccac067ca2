// A sheet's map for the tree-operation tests: an initialised container with its central
// topic "H", helpers that add named topics and a compact picture of the tree,
// "H(A(A1 A2) B)", to compare whole shapes at once.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/RecordingHost.h"
#include "tests/engine/support/ViewContainerSlot.h"

class TopicMap {
public:
    using Tree = CPlvNerve::CPlvNeuronTreeType;

    TopicMap() : nerve(&sheet)
    {
        EXPECT_TRUE(nerve._Init(nullptr, nullptr));
        head = nerve._GetHeadNeuron();
        names.emplace(head, std::string(1, 'H'));
    }

    CPlvRootNerveCtx* Ctx() { return nerve._GetRootNerveCtx(); }
    Tree& TheTree() { return nerve._GetTree(); }

    // A new topic, made by the container and placed by the tree.
    CPlvNeuron* Add(CPlvNeuron* base, int position, const std::string& name, uint32_t kind = PLVNEURON_KIND_TOPIC)
    {
        CPlvNeuron* topic = Make(name, kind);
        EXPECT_TRUE(TheTree()._Insert(Ctx(), base, topic, position)) << name;
        return topic;
    }

    // A new topic, not yet in the tree.
    CPlvNeuron* Make(const std::string& name, uint32_t kind = PLVNEURON_KIND_TOPIC)
    {
        CPlvNeuron* topic = nerve._CreateNeuron();
        topic->_SetKindNeuron(kind);
        names[topic] = name;
        return topic;
    }

    // The map starts clean: numbering done, layout consumed, nothing pending.
    void Settle()
    {
        nerve._UpdateLink();
        nerve._SetInvalidMap(0);
    }

    std::string Name(const CPlvNeuron* topic) const
    {
        auto found = names.find(topic);
        return found != names.end() ? found->second : "?";
    }

    std::string Picture(const Tree::node_type* node) const
    {
        std::string out;
        for (std::size_t i = 0; i < node->size(); ++i) {
            const Tree::node_type* child = node->child_at(i);
            out += (i > 0 ? " " : "") + Name(*child->get());
            if (!child->empty())
                out += "(" + Picture(child) + ")";
        }
        return out;
    }
    std::string Shape() { return Picture(TheTree()._GetRootNode()); }
    std::string Shape(const Tree& tree) const { return Picture(tree._GetRootNode()); }

    RecordingHost host;
    // The sheet's views: none until a test sets the slot's target.
    ViewContainerSlot viewSlot;
    BaseComObject<CPlvSheet> sheet;
    CPlvSheetNerve nerve;
    CPlvNeuron* head = nullptr;
    std::map<const CPlvNeuron*, std::string> names;
};
