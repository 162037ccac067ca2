// What the user copied in another program, pasted into a map through the engine's paste
// command: the engine asks the host's clipboard callbacks and the text becomes a topic.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <QVariantMap>

#include "app/bridge/MindDataset.h"
#include "app/bridge/PortalManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/app/support/NewMapWindow.h"

namespace {

QStringList TopicTitles(RVDocument& document)
{
    MindDataset dataset = document.getNewParam();
    if (PortalManager::openNotifyPortal(0x22005, dataset) != 0 ||
        PortalManager::openNotifyPortal(0x22038, dataset) != 0)
        return {QStringLiteral("(no list)")};
    QStringList titles;
    const QVariantList sheets = dataset.getArray(QStringLiteral("GetBookTopicListTopicList"));
    for (const QVariant& topic : sheets.value(0).toMap().value(QStringLiteral("TOPICS")).toList())
        titles.append(topic.toMap().value(QStringLiteral("NAME")).toString().trimmed());
    return titles;
}

TEST(PasteFromOtherProgramTest, CopiedTextBecomesATopicOfTheMap)
{
    NewMapWindow map;
    ASSERT_NE(map.windowID, 0u);
    const QStringList before = TopicTitles(*map.document);
    // Another program's copy: plain text without the application's own mark.
    auto* copied = new QMimeData;
    copied->setText(QStringLiteral("Copied elsewhere"));
    QGuiApplication::clipboard()->setMimeData(copied);
    QCoreApplication::processEvents();

    PortalManager::openAxonPortal(PLVAXON_EDIT_PASTE, map.windowID, 0, 0);
    const QStringList after = TopicTitles(*map.document);
    EXPECT_EQ(after.size(), before.size() + 1) << after.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("Copied elsewhere"))) << after.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
