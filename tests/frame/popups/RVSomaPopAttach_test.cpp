// The attachment pop-up end to end over the real engine: files attached through the
// pop-up's own open panel, rows shown, opened, saved elsewhere and deleted, with the
// desktop's handlers recorded and the panels answered by the test.

#include "frame/popups/RVSomaPopAttach.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QToolButton>

#include "frame/popups/RVSomaAttachResource.h"
#include "frame/views/RVLinkTextField.h"
#include "tests/frame/popups/support/ItemPopupTest.h"
#include "tests/support/PlvTempFolder.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

const QString kAttachKey = QStringLiteral("ID_AXON_ATTACHMENT_INSERT_RIBBON");

class RecordingHandler : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

class AttachPopupTest : public ItemPopupTest {
protected:
    void SetUp() override
    {
        ItemPopupTest::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &handler, "open");
    }
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QString MakeFile(const QString& name, const std::string& text) const
    {
        const std::filesystem::path path = files / name.toStdString();
        PlvWriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
        return QString::fromStdString(path.string());
    }
    // Opens the pop-up on Alder, which attaches the files first when it has none.
    RVSomaPopAttach* Open(const QStringList& chosen = {})
    {
        if (!chosen.isEmpty())
            world.dialogs.pathLists.push_back(chosen);
        return ItemPopupTest::Open<RVSomaPopAttach>(kAttachKey, alder);
    }
    static QStringList ShownNames(const RVSomaPopAttach& popup)
    {
        QStringList names;
        for (RVSomaAttachResource* row : popup.rows())
            if (!row->isHidden())
                names.append(row->link()->url());
        return names;
    }

    PlvTempFolder files;
    RecordingHandler handler;
};

TEST_F(AttachPopupTest, RowsStackFromTheTopAndDeletingOneShortensThePopup)
{
    RVSomaPopAttach* popup = Open({MakeFile("a.txt", "A"), MakeFile("b.txt", "B"), MakeFile("c.txt", "C")});
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(ShownNames(*popup), (QStringList{"a.txt", "b.txt", "c.txt"})) << "one command added all three";
    EXPECT_LT(popup->rows()[0]->y(), popup->rows()[1]->y());
    const double tall = popover->contentSize().height();

    world.dialogs.alertKeys = {Qt::Key_Return};
    popup->rows()[1]->btnDelete()->click();
    EXPECT_TRUE(popup->rows()[1]->isHidden()) << "hidden at once";
    const double shorter = tall - RVSomaAttachResource::kRowHeight;
    EXPECT_TRUE(QTest::qWaitFor([&] { return popover->contentSize().height() == shorter; }, kCloseMillis));
    EXPECT_EQ(ShownNames(*popup), (QStringList{"a.txt", "c.txt"}));

    // Refused, nothing goes and the pop-up stays.
    popup->rows()[0]->btnDelete()->click();
    PlvWaitQueuedCalls();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(ShownNames(*popup), (QStringList{"a.txt", "c.txt"}));

    world.dialogs.alertKeys = {Qt::Key_Return, Qt::Key_Return};
    popup->rows()[0]->btnDelete()->click();
    PlvWaitQueuedCalls();
    ASSERT_NE(popover, nullptr);
    popup->rows()[0]->btnDelete()->click();
    EXPECT_TRUE(WaitClosed()) << "the last one gone, the pop-up closes";
}

TEST_F(AttachPopupTest, AddingTwoFilesSendsOneCommand)
{
    RVSomaPopAttach* popup = Open({MakeFile("a.txt", "A")});
    ASSERT_NE(popup, nullptr);
    world.dialogs.pathLists.push_back({MakeFile("b.txt", "B"), MakeFile("c.txt", "C"), files.Path().c_str()});
    popup->addButton()->click();
    EXPECT_EQ(ShownNames(*popup), (QStringList{"a.txt", "b.txt", "c.txt"})) << "the folder left out";
    EXPECT_NE(popover, nullptr) << "its own panel does not close it";
    ASSERT_TRUE(Leave());
    Undo()->undo();
    PlvWaitUntil([&] { return Undo()->canRedo(); });
    RVSomaPopAttach* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ShownNames(*again), QStringList{"a.txt"}) << "both were one undo step";
    ASSERT_TRUE(Leave());
}

TEST_F(AttachPopupTest, OpensAndSavesACopyOfTheAttachedFile)
{
    RVSomaPopAttach* popup = Open({MakeFile("plan.txt", "first plan")});
    ASSERT_NE(popup, nullptr);
    RVLinkTextField* link = popup->rows()[0]->link();
    QTest::mouseClick(link, Qt::LeftButton, {}, link->attributeStringSize().center().toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.opened.size() == 1; }, kOpenMillis));
    EXPECT_EQ(PlvReadText(handler.opened[0].toLocalFile().toStdString()), "first plan");

    // Saved over an older file, which the copy replaces whole.
    const QString target = MakeFile("kept.txt", "older and longer text");
    world.dialogs.paths.push_back(target);
    popup->rows()[0]->btnSaveAs()->click();
    EXPECT_EQ(world.dialogs.suggestions.back(), QStringLiteral("plan.txt"));
    EXPECT_EQ(PlvReadText(target.toStdString()), "first plan");
    EXPECT_NE(popover, nullptr);
    ASSERT_TRUE(Leave());
}

// An attached file is kept without its execute bit, so only its type tells a program:
// a script or a program's archive asks before the desktop gets it, a note opens at once.
TEST_F(AttachPopupTest, AnAttachedProgramAsksBeforeItOpens)
{
    ASSERT_NE(Open({MakeFile("setup.sh", "#!/bin/sh\necho hello\n"), MakeFile("tool.jar", std::string("PK\x03\x04", 4)),
                    MakeFile("plan.txt", "a plan")}),
              nullptr);
    // Clicks the row's link in the pop-up, opened again where a question closed it.
    const auto clickLink = [&](int row) {
        RVSomaPopAttach* popup = popover != nullptr ? qobject_cast<RVSomaPopAttach*>(popover->contentView()) : Open();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(ShownNames(*popup), (QStringList{"setup.sh", "tool.jar", "plan.txt"}));
        RVLinkTextField* link = popup->rows()[static_cast<size_t>(row)]->link();
        QTest::mouseClick(link, Qt::LeftButton, {}, link->attributeStringSize().center().toPoint());
        PlvWaitQueuedCalls();
    };
    const struct {
        const char* name;
        int row;
        bool asks;
    } cases[] = {{"a script", 0, true}, {"a program's archive", 1, true}, {"a note", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        handler.opened.clear();
        world.dialogs.alerts.clear();
        clickLink(c.row);
        EXPECT_EQ(world.dialogs.alerts.size(), c.asks ? 1 : 0);
        EXPECT_EQ(handler.opened.size(), c.asks ? 0 : 1) << "dismissed: nothing is handed over";
    }
    handler.opened.clear();
    world.dialogs.alertKeys = {Qt::Key_Return};
    clickLink(0);
    ASSERT_EQ(handler.opened.size(), 1) << "confirmed";
    EXPECT_EQ(PlvReadText(handler.opened[0].toLocalFile().toStdString()), "#!/bin/sh\necho hello\n");

    // On a desktop the question takes the focus and the pop-up closes under it: the click
    // that asked must not reach the closed pop-up's link again.
    handler.opened.clear();
    world.dialogs.alerts.clear();
    world.dialogs.whenShown = [&] { EXPECT_TRUE(Leave()); };
    clickLink(1);
    world.dialogs.whenShown = nullptr;
    EXPECT_EQ(world.dialogs.alerts.size(), 1);
    EXPECT_EQ(popover, nullptr);
    EXPECT_TRUE(handler.opened.isEmpty()) << "dismissed";
}

TEST_F(AttachPopupTest, CancellingThePanelOnATopicWithoutAttachmentsOpensNothing)
{
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(ShownPopover(), nullptr);
}

}  // namespace

#include "RVSomaPopAttach_test.moc"
