// The export walk over a sheet's topics: reading order, the floating-topic export mode,
// and the items of one kind handed on.
#include "engine/shell/services/CPlvExportScan.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

// Writes the names of the topics it is handed and the kinds of their items.
class RecordingScan : public CPlvExportScan {
public:
    explicit RecordingScan(const TopicMap& map) : m_map(map) {}
    std::string seen;
    uint32_t itemKind = 0;

protected:
    bool VisitTopic() override
    {
        seen += m_map.Name(GetCurNeuron()) + " ";
        // ScanItems calls back into WriteItem, so with the name appended first each "[item]"
        // stands behind the topic that holds it.
        if (itemKind != 0)
            ScanItems(itemKind);
        return true;
    }
    bool WriteItem() override
    {
        seen += "[item] ";
        return true;
    }

private:
    const TopicMap& m_map;
};

class ExportScanTest : public ::testing::Test, protected TopicMap {
protected:
    void SetUp() override
    {
        marker.root = &nerve;
        // H(F(F1) A(A1)): a floating topic first among the central topic's children.
        CPlvNeuron* floating = Add(head, 2, "F", PLVNEURON_KIND_FLOATING);
        Add(floating, 2, "F1");
        CPlvNeuron* a = Add(head, 2, "A");
        CPlvNeuron* a1 = Add(a, 2, "A1");
        // A1 is the one topic with an item, a bookmark, and it is the last in reading order.
        EXPECT_TRUE(a1->_ReserveSomas(1, 1, false));
        EXPECT_TRUE(a1->_PutSoma(1, new TestSoma(PLVCTRLID_BOOKMARK)));
        Settle();
    }
    std::string Walk(FloatingTopicExportMode mode, uint32_t itemKind = 0)
    {
        RecordingScan scan(*this);
        scan.itemKind = itemKind;
        EXPECT_TRUE(scan.Begin(&marker, false));
        EXPECT_TRUE(scan.Start());
        // The mode is set after Start and again before each Next, so it is in force for every
        // step; the walk ends when Next answers false.
        do {
            scan.SetExportMode(mode);
        } while (scan.Next(true));
        scan.End();
        return scan.seen;
    }

    TestMarker marker;
};

TEST_F(ExportScanTest, EveryTopicOrOnlyTheFloatingBranches)
{
    EXPECT_EQ(Walk(FloatingTopicExportMode::All), "H F F1 A A1 ");
    // The central topic H is still handed on although it is not floating; A and its child A1 are
    // left out.
    EXPECT_EQ(Walk(FloatingTopicExportMode::Floating), "H F F1 ");
    EXPECT_FALSE(CPlvExportScan::_IsAncestorFloatingTopic(head));
    EXPECT_FALSE(CPlvExportScan::_IsAncestorFloatingTopic(nullptr));
}

TEST_F(ExportScanTest, ItemsOfTheKindAskedForAreHandedOn)
{
    EXPECT_EQ(Walk(FloatingTopicExportMode::All, PLVCTRLID_BOOKMARK), "H F F1 A A1 [item] ");
    // No topic holds a note, so the result equals a walk that asks for no items.
    EXPECT_EQ(Walk(FloatingTopicExportMode::All, PLVCTRLID_NOTE), "H F F1 A A1 ");
}

TEST_F(ExportScanTest, AWalkIsBegunOnceAtATime)
{
    RecordingScan scan(*this);
    // A refused Begin does not occupy the scan: the next one, with a marker, succeeds. A second
    // Begin is then refused until End has closed the first.
    EXPECT_FALSE(scan.Begin(nullptr, false));
    EXPECT_TRUE(scan.Begin(&marker, false));
    EXPECT_FALSE(scan.Begin(&marker, false));
    scan.End();
    EXPECT_TRUE(scan.Begin(&marker, false));
}

}  // namespace
