// The note pop-up end to end: a new map's window over the real engine, Alder given a
// note through the note command, the pop-up opened as the engine's item-pane request
// opens it, typed into and left as a person would.

#include "frame/popups/RVSomaPopNote.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>
#include <string>

#include "app/bridge/PortalManager.h"
#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/frame/popups/support/ItemPopupTest.h"
#include "tests/frame/support/NoteTopic.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

constexpr uint64_t kNoteAxon = 0x816B;
constexpr uint32_t kNoteText = 0x7001;
const QString kNoteKey = QStringLiteral("ID_AXON_NOTE_REPLACE_TEXT");

class NotePopupTest : public ItemPopupTest {
protected:
    bool GiveNote(CPlvNeuron* topic, const std::wstring& text) const
    {
        const bool given = NoteTopic(marker, view->windowID(), topic, QString::fromStdWString(text));
        // The map settles (laid out, painted, scrolled) as it would before anyone clicks.
        DrawingStops();
        return given;
    }
    // The note in its exchange form; none without a note.
    std::optional<QString> NoteOf(CPlvNeuron* topic) const
    {
        CKwzParameterSet set;
        if (!SelectOnly(topic) || PortalManager::openAxonOnInitialize(kNoteAxon, view->windowID(), set) != 0)
            return std::nullopt;
        const QString text = QString::fromWCharArray(set.GetString(kNoteText));
        PortalManager::openAxonOnFinalize(kNoteAxon, view->windowID(), set);
        return text;
    }
    bool GiveTitle(CPlvNeuron* topic, const std::wstring& title) const
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT), false);
        set.SetString(kNoteText, title.c_str());
        return SelectOnly(topic) &&
               PortalManager::openAxonOnApply(PLVAXON_TOPIC_REPLACE_TEXT, view->windowID(), set) == 0;
    }
    RVSomaPopNote* Open(CPlvNeuron* topic) { return ItemPopupTest::Open<RVSomaPopNote>(kNoteKey, topic); }
    // The middle of the topic's note sign on the canvas, once the map has laid it out and
    // drawn it; none without one.
    std::optional<QPoint> NoteSign(CPlvNeuron* topic) const
    {
        for (int32_t i = 1; CPlvSomaComponent* item = topic->_GetSomaAt(i); ++i) {
            if (item->_GetCtrlID() != PLVCTRLID_NOTE)
                continue;
            CPlvSoma* soma = item->_GetSoma();
            if (!QTest::qWaitFor(
                    [&] {
                        const PLVMAPPINGDATA* laid = soma->_GetMappingData(0);
                        return laid != nullptr && laid->IsFlag(PLVMAPPING_SKETCH);
                    },
                    kCloseMillis))
                return std::nullopt;
            const PLVMAPPINGDATA* layout = soma->_GetMappingData(0);
            const CKwzPoint at = soma->_GetParentNeuron()->_GetOffset(0);
            return ToCanvas(at.x + layout->GetHorzOffset() + soma->_GetWidth() / 2,
                            at.y + layout->GetVertOffset() + soma->_GetHeight() / 2);
        }
        return std::nullopt;
    }
};

TEST_F(NotePopupTest, ShowsTheNoteLessItsLastBreakAndSendsNothingUnchanged)
{
    struct Case {
        const char* name;
        std::wstring stored;
        QString exchanged;
        QString shown;
    };
    const Case cases[] = {
        {"one paragraph", L"Plan", QStringLiteral("Plan\n"), QStringLiteral("Plan")},
        {"an empty last paragraph", L"Plan\n", QStringLiteral("Plan\n\n"), QStringLiteral("Plan\n")},
        {"two paragraphs", L"Plan\nDo", QStringLiteral("Plan\nDo\n"), QStringLiteral("Plan\nDo")},
        {"an empty note", L"", QStringLiteral("\n"), QString()},
    };
    ASSERT_TRUE(GiveTitle(alder, L"Alder"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GiveNote(alder, c.stored));
        ASSERT_EQ(NoteOf(alder), c.exchanged);
        RVSomaPopNote* note = Open(alder);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->noteView()->toPlainText(), c.shown);
        EXPECT_EQ(note->topicTitle()->text(), QStringLiteral("Alder")) << "the topic's title above";
        ASSERT_TRUE(Leave());
        // Had the pop-up sent the same text again, one undo would leave the note as it is.
        Undo()->undo();
        PlvWaitUntil([&] { return NoteOf(alder) != c.exchanged; });
        EXPECT_NE(NoteOf(alder), c.exchanged);
    }
}

TEST_F(NotePopupTest, TextTypedAndLeftIsSavedAsOneUndoStep)
{
    ASSERT_TRUE(GiveNote(alder, L"Plan"));
    RVSomaPopNote* note = Open(alder);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->noteView()->hasFocus());
    note->noteView()->moveCursor(QTextCursor::End);
    QTest::keyClicks(note->noteView(), QStringLiteral(" & do"));
    QTest::keyClick(note->noteView(), Qt::Key_Return);
    QTest::keyClicks(note->noteView(), QStringLiteral("Check"));
    ASSERT_TRUE(Leave());
    EXPECT_EQ(NoteOf(alder), QStringLiteral("Plan & do\nCheck\n"));

    Undo()->undo();
    PlvWaitUntil([&] { return NoteOf(alder) == QStringLiteral("Plan\n"); });
    EXPECT_EQ(NoteOf(alder), QStringLiteral("Plan\n"));
}

TEST_F(NotePopupTest, EscapeAfterEditingLeavesTheNote)
{
    ASSERT_TRUE(GiveNote(alder, L"Plan"));
    RVSomaPopNote* note = Open(alder);
    ASSERT_NE(note, nullptr);
    QTest::keyClicks(note->noteView(), QStringLiteral("Scrap "));
    QTest::keyClick(note->noteView(), Qt::Key_Escape);
    EXPECT_TRUE(WaitClosed());
    EXPECT_EQ(NoteOf(alder), QStringLiteral("Plan\n"));
}

TEST_F(NotePopupTest, DeletingAsksAndThenDeletesWithoutReplacing)
{
    ASSERT_TRUE(GiveNote(alder, L"Plan"));
    RVSomaPopNote* note = Open(alder);
    ASSERT_NE(note, nullptr);
    QTest::keyClicks(note->noteView(), QStringLiteral("Edited "));

    // Refused: the pop-up stays open over its own alert and the note stays.
    note->deleteButton()->click();
    EXPECT_EQ(world.dialogs.alerts.size(), 1);
    EXPECT_FALSE(note->disableClose());
    PlvWaitQueuedCalls();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(NoteOf(alder), QStringLiteral("Plan\n"));

    world.dialogs.alertKeys = {Qt::Key_Return};
    ASSERT_TRUE(SelectOnly(alder));
    note->deleteButton()->click();
    EXPECT_TRUE(WaitClosed());
    EXPECT_EQ(NoteOf(alder), std::nullopt);
    Undo()->undo();
    PlvWaitUntil([&] { return NoteOf(alder) == QStringLiteral("Plan\n"); });
    EXPECT_EQ(NoteOf(alder), QStringLiteral("Plan\n")) << "the delete was the only step";
}

TEST_F(NotePopupTest, ClosingTheWindowTakesThePopupAlongAndSendsNothing)
{
    ASSERT_TRUE(GiveNote(alder, L"Plan"));
    ASSERT_TRUE(GiveNote(alder, L"Plan B"));
    RVUndoManager* undo = Undo();
    undo->undo();
    PlvWaitUntil([&] { return undo->canRedo(); });
    ASSERT_TRUE(undo->canRedo());
    RVSomaPopNote* note = Open(alder);
    ASSERT_NE(note, nullptr);
    QTest::keyClicks(note->noteView(), QStringLiteral("Late "));
    Window()->closeWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return popover == nullptr; }, kCloseMillis));
    EXPECT_TRUE(undo->canRedo()) << "a command sent while the window closes would have cleared the redo";
}

TEST_F(NotePopupTest, OpensNothingForAnotherCommandOrWithoutAWindow)
{
    ASSERT_TRUE(SelectOnly(birch));
    PlvItemPaneService::createWithAxonID(QStringLiteral("ID_AXON_TOPIC_REPLACE_TEXT"), Window());
    PlvItemPaneService::createWithAxonID(QStringLiteral("ID_AXON_NO_SUCH_KEY"), Window());
    PlvItemPaneService::createWithAxonID(kNoteKey, nullptr);
    PlvWaitQueuedCalls();
    EXPECT_EQ(ShownPopover(), nullptr);
}

// The note's read is refused for a topic without one: the empty note is made, and the
// pop-up opens on it.
TEST_F(NotePopupTest, OpensOnANewEmptyNoteForATopicWithoutOne)
{
    ASSERT_FALSE(NoteOf(birch).has_value());
    RVSomaPopNote* note = Open(birch);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->noteView()->toPlainText().isEmpty());
    EXPECT_TRUE(NoteOf(birch).has_value());
}

// The pop-up points at the note's top right corner where the map draws it: for a note the
// topic had, and for one the request makes on a topic on the left of the centre, which
// the layout then moves left to make room for the note's sign; at full size and larger.
TEST_F(NotePopupTest, PointsAtTheNoteItemsTopRightCorner)
{
    struct Case {
        const char* name;
        bool leftTopic;
        bool given;
        double zoom;
    };
    const Case cases[] = {
        {"a note the topic had", false, true, 1.0},
        {"a new note on the left at 150 %", true, false, 1.5},
    };
    CPlvNeuron* centre = marker->_GetRootNerve()->_GetHeadNeuron();
    CPlvNeuron* left = TopicCentre(birch).x() < TopicCentre(centre).x() ? birch : alder;
    ASSERT_LT(TopicCentre(left).x(), TopicCentre(centre).x()) << "a main topic on each side";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlvNeuron* topic = c.leftTopic ? left : (left == alder ? birch : alder);
        view->setZoomScale(c.zoom);
        if (c.given) {
            ASSERT_TRUE(GiveNote(topic, L"Plan"));
        }
        DrawingStops();
        ASSERT_NE(Open(topic), nullptr);
        // Where the engine has the note item once the map is still, after any scroll, in
        // the view's points.
        DrawingStops();
        CKwzParameterSet set;
        ASSERT_EQ(PortalManager::openAxonOnInitialize(kNoteAxon, view->windowID(), set), 0);
        CKwzParameterSet rect;
        ASSERT_TRUE(set.GetItemSet(0x4002, rect));
        const QPointF topRight(rect.GetUInt(0x4002), rect.GetUInt(0x4000));
        PortalManager::openAxonOnFinalize(kNoteAxon, view->windowID(), set);
        const QPoint corner = view->canvas()->mapToGlobal((topRight * view->zoomScale()).toPoint());
        EXPECT_LE((popover->anchorPoint() - corner).manhattanLength(), 1)
            << "anchored at " << popover->anchorPoint().x() << ", " << popover->anchorPoint().y() << "; the note at "
            << corner.x() << ", " << corner.y();
        ASSERT_TRUE(Leave());
    }
}

TEST_F(NotePopupTest, ScrollsATopicPartlyOutOfSightIntoViewFirst)
{
    ASSERT_TRUE(GiveNote(alder, L"Plan"));
    ASSERT_TRUE(SelectOnly(alder));
    const auto topic = [&] {
        PLVTOPICRECT rect{};
        EXPECT_EQ(PortalManager::onFastCall(PLVFAST_TOPIC_RECT, view->windowID(), 0, &rect), 0);
        return QRectF(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    };
    const auto inSight = [&] { return view->getClientRect().contains(topic()); };
    if (!inSight()) {
        ASSERT_NE(Open(alder), nullptr);
        ASSERT_TRUE(Leave());
    }
    ASSERT_TRUE(inSight());
    // The origin once the view is still: the formatting after a pop-up left may scroll it a
    // moment later, which a loaded machine delays.
    ASSERT_TRUE(KeepsStill([&] { return view->visibleOrigin(); }));
    const QPointF shown = view->visibleOrigin();
    ASSERT_NE(Open(alder), nullptr);
    EXPECT_EQ(view->visibleOrigin(), shown) << "in sight: no scroll";
    ASSERT_TRUE(Leave());

    // Alder's left part beyond the left edge.
    view->setVisibleOrigin(shown + QPointF(topic().left() + 5, 0));
    PlvWaitUntil([&] { return !inSight(); });
    ASSERT_FALSE(inSight());
    ASSERT_NE(Open(alder), nullptr);
    EXPECT_NE(view->visibleOrigin(), shown + QPointF(topic().left() + 5, 0));
    EXPECT_TRUE(inSight());
    ASSERT_TRUE(Leave());
}

// A click on a topic's note sign opens its note, whether the topic was selected before or
// not; the title stays as it is, its editor closed.
TEST_F(NotePopupTest, AClickOnTheNoteSignOpensTheNote)
{
    ASSERT_TRUE(GiveNote(alder, L"Plan"));
    for (CPlvNeuron* before : {birch, alder}) {
        SCOPED_TRACE(before == alder ? "selected" : "another selected");
        ASSERT_TRUE(SelectOnly(before));
        static_cast<void>(KeepsStill([&] { return NoteSign(alder); }));
        const std::optional<QPoint> sign = NoteSign(alder);
        ASSERT_TRUE(sign);
        Click(*sign);
        ASSERT_TRUE(QTest::qWaitFor([] { return ShownPopover() != nullptr; }, kOpenMillis));
        popover = ShownPopover();
        auto* note = qobject_cast<RVSomaPopNote*>(popover->contentView());
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->noteView()->toPlainText(), QStringLiteral("Plan"));
        EXPECT_FALSE(view->isShowTextInputBox()) << "the title is not edited";
        ASSERT_TRUE(Leave());
    }
}

}  // namespace
