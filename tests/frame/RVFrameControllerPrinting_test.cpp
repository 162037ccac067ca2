// The map window while its document prints: the print, preview and PDF export mark the
// document as printing for exactly as long as they run, however they end; meanwhile a
// save is ignored and the window's exports are neither offered nor run.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/menu/RVMenuItem.h"
#include "tests/app/support/ScriptedDialogs.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

// Opening with WriteOnly truncates, so whatever the file held before is gone. A short write counts
// as failure, and the file is closed by the time the function returns, so a later ReadFile sees
// all the bytes.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool IsExport(RVMenuAction action)
{
    return action == RVMenuAction::ExportImage || action == RVMenuAction::ExportText ||
           action == RVMenuAction::ExportPDF;
}

class RVFrameControllerPrintingTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first: it supplies the view from which the document and the
        // frame are reached.
        MapWindowTest::SetUp();
        document = view->sheet()->book();
        ASSERT_NE(document, nullptr);
        frame = document->frameController();
        // Every announced value is kept in order rather than just the last, so a run that switched
        // the mark twice, or never switched it back, shows up in the list.
        QObject::connect(document, &RVDocument::nowPrintingChanged,
                         [this](RVDocument*, bool printing) { announced.push_back(printing); });
    }

    // Gives the first match in the menu bar, or null. The tests here use the result unchecked, so
    // ask only for actions the menus hold.
    RVMenuItem* Item(RVMenuAction action) const
    {
        for (RVMenuItem* item : frame->window()->menuBar()->findChildren<RVMenuItem*>())
            if (item->menuAction() == action)
                return item;
        return nullptr;
    }
    // The items the window's validation offers as their menus open, by title, among the
    // exports and the document information item.
    QStringList Offered() const
    {
        QStringList offered;
        for (RVMenuItem* item : frame->window()->menuBar()->findChildren<RVMenuItem*>()) {
            // The information item is the control: it shows that an empty place among the exports
            // comes from the print and not from a menu with everything disabled.
            if (!IsExport(item->menuAction()) && item->menuAction() != RVMenuAction::OrderFrontDocinfoPanel)
                continue;
            auto* menu = qobject_cast<QMenu*>(item->parent());
            // Emitting the signal by hand runs the validation without popping the menu up, so the
            // enabled state must be read after this and before the matching aboutToHide.
            Q_EMIT menu->aboutToShow();
            if (item->isEnabled())
                offered.append(item->text());
            Q_EMIT menu->aboutToHide();
        }
        return offered;
    }

    RVDocument* document = nullptr;
    RVFrameController* frame = nullptr;
    std::vector<bool> announced;
};

TEST_F(RVFrameControllerPrintingTest, TheDocumentPrintsWhileARunRunsAndNotAfterItEndsHoweverItEnds)
{
    const QString pdf = world.PathOf(QStringLiteral("map.pdf"));
    struct Case {
        const char* name;
        std::deque<int> windowKeys;
        std::deque<QString> paths;
        std::function<bool()> run;
        bool made;
        // Whether the run showed a window or an alert of its own.
        bool shows;
    };
    // Escape ends both the print and the preview, but only the print then reports false: closing a
    // preview is its normal end. The last case names a folder that does not exist, so the export
    // fails after the panel has given it a path.
    const Case cases[] = {
        {"a cancelled print", {Qt::Key_Escape}, {}, [&] { return frame->printDocument(); }, false, true},
        {"a preview", {Qt::Key_Escape}, {}, [&] { return frame->printPreview(); }, true, true},
        {"an export", {}, {pdf}, [&] { return frame->exportPDF(); }, true, false},
        {"a failed export",
         {},
         {world.PathOf(QStringLiteral("missing/map.pdf"))},
         [&] { return frame->exportPDF(); },
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's list outlives each case, so it is emptied before the next run.
        announced.clear();
        ScriptedDialogs dialogs;
        dialogs.windowKeys = c.windowKeys;
        dialogs.paths = c.paths;
        std::vector<bool> seen;
        // Samples the mark from inside the run, while its window or alert is up; after the run it
        // would be too late.
        dialogs.whenShown = [&] { seen.push_back(document->nowPrinting()); };
        EXPECT_EQ(c.run(), c.made);
        EXPECT_EQ(seen, c.shows ? std::vector<bool>{true} : std::vector<bool>{});
        // Exactly one switch on and one off. The failed export, for example, gives seen {true} and
        // announced {true, false}.
        EXPECT_EQ(announced, (std::vector<bool>{true, false}));
        EXPECT_FALSE(document->nowPrinting());
    }
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);

    announced.clear();
    // With no path scripted, the save panel is answered as cancelled.
    ScriptedDialogs cancelled;
    EXPECT_FALSE(frame->exportPDF());
    EXPECT_TRUE(announced.empty()) << "an export whose save panel was cancelled never prints";
}

TEST_F(RVFrameControllerPrintingTest, TheExportsAreNotOfferedNorRunWhileThePreviewRuns)
{
    // The list taken before printing is the baseline for the comparison after the preview ends.
    const QStringList all = Offered();
    ASSERT_TRUE(all.contains(QStringLiteral("Export as PD&F...")));
    ASSERT_TRUE(all.contains(QStringLiteral("Text...")));

    ScriptedDialogs dialogs;
    dialogs.windowKeys = {Qt::Key_Escape};
    QStringList whilePrinting;
    // This runs within printPreview, so both the validation and the triggered item meet a document
    // that is still printing.
    dialogs.whenShown = [&] {
        whilePrinting = Offered();
        Item(RVMenuAction::ExportPDF)->trigger();
    };
    ASSERT_TRUE(frame->printPreview());
    EXPECT_EQ(whilePrinting, QStringList{Item(RVMenuAction::OrderFrontDocinfoPanel)->text()})
        << "only the exports wait for the print";
    EXPECT_TRUE(dialogs.suggestions.isEmpty()) << "the export item ran no save panel";
    EXPECT_EQ(Offered(), all);
}

TEST_F(RVFrameControllerPrintingTest, TheSaveIgnoredWhilePrintingReportsNothingAndTheNextSaveWrites)
{
    ScriptedDialogs dialogs;
    const QString path = world.PathOf(QStringLiteral("kept.qdm"));
    dialogs.paths = {path};
    // The first save gives the document its path, the one the later saves are checked against.
    ASSERT_TRUE(frame->saveDocument());
    PlvWaitQueuedCalls();
    frame->loadcomplete_();
    // Bytes that no save would produce, so any write to the file shows as a difference.
    const QByteArray sentinel("not written since");
    ASSERT_TRUE(WriteFile(path, sentinel));
    // A change the next save writes.
    ASSERT_NE(document->newSheet(QStringLiteral("Two"), QString()), nullptr);
    ASSERT_TRUE(document->isDocumentEdited());

    // The mark is set directly, without a print run, so that it alone decides between the refused
    // save and the one that follows.
    document->setNowPrinting(true);
    EXPECT_FALSE(frame->saveDocument());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // The refused save must leave the edited mark standing, or the added sheet would pass for
    // saved.
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(ReadFile(path), sentinel);

    document->setNowPrinting(false);
    EXPECT_TRUE(frame->saveDocument());
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_NE(ReadFile(path), sentinel);
}

}  // namespace
