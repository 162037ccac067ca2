// The preferences window over the application's real configuration and engine: which
// controls the start type enables, how the window's height follows its panes, and what
// its edits store and announce.
#include "frame/panels/preferences/RVPreferenceWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "app/application/RVApplication.h"
#include "app/core/Config.h"
#include "app/core/RVEngineState.h"
#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/support/AppWorld.h"

namespace {

const QString kStartType = QStringLiteral("kC_PREFERENCE_GENERAL_STARTTYPE");
const QString kDefaultTheme = QStringLiteral("kC_PREFERENCE_DEFAULT_THEME");

// The state pointer is dereferenced at once, so the key must name a state the engine holds.
// Because a reference comes back, one call can read a preference or write it, as the picture
// compression test does.
RVEngineState& Site(const char* key)
{
    return *Config::getConfig()->engineState(QString::fromLatin1(key));
}

// Finds a control by the start of its visible text, which suits the theme button, whose title ends
// in a theme name that can change. The first match in child order wins, and no match gives
// nullptr.
template <typename Control>
Control* Labelled(const RVPreferenceWindow& window, const QString& text)
{
    for (Control* control : window.findChildren<Control*>())
        if (control->text().startsWith(text))
            return control;
    return nullptr;
}

// Members are built in the order declared and destroyed in reverse, so the window is created after
// the application world and goes before it. Swapping the two would build the window with no world
// behind it.
class RVPreferenceWindowTest : public ::testing::Test {
protected:
    AppWorld world;
    RVPreferenceWindow window;
};

// Covers three ways to a start type: none stored, one stored from outside the window, and one
// picked in the combo box.
TEST_F(RVPreferenceWindowTest, TheDocumentPathIsEnabledOnlyForStartType3)
{
    ASSERT_TRUE(world.started);
    auto* docPath = window.findChild<QLineEdit*>(QStringLiteral("docPath_"));
    QPushButton* choose = Labelled<QPushButton>(window, QStringLiteral("Choose"));
    ASSERT_NE(docPath, nullptr);
    window.orderFront();
    EXPECT_FALSE(docPath->isEnabled()) << "no start type stored reads 0";
    EXPECT_FALSE(choose->isEnabled());

    // This write bypasses the window's controls, so the window is brought to the front again
    // before they are checked against the new value.
    Config::getConfig()->setValue(3, kStartType);
    window.orderFront();
    EXPECT_TRUE(docPath->isEnabled());
    EXPECT_TRUE(choose->isEnabled());

    auto* startType = window.findChild<QComboBox*>(QStringLiteral("startType"));
    startType->setCurrentIndex(1);
    // Changing the index from code does not make Qt emit activated, which is kept for a user's
    // choice, so the test emits it by hand. The field must then go disabled without another
    // orderFront.
    Q_EMIT startType->activated(1);
    EXPECT_EQ(Config::getConfig()->getValue(kStartType).toInt(), 1);
    EXPECT_FALSE(docPath->isEnabled());
}

TEST_F(RVPreferenceWindowTest, AFreshInstallationNamesTheDefaultThemeOnItsButton)
{
    ASSERT_TRUE(world.started);
    window.orderFront();
    EXPECT_TRUE(window.themeButtonTitle().endsWith(QStringLiteral("PloraVine")))
        << window.themeButtonTitle().toStdString();
    EXPECT_TRUE(window.isVisible());
}

TEST_F(RVPreferenceWindowTest, TheThemeButtonStoresTheChosenThemeAndACancelChangesNothing)
{
    ASSERT_TRUE(world.started);
    window.orderFront();
    QPushButton* button = Labelled<QPushButton>(window, QStringLiteral("New maps use the theme"));
    ASSERT_NE(button, nullptr);
    // The copy is declared before the guard that points at it, so it is still alive when the
    // guard's deleter writes it back. That also happens when an ASSERT leaves the test early.
    const QVariant before = Config::getConfig()->getValue(kDefaultTheme);
    // The stored preferences outlive the test; the next one starts from the fresh default.
    const std::unique_ptr<const QVariant, std::function<void(const QVariant*)>> restore(
        &before, [](const QVariant* value) { Config::getConfig()->setValue(*value, kDefaultTheme); });
    const QString title = button->text();

    // The key is set before the click because the checks right after it expect the chooser to have
    // opened and closed already.
    world.dialogs.windowKeys = {Qt::Key_Escape};
    button->click();
    EXPECT_EQ(world.dialogs.windows, QStringList{QStringLiteral("Choose the Default Theme")});
    EXPECT_EQ(Config::getConfig()->getValue(kDefaultTheme), before);
    EXPECT_EQ(button->text(), title);

    world.dialogs.windowKeys = {Qt::Key_Return};
    button->click();
    // The preference is a list of two strings, the theme's name and then the path of its file.
    const QStringList chosen = Config::getConfig()->getValue(kDefaultTheme).toStringList();
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[0], QStringLiteral("PloraVine")) << "the first theme is selected";
    EXPECT_TRUE(chosen[1].endsWith(QStringLiteral("/Default.qdmt"))) << chosen[1].toStdString();
    EXPECT_EQ(button->text(), QStringLiteral("New maps use the theme PloraVine"));
    EXPECT_EQ(button->text(), title) << "the default theme is named as the chooser names it";
}

TEST_F(RVPreferenceWindowTest, SwitchingPanesChangesTheHeightByTheirDifferenceKeepingTheTop)
{
    ASSERT_TRUE(world.started);
    window.orderFront();
    const QRect start = window.geometry();
    const int general = window.paneView(RVPreferenceWindow::General)->sizeHint().height();
    // The minimum fixes the difference the test expects: if General's hint is 300, Save's pane
    // needs 400 and the window must grow by 100.
    window.paneView(RVPreferenceWindow::Save)->setMinimumHeight(general + 100);

    window.toggleToolbarItem(RVPreferenceWindow::Save);
    EXPECT_EQ(window.selectedPane(), RVPreferenceWindow::Save);
    // The target frame is known as soon as the pane is switched, while the real geometry reaches
    // it over time.
    const QRect grown = window.targetFrame();
    EXPECT_EQ(grown.height(), start.height() + 100);
    EXPECT_EQ(grown.top(), start.top());
    EXPECT_EQ(grown.left(), start.left());
    EXPECT_EQ(grown.width(), start.width());
    // qWaitFor keeps processing events, without which the animation could not advance. Pane
    // visibility is checked after it, once the resize has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.geometry() == grown; }, 3000)) << "the animation ends there";
    EXPECT_TRUE(window.paneView(RVPreferenceWindow::Save)->isVisible());
    EXPECT_FALSE(window.paneView(RVPreferenceWindow::General)->isVisible());

    window.toggleToolbarItem(RVPreferenceWindow::Save);
    EXPECT_EQ(window.targetFrame(), grown) << "the current pane does not resize";

    // Going back must undo the growth exactly, so height and top are compared with the starting
    // geometry and not with the grown one.
    window.toggleToolbarItem(RVPreferenceWindow::General);
    EXPECT_EQ(window.targetFrame().height(), start.height());
    EXPECT_EQ(window.targetFrame().top(), start.top());
}

TEST_F(RVPreferenceWindowTest, EachKeystrokeInTheAutosaveIntervalKeepsItAndAnnouncesAutosave)
{
    ASSERT_TRUE(world.started);
    QStringList announced;
    QObject context;
    CNotificationCenter::Default().AddObserver(
        &context, QStringLiteral("kRVPreferenceUpdate"), nullptr, [&](const PlvNotification& notification) {
            announced.append(notification.userInfo.value(QStringLiteral("keyRVPreferenceUpdate")).toString());
        });
    window.orderFront();
    window.toggleToolbarItem(RVPreferenceWindow::Save);
    auto* interval = window.findChild<QLineEdit*>(QStringLiteral("autoSaveTerm_"));
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(interval->text(), QStringLiteral("5")) << "the default interval";
    // With the 5 selected, the first key replaces it and the field reads 1, then 12, which makes
    // two announcements. Unselected, the digits would be added to the 5.
    interval->selectAll();
    QTest::keyClicks(interval, QStringLiteral("12"));
    // Both entries carry the autosave key, although the value that changed is stored under the
    // interval's own key.
    EXPECT_EQ(announced, QStringList(2, QStringLiteral("kC_PREFERENCE_SAVE_AUTOSAVE")));
    EXPECT_EQ(Site("kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL").intValue(), 12);

    QCheckBox* autosave = Labelled<QCheckBox>(window, QStringLiteral("Save recovery copies"));
    ASSERT_NE(autosave, nullptr);
    EXPECT_TRUE(autosave->isChecked());
    // The box was checked, so this click clears it, stores 0 and adds the third announcement.
    autosave->click();
    EXPECT_EQ(Site("kC_PREFERENCE_SAVE_AUTOSAVE").intValue(), 0);
    EXPECT_EQ(announced.size(), 3);
}

TEST_F(RVPreferenceWindowTest, TheChosenDefaultFolderReachesTheEngineAndACancelKeepsIt)
{
    ASSERT_TRUE(world.started);
    window.orderFront();
    const QString before = Site("kC_PREFERENCE_SAVE_DEFAULT_PATH").strValue();
    // No path has been queued for the dialog yet, so this call stands for a cancel: it returns
    // false and the stored folder stays.
    EXPECT_FALSE(window.chooseDefaultSavePath());
    EXPECT_EQ(Site("kC_PREFERENCE_SAVE_DEFAULT_PATH").strValue(), before);

    const QString folder = world.PathOf(QStringLiteral("maps"));
    world.dialogs.paths.push_back(folder);
    EXPECT_TRUE(window.chooseDefaultSavePath());
    // Read back through the engine's own preference lookup, not through Config, to show that the
    // folder arrived there.
    EXPECT_EQ(RVEngineState::currentPreference(QStringLiteral("kC_PREFERENCE_SAVE_DEFAULT_PATH")).toString(), folder);
}

TEST_F(RVPreferenceWindowTest, AFlagShowsTheEnginesValueAndWritesTheClick)
{
    ASSERT_TRUE(world.started);
    // Set before the window comes to the front, so an unchecked box shows that the engine's value
    // was read. The click then turns 0 into 1.
    Site("kC_PREFERENCE_ADVANCED_COMPRESS_PIC").setIntValue(0);
    window.orderFront();
    QCheckBox* compress = Labelled<QCheckBox>(window, QStringLiteral("Compress pictures"));
    ASSERT_NE(compress, nullptr);
    EXPECT_FALSE(compress->isChecked());
    compress->click();
    EXPECT_EQ(Site("kC_PREFERENCE_ADVANCED_COMPRESS_PIC").intValue(), 1);
}

TEST_F(RVPreferenceWindowTest, TheMapWindowsPreferencesItemShowsTheRunsWindow)
{
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    QAction* item = nullptr;
    // A menu bar entry without a submenu yields an empty list and is passed over. The item's text
    // is compared with its ampersand, so moving the mnemonic would make the search fail.
    for (QAction* menu : document->frameController()->window()->menuBar()->actions())
        for (QAction* action : menu->menu() != nullptr ? menu->menu()->actions() : QList<QAction*>())
            if (action->text() == QStringLiteral("Pr&eferences..."))
                item = action;
    ASSERT_NE(item, nullptr);
    item->trigger();
    // This is the window held by the controller's delegate, not the fixture's own, which this test
    // never brings to the front.
    EXPECT_TRUE(world.controller->delegate()->preferenceWindow().isVisible());
}

}  // namespace
