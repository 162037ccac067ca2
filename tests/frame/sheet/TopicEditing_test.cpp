// Keys on a map window over the real engine: a typed letter opens the editor over the
// selected topic, whose text then goes to the engine as one undo step and into the saved
// file; a shortcut key runs its command through the window's validation.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontInfo>
#include <QTest>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "app/document/RVUndoManager.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/properties/colour/RVColor.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "frame/sheet/RVTopicTextView.h"
#include "frame/window/RVFrameActions.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvKeepsStill.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

// The selected topic's text as the engine gives it to the editor, without its line end.
QString SelectedTitle(const RVSheetView* view)
{
    CKwzParameterSet set;
    if (PlvFailed(PortalManager::openAxonOnInitialize(PLVAXON_TOPIC_REPLACE_TEXT, view->windowID(), set)))
        return QStringLiteral("(unread)");
    const QString title = QString::fromWCharArray(set.GetString(RVTopicTextView::kTextItem)).trimmed();
    PortalManager::openAxonOnFinalize(PLVAXON_TOPIC_REPLACE_TEXT, view->windowID(), set);
    return title;
}

RVSheetView* ShownView(RVDocument* document)
{
    if (document == nullptr)
        return nullptr;
    RVWindow* window = document->frameController()->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    const RVSheetView* view = document->frameController()->activeSheetView();
    static_cast<void>(PlvKeepsStill([view] { return view->canvas()->drawnArea(); },
                                    RVFrameController::kFormattingMillis * 2, kPlvWaitPatienceMillis));
    return document->frameController()->activeSheetView();
}

TEST(TopicEditingTest, ATitleTypedOnTheMapIsOneUndoStepAndIsSaved)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    RVSheetView* view = ShownView(document);
    ASSERT_NE(view, nullptr);
    const QString before = SelectedTitle(view);
    EXPECT_TRUE(view->hasFocus()) << "a new window's map takes the keys without a click";

    QTest::keyClick(view, 'P');
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isShowTextInputBox(); })) << "the engine opened no box";
    RVTopicTextView* editor = view->textInputView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->toPlainText() == "P"; }));
    QTest::keyClicks(editor, "ine");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(SelectedTitle(view), "Pine");

    RVUndoManager* undo = document->undoManager();
    ASSERT_TRUE(undo != nullptr && undo->canUndo());
    undo->undo();
    EXPECT_EQ(SelectedTitle(view), before);
    EXPECT_FALSE(undo->canUndo()) << "the title was one step";
    undo->redo();
    EXPECT_EQ(SelectedTitle(view), "Pine");

    QString error;
    ASSERT_TRUE(document->saveDocumentAsEx(world.PathOf("pine.qdm"), error)) << error.toStdString();
    document->close();
    QCoreApplication::processEvents();
    RVDocument* reopened = world.controller->openDocumentURL(world.PathOf("pine.qdm"), error);
    ASSERT_NE(reopened, nullptr) << error.toStdString();
    RVSheetView* shown = ShownView(reopened);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(SelectedTitle(shown), "Pine");
}

// A key typed after the map asked for the editor, before the editor opened (a new topic
// drawn out of another asks at the drop, and the editor opens at the next paint), is the
// editor's: the editor opens once and keeps what is typed, and Return closes it for good.
TEST(TopicEditingTest, AKeyTypedAsTheEditorOpensIsItsFirst)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    RVSheetView* view = ShownView(document);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(PlvSucceeded(PortalManager::onFastCall(PLVFAST_START_TEXT_EDIT, view->windowID(), 0, nullptr)));
    // The paint asks for the editor, which opens once the event loop turns; the key comes
    // first.
    view->canvas()->repaint();
    ASSERT_FALSE(view->isShowTextInputBox());
    QTest::keyClick(view, 'H');
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isShowTextInputBox(); })) << "the engine opened no box";
    RVTopicTextView* editor = view->textInputView();
    view->canvas()->repaint();
    PlvWaitQueuedCalls();
    EXPECT_EQ(editor->toPlainText(), "H");
    QTest::keyClicks(editor, "azel");
    QTest::keyClick(editor, Qt::Key_Return);
    view->canvas()->repaint();
    PlvWaitQueuedCalls();
    EXPECT_FALSE(view->isShowTextInputBox()) << "the editor stays closed";
    EXPECT_EQ(SelectedTitle(view), "Hazel");
}

// The window's edit action opens the box with the whole title selected; a new line typed
// in it becomes a second paragraph of the title.
TEST(TopicEditingTest, TheEditActionOpensTheTitleAndANewLineMakesAParagraph)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    RVSheetView* view = ShownView(document);
    ASSERT_NE(view, nullptr);
    const QString before = SelectedTitle(view);
    RVFrameActions& actions = document->frameController()->frameActions();
    actions.onTopicEdit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isShowTextInputBox(); })) << "the engine opened no box";
    RVTopicTextView* editor = view->textInputView();
    EXPECT_EQ(editor->toPlainText(), before);
    EXPECT_EQ(editor->textCursor().selectedText(), before);
    QTest::keyClicks(editor, "Oak");
    actions.onTopicEdit();
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->toPlainText(), "Oak") << "an open edit is left as it is";
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor, "Ash");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(SelectedTitle(view), "Oak\nAsh");
}

// The title is edited in the topic's own font and colour, at the view's zoom: a point is
// 132 / 72 canvas points. A light colour is shown on a dark ground.
TEST(TopicEditingTest, TheTitleIsEditedInTheTopicsOwnFontAndColour)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    RVSheetView* view = ShownView(document);
    ASSERT_NE(view, nullptr);
    view->setZoomScale(1.5);
    const QColor base = view->palette().color(QPalette::Base);
    struct Case {
        QColor colour;
        bool darkGround;
    };
    for (const Case& c : {Case{QColor(128, 0, 0), false}, Case{QColor(Qt::white), true}}) {
        SCOPED_TRACE(c.colour.name().toStdString());
        CKwzParameterSet format;
        ASSERT_TRUE(PlvSucceeded(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, view->windowID(), format)));
        format.SetString(RVCharFormat::kFontName, L"DejaVu Serif");
        format.SetUInt(RVCharFormat::kFontNameSet, KWZ_PARAM_UINT8, 1);
        format.SetInt(RVCharFormat::kHeight, KWZ_PARAM_INT32, 2400);
        format.SetUInt(RVCharFormat::kBold, KWZ_PARAM_UINT8, 1);
        format.SetUInt(RVCharFormat::kItalic, KWZ_PARAM_UINT8, 1);
        format.SetUInt64(RVCharFormat::kTextColor, KWZ_PARAM_UINT64, RVColor::rawColorFromColor(c.colour));
        ASSERT_TRUE(PlvSucceeded(PortalManager::openAxonOnApply(RVCharFormat::kAxon, view->windowID(), format)));

        document->frameController()->frameActions().onTopicEdit();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isShowTextInputBox(); })) << "the engine opened no box";
        RVTopicTextView* editor = view->textInputView();
        const QFont shown = editor->font();
        EXPECT_EQ(QFontInfo(shown).family().toStdString(), "DejaVu Serif");
        EXPECT_TRUE(shown.bold() && shown.italic());
        EXPECT_EQ(shown.pixelSize(), qRound(24 * 132 / 72.0 * 1.5));
        EXPECT_EQ(editor->palette().color(QPalette::Text).name().toStdString(), c.colour.name().toStdString());
        EXPECT_EQ(editor->palette().color(QPalette::Base) != base, c.darkGround);
        QTest::keyClick(editor, Qt::Key_Escape);
        ASSERT_FALSE(view->isShowTextInputBox());
    }
}

TEST(TopicEditingTest, SpaceAddsASubtopicThroughTheWindowsValidation)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    RVSheetView* view = ShownView(document);
    ASSERT_NE(view, nullptr);
    RVUndoManager* undo = document->undoManager();
    ASSERT_NE(undo, nullptr);
    ASSERT_FALSE(undo->canUndo());
    QTest::keyClick(view, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_TRUE(undo->canUndo()) << "the subtopic was added";
}

}  // namespace
