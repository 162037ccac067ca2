// A stored media path: backslashes first become "/", then "${Contents}" the content
// folder, so a stored Windows-style path under the bundle names the bundle's file. The
// user's media lists live in the user's application folder, never in the folder the
// process runs in nor beside the program.
#include "frame/media/RVMediaPath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <filesystem>
#include <functional>

#include "app/core/Config.h"
#include "frame/media/RVMBackgroundViewController.h"
#include "frame/media/RVMClipArtViewController.h"
#include "frame/media/RVMediaListFile.h"
#include "tests/app/support/AppWorld.h"
#include "tests/frame/media/support/BrowserLists.h"
#include "tests/support/PlvTempFolder.h"

namespace {

TEST(RVMediaPath, BackslashesBecomeSlashesBeforeTheContentFolderIsPutIn)
{
    const QString contents = QStringLiteral("/opt/pv/Contents");
    struct Case {
        const char* stored;
        const char* resolved;
    } cases[] = {
        {"${Contents}\\ClipArt\\cat.png", "/opt/pv/Contents/ClipArt/cat.png"},
        {"${Contents}/Background/paper.png", "/opt/pv/Contents/Background/paper.png"},
        {"/home/u/a\\b.png", "/home/u/a/b.png"},
        {"/home/u/plain.png", "/home/u/plain.png"},
        {"${Contents}${Contents}", "/opt/pv/Contents/opt/pv/Contents"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RVMediaPath::resolve(QString::fromUtf8(c.stored), contents), QString::fromUtf8(c.resolved))
            << c.stored;
    EXPECT_EQ(RVMediaPath::resolve(QStringLiteral("C:\\x\\${Contents}"), QStringLiteral("D:\\y")), "C:/x/D:\\y")
        << "the content folder goes in as it is";
}

}  // namespace

namespace {

// The names of the files in the folder.
std::string Names(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')).toStdString();
}

// A tab's first start writes its list from the shipped one; the next start reads it back.
// The process runs in a folder of its own, so that a list written relative to where it
// runs shows there.
TEST(RVMediaListPlace, ATabsFirstListGoesToTheUsersFolderAndReadsBack)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    const QString folder = Config::getConfig()->applicationDirectory();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(folder.toStdString(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    const QString program = Config::getConfig()->appFolder();
    const std::string besideProgram = Names(program);
    PlvTempFolder running;
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(running.Path());
    struct Case {
        const char* name;
        std::function<QVariantList()> firstStart;
    } cases[] = {
        {"Background.plist", [] { return RVMBackgroundViewController().backgroundList(); }},
        {"ClipArts.plist", [] { return RVMClipArtViewController().clipArtList(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveBrowserLists();
        const QVariantList written = c.firstStart();
        ASSERT_FALSE(written.isEmpty()) << "made from the shipped list";
        const QString path = QDir(folder).filePath(QString::fromLatin1(c.name));
        EXPECT_EQ(RVMediaListFile(path).load().entries, written) << "read back from the user's folder";
        EXPECT_EQ(Names(QString::fromStdString(running.Path().string())), "") << "nothing where it runs";
        EXPECT_EQ(Names(program), besideProgram) << "nothing beside the program";
    }
    RemoveBrowserLists();
    std::filesystem::current_path(started);
}

}  // namespace
