// A text file imported into a new book and a book exported as text, through the real
// engine's text filter and the host's text-window messages, as the open and export
// commands run them; the windows answer as a user who clicks OK, or Cancel.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <optional>

#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/services/PlvTextWindowService.h"
#include "params/PlvHostIds.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/BookTopicTitles.h"

namespace {

// The number of windows answered so far, held in a function-local static and handed out by
// reference, so the two click functions can add to it and TextWindows can reset it. It carries
// over between tests run in one process.
int& Windows()
{
    static int shown = 0;
    return shown;
}

// Hands the settings back unchanged, so the import or export goes on with what it proposed.
std::optional<QString> ClickOK(const QString& settings, const QString&, bool)
{
    ++Windows();
    return settings;
}

// The empty optional is the Cancel answer. The window is counted all the same, so a test can tell
// a cancelled window from one that was not asked.
std::optional<QString> ClickCancel(const QString&, const QString&, bool)
{
    ++Windows();
    return std::nullopt;
}

// Keeps the given answer installed for one scope. Declared after the AppWorld in each test, it is
// destroyed first, so the answer is taken out while the world still stands.
struct TextWindows {
    explicit TextWindows(PlvTextWindowService::Proc proc)
    {
        Windows() = 0;
        PlvTextWindowService::install(proc);
    }
    ~TextWindows() { PlvTextWindowService::install(nullptr); }
};

// A text file of the bytes at the world's path of the name.
QString TextFile(const AppWorld& world, const char* name, const char* bytes)
{
    const QString path = world.PathOf(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// The request carries the path in, and the same dataset brings the answer back: the caller reads
// OpenedBookID from it after the call.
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
    const QString source = TextFile(world, "plan.txt", "Plan\n\tFirst step\n\tSecond step\n");

    TextWindows ok(&ClickOK);
    MindDataset opened = Opening(source);
    ASSERT_FALSE(PlvFailed(PortalManager::openNotifyPortal(PLVNOTIFY_OPEN_BOOK, opened)));
    EXPECT_EQ(Windows(), 1) << "the import window was asked";
    const uint64_t book = opened.getUInt(QStringLiteral("OpenedBookID"));
    const QStringList titles = BookTopicTitles(book);
    EXPECT_TRUE(titles.contains(QStringLiteral("First step")) && titles.contains(QStringLiteral("Second step")))
        << titles.join(QStringLiteral(" | ")).toStdString();

    const QString target = world.PathOf(QStringLiteral("exported.txt"));
    MindDataset saving;
    saving.setUInt(QStringLiteral("OpenedBookID"), book);
    saving.setString(QStringLiteral("DocumentBookPath"), target);
    saving.setBool(QStringLiteral("DocumentForceSave"), true);
    EXPECT_EQ(PortalManager::openNotifyPortal(PLVNOTIFY_SAVE_BOOK, saving), 0);
    // The count runs on from the import under the same TextWindows: 1 for the import and 1 for the
    // export make 2.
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
    const QString source = TextFile(world, "plan.txt", "Plan\n\tStep\n");

    TextWindows cancel(&ClickCancel);
    MindDataset opened = Opening(source);
    EXPECT_TRUE(PlvFailed(PortalManager::openNotifyPortal(PLVNOTIFY_OPEN_BOOK, opened)));
    // One window counted shows that the open got as far as asking before it failed.
    EXPECT_EQ(Windows(), 1);
    EXPECT_FALSE(opened.contains(QStringLiteral("OpenBookID")));
}

}  // namespace
