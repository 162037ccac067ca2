// A window's command table over the recording portal: what it holds once built, what a
// key sends, and how a row takes the command state the engine reports; and the same keys
// run and answered on a real map window's engine.
#include "frame/command/RVAxonTable.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <numeric>

#include "engine/shell/host/PlvFastCall.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

using Kind = RecordingPortal::Kind;

// Bit 31 marks the failure, yet in an int64_t the number is positive, so the sign of the 64-bit
// value does not show it.
constexpr int64_t kUnanswered = 0x80004005;

// Runs the table against a recording portal in place of an engine. A test sets answer, calls the
// table, then looks at what the portal recorded and what the row now holds. The portal is declared
// ahead of the table, so it is there before the table is built and is destroyed after it.
class RVAxonTableTest : public testing::Test {
protected:
    // Answers every state query with the record below, keeping the flags asked.
    void AnswerStates()
    {
        // The hook reads answer when it is called, so a test installs it once and only changes
        // answer between queries.
        portal.filling = [this](uint64_t id, uint64_t, void* pointer) {
            if (id != PLVFAST_AXON_STATE)
                return;
            // The pointer comes untyped; the id test above is what makes this cast valid.
            auto* state = static_cast<PLVAXONSTATE*>(pointer);
            asked.push_back(state->wanted);
            state->enable = answer.enable;
            state->select = answer.select;
            state->result = answer.result;
        };
    }

    RecordingPortal portal;
    uint64_t windowID = 7;
    // The table is given a function and not a number, so a test can change windowID and the same
    // table follows. An id of 0 stands for no active window.
    RVAxonTable table{[this] { return windowID; }};
    // In these initializers the first two numbers are enable and select, and the last is the
    // result code.
    PLVAXONSTATE answer{1, 1, {}, 0, 0};
    // One entry for each state query, in order, with the flags it asked for.
    std::vector<uint32_t> asked;
};

TEST_F(RVAxonTableTest, HoldsEveryKeyOnceAndEverySetWithItsMembers)
{
    EXPECT_EQ(table.axonTable().size(), 241u);
    EXPECT_EQ(table.paramsetTable().size(), 20u);
    EXPECT_EQ(table.item("ID_AXON_RELATIONSHIP_INSERT")->axonID(), 33077);
    // Counts the rows as the sets list them, so a row found in two sets counts twice: 110 rows
    // plus 4 repeats give 114. The size_t{0} start keeps the sum from being added up in an int.
    const size_t members =
        std::accumulate(table.paramsetTable().begin(), table.paramsetTable().end(), size_t{0},
                        [](size_t sum, const auto& set) { return sum + set.second->axonItems().size(); });
    EXPECT_EQ(members, 110u + 4u) << "sets 8 and 10 list four rows of sets 7 and 9 again";

    // A member of set 7 is read through set 7 and applied through set 8.
    const RVAxonTableItem* anchor = table.item("ID_RIBBON_DEFAULT_POPUP_BRANCH_ANCHOR");
    // Compares addresses: a row points at the table's own set object, not at an equal copy.
    EXPECT_EQ(anchor->paramset(), table.paramsetTable().at("ID_AXON_BRANCH_NEURON_SHAPE_POPUP").get());
    EXPECT_EQ(anchor->applyParamset(), table.paramsetTable().at("0x9E6B").get());
    EXPECT_EQ(anchor->kind(), 0x140000);
    EXPECT_EQ(anchor->paramsetID(), 0x400E);

    EXPECT_EQ(table.paramsetTable().at("ID_AXON_FRAME_MANAGE_ATTACHMENTS")->flag(), 1u);
    EXPECT_EQ(table.paramsetTable().at("ID_AXON_ATTACHMENT_INSERT_RIBBON")->flag(), 0u);
    // Both aspect locks start taken. The proportion tests of the set rows count on it, as they
    // edit sizes without taking a lock first.
    EXPECT_EQ(table.item("ID_RIBBON_DEFAULT_GROUP_TOPIC_LAYOUT_SIZE_ASPECT_RATIO")->intValue(), 1);
    EXPECT_EQ(table.item("ID_RIBBON_DEFAULT_EDIT_PICTURE_SIZE_ASPECT_RATIO")->intValue(), 1);
    EXPECT_TRUE(portal.calls.empty()) << "building the tables asks the engine nothing";
}

TEST_F(RVAxonTableTest, AKeySendsItsCommandToTheActiveWindowOnly)
{
    EXPECT_EQ(table.openAxonWithKey(QStringLiteral("ID_AXON_INSERT_SUBTOPIC")), 0);
    const auto sent = portal.CallsOf(Kind::Command);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 33029u);
    EXPECT_EQ(sent[0].windowID, 7u);

    EXPECT_EQ(table.openAxonWithKey(QStringLiteral("ID_AXON_NO_SUCH_KEY")), RVAxonTable::kNoTarget);
    // The table exists already, so this shows that the window is asked for at each key and not
    // kept from construction.
    windowID = 0;
    EXPECT_EQ(table.openAxonWithKey(QStringLiteral("ID_AXON_INSERT_SUBTOPIC")), RVAxonTable::kNoTarget);
    // The count is still the one of the first key, which covers both the unknown key and the
    // missing window.
    EXPECT_EQ(portal.CallsOf(Kind::Command).size(), 1u) << "nothing more reached the engine";
}

TEST_F(RVAxonTableTest, ARowTakesTheStatePartsItFollows)
{
    struct Case {
        const char* name;
        const char* key;
        PLVAXONSTATE answer;
        uint32_t asked;
        bool answered;
        bool enable;
        bool select;
    };
    // Flag 1 asks for enable and 2 for select, so 3 asks for both. A row that asked 1 ignores the
    // select in the answer: Cut gets {1, 1} and ends with select false. Each case has a key of its
    // own because rows keep their state within the table, and a failing case must start from a row
    // that was not enabled before.
    const Case cases[] = {
        {"growth direction asks both", "ID_AXON_GROWTH_DIRECTION_MAP", {1, 1, {}, 0, 0}, 3, true, true, true},
        {"plain key asks enable only", "ID_AXON_EDIT_CUT", {1, 1, {}, 0, 0}, 1, true, true, false},
        {"disabled", "ID_AXON_EDIT_COPY", {0, 0, {}, 0, 0}, 1, true, false, false},
        {"unanswered despite enable", "ID_AXON_EDIT_PASTE", {1, 1, {}, 0, kUnanswered}, 1, false, false, false},
        {"refused", "ID_AXON_GROWTH_DIRECTION_TREE_LEFT", {1, 1, {}, 0, 0x80004004}, 3, false, false, false},
    };
    AnswerStates();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        answer = c.answer;
        RVAxonTableItem* row = table.item(QString::fromLatin1(c.key));
        // Watching starts before the query, so the spy counts just the change made by it.
        QSignalSpy enabled(row, &RVAxonTableItem::enableChanged);
        // The row itself comes back when the query is answered, and null when its result is a
        // failure.
        RVAxonTableItem* state = table.openAxonState(QString::fromLatin1(c.key));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], c.asked);
        EXPECT_EQ(state != nullptr, c.answered);
        EXPECT_EQ(row->enable(), c.enable);
        EXPECT_EQ(row->select(), c.select);
        // A row starts disabled, so only an answer that enables it is a change. The disabled case
        // is answered too, but stays at false and signals nothing.
        EXPECT_EQ(enabled.size(), c.enable ? 1 : 0) << "observers hear a changed state";
        EXPECT_EQ(portal.CallsOf(Kind::FastCall).back().windowID, 7u);
    }
    EXPECT_EQ(table.openAxonState(QStringLiteral("ID_AXON_NO_SUCH_KEY")), nullptr);
}

TEST_F(RVAxonTableTest, ARefusedQueryKeepsTheEarlierState)
{
    AnswerStates();
    ASSERT_NE(table.openAxonState(QStringLiteral("ID_AXON_EDIT_CUT")), nullptr);
    // This answer would disable the row if its fields were taken, so the row that is still enabled
    // shows that a failing result stops them all.
    answer = {0, 0, {}, 0, kUnanswered};
    EXPECT_EQ(table.openAxonState(QStringLiteral("ID_AXON_EDIT_CUT")), nullptr);
    EXPECT_TRUE(table.item(QStringLiteral("ID_AXON_EDIT_CUT"))->enable());
}

TEST_F(RVAxonTableTest, ABoundControlWritesByKeyAndAClearedOneWritesNothing)
{
    RVAxonTableItem* row = table.item(QStringLiteral("ID_RIBBON_DEFAULT_GROUP_TOPIC_MARGIN_LEFT"));
    row->setValueForKeyPath(12.5, QStringLiteral("floatValue"));
    EXPECT_EQ(row->floatValue(), 12.5);
    // An invalid QVariant converts to 0.0, so the 12.5 still held shows that the write was left
    // out and not converted.
    row->setValueForKeyPath(QVariant(), QStringLiteral("floatValue"));
    EXPECT_EQ(row->floatValue(), 12.5);

    RVAxonTableItem* fill = table.item(QStringLiteral("ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL"));
    fill->setColor(RVColor(0xFF, 0, RVColor::kSolid, 7));
    fill->setValueForKeyPath(QVariant(), QStringLiteral("color"));
    EXPECT_EQ(fill->color().rawcolor(), 0xFFu) << "a cleared well keeps the colour held";
    // Taking the colour away goes through a real colour value. An invalid QVariant leaves the old
    // one, so the two must not be exchanged for each other.
    fill->setColor(RVColor::noneColor());
    EXPECT_TRUE(fill->color().isNone()) << "\"No Color\" is a colour of its own";
}

// Keys of the cases above run on a real map window's engine: each command acts, which a
// command id the engine does not know never does (the engine answers any id's state).
class RVAxonTableOnTheEngineTest : public MapWindowTest {
protected:
    // Walks the children through a cursor that starts at 1 and is passed back by address, until
    // null ends the walk. The cursor must live across the calls, as it carries the position.
    size_t ChildCount(CPlvNeuron* parent) const
    {
        size_t count = 0;
        int32_t cursor = 1;
        while (parent->GetNextChild(&cursor) != nullptr)
            ++count;
        return count;
    }
};

TEST_F(RVAxonTableOnTheEngineTest, TheKeysCommandsActOnTheMap)
{
    RVAxonTable& table = view->frameController()->axonTable();
    CPlvNeuron* wood = marker->_GetRootNerve()->_GetHeadNeuron();
    // The command names no topic; it acts on the selection, so this has to come first.
    ASSERT_TRUE(SelectOnly(alder));
    EXPECT_EQ(table.openAxonWithKey(QStringLiteral("ID_AXON_INSERT_SUBTOPIC")), 0);
    // The 0 above does not say that the map has changed, hence the wait. The expectation after it
    // repeats the condition because the wait's own outcome is not looked at.
    PlvWaitUntil([&] { return ChildCount(alder) == 1u; });
    EXPECT_EQ(ChildCount(alder), 1u) << "the subtopic was inserted";
    ASSERT_TRUE(SelectOnly(birch));
    EXPECT_EQ(table.openAxonWithKey(QStringLiteral("ID_AXON_EDIT_CUT")), 0);
    // Wood has two children before the cut, and one is left when the cut has taken effect.
    PlvWaitUntil([&] { return ChildCount(wood) == 1u; });
    EXPECT_EQ(ChildCount(wood), 1u) << "Birch was cut";
}

}  // namespace
