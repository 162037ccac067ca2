// The background tab: on the real engine a chosen picture becomes the sheet's background
// as one undo step and the fill-type choice follows the sheet; a colour of no kind clears
// the fill; a damaged picture is refused before anything is sent; the menu action opens
// the tab. The user's list is made from the shipped names on first start, keeps entries
// whose files are gone, and a damaged list is set aside for the shipped one.
#include "frame/media/RVMBackgroundViewController.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "app/bridge/FrameColorUtil.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "app/document/RVDocument.h"
#include "app/document/RVUndoManager.h"
#include "frame/media/RVMPanel.h"
#include "frame/media/RVMPanelController.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/properties/colour/RVColorWell.h"
#include "frame/views/BrowserImageListModel.h"
#include "frame/views/RVImageBrowserView.h"
#include "frame/window/RVFrameActions.h"
#include "params/PlvHostIds.h"
#include "platform/ui/CPropertyList.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/media/support/BrowserLists.h"
#include "tests/frame/media/support/InPlaceEditor.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

using Tab = RVMBackgroundViewController;

// A tab is driven by its own methods and the outcome is read from a second side. Where the sheet
// itself matters, the engine is asked for its fill type and the window is searched for magenta;
// where only the message matters, a RecordingPortal holds the parameter sets sent. Changes to the
// sheet may arrive later than the call that asked for them, so those tests wait for a state before
// checking it. A second fixture further down needs no map window and looks at the list file alone.
class RVMBackgroundViewControllerTest : public MapWindowTest {
protected:
    // The list the shared browser's tab writes in the user's application folder goes
    // again.
    void TearDown() override
    {
        // The shared panel goes first, so its tab no longer exists when the list files are
        // removed.
        RVMPanelController::cleanupSharedPanelController();
        RemoveBrowserLists();
    }

    // One flat colour, so that the picture can be found again by its pixels once the engine has
    // drawn it.
    QString Magenta(const QString& name) const
    {
        const QString path = world.PathOf(name);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 255));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // The sheet's fill type as the engine reports it; none for a sheet that never had a
    // background.
    std::optional<uint32_t> SheetFillType() const
    {
        // The engine is asked directly and not through the tab, so a wrong idea the tab has of the
        // sheet cannot hide itself. Any result but 0 counts as no fill.
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SHAPE), false);
        if (PortalManager::openAxonOnInitialize(Tab::kBackgroundAxon, view->windowID(), set) != 0)
            return std::nullopt;
        return FrameColorUtil::GetFillColorTypeFromPresentShape(set);
    }
    // Both lists lie in the test's own folder. This fixture writes neither of them, so a tab
    // starts without pictures, and the first one added has index 0.
    std::unique_ptr<Tab> MakeTab() const
    {
        return std::make_unique<Tab>(nullptr, world.PathOf(QStringLiteral("Background.plist")),
                                     world.PathOf(QStringLiteral("shipped.plist")));
    }
    // Looked up at each call from the document that is current at that moment.
    RVUndoManager* Undo() const { return world.controller->currentDocument()->undoManager(); }
};

TEST_F(RVMBackgroundViewControllerTest, AChosenPictureBecomesTheSheetBackgroundAsOneUndoStep)
{
    std::unique_ptr<Tab> tab = MakeTab();
    // May be empty, for a sheet without a background. The undo below must lead back to exactly
    // this value, so it is taken before anything changes.
    const std::optional<uint32_t> before = SheetFillType();
    ASSERT_NE(before, Tab::kFillPicture);
    ASSERT_TRUE(tab->addImage(Magenta(QStringLiteral("dusk.png"))));
    ASSERT_EQ(tab->mediaList().mediaList().size(), 1u);

    ASSERT_TRUE(tab->imageBrowserCellWasDoubleClickedAtIndex(0));
    // The wait's own outcome is not looked at; the check after it decides and reports the value
    // found.
    PlvWaitUntil([&] { return SheetFillType() == Tab::kFillPicture; });
    EXPECT_EQ(SheetFillType(), Tab::kFillPicture);
    EXPECT_EQ(tab->selectedFillType(), Tab::PictureRow) << "the choice follows the sheet";
    EXPECT_TRUE(MagentaSoon([](int pixels) { return pixels > 1000; })) << "the engine draws it behind the map";

    ASSERT_TRUE(Undo()->canUndo());
    // A single undo. If the picture had been applied in several steps, the fill type or some
    // magenta would be left over.
    Undo()->undo();
    PlvWaitUntil([&] { return SheetFillType() == before; });
    EXPECT_EQ(SheetFillType(), before) << "one step takes it off again";
    EXPECT_TRUE(MagentaSoon([](int pixels) { return pixels == 0; }));
    // The tab reads the sheet again before its choice is compared.
    tab->reloadData();
    EXPECT_NE(tab->selectedFillType(), Tab::PictureRow);
}

// The fill set the last apply sent: its type, and whether it carried a colour.
std::pair<uint32_t, bool> SentFill(const RecordingPortal& portal)
{
    CKwzParameterSet fill;
    EXPECT_FALSE(portal.appliedSets.empty());
    // Leaves early when there is no fill set to read; calling back() on an empty list would be
    // undefined.
    if (portal.appliedSets.empty() || !portal.appliedSets.back().GetItemSet(Tab::kItemFill, fill))
        return {99, false};
    const bool colour = fill.ItemExist(Tab::kItemFillColor);
    // Colour and transparency belong together: a fill carries both or neither.
    EXPECT_EQ(colour, fill.ItemExist(Tab::kItemFillTransparency));
    return {fill.GetUInt(Tab::kItemFillType), colour};
}

TEST_F(RVMBackgroundViewControllerTest, TheFillTypeChoiceChangesTheSheetAndThePictureRowWaitsForAPicture)
{
    std::unique_ptr<Tab> tab = MakeTab();
    // No recorder exists yet, so this choice reaches the engine and its effect is read from the
    // sheet.
    tab->radioSelectionChanged(Tab::SolidRow);
    PlvWaitUntil([&] { return SheetFillType() == Tab::kFillSolid; });
    EXPECT_EQ(SheetFillType(), Tab::kFillSolid);
    EXPECT_EQ(tab->selectedFillType(), Tab::SolidRow);
    // The solid fill had nothing but its type: taking it away leaves the sheet without.
    tab->radioSelectionChanged(Tab::NoFillRow);
    PlvWaitUntil([&] { return SheetFillType() != Tab::kFillSolid; });
    EXPECT_NE(SheetFillType(), Tab::kFillSolid);
    tab->reloadData();
    // The row is given up to three seconds to follow the sheet.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tab->selectedFillType() == Tab::NoFillRow; }, 3000));
    tab->radioSelectionChanged(Tab::SolidRow);
    PlvWaitUntil([&] { return SheetFillType() == Tab::kFillSolid; });
    EXPECT_EQ(SheetFillType(), Tab::kFillSolid) << "and the choice works again";

    // The sheet still has its solid fill at this point. The picture row is remembered by the tab
    // alone, and a refresh that simply followed the sheet would jump back to the solid row.
    tab->radioSelectionChanged(Tab::PictureRow);
    tab->reloadData();
    EXPECT_EQ(tab->selectedFillType(), Tab::PictureRow) << "kept through refreshes of the same sheet";

    // From here on the test looks at what is sent, not at what the sheet becomes.
    RecordingPortal portal;
    tab->radioSelectionChanged(Tab::PictureRow);
    EXPECT_TRUE(portal.appliedSets.empty()) << "nothing sent until a picture is chosen";
    tab->radioSelectionChanged(Tab::NoFillRow);
    // Exactly one call: the picture row before it added none, and taking the fill away needs no
    // more than one.
    ASSERT_EQ(portal.CallsOf(RecordingPortal::Kind::ParamApply).size(), 1u);
    EXPECT_EQ(portal.calls.back().windowID, view->windowID());
    EXPECT_EQ(SentFill(portal), std::make_pair(Tab::kFillNone, false));
}

TEST_F(RVMBackgroundViewControllerTest, EachFillTypeChoiceIsLabelled)
{
    std::unique_ptr<Tab> tab = MakeTab();
    QStringList labels;
    // The texts are compared as a whole list, so a missing, additional or reordered button fails
    // as well.
    for (const QRadioButton* button : tab->findChildren<QRadioButton*>())
        labels.append(button->text());
    EXPECT_EQ(labels,
              (QStringList{QStringLiteral("No Background"), QStringLiteral("Color"), QStringLiteral("Picture")}));
}

TEST_F(RVMBackgroundViewControllerTest, AColourOfNoKindSendsNoFillAndASolidOneItsColour)
{
    std::unique_ptr<Tab> tab = MakeTab();
    RecordingPortal portal;
    const uint64_t red = FrameColorUtil::FromAlpha(255, 200, 10, 10);
    // Setting the well's colour is all it takes to send the fill; no further call on the tab is
    // needed.
    tab->fillColorWell()->setRvcolor(RVColor(red, 250, RVColor::kSolid, view->windowID()));
    EXPECT_EQ(SentFill(portal), std::make_pair(Tab::kFillSolid, true));
    CKwzParameterSet solid;
    ASSERT_TRUE(portal.appliedSets.back().GetItemSet(Tab::kItemFill, solid));
    // The colour arrives as the same 64-bit value that went into the well, and the 250 travels
    // beside it as an item of its own.
    EXPECT_EQ(solid.GetUInt64(Tab::kItemFillColor), red);
    EXPECT_EQ(solid.GetUInt(Tab::kItemFillTransparency), 250u);

    tab->fillColorWell()->setRvcolor(RVColor::noneColor());
    EXPECT_EQ(SentFill(portal), std::make_pair(Tab::kFillNone, false));
    // One set for each of the two colours, so neither change was sent twice.
    EXPECT_EQ(portal.appliedSets.size(), 2u);
}

TEST_F(RVMBackgroundViewControllerTest, APictureThatNoLongerDecodesIsRefusedAndSendsNothing)
{
    std::unique_ptr<Tab> tab = MakeTab();
    const QString path = Magenta(QStringLiteral("spoilt.png"));
    ASSERT_TRUE(tab->addImage(path));
    // The file is spoilt only after it has joined the list. It keeps the PNG signature, so looking
    // at the first bytes is not enough to notice; the picture has to be decoded.
    PlvWriteText(path.toStdString(), "\x89PNG\r\n\x1a\n and then nothing");
    const int alertsBefore = int(world.dialogs.alerts.size());
    RecordingPortal portal;
    EXPECT_FALSE(tab->imageBrowserCellWasDoubleClickedAtIndex(0));
    EXPECT_TRUE(portal.CallsOf(RecordingPortal::Kind::ParamApply).empty());
    // The refusal is told to the user once.
    EXPECT_EQ(int(world.dialogs.alerts.size()), alertsBefore + 1);
    EXPECT_FALSE(tab->addImage(world.PathOf(QStringLiteral("notes.txt")))) << "nor joins a folder";
}

TEST_F(RVMBackgroundViewControllerTest, TheMenuActionsOpenTheirTabWhateverWasChosenLast)
{
    RVFrameController* frame = world.controller->currentDocument()->frameController();
    for (const auto& [action, identifier] :
         {std::pair{RVMenuAction::ToggleBackground, RVMPanelController::kBackgroundIdentifier},
          std::pair{RVMenuAction::ToggleMarker, RVMPanelController::kIconMarkerIdentifier}}) {
        // The remembered tab is set to a third one before each round, so neither the stored choice
        // nor the round before can make the check pass.
        Config::getConfig()->setValue(RVMPanelController::kPictureIdentifier, RVMPanelController::kSelectedItemKey);
        RVMenuItem item(action, 0);
        // The action has to be enabled as well as work when performed.
        EXPECT_TRUE(frame->frameActions().validateUserInterfaceItem(&item));
        frame->frameActions().perform(&item);
        RVMPanelController* panel = RVMPanelController::sharedPanelController();
        EXPECT_TRUE(panel->window()->isVisible());
        EXPECT_EQ(panel->selectedIdentifier(), identifier);
    }
}

TEST_F(RVMBackgroundViewControllerTest, TheCoverLiesOverTheTabWhileTheDocumentPrints)
{
    RVMPanelController* panel = RVMPanelController::sharedPanelController();
    panel->orderFrontWithIdentity(RVMPanelController::kBackgroundIdentifier);
    RVMBackgroundViewController* tab = panel->backgroundTab();
    // isVisibleTo() asks whether the cover would show if the tab did, so the result does not
    // depend on the panel being visible on the screen.
    const auto covered = [tab] { return tab->mapEditView()->isVisibleTo(tab); };
    // The starting state is checked first; otherwise a cover that always lies there would pass the
    // first half.
    ASSERT_FALSE(tab->onMapEditMode());
    ASSERT_FALSE(covered());

    RVDocument* document = world.controller->currentDocument();
    document->setNowPrinting(true);
    // The cover may follow the document's state with a delay, so both changes are waited for.
    EXPECT_TRUE(QTest::qWaitFor(covered));
    document->setNowPrinting(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !covered(); }));
}

// Works on the list file only, with an application world but no map window. Each test builds its
// tab after SetUp, when the shipped list and its pictures are in place.
class RVMBackgroundListTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        RVMediaListFile::resetReports();
        content = Config::getConfig()->contentFolder();
        // Real picture files are needed in the content folder, since entries without a file are
        // not shown.
        QDir().mkpath(content + QStringLiteral("/Backgrounds"));
        for (const char* name : {"Backgrounds/dawn.png", "Backgrounds/moss.png"}) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::green);
            ASSERT_TRUE(image.save(content + QLatin1Char('/') + QString::fromLatin1(name), "PNG"));
        }
        // Shipped names are relative to the content folder, unlike the ${Contents} paths the tab
        // writes into the user's list.
        ASSERT_TRUE(CPropertyList::writeFile(
            shipped, QVariantList{QStringLiteral("Backgrounds/dawn.png"), QStringLiteral("Backgrounds/moss.png")}));
    }
    void TearDown() override
    {
        for (const char* name : {"/Backgrounds/dawn.png", "/Backgrounds/moss.png"})
            QFile::remove(content + QString::fromLatin1(name));
        // rmdir() removes an empty folder only, so one that holds other files stays.
        QDir(content).rmdir(QStringLiteral("Backgrounds"));
    }
    // Read from the file at each call, so the tests see what was saved and not what the tab holds
    // in memory.
    QVariantList Stored() const { return RVMediaListFile(list).load().entries; }
    QStringList Items(const QVariant& folder) const { return folder.toMap().value(Tab::kFolderItems).toStringList(); }

    // Declared before the two paths, whose initialisers already call it.
    AppWorld world;
    QString content;
    QString list = world.PathOf(QStringLiteral("Background.plist"));
    QString shipped = world.PathOf(QStringLiteral("shipped.plist"));
};

TEST_F(RVMBackgroundListTest, TheFirstStartWritesTheShippedPicturesAsContentPaths)
{
    Tab tab(nullptr, list, shipped);
    const QVariantList stored = Stored();
    // Two shipped names make one folder with two pictures, not two entries.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(Items(stored[0]), (QStringList{"${Contents}/Backgrounds/dawn.png", "${Contents}/Backgrounds/moss.png"}));
    EXPECT_FALSE(stored[0].toMap().value(Tab::kFolderID).toString().isEmpty());
    EXPECT_EQ(tab.mediaList().mediaList().size(), 2u);
    // The stored path has the placeholder, the shown one the real folder.
    EXPECT_EQ(tab.mediaList().mediaList()[0].path(), content + QStringLiteral("/Backgrounds/dawn.png"));
}

TEST_F(RVMBackgroundListTest, PicturesThatAreGoneAreHiddenButKeptInTheList)
{
    {
        // Exists only to write the first list, and is gone before the next tab reads it.
        Tab first(nullptr, list, shipped);
    }
    QFile::remove(content + QStringLiteral("/Backgrounds/moss.png"));
    {
        Tab again(nullptr, list, shipped);
        EXPECT_EQ(again.mediaList().mediaList().size(), 1u);
        // Adding a folder makes the tab save its list while moss.png is hidden. Had it saved just
        // what it shows, the first folder would come back with one picture instead of two.
        again.addFolder();
        EXPECT_EQ(again.backgroundList().size(), 2);
    }
    const QVariantList stored = Stored();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(Items(stored[0]).size(), 2) << "the gone picture comes back with its file";
    EXPECT_TRUE(Items(stored[1]).isEmpty());
}

TEST_F(RVMBackgroundListTest, ADamagedListIsSetAsideAndTheTabStartsFromTheShippedOne)
{
    // The text breaks off inside the first folder, so it cannot be read as a property list.
    PlvWriteText(list.toStdString(), "<plist><array><dict><key>FolderTitle</key>");
    Tab tab(nullptr, list, shipped);
    EXPECT_TRUE(QFileInfo::exists(list + QStringLiteral(".unreadable")));
    ASSERT_EQ(tab.backgroundList().size(), 1);
    EXPECT_EQ(Items(tab.backgroundList()[0]).size(), 2);
    EXPECT_EQ(Stored().size(), 1) << "the rebuilt list is written";
}

TEST_F(RVMBackgroundListTest, FolderTitlesOfTheUsersFoldersChangeAndAnEmptyOneGetsTheDefault)
{
    Tab tab(nullptr, list, shipped);
    tab.addFolder();
    const QString shippedTitle = tab.backgroundList()[0].toMap().value(Tab::kFolderTitle).toString();
    // The cases build on each other. After the second one the new folder has the default title,
    // and the third expects it still there, since typing a title for row 0, the shipped folder,
    // changes nothing.
    const struct {
        int row;
        QString typed;
        QString stored0;
        QString stored1;
    } cases[] = {
        {1, QStringLiteral("Skies"), shippedTitle, QStringLiteral("Skies")},
        {1, QString(), shippedTitle, RVLocalResString(QStringLiteral("PICTURE_PANEL_BACKGROUND_NEW_FOLDER"))},
        {0, QStringLiteral("Mine"), shippedTitle,
         RVLocalResString(QStringLiteral("PICTURE_PANEL_BACKGROUND_NEW_FOLDER"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        tab.setFolderTitle(c.row, c.typed);
        // Read from disk after each title, so a change kept only in memory would fail.
        const QVariantList stored = Stored();
        ASSERT_EQ(stored.size(), 2);
        EXPECT_EQ(stored[0].toMap().value(Tab::kFolderTitle).toString(), c.stored0);
        EXPECT_EQ(stored[1].toMap().value(Tab::kFolderTitle).toString(), c.stored1);
    }
}

TEST_F(RVMBackgroundListTest, ANewFolderWaitsForTheTitleBeingTypedAndTakesPicturesFromTheOpenPanel)
{
    Tab tab(nullptr, list, shipped);
    tab.show();
    // The title editor is looked for among visible widgets below, so the tab must be on the screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    tab.addFolder();
    QLineEdit* editor = VisibleEditor(*tab.findChild<QTableWidget*>());
    ASSERT_NE(editor, nullptr) << "the new folder's title is in editing";
    editor->setText(QStringLiteral("Skies"));
    // Called while "Skies" is still in the editor. The typed title is stored at once, and the
    // third folder appears only when events run, hence two folders right after the call and three
    // after the wait.
    tab.addFolder();
    ASSERT_EQ(tab.backgroundList().size(), 2) << "the second folder comes a little later";
    EXPECT_EQ(Stored()[1].toMap().value(Tab::kFolderTitle).toString(), QStringLiteral("Skies")) << "handed on first";
    EXPECT_TRUE(QTest::qWaitFor([&] { return tab.backgroundList().size() == 3; }, 5000));

    const QString picture = world.PathOf(QStringLiteral("sky.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture, "PNG"));
    // Pictures join the selected folder, so the first added folder is chosen instead of the
    // newest.
    tab.selectFolder(1);
    world.dialogs.paths = {picture};
    tab.addImageFromFile();
    EXPECT_EQ(Items(Stored()[1]), QStringList{picture});
    // The single path was used up by the first call, so this time the dialog returns nothing and
    // the folder stays as it was.
    tab.addImageFromFile();
    EXPECT_EQ(Items(Stored()[1]).size(), 1) << "the panel cancelled";
}

TEST_F(RVMBackgroundListTest, DeletingTakesTheConfirmedFolderOrTheChosenPictureOnly)
{
    Tab tab(nullptr, list, shipped);
    tab.addFolder();
    const QString gone = world.PathOf(QStringLiteral("gone.png"));
    const QString kept = world.PathOf(QStringLiteral("kept.png"));
    for (const QString& path : {gone, kept}) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(path, "PNG"));
        // Both pictures go to the folder just added, gone.png first.
        ASSERT_TRUE(tab.addImage(path));
    }
    QFile::remove(gone);
    // Changing to the other folder and back lists the files anew. After that kept.png is at 0 in
    // the view but at 1 in the stored folder, so deleting by the shown index alone would take the
    // wrong entry.
    tab.selectFolder(0);
    tab.selectFolder(1);
    ASSERT_EQ(tab.mediaList().mediaList().size(), 1u);
    tab.imageBrowserView()->setSelectionIndexes({0}, false);

    // Answers for the next two questions in order: the first deletion is cancelled, the second
    // confirmed.
    world.dialogs.alertKeys = {Qt::Key_Escape, Qt::Key_Return};
    tab.backgroundItemDelete();
    EXPECT_EQ(Items(Stored()[1]).size(), 2) << "cancelled";
    tab.backgroundItemDelete();
    EXPECT_EQ(Items(Stored()[1]), QStringList{gone}) << "the chosen picture, not the hidden one before it";

    const int alertsBefore = int(world.dialogs.alerts.size());
    tab.backgroundFolderDelete(0);
    EXPECT_EQ(int(world.dialogs.alerts.size()), alertsBefore) << "the shipped folder stays, unasked";
    world.dialogs.alertKeys = {Qt::Key_Return};
    tab.backgroundFolderDelete(1);
    // The question names the folder that is about to go.
    EXPECT_TRUE(
        world.dialogs.alerts.last().contains(RVLocalResString(QStringLiteral("PICTURE_PANEL_BACKGROUND_NEW_FOLDER"))));
    EXPECT_EQ(Stored().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(kept)) << "picture files stay";
    // Row 0 is the shipped folder, which cannot be renamed or deleted, so it has no menu.
    EXPECT_FALSE(Tab::folderMenuEnabled(0));
    EXPECT_FALSE(Tab::folderMenuEnabled(-1)) << "a click below the last row";
}

}  // namespace
