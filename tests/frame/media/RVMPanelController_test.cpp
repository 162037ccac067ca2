// The media browser's controller on the real engine: a chosen picture of any kind the
// browser offers lands on the selected topic as one undo step; a damaged, foreign or
// missing file is refused with an alert and reaches no command; a delegate takes both
// the picture and the removal; the removal command runs on the active sheet view.
#include "frame/media/RVMPanelController.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QTreeView>

#include "app/Config.h"
#include "app/RVDocument.h"
#include "app/RVUndoManager.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "frame/media/RVMPanel.h"
#include "frame/media/RVMPanelDelegate.h"
#include "frame/media/RVMPictureViewController.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/platform/image/support/PictureTestData.h"

namespace {

class RVMPanelControllerTest : public MapWindowTest {
protected:
    void TearDown() override { RVMPanelController::cleanupSharedPanelController(); }

    // A small picture of the kind: GIF and TIFF written by their libraries, the others
    // by Qt.
    QString Picture(const char* name, const char* format) const
    {
        const QString path = world.PathOf(QString::fromLatin1(name));
        if (std::string(format) == "GIF") {
            PlvWriteFile(path.toStdString(), plv_test::EncodeGif({}));
            return path;
        }
        if (std::string(format) == "TIF") {
            plv_test::TiffSpec spec;
            spec.pixels = {0xff102030, 0xff405060, 0xff708090, 0xffa0b0c0};
            PlvWriteFile(path.toStdString(), plv_test::EncodeTiff(spec));
            return path;
        }
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    bool HasPicture(CPlvNeuron* topic) const { return topic->_GetSoma(PLVCTRLID_PICTURE) != nullptr; }
    RVUndoManager* Undo() const { return world.controller->currentDocument()->undoManager(); }

    RVMPanelController* panel = RVMPanelController::sharedPanelController();
};

TEST_F(RVMPanelControllerTest, AChosenPictureLandsOnTheSelectedTopicAsOneUndoStep)
{
    for (const char* format : {"PNG", "JPG", "GIF", "BMP", "TIF"}) {
        SCOPED_TRACE(format);
        ASSERT_TRUE(SelectOnly(birch));
        const QString path = Picture((std::string("chosen.") + format).c_str(), format);
        ASSERT_TRUE(panel->_pictureDidSelected(path));
        QTest::qWait(kSettleMillis);
        EXPECT_TRUE(HasPicture(birch));
        EXPECT_FALSE(HasPicture(alder));
        ASSERT_TRUE(Undo()->canUndo());
        Undo()->undo();
        QTest::qWait(kSettleMillis);
        EXPECT_FALSE(HasPicture(birch)) << "one step takes it off again";
    }
}

TEST_F(RVMPanelControllerTest, APictureThatDoesNotDecodeIsRefusedWithAnAlertAndSendsNothing)
{
    ASSERT_TRUE(SelectOnly(birch));
    const QString damaged = world.PathOf(QStringLiteral("damaged.png"));
    PlvWriteText(damaged.toStdString(), "\x89PNG\r\n\x1a\n but nothing more");
    const QString renamed = world.PathOf(QStringLiteral("notes.gif"));
    PlvWriteText(renamed.toStdString(), "plain text under a picture's name");
    for (const QString& path : {damaged, renamed, world.PathOf(QStringLiteral("gone.png"))}) {
        const int alertsBefore = int(world.dialogs.alerts.size());
        RecordingPortal portal;
        EXPECT_FALSE(panel->_pictureDidSelected(path));
        EXPECT_TRUE(portal.calls.empty()) << "no command, no payload";
        ASSERT_EQ(int(world.dialogs.alerts.size()), alertsBefore + 1);
        EXPECT_TRUE(world.dialogs.alerts.last().contains(QFileInfo(path).fileName()));
    }
    EXPECT_FALSE(HasPicture(birch));
}

class Taker final : public RVMPanelDelegate {
public:
    void pictureDidSelected(const QString& path) override { paths.append(path); }
    void removePicture() override { ++removals; }
    QStringList paths;
    int removals = 0;
};

TEST_F(RVMPanelControllerTest, ADelegateTakesThePictureAndTheRemovalInsteadOfTheMap)
{
    ASSERT_TRUE(SelectOnly(birch));
    Taker taker;
    panel->setDelegate(&taker);
    RecordingPortal portal;
    const QString path = Picture("taken.png", "PNG");
    EXPECT_TRUE(panel->_pictureDidSelected(path));
    panel->_removePicture();
    EXPECT_EQ(taker.paths, QStringList{path});
    EXPECT_EQ(taker.removals, 1);
    EXPECT_TRUE(portal.calls.empty());

    panel->setDelegate(nullptr);
    panel->_removePicture();
    ASSERT_EQ(portal.CallsOf(RecordingPortal::Kind::Command).size(), 1u);
    EXPECT_EQ(portal.calls[0].id, RVMPanelController::kPictureDeleteAxon);
    EXPECT_EQ(portal.calls[0].windowID, view->windowID());
}

}  // namespace

namespace {

class RVMPanelWindowTest : public testing::Test {
protected:
    void TearDown() override { RVMPanelController::cleanupSharedPanelController(); }
    QVariant Stored(const QString& key) const { return Config::getConfig()->getValue(key); }

    AppWorld world;
};

TEST_F(RVMPanelWindowTest, TheBrowserRemembersWhetherItIsOpenAndWhichTabWasChosen)
{
    ASSERT_TRUE(world.started);
    RVMPanelController* panel = RVMPanelController::sharedPanelController();
    Config::getConfig()->setValue(RVMPanelController::kIconMarkerIdentifier, RVMPanelController::kSelectedItemKey);
    panel->orderFrontWithIdentity();
    EXPECT_TRUE(panel->window()->isVisible());
    EXPECT_EQ(panel->selectedIdentifier(), RVMPanelController::kPictureIdentifier)
        << "the first tab while the remembered one is not built";
    EXPECT_EQ(Stored(RVMPanelController::kShowHideKey), 1);

    panel->toggleWindow();
    EXPECT_FALSE(panel->window()->isVisible());
    EXPECT_EQ(Stored(RVMPanelController::kShowHideKey), 1) << "hidden through the toggle, it reopens next launch";
    panel->toggleWindow();
    EXPECT_TRUE(panel->window()->isVisible());
    panel->window()->close();
    EXPECT_EQ(Stored(RVMPanelController::kShowHideKey), 0) << "closed by the user";

    panel->orderFrontWithIdentity(RVMPanelController::kClipArtIdentifier);
    EXPECT_EQ(Stored(RVMPanelController::kSelectedItemKey), RVMPanelController::kClipArtIdentifier);
    panel->selectTabViewItemWithIdentifier(RVMPanelController::kPictureIdentifier);
    EXPECT_EQ(Stored(RVMPanelController::kSelectedItemKey), RVMPanelController::kPictureIdentifier);
    EXPECT_GE(panel->pictureTab()->outlineView()->model()->rowCount(), 1) << "choosing the tab loaded it";
}

TEST_F(RVMPanelWindowTest, TheTabsHearOfEditingChangesWhileTheBrowserShows)
{
    ASSERT_TRUE(world.started);
    RVMPanelController* panel = RVMPanelController::sharedPanelController();
    int updates = 0;
    QObject context;
    CNotificationCenter::Default().AddObserver(&context, QStringLiteral("kRVMediaUpdateUI"), nullptr,
                                               [&](const PlvNotification&) { ++updates; });
    CNotificationCenter::Default().Post(QStringLiteral("kRVOnUpdateUI_Global"));
    EXPECT_EQ(updates, 0) << "hidden";
    panel->showWindowPanel();
    EXPECT_EQ(updates, 1) << "shown";
    CNotificationCenter::Default().Post(QStringLiteral("kRVOnUpdateUI_Global"));
    EXPECT_EQ(updates, 2);
    CNotificationCenter::Default().RemoveObservers(&context);
}

}  // namespace
