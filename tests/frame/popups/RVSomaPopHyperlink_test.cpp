// The hyperlink pop-up end to end over the real engine: Alder given a link through the
// link command, the pop-up opened as the engine's item-pane request opens it, what it
// shows, and where a click on the link leads, with the desktop's handlers recorded.

#include "frame/popups/RVSomaPopHyperlink.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrlQuery>

#include "app/application/RVDocumentController.h"
#include "app/bridge/FrameGuidUtil.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "engine/book/IPlvSheet.h"
#include "frame/popups/RVSomaHyperlink_info.h"
#include "frame/views/RVLinkTextField.h"
#include "params/PlvHostIds.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/frame/popups/support/ItemPopupTest.h"
#include "tests/support/PlvTempFolder.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

// Checks what a click on a topic's link leads to, from the command that stores the link to the URL
// handed to the desktop or the topic selected in the map. GiveLink puts the link on Alder, Open
// shows the pop-up for it, and Follow clicks the shown text and waits for the pop-up to close, so
// they run in that order. Results are read from the URLs that handler caught, the alerts in
// world.dialogs and the marker's selection. Tests with a table of cases clear the records they
// count before each case. The building of mail addresses is also checked alone, without a window.
constexpr uint64_t kLinkAxon = 0xD05D;
const QString kLinkKey = QStringLiteral("ID_AXON_FRAME_UPDATE_HYPERLINK");

// Takes the desktop's place and keeps each URL in order of arrival. Qt finds open by its name, so
// it must stay a slot taking one QUrl; Q_OBJECT in a .cpp file also needs the .moc include at the
// end.
class RecordingLinkHandler : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

class LinkPopupTest : public ItemPopupTest {
protected:
    // A URL whose scheme is not listed here would go to the real desktop instead of the recorder.
    static constexpr const char* kSchemes[] = {"http", "https", "mailto", "file"};

    void SetUp() override
    {
        ItemPopupTest::SetUp();
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &handler, "open");
    }
    // The registrations hold for the whole process while handler lives for one test, so each
    // scheme is handed back before the fixture goes.
    void TearDown() override
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    // Selects Alder alone and applies the link command to it; if the selection fails, && keeps the
    // command from being sent. The argument is set only when there is one, while an empty subject
    // or topic text is still passed. The result is taken before waiting for the drawing to stop,
    // so a pop-up opened next meets a settled map.
    bool GiveLink(uint32_t type, const QString& link, const QString& subject = QString(),
                  const QString& argument = QString(), const QString& topicText = QString()) const
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_HYPERLINK), false);
        set.SetUInt(0x7001, KWZ_PARAM_ULONG, type);
        set.SetString(0x7002, link.toStdWString().c_str());
        if (!argument.isEmpty())
            set.SetString(0x7003, argument.toStdWString().c_str());
        set.SetString(0x7006, topicText.toStdWString().c_str());
        set.SetUInt(0x7004, KWZ_PARAM_ULONG, 1);
        set.SetString(0x7005, subject.toStdWString().c_str());
        const bool given = SelectOnly(alder) && PortalManager::openAxonOnApply(kLinkAxon, view->windowID(), set) == 0;
        DrawingStops();
        return given;
    }
    // The base's template is named in full because this Open hides it.
    RVSomaPopHyperlink* Open() { return ItemPopupTest::Open<RVSomaPopHyperlink>(kLinkKey, alder); }
    // Clicks the shown link; the pop-up closes after following it.
    void Follow(RVSomaPopHyperlink& popup)
    {
        // The click goes to the middle of the text's own rectangle, not of the widget, which may
        // be wider than its text.
        RVLinkTextField* link = popup.linkInfo()->link();
        QTest::mouseClick(link, Qt::LeftButton, {}, link->attributeStringSize().center().toPoint());
        EXPECT_TRUE(WaitClosed());
    }

    RecordingLinkHandler handler;
    PlvTempFolder files;
};

TEST_F(LinkPopupTest, FollowsAWebAddress)
{
    ASSERT_TRUE(GiveLink(RVSomaPopHyperlink::Web, QStringLiteral("https://example.org/plan")));
    RVSomaPopHyperlink* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->linkInfo()->link()->url(), QStringLiteral("https://example.org/plan"));
    Follow(*popup);
    ASSERT_EQ(handler.opened.size(), 1);
    EXPECT_EQ(handler.opened[0], QUrl(QStringLiteral("https://example.org/plan")));
}

TEST_F(LinkPopupTest, AnEMailGoesOutWithItsSubjectEncoded)
{
    // Holds the characters that would break an unencoded query: & would end the subject at "Q" and
    // start a second field, and # would cut off the rest as a fragment.
    const QString subject = QStringLiteral("Q&A #3? see=this");
    ASSERT_TRUE(GiveLink(RVSomaPopHyperlink::EMail, QStringLiteral("mailto:ann@example.org"), subject));
    RVSomaPopHyperlink* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->linkInfo()->link()->url(), QStringLiteral("ann@example.org")) << "shown without mailto:";
    Follow(*popup);
    ASSERT_EQ(handler.opened.size(), 1);
    const QUrl mail = handler.opened[0];
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("ann@example.org"));
    const QUrlQuery fields(mail);
    EXPECT_EQ(fields.queryItems().size(), 1) << "the subject adds no field of its own";
    EXPECT_EQ(fields.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
    EXPECT_TRUE(mail.fragment().isEmpty());
}

TEST(LinkPopupMailtoTest, AddressesAreTakenLiterally)
{
    // %41 is the percent code for A, so the % itself has to be escaped for the address to decode
    // back to the same text. The empty subject must leave no query at all.
    const QUrl mail = RVSomaHyperlink_info::mailtoUrl(QStringLiteral("mailto:ann%41@example.org;bob"), QString());
    EXPECT_EQ(mail.path(QUrl::FullyDecoded), QStringLiteral("ann%41@example.org;bob")) << "not ann A";
    EXPECT_FALSE(mail.hasQuery());
}

TEST_F(LinkPopupTest, FilesAndFoldersOpenOnlyAsWhatTheyAre)
{
    const std::filesystem::path notes = files / "Notes.txt";
    PlvWriteFile(notes, {'n'});
    const QString notesPath = QString::fromStdString(notes.string());
    struct Case {
        const char* name;
        uint32_t type;
        QString link;
        bool opened;
        const char* alert;
    };
    // The folder link to Notes.txt fails although the path exists, because its kind no longer
    // matches. "./Notes.txt" fails although such a file is in the temporary folder, because an
    // unsaved map has no folder to start from.
    const Case cases[] = {
        {"a file", RVSomaPopHyperlink::File, notesPath, true, nullptr},
        {"a folder", RVSomaPopHyperlink::Folder, QString::fromStdString(files.Path().string()), true, nullptr},
        {"a folder link that is now a file", RVSomaPopHyperlink::Folder, notesPath, false, "folder"},
        {"a file that is gone", RVSomaPopHyperlink::File, notesPath + QStringLiteral(".old"), false, "path"},
        {"relative, in a map never saved", RVSomaPopHyperlink::File, QStringLiteral("./Notes.txt"), false, "path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler.opened.clear();
        world.dialogs.alerts.clear();
        ASSERT_TRUE(GiveLink(c.type, c.link));
        RVSomaPopHyperlink* popup = Open();
        ASSERT_NE(popup, nullptr);
        Follow(*popup);
        EXPECT_EQ(handler.opened.size(), c.opened ? 1 : 0);
        EXPECT_EQ(world.dialogs.alerts.size(), c.alert != nullptr ? 1 : 0);
    }
}

TEST_F(LinkPopupTest, ATopicOfThisMapIsSelected)
{
    // A topic is named by its sheet's GUID and its own, joined by a bar.
    const QString reference = FrameGuidUtil::NSStringFromGUID(marker->_GetSheet()->GetSheetUUID()) + QLatin1Char('|') +
                              FrameGuidUtil::NSStringFromGUID(birch->GetGUID());
    ASSERT_TRUE(GiveLink(RVSomaPopHyperlink::ThisMap, reference, QString(), reference, QStringLiteral("Birch")));
    RVSomaPopHyperlink* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Trimming matters when the sheet has no title: " - Birch" then becomes "- Birch".
    EXPECT_EQ(popup->linkInfo()->link()->url(), (view->sheet()->title() + QStringLiteral(" - Birch")).trimmed())
        << "the sheet's title and the topic's text";
    Follow(*popup);
    // GiveLink left Alder selected, so Birch can only come from following the link.
    EXPECT_EQ(marker->_GetRange()->_GetNeuron(), birch);
    EXPECT_TRUE(world.dialogs.alerts.isEmpty());
}

TEST_F(LinkPopupTest, AnotherMapIsOpenedAndItsTopicSelected)
{
    // Saving first gives the open map a path, which the absolute links name and "./Plan.qdm" is
    // resolved against.
    const std::filesystem::path planPath = files / "Plan.qdm";
    QString error;
    ASSERT_TRUE(Window()->documentX()->saveDocumentAsEx(QString::fromStdString(planPath.string()), error))
        << error.toStdString();
    const QString reference = FrameGuidUtil::NSStringFromGUID(marker->_GetSheet()->GetSheetUUID()) + QLatin1Char('|') +
                              FrameGuidUtil::NSStringFromGUID(birch->GetGUID());
    struct Case {
        const char* name;
        QString path;
        QString argument;
        CPlvNeuron* selected;
        int alerts;
    };
    // Alder is the topic GiveLink selects, so expecting it means the selection did not move:
    // either no topic was named or the map was not found, which also raises one alert.
    const Case cases[] = {
        {"with a topic", QString::fromStdString(planPath.string()), reference, birch, 0},
        {"relative, with a topic", QStringLiteral("./Plan.qdm"), reference, birch, 0},
        {"without a topic", QString::fromStdString(planPath.string()), QString(), alder, 0},
        {"a map that is gone", QString::fromStdString((files / "Gone.qdm").string()), reference, alder, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.dialogs.alerts.clear();
        ASSERT_TRUE(GiveLink(RVSomaPopHyperlink::OtherMap, c.path, QString(), c.argument, QStringLiteral("Birch")));
        RVSomaPopHyperlink* popup = Open();
        ASSERT_NE(popup, nullptr);
        Follow(*popup);
        // Waits for selection and alert count together, as they may follow the closing; the checks
        // after it then tell which of the two is off.
        PlvWaitUntil(
            [&] { return marker->_GetRange()->_GetNeuron() == c.selected && world.dialogs.alerts.size() == c.alerts; });
        EXPECT_EQ(marker->_GetRange()->_GetNeuron(), c.selected);
        EXPECT_EQ(world.dialogs.alerts.size(), c.alerts);
        EXPECT_EQ(world.controller->documents().size(), 1U) << "the open map is brought forward, not opened twice";
    }
}

TEST_F(LinkPopupTest, DeletingAsksThenRemovesTheLink)
{
    ASSERT_TRUE(GiveLink(RVSomaPopHyperlink::Web, QStringLiteral("https://example.org")));
    RVSomaPopHyperlink* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The answer has to be queued before the click, which brings up the question.
    world.dialogs.alertKeys = {Qt::Key_Return};
    popup->linkInfo()->btnDelete()->click();
    EXPECT_TRUE(WaitClosed());
    popup = Open();
    ASSERT_NE(popup, nullptr);
    // Opening again on the same topic shows the result: with the link removed, the pop-up starts
    // in its editing state.
    EXPECT_TRUE(popup->editing()) << "no link left to show";
}

}  // namespace

#include "RVSomaPopHyperlink_test.moc"
