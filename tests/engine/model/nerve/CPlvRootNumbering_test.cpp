// The numbering pass over a map's outlines: levels and numbers below an outline,
// floating topics outside it, levels cleared where an outline was switched off, and
// maps nested deeper than a small call stack can follow.
#include "engine/model/nerve/CPlvRootNerve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/support/PlvSmallStack.h"

namespace {

class NumberingTest : public ::testing::Test {
protected:
    NumberingTest()
    {
        shape._Init(0);
        shape._SetStartNumber(1);
    }

    // Level and number of each named topic: "A:1.1 F:0.-" (the number only when numbered).
    std::string Levels(const std::vector<CPlvNeuron*>& topics) const { return Levels(map, topics); }
    static std::string Levels(const TopicMap& which, const std::vector<CPlvNeuron*>& topics)
    {
        std::string out;
        for (CPlvNeuron* topic : topics) {
            out += (out.empty() ? "" : " ") + which.Name(topic) + ":" + std::to_string(topic->_GetOutlineLevel()) + ".";
            out += topic->_GetOutlineLevel() > 0 ? std::to_string(topic->_GetLevNumber()) : "-";
        }
        return out;
    }

    void Renumber() { Renumber(map); }
    static void Renumber(TopicMap& which)
    {
        which.nerve._AddUpdateFlags(PLVNERVE_UPDATE_NUMBERING, 0, which.Ctx());
        which.nerve._UpdateLink();
    }

    // The numbering table with its default entry, so that the outline shape is an entry
    // of its own.
    ParaShapeEnv env;
    CPlvNumberingShape shape;
    TopicMap map;
};

TEST_F(NumberingTest, OutlineOfDepthTwoNumbersTwoLevelsAndSkipsFloatingTopics)
{
    CPlvNeuron* a = map.Add(map.head, 2, "A");
    CPlvNeuron* f = map.Add(map.head, 2, "F", PLVNEURON_KIND_FLOATING);
    CPlvNeuron* b = map.Add(map.head, 2, "B");
    CPlvNeuron* a1 = map.Add(a, 2, "A1");
    CPlvNeuron* a2 = map.Add(a, 2, "A2");
    CPlvNeuron* a11 = map.Add(a1, 2, "A11");
    CPlvNeuron* b1 = map.Add(b, 2, "B1");
    CPlvNeuron* f1 = map.Add(f, 2, "F1");
    map.head->_SetOutline(true);
    map.head->_SetOutlineDepth(2);
    ASSERT_TRUE(map.head->_SetOutlineShape(&shape));
    // The floating topic's own outline numbers its branch with the same shape, from 1.
    f->_SetOutline(true);
    f->_SetOutlineDepth(1);
    ASSERT_TRUE(f->_SetOutlineShape(&shape));
    Renumber();
    EXPECT_EQ(Levels({a, f, b, a1, a2, a11, b1, f1}), "A:1.1 F:0.- B:1.2 A1:2.1 A2:2.2 A11:0.- B1:2.1 F1:1.1");
}

// A topic's own outline restarts its shape's sequence only for children it numbers: a
// childless topic with the flag leaves the sequence of its siblings going on.
TEST_F(NumberingTest, AChildlessTopicWithItsOwnOutlineKeepsItsSiblingsCounting)
{
    struct Row {
        const char* name;
        uint32_t middleKind;
        const char* expected;
    };
    const Row rows[] = {
        {"an ordinary topic", PLVNEURON_KIND_TOPIC, "A:1.1 M:1.2 C:1.3"},
        {"a floating topic", PLVNEURON_KIND_FLOATING, "A:1.1 M:0.- C:1.2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TopicMap fresh;
        CPlvNeuron* a = fresh.Add(fresh.head, 2, "A");
        CPlvNeuron* m = fresh.Add(fresh.head, 2, "M", row.middleKind);
        CPlvNeuron* c = fresh.Add(fresh.head, 2, "C");
        fresh.head->_SetOutline(true);
        fresh.head->_SetOutlineDepth(2);
        ASSERT_TRUE(fresh.head->_SetOutlineShape(&shape));
        m->_SetOutline(true);
        m->_SetOutlineDepth(1);
        ASSERT_TRUE(m->_SetOutlineShape(&shape));
        Renumber(fresh);
        EXPECT_EQ(Levels(fresh, {a, m, c}), row.expected);
    }
}

TEST_F(NumberingTest, SwitchedOffOutlineLosesItsLevelsAtTheNextPass)
{
    CPlvNeuron* a = map.Add(map.head, 2, "A");
    CPlvNeuron* a1 = map.Add(a, 2, "A1");
    CPlvNeuron* a11 = map.Add(a1, 2, "A11");
    map.head->_SetOutline(true);
    map.head->_SetOutlineDepth(3);
    ASSERT_TRUE(map.head->_SetOutlineShape(&shape));
    Renumber();
    ASSERT_EQ(Levels({a, a1, a11}), "A:1.1 A1:2.1 A11:3.1");
    map.head->_SetOutline(false);
    Renumber();
    EXPECT_EQ(Levels({a, a1, a11}), "A:0.- A1:0.- A11:0.-");
    EXPECT_EQ(map.head->_GetOutlineDepth(), 0u);
}

TEST_F(NumberingTest, QuietPassNumbersWithoutMarkingTopics)
{
    CPlvNeuron* a = map.Add(map.head, 2, "A");
    map.head->_SetOutline(true);
    map.head->_SetOutlineDepth(1);
    ASSERT_TRUE(map.head->_SetOutlineShape(&shape));
    map.Settle();
    a->_SetInvalidFlags(0, false);
    map.nerve._AddUpdateFlags(PLVNERVE_UPDATE_NUMBERING | PLVNERVE_UPDATE_QUIET, 0, map.Ctx());
    map.nerve._UpdateLink();
    EXPECT_EQ(Levels({a}), "A:1.1");
    EXPECT_FALSE(a->_HasInvalidMap());
}

TEST_F(NumberingTest, DeepMapsNeverReachTheCallStack)
{
    // A chain deeper than the small stack could recurse: every topic has a child, so the
    // scan for outlines walks it all, and an outline at the top clears levels below. The
    // map is the test's own, so that it is also freed on the small stack.
    PlvOnSmallStack([this] {
        TopicMap deep;
        constexpr int kDepth = kPlvDeeperThanSmallStack;
        std::vector<CPlvNeuron*> chain;
        CPlvNeuron* base = deep.head;
        for (int i = 0; i < kDepth; ++i) {
            base = deep.Add(base, 2, "");
            base->_SetOutlineLevel(1);
            base->_SetOutlineDepth(9);
            chain.push_back(base);
        }
        Renumber(deep);
        // Levels go only below a topic that had an outline.
        EXPECT_EQ(chain.front()->_GetOutlineLevel(), 1);
        EXPECT_EQ(chain[1]->_GetOutlineLevel(), 0);
        EXPECT_EQ(chain.back()->_GetOutlineLevel(), 0);
        deep.head->_SetOutline(true);
        deep.head->_SetOutlineDepth(9);
        ASSERT_TRUE(deep.head->_SetOutlineShape(&shape));
        Renumber(deep);
        EXPECT_EQ(chain[8]->_GetOutlineLevel(), 9);
        EXPECT_EQ(chain[9]->_GetOutlineLevel(), 0);
    });
}

}  // namespace
