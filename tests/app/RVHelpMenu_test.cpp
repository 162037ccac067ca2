// The Help menu's ways out of the map: the introduction map opens as a copy to try out,
// and the web pages open the addresses the window texts name, or are greyed out without
// one.
#include "app/document/RVHelpMenu.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include "app/core/Config.h"
#include "app/document/RVDocument.h"
#include "app/document/RVHelpPages.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingUrlHandler.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// The Help menu is tested from two ends. One test writes its own window texts, loads them through
// a Config and calls gotoUrl directly, comparing the addresses a recording handler received. The
// other starts the whole application, finds the items by their exact titles, ampersands included,
// and checks which are enabled and what the introduction item opens. The lookup gives null when no
// title matches, so callers assert before using an item.
QAction* HelpItem(RVDocument& document, const QString& text)
{
    for (QAction* menu : document.frameController()->window()->menuBar()->actions())
        if (menu->menu() != nullptr && menu->text() == QStringLiteral("&Help"))
            for (QAction* item : menu->menu()->actions())
                if (item->text() == text)
                    return item;
    return nullptr;
}

TEST(RVHelpMenuTest, ThePagesOpenTheAddressesTheWindowTextsName)
{
    PlvTempFolder folder;
    const QString strings = QString::fromStdString(folder.Path().string());
    QFile frame(strings + "/frame.strings");
    ASSERT_TRUE(frame.open(QIODevice::WriteOnly));
    frame.write(
        "\"RVMENU_HELP_URL_SUPPORT\" = \"https://help.example.invalid/support\";\n"
        "\"RVMENU_HELP_URL_VISITURL\" = \"www.example.invalid\";\n");
    // QFile buffers its writes, so the file is closed before the Config is made from this folder;
    // otherwise the texts might not be on disk yet.
    frame.close();
    Config config(Config::Places{strings, strings, strings, strings});
    RecordingUrlHandler handler;

    const struct {
        int tag;
        const char* opened;
    } cases[] = {
        {RVHelpPages::kSupportPage, "https://help.example.invalid/support"},
        {RVHelpPages::kWebSite, "http://www.example.invalid"},
        {0, nullptr},
        {3, nullptr},
    };
    for (const auto& row : cases) {
        // Emptied for each row, so that a count of one can only come from this row's call.
        handler.opened.clear();
        RVHelpPages::gotoUrl(row.tag);
        if (row.opened == nullptr) {
            EXPECT_TRUE(handler.opened.isEmpty()) << row.tag;
            continue;
        }
        ASSERT_EQ(handler.opened.size(), 1) << row.tag;
        EXPECT_EQ(handler.opened[0], QUrl(QString::fromLatin1(row.opened))) << row.tag;
    }
}

TEST(RVHelpMenuTest, TheMenuOpensTheIntroductionMapAndGreysOutPagesWithoutAnAddress)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    for (const char* page : {"&Support", "&Visit the Web Site"}) {
        QAction* item = HelpItem(*document, QString::fromLatin1(page));
        ASSERT_NE(item, nullptr) << page;
        EXPECT_FALSE(item->isEnabled()) << page << ": the shipped texts name no address";
    }

    QAction* intro = HelpItem(*document, QStringLiteral("&Introduction Map"));
    ASSERT_NE(intro, nullptr);
    intro->trigger();
    // The empty document made at the start stays open beside the introduction, which makes two,
    // with the newest last.
    ASSERT_EQ(world.controller->documents().size(), 2);
    const RVDocument* opened = world.controller->documents().back();
    EXPECT_TRUE(opened->isNewDocument()) << "a copy to try out, saved where the user says";
    EXPECT_EQ(opened->title(), QStringLiteral("Introduction"));
    EXPECT_TRUE(world.dialogs.errors.isEmpty());
}

}  // namespace
