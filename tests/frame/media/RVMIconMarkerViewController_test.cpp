// The icon-marker tab on the real map window and engine: the list follows the sheet's
// catalogue around the shipped groups, icons go on and off the selected topic, groups and
// icons are added, renamed and deleted through the catalogue's commands, and a name
// confirmed unchanged or a shipped picture that does not read sends nothing.
#include "frame/media/RVMIconMarkerViewController.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "app/core/Config.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "frame/media/RVMBackgroundViewController.h"
#include "frame/media/RVMPanel.h"
#include "frame/media/RVMPanelController.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/window/RVFrameActions.h"
#include "platform/ui/CPropertyList.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/media/support/BrowserLists.h"
#include "tests/frame/media/support/InPlaceEditor.h"
#include "tests/frame/support/MapWindowTest.h"

namespace {

using IconTab = RVMIconMarkerViewController;

// Catalogue numbers of the built-in signs every new map holds.
constexpr uint32_t kSmileysGroup = 301;
// The signs used here are numbered right after their groups: 302 after 301, and 362 after 361. The
// tests find their rows through reservedGuid() and indexOfGuid(), and so do not depend on
// displayed names.
constexpr uint32_t kSmileysHappy = 302;
constexpr uint32_t kSingleGroup = 361;
constexpr uint32_t kSingleUp = 362;

class RVMIconMarkerViewControllerTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        // A fatal failure inside the base SetUp() returns only from that function, so it has to be
        // asked for here before alder is used.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(SelectOnly(alder));
        shippedIcon = Magenta(QStringLiteral("kite.png"));
        // One shipped group with one icon. The path is written with backslashes, so the picture
        // loads only if the tab converts them.
        const QVariantList groups{QVariantMap{
            {IconTab::kType, IconTab::kTypeGroup},
            {IconTab::kGroupType, IconTab::kMoreIconsGroup},
            {IconTab::kName, QStringLiteral("Shipped")},
            {IconTab::kItems, QVariantList{QVariantMap{{IconTab::kType, IconTab::kTypeItem},
                                                       {IconTab::kItemType, IconTab::kMoreIconsItem},
                                                       {IconTab::kPath, QString(shippedIcon).replace('/', '\\')},
                                                       {IconTab::kName, QStringLiteral("Kite")}}}}}};
        // The list has to be on disk before the tab is made from it. The second list is not
        // written here; the test of the add panel does that itself.
        ASSERT_TRUE(CPropertyList::writeFile(world.PathOf(QStringLiteral("MoreIcons.plist")), groups));
        tab = std::make_unique<IconTab>(nullptr, world.PathOf(QStringLiteral("MoreIcons.plist")),
                                        world.PathOf(QStringLiteral("AllIcons.plist")));
        // Editors open and count as visible only in a window that is on screen.
        tab->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    }
    // The list the shared browser's background tab writes in the user's application
    // folder goes again.
    void TearDown() override
    {
        RVMPanelController::cleanupSharedPanelController();
        RemoveBrowserLists();
    }

    // A plain colour that MagentaSoon() can look for in the drawn map. The file lands in the
    // test's own folder, and the result is its path with forward slashes.
    QString Magenta(const QString& name) const
    {
        const QString path = world.PathOf(name);
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 255));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // In list order, so a name's position here can be compared with a top-level row of the
    // outline.
    QStringList GroupNames() const
    {
        QStringList names;
        for (const QVariant& group : tab->iconList())
            names.append(group.toMap().value(IconTab::kName).toString());
        return names;
    }
    // Searches the whole tree and stops at the first hit, so for a name that occurs twice it gives
    // the upper row; IconIn() is there for that case. An unknown name gives an invalid index. Call
    // it again after a command, since the list may have been rebuilt.
    QModelIndex Named(const QString& name) const
    {
        const QModelIndexList found = tab->outlineView()->model()->match(
            tab->outlineView()->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.front();
    }
    QModelIndex GroupOf(const QString& iconName) const { return Named(iconName).parent(); }
    // Asks the engine's topic and not the tab, so it tells what really happened on the map.
    bool AlderHasIcon() const { return alder->_GetSoma(PLVCTRLID_ICONMARKER) != nullptr; }
    // Types the name into the row's editor and confirms it with the return key.
    void Confirm(const QModelIndex& index, const QString& name) const
    {
        QLineEdit* editor = VisibleEditor(*tab->outlineView());
        ASSERT_NE(editor, nullptr) << "the row is in editing";
        EXPECT_EQ(tab->outlineView()->currentIndex(), index);
        if (!name.isNull())
            editor->setText(name);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the work that follows the closing of the editor run before the caller looks at the
        // list.
        QCoreApplication::processEvents();
    }
    QString GuidOf(const QModelIndex& index) const { return tab->entryAt(index).value(IconTab::kGuid).toString(); }
    // The list is read again from the catalogue after a command, on a later pass.
    bool Listed(const QString& name) const
    {
        return QTest::qWaitFor(
            [&] {
                // A name may stand in a row before the catalogue knows it, and the row then
                // carries reservedGuid(0) as a placeholder. Waiting for another guid makes sure
                // that the entry has come back from the catalogue; the name alone would be too
                // early.
                const QModelIndex row = Named(name);
                return row.isValid() && GuidOf(row) != IconTab::reservedGuid(0);
            },
            3000);
    }

    static int IconsOn(CPlvNeuron* topic)
    {
        int count = 0;
        // Positions start at 1 and the first null ends the walk. A topic also holds components of
        // other kinds, so each one's control id is checked.
        for (int32_t i = 1; CPlvSomaComponent* item = topic->_GetSomaAt(i); ++i)
            count += item->_GetCtrlID() == PLVCTRLID_ICONMARKER ? 1 : 0;
        return count;
    }
    // The row's double action, as the outline gives it for a double click.
    static void DoubleClick(QTreeView* outline, const QModelIndex& row)
    {
        ASSERT_TRUE(row.isValid());
        Q_EMIT outline->doubleClicked(row);
    }
    // The icon of that name among the group's own rows.
    QModelIndex IconIn(const QModelIndex& group, const QString& name) const
    {
        const QAbstractItemModel* model = tab->outlineView()->model();
        for (int row = 0; row < model->rowCount(group); ++row)
            if (model->index(row, 0, group).data().toString() == name)
                return model->index(row, 0, group);
        return {};
    }
    // Looked up afresh each time, because the group comes and goes with the icons in use; the
    // index is invalid while there is none.
    QModelIndex General() const { return tab->indexOfGuid(IconTab::reservedGuid(IconTab::kGeneralGroup)); }

    // One test overwrites this file to make the picture unreadable.
    QString shippedIcon;
    std::unique_ptr<IconTab> tab;
};

TEST_F(RVMIconMarkerViewControllerTest, TheListFollowsTheCatalogueAroundTheShippedGroups)
{
    const QStringList names = GroupNames();
    ASSERT_TRUE(names.contains(QStringLiteral("Shipped"))) << names.join(',').toStdString();
    const QModelIndex smileys = tab->indexOfGuid(IconTab::reservedGuid(kSmileysGroup));
    const QModelIndex single = tab->indexOfGuid(IconTab::reservedGuid(kSingleGroup));
    ASSERT_TRUE(smileys.isValid() && single.isValid()) << names.join(',').toStdString();
    // These two groups are left out of the list.
    EXPECT_FALSE(tab->indexOfGuid(IconTab::reservedGuid(IconTab::kPriorityGroup)).isValid());
    EXPECT_FALSE(tab->indexOfGuid(IconTab::reservedGuid(IconTab::kCompletionGroup)).isValid());
    // Every catalogue group listed carries the icon bit; those with the leading bit come
    // first.
    const qsizetype shipped = names.indexOf(QStringLiteral("Shipped"));
    // Both numbers count top-level rows, so they compare directly. The name was found above, so
    // the position is not -1.
    EXPECT_GT(shipped, smileys.row());
    EXPECT_GT(shipped, single.row());
    // The list and the outline keep the same order, so the outline's row serves as index into the
    // list.
    const QVariantList icons = tab->iconList()[smileys.row()].toMap().value(IconTab::kItems).toList();
    ASSERT_FALSE(icons.isEmpty());
    EXPECT_EQ(icons.front().toMap().value(IconTab::kItemType), IconTab::kBuiltinItem);
    EXPECT_EQ(icons.front().toMap().value(IconTab::kGroupGuid), IconTab::reservedGuid(kSmileysGroup));
    // The expansion is done on a later pass of the event loop. The first load opens the first two
    // groups and leaves the third closed.
    QCoreApplication::processEvents();
    const QAbstractItemModel* model = tab->outlineView()->model();
    EXPECT_TRUE(tab->outlineView()->isExpanded(model->index(0, 0)));
    EXPECT_TRUE(tab->outlineView()->isExpanded(model->index(1, 0)));
    EXPECT_FALSE(tab->outlineView()->isExpanded(model->index(2, 0)));
    EXPECT_FALSE(Named(QStringLiteral("Kite")).data(Qt::DecorationRole).value<QIcon>().isNull())
        << "the shipped picture's backslashes resolve";

    // The rebuilt rows come back closed, even the first one, which was open until now.
    tab->loadIconMarker();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tab->outlineView()->isExpanded(tab->outlineView()->model()->index(0, 0)))
        << "later loads expand nothing";
}

TEST_F(RVMIconMarkerViewControllerTest, AShippedIconGoesOnWithItsPictureAndASecondDoubleClickTakesItOff)
{
    // The call works as a switch on the selected topic: an icon that the selection does not carry
    // goes on, and one it carries comes off. The three calls walk through on, off and on again.
    tab->outlineItemSelected(Named(QStringLiteral("Kite")));
    ASSERT_TRUE(AlderHasIcon());
    // Drawing follows the command later, so the colour is waited for. An icon on the topic without
    // its picture would pass the check above but not this one.
    EXPECT_TRUE(MagentaSoon([](int pixels) { return pixels > 0; })) << "the engine draws its picture";
    tab->outlineItemSelected(Named(QStringLiteral("Kite")));
    EXPECT_FALSE(AlderHasIcon()) << "the selection carried it";
    tab->outlineItemSelected(Named(QStringLiteral("Kite")));
    EXPECT_TRUE(AlderHasIcon()) << "and it goes back on";
}

TEST_F(RVMIconMarkerViewControllerTest, AShippedIconWhosePictureDoesNotReadIsRefusedAndNothingSent)
{
    // The PNG signature is right but no image data follows, so a check of the file's first bytes
    // would be fooled and only decoding it shows the damage. The tab loaded its list before this,
    // so the file has to be read at the moment of use.
    PlvWriteText(shippedIcon.toStdString(), "\x89PNG\r\n\x1a\n and then nothing");
    const qsizetype alertsBefore = world.dialogs.alerts.size();
    const int groupsBefore = int(tab->iconList().size());
    tab->outlineItemSelected(Named(QStringLiteral("Kite")));
    EXPECT_FALSE(AlderHasIcon());
    ASSERT_EQ(world.dialogs.alerts.size(), alertsBefore + 1);
    // The alert has to name the file, so that the user knows which picture failed.
    EXPECT_TRUE(world.dialogs.alerts.back().contains(QStringLiteral("kite.png")));
    // The list is read again from the catalogue first. An accepted picture would show up as one
    // more group, since the sheet makes its general group for the first picture of its own.
    tab->loadIconMarker();
    EXPECT_EQ(int(tab->iconList().size()), groupsBefore) << "no icon without a picture joined the catalogue";
}

TEST_F(RVMIconMarkerViewControllerTest, GroupsAreAddedRenamedAndDeletedAndAnUnchangedNameSendsNothing)
{
    const int before = int(tab->iconList().size());
    // The new row is appended and goes into editing. Its index equals the old number of groups,
    // because rows count from 0.
    tab->addFolder();
    const QModelIndex fresh = tab->outlineView()->model()->index(before, 0);
    // The null name keeps the proposed text. For a new group an unchanged name must still send the
    // command, unlike the renaming below.
    Confirm(fresh, QString());
    ASSERT_TRUE(Listed(QStringLiteral("New Group"))) << "the default name, confirmed unchanged, adds the group";
    ASSERT_EQ(int(tab->iconList().size()), before + 1);
    const QModelIndex added = Named(QStringLiteral("New Group"));
    const QString guid = GuidOf(added);

    tab->contextMenuRename(added);
    {
        // The portal lives only in this block, so it records just this confirmation and is gone
        // before the real renaming, which has to reach the engine.
        RecordingPortal portal;
        Confirm(added, QStringLiteral("New Group"));
        EXPECT_TRUE(portal.CallsOf(RecordingPortal::Kind::ParamApply).empty()) << "nothing to rename";
    }
    tab->contextMenuRename(Named(QStringLiteral("New Group")));
    Confirm(Named(QStringLiteral("New Group")), QStringLiteral("Trips"));
    ASSERT_TRUE(Listed(QStringLiteral("Trips")));
    const QModelIndex renamed = Named(QStringLiteral("Trips"));
    // The guid is the same as before, so the group was renamed in place and not deleted and made
    // anew.
    EXPECT_EQ(GuidOf(renamed), guid);
    EXPECT_EQ(tab->outlineView()->currentIndex(), renamed);

    // The first question is cancelled and the second confirmed, in this order.
    world.dialogs.alertKeys = {Qt::Key_Escape, Qt::Key_Return};
    tab->contextMenuDelete(renamed);
    EXPECT_TRUE(Named(QStringLiteral("Trips")).isValid()) << "cancelled";
    tab->contextMenuDelete(Named(QStringLiteral("Trips")));
    // The row goes when the list is read again from the catalogue, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Named(QStringLiteral("Trips")).isValid(); }, 3000));
    EXPECT_EQ(int(tab->iconList().size()), before);
}

TEST_F(RVMIconMarkerViewControllerTest, IconsAddedFromAFileAreRenamedAndDeletedSelectingTheirNeighbour)
{
    tab->addFolder();
    // The list already counts the row that was just added, so the last row is the size less one.
    Confirm(tab->outlineView()->model()->index(int(tab->iconList().size()) - 1, 0), QStringLiteral("Birds"));
    ASSERT_TRUE(Listed(QStringLiteral("Birds")));
    // The group is passed on by its guid, which stays the same when the list is rebuilt; a row
    // index would not.
    const QString group = GuidOf(Named(QStringLiteral("Birds")));
    ASSERT_FALSE(group.isEmpty());
    tab->iconAdded(QStringLiteral("Crow"), Magenta(QStringLiteral("crow.png")), group);
    tab->iconAdded(QStringLiteral("Wren"), Magenta(QStringLiteral("wren.png")), group);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Named(QStringLiteral("Crow")).isValid());
    ASSERT_TRUE(Named(QStringLiteral("Wren")).isValid());
    // Adding an icon opens the group and keeps the group as the current row, so the next icon can
    // go into it as well.
    EXPECT_TRUE(tab->outlineView()->isExpanded(Named(QStringLiteral("Birds"))));
    EXPECT_EQ(tab->outlineView()->currentIndex(), Named(QStringLiteral("Birds")));

    tab->contextMenuRename(Named(QStringLiteral("Crow")));
    Confirm(Named(QStringLiteral("Crow")), QStringLiteral("Raven"));
    ASSERT_TRUE(Listed(QStringLiteral("Raven")));
    EXPECT_EQ(tab->outlineView()->currentIndex(), Named(QStringLiteral("Raven")));

    world.dialogs.alertKeys = {Qt::Key_Return, Qt::Key_Return};
    // Taken before the deletion, since the rows are rebuilt after it and the old index could not
    // be compared.
    const QString wren = GuidOf(Named(QStringLiteral("Wren")));
    tab->contextMenuDelete(Named(QStringLiteral("Raven")));
    // Raven stood before Wren, so Wren moves up into its place and becomes current. With no icon
    // left, the selection falls back to the group.
    EXPECT_EQ(GuidOf(tab->outlineView()->currentIndex()), wren) << "the next icon";
    tab->contextMenuDelete(Named(QStringLiteral("Wren")));
    EXPECT_EQ(GuidOf(tab->outlineView()->currentIndex()), group) << "the group, once its last icon went";
    EXPECT_EQ(tab->outlineView()->model()->rowCount(Named(QStringLiteral("Birds"))), 0);
}

TEST_F(RVMIconMarkerViewControllerTest, TheAddIconPanelPutsItsChosenPictureIntoTheSelectedGroup)
{
    tab->addFolder();
    Confirm(tab->outlineView()->model()->index(int(tab->iconList().size()) - 1, 0), QStringLiteral("Owls"));
    ASSERT_TRUE(Listed(QStringLiteral("Owls")));
    // A flat list of picture paths, holding one. The tab was made before this file existed, so the
    // list must be read when the panel opens and not when the tab is built.
    ASSERT_TRUE(CPropertyList::writeFile(world.PathOf(QStringLiteral("AllIcons.plist")),
                                         QVariantList{Magenta(QStringLiteral("owl.png"))}));
    // The button follows the current row: off for a shipped group, off for an icon, on for a group
    // of the user's own.
    tab->outlineView()->setCurrentIndex(Named(QStringLiteral("Shipped")));
    EXPECT_FALSE(tab->addIconButton()->isEnabled()) << "a shipped group takes no icons";
    tab->outlineView()->setCurrentIndex(tab->indexOfGuid(IconTab::reservedGuid(kSmileysHappy)));
    EXPECT_FALSE(tab->addIconButton()->isEnabled()) << "an icon is no group";
    tab->outlineView()->setCurrentIndex(Named(QStringLiteral("Owls")));
    ASSERT_TRUE(tab->addIconButton()->isEnabled());

    // The key must be queued before the click, because the panel is answered while the click is
    // still being handled. Return accepts the panel with the picture and name it proposes.
    world.dialogs.windowKeys = {Qt::Key_Return};
    tab->addIconButton()->click();
    const QModelIndex added = Named(QStringLiteral("New Icon"));
    ASSERT_TRUE(added.isValid()) << "the default name";
    EXPECT_EQ(added.parent(), Named(QStringLiteral("Owls")));
    EXPECT_EQ(tab->outlineView()->currentIndex(), Named(QStringLiteral("Owls")));
    EXPECT_FALSE(added.data(Qt::DecorationRole).value<QIcon>().isNull()) << "the engine keeps its picture";
}

TEST_F(RVMIconMarkerViewControllerTest, TheMenuProtectsTheShippedEntries)
{
    tab->addFolder();
    Confirm(tab->outlineView()->model()->index(int(tab->iconList().size()) - 1, 0), QStringLiteral("Mine"));
    ASSERT_TRUE(Listed(QStringLiteral("Mine")));

    struct Case {
        const char* row;
        QModelIndex index;
        bool rename;
        bool remove;
    };
    // Entries of the shipped list can be neither renamed nor deleted. A built-in icon allows both,
    // as it belongs to the map's catalogue and not to that list.
    for (const Case& c :
         {Case{"Shipped", Named(QStringLiteral("Shipped")), false, false},
          Case{"Kite", Named(QStringLiteral("Kite")), false, false},
          Case{"Mine", Named(QStringLiteral("Mine")), true, true},
          Case{"a built-in icon", tab->indexOfGuid(IconTab::reservedGuid(kSmileysHappy)), true, true}}) {
        ASSERT_TRUE(c.index.isValid()) << c.row;
        const IconTab::MenuState state = tab->menuNeedsUpdate(c.index);
        EXPECT_EQ(state.rename, c.rename) << c.row;
        EXPECT_EQ(state.remove, c.remove) << c.row;
    }
    // With no row under the pointer, neither command is offered.
    const IconTab::MenuState none = tab->menuNeedsUpdate({});
    EXPECT_FALSE(none.rename || none.remove);

    const qsizetype alertsBefore = world.dialogs.alerts.size();
    // Called past the menu, so the deletion has to check the row itself and not rely on a
    // greyed-out command.
    tab->contextMenuDelete(Named(QStringLiteral("Kite")));
    EXPECT_EQ(world.dialogs.alerts.size(), alertsBefore) << "not even asked";
    EXPECT_TRUE(Named(QStringLiteral("Kite")).isValid());
}

// Through the browser as the user has it: a catalogue icon double-clicked in the shared
// panel's tab goes onto the selected topic, the remove buttons wake up, and they take the
// first icon or all of them off again.
TEST_F(RVMIconMarkerViewControllerTest, CatalogueIconsGoOnByDoubleClickAndTheButtonsTakeThemOff)
{
    // This is the shared panel's own tab, a second one beside the fixture's; both work on the same
    // map window and its selected topic.
    RVMPanelController* panel = RVMPanelController::sharedPanelController();
    panel->orderFrontWithIdentity(RVMPanelController::kIconMarkerIdentifier);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->window()));
    IconTab* browser = panel->iconMarkerTab();
    ASSERT_EQ(panel->selectedIdentifier(), RVMPanelController::kIconMarkerIdentifier);
    // Waits until both buttons agree with the wanted state, as they follow the map's reports with
    // some delay.
    const auto removable = [&](bool enabled) {
        return QTest::qWaitFor(
            [&] {
                return browser->removeFirstIconButton()->isEnabled() == enabled &&
                       browser->removeAllIconButton()->isEnabled() == enabled;
            },
            3000);
    };
    EXPECT_TRUE(removable(false)) << "Alder carries nothing yet";

    DoubleClick(browser->outlineView(), browser->indexOfGuid(IconTab::reservedGuid(kSmileysHappy)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return IconsOn(alder) == 1; }, 3000)) << "the topic shows the marker";
    EXPECT_TRUE(removable(true));
    QTest::mouseClick(browser->removeFirstIconButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return IconsOn(alder) == 0; }, 3000)) << "and then not";
    EXPECT_TRUE(removable(false));

    DoubleClick(browser->outlineView(), browser->indexOfGuid(IconTab::reservedGuid(kSmileysHappy)));
    // Icons of different groups stand side by side on a topic, so the count reaches 2 instead of
    // the second replacing the first.
    DoubleClick(browser->outlineView(), browser->indexOfGuid(IconTab::reservedGuid(kSingleUp)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return IconsOn(alder) == 2; }, 3000)) << "icons of two groups";
    ASSERT_TRUE(removable(true));
    QTest::mouseClick(browser->removeFirstIconButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return IconsOn(alder) == 1; }, 3000)) << "the first only";
    // The double click switches the icon, so it also tells which one the button took. Were the
    // happy sign still on the topic, this would remove it and leave 0; a count of 2 shows that it
    // was the first and had gone.
    DoubleClick(browser->outlineView(), browser->indexOfGuid(IconTab::reservedGuid(kSmileysHappy)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return IconsOn(alder) == 2; }, 3000));
    // A mouse click on a disabled button does nothing, so the buttons must be awake before the
    // next line.
    ASSERT_TRUE(removable(true));
    QTest::mouseClick(browser->removeAllIconButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return IconsOn(alder) == 0; }, 3000)) << "every one";
}

// The sheet makes its general group for the first picture of its own that goes on a topic.
// Listed then, the group keeps its name and its icons can be renamed but not deleted; icons
// join it from a file; double-clicking one of its icons puts it on and shows the group;
// once no topic carries its icons the sheet drops it.
TEST_F(RVMIconMarkerViewControllerTest, TheGeneralGroupFollowsThePicturesOfTheSheetsOwn)
{
    EXPECT_FALSE(General().isValid()) << "a new map has none";
    // The shipped icon is not in the map's catalogue yet, so putting it on makes the sheet take in
    // the picture as its own.
    tab->outlineItemSelected(Named(QStringLiteral("Kite")));
    ASSERT_EQ(IconsOn(alder), 1);
    // Asks for the list at once, so the next line needs no wait.
    tab->reloadData();
    ASSERT_TRUE(General().isValid()) << "made for the shipped picture";
    const QString general = GuidOf(General());
    // Two rows are now called Kite, hence the search inside the general group.
    const QModelIndex kite = IconIn(General(), QStringLiteral("Kite"));
    ASSERT_TRUE(kite.isValid());
    EXPECT_LT(General().row(), Named(QStringLiteral("Shipped")).row()) << "a leading group";

    struct Case {
        const char* row;
        QModelIndex index;
        bool rename;
        bool remove;
    };
    // The group itself is fixed, while its icon can be renamed but not deleted.
    for (const Case& c : {Case{"the general group", General(), false, false}, Case{"its icon", kite, true, false}}) {
        const IconTab::MenuState state = tab->menuNeedsUpdate(c.index);
        EXPECT_EQ(state.rename, c.rename) << c.row;
        EXPECT_EQ(state.remove, c.remove) << c.row;
    }
    const qsizetype alertsBefore = world.dialogs.alerts.size();
    // As with the shipped icon, the deletion refuses on its own, without a question, although the
    // menu was not asked.
    tab->contextMenuDelete(kite);
    EXPECT_EQ(world.dialogs.alerts.size(), alertsBefore) << "not even asked";

    tab->iconAdded(QStringLiteral("Crow"), Magenta(QStringLiteral("crow.png")), general);
    ASSERT_TRUE(IconIn(General(), QStringLiteral("Crow")).isValid()) << "a picture from a file joins it";
    EXPECT_EQ(tab->outlineView()->currentIndex(), General());
    tab->contextMenuRename(IconIn(General(), QStringLiteral("Crow")));
    Confirm(IconIn(General(), QStringLiteral("Crow")), QStringLiteral("Raven"));
    // Crow and Raven stand only in this group, so the search by name is enough here.
    ASSERT_TRUE(Listed(QStringLiteral("Raven")));
    ASSERT_EQ(Named(QStringLiteral("Raven")).parent(), General());

    // Closed first, so that finding it open afterwards is the work of the double action and not
    // left over from adding the icon.
    tab->outlineView()->collapse(General());
    tab->outlineItemSelected(IconIn(General(), QStringLiteral("Raven")));
    // One icon was on already, and the second one of the same group joins it without replacing it.
    EXPECT_EQ(IconsOn(alder), 2) << "on beside the kite";
    EXPECT_TRUE(tab->outlineView()->isExpanded(General()));
    EXPECT_EQ(tab->outlineView()->currentIndex(), General());

    tab->removeAllIcon();
    EXPECT_EQ(IconsOn(alder), 0);
    // The group has gone together with Raven, which came from a file: an icon in the general group
    // does not keep the group alive unless a topic carries it.
    tab->reloadData();
    EXPECT_FALSE(General().isValid()) << "no topic carries its icons";
}

}  // namespace
