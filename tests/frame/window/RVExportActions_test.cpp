// Import and export from a map window over the real engine: the scripted dialogs choose
// the files, which are read back with the picture libraries and the engine.
#include "frame/window/RVExportActions.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProgressDialog>
#include <QTimer>

#include "app/core/Config.h"
#include "app/core/RVEngineState.h"
#include "app/document/RVDocument.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVTabviewItem.h"
#include "frame/window/RVSheetTabs.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/filters/mindmanager/support/MindManagerPackages.h"
#include "tests/filters/support/PackageParts.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/frame/support/TitleTopic.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

// Drives the export and import actions on a live document, with the dialogs replaced by a script:
// paths are queued beforehand, and suggestions, alerts and errors are collected for checking.
// Files written are read back by means other than the exporter, namely libtiff, Qt's image reader,
// raw bytes and, for imports, the engine's own text export. Tests that need several sheets add
// them first and let them settle, because the pictures are compared by size. A page record keeps
// zeros for tags its file lacks.
struct TiffPage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t compression = 0;
};

// Opening a TIFF already loads its first directory, so the loop reads before it advances; testing
// first would lose page one. An unopenable file gives an empty list, which the callers' page count
// check catches.
std::vector<TiffPage> ReadTiffPages(const QString& path)
{
    std::vector<TiffPage> pages;
    TIFF* file = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (file == nullptr)
        return pages;
    do {
        TiffPage page;
        // The tag call is variadic and writes through the pointer unchecked, so the field widths
        // must match the tags: 32 bits for the two sizes, 16 for the compression.
        TIFFGetField(file, TIFFTAG_IMAGEWIDTH, &page.width);
        TIFFGetField(file, TIFFTAG_IMAGELENGTH, &page.height);
        TIFFGetField(file, TIFFTAG_COMPRESSION, &page.compression);
        pages.push_back(page);
    } while (TIFFReadDirectory(file) != 0);
    TIFFClose(file);
    return pages;
}

// Detects the format from the bytes and ignores the suffix, so a PNG saved under a .jpg name is
// reported as png.
QByteArray FormatOf(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(RVExportActionsTagsTest, TheTagPicksTheImportTypeAndPutsTheExportTypeFirst)
{
    EXPECT_EQ(RVExportActions::importExtension(0), "mmap");
    EXPECT_EQ(RVExportActions::importExtension(3), "txt");
    // Tags past either end of the import types give an empty extension.
    EXPECT_EQ(RVExportActions::importExtension(4), "");
    EXPECT_EQ(RVExportActions::importExtension(-1), "");
    // The tag's extension moves to the front and the rest keep their order: tag 5 takes tiff from
    // the end and leaves png, jpg, jpeg, bmp, gif behind it. Tags 0 and 9 leave png first.
    const struct {
        int64_t tag;
        QStringList order;
    } cases[] = {
        {5, {"tiff", "png", "jpg", "jpeg", "bmp", "gif"}},
        {2, {"jpg", "png", "jpeg", "bmp", "gif", "tiff"}},
        {0, {"png", "jpg", "jpeg", "bmp", "gif", "tiff"}},
        {9, {"png", "jpg", "jpeg", "bmp", "gif", "tiff"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RVExportActions::imageExtensions(c.tag), c.order) << "tag " << c.tag;
}

class RVExportActionsTest : public MapWindowTest {
protected:
    // A second sheet takes the default theme without asking, as the preference allows.
    void SetUp() override
    {
        MapWindowTest::SetUp();
        // A fatal failure in the base setup only returns from that function, so it has to be
        // checked here before the fixture is used further.
        ASSERT_FALSE(HasFatalFailure());
        Config::getConfig()->engineState(QStringLiteral("kC_PREFERENCE_THEME_TYPE"))->setIntValue(1);
    }
    RVDocument& Document() const { return *view->frameController()->documentX(); }
    QString Target(const QString& name) const { return world.PathOf(name); }
};

TEST_F(RVExportActionsTest, TiffWritesEverySheetAsAnLzwPageOfItsOwnSize)
{
    ASSERT_TRUE(view->frameController()->sheetTabs().onAddNewMap());
    // The new sheet's size stands once its formatting has run.
    static_cast<void>(KeepsStill([&] {
        std::vector<QSize> shown;
        // A sheet that cannot be drawn yet counts as an empty size, so sampling goes on instead of
        // failing. The outcome is dropped because the assertions below judge the sizes.
        for (const auto& item : view->frameController()->tabItems())
            shown.push_back(RVExportActions::sheetPicture(*item->sheetView()).value_or(QImage()).size());
        return shown;
    }));
    // Taken before the export and in tab order, so that page i can be compared with sheet i.
    std::vector<QSize> sizes;
    for (const auto& item : view->frameController()->tabItems()) {
        const std::optional<QImage> picture = RVExportActions::sheetPicture(*item->sheetView());
        ASSERT_TRUE(picture.has_value());
        sizes.push_back(picture->size());
    }
    ASSERT_EQ(sizes.size(), 2U);
    world.dialogs.paths = {Target(QStringLiteral("book.tiff"))};

    ASSERT_TRUE(RVExportActions::exportImage(Document(), 5));

    // Tag 5 puts tiff first among the types, and the suggested name takes its suffix from there.
    EXPECT_TRUE(world.dialogs.suggestions.value(0).endsWith(QLatin1String(".tiff")));
    const std::vector<TiffPage> pages = ReadTiffPages(Target(QStringLiteral("book.tiff")));
    ASSERT_EQ(pages.size(), 2U);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(QSize(static_cast<int>(pages[i].width), static_cast<int>(pages[i].height)), sizes[i]) << i;
        EXPECT_EQ(pages[i].compression, COMPRESSION_LZW);
    }
    EXPECT_TRUE(world.dialogs.alerts.isEmpty());
}

// The dialog's event-loop turns are rationed; the one after it is first shown must still
// come, or a quick export could not be cancelled at all.
TEST_F(RVExportActionsTest, CancellingTheTiffProgressLeavesNoFile)
{
    // With the fixture's own sheet this makes three, so that pages remain to be written when the
    // dialog is cancelled.
    for (int added = 0; added < 2; ++added)
        ASSERT_TRUE(view->frameController()->sheetTabs().onAddNewMap());
    PlvWaitUntil([&] { return view->frameController()->tabItems().size() == 3U; });
    ASSERT_EQ(view->frameController()->tabItems().size(), 3U);
    int cancelled = 0;
    QTimer clicker;
    // A zero interval fires on each turn of the event loop, including the turns the export runs
    // itself, so the dialog is caught as soon as one comes while it is visible.
    clicker.setInterval(0);
    QObject::connect(&clicker, &QTimer::timeout, [&cancelled] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(window); progress != nullptr && progress->isVisible()) {
                // Cancelling also hides the dialog, so later ticks skip it and the count stays at
                // one unless it is shown again.
                progress->cancel();
                ++cancelled;
            }
    });
    clicker.start();
    world.dialogs.paths = {Target(QStringLiteral("book.tiff"))};

    EXPECT_FALSE(RVExportActions::exportImage(Document(), 5));

    clicker.stop();
    // Zero would mean the dialog never got a turn while visible; more than one, that it came back
    // after being cancelled.
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(QFileInfo::exists(Target(QStringLiteral("book.tiff"))));
    EXPECT_TRUE(world.dialogs.alerts.isEmpty());
}

TEST_F(RVExportActionsTest, OtherTypesWriteTheActiveSheetInTheChosenNamesFormat)
{
    // The suffix of the chosen name decides the format, and the tag only fills in a missing one:
    // "plain" with tag 2 becomes "plain.jpg", while "map.jpeg" keeps its spelling.
    const struct {
        int64_t tag;
        const char* chosen;
        const char* written;
        QByteArray format;
    } cases[] = {
        {2, "map.jpeg", "map.jpeg", "jpeg"}, {2, "plain", "plain.jpg", "jpeg"}, {1, "map.bmp", "map.bmp", "bmp"},
        {4, "map.gif", "map.gif", "gif"},    {3, "map.png", "map.png", "png"},
    };
    // One picture serves as the measure for all cases, since each of them writes the same active
    // sheet.
    const std::optional<QImage> picture = RVExportActions::sheetPicture(*view);
    ASSERT_TRUE(picture.has_value());
    for (const auto& c : cases) {
        world.dialogs.paths = {Target(QLatin1String(c.chosen))};
        ASSERT_TRUE(RVExportActions::exportImage(Document(), c.tag)) << c.chosen;
        const QString written = Target(QLatin1String(c.written));
        EXPECT_EQ(FormatOf(written), c.format) << c.chosen;
        EXPECT_EQ(QImage(written).size(), picture->size()) << c.chosen;
    }
    // The first suggestion belongs to the first case, whose tag 2 puts jpg in front.
    EXPECT_TRUE(world.dialogs.suggestions.value(0).endsWith(QLatin1String(".jpg")));
}

TEST_F(RVExportActionsTest, AReadOnlyTargetIsRefusedUnchangedAndAnotherNameMayBeChosen)
{
    const QString locked = Target(QStringLiteral("locked.png"));
    {
        QFile file(locked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(locked, readOnly));
    // The first path is refused and the second answers the dialog that follows, so a single export
    // call uses up both.
    world.dialogs.paths = {locked, Target(QStringLiteral("free.png"))};

    ASSERT_TRUE(RVExportActions::exportImage(Document(), 1));

    EXPECT_EQ(world.dialogs.errors.size(), 1);
    EXPECT_EQ(Contents(locked), "kept");
    // Qt also reports the current user's rights in separate flags. The mask drops them, leaving
    // only the owner, group and other bits that were set above.
    const QFileDevice::Permissions modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                              QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(locked) & modeBits, readOnly);
    EXPECT_EQ(FormatOf(Target(QStringLiteral("free.png"))), "png");
    // The second dialog starts from the name that was refused.
    EXPECT_EQ(world.dialogs.suggestions.value(1), locked);
}

TEST_F(RVExportActionsTest, ASheetThatCannotBeDrawnGivesNoFileTheReasonAndTheLogLine)
{
    ASSERT_TRUE(view->frameController()->sheetTabs().onAddNewMap());
    // Installed only after the sheet was added, because adding it needs the real engine.
    RecordingPortal portal;
    portal.fastAnswers[PLVFAST_EXPORT_PICTURE] = 0x80004005;
    // The two names cover both ways of writing, the single picture and the file with a page per
    // sheet.
    for (const char* name : {"gone.png", "gone.tiff"}) {
        world.dialogs.paths = {Target(QLatin1String(name))};
        // Only one capture of stderr may be open at a time, so each round must fetch its text
        // before the next begins.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(RVExportActions::exportImage(Document(), 0));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("ExportException:Dont Create Image"), std::string::npos) << name;
        EXPECT_FALSE(QFileInfo::exists(Target(QLatin1String(name)))) << name;
    }
    ASSERT_EQ(world.dialogs.alerts.size(), 2);
    EXPECT_TRUE(world.dialogs.alerts[0].contains(QLatin1String("Dont Create Image")));
    // Hidden files are listed too, so a leftover working file with the target's name in it would
    // also show up.
    EXPECT_EQ(QDir(world.PathOf(QString())).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("gone")),
              QStringList());
}

TEST_F(RVExportActionsTest, ACancelledPanelWritesNothing)
{
    // No path has been queued, which the scripted dialogs answer as a cancelled panel. Cancelling
    // is no failure, so neither an alert nor an error may appear.
    EXPECT_FALSE(RVExportActions::exportImage(Document(), 1));
    EXPECT_FALSE(RVExportActions::exportText(Document()));
    EXPECT_EQ(RVExportActions::importDocument(3, view->window()), nullptr);
    EXPECT_TRUE(world.dialogs.alerts.isEmpty());
    EXPECT_TRUE(world.dialogs.errors.isEmpty());
}

// The text goes out through a copy save: the document stays changed, so its own Save
// still writes the user's map.
TEST_F(RVExportActionsTest, TextExportLeavesTheDocumentChangedForItsOwnSave)
{
    const QString mapPath = Target(QStringLiteral("wood.qdm"));
    QString error;
    // The map needs a file of its own first, so that the plain save at the end has somewhere to
    // write.
    ASSERT_TRUE(Document().saveDocumentAsEx(mapPath, error)) << error.toStdString();
    ASSERT_TRUE(TitleTopic(marker, view->windowID(), alder, QStringLiteral("Aspen")));
    ASSERT_TRUE(Document().isDocumentEdited());
    // Read after the edit but before the export, so it holds the map without the new title.
    const QByteArray before = Contents(mapPath);
    world.dialogs.paths = {Target(QStringLiteral("wood.txt"))};

    ASSERT_TRUE(RVExportActions::exportText(Document()));

    EXPECT_TRUE(QString::fromUtf8(Contents(Target(QStringLiteral("wood.txt")))).contains(QLatin1String("Aspen")));
    EXPECT_TRUE(Document().isDocumentEdited());
    ASSERT_TRUE(Document().saveDocument(error)) << error.toStdString();
    // Equal bytes would mean the save had taken the document for unchanged and skipped it.
    EXPECT_NE(Contents(mapPath), before);
}

TEST_F(RVExportActionsTest, AnImportedFileBecomesAnUntitledChangedMapAndARefusedOneIsNamed)
{
    const QString text = Target(QStringLiteral("trees.txt"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The tabs give the depth: Oak and Elm stand below Trees.
        file.write("Trees\n\tOak\n\tElm\n");
    }
    const QString broken = Target(QStringLiteral("broken.xmind"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a map");
    }
    // The two imports below take these in order, the text with tag 3 and the broken package with
    // tag 1.
    world.dialogs.paths = {text, broken};

    RVDocument* imported = RVExportActions::importDocument(3, view->window());
    ASSERT_NE(imported, nullptr);
    EXPECT_TRUE(imported->isNewDocument());
    EXPECT_TRUE(imported->isDocumentEdited());
    // Counted after the good import, so the refused one must leave no extra document behind.
    const size_t open = world.controller->documents().size();

    EXPECT_EQ(RVExportActions::importDocument(1, view->window()), nullptr);
    EXPECT_EQ(world.controller->documents().size(), open);
    EXPECT_FALSE(world.dialogs.errors.isEmpty());
}

// The three foreign formats through the File menu's import: each smallest map, a trip with
// a boat below it, becomes an untitled map whose text export holds both titles.
TEST_F(RVExportActionsTest, MindManagerXMindAndFreeMindFilesImportAsTheirTopics)
{
    const std::string xmind =
        "<xmap-content><sheet><topic id=\"t\"><title>Trip</title><children><topics type=\"attached\">"
        "<topic id=\"b\"><title>Boat</title></topic></topics></children></topic></sheet></xmap-content>";
    // A row gives either package parts to be zipped or plain bytes; null bytes select the packing.
    const struct {
        int64_t tag;
        const char* name;
        std::vector<PackagePart> parts;
        const char* bytes;
    } cases[] = {
        {0, "trip.mmap",
         MmParts(MmDocument("<ap:Text PlainText=\"Trip\"/><ap:SubTopics><ap:Topic OId=\"b\">"
                            "<ap:Text PlainText=\"Boat\"/></ap:Topic></ap:SubTopics>")),
         nullptr},
        {1, "trip.xmind", {{L"content.xml", xmind}}, nullptr},
        {2, "trip.mm", {}, "<map version=\"1.0.1\"><node TEXT=\"Trip\"><node TEXT=\"Boat\"/></node></map>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Target(QLatin1String(c.name));
        if (c.bytes == nullptr) {
            ASSERT_TRUE(PackParts(path.toStdWString(), c.parts));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        // The suffix is appended to the full name, as in "trip.mmap.txt", so each case has its own
        // text file.
        const QString text = Target(QLatin1String(c.name) + QStringLiteral(".txt"));
        // The import takes the first path and the export the second.
        world.dialogs.paths = {path, text};

        RVDocument* imported = RVExportActions::importDocument(c.tag, view->window());
        ASSERT_NE(imported, nullptr);
        EXPECT_TRUE(imported->isNewDocument());
        ASSERT_TRUE(RVExportActions::exportText(*imported));

        const QString titles = QString::fromUtf8(Contents(text));
        EXPECT_TRUE(titles.contains(QLatin1String("Trip")) && titles.contains(QLatin1String("Boat")))
            << titles.toStdString();
        EXPECT_TRUE(world.dialogs.errors.isEmpty());
    }
}
