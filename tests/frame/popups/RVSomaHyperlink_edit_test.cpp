// The hyperlink editor: what enables OK on each tab, and links typed or chosen in it set
// on a topic through the real engine, shown and followed from the information face.

#include "frame/popups/RVSomaHyperlink_edit.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/Config.h"
#include "app/RVDocument.h"
#include "app/RVPreferences.h"
#include "frame/command/RVAxonTable.h"
#include "frame/popups/RVSomaHyperlink_info.h"
#include "frame/popups/RVSomaPopHyperlink.h"
#include "frame/views/RVLinkTextField.h"
#include "tests/frame/popups/support/ItemPopupTest.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using EditorTab = RVSomaHyperlink_edit::Tab;

const QString kEditedLinkKey = QStringLiteral("ID_AXON_FRAME_UPDATE_HYPERLINK");

class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

TEST(HyperlinkEditorInputTest, AWebAddressFromWwwGainsItsScheme)
{
    const struct {
        const char* typed;
        const char* shown;
        bool ok;
    } cases[] = {
        {"www.", "http://www.", true},
        {"www.example.org", "http://www.example.org", true},
        {"http://www.example.org", "http://www.example.org", true},
        {"ftp.example.org", "ftp.example.org", true},
        {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RVSomaPopHyperlink popup;
        RVSomaHyperlink_edit& edit = *popup.linkEdit();
        QTest::keyClicks(edit.linkInput(), QString::fromLatin1(c.typed));
        edit.onUpdateUI_();
        EXPECT_EQ(edit.linkInput()->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(edit.linkInput()->cursorPosition(), edit.linkInput()->text().size());
        EXPECT_EQ(edit.enableOKbtn(), c.ok);
    }
}

TEST(HyperlinkEditorInputTest, EMailAddressesMustBeWholeOrBareNames)
{
    const struct {
        const char* typed;
        bool ok;
    } cases[] = {
        {"ann@example.org;bob", true}, {"mailto:ann@example.org", true}, {"", false},
        {"ann@example", false},        {"ann@example.org;", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RVSomaPopHyperlink popup;
        RVSomaHyperlink_edit& edit = *popup.linkEdit();
        edit.setSelectedIndex(EditorTab::EMailTab);
        QTest::keyClicks(edit.mailInput(), QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.enableOKbtn(), c.ok);
    }
}

class HyperlinkEditorTest : public ItemPopupTest {
protected:
    void SetUp() override
    {
        ItemPopupTest::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &opened, "open");
    }
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }

    RVSomaPopHyperlink* Open() { return ItemPopupTest::Open<RVSomaPopHyperlink>(kEditedLinkKey, alder); }
    int64_t StoredType() const
    {
        return Window()->axonTable().item(QStringLiteral("ID_RV_HYPERLINK_TYPE"))->intValue();
    }
    QString StoredLink() const { return Window()->axonTable().item(QStringLiteral("ID_RV_HYPERLINK"))->text(); }
    static QStringList MailList()
    {
        return Config::getConfig()
            ->preferences()
            .value(QStringLiteral("kEmailList"), QStringList())
            .value_or(QVariant())
            .toStringList();
    }
    // Saves the map into the folder, so that paths can be relative to it.
    bool SaveMapIn(const std::filesystem::path& folder) const
    {
        QString error;
        return Window()->documentX()->saveDocumentAsEx(QString::fromStdString((folder / "Map.qdm").string()), error);
    }

    OpenedUrls opened;
    PlvTempFolder files;
};

TEST_F(HyperlinkEditorTest, ATopicWithoutALinkOpensTheEditorAndCancelSendsNothing)
{
    RVSomaPopHyperlink* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->editing());
    EXPECT_EQ(popup->linkEdit()->selectedIndex(), EditorTab::WebTab);
    EXPECT_FALSE(popup->linkEdit()->enableOKbtn());
    popup->linkEdit()->cancelButton()->click();
    EXPECT_TRUE(WaitClosed());
    popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->editing()) << "still no link";
}

TEST_F(HyperlinkEditorTest, ATypedAddressIsSetUndoesInOneStepAndIsFollowed)
{
    RVSomaPopHyperlink* popup = Open();
    ASSERT_NE(popup, nullptr);
    QTest::keyClicks(popup->linkEdit()->linkInput(), QStringLiteral("www.example.org/plan"));
    popup->linkEdit()->okButton()->click();
    ASSERT_FALSE(popup->editing()) << "the information face shows the stored link";
    EXPECT_EQ(popup->linkInfo()->link()->url(), QStringLiteral("http://www.example.org/plan"));
    EXPECT_EQ(StoredType(), RVSomaPopHyperlink::Web);
    QTest::mouseClick(popup->linkInfo()->link(), Qt::LeftButton, {},
                      popup->linkInfo()->link()->attributeStringSize().center().toPoint());
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl(QStringLiteral("http://www.example.org/plan"))});

    Undo()->undo();
    popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->editing()) << "one undo step takes the link away";
}

TEST_F(HyperlinkEditorTest, EditingALinkStartsFromItsTabAndCancelGoesBack)
{
    RVSomaPopHyperlink* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->linkEdit()->setSelectedIndex(EditorTab::EMailTab);
    QTest::keyClicks(popup->linkEdit()->mailInput(), QStringLiteral("ann@example.org"));
    popup->linkEdit()->okButton()->click();
    ASSERT_FALSE(popup->editing());
    popup->linkInfo()->btnEdit()->click();
    EXPECT_TRUE(popup->editing());
    EXPECT_EQ(popup->linkEdit()->selectedIndex(), EditorTab::EMailTab);
    EXPECT_EQ(popup->linkEdit()->mailInput()->text(), QStringLiteral("ann@example.org")) << "without mailto:";
    popup->linkEdit()->cancelButton()->click();
    EXPECT_FALSE(popup->editing());
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(HyperlinkEditorTest, EMailLinksAreRememberedOncePerAddressAndSubject)
{
    const struct {
        const char* address;
        const char* subject;
        int remembered;
    } saves[] = {
        {"ann@example.org", "Plan", 1},
        {"ann@example.org", "Plan", 1},
        {"ann@example.org", "Budget", 2},
    };
    bool cleared = false;
    for (const auto& save : saves) {
        SCOPED_TRACE(save.subject);
        RVSomaPopHyperlink* popup = Open();
        ASSERT_NE(popup, nullptr);
        RVSomaHyperlink_edit& edit = *popup->linkEdit();
        if (!cleared) {
            edit.onClearMailList();
            cleared = true;
        }
        if (!popup->editing())
            popup->linkInfo()->btnEdit()->click();
        edit.setSelectedIndex(EditorTab::EMailTab);
        edit.mailInput()->clear();
        edit.mailTitleInput()->clear();
        QTest::keyClicks(edit.mailInput(), QString::fromLatin1(save.address));
        QTest::keyClicks(edit.mailTitleInput(), QString::fromLatin1(save.subject));
        edit.okButton()->click();
        EXPECT_EQ(StoredLink(), QStringLiteral("mailto:ann@example.org"));
        EXPECT_EQ(MailList().size(), save.remembered);
        popup->close(false);
        ASSERT_TRUE(WaitClosed());
    }
}

TEST_F(HyperlinkEditorTest, PathsTurnRelativeToTheMapsFileAndBack)
{
    const std::filesystem::path mapFolder = files / "maps";
    std::filesystem::create_directories(mapFolder);
    const std::filesystem::path beside = mapFolder / "Notes.txt";
    const std::filesystem::path above = files / "Notes.txt";
    PlvWriteFile(beside, {'n'});
    PlvWriteFile(above, {'n'});
    RVSomaPopHyperlink* popup = Open();
    ASSERT_NE(popup, nullptr);
    RVSomaHyperlink_edit& edit = *popup->linkEdit();
    edit.setSelectedIndex(EditorTab::FileTab);

    world.dialogs.paths = {QString::fromStdString(beside.string())};
    edit.onOpenFile();
    edit.absCheck()->click();
    EXPECT_TRUE(edit.absCheck()->isChecked()) << "a map never saved has no relative form";
    EXPECT_EQ(edit.pathInput()->text(), QString::fromStdString(beside.string()));

    ASSERT_TRUE(SaveMapIn(mapFolder));
    const struct {
        std::filesystem::path file;
        const char* relative;
    } cases[] = {{beside, "./Notes.txt"}, {above, "../Notes.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        world.dialogs.paths = {QString::fromStdString(c.file.string())};
        edit.onOpenFile();
        EXPECT_EQ(edit.pathInput()->text(), QString::fromStdString(c.file.string())) << "absolute when chosen";
        edit.absCheck()->click();
        EXPECT_EQ(edit.pathInput()->text(), QString::fromLatin1(c.relative));
        edit.absCheck()->click();
        EXPECT_EQ(edit.pathInput()->text(), QString::fromStdString(c.file.string()));
    }
    edit.absCheck()->click();
    edit.okButton()->click();
    EXPECT_EQ(StoredType(), RVSomaPopHyperlink::File);
    EXPECT_EQ(StoredLink(), QStringLiteral("../Notes.txt"));
}

TEST_F(HyperlinkEditorTest, ChosenFilesAndFoldersAreStoredAsWhatTheyAre)
{
    const std::filesystem::path plan = files / "Plan.QDM";
    PlvWriteFile(plan, {'m'});
    const struct {
        std::filesystem::path chosen;
        int64_t type;
    } cases[] = {{plan, RVSomaPopHyperlink::OtherMap}, {files.Path(), RVSomaPopHyperlink::Folder}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.string());
        RVSomaPopHyperlink* popup = Open();
        ASSERT_NE(popup, nullptr);
        if (!popup->editing())
            popup->linkInfo()->btnEdit()->click();
        popup->linkEdit()->setSelectedIndex(EditorTab::FileTab);
        world.dialogs.paths = {QString::fromStdString(c.chosen.string())};
        popup->linkEdit()->onOpenFile();
        popup->linkEdit()->okButton()->click();
        EXPECT_EQ(StoredType(), c.type);
        EXPECT_EQ(StoredLink(), QString::fromStdString(c.chosen.string()));
        popup->close(false);
        ASSERT_TRUE(WaitClosed());
    }
}

}  // namespace

#include "RVSomaHyperlink_edit_test.moc"
