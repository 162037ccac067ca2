// A map window's sheets through its tab bar on the real engine: after every operation the
// tabs, the document's sheets and the engine's book hold the same sheets in one order.
#include "frame/window/RVSheetTabs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QTest>
#include <utility>

#include "app/alerts/RVBusyWindow.h"
#include "app/core/RVEngineState.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/shell/services/PlvBookServiceEntries.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVTabviewItem.h"
#include "frame/RVWindow.h"
#include "frame/menu/RVContextMenu.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/window/RVTabBar.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"

namespace {

// Drives one map window's tab bar and sheet commands, then compares three lists: the window's tab
// items, the document's sheets and the sheet IDs read from the engine. Every test calls Open
// before it touches the window, since Open sets document, frame and bar, which the helpers use
// without a check. Dialogs are scripted through world.dialogs: a test sets alertKeys or paths
// before the command that asks and counts alerts or errors afterwards. Where the engine has to
// fail, a RecordingPortal in an inner scope or loop body gives the failing answer for one kind of
// call.
class RVSheetTabsTest : public testing::Test {
protected:
    // New sheets take the default theme without asking, as the preference allows.
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test works on a
        // world that did not start.
        ASSERT_TRUE(world.started);
        Config::getConfig()->engineState(QStringLiteral("kC_PREFERENCE_THEME_TYPE"))->setIntValue(1);
    }

    // A saved book of sheets with the titles, open in its window; the first title is the
    // template's own.
    void Open(const QStringList& titles)
    {
        const QString path = world.PathOf(QStringLiteral("tabs.qdm"));
        ASSERT_TRUE(AppWorld::MakeBook(path, titles));
        QString error;
        document = world.controller->openDocumentURL(path, error);
        ASSERT_NE(document, nullptr) << error.toStdString();
        frame = document->frameController();
        // Events queued by the opening run here, so the tests start from a settled window.
        QCoreApplication::processEvents();
        // The cast is unchecked, so the window's bar must be an RVTabBar.
        bar = static_cast<RVTabBar*>(frame->tabBar());
    }

    RVSheetTabs& Tabs() const { return frame->sheetTabs(); }

    // Reads the window's tab items and not the bar itself; ExpectOneOrder ties the two together by
    // count and label.
    std::vector<uint32_t> TabSheetIDs() const
    {
        std::vector<uint32_t> ids;
        for (const auto& item : frame->tabItems())
            ids.push_back(item->sheet()->identifier());
        return ids;
    }

    std::vector<uint32_t> DocumentSheetIDs() const
    {
        std::vector<uint32_t> ids;
        for (const auto& sheet : document->sheets())
            ids.push_back(sheet->identifier());
        return ids;
    }

    // Reads the texts from the bar widget by position, so it shows what the user sees even if the
    // tab items disagree.
    QStringList Labels() const
    {
        QStringList labels;
        for (int i = 0; i < bar->count(); ++i)
            labels.append(bar->tabText(i));
        return labels;
    }

    // The tabs, the document and the engine hold one order, and each tab reads its sheet's
    // title.
    void ExpectOneOrder() const
    {
        // Tabs equal to document here, and document equal to engine on the next line, together
        // give one order for all three.
        EXPECT_EQ(TabSheetIDs(), DocumentSheetIDs());
        EXPECT_EQ(DocumentSheetIDs(), AppWorld::SheetIDs(document->bookID()));
        // Fatal because the loop below uses bar positions as indexes into the tab items; a longer
        // bar would read past their end.
        ASSERT_EQ(bar->count(), static_cast<int>(frame->tabItems().size()));
        // A tab moved in the bar but not in the items shows up here as a wrong label, as long as
        // the titles differ.
        for (int i = 0; i < bar->count(); ++i)
            EXPECT_EQ(bar->tabText(i), frame->tabItems()[static_cast<size_t>(i)]->sheet()->title());
    }

    uint32_t EngineSelectedSheet() const
    {
        // The engine reports the selection through the third argument; a call that fails without
        // writing it leaves 0 and also fails the test.
        uint32_t selected = 0;
        EXPECT_EQ(PlvNotifySelectedSheet(document->bookID(), nullptr, &selected), 0);
        return selected;
    }

    AppWorld world;
    RVDocument* document = nullptr;
    RVFrameController* frame = nullptr;
    RVTabBar* bar = nullptr;
};

TEST_F(RVSheetTabsTest, NewSheetsTakeTheFirstFreeNumberAndOnlyOneTabCannotClose)
{
    Open({"First"});
    EXPECT_FALSE(bar->tabsClosable()) << "the only tab";

    ASSERT_TRUE(Tabs().onAddNewMap());
    ASSERT_TRUE(Tabs().onAddNewMap());
    // The first label is skipped because it is the template's own title and not the "First" given
    // to Open.
    EXPECT_EQ(Labels().mid(1), (QStringList{"Map 2", "Map 3"}));
    EXPECT_EQ(Tabs().nextNewSheetCount(), 4u);
    EXPECT_TRUE(bar->tabsClosable());
    EXPECT_EQ(bar->currentIndex(), 2);
    EXPECT_EQ(EngineSelectedSheet(), frame->tabItems()[2]->sheet()->identifier()) << "the new sheet is selected";
    EXPECT_EQ(AppWorld::SheetTitle(document->bookID(), frame->tabItems()[2]->sheet()->identifier()), "Map 3");

    // The next number is 4, so this rename takes the name in advance. The add then passes over Map
    // 4, makes Map 5 and leaves 6 as the next number; Map 2, freed by the same rename, is not used
    // again.
    ASSERT_TRUE(Tabs().editedTabTitle(1, QStringLiteral("Map 4")));
    ASSERT_TRUE(Tabs().onAddNewMap());
    EXPECT_EQ(Labels().last(), QStringLiteral("Map 5")) << "a taken name is skipped";
    EXPECT_EQ(Tabs().nextNewSheetCount(), 6u);
    ExpectOneOrder();
}

TEST_F(RVSheetTabsTest, TabWidthsStayBetweenTheirBounds)
{
    // The one-letter title presses on the lower bound and the sixty wide letters on the upper one.
    Open({"First", "A", QString(60, QLatin1Char('W'))});
    for (int i = 0; i < bar->count(); ++i) {
        EXPECT_GE(bar->tabRect(i).width(), RVTabBar::kOptimumWidth) << i;
        EXPECT_LE(bar->tabRect(i).width(), RVTabBar::kMaximumWidth) << i;
    }
}

TEST_F(RVSheetTabsTest, ClosingATabAsksFirstThenTakesTheSheetFromBookAndWindow)
{
    Open({"First", "Second", "Third"});
    const std::vector<uint32_t> before = TabSheetIDs();
    // Escape declines the alert: closeTab returns false and the sheets stay, but the alert still
    // counts as shown.
    world.dialogs.alertKeys = {Qt::Key_Escape};
    EXPECT_FALSE(Tabs().closeTab(1));
    EXPECT_EQ(TabSheetIDs(), before);
    EXPECT_EQ(world.dialogs.alerts.size(), 1);

    // The tab to be closed is made current first, so that the close has to find another active
    // sheet.
    bar->setCurrentIndex(1);
    // Taken before the close, because the tab item it is read from goes with the tab; afterwards
    // the ID must find no view.
    const uint64_t closedWindow = frame->tabItems()[1]->sheetView()->windowID();
    world.dialogs.alertKeys = {Qt::Key_Return};
    ASSERT_TRUE(Tabs().closeTab(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(TabSheetIDs(), (std::vector<uint32_t>{before[0], before[2]}));
    EXPECT_EQ(frame->shewetViewFromID(closedWindow), nullptr);
    ASSERT_NE(document->activeSheet(), nullptr) << "a neighbour takes the closed sheet's place";
    EXPECT_EQ(EngineSelectedSheet(), document->activeSheet()->identifier());
    EXPECT_TRUE(document->activeSheet()->sheetView()->isVisibleTo(frame->window()));
    ExpectOneOrder();

    // Two sheets are left, so this close brings the bar down to one tab, which then has no close
    // button and refuses closeTab.
    world.dialogs.alertKeys = {Qt::Key_Return};
    ASSERT_TRUE(Tabs().closeTab(0));
    EXPECT_FALSE(bar->tabsClosable());
    EXPECT_FALSE(Tabs().closeTab(0)) << "the last sheet stays";
    ExpectOneOrder();
}

TEST_F(RVSheetTabsTest, DraggingATabMovesItsSheetAndARefusedMovePutsItBack)
{
    Open({"First", "Second", "Third"});
    const QStringList labels = Labels();
    // The first tab goes to the end: positions 0, 1, 2 now hold the old 1, 2, 0.
    bar->moveTab(0, 2);
    EXPECT_EQ(Labels(), (QStringList{labels[1], labels[2], labels[0]}));
    ExpectOneOrder();

    const QStringList moved = Labels();
    {
        // QTabBar reports a move after making it, so when the engine refuses, the bar already
        // shows the new order and has to be turned back. The portal lives only in this block, so
        // the order is compared on the real engine again.
        RecordingPortal refusing;
        refusing.fastAnswers[PLVFAST_MOVE_SHEET] = 0x80004005;
        bar->moveTab(0, 1);
    }
    EXPECT_EQ(Labels(), moved);
    ExpectOneOrder();
}

TEST_F(RVSheetTabsTest, RenamingRefusesAnotherSheetsTitleAndKeepsTheOld)
{
    Open({"First", "Second"});
    const QString second = bar->tabText(1);
    EXPECT_FALSE(Tabs().editedTabTitle(0, second));
    // Queued events run first, so an alert shown after the call has returned is counted too.
    QCoreApplication::processEvents();
    EXPECT_EQ(world.dialogs.alerts.size(), 1) << "the refusal is told";
    EXPECT_TRUE(Tabs().editedTabTitle(1, second)) << "a tab's own title is no clash";

    // The letter outside ASCII checks that a title comes through to the tooltip and the book
    // unharmed.
    EXPECT_TRUE(Tabs().editedTabTitle(0, QStringLiteral("Plans ü")));
    EXPECT_EQ(bar->tabToolTip(0), QStringLiteral("Plans ü"));
    EXPECT_EQ(AppWorld::SheetTitle(document->bookID(), document->sheets()[0]->identifier()), "Plans ü");
    {
        RecordingPortal refusing;
        refusing.fastAnswers[PLVFAST_SET_SHEET_TITLE] = 0x80004005;
        EXPECT_FALSE(Tabs().editedTabTitle(0, QStringLiteral("Refused")));
    }
    // The label is compared with the sheet's title here, so a refused rename that changed only one
    // of them would fail.
    ExpectOneOrder();
}

TEST_F(RVSheetTabsTest, ATitleShowsWithoutTheControlCodesItHolds)
{
    // A foreign file's sheet title may keep control codes: the book keeps them, the tab
    // and its tooltip leave them out, and a rename to the shown title is a clash.
    Open({"First", QStringLiteral("On\u0001e"), QStringLiteral("Tw\u000Bo\u001B")});
    // Fatal because the loop reads tabs 1 and 2 by position.
    ASSERT_EQ(bar->count(), 3);
    for (const auto& [tab, shown] : {std::pair{1, QStringLiteral("One")}, std::pair{2, QStringLiteral("Two")}}) {
        EXPECT_EQ(bar->tabText(tab), shown);
        EXPECT_EQ(bar->tabToolTip(tab), shown);
    }
    // Read from the engine's book and not from the sheet object, to show that opening and
    // displaying the title did not rewrite it.
    EXPECT_EQ(AppWorld::SheetTitle(document->bookID(), document->sheets()[1]->identifier()),
              QStringLiteral("On\u0001e"));
    EXPECT_FALSE(Tabs().editedTabTitle(0, QStringLiteral("One")));
    QCoreApplication::processEvents();
    EXPECT_EQ(world.dialogs.alerts.size(), 1) << "the clash is told";
    // Each label must equal its sheet's title(), so title() has to leave the control codes out as
    // well, although the engine's title keeps them.
    ExpectOneOrder();
}

TEST_F(RVSheetTabsTest, TheTitleEditorHandsItsTextOnOnlyWhenConfirmed)
{
    Open({"First", "Second"});
    frame->showWindow();
    // Key focus needs an active window; without it the typed text and the case where focus moves
    // away would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->window()));
    const QString old = bar->tabText(1);
    // Each row ends the editing in one way and says whether the typed text must become the title.
    const struct {
        const char* name;
        std::function<void(QLineEdit*)> end;
        bool handedOn;
    } cases[] = {
        {"Return", [](QLineEdit* editor) { QTest::keyClick(editor, Qt::Key_Return); }, true},
        {"focus moves away", [this](QLineEdit*) { frame->activeSheetView()->setFocus(); }, true},
        {"Escape", [](QLineEdit* editor) { QTest::keyClick(editor, Qt::Key_Escape); }, false},
        {"end of text editing",
         [](QLineEdit*) { CNotificationCenter::Default().Post(QStringLiteral("GLOBAL_END_EDITTEXT")); }, false},
    };
    for (const auto& row : cases) {
        // Puts the old title back after a row that renamed the tab, so that each row starts alike;
        // in the first row it is the tab's own title, which is accepted.
        ASSERT_TRUE(Tabs().editedTabTitle(1, old)) << row.name;
        QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
        QLineEdit* editor = bar->editor();
        ASSERT_NE(editor, nullptr) << row.name;
        EXPECT_EQ(bar->editedIndex(), 1);
        EXPECT_EQ(editor->selectedText(), old) << "the whole title is selected";
        // The whole title is selected, so typing replaces it: the result is "Renamed" alone and
        // not the old title with more text.
        QTest::keyClicks(editor, QStringLiteral("Renamed"));
        row.end(editor);
        QCoreApplication::processEvents();
        EXPECT_FALSE(bar->editMode()) << row.name;
        EXPECT_EQ(bar->tabText(1), row.handedOn ? QStringLiteral("Renamed") : old) << row.name;
    }
}

TEST_F(RVSheetTabsTest, TheSheetsOfAFileGoRightAfterTheTabAndTheFirstIsSelected)
{
    const QString more = world.PathOf(QStringLiteral("more.qdm"));
    // The book's first sheet carries the template's own title and not "Theirs", so only "Extra" is
    // looked for among the labels below.
    ASSERT_TRUE(AppWorld::MakeBook(more, {"Theirs", "Extra"}));
    Open({"First", "Second", "Third"});
    const std::vector<uint32_t> before = TabSheetIDs();

    world.dialogs.paths = {more};
    // Asked on tab 0 with two sheets in the file: the new ones land at 1 and 2, and the old tabs 1
    // and 2 move to 3 and 4.
    Tabs().onTabbarMenuAxon(RVSheetTabs::kInsertSheetsOfFile, 0);
    QCoreApplication::processEvents();
    const std::vector<uint32_t> after = TabSheetIDs();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ((std::vector<uint32_t>{after[3], after[4]}), (std::vector<uint32_t>{before[1], before[2]}));
    EXPECT_EQ(Labels()[2], QStringLiteral("Extra"));
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_EQ(EngineSelectedSheet(), after[1]);
    ExpectOneOrder();

    world.dialogs.paths = {document->fileURL()};
    Tabs().onTabbarMenuAxon(RVSheetTabs::kInsertSheetsOfFile, 0);
    EXPECT_EQ(world.dialogs.alerts.size(), 1) << "the document's own file is refused";
    // With no path to hand out, no file is chosen. The comparison after it also covers the refused
    // file above, as nothing was inserted in either case.
    world.dialogs.paths.clear();
    Tabs().onTabbarMenuAxon(RVSheetTabs::kInsertSheetsOfFile, 0);
    EXPECT_EQ(TabSheetIDs(), after);
}

// The busy windows visible now, by their labels.
QStringList BusyWindows()
{
    QStringList shown;
    // The busy window is found as a visible top-level QProgressDialog, so a dialog that is hidden
    // but not yet destroyed does not count.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* busy = qobject_cast<QProgressDialog*>(widget); busy != nullptr && busy->isVisible())
            shown.append(busy->labelText());
    return shown;
}

TEST_F(RVSheetTabsTest, ALargeFileShowsABusyWindowWhileItsSheetsImportAndNotAfterAFailure)
{
    Open({"First", "Second"});
    const std::vector<uint32_t> before = TabSheetIDs();
    // One file is far below the size limit and the other a single byte above it; the last field is
    // the number of busy windows expected.
    const struct {
        const char* name;
        size_t bytes;
        int busyWindows;
    } files[] = {
        {"small.qdm", 100, 0},
        {"large.qdm", static_cast<size_t>(RVBusyWindow::kBusyBytes) + 1, 1},
    };
    for (const auto& row : files) {
        const QString path = world.PathOf(QString::fromLatin1(row.name));
        // The content need not be a map, because the portal below answers the import itself.
        PlvWriteFile(path.toStdString(), std::vector<uint8_t>(row.bytes, 'x'));
        QStringList shown;
        RecordingPortal portal;
        // Looks at the windows from inside the import call, the moment when the busy window has to
        // be up; once the command returns it must be gone.
        portal.filling = [&](uint64_t id, uint64_t, void*) {
            if (id == PLVFAST_IMPORT)
                shown += BusyWindows();
        };
        portal.fastAnswers[PLVFAST_IMPORT] = static_cast<int64_t>(0x80004005);
        world.dialogs.paths = {path};
        // Cleared for each row, so that the count of one error below belongs to this file alone.
        world.dialogs.errors.clear();
        Tabs().onTabbarMenuAxon(RVSheetTabs::kInsertSheetsOfFile, 0);
        // Fatal because the first entry is read next.
        ASSERT_EQ(shown.size(), row.busyWindows) << row.name;
        if (row.busyWindows > 0) {
            EXPECT_TRUE(shown[0].contains(QString::fromLatin1(row.name))) << "it names the file";
        }
        EXPECT_TRUE(BusyWindows().isEmpty()) << row.name << ": gone after the failure";
        EXPECT_EQ(world.dialogs.errors.size(), 1) << row.name;
        EXPECT_EQ(TabSheetIDs(), before) << row.name;
    }
}

TEST_F(RVSheetTabsTest, ClosingAllOtherSheetsKeepsTheChosenTabAlone)
{
    Open({"First", "Second", "Third"});
    const std::vector<uint32_t> before = TabSheetIDs();
    RVContextMenu* menu = Tabs().tabMenu(1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->relatedView(), frame->tabItems()[1]->sheetView()) << "the menu is the second tab's";
    RVMenuItem* closeOthers = nullptr;
    // The item is found by its tag, so neither its text nor its place in the menu matters; actions
    // of other kinds fail the cast and are passed over.
    for (QAction* action : menu->actions())
        if (auto* item = qobject_cast<RVMenuItem*>(action); item && item->tag() == RVSheetTabs::kCloseOtherSheets)
            closeOthers = item;
    ASSERT_NE(closeOthers, nullptr);

    world.dialogs.alertKeys = {Qt::Key_Escape};
    // Triggering the menu item also tests its connection to the command, which a direct call would
    // leave out.
    closeOthers->trigger();
    EXPECT_EQ(TabSheetIDs(), before);

    world.dialogs.alertKeys = {Qt::Key_Return};
    closeOthers->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(TabSheetIDs(), (std::vector<uint32_t>{before[1]}));
    EXPECT_FALSE(bar->tabsClosable());
    EXPECT_EQ(document->activeSheet()->identifier(), before[1]);
    ExpectOneOrder();
}

// Each sheet's undo history lives and dies with the sheet, so no history can bring a
// deleted sheet back: both alerts say the delete is final, and the map counts as changed,
// so that closing it without saving keeps the file's sheets.
TEST_F(RVSheetTabsTest, DeletingSheetsIsSaidToBeFinalAndMarksTheMapChanged)
{
    Open({"First", "Second", "Third"});
    // The map must start unchanged, or the edited state after the delete would prove nothing.
    ASSERT_FALSE(document->isDocumentEdited());
    // The test clicks the tab's own close button, so the path from the button to the alert is
    // covered as well.
    QWidget* close = bar->tabButton(2, QTabBar::RightSide);
    ASSERT_NE(close, nullptr);
    // One key for each of the two alerts: the first for the close button, the second for closing
    // the other sheets.
    world.dialogs.alertKeys = {Qt::Key_Return, Qt::Key_Return};
    QTest::mouseClick(close, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(bar->count(), 2);
    EXPECT_TRUE(document->isDocumentEdited());
    // An undo right after the delete must leave two tabs.
    frame->undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->count(), 2);
    ExpectOneOrder();

    Tabs().onTabbarMenuAxon(RVSheetTabs::kCloseOtherSheets, 0);
    ASSERT_EQ(bar->count(), 1);
    ASSERT_EQ(world.dialogs.alerts.size(), 2);
    for (const QString& alert : world.dialogs.alerts) {
        EXPECT_TRUE(alert.contains(QStringLiteral("cannot be undone"))) << alert.toStdString();
        EXPECT_FALSE(alert.contains(QStringLiteral("You can undo"))) << alert.toStdString();
    }
    EXPECT_TRUE(world.dialogs.alerts[1].startsWith(QStringLiteral("Delete all other sheets?")));
}

TEST_F(RVSheetTabsTest, RevertBringsBackTheSavedSheetsAndClosesTheBookBefore)
{
    Open({"First", "Second"});
    const uint32_t oldBook = document->bookID();
    // An unsaved third sheet tells the outcomes apart: three tabs mean the changes were kept, two
    // that the saved file came back.
    ASSERT_TRUE(Tabs().onAddNewMap());
    world.dialogs.alertKeys = {Qt::Key_Escape};
    EXPECT_FALSE(frame->revertDocumentToSaved());
    EXPECT_EQ(bar->count(), 3);

    world.dialogs.alertKeys = {Qt::Key_Return};
    ASSERT_TRUE(frame->revertDocumentToSaved());
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->count(), 2);
    EXPECT_NE(document->bookID(), oldBook);
    uint32_t count = 0;
    // Asking for the old book's sheet count has to fail, which shows that the engine no longer
    // knows its ID.
    EXPECT_NE(PlvNotifySheetCount(oldBook, &count), 0) << "the book before is closed in the engine";
    EXPECT_FALSE(document->isDocumentEdited());
    ASSERT_NE(document->activeSheet(), nullptr);
    EXPECT_EQ(EngineSelectedSheet(), document->activeSheet()->identifier());
    EXPECT_TRUE(document->activeSheet()->sheetView()->isVisibleTo(frame->window()));
    ExpectOneOrder();

    ASSERT_TRUE(Tabs().onAddNewMap());
    const uint32_t book = document->bookID();
    QFile file(document->fileURL());
    // Overwrites the saved file with text that cannot open as a map, so the confirmed revert fails
    // while reading. The open book may therefore be given up only after the file has opened.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("no longer a map");
    file.close();
    world.dialogs.alertKeys = {Qt::Key_Return};
    EXPECT_FALSE(frame->revertDocumentToSaved());
    EXPECT_EQ(world.dialogs.errors.size(), 1);
    EXPECT_EQ(document->bookID(), book) << "a failed revert keeps the book and the changes";
    EXPECT_EQ(bar->count(), 3);
    EXPECT_TRUE(document->isDocumentEdited());
    ExpectOneOrder();
}

}  // namespace
