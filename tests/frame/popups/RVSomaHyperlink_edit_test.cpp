// The hyperlink editor: what enables OK on each tab, and links typed or chosen in it set
// on a topic through the real engine, shown and followed from the information face.

#include "frame/popups/RVSomaHyperlink_edit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

#include "app/bridge/FrameGuidUtil.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "app/prefs/RVPreferences.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "frame/command/RVAxonTable.h"
#include "frame/popups/RVSomaHyperlink_info.h"
#include "frame/popups/RVSomaPopHyperlink.h"
#include "frame/popups/RVTopicTreeModel.h"
#include "frame/views/RVLinkTextField.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/frame/popups/support/ItemPopupTest.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using EditorTab = RVSomaHyperlink_edit::Tab;

// The item the pop-up is opened from. What was stored is read back through other keys, in
// StoredType() and Stored().
const QString kEditedLinkKey = QStringLiteral("ID_AXON_FRAME_UPDATE_HYPERLINK");

// Takes the addresses that would otherwise go to the desktop's browser. QDesktopServices calls the
// handler by name through the meta-object, hence the QObject, the slot and the moc include at the
// end.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

public Q_SLOTS:
    // The slot's name has to match the string "open" passed in SetUp().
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
        // The link is completed as OK writes it, without the blanks before it.
        {" www.x", "http://www.x", true},
        {"   www.", "http://www.", true},
        {"http://www.example.org", "http://www.example.org", true},
        {"ftp.example.org", "ftp.example.org", true},
        {"", "", false},
        {"   ", "   ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new pop-up for each row, so no text is left over from the row before. The rules for
        // typed text need no map, so it is built without one.
        RVSomaPopHyperlink popup;
        RVSomaHyperlink_edit& edit = *popup.linkEdit();
        QTest::keyClicks(edit.linkInput(), QString::fromLatin1(c.typed));
        // Runs the update step directly, so the checks do not depend on when the editor would run
        // it.
        edit.onUpdateUI_();
        EXPECT_EQ(edit.linkInput()->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(edit.linkInput()->cursorPosition(), edit.linkInput()->text().size());
        EXPECT_EQ(edit.enableOKbtn(), c.ok);
    }
}

// The rows show a list parted by semicolons. An entry with an @ needs a full domain, so
// "ann@example" fails, while a bare name such as "bob" passes. The empty entry after a closing
// semicolon fails the whole list.
TEST(HyperlinkEditorInputTest, EMailAddressesMustBeWholeOrBareNames)
{
    const struct {
        const char* typed;
        bool ok;
    } cases[] = {
        {"ann@example.org;bob", true}, {"mailto:ann@example.org", true}, {"", false},
        {"ann@example", false},        {"ann@example.org;", false},      {"  ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RVSomaPopHyperlink popup;
        RVSomaHyperlink_edit& edit = *popup.linkEdit();
        // OK is judged by the selected tab. The web address stays empty here, so on the web tab
        // even the good rows would be refused.
        edit.setSelectedIndex(EditorTab::EMailTab);
        QTest::keyClicks(edit.mailInput(), QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.enableOKbtn(), c.ok);
    }
}

// Runs the editor on the topic alder of a real map. A test writes through the pop-up and reads the
// result back from the window's item table, so it checks what the engine stored and not just what
// the editor displays.
class HyperlinkEditorTest : public ItemPopupTest {
protected:
    void SetUp() override
    {
        ItemPopupTest::SetUp();
        // Handlers are set per scheme, so this one catches http addresses alone; the links
        // followed in these tests use that scheme.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &opened, "open");
    }
    // The handler belongs to the whole process and would still point at the member opened after
    // the fixture is gone.
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }

    // Opens on the same topic each time, so a second call in a test shows what the first pop-up
    // stored.
    RVSomaPopHyperlink* Open() { return ItemPopupTest::Open<RVSomaPopHyperlink>(kEditedLinkKey, alder); }
    int64_t StoredType() const
    {
        return Window()->axonTable().item(QStringLiteral("ID_RV_HYPERLINK_TYPE"))->intValue();
    }
    QString StoredLink() const { return Stored("ID_RV_HYPERLINK"); }
    QString Stored(const char* key) const { return Window()->axonTable().item(QString::fromLatin1(key))->text(); }
    // Gives false when either the selection or the command fails, so a test can assert on the
    // whole step.
    bool GiveTitle(CPlvNeuron* topic, const std::wstring& title) const
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT), false);
        set.SetString(0x7001, title.c_str());
        // The parameter set carries the text but no topic, so the topic has to be selected first.
        // When that fails, && skips the command, which reports success as 0.
        return SelectOnly(topic) &&
               PortalManager::openAxonOnApply(PLVAXON_TOPIC_REPLACE_TEXT, view->windowID(), set) == 0;
    }
    // Builds the form "sheet|topic" from the two GUIDs. Pick() takes the topic back out of it, and
    // the engine's stored argument is compared with the whole.
    QString ReferenceOf(CPlvNeuron* topic) const
    {
        return FrameGuidUtil::NSStringFromGUID(marker->_GetSheet()->GetSheetUUID()) + QLatin1Char('|') +
               FrameGuidUtil::NSStringFromGUID(topic->GetGUID());
    }
    // Walks the engine's open books until NextBook() returns null. Comparing the count before and
    // after shows whether a map opened for its topics was closed again.
    static int OpenBooks()
    {
        IPlvBookContainer* books = PlvGetEngineInline()->_GetBookContainer();
        int count = 0;
        for (uint32_t cursor = books->EnumBook(); books->NextBook(cursor) != nullptr;)
            ++count;
        return count;
    }
    // Selects the row of the outline that shows the topic.
    static void Pick(RVSomaHyperlink_edit& edit, const QString& guid)
    {
        // section() from field 1 on is the part behind the bar: "S|T" gives "T". The outline is
        // searched by the topic alone.
        const std::optional<int> node = edit.topicModel()->tree()->find(guid.section(QLatin1Char('|'), 1));
        // Leaves this helper only, not the test that called it.
        ASSERT_TRUE(node.has_value());
        const QModelIndex row = edit.topicModel()->indexOfNode(*node);
        // Goes through the selection model and not the mouse, so the row need not be scrolled into
        // view. ClearAndSelect drops an earlier pick.
        edit.topicOutline()->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
    }
    // Reads the remembered addresses from the preferences. A missing key and a failed read both
    // come out as an empty list.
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
        // The reason for a failure is dropped; tests assert on the returned bool.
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
    // Without a link there is no information face to return to, so Cancel closes the pop-up. With
    // a link it goes back to that face instead, as a later test shows.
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
    // Fatal, because the rest reads and clicks the link on the information face.
    ASSERT_FALSE(popup->editing()) << "the information face shows the stored link";
    EXPECT_EQ(popup->linkInfo()->link()->url(), QStringLiteral("http://www.example.org/plan"));
    EXPECT_EQ(StoredType(), RVSomaPopHyperlink::Web);
    // Aims at the middle of the link's text and not of the widget, whose middle may lie beside a
    // short text.
    QTest::mouseClick(popup->linkInfo()->link(), Qt::LeftButton, {},
                      popup->linkInfo()->link()->attributeStringSize().center().toPoint());
    ASSERT_TRUE(WaitClosed());
    // Comparing the whole list also shows that one click opens the address once.
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl(QStringLiteral("http://www.example.org/plan"))});

    Undo()->undo();
    popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->editing()) << "one undo step takes the link away";
}

// Return in the address does what the editor's default button does; with nothing typed,
// when OK cannot be pressed, it leaves the editor open.
TEST_F(HyperlinkEditorTest, ReturnInTheAddressPressesOK)
{
    RVSomaPopHyperlink* popup = Open();
    ASSERT_NE(popup, nullptr);
    // With an empty address OK is disabled, and Return must not get around that.
    QTest::keyClick(popup->linkEdit()->linkInput(), Qt::Key_Return);
    EXPECT_TRUE(popup->editing()) << "nothing to store yet";
    QTest::keyClicks(popup->linkEdit()->linkInput(), QStringLiteral("www.example.org/beds"));
    QTest::keyClick(popup->linkEdit()->linkInput(), Qt::Key_Return);
    ASSERT_FALSE(popup->editing()) << "the information face shows the stored link";
    // The typed address had no scheme and the test never runs the update step itself, so Return
    // must lead through the same completion as OK.
    EXPECT_EQ(popup->linkInfo()->link()->url(), QStringLiteral("http://www.example.org/beds"));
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
    // The tab comes from the stored link: a new pop-up would start on the web tab.
    EXPECT_EQ(popup->linkEdit()->selectedIndex(), EditorTab::EMailTab);
    EXPECT_EQ(popup->linkEdit()->mailInput()->text(), QStringLiteral("ann@example.org")) << "without mailto:";
    popup->linkEdit()->cancelButton()->click();
    EXPECT_FALSE(popup->editing());
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(HyperlinkEditorTest, AnAddressHoldingControlCodesShowsWithoutThem)
{
    // A web link whose address holds codes, as an import from a foreign file keeps it.
    const std::wstring stored = L"http://example.org/a\u0001b\u000B";
    CKwzStringW description;
    // The field is built by the parser and inserted directly, because going through the editor
    // would not leave the codes in the address.
    ASSERT_TRUE(CPlvFieldParser::_MakeHyperlink(description, 2, 0, stored.c_str(), L"", L""));
    CKwzParameterSet field(KwzCreateParameterSet(PLVSET_FIELD), false);
    ASSERT_TRUE(field.SetString(0x4001, description));
    // The insertion names no topic, so alder is selected first; && keeps the field from landing
    // elsewhere when that fails.
    ASSERT_TRUE(SelectOnly(alder) && marker->_InsertSoma(0, PLVCTRLID_HYPERLINK, field.GetInterface(), 0));

    RVSomaPopHyperlink* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->editing());
    // Showing the link leaves the stored address as it is: the codes are dropped from the tooltip
    // and the input, and from the map only once OK is pressed.
    EXPECT_EQ(StoredLink(), QString::fromStdWString(stored));
    EXPECT_EQ(popup->linkInfo()->link()->toolTip(), QStringLiteral("http://example.org/ab"));
    popup->linkInfo()->btnEdit()->click();
    ASSERT_TRUE(popup->editing());
    EXPECT_EQ(popup->linkEdit()->linkInput()->text(), QStringLiteral("http://example.org/ab"));
    popup->linkEdit()->okButton()->click();
    EXPECT_EQ(StoredLink(), QStringLiteral("http://example.org/ab")) << "OK stores what the editor showed";
}

TEST_F(HyperlinkEditorTest, EMailLinksAreRememberedOncePerAddressAndSubject)
{
    // The rows build on each other, so their order matters: the first save gives 1 entry, the same
    // pair again stays at 1, and a new subject for the same address makes 2.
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
        // The list lives in the preferences and may hold entries from earlier, so it is emptied
        // once, through the first editor. Emptying it for each row would hide a duplicate.
        if (!cleared) {
            edit.onClearMailList();
            cleared = true;
        }
        // From the second row on, the topic has a link and the pop-up opens on its information
        // face.
        if (!popup->editing())
            popup->linkInfo()->btnEdit()->click();
        edit.setSelectedIndex(EditorTab::EMailTab);
        // The editor starts from the stored link, and typed keys would be added to that text.
        edit.mailInput()->clear();
        edit.mailTitleInput()->clear();
        QTest::keyClicks(edit.mailInput(), QString::fromLatin1(save.address));
        QTest::keyClicks(edit.mailTitleInput(), QString::fromLatin1(save.subject));
        edit.okButton()->click();
        // The subject is no part of the stored link, so this holds for all three rows.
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
    // Both files bear the same name, so only the folder part can tell their relative forms apart.
    const std::filesystem::path beside = mapFolder / "Notes.txt";
    const std::filesystem::path above = files / "Notes.txt";
    PlvWriteFile(beside, {'n'});
    PlvWriteFile(above, {'n'});
    RVSomaPopHyperlink* popup = Open();
    ASSERT_NE(popup, nullptr);
    RVSomaHyperlink_edit& edit = *popup->linkEdit();
    edit.setSelectedIndex(EditorTab::FileTab);

    // The answer the file dialog will give to the next onOpenFile(); no real dialog has to be
    // worked.
    world.dialogs.paths = {QString::fromStdString(beside.string())};
    edit.onOpenFile();
    // A checked box means an absolute path. The click asks for the relative form, which needs the
    // folder of the map's file, so the box has to stay checked here.
    edit.absCheck()->click();
    EXPECT_TRUE(edit.absCheck()->isChecked()) << "a map never saved has no relative form";
    EXPECT_EQ(edit.pathInput()->text(), QString::fromStdString(beside.string()));

    // From here on paths are relative to the maps folder: the file in it becomes "./Notes.txt" and
    // the one a level up "../Notes.txt".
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
        // The first click turns the path relative and the second one restores it in full, so each
        // row ends with the absolute form again.
        edit.absCheck()->click();
        EXPECT_EQ(edit.pathInput()->text(), QString::fromLatin1(c.relative));
        edit.absCheck()->click();
        EXPECT_EQ(edit.pathInput()->text(), QString::fromStdString(c.file.string()));
    }
    // The loop ended on the absolute path of the upper file. One more click makes it relative, and
    // OK then stores it in that form.
    edit.absCheck()->click();
    edit.okButton()->click();
    EXPECT_EQ(StoredType(), RVSomaPopHyperlink::File);
    EXPECT_EQ(StoredLink(), QStringLiteral("../Notes.txt"));
}

TEST_F(HyperlinkEditorTest, ChosenFilesAndFoldersAreStoredAsWhatTheyAre)
{
    // The capital suffix and the one-letter content are on purpose: the file counts as a map by
    // its name, whatever the case, and not by what is in it.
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
        // The second round finds the link of the first one and has to leave the information face.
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

TEST_F(HyperlinkEditorTest, ATopicOfThisMapIsPickedStoredAndFollowed)
{
    // The title is needed later: it is stored as the link's text and shown behind the sheet's
    // title.
    ASSERT_TRUE(GiveTitle(birch, L"Birch"));
    RVSomaPopHyperlink* popup = Open();
    ASSERT_NE(popup, nullptr);
    RVSomaHyperlink_edit& edit = *popup->linkEdit();
    edit.tabView()->setCurrentIndex(EditorTab::TopicTab);
    ASSERT_EQ(edit.sheetChoice()->count(), 1);
    EXPECT_EQ(edit.sheetChoice()->itemText(0), view->sheet()->title());
    // The only row at the top is the sheet's first topic; its two children are the rows one level
    // down.
    const QModelIndex wood = edit.topicModel()->index(0, 0);
    EXPECT_TRUE(edit.topicOutline()->isExpanded(wood)) << "the sheet's first topic opens";
    ASSERT_EQ(edit.topicModel()->rowCount(wood), 2);
    EXPECT_FALSE(edit.enableOKbtn()) << "no topic picked yet";
    Pick(edit, ReferenceOf(birch));
    EXPECT_TRUE(edit.enableOKbtn());
    edit.okButton()->click();

    ASSERT_FALSE(popup->editing());
    EXPECT_EQ(StoredType(), RVSomaPopHyperlink::ThisMap);
    // For a topic the target is in the argument. In this map there is no file path to store beside
    // it.
    EXPECT_EQ(Stored("ID_RV_HYPERLINK_ARG"), ReferenceOf(birch)) << "the engine keeps a topic by its reference";
    EXPECT_EQ(Stored("ID_RV_HYPERLINK_TEXT"), QStringLiteral("Birch"));
    // trimmed() matters for a sheet without a title, where " - Birch" has to read "- Birch".
    EXPECT_EQ(popup->linkInfo()->link()->url(), (view->sheet()->title() + QStringLiteral(" - Birch")).trimmed());
    popup->linkInfo()->btnEdit()->click();
    EXPECT_EQ(edit.selectedIndex(), EditorTab::TopicTab) << "a stored topic is edited on its tab";
    EXPECT_FALSE(edit.inOtherMap());
    EXPECT_TRUE(edit.enableOKbtn()) << "with the stored topic picked";

    // Back to the information face, since the link can be followed only from there.
    edit.cancelButton()->click();
    QTest::mouseClick(popup->linkInfo()->link(), Qt::LeftButton, {},
                      popup->linkInfo()->link()->attributeStringSize().center().toPoint());
    ASSERT_TRUE(WaitClosed());
    // The pop-up may close before the selection has moved, so the jump gets a wait of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return marker->_GetRange()->_GetNeuron() == birch; }, kOpenMillis));
}

TEST_F(HyperlinkEditorTest, AnotherMapsTopicIsPickedFromItsFileWhichGoesBack)
{
    ASSERT_TRUE(GiveTitle(birch, L"Birch"));
    ASSERT_TRUE(SaveMapIn(files.Path()));
    const std::filesystem::path other = files / "Other.qdm";
    // Copied after the title was set and saved, so the copy holds the same topics with the same
    // GUIDs. ReferenceOf(birch), taken from this map, therefore finds the topic in the other one
    // too.
    std::filesystem::copy_file(files / "Map.qdm", other);
    const QString otherPath = QString::fromStdString(other.string());
    const int books = OpenBooks();
    RVSomaPopHyperlink* popup = Open();
    ASSERT_NE(popup, nullptr);
    RVSomaHyperlink_edit& edit = *popup->linkEdit();
    edit.tabView()->setCurrentIndex(EditorTab::TopicTab);
    // The buttons carry the link types as their ids, so the choice is looked up by type.
    edit.mapChoice()->button(RVSomaPopHyperlink::OtherMap)->click();
    EXPECT_TRUE(edit.inOtherMap());
    EXPECT_EQ(edit.topicModel()->rowCount(), 0) << "no file chosen yet";

    // Two answers for one onOpenFile(): the map's own file is turned down with an alert, and the
    // second path is then taken.
    world.dialogs.paths = {QString::fromStdString((files / "Map.qdm").string()), otherPath};
    edit.onOpenFile();
    EXPECT_EQ(world.dialogs.alerts.size(), 1) << "the map's own file is refused, the panel stays";
    EXPECT_TRUE(world.dialogs.alerts.value(0).contains(QStringLiteral("already open")));
    EXPECT_EQ(edit.mapInput()->text(), otherPath);
    EXPECT_EQ(OpenBooks(), books) << "the other map goes back once listed";
    const QModelIndex wood = edit.topicModel()->index(0, 0);
    ASSERT_EQ(edit.topicModel()->rowCount(wood), 2);
    Pick(edit, ReferenceOf(birch));
    edit.okButton()->click();

    EXPECT_EQ(StoredType(), RVSomaPopHyperlink::OtherMap);
    // Unlike a topic of this map, the link needs both parts: the file's path here and the topic's
    // reference in the argument.
    EXPECT_EQ(StoredLink(), otherPath);
    EXPECT_EQ(Stored("ID_RV_HYPERLINK_ARG"), ReferenceOf(birch));
    EXPECT_EQ(popup->linkInfo()->link()->url(), otherPath + QStringLiteral(" - Birch"));
    popup->linkInfo()->btnEdit()->click();
    EXPECT_EQ(edit.selectedIndex(), EditorTab::TopicTab);
    EXPECT_TRUE(edit.inOtherMap());
    // Nothing of the first listing is left to rely on after storing: the file is read again and
    // the topic found by its reference, and the count below shows the book was closed once more.
    EXPECT_TRUE(edit.enableOKbtn()) << "the other map listed again, its topic picked";
    EXPECT_EQ(OpenBooks(), books);
}

TEST_F(HyperlinkEditorTest, TheFileTabRefusesTheMapsOwnFile)
{
    ASSERT_TRUE(SaveMapIn(files.Path()));
    const std::filesystem::path notes = files / "Notes.txt";
    PlvWriteFile(notes, {'n'});
    RVSomaPopHyperlink* popup = Open();
    ASSERT_NE(popup, nullptr);
    RVSomaHyperlink_edit& edit = *popup->linkEdit();
    edit.setSelectedIndex(EditorTab::FileTab);
    world.dialogs.paths = {QString::fromStdString((files / "Map.qdm").string()),
                           QString::fromStdString(notes.string())};
    edit.onOpenFile();
    // Fatal, because the next line reads the first alert by its index.
    ASSERT_EQ(world.dialogs.alerts.size(), 1);
    EXPECT_TRUE(world.dialogs.alerts[0].contains(QStringLiteral("attached to itself")));
    // The refused path leaves no trace in the input; the second answer replaces it within the same
    // call.
    EXPECT_EQ(edit.pathInput()->text(), QString::fromStdString(notes.string()));
    EXPECT_TRUE(popup->isVisible()) << "the alert is the pop-up's own";
}

TEST_F(HyperlinkEditorTest, TheEditorsHeightFollowsItsTab)
{
    RVSomaPopHyperlink* popup = Open();
    ASSERT_NE(popup, nullptr);
    RVSomaHyperlink_edit& edit = *popup->linkEdit();
    // Measured and not written as a number, because the height depends on fonts and style. The
    // last check compares with it again.
    const int web = edit.height();
    edit.tabView()->setCurrentIndex(EditorTab::EMailTab);
    const int mail = edit.height();
    EXPECT_GT(mail, web) << "the e-mail tab holds a table";
    EXPECT_EQ(edit.width(), RVSomaHyperlink_edit::kWidth);
    // The pop-up adds 10 pixels to its editor's height. The size hint has the new value at once,
    // while the window itself may take some turns to follow.
    EXPECT_EQ(popup->sizeHint().height(), mail + 10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup->height() == mail + 10; }, kOpenMillis)) << "the pop-up follows";
    edit.tabView()->setCurrentIndex(EditorTab::WebTab);
    // Switching back has to give exactly the first height, so no tab leaves its size behind.
    EXPECT_EQ(edit.height(), web);
}

}  // namespace

#include "RVSomaHyperlink_edit_test.moc"
