// A file chooser names each file it lists by the entry of its own filter that lists the
// file's extension, not by what the system's type database takes the extension for.
#include "platform/ui/PlvFilterFileTypes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/ui/PlvDialogRunner.h"

namespace {

// Entries are separated by two semicolons, and the text ahead of the parentheses is the name a
// file should be listed under.
const QString kOpenFilter =
    QStringLiteral("Maps (*.qdm *.qdmt);;Maps of other programs (*.mmap *.xmind *.mm *.txt);;All files (*)");

// Creates an empty file, closed when the QFile goes out of scope, and returns its path. EXPECT is
// used because a fatal assertion cannot stand in a function that returns a value.
QString Made(const QTemporaryDir& folder, const QString& name)
{
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
}

TEST(PlvFilterFileTypes, NamesEachFileByTheFilterEntryThatListsIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A folder whose name ends like a map's, to show that the extension counts for files only.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.mm")));
    const QString folderNamedLikeAMap = QDir(folder.path()).filePath(QStringLiteral("folder.mm"));
    const QString unlisted = Made(folder, QStringLiteral("notes.pdf"));
    struct Row {
        const char* name;
        QString filter;
        QString path;
        QString kind;
    };
    // The PDF matches only the entry for all files, and that entry must not lend it its name. For
    // it and for the folder the expected kind is asked of Qt's own icon provider, since that
    // wording varies with the system.
    const Row rows[] = {
        {"FirstEntry", kOpenFilter, Made(folder, QStringLiteral("a.qdm")), QStringLiteral("Maps")},
        {"ExtensionInCapitals", kOpenFilter, Made(folder, QStringLiteral("b.QDMT")), QStringLiteral("Maps")},
        {"LaterEntry", kOpenFilter, Made(folder, QStringLiteral("help.mm")), QStringLiteral("Maps of other programs")},
        {"OneKind", QStringLiteral("FreeMind Map (*.mm)"), Made(folder, QStringLiteral("c.mm")),
         QStringLiteral("FreeMind Map")},
        {"UnlistedKeepsTheSystemsName", kOpenFilter, unlisted, QFileIconProvider().type(QFileInfo(unlisted))},
        {"FolderIsNoMap", QStringLiteral("FreeMind Map (*.mm)"), folderNamedLikeAMap,
         QFileIconProvider().type(QFileInfo(folderNamedLikeAMap))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PlvFilterFileTypes(row.filter).type(QFileInfo(row.path)), row.kind);
    }
}

// The chooser the runner shows lists a FreeMind map as what it is opened as.
TEST(PlvFilterFileTypes, TheRunnersChooserListsAFileByItsKind)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString map = Made(folder, QStringLiteral("help.mm"));
    QString listedAs;
    QTimer poll;
    const QDeadlineTimer deadline(60000);
    // OpenFileName blocks until its chooser closes, so the chooser has to be watched and closed
    // from a timer started beforehand.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        auto* model = dialog->findChild<QFileSystemModel*>();
        if (model == nullptr)
            return;
        // The model lists the map only after the chooser has moved to its folder. The comparison
        // keeps later ticks from setting the folder again.
        if (dialog->directory() != QDir(folder.path()))
            dialog->setDirectory(folder.path());
        // Column 2 of a QFileSystemModel is the file's type. It may still be empty while the
        // folder loads, and then the next tick looks again.
        const QModelIndex type = model->index(map, 2);
        listedAs = type.isValid() ? type.data().toString() : QString();
        // Rejecting the dialog lets OpenFileName return, with an empty name. Past the deadline it
        // is closed as well, so the test fails on the empty kind and does not hang.
        if (!listedAs.isEmpty() || deadline.hasExpired())
            dialog->reject();
    });
    poll.start(20);
    PlvDialogRunner runner;
    EXPECT_TRUE(
        runner.OpenFileName(nullptr, QStringLiteral("Import"), QStringLiteral("FreeMind Map (*.mm)")).isEmpty());
    EXPECT_EQ(listedAs, QStringLiteral("FreeMind Map"));
}

}  // namespace
