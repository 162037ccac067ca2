// The desktop's entry for the program and the file types it names, checked by the
// desktop's own tools.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <filesystem>

#include "tests/support/PlvTempFolder.h"

namespace {

// Runs a tool to its end; its status, or -1 when it could not run.
int RunTool(const QString& tool, const QStringList& arguments, QString* output = nullptr)
{
    // The process is local, so a tool still running after the timeout is ended when the function
    // returns.
    QProcess process;
    process.start(tool, arguments);
    // Returns false after 60 seconds and also when the tool could not be started, so both cases
    // end in -1.
    if (!process.waitForFinished(60000))
        return -1;
    // All of the standard output comes first and then all of the error output, not in the order
    // the tool wrote them.
    if (output != nullptr)
        *output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    // After a crash the exit code means nothing, so it is not passed on.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(DesktopTest, TheMimeDatabaseMapsBothExtensionsToTheirTypes)
{
    const QString tool = QStandardPaths::findExecutable("update-mime-database");
    if (tool.isEmpty()) {
        GTEST_SKIP() << "update-mime-database is not installed (scripts/install-deps installs it)";
    }
    PlvTempFolder folder;
    // The tool reads the sources from the packages subfolder of the folder it is given and writes
    // its results beside that subfolder. Working in a temporary copy keeps those results out of
    // the source tree.
    std::filesystem::create_directories(folder / "packages");
    std::filesystem::copy_file(PlvSourceTree() / "resources/desktop/ploravine-mime.xml",
                               folder / "packages/ploravine-mime.xml");
    ASSERT_EQ(RunTool(tool, {QString::fromStdString(folder.Path().string())}), 0);
    const std::string globs = PlvReadText(folder / "globs2");
    // The newline belongs to the pattern: without it, "*.qdm" would also be found at the start of
    // "*.qdmt".
    EXPECT_NE(globs.find("application/x-ploravine-map:*.qdm\n"), std::string::npos) << globs;
    EXPECT_NE(globs.find("application/x-ploravine-template:*.qdmt\n"), std::string::npos) << globs;
    const std::string parents = PlvReadText(folder / "subclasses");
    EXPECT_NE(parents.find("application/x-ploravine-map application/zip"), std::string::npos) << parents;
}

TEST(DesktopTest, TheDesktopEntryIsValid)
{
    const QString tool = QStandardPaths::findExecutable("desktop-file-validate");
    if (tool.isEmpty()) {
        GTEST_SKIP() << "desktop-file-validate is not installed (scripts/install-deps installs it)";
    }
    QString output;
    EXPECT_EQ(
        RunTool(tool, {QString::fromStdString((PlvSourceTree() / "resources/desktop/ploravine.desktop").string())},
                &output),
        0)
        << output.toStdString();
    // The validator can print warnings or hints and still exit with 0, so the status alone is not
    // enough.
    EXPECT_TRUE(output.isEmpty()) << output.toStdString();
}

// The desktop finds the icon the entry names in the icon theme's 256-pixel folder.
TEST(DesktopTest, TheIconTheEntryNamesIsAPictureOfTheInstalledSize)
{
    const std::string entry = PlvReadText(PlvSourceTree() / "resources/desktop/ploravine.desktop");
    // With the multiline option ^ and $ match at each line, so the key is found anywhere in the
    // entry and the capture ends with its line.
    const QRegularExpressionMatch icon =
        QRegularExpression(QStringLiteral("^Icon=(.+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromStdString(entry));
    ASSERT_TRUE(icon.hasMatch());
    // The entry names the icon without an extension, so it is added here. A missing or unreadable
    // picture loads as a null image of size 0 by 0 and fails the size check.
    const QImage picture(QString::fromStdString((PlvSourceTree() / "resources/desktop").string()) + "/" +
                         icon.captured(1) + ".png");
    EXPECT_EQ(picture.size(), QSize(256, 256));
    EXPECT_TRUE(picture.hasAlphaChannel());
}

}  // namespace
