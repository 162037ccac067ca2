// The in-place topic text editor of a sheet view against the recording portal: how a
// typed key opens it, how each way of ending an edit applies the text or drops it, and
// that the map's keys run only while the map has the focus.
#include "frame/sheet/RVTopicTextView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>

#include "app/application/RVDocumentController.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/support/RecordingPortal.h"

namespace {

using Kind = RecordingPortal::Kind;

class RVTopicTextViewTest : public testing::Test {
protected:
    RVTopicTextViewTest() : view(new RVSheetView(nullptr)), other(new QLineEdit)
    {
        auto* layout = new QHBoxLayout(&host);
        layout->addWidget(view);
        layout->addWidget(other);
        host.resize(600, 300);
        host.show();
        host.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        view->setFocus();
        QCoreApplication::processEvents();
        portal.initializing = [this](uint64_t axonID, CKwzParameterSet& set) -> int64_t {
            if (axonID != PLVAXON_TOPIC_REPLACE_TEXT)
                return 0;
            set = KwzCreateParameterSet(PLVSET_TEXT);
            set.SetString(RVTopicTextView::kTextItem, engineText.c_str());
            return 0;
        };
        portal.filling = [this](uint64_t id, uint64_t, void* record) {
            if (id == PLVFAST_TEXT_EDIT_PENDING)
                *static_cast<uint32_t*>(record) = engineHoldsEdit ? 1 : 0;
        };
        portal.calls.clear();
    }

    // The engine asks for the box over a topic, as its paint does.
    RVTopicTextView* Open()
    {
        view->showTextBox(kTopicBox);
        QCoreApplication::processEvents();
        return view->textInputView();
    }
    // The edits the keys began: the fast calls that start a topic's text edit.
    std::vector<RecordingPortal::Call> EditStarts() const
    {
        std::vector<RecordingPortal::Call> starts;
        for (const auto& call : portal.CallsOf(Kind::FastCall))
            if (call.id == PLVFAST_START_TEXT_EDIT)
                starts.push_back(call);
        return starts;
    }
    size_t FastCallsOf(uint64_t id) const
    {
        size_t count = 0;
        for (const auto& call : portal.CallsOf(Kind::FastCall))
            count += call.id == id ? 1 : 0;
        return count;
    }
    std::vector<std::wstring> Applied() const
    {
        std::vector<std::wstring> texts;
        for (const auto& call : portal.CallsOf(Kind::ParamApply))
            EXPECT_EQ(call.id, PLVAXON_TOPIC_REPLACE_TEXT);
        for (const CKwzParameterSet& set : portal.appliedSets)
            texts.emplace_back(set.GetString(RVTopicTextView::kTextItem));
        return texts;
    }

    static inline const QRectF kTopicBox{20, 30, 120, 40};
    RVDocumentController controller;
    RecordingPortal portal;
    std::wstring engineText = L"Oak \n";
    // The engine holds the request for the editor until a paint opens it or gives it up.
    bool engineHoldsEdit = true;
    QWidget host;
    RVSheetView* view;
    QLineEdit* other;
};

// The keys typed before the box opens wait for it and reach it in their order, before any
// key typed after it opened.
TEST_F(RVTopicTextViewTest, LettersTypedBeforeTheBoxOpensAreItsTextInOrderAndReturnAppliesIt)
{
    QTest::keyClick(view, Qt::Key_K, Qt::NoModifier);
    QTest::keyClick(view, Qt::Key_I, Qt::NoModifier);
    const auto starts = EditStarts();
    ASSERT_EQ(starts.size(), 1u) << "the second key waits for the edit the first began";
    EXPECT_EQ(starts[0].windowID, view->windowID());
    EXPECT_EQ(view->textInputView(), nullptr) << "the engine opens the box at its next paint";

    RVTopicTextView* editor = Open();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(view->isShowTextInputBox());
    EXPECT_EQ(editor->toPlainText(), "ki");
    QTest::keyClick(editor, Qt::Key_T);
    EXPECT_EQ(editor->toPlainText(), "kit");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Applied(), std::vector<std::wstring>{L"kit"});
    EXPECT_FALSE(view->isShowTextInputBox());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(view->hasFocus()) << "the map's keys work again";
}

// A Return typed before the box opened ends the edit there; the keys after it are the
// map's again and begin the next edit.
TEST_F(RVTopicTextViewTest, AReturnTypedBeforeTheBoxOpensEndsTheEditInItsPlace)
{
    for (const Qt::Key key : {Qt::Key_O, Qt::Key_K, Qt::Key_Return, Qt::Key_E})
        QTest::keyClick(view, key, Qt::NoModifier);
    RVTopicTextView* editor = Open();
    EXPECT_EQ(Applied(), std::vector<std::wstring>{L"ok"});
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(EditStarts().size(), 2u) << "E began a new edit";
    Open();
    EXPECT_EQ(editor->toPlainText(), "e");
}

// A click on the map after the engine asked for the box, before it opened, comes after
// the edit: the box opens with the keys typed for it and the click applies them to its
// topic before the click selects anything, and no box opens after the click.
TEST_F(RVTopicTextViewTest, AClickBeforeAnAskedBoxOpensAppliesTheKeysTypedForIt)
{
    QTest::keyClick(view, Qt::Key_K, Qt::NoModifier);
    QTest::keyClick(view, Qt::Key_I, Qt::NoModifier);
    view->showTextBox(kTopicBox);
    portal.calls.clear();
    QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(Applied(), std::vector<std::wstring>{L"ki"});
    const auto first = [this](Kind kind) {
        return std::find_if(portal.calls.begin(), portal.calls.end(),
                            [kind](const auto& call) { return call.kind == kind; }) -
               portal.calls.begin();
    };
    ASSERT_LT(first(Kind::Event), std::ssize(portal.calls)) << "the click reached the engine";
    EXPECT_LT(first(Kind::ParamApply), first(Kind::Event)) << "the text goes before the click";
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->isShowTextInputBox()) << "no box opens after the click";
}

// The keys wait for the box however many paints and turns of the event loop pass while
// the engine still holds the request (the topic not laid out yet on a slow machine).
TEST_F(RVTopicTextViewTest, KeysWaitForTheBoxAsLongAsTheEngineHoldsTheRequest)
{
    QTest::keyClick(view, Qt::Key_K, Qt::NoModifier);
    for (const Qt::Key key : {Qt::Key_I, Qt::Key_W, Qt::Key_I}) {
        view->canvas()->repaint();
        QCoreApplication::processEvents();
        QTest::keyClick(view, key, Qt::NoModifier);
    }
    EXPECT_EQ(EditStarts().size(), 1u) << "every key after the first waits for its edit";
    RVTopicTextView* editor = Open();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toPlainText(), "kiwi");
}

// An edit given up before its box opened (the engine's paint found nothing to edit, or
// a click on the map chose something else) takes its keys with it at once: the next
// letter begins an edit of its own, and the click tells the engine to give the request up.
TEST_F(RVTopicTextViewTest, AnEditGivenUpBeforeItsBoxOpensTakesItsKeysWithIt)
{
    const struct {
        const char* name;
        std::function<void()> giveUp;
        size_t endCalls;
    } cases[] = {
        {"the engine's paint gave it up",
         [this] {
             engineHoldsEdit = false;
             view->canvas()->repaint();
         },
         0},
        {"a click on the map", [this] { QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, QPoint(150, 150)); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engineHoldsEdit = true;
        view->setFocus();
        portal.calls.clear();
        QTest::keyClick(view, Qt::Key_K, Qt::NoModifier);
        QTest::keyClick(view, Qt::Key_I, Qt::NoModifier);
        ASSERT_EQ(EditStarts().size(), 1u);
        c.giveUp();
        EXPECT_EQ(FastCallsOf(PLVFAST_END_TEXT_EDIT), c.endCalls);
        engineHoldsEdit = true;
        portal.calls.clear();
        QTest::keyClick(view, Qt::Key_N, Qt::NoModifier);
        ASSERT_EQ(EditStarts().size(), 1u) << "a letter begins an edit of its own";
        RVTopicTextView* editor = Open();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->toPlainText(), "n");
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

TEST_F(RVTopicTextViewTest, TheEnginesTextShowsWithoutItsLastLineEndAllSelected)
{
    engineText = L"Oak\nAsh\n";
    RVTopicTextView* editor = Open();
    EXPECT_EQ(editor->toPlainText(), "Oak\nAsh");
    EXPECT_EQ(editor->textCursor().selectedText().size(), 7);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(Applied().empty()) << "nothing changed, nothing sent";
}

// The box covers its topic however long the text: a text longer than the topic grows it
// evenly about the topic's middle.
TEST_F(RVTopicTextViewTest, TheBoxLiesOverItsTopicWhateverItsTextsLength)
{
    for (const std::wstring& text : {std::wstring(L"Oak"), std::wstring(L"A title much longer than its topic is")}) {
        SCOPED_TRACE(QString::fromStdWString(text).toStdString());
        engineText = text;
        RVTopicTextView* editor = Open();
        const QRectF topic(kTopicBox.topLeft() * view->zoomScale(), kTopicBox.size() * view->zoomScale());
        const QPointF offset = QRectF(editor->geometry()).center() - topic.center();
        EXPECT_LE(offset.manhattanLength(), 1.0) << "off the topic's middle by " << offset.x() << ", " << offset.y();
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

TEST_F(RVTopicTextViewTest, ShiftReturnStartsAParagraphAndReturnNever)
{
    RVTopicTextView* editor = Open();
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor, "Ash");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Applied(), std::vector<std::wstring>{L"Oak \nAsh"});
}

// Every way an edit ends but Escape applies the typed text before anything else runs.
TEST_F(RVTopicTextViewTest, EachWayOfEndingAnEditAppliesTheTextOrDropsIt)
{
    struct Case {
        const char* name;
        std::function<void()> end;
        bool applies;
    };
    const Case cases[] = {
        {"Escape", [this] { QTest::keyClick(view->textInputView(), Qt::Key_Escape); }, false},
        {"a command or a save",
         [] { CNotificationCenter::Default().Post(QStringLiteral("RemoveTextBoxNotification")); }, true},
        {"the focus moving to another control", [this] { other->setFocus(); }, true},
        {"a click on the map", [this] { QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, QPoint(150, 150)); },
         true},
        {"the engine asking for the box again", [this] { Open(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setFocus();
        RVTopicTextView* editor = Open();
        QTest::keyClicks(editor, "Elm");
        portal.calls.clear();
        portal.appliedSets.clear();
        c.end();
        EXPECT_EQ(Applied(), c.applies ? std::vector<std::wstring>{L"Elm"} : std::vector<std::wstring>{});
        const auto events = portal.CallsOf(Kind::Event);
        if (!events.empty()) {
            ASSERT_FALSE(portal.calls.empty());
            EXPECT_EQ(portal.calls.front().kind, Kind::ParamApply) << "the text goes before the click";
        }
        view->removeTextBox();
    }
}

TEST_F(RVTopicTextViewTest, TheMapsKeysRunOnlyWhileTheMapHasTheFocus)
{
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(view->performKeyEquivalent(&space));
    for (const Qt::Key tab : {Qt::Key_Tab, Qt::Key_Backtab}) {
        QTest::keyClick(view, tab, tab == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_TRUE(view->hasFocus()) << "Tab is the map's key, not a move of the focus";
    }
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->performKeyEquivalent(&space));
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    EXPECT_TRUE(view->performKeyEquivalent(&letter)) << "a typed letter begins an edit wherever the focus is";
}

}  // namespace
