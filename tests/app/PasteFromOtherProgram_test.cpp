// What the user copied in another program, pasted into a map through the engine's paste
// command: the engine asks the host's clipboard callbacks and the text becomes a topic.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

#include "app/bridge/PortalManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/app/support/BookTopicTitles.h"
#include "tests/app/support/NewMapWindow.h"

namespace {

TEST(PasteFromOtherProgramTest, CopiedTextBecomesATopicOfTheMap)
{
    NewMapWindow map;
    ASSERT_NE(map.windowID, 0u);
    const QStringList before = BookTopicTitles(map.document->bookID());
    // Another program's copy: plain text without the application's own mark.
    auto* copied = new QMimeData;
    copied->setText(QStringLiteral("Copied elsewhere"));
    QGuiApplication::clipboard()->setMimeData(copied);
    QCoreApplication::processEvents();

    PortalManager::openAxonPortal(PLVAXON_EDIT_PASTE, map.windowID, 0, 0);
    const QStringList after = BookTopicTitles(map.document->bookID());
    EXPECT_EQ(after.size(), before.size() + 1) << after.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("Copied elsewhere"))) << after.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
