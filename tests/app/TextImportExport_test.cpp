// A text file imported into a new book and a book exported as text, through the real
// engine's text filter and the host's text-window messages, as the open and export
// commands run them; the windows answer as a user who clicks OK, or Cancel.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "frame/panels/PlvTextWindowService.h"
#include "tests/app/support/AppWorld.h"

namespace {

int& Windows()
{
    static int shown = 0;
    return shown;
}

std::optional<QString> ClickOK(const QString& settings, const QString&, bool)
{
    ++Windows();
    return settings;
}

std::optional<QString> ClickCancel(const QString&, const QString&, bool)
{
    ++Windows();
    return std::nullopt;
}

struct TextWindows {
    explicit TextWindows(PlvTextWindowService::Proc proc)
    {
        Windows() = 0;
        PlvTextWindowService::install(proc);
    }
    ~TextWindows() { PlvTextWindowService::install(nullptr); }
};

// The titles of the first sheet's topics, in the list's order.
QStringList TopicTitles(uint64_t book)
{
    MindDataset dataset;
    dataset.setUInt(QStringLiteral("OpenedBookID"), book);
    if (PortalManager::openNotifyPortal(0x22005, dataset) != 0 ||
        PortalManager::openNotifyPortal(0x22038, dataset) != 0)
        return {QStringLiteral("(no list)")};
    QStringList titles;
    const QVariantList sheets = dataset.getArray(QStringLiteral("GetBookTopicListTopicList"));
    for (const QVariant& topic : sheets.value(0).toMap().value(QStringLiteral("TOPICS")).toList())
        titles.append(topic.toMap().value(QStringLiteral("NAME")).toString().trimmed());
    return titles;
}

MindDataset Opening(const QString& path)
{
    MindDataset dataset(0x2003);
    dataset.setString(QStringLiteral("OpenBookPath"), path);
    return dataset;
}

TEST(TextImportExportTest, ATextFileBecomesABookAndTheBookBecomesTextAgain)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    const QString source = world.PathOf(QStringLiteral("plan.txt"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Plan\n\tFirst step\n\tSecond step\n");
    file.close();

    TextWindows ok(&ClickOK);
    MindDataset opened = Opening(source);
    ASSERT_FALSE(PlvFailed(PortalManager::openNotifyPortal(0x22003, opened)));
    EXPECT_EQ(Windows(), 1) << "the import window was asked";
    const uint64_t book = opened.getUInt(QStringLiteral("OpenedBookID"));
    const QStringList titles = TopicTitles(book);
    EXPECT_TRUE(titles.contains(QStringLiteral("First step")) && titles.contains(QStringLiteral("Second step")))
        << titles.join(QStringLiteral(" | ")).toStdString();

    const QString target = world.PathOf(QStringLiteral("exported.txt"));
    MindDataset saving;
    saving.setUInt(QStringLiteral("OpenedBookID"), book);
    saving.setString(QStringLiteral("DocumentBookPath"), target);
    saving.setBool(QStringLiteral("DocumentForceSave"), true);
    EXPECT_EQ(PortalManager::openNotifyPortal(0x2201A, saving), 0);
    EXPECT_EQ(Windows(), 2) << "the export window was asked";
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("First step")) && text.contains(QStringLiteral("Second step")))
        << text.toStdString();
}

TEST(TextImportExportTest, ACancelledImportWindowOpensNoBook)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    const QString source = world.PathOf(QStringLiteral("plan.txt"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Plan\n\tStep\n");
    file.close();

    TextWindows cancel(&ClickCancel);
    MindDataset opened = Opening(source);
    EXPECT_TRUE(PlvFailed(PortalManager::openNotifyPortal(0x22003, opened)));
    EXPECT_EQ(Windows(), 1);
    EXPECT_FALSE(opened.contains(QStringLiteral("OpenBookID")));
}

}  // namespace
