// The media browser's controller on the real engine: a chosen picture of any kind the
// browser offers lands on the selected topic as one undo step; a damaged, foreign or
// missing file is refused with an alert and reaches no command; a delegate takes both
// the picture and the removal; the removal command runs on the active sheet view.
#include "frame/media/RVMPanelController.h"

#include <gtest/gtest.h>

#include <QToolBar>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTreeView>

#include "app/core/Config.h"
#include "app/document/RVDocument.h"
#include "app/document/RVUndoManager.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "frame/media/RVMBackgroundViewController.h"
#include "frame/media/RVMPanel.h"
#include "frame/media/RVMPanelDelegate.h"
#include "frame/media/RVMPictureViewController.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/app/support/SetTopicTitle.h"
#include "tests/frame/media/support/BrowserLists.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/platform/image/support/PictureTestData.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

// Works on the topics birch and alder of the window that MapWindowTest opens. The controller under
// test is a shared object, so a test has to leave it without a delegate of its own, and TearDown
// hands it to its cleanup while world still exists.
class RVMPanelControllerTest : public MapWindowTest {
protected:
    // The background list the browser's tab writes in the user's application folder on
    // first start goes again.
    void TearDown() override
    {
        RVMPanelController::cleanupSharedPanelController();
        RemoveBrowserLists();
    }

    // A picture of 40 x 30 magenta pixels of the kind: GIF and TIFF written by their
    // libraries, BMP byte by byte, the others by Qt.
    QString Picture(const char* name, const char* format) const
    {
        const QString path = world.PathOf(QString::fromLatin1(name));
        // 40 x 30 gives 1200 entries of opaque magenta: alpha ff, red ff, green 00, blue ff. BMP
        // and TIF take the pixels themselves, GIF just their number.
        const std::vector<uint32_t> pixels(40 * 30, 0xffff00ff);
        const std::string kind = format;
        if (kind == "GIF") {
            plv_test::GifSpec spec;
            spec.screenWidth = spec.width = 40;
            spec.screenHeight = spec.height = 30;
            // All 1200 indices are 1 and so point at the second palette entry, ff00ff. The black
            // entry 0 is never drawn.
            spec.indices.assign(pixels.size(), 1);
            spec.palette = {0x000000, 0xff00ff};
            PlvWriteFile(path.toStdString(), plv_test::EncodeGif(spec));
        } else if (kind == "BMP") {
            PlvWriteFile(path.toStdString(), plv_test::EncodeBmp({40, 30, 24, false, pixels}));
        } else if (kind == "TIF") {
            plv_test::TiffSpec spec;
            spec.width = 40;
            spec.height = 30;
            spec.pixels = pixels;
            PlvWriteFile(path.toStdString(), plv_test::EncodeTiff(spec));
        } else {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(QColor(255, 0, 255));
            // An ASSERT can't stand here, because it returns without a value and this method
            // returns a QString. A failed save is reported and the path is still handed back.
            EXPECT_TRUE(image.save(path, format));
        }
        return path;
    }
    // A topic has a picture when it holds a soma under the picture's control id; a null result
    // means it has none.
    bool HasPicture(CPlvNeuron* topic) const { return topic->_GetSoma(PLVCTRLID_PICTURE) != nullptr; }
    RVUndoManager* Undo() const { return world.controller->currentDocument()->undoManager(); }

    // The initializer runs while the fixture is constructed, after the MapWindowTest part and
    // before SetUp.
    RVMPanelController* panel = RVMPanelController::sharedPanelController();
};

// The five formats run one after another on the same topic. The undo at the end of a round takes
// the picture off again; without it the next round would find the old picture and pass without a
// new one.
TEST_F(RVMPanelControllerTest, AChosenPictureLandsOnTheSelectedTopicAsOneUndoStep)
{
    for (const char* format : {"PNG", "JPG", "GIF", "BMP", "TIF"}) {
        SCOPED_TRACE(format);
        ASSERT_TRUE(SelectOnly(birch));
        // The format serves as both file suffix and choice of encoder: "TIF" gives chosen.TIF,
        // written by the TIFF branch of Picture.
        const QString path = Picture((std::string("chosen.") + format).c_str(), format);
        ASSERT_TRUE(panel->_pictureDidSelected(path));
        // The soma is waited for, not expected at once when the call returns. The result of the
        // wait is not used, so the check after it is what reports a picture that never came.
        PlvWaitUntil([&] { return HasPicture(birch); });
        EXPECT_TRUE(HasPicture(birch));
        EXPECT_FALSE(HasPicture(alder));
        // The source has 1200 magenta pixels. Asking for more than 200 leaves room for scaling and
        // for JPG's slightly shifted colours, yet an undrawn picture still fails.
        EXPECT_TRUE(MagentaSoon([](int pixels) { return pixels > 200; })) << "the engine draws it";
        ASSERT_TRUE(Undo()->canUndo());
        // A single undo has to be enough: if choosing the picture took several steps, the checks
        // below could still find it or its pixels.
        Undo()->undo();
        PlvWaitUntil([&] { return !HasPicture(birch); });
        EXPECT_FALSE(HasPicture(birch)) << "one step takes it off again";
        EXPECT_TRUE(MagentaSoon([](int pixels) { return pixels == 0; }));
    }
}

TEST_F(RVMPanelControllerTest, APictureThatDoesNotDecodeIsRefusedWithAnAlertAndSendsNothing)
{
    ASSERT_TRUE(SelectOnly(birch));
    const QString damaged = world.PathOf(QStringLiteral("damaged.png"));
    // These are the eight bytes of the PNG signature, then text where the first chunk should be.
    // The file is recognised as PNG by its start but has no image to decode. The escape \x89 ends
    // before P, which is not a hex digit.
    PlvWriteText(damaged.toStdString(), "\x89PNG\r\n\x1a\n but nothing more");
    const QString renamed = world.PathOf(QStringLiteral("notes.gif"));
    PlvWriteText(renamed.toStdString(), "plain text under a picture's name");
    for (const QString& path : {damaged, renamed, world.PathOf(QStringLiteral("gone.png"))}) {
        // Alerts add up over the three paths, so the count is taken anew in each round and must
        // grow by exactly one.
        const int alertsBefore = int(world.dialogs.alerts.size());
        // A new recorder per round starts with no calls. It is created after the selection, so
        // what it holds can come just from the refused picture.
        RecordingPortal portal;
        EXPECT_FALSE(panel->_pictureDidSelected(path));
        EXPECT_TRUE(portal.calls.empty()) << "no command, no payload";
        ASSERT_EQ(int(world.dialogs.alerts.size()), alertsBefore + 1);
        EXPECT_TRUE(world.dialogs.alerts.last().contains(QFileInfo(path).fileName()));
    }
    EXPECT_FALSE(HasPicture(birch));
}

// A picture wider than a topic sized by hand grows the topic's box; one undo gives back
// the box and the title's wrap the topic had, and redo the picture's.
TEST_F(RVMPanelControllerTest, UndoingAPictureOnATopicSizedByHandGivesBackItsBoxAndWrap)
{
    // The title is long so that it wraps inside the width set below. A changed wrap then shows in
    // the size of the title's box.
    SetTopicTitle(birch, L"Birch by the long bend of the slow river");
    CKwzParameterSet hand(KwzCreateParameterSet(PLVSET_TOPIC), false);
    hand.SetInt(PLVTOPIC_ITEM_WIDTH, KWZ_PARAM_INT32, 12000);
    hand.SetInt(PLVTOPIC_ITEM_HEIGHT, KWZ_PARAM_INT32, 5000);
    // Width, height and the user layout flag travel in one parameter set, so a single property
    // call gives the topic its size by hand.
    hand.SetUInt(PLVTOPIC_ITEM_USER_LAYOUT, KWZ_PARAM_UINT8, 1);
    ASSERT_TRUE(marker->_SetCtrlProperty(false, birch, hand.GetInterface()));
    view->frameController()->updateUI_();
    // The topic's box and its title's box as the window lays them out.
    const auto look = [&] {
        // The inner lambda measures again whenever KeepsStill calls it and leaves the result in
        // seen, so look returns the last measurement. The first size is the topic's box, the
        // second the title's, both cut to whole numbers.
        std::pair<QSize, QSize> seen;
        EXPECT_TRUE(KeepsStill([&] {
            CKwzRect box;
            birch->_GetNeuronBoundRect(&box, 0);
            const CKwzRect title = birch->_GetMainSoma()->_GetRect(0);
            seen = {QSize(int(box.Width()), int(box.Height())), QSize(int(title.Width()), int(title.Height()))};
            return seen;
        }));
        return seen;
    };
    const std::pair<QSize, QSize> before = look();

    // At 300 x 20 the picture is far wider than high, so it pushes the box's width.
    QImage wide(300, 20, QImage::Format_RGB32);
    wide.fill(QColor(255, 0, 255));
    const QString path = world.PathOf(QStringLiteral("wide.png"));
    ASSERT_TRUE(wide.save(path, "PNG"));
    ASSERT_TRUE(SelectOnly(birch));
    ASSERT_TRUE(panel->_pictureDidSelected(path));
    PlvWaitUntil([&] { return HasPicture(birch); });
    ASSERT_TRUE(HasPicture(birch));
    const std::pair<QSize, QSize> pictured = look();
    // Without this growth the comparison after undo would prove nothing, since there would be no
    // changed box to give back.
    ASSERT_GT(pictured.first.width(), before.first.width()) << "the picture widened the topic";

    Undo()->undo();
    PlvWaitUntil([&] { return !HasPicture(birch); });
    ASSERT_FALSE(HasPicture(birch));
    // Both sizes are compared, so a topic whose box returns while its title stays wrapped
    // differently fails.
    EXPECT_EQ(look(), before);
    Undo()->redo();
    PlvWaitUntil([&] { return HasPicture(birch); });
    ASSERT_TRUE(HasPicture(birch));
    EXPECT_EQ(look(), pictured);
}

// Records what the controller hands over and does nothing to the map, so a picture or removal that
// still reached the map would show in the recorded portal calls.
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
    // The taker lives on this test's stack while the controller outlives it, so the delegate must
    // be reset before the test ends. Up to that reset there are just EXPECT checks, which do not
    // return early.
    panel->setDelegate(&taker);
    RecordingPortal portal;
    const QString path = Picture("taken.png", "PNG");
    // The delegate's method returns nothing, so the true comes from the controller itself.
    EXPECT_TRUE(panel->_pictureDidSelected(path));
    panel->_removePicture();
    EXPECT_EQ(taker.paths, QStringList{path});
    EXPECT_EQ(taker.removals, 1);
    EXPECT_TRUE(portal.calls.empty());

    // With no delegate the same removal call goes to the portal as a command.
    panel->setDelegate(nullptr);
    panel->_removePicture();
    // The size is asserted before calls[0] is read. As calls holds every kind of call, the command
    // must also be the first thing recorded.
    ASSERT_EQ(portal.CallsOf(RecordingPortal::Kind::Command).size(), 1u);
    EXPECT_EQ(portal.calls[0].id, RVMPanelController::kPictureDeleteAxon);
    EXPECT_EQ(portal.calls[0].windowID, view->windowID());
}

}  // namespace

namespace {

// Needs no map window, just the application world. That world is a member, so it is destroyed
// after TearDown and the controller's cleanup still finds it alive.
class RVMPanelWindowTest : public testing::Test {
protected:
    // The background list the browser's tab writes in the user's application folder on
    // first start goes again.
    void TearDown() override
    {
        RVMPanelController::cleanupSharedPanelController();
        RemoveBrowserLists();
    }
    QVariant Stored(const QString& key) const { return Config::getConfig()->getValue(key); }

    AppWorld world;
};

TEST_F(RVMPanelWindowTest, TheBrowserRemembersWhetherItIsOpenAndWhichTabWasChosen)
{
    ASSERT_TRUE(world.started);
    RVMPanelController* panel = RVMPanelController::sharedPanelController();
    // The value comes first and the key second. "Gone" matches no tab identifier, so opening must
    // fall back to the first tab.
    Config::getConfig()->setValue(QStringLiteral("Gone"), RVMPanelController::kSelectedItemKey);
    panel->orderFrontWithIdentity();
    EXPECT_TRUE(panel->window()->isVisible());
    EXPECT_EQ(panel->selectedIdentifier(), RVMPanelController::kIconMarkerIdentifier)
        << "the first tab while the remembered one is not built";
    EXPECT_EQ(Stored(RVMPanelController::kShowHideKey), 1);

    panel->toggleWindow();
    EXPECT_FALSE(panel->window()->isVisible());
    EXPECT_EQ(Stored(RVMPanelController::kShowHideKey), 1) << "hidden through the toggle, it reopens next launch";
    panel->toggleWindow();
    EXPECT_TRUE(panel->window()->isVisible());
    // Closing the window itself takes another path than toggleWindow: it turns the stored 1 into
    // 0.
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
    // The context object is the handle for removing the observer again. The lambda holds updates
    // by reference, so it must be removed before the test returns.
    CNotificationCenter::Default().AddObserver(&context, QStringLiteral("kRVMediaUpdateUI"), nullptr,
                                               [&](const PlvNotification&) { ++updates; });
    CNotificationCenter::Default().Post(QStringLiteral("kRVOnUpdateUI_Global"));
    EXPECT_EQ(updates, 0) << "hidden";
    panel->showWindowPanel();
    // Showing the panel sends one update of its own, 0 to 1; the global notification then makes it
    // 2. Nothing waits in between, so the relay has to finish within the call.
    EXPECT_EQ(updates, 1) << "shown";
    CNotificationCenter::Default().Post(QStringLiteral("kRVOnUpdateUI_Global"));
    EXPECT_EQ(updates, 2);
    CNotificationCenter::Default().RemoveObservers(&context);
}

TEST_F(RVMPanelWindowTest, TheFourTabsStandInToolbarOrderEachWithItsPicture)
{
    ASSERT_TRUE(world.started);
    RVMPanelController* panel = RVMPanelController::sharedPanelController();
    // Lists compare element by element, so a swapped pair fails as much as a missing tab.
    EXPECT_EQ(panel->mediaTypes(),
              QStringList({RVMPanelController::kIconMarkerIdentifier, RVMPanelController::kClipArtIdentifier,
                           RVMPanelController::kPictureIdentifier, RVMPanelController::kBackgroundIdentifier}));
    const QToolBar* toolbar = panel->window()->findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_EQ(toolbar->actions().size(), 4);
    for (const QAction* action : toolbar->actions())
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
}

}  // namespace
