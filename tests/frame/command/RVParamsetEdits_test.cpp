// Edits of member rows as a user makes them, over the recording portal: a control dragged
// and released, and a long run of random edits checked against what the engine would
// receive and keep.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <random>

#include "engine/shell/host/PlvFastCall.h"
#include "frame/command/RVAxonTable.h"
#include "params/sets/CKwzParameterArray.h"
#include "tests/app/support/RecordingPortal.h"

namespace {

using Kind = RecordingPortal::Kind;

// Pairs a table over the recording portal with a plain widget that receives mouse events, so an
// edit can be made with the button up, pressed or dragging. The tests then count the applies and
// follow the undo hold in the portal's record.
class RVParamsetEditsTest : public testing::Test {
protected:
    RVParamsetEditsTest()
    {
        // Each read gets a new set without items and the success code 0, so any set row can be
        // read and then holds a set to write into.
        portal.initializing = [](uint64_t, CKwzParameterSet& out) {
            out = KwzCreateParameterSet(0);
            return int64_t{0};
        };
    }

    void Mouse(QEvent::Type type, Qt::MouseButtons buttons)
    {
        // Qt's convention for a move is no causing button, with the held ones in buttons; a
        // release reports the causing button but none still held.
        QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        // sendEvent delivers before it returns, so the drag state is settled when the next edit
        // runs, and the event may live on the stack.
        QCoreApplication::sendEvent(&control, &event);
    }
    void Press() { Mouse(QEvent::MouseButtonPress, Qt::LeftButton); }
    void Drag() { Mouse(QEvent::MouseMove, Qt::LeftButton); }
    void Release() { Mouse(QEvent::MouseButtonRelease, Qt::NoButton); }

    // The engine's undo hold of the window's sheet after the calls so far: raised from 0
    // by a drag apply, lowered by any other.
    int HoldAfterCalls() const
    {
        int hold = 0;
        // The last call for this window decides: x values of 1, 1, 0 give 0. Calls for other
        // windows do not count.
        for (const auto& call : portal.CallsOf(Kind::FastCall))
            if (call.id == PLVFAST_SUSPEND_UNDO && call.windowID == windowID)
                hold = call.x != 0 ? 1 : 0;
        return hold;
    }

    RecordingPortal portal;
    uint64_t windowID = 7;
    RVAxonTable table{[this] { return windowID; }};
    QWidget control;
};

TEST_F(RVParamsetEditsTest, ADragsUndoHoldEndsWithTheButton)
{
    // The rows need a set to write into; without this read the edits below would apply nothing.
    ASSERT_TRUE(table.openParametsetState(QStringLiteral("ID_AXON_BOUNDARY_SHAPE_DIALOG")));
    RVAxonTableItem* width = table.item(QStringLiteral("ID_RIBBON_DEFAULT_GALLERY_BOUNDARY_LINE_WIDTH"));
    Press();
    width->setFloatValue(1);
    EXPECT_EQ(HoldAfterCalls(), 0) << "a press alone is no drag";
    Drag();
    width->setFloatValue(2);
    width->setFloatValue(3);
    EXPECT_EQ(HoldAfterCalls(), 1) << "the drag's applies make one undo step";
    Release();
    EXPECT_EQ(HoldAfterCalls(), 0) << "edits after the drag are recorded again";
    // Taken after the drag's release, so the click below is measured alone.
    const size_t holds = portal.CallsOf(Kind::FastCall).size();
    Press();
    Release();
    EXPECT_EQ(portal.CallsOf(Kind::FastCall).size(), holds) << "a click without a drag apply sends nothing";
    // One apply for each of the widths 1, 2 and 3; the hold calls and the releases add none.
    EXPECT_EQ(portal.CallsOf(Kind::ParamApply).size(), 3u);
}

// Random edits of random member rows, with and without a drag, checked after each edit.
TEST_F(RVParamsetEditsTest, RandomEditsKeepTheEnginesViewConsistent)
{
    std::vector<RVAxonTableItem*> rows;
    for (const auto& [key, row] : table.axonTable())
        if (row->paramset() != nullptr)
            rows.push_back(row.get());
    // A fixed seed makes a failing step repeatable with the same standard library. The
    // distribution's mapping may differ between libraries, and an added or moved pick changes all
    // later steps.
    std::mt19937 random(9104);
    // Gives 0 to n - 1, so n must be at least 1.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int step = 0; step < 600; ++step) {
        RVAxonTableItem* row = rows[static_cast<size_t>(pick(static_cast<int>(rows.size())))];
        RVParamsetTableItem* set = row->paramset();
        SCOPED_TRACE(testing::Message() << "step " << step << " kind " << std::hex << row->kind());
        // A quarter of the steps read the set first. Until its first read a row's set is empty, so
        // the run also covers edits with nothing to write into.
        if (pick(4) == 0)
            table.openParametsetItem(*set);
        const bool drag = pick(2) == 0;
        if (drag) {
            Press();
            Drag();
        }
        // Taken before the edit, because whether a set was held at that moment decides if an apply
        // may follow.
        const CKwzParameterSet held = set->parameterset();
        // The aspect locks, the limits and the anchor rectangles write nothing to apply.
        const bool writes =
            row->kind() != 0x70000 && row->kind() != 0x80000 && row->kind() != 0xE0000 && row->kind() != 0x110000;
        // Three things must hold: the kind writes, a set was read, and the set applied through
        // applies by itself. That last one can differ from the set the row was read from.
        const bool applies = writes && !held.IsEmpty() && row->applyParamset()->autoApply();
        // Takes the difference around the edit, so applies of earlier steps do not count.
        const auto sentBy = [&](const auto& edit) {
            const size_t before = portal.CallsOf(Kind::ParamApply).size();
            edit();
            return portal.CallsOf(Kind::ParamApply).size() - before;
        };
        QVariantList list;
        for (int i = pick(5); i > 0; --i)
            list.append(pick(100));
        // The raw value is 0, 1 or 2 and the type 0 * 4 + 1 = 1 or 1 * 4 + 1 = 5, solid or
        // automatic. The small range makes repeats, and so colours already held, frequent.
        const RVColor color(static_cast<uint64_t>(pick(3)), 0, static_cast<uint64_t>(pick(2)) * 4 + 1, windowID);
        const QString text = pick(2) == 0 ? QString() : QStringLiteral("t%1").arg(pick(9));
        // Quarters from 0 to 249.75, which a double holds exactly.
        const double number = pick(1000) / 4.0;
        // A colour row writes its colour whatever the edit, and finds it held at times.
        const bool colourRow = row->kind() == 0x10000 || row->kind() == 0x20000;
        size_t sent = 0;
        switch (pick(5)) {
            case 0: {
                sent = sentBy([&] { row->setColor(color); });
                // Solid with raw 0 is the exception: its value is not written, so it is not found
                // in the set and applies a second time. Rows of other kinds do not compare at all
                // and apply again too.
                const bool foundAgain = colourRow && !(color.colortype() == RVColor::kSolid && color.rawcolor() == 0);
                EXPECT_EQ(sentBy([&] { row->setColor(color); }), applies && !foundAgain ? 1u : 0u)
                    << "the same colour again applies nothing";
                break;
            }
            case 1: sent = sentBy([&] { row->setFloatValue(number); }); break;
            case 2: sent = sentBy([&] { row->setIntValue(pick(1000) - 500); }); break;
            case 3: sent = sentBy([&] { row->setText(text); }); break;
            default: sent = sentBy([&] { row->setArray(list); }); break;
        }
        // An upper bound only, since a colour row may find its colour already in the set and send
        // 0 where an apply was possible.
        EXPECT_LE(sent, applies ? 1u : 0u)
            << "a row without a set, applied on request or writing nothing, sends nothing";
        if (!colourRow) {
            EXPECT_EQ(sent, applies ? 1u : 0u) << "an auto-apply row applies once per edit";
        }
        // Must come before the hold is checked: after a drag that applied, the hold is still 1
        // until the button is up.
        if (drag)
            Release();
        EXPECT_EQ(HoldAfterCalls(), 0);
        CKwzParameterArray numbers;
        // Lists of 0 to 4 numbers follow each other at random, so a shorter one often replaces a
        // longer one. The stored count must match the row's, or old numbers would be left at the
        // end.
        if (row->kind() == 0x190000 && !held.IsEmpty() &&
            held.GetItemArray(static_cast<uint32_t>(row->paramsetID()), numbers)) {
            EXPECT_EQ(numbers.GetCount(), row->array().size());
        }
    }
}

}  // namespace
