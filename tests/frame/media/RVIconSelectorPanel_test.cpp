// The add-icon panel's candidates: made from the shipped list on first use with its
// paths resolved, entries whose files are gone hidden but kept, a picture from a file put
// first and selected for good once it decodes, a damaged list set aside; and what the
// panel hands back when confirmed.
#include "frame/media/RVIconSelectorPanel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include "app/core/Config.h"
#include "frame/media/RVIconSelectorPanelDelegate.h"
#include "frame/media/RVMIconMarkerViewController.h"
#include "frame/views/BrowserImageListModel.h"
#include "frame/views/RVImageBrowserView.h"
#include "platform/ui/CPropertyList.h"
#include "tests/app/support/AppWorld.h"

namespace {

using MarkerTab = RVMIconMarkerViewController;

// The panel is driven without being shown: a group is selected, a picture is chosen or added, and
// the confirmed result lands in this recorder. Each test has its own list file and shipped list,
// and compares two views of them: what the panel shows, and what the file on disk keeps. Picking a
// file and raising an alert go through the world's dialogs, which the tests fill and count.
struct RecordingIconDelegate final : RVIconSelectorPanelDelegate {
    void iconAdded(const QString& name, const QString& path, const QString& groupGuid) override
    {
        added.append({name, path, groupGuid});
    }
    // One entry for each call, holding name, path and group in that order.
    QList<QStringList> added;
};

// Members are destroyed in reverse order, so the panel goes before the recorder it reports to and
// before the world whose folder holds its files.
class RVIconSelectorPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // One shipped picture exists and one does not, so by default the list keeps two entries
        // and the panel shows one. The user's own list is not written here, which makes the first
        // selectCurrentGroup() of a test its first use.
        ASSERT_TRUE(CPropertyList::writeFile(ShippedPath(), QVariantList{Stored(Picture("a.png")), gone}));
        panel = std::make_unique<RVIconSelectorPanel>(nullptr, ListPath(), ShippedPath());
        panel->setIconDelegate(&recorder);
    }
    QString ListPath() const { return world.PathOf("AllIcons.plist"); }
    QString ShippedPath() const { return world.PathOf("shipped.plist"); }
    QString Picture(const QString& name) const
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::cyan);
        // A check with EXPECT, since ASSERT returns without a value and cannot stand in a function
        // that returns a string.
        EXPECT_TRUE(image.save(world.PathOf(name), "PNG"));
        return world.PathOf(name);
    }
    // The path as a shipped list may hold it: backslashes, the content folder by name.
    static QString Stored(QString path)
    {
        // The prefix is replaced before the slashes are turned; the other way round a content
        // folder written with forward slashes would no longer match.
        const QString contents = Config::getConfig()->contentFolder();
        if (path.startsWith(contents))
            path.replace(0, contents.size(), QStringLiteral("${Contents}"));
        return path.replace('/', '\\');
    }
    // The entries the panel offers, in their order, with paths already resolved.
    QStringList Shown() const
    {
        QStringList paths;
        for (const BrowserImageObject& item : panel->icons().mediaList())
            paths.append(item.path());
        return paths;
    }
    // Read from disk at each call, so it shows what was really written, hidden entries included.
    QVariantList Kept() const { return RVMediaListFile(ListPath(), RVMediaListFile::Entries::Texts).load().entries; }
    static QVariantMap Group()
    {
        return {{MarkerTab::kName, QStringLiteral("Birds")}, {MarkerTab::kGuid, QStringLiteral("{G}")}};
    }

    AppWorld world;
    RecordingIconDelegate recorder;
    std::unique_ptr<RVIconSelectorPanel> panel;
    const QString gone = QStringLiteral("/nowhere/gone.png");
};

TEST_F(RVIconSelectorPanelTest, TheFirstUseCopiesTheShippedListAndShowsOnlyPicturesThatExist)
{
    const QString builtIn = Config::getConfig()->contentFolder() + QStringLiteral("/BuiltIn/IconMarker/ArrowUp.png");
    ASSERT_TRUE(QFile::exists(builtIn));
    // The panel already exists when the shipped list is replaced. That the three new entries turn
    // up below shows the list is read on use, not on construction.
    ASSERT_TRUE(
        CPropertyList::writeFile(ShippedPath(), QVariantList{Stored(builtIn), gone, Stored(world.PathOf("a.png"))}));
    panel->selectCurrentGroup(Group());
    EXPECT_EQ(panel->groupTitleLabel()->text(), QStringLiteral("Birds"));
    EXPECT_EQ(Kept().size(), 3) << "copied whole";
    EXPECT_EQ(Shown(), QStringList({builtIn, world.PathOf("a.png")})) << "backslashes and ${Contents} resolved";
    EXPECT_EQ(panel->iconsView()->selectionIndexes(), QList<int>{0});

    ASSERT_TRUE(QFile::remove(world.PathOf("a.png")));
    // Selecting the group again looks at the files afresh: the removed picture leaves the shown
    // list, while the stored one still has three.
    panel->selectCurrentGroup(Group());
    EXPECT_EQ(Shown(), QStringList{builtIn});
    EXPECT_EQ(Kept().size(), 3) << "a picture that is gone stays in the list for when it comes back";
}

TEST_F(RVIconSelectorPanelTest, APictureFromAFileComesFirstSelectedAndStaysForLaterUses)
{
    panel->selectCurrentGroup(Group());
    ASSERT_EQ(Shown(), QStringList{world.PathOf("a.png")});
    // The path the file dialog will hand back.
    world.dialogs.paths = {Picture("b.png")};
    panel->assignIconMarkerFromFile();
    EXPECT_EQ(Shown(), QStringList({world.PathOf("b.png"), world.PathOf("a.png")}));
    EXPECT_EQ(panel->iconsView()->selectionIndexes(), QList<int>{0});

    const QString damaged = world.PathOf("c.png");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0);
    // Closed first, so that the bytes are on disk when the panel tries to decode them.
    file.close();
    world.dialogs.paths = {damaged};
    // Only the increase is compared, so alerts raised earlier do not matter.
    const qsizetype alerts = world.dialogs.alerts.size();
    panel->assignIconMarkerFromFile();
    EXPECT_EQ(world.dialogs.alerts.size(), alerts + 1);

    // A second panel on the same list file knows only what the first one stored. It shows b.png
    // and a.png; the entry without a file stays hidden, and c.png would have made three.
    RVIconSelectorPanel later(nullptr, ListPath(), ShippedPath());
    later.selectCurrentGroup(Group());
    EXPECT_EQ(later.icons().mediaList().front().path(), world.PathOf("b.png"));
    EXPECT_EQ(later.icons().mediaList().size(), 2u) << "the damaged picture did not join";
}

TEST_F(RVIconSelectorPanelTest, ConfirmingHandsTheNameOrTheDefaultThePathAndTheGroupBack)
{
    panel->selectCurrentGroup(Group());
    // The name field is still empty, so the default name is handed back.
    panel->iconSelected();
    ASSERT_EQ(recorder.added.size(), 1);
    EXPECT_EQ(recorder.added[0], QStringList({QStringLiteral("New Icon"), world.PathOf("a.png"), "{G}"}));

    panel->selectCurrentGroup(Group());
    EXPECT_TRUE(panel->iconMarkerNameField()->text().isEmpty()) << "cleared for each use";
    panel->iconMarkerNameField()->setText(QStringLiteral("Owl"));
    panel->iconSelected();
    ASSERT_EQ(recorder.added.size(), 2);
    EXPECT_EQ(recorder.added[1][0], QStringLiteral("Owl"));

    panel->cancelSelectIcon();
    // Without a selection there is no path to hand back, so confirming must not reach the
    // recorder: its count stays at 2.
    panel->iconsView()->setSelectionIndexes({}, false);
    panel->iconSelected();
    EXPECT_EQ(recorder.added.size(), 2) << "nothing chosen, nothing handed back";
}

TEST_F(RVIconSelectorPanelTest, ADamagedListIsSetAsideAndTheShippedOneUsed)
{
    QFile file(ListPath());
    // A property list that breaks off in the middle, written before the panel first reads its
    // list.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("<plist><dict>") > 0);
    file.close();
    panel->selectCurrentGroup(Group());
    EXPECT_TRUE(QFile::exists(ListPath() + QStringLiteral(".unreadable")));
    EXPECT_EQ(Shown(), QStringList{world.PathOf("a.png")});
    // Both shipped entries are copied again, the one without a file too.
    EXPECT_EQ(Kept().size(), 2);
}

}  // namespace
