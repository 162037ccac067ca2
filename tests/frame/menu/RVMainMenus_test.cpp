// A map window's command menus on the real engine and over the recording portal: an item
// runs its engine command on the active sheet, greys out when the engine says it cannot
// run, and shows the check marks the engine's state asks for.
#include "frame/menu/RVMainMenus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <set>
#include <utility>
#include <vector>

#include "app/document/RVDocument.h"
#include "app/document/RVUndoManager.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTable.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/panels/RVFindPanel.h"
#include "frame/panels/RVSortPanel.h"
#include "frame/popups/RVPopover.h"
#include "frame/properties/panel/RVPropertyViewController.h"
#include "frame/sheet/RVShortcutKeys.h"
#include "frame/sheet/RVShortcutManager.h"
#include "frame/window/RVDocumentInfoSheet.h"
#include "frame/window/RVFrameActions.h"
#include "frame/window/RVPanelActions.h"
#include "params/PlvHostIds.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/support/ActivateWindow.h"

namespace {

using Kind = RecordingPortal::Kind;

// Opens a map window on the real engine and works its menus as the user does: an item is found by
// its key, its menu's aboutToShow refreshes what the item shows, and a trigger runs it. Tests
// without a RecordingPortal judge by the effect on the document, such as a new undo step. The
// others make the portal after SetUp has opened the window, answer the engine's questions through
// its filling function, and read back what was asked or sent. Some tests skip the menu and call
// validateUserInterfaceItem directly, which both returns whether an item may run and updates its
// check mark.
class RVMainMenusTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        document = world.controller->newDocument();
        ASSERT_NE(document, nullptr);
        frame = document->frameController();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->window()));
        // Work queued while the window opened runs first, so that the sheet asked for next is in
        // place.
        QCoreApplication::processEvents();
        ASSERT_NE(frame->activeSheetView(), nullptr);
    }

    // The search goes through all descendants of the menu bar, so items of submenus are found too.
    // A missing key records a failure but does not stop the test, which goes on with null.
    RVMenuItem* Item(const char* key) const
    {
        for (RVMenuItem* item : frame->window()->menuBar()->findChildren<RVMenuItem*>())
            if (item->axonKey() == QLatin1String(key))
                return item;
        ADD_FAILURE() << key << " is in no menu";
        return nullptr;
    }

    // The first object the action was added to is taken as its menu, so the item must already sit
    // in one; the result is null if that object is not a QMenu.
    static QMenu* MenuOf(RVMenuItem* item) { return qobject_cast<QMenu*>(item->associatedObjects().front()); }

    uint64_t WindowID() const { return frame->activeSheetView()->windowID(); }

    // The world comes first because SetUp makes the document through its controller. The two
    // pointers below are borrowed from there, and the fixture does not delete them.
    AppWorld world;
    RVDocument* document = nullptr;
    RVFrameController* frame = nullptr;
};

TEST_F(RVMainMenusTest, AnItemRunsItsEngineCommandOnTheActiveSheet)
{
    RVMenuItem* subtopic = Item("ID_AXON_INSERT_SUBTOPIC");
    ASSERT_NE(subtopic, nullptr);
    EXPECT_EQ(QString(subtopic->text()).remove(QLatin1Char('&')), QStringLiteral("Subtopic"))
        << "the title is the key's text";
    // The new map must start with nothing to undo, or the undo step checked below would prove
    // nothing.
    ASSERT_FALSE(document->undoManager()->canUndo());
    // The engine selects the central topic of a new map, so a subtopic may be inserted.
    QMetaObject::invokeMethod(MenuOf(subtopic), "aboutToShow");
    ASSERT_TRUE(subtopic->isEnabled());
    subtopic->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(document->undoManager()->canUndo()) << "the engine recorded the insertion";
    EXPECT_TRUE(document->isDocumentEdited());
}

TEST_F(RVMainMenusTest, AnItemGreysOutWhenTheEngineRefusesItsCommand)
{
    RecordingPortal portal;
    // The filling function holds this by reference, so changing it later changes the engine's
    // answer without a new function. The result stays 0 both times, which leaves enable alone to
    // decide.
    uint8_t enable = 0;
    portal.filling = [&enable](uint64_t id, uint64_t, void* pointer) {
        if (id == PLVFAST_AXON_STATE) {
            static_cast<PLVAXONSTATE*>(pointer)->enable = enable;
            static_cast<PLVAXONSTATE*>(pointer)->result = 0;
        }
    };
    RVMenuItem* cut = Item("ID_AXON_EDIT_CUT");
    QMenu* edit = MenuOf(cut);
    QMetaObject::invokeMethod(edit, "aboutToShow");
    EXPECT_FALSE(cut->isEnabled());
    // Qt does not fire the shortcut of a disabled action. Closing the menu must therefore enable
    // the item again, or a refusal seen once would block the key after the engine allows the
    // command.
    QMetaObject::invokeMethod(edit, "aboutToHide");
    EXPECT_TRUE(cut->isEnabled()) << "a closed menu leaves its shortcuts to the gate";

    cut->trigger();
    EXPECT_TRUE(portal.CallsOf(Kind::Command).empty()) << "a shortcut of a refused command sends nothing";
    // No menu opens between the two triggers, so the second can only succeed if the trigger itself
    // asks the engine again.
    enable = 1;
    cut->trigger();
    const auto sent = portal.CallsOf(Kind::Command);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 32816u);
    // The command must carry the active sheet's window ID, which is how the engine is told which
    // map to change.
    EXPECT_EQ(sent[0].windowID, WindowID());
}

// The insertion items show the map's own keys of their commands; they leave those keys to
// the map, so Return typed into a text field of the window stays the field's.
TEST_F(RVMainMenusTest, TheInsertItemsShowTheMapsKeysOfTheirCommands)
{
    const std::pair<const char*, Qt::Key> shown[] = {{"ID_AXON_INSERT_TOPIC", Qt::Key_Return},
                                                     {"ID_AXON_INSERT_SUBTOPIC", Qt::Key_Insert}};
    for (const auto& [key, mapKey] : shown) {
        SCOPED_TRACE(key);
        RVMenuItem* item = Item(key);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->shortcut(), QKeySequence(mapKey));
        const QKeyEvent press(QEvent::KeyPress, mapKey, Qt::NoModifier);
        // The key goes through the map's own table and must lead back to the same command. This
        // ties the key shown in the menu to the key that works on the map.
        const RVShortcutKeys::Row* row = RVShortcutManager::shortcutDicFromTable(RVShortcutKeys::defaultTable(), press);
        ASSERT_NE(row, nullptr) << "the map's key table has the key";
        EXPECT_STREQ(row->commandKey, key);
    }
    ActivateWindow(frame->window());
    auto* field = new QLineEdit(frame->window());
    field->show();
    field->setFocus();
    // If the menu items claimed these keys as live shortcuts, Qt would offer the key to them
    // before the field got it, and a topic would be inserted. The undo list of the new map would
    // then no longer be empty.
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Insert);
    EXPECT_FALSE(document->undoManager()->canUndo()) << "no topic was added";
}

// A menu opened by Alt and its letter runs an item by the item's letter: every item of a
// fixed title has a letter, and the letters of a menu's items differ. The Window menu's
// items (the maps' titles, the panel and full-screen switches) and the grid switch change
// their titles as they go and so go without.
TEST_F(RVMainMenusTest, TheMenusAndTheirItemsHaveDistinctAccessKeys)
{
    for (QAction* title : frame->window()->menuBar()->actions()) {
        SCOPED_TRACE(title->text().toStdString());
        EXPECT_FALSE(QKeySequence::mnemonic(title->text()).isEmpty());
        // Only the duty to have a letter is lifted for this menu. Letters its items do carry must
        // still differ.
        const bool retitled = title->text() == QStringLiteral("&Window");
        // The set is new for each menu, so the same letter may serve in two different menus.
        std::set<int> letters;
        for (QAction* item : title->menu()->actions()) {
            if (item->isSeparator())
                continue;
            const QKeySequence letter = QKeySequence::mnemonic(item->text());
            auto* tableItem = qobject_cast<RVMenuItem*>(item);
            const bool switches =
                tableItem != nullptr && tableItem->axonKey() == QStringLiteral("RV_ID_AXON_EXPRESSION_GRID_SHOW");
            EXPECT_TRUE(retitled || switches || !letter.isEmpty()) << item->text().toStdString() << " has no letter";
            // An item without a letter is passed over before letter[0] is read, as an empty
            // sequence has no first key. Otherwise insert reports whether the key was new: "&Copy"
            // gives Alt+C and passes, and a second item with Alt+C in the same menu finds it taken
            // and fails.
            EXPECT_TRUE(letter.isEmpty() || letters.insert(letter[0].toCombined()).second)
                << item->text().toStdString();
        }
    }
    const std::pair<const char*, Qt::Key> lettered[] = {{"ID_AXON_NOTE_REPLACE_TEXT", Qt::Key_N},
                                                        {"ID_FRAME_TEXT_COLOR", Qt::Key_C}};
    for (const auto& [key, letter] : lettered) {
        RVMenuItem* item = Item(key);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(QKeySequence::mnemonic(item->text()), QKeySequence(Qt::ALT | letter)) << key;
    }
}

TEST_F(RVMainMenusTest, EveryItemIsDisabledUnderAModalWindow)
{
    RecordingPortal portal;
    // The engine allows every command here, so a refusal can only come from the modal window.
    portal.filling = [](uint64_t id, uint64_t, void* pointer) {
        if (id == PLVFAST_AXON_STATE)
            *static_cast<PLVAXONSTATE*>(pointer) = {1, 0, {}, 1, 0};
    };
    QDialog modal(frame->window());
    modal.setModal(true);
    // show returns at once where exec would block, so the test can go on asking while the dialog
    // is up.
    modal.show();
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    for (const char* key :
         {"ID_AXON_EDIT_CUT", "ID_AXON_EDIT_SELECT_ALL", "ID_AXON_ZOOM_ZOOM_100", "ID_AXON_CHAR_BOLD"})
        EXPECT_FALSE(frame->frameActions().validateUserInterfaceItem(Item(key))) << key;
    modal.hide();
    // The same item is allowed once the dialog is hidden, which shows that the dialog caused the
    // refusal.
    EXPECT_TRUE(frame->frameActions().validateUserInterfaceItem(Item("ID_AXON_EDIT_CUT")));
}

TEST_F(RVMainMenusTest, FontTraitsShowTheEnginesCharacterFormat)
{
    struct Case {
        const char* name;
        const char* key;
        uint64_t item;
        int64_t value;
        int64_t result;
        Qt::CheckState before;
        Qt::CheckState shown;
    };
    // The same value can mean different marks: 2 is mixed for bold but on for underline. Except in
    // the last case, the mark before differs from the mark expected, so an untouched item fails.
    // In the last case the value 0 would clear the mark, but the failed result means it must not
    // be used.
    const Case cases[] = {
        {"bold mixed", "ID_AXON_CHAR_BOLD", 0x402A, 2, 0, Qt::Unchecked, Qt::PartiallyChecked},
        {"italic on", "ID_AXON_CHAR_ITALIC", 0x402B, 1, 0, Qt::Unchecked, Qt::Checked},
        {"underline 2 is on", "ID_AXON_CHAR_UNDERLINE", 0x4036, 2, 0, Qt::Unchecked, Qt::Checked},
        {"strike off", "ID_AXON_CHAR_STRIKETHROUGH", 0x403B, 0, 0, Qt::Checked, Qt::Unchecked},
        {"a failed read keeps the mark", "ID_AXON_CHAR_BOLD", 0x402A, 0, 0x80004005, Qt::Checked, Qt::Checked},
    };
    RecordingPortal portal;
    // The filling function is installed once and reads the case through this pointer, so it must
    // be set before an item is validated.
    const Case* current = nullptr;
    std::vector<uint64_t> asked;
    portal.filling = [&](uint64_t id, uint64_t param, void* pointer) {
        if (id == PLVFAST_AXON_STATE)
            *static_cast<PLVAXONSTATE*>(pointer) = {1, 0, {}, 1, 0};
        if (id == PLVFAST_CHAR_SHAPE_ITEM) {
            asked.push_back(param);
            *static_cast<int64_t*>(pointer) = current->value;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        current = &c;
        asked.clear();
        // This is the call's own result, apart from the value the filling function writes through
        // the pointer.
        portal.fastAnswers[PLVFAST_CHAR_SHAPE_ITEM] = c.result;
        RVMenuItem* item = Item(c.key);
        item->setCheckState(c.before);
        EXPECT_TRUE(frame->frameActions().validateUserInterfaceItem(item));
        // One validation asks exactly one character format question, and it is the one that
        // belongs to the item's command.
        EXPECT_EQ(asked, std::vector<uint64_t>{c.item});
        EXPECT_EQ(item->checkState(), c.shown);
    }
}

TEST_F(RVMainMenusTest, AGrowthDirectionShowsTheEnginesSelectAsItsCheckMark)
{
    RecordingPortal portal;
    // The state is asked for by command number. Only 34050 is answered with 1 in the second field
    // and every other command with 0, so a mark set without regard to the command would show on
    // the left item as well.
    portal.filling = [](uint64_t id, uint64_t param, void* pointer) {
        if (id == PLVFAST_AXON_STATE)
            *static_cast<PLVAXONSTATE*>(pointer) = {1, static_cast<uint8_t>(param == 34050), {}, 3, 0};
    };
    RVMenuItem* right = Item("ID_AXON_GROWTH_DIRECTION_MAP_RIGHT");
    RVMenuItem* left = Item("ID_AXON_GROWTH_DIRECTION_MAP_LEFT");
    QMetaObject::invokeMethod(MenuOf(right), "aboutToShow");
    EXPECT_TRUE(right->isChecked());
    EXPECT_FALSE(left->isChecked());
}

TEST_F(RVMainMenusTest, TheSheetsThemeColourSchemeIsCheckedAndAChoiceAppliesIt)
{
    RecordingPortal portal;
    int32_t index = 1;
    portal.filling = [&index](uint64_t id, uint64_t, void* pointer) {
        if (id == PLVFAST_THEME_COLOR_INDEX)
            *static_cast<int32_t*>(pointer) = index;
    };
    // These items are made by hand and sit in no menu, so they are validated and performed
    // directly. The second argument is the scheme's index: with the engine answering 1, the item
    // for 0 stays unchecked and the item for 1 is checked.
    RVMenuItem first(RVMenuAction::SetThemeColor, 0);
    RVMenuItem second(RVMenuAction::SetThemeColor, 1);
    RVFrameActions& actions = frame->frameActions();
    EXPECT_TRUE(actions.validateUserInterfaceItem(&first));
    EXPECT_TRUE(actions.validateUserInterfaceItem(&second));
    EXPECT_FALSE(first.isChecked());
    EXPECT_TRUE(second.isChecked());

    // An engine that answers nothing leaves the index at -1: no scheme is checked.
    portal.fastAnswers[PLVFAST_THEME_COLOR_INDEX] = 0x80004005;
    portal.filling = nullptr;
    // The second item still carries its mark from above, so the failed answer has to clear it, not
    // merely leave it unset.
    EXPECT_TRUE(actions.validateUserInterfaceItem(&second));
    EXPECT_FALSE(second.isChecked());

    actions.perform(&first);
    const auto served = portal.CallsOf(Kind::Notify);
    // One notice in the whole test also shows that the validations above applied nothing.
    ASSERT_EQ(served.size(), 1u);
    EXPECT_EQ(served[0].id, PLVNOTIFY_APPLY_THEME_COLOR);
}

TEST_F(RVMainMenusTest, ActualSizeZoomsTheActiveSheetToOne)
{
    RVSheetView* view = frame->activeSheetView();
    // Starting from 2.0 makes sure that the 1.0 read below was set by the item.
    view->setZoomScale(2.0);
    Item("ID_AXON_ZOOM_ZOOM_100")->trigger();
    EXPECT_DOUBLE_EQ(view->zoomScale(), 1.0);
}

TEST_F(RVMainMenusTest, TheFileMenusDocumentInformationEditsTheDocumentsProperties)
{
    RVMenuItem* info = Item("RVMENU_FILE_DOCUMENT_INFO");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(MenuOf(info)->title(), QStringLiteral("&File"));
    EXPECT_EQ(info->text(), QStringLiteral("&Document Information..."));
    RVPanelActions& panels = frame->panelActions();
    // The author the engine holds, read into a freshly opened sheet.
    const auto shownAuthor = [&] {
        info->trigger();
        RVDocumentInfoSheet* sheet = panels.documentInfoSheet();
        if (sheet == nullptr || !sheet->isVisible())
            return QStringLiteral("(no sheet)");
        return static_cast<QLineEdit*>(sheet->field("ID_RV_SUMMARY_AUTHOR"))->text();
    };
    const auto typeAuthor = [&](const QString& author, bool ok) {
        RVDocumentInfoSheet* sheet = panels.documentInfoSheet();
        auto* field = static_cast<QLineEdit*>(sheet->field("ID_RV_SUMMARY_AUTHOR"));
        // Typing replaces the selected text. Without this, "Bob" typed into a field holding "Ada"
        // would be added to the old name.
        field->selectAll();
        QTest::keyClicks(field, author);
        ok ? sheet->accept() : sheet->reject();
        // A closed sheet marked for deletion goes now, so that the next trigger opens a new sheet
        // filled from the engine and does not meet the old one with its typed text.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    QMetaObject::invokeMethod(MenuOf(info), "aboutToShow");
    EXPECT_TRUE(info->isEnabled());
    ASSERT_NE(shownAuthor(), QStringLiteral("(no sheet)"));
    RVDocumentInfoSheet* open = panels.documentInfoSheet();
    EXPECT_FALSE(frame->frameActions().validateUserInterfaceItem(info)) << "not while the sheet is up";
    info->trigger();
    EXPECT_EQ(panels.documentInfoSheet(), open) << "one sheet at a time";
    typeAuthor(QStringLiteral("Ada"), true);
    EXPECT_EQ(shownAuthor(), QStringLiteral("Ada")) << "OK sent the author to the engine";
    typeAuthor(QStringLiteral("Bob"), false);
    EXPECT_EQ(shownAuthor(), QStringLiteral("Ada")) << "Cancel sent nothing";
    // The last reading left a sheet open; this closes it by Cancel, so nothing more is sent.
    typeAuthor(QStringLiteral("Ada"), false);
}

TEST_F(RVMainMenusTest, TheEditMenuReachesTheFindPanelAndTheSortSheet)
{
    RVMenuItem* find = Item("ID_AXON_EDIT_FIND");
    RVMenuItem* next = Item("ID_AXON_EDIT_FIND_NEXT");
    RVMenuItem* sort = Item("ID_AXON_EDIT_SORT");
    ASSERT_TRUE(find && next && sort);
    // This is a reference into the configuration, so an insert takes effect at once for the next
    // validation. The text is emptied first so that the test does not depend on what was there.
    QVariantMap& state = Config::getConfig()->findInfo();
    state.insert(QStringLiteral("ID_AXON_EDIT_FIND_STRING"), QString());
    EXPECT_TRUE(frame->frameActions().validateUserInterfaceItem(find));
    find->trigger();
    ASSERT_TRUE(RVFindPanel::sharedFindPanel()->isVisible());
    EXPECT_FALSE(frame->frameActions().validateUserInterfaceItem(next)) << "nothing to find";
    state.insert(QStringLiteral("ID_AXON_EDIT_FIND_STRING"), QStringLiteral("Central"));
    EXPECT_TRUE(frame->frameActions().validateUserInterfaceItem(next));
    RVFindPanel::sharedFindPanel()->hide();
    EXPECT_TRUE(frame->frameActions().validateUserInterfaceItem(next)) << "the last text is searched again";

    EXPECT_TRUE(frame->frameActions().validateUserInterfaceItem(sort));
    bool shown = false;
    // The sort item's trigger returns only when its sheet closes, so the check is queued
    // beforehand and runs inside the sheet's event loop. The cancel there is what lets the trigger
    // return.
    QTimer::singleShot(0, [&] {
        RVSortPanel* sheet = frame->sortSheet();
        shown = sheet != nullptr && sheet->isVisible();
        if (sheet != nullptr)
            sheet->onCancel();
    });
    sort->trigger();
    EXPECT_TRUE(shown) << "the window's sort sheet ran";
    EXPECT_FALSE(document->undoManager()->canUndo()) << "a cancelled sheet sorts nothing";
}

TEST_F(RVMainMenusTest, AnItemPopUpWithTheKeysTakesTheEditingCommands)
{
    RecordingPortal portal;
    // The engine allows everything, so any refusal below comes from the pop-up holding the keys.
    portal.filling = [](uint64_t id, uint64_t, void* pointer) {
        if (id == PLVFAST_AXON_STATE)
            *static_cast<PLVAXONSTATE*>(pointer) = {1, 0, {}, 1, 0};
    };
    // 33131 is 0x816B, the note command's number. The item is made by hand, and its key is set so
    // that a failing row can be named.
    RVMenuItem popover(RVMenuAction::SomaPopover, 33131);
    popover.setAxonKey(QStringLiteral("ID_AXON_NOTE_REPLACE_TEXT"));
    // While a pop-up has the keys, commands that would edit, select, align or insert on the map
    // are refused. Opening an item pop-up, bold and zoom stay available.
    const struct {
        RVMenuItem* item;
        bool inPopup;
    } rows[] = {
        {Item("ID_AXON_EDIT_CUT"), false},
        {Item("ID_AXON_EDIT_SELECT_ALL"), false},
        {Item("ID_AXON_ALIGNMENT_ALIGN_TEXT_LEFT"), false},
        {Item("ID_AXON_INSERT_SUBTOPIC"), false},
        {&popover, true},
        {Item("ID_AXON_CHAR_BOLD"), true},
        {Item("ID_AXON_ZOOM_ZOOM_100"), true},
    };
    // A balloon and its window count as active together, before and after the platform
    // has moved the keys between them; the application's active window tells them apart.
    const auto takeKeys = [](QWidget* window) {
        return ActivateWindow(window) && QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    };
    RVPopover balloon(frame->window());
    // The balloon would otherwise close as soon as the map window takes the keys back in the
    // second half.
    balloon.setClosesWhenPopoverResignsKey(false);
    ASSERT_TRUE(takeKeys(&balloon));
    for (const auto& row : rows)
        EXPECT_EQ(frame->frameActions().validateUserInterfaceItem(row.item), row.inPopup)
            << row.item->axonKey().toStdString() << " in a pop-up";
    ASSERT_TRUE(takeKeys(frame->window()));
    // Every row is allowed once the map window is active again, so the refusals above were not the
    // items' own.
    for (const auto& row : rows)
        EXPECT_TRUE(frame->frameActions().validateUserInterfaceItem(row.item)) << row.item->axonKey().toStdString();
}

TEST_F(RVMainMenusTest, TheWindowMenuShowsThePropertyPanelAndFullScreenAsTheyAre)
{
    RVMenuItem* panel = Item("RVMENU_WINDOW_PROPERTY_SHOW");
    RVMenuItem* full = Item("RVMENU_FULLSCREEN_ENTER");
    ASSERT_TRUE(panel && full);
    QMenu* menu = MenuOf(panel);
    // The texts are set as the menu opens, so they are read only after aboutToShow; read earlier
    // they would show the previous state.
    const auto titles = [&] {
        QMetaObject::invokeMethod(menu, "aboutToShow");
        return std::pair(panel->text(), full->text());
    };
    // The panel may start shown or hidden, so the expected titles are worked out from its state
    // and swapped after the trigger.
    const bool shown = frame->propertyViewController()->isPropertyVisible();
    const QString hide = QStringLiteral("Hide Property Panel");
    const QString show = QStringLiteral("Show Property Panel");
    EXPECT_EQ(titles().first, shown ? hide : show);
    panel->trigger();
    EXPECT_NE(frame->propertyViewController()->isPropertyVisible(), shown);
    EXPECT_EQ(titles().first, shown ? show : hide);

    QToolBar* toolbar = frame->window()->findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_FALSE(toolbar->isHidden());
    EXPECT_EQ(titles().second, QStringLiteral("Enter Full Screen"));
    full->trigger();
    // The window system may change the state some time after the request, so the test waits for it
    // before looking at the toolbar.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isFullScreen(); }));
    EXPECT_TRUE(toolbar->isHidden()) << "the toolbar hides in full screen";
    EXPECT_EQ(titles().second, QStringLiteral("Exit Full Screen"));
    full->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->isFullScreen(); }));
    EXPECT_FALSE(toolbar->isHidden());
    EXPECT_EQ(titles().second, QStringLiteral("Enter Full Screen"));

    // The toolbar is already hidden on the way into full screen. Leaving must bring back that
    // state and not simply show the toolbar.
    toolbar->hide();
    frame->window()->setWindowState(Qt::WindowFullScreen);
    frame->window()->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(toolbar->isHidden()) << "leaving full screen gives the toolbar back as it was";
    toolbar->show();
    // The state is set on the window itself, past the menu item, and the toolbar is checked
    // without waiting. Hiding it must therefore hang on the window's state change, not on the
    // item's command.
    frame->window()->setWindowState(Qt::WindowFullScreen);
    EXPECT_TRUE(toolbar->isHidden()) << "the window's own way into full screen hides it too";
    frame->window()->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(toolbar->isHidden());
}

TEST_F(RVMainMenusTest, TheWindowMenuListsTheMapWindowsAndBringsTheOneChosenForward)
{
    RVDocument* other = world.controller->newDocument();
    ASSERT_NE(other, nullptr);
    RVWindow* otherWindow = other->frameController()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(otherWindow));
    // The expected check mark belongs to the active map, and the document opened last may have
    // taken the keys.
    ASSERT_TRUE(ActivateWindow(frame->window()));
    QMenu* menu = MenuOf(Item("RVMENU_WINDOW_PROPERTY_SHOW"));
    // The items after the menu's separator, each with its check mark, as the menu opens.
    const auto listed = [menu] {
        QMetaObject::invokeMethod(menu, "aboutToShow");
        std::vector<std::pair<QString, bool>> items;
        bool past = false;
        for (QAction* action : menu->actions()) {
            if (past)
                items.emplace_back(action->text(), action->isChecked());
            // The flag is raised after the test above it, so the separator itself is left out and
            // the list starts with the action behind it.
            past = past || action->isSeparator();
        }
        return items;
    };
    const std::vector<std::pair<QString, bool>> expected{{document->title(), true}, {other->title(), false}};
    EXPECT_EQ(listed(), expected) << "in the order the maps opened, this window's checked";
    // Entries added on each opening without removing the earlier ones would make four here in
    // place of two.
    EXPECT_EQ(listed(), expected) << "opened again, each window once";

    // The last action is the other map's, as the order checked above shows.
    menu->actions().back()->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowActive(otherWindow));

    other->close();
    // The closed map must be gone at the very next opening, with no event processing in between.
    EXPECT_EQ(listed(), (std::vector<std::pair<QString, bool>>{{document->title(), true}}));
}

}  // namespace
