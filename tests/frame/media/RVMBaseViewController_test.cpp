// The media tab base in a map window's application: the outline of groups and rows, the
// media of a chosen row with its count, activation and removal going to the delegate,
// and the cover that follows the map's editing state as the engine reports it and the
// document's printing.
#include "frame/media/RVMBaseViewController.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>

#include "app/core/Config.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/media/RVMPanelController.h"
#include "frame/media/RVMPictureViewController.h"
#include "frame/views/BrowserImageListModel.h"
#include "frame/views/RVClearView.h"
#include "frame/views/RVImageBrowserView.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/media/support/BrowserLists.h"
#include "tests/frame/media/support/RecordingMediaDelegate.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

// The title serves as the row's ID as well, so itemListForGroup() can tell the row by the same
// text that Choose() searches for. A row given no items still carries the items key, holding an
// empty list.
QVariantMap Entry(const QString& title, const QString& type, const QVariantList& items = {})
{
    return {{"KeyOutlineItemType", type},
            {"KeyOutlineItemTitle", title},
            {"KeyOutlineItemID", title},
            {"KeyOutlineItemItems", items}};
}

// A library of a group holding a row of three pictures (one damaged) and an empty row,
// an empty group, and a plain row.
class TestTab final : public RVMBaseViewController {
public:
    explicit TestTab(QString folder) : m_folder(std::move(folder)) {}

    // The order matters: the outline test reads Trees, Nothing and Loose as rows 0, 1 and 2.
    QVariantList getLibraryList() override
    {
        const QString row = QStringLiteral("OutlineItemTypeItem");
        const QString group = QStringLiteral("OutlineItemTypeGroup");
        return {Entry("Trees", group, {Entry("Oak", row), Entry("Bare", row)}), Entry("Nothing", group),
                Entry("Loose", row)};
    }
    // Oak alone has media. Any other row answers an empty list, which is how Bare comes to count
    // 0.
    QVariantList itemListForGroup(const QVariantMap& entry) override
    {
        if (entry.value("KeyOutlineItemID") != "Oak")
            return {};
        QVariantList items;
        // The item path is joined with a backslash and the thumb path with a slash, so a path that
        // compares equal to PathOf() later shows the conversion. The damaged picture stands
        // between the two good ones: once it leaves, leaf.png moves from index 2 to index 1.
        for (const char* name : {"acorn.png", "broken.png", "leaf.png"})
            items.append(QVariantMap{{"KeyMediaBrowserItemID", name},
                                     {"KeyMediaBrowserItemPath", m_folder + "\\" + name},
                                     {"KeyMediaBrowserThumbPath", m_folder + "/" + name},
                                     {"KeyMediaBrowserItemTitle", name}});
        return items;
    }

private:
    QString m_folder;
};

class RVMBaseViewControllerTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        for (const char* name : {"acorn.png", "leaf.png"}) {
            QImage image(12, 8, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            // A failed assertion here ends SetUp() at once, and the test body is then not run.
            ASSERT_TRUE(image.save(world.PathOf(name), "PNG"));
        }
        // The file exists and opens, so it is the decoding that fails, not the search for the
        // file.
        PlvWriteText(world.PathOf("broken.png").toStdString(), "no picture");
        tab = std::make_unique<TestTab>(world.folder.Path().c_str());
        tab->setDelegate(&recorder);
        tab->loadLibrary();
        tab->resize(600, 400);
    }
    // Making the row current is what drives the tab, as a user's click would. The title has to be
    // unique in the whole tree. A failed assertion leaves just this helper, and the calling test
    // goes on.
    void Choose(const QString& title) const
    {
        const QList<QStandardItem*> found = static_cast<QStandardItemModel*>(tab->outlineView()->model())
                                                ->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        tab->outlineView()->setCurrentIndex(found.first()->index());
    }
    // Pictures decode while the event loop runs, so this waits until no listed item has a null
    // image. A damaged picture keeps it waiting until the model drops it, so true also means that
    // it has left. An empty list is settled at once; a timeout gives false.
    bool Settled() const
    {
        return QTest::qWaitFor([&] {
            for (const BrowserImageObject& item : tab->mediaModel()->mediaList())
                if (item.image().isNull())
                    return false;
            return true;
        });
    }
    QString Count(const char* key, int count) const { return RVLocalResString(key).arg(count); }

    // Declared before the tab and so destroyed after it, which keeps the delegate pointer given in
    // SetUp() valid for the tab's whole life.
    RecordingMediaDelegate recorder;
    std::unique_ptr<TestTab> tab;
};

TEST_F(RVMBaseViewControllerTest, OnlyGroupsWithItemsExpand)
{
    const QAbstractItemModel* outline = tab->outlineView()->model();
    // Rows 0, 1 and 2 are Trees, Nothing and Loose; a group without items must look like a leaf to
    // the view.
    ASSERT_EQ(outline->rowCount(), 3);
    EXPECT_EQ(outline->rowCount(outline->index(0, 0)), 2) << "Trees";
    EXPECT_FALSE(outline->hasChildren(outline->index(1, 0))) << "an empty group";
    EXPECT_FALSE(outline->hasChildren(outline->index(2, 0))) << "a plain row";
}

TEST_F(RVMBaseViewControllerTest, AChosenRowShowsItsDecodableMediaAndCountsThem)
{
    Choose("Oak");
    // This is the list as itemListForGroup() gave it, with the damaged picture still in it; the
    // media model below has dropped to 2.
    EXPECT_EQ(tab->currItemListForGroup().size(), 3);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(tab->mediaModel()->rowCount(), 2) << "the damaged picture left";
    EXPECT_EQ(tab->mediaModel()->mediaList()[1].path(), world.PathOf("leaf.png")) << "backslashes read as /";
    EXPECT_EQ(tab->mediaCountLabel()->text(), Count("PICTURE_PANEL_LABEL_NUM_OF_IMAGES_PLURAL", 2));
    EXPECT_EQ(tab->mediaTableView()->model()->data(tab->mediaTableView()->model()->index(0, 1)).toString(),
              "acorn.png");
    // An empty row takes the plural text. The literal beside it pins the wording, since Count()
    // reads the same resource as the label and would agree with it even on a wrong string.
    Choose("Bare");
    EXPECT_EQ(tab->mediaCountLabel()->text(), Count("PICTURE_PANEL_LABEL_NUM_OF_IMAGES_PLURAL", 0));
    EXPECT_EQ(tab->mediaCountLabel()->text(), QStringLiteral("0 pictures"));
    // The list is set without going through the outline, so the label has to follow the media list
    // itself. One item switches to the singular key.
    tab->setMediaList({BrowserImageObject(world.PathOf("leaf.png"), "one", "leaf")});
    EXPECT_EQ(tab->mediaCountLabel()->text(), Count("PICTURE_PANEL_LABEL_NUM_OF_IMAGES", 1));
    EXPECT_EQ(tab->mediaCountLabel()->text(), QStringLiteral("1 picture"));
}

TEST_F(RVMBaseViewControllerTest, ActivatingAMediumOrRemovingGoesToTheDelegate)
{
    Choose("Oak");
    ASSERT_TRUE(Settled());
    // Index 1 is leaf.png only after Settled(), when the damaged picture has gone.
    tab->imageBrowserCellWasDoubleClicked(1);
    tab->segmentedControlValueChanged(1);
    tab->tableViewRowDidClicked(0);
    // Row 7 lies past the two rows and must add nothing, so the recorder ends with two paths:
    // leaf.png from the image browser, then acorn.png from the table.
    tab->tableViewRowDidClicked(7);
    EXPECT_EQ(recorder.paths, QStringList({world.PathOf("leaf.png"), world.PathOf("acorn.png")}));
    // click() does nothing on a disabled button, so it is enabled by hand; whether the engine
    // would allow the removal is not the question here.
    tab->removeImageFromTopicButton()->setEnabled(true);
    tab->removeImageFromTopicButton()->click();
    EXPECT_EQ(recorder.removals, 1);
}

TEST_F(RVMBaseViewControllerTest, TheCoverFollowsTheEditingStateTheEngineReports)
{
    RecordingPortal portal;
    PLVMODES reported{};
    // The lambda holds the modes by reference, so a case changes the engine's answer by assigning
    // to them. Other calls pass through here too, and the pointer may be written as PLVMODES for
    // this one id alone.
    portal.filling = [&](uint64_t id, uint64_t, void* pointer) {
        if (id == PLVFAST_MODES)
            *static_cast<PLVMODES*>(pointer) = reported;
    };
    // The selection mode has to be compared as a whole value: 0x17 and 9 both have the lowest bit
    // set, as 1 has, yet they must be covered. The last case fills in the modes of a selected
    // topic but refuses, so the answer counts before the modes do. As a 64-bit number 0x80004005
    // is positive, 2147500037, so a plain test for a negative answer would miss the refusal.
    struct Case {
        const char* name;
        uint32_t editMode, selectionMode;
        int64_t answer;
        bool covered;
    } cases[] = {
        {"a topic selected", 1, 1, 0, false},      {"a topic's text edited", 2, 1, 0, false},
        {"a boundary selected", 1, 0x17, 0, true}, {"a relationship selected", 1, 9, 0, true},
        {"nothing selected", 0, 0, 0, true},       {"the engine refused", 1, 1, int64_t(0x80004005), true},
    };
    for (const Case& c : cases) {
        reported = {c.editMode, c.selectionMode};
        portal.fastAnswers[PLVFAST_MODES] = c.answer;
        // The return value is true for covered and refused cases alike; it does not tell the state
        // of the cover.
        EXPECT_TRUE(tab->onMapEditMode()) << c.name;
        // isVisibleTo() asks whether the cover would show if the tab did. The fixture does not
        // show the tab, and isVisible() is false for a child of a hidden window.
        EXPECT_EQ(tab->mapEditView()->isVisibleTo(tab.get()), c.covered) << c.name;
    }

    // The modes of a selected topic again, so that the answer to the parameter set alone decides
    // about the button.
    reported = {1, 1};
    portal.fastAnswers[PLVFAST_MODES] = 0;
    for (const int64_t answer : {int64_t(0), int64_t(0x80004005)}) {
        portal.initializing = [&](uint64_t, CKwzParameterSet&) { return answer; };
        // Posted rather than called, which also proves that the tab listens. The button is read
        // with no wait in between.
        CNotificationCenter::Default().Post(QStringLiteral("kRVMapEditModeChange"));
        EXPECT_EQ(tab->removeImageFromTopicButton()->isEnabled(), answer == 0);
    }
    // back() on an empty list is undefined, hence the fatal check first.
    ASSERT_FALSE(portal.CallsOf(RecordingPortal::Kind::ParamInitialize).empty());
    EXPECT_EQ(portal.CallsOf(RecordingPortal::Kind::ParamInitialize).back().id,
              RVMBaseViewController::kPictureUpdateAxon);
}

// The browser's own picture tab over a real map window.
class PictureTabOnAMapTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        RVMPanelController* panel = RVMPanelController::sharedPanelController();
        panel->orderFrontWithIdentity(RVMPanelController::kPictureIdentifier);
        tab = panel->pictureTab();
    }
    void TearDown() override
    {
        // The shared controller outlives a single test, so it is taken down here, before the lists
        // are removed.
        RVMPanelController::cleanupSharedPanelController();
        RemoveBrowserLists();
    }
    bool Covered() const { return tab->mapEditView()->isVisibleTo(tab); }
    // What the tab shows once the window reports a change of the map's editing state.
    void Report() const
    {
        CNotificationCenter::Default().Post(QStringLiteral("kRVMapEditModeChange"));
        PlvWaitQueuedCalls();
    }

    // Borrowed from the shared panel; it must not be used once TearDown() has cleaned that up.
    RVMBaseViewController* tab = nullptr;
};

// The engine's own answers to the tab's questions: a selected topic leaves the tab open,
// and removal is offered only once the topic has a picture.
TEST_F(PictureTabOnAMapTest, TheEngineOpensTheTabForATopicAndOffersRemovalOfItsPicture)
{
    ASSERT_TRUE(SelectOnly(alder));
    Report();
    EXPECT_FALSE(Covered()) << "a topic takes pictures";
    EXPECT_FALSE(tab->removeImageFromTopicButton()->isEnabled()) << "the topic has no picture";

    GivePicture(alder, world.PathOf("leaf.png"));
    // The tab learns of the new picture through this report, so the button is read only after it.
    Report();
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(tab->removeImageFromTopicButton()->isEnabled()) << "the topic's picture is selected";
}

// The cover comes as the document starts printing and goes as it ends, through the
// window's refresh.
TEST_F(PictureTabOnAMapTest, TheCoverLiesOverTheTabWhileTheDocumentPrints)
{
    // The portal keeps reporting a selected topic, which alone would leave the tab open. Whatever
    // covers it below is therefore the printing.
    RecordingPortal portal;
    portal.filling = [](uint64_t id, uint64_t, void* pointer) {
        if (id == PLVFAST_MODES)
            *static_cast<PLVMODES*>(pointer) = {1, 1};
    };
    const auto covered = [this] { return Covered(); };
    ASSERT_TRUE(tab->onMapEditMode());
    ASSERT_FALSE(covered());

    RVDocument* document = view->sheet()->book();
    document->setNowPrinting(true);
    // The cover arrives with a later refresh, so the test waits for it instead of reading it at
    // once.
    EXPECT_TRUE(QTest::qWaitFor(covered));
    document->setNowPrinting(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !covered(); }));
}

}  // namespace
