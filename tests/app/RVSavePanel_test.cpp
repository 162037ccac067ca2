// The save panel: which names it refuses and why, that it asks again after a refusal, and
// the folder and name it suggests.
#include "app/document/RVSavePanel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <string>

#include "app/core/Config.h"
#include "app/core/RVEngineState.h"
#include "app/document/RVDocument.h"
#include "engine/shell/host/PlvFastCall.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"

namespace {

// Checks the save panel with its dialogs answered from a list. The fixture starts an application
// with one new document; a test queues paths in world.dialogs, runs the panel and reads back the
// errors shown and the suggestions offered. validateURL returns an empty string for an accepted
// path and otherwise the reason for refusing it, and run asks again until a path is accepted or
// the dialog is cancelled. The suggestion joins a folder, chosen by preference or by the
// document's own file, with a name taken from the central topic.
class RVSavePanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        document = world.controller->newDocument();
        ASSERT_NE(document, nullptr);
    }

    AppWorld world;
    // Made by the controller of world, so it is valid only while world is.
    RVDocument* document = nullptr;
};

TEST_F(RVSavePanelTest, NamesAnotherSystemCouldNotHoldOrAnotherDocumentsFileAreRefused)
{
    const QString folder = world.PathOf(QString());
    for (const QChar refused : RVSavePanel::refusedCharacters()) {
        // A slash would not be part of the name: it would split the path into a folder "a" and a
        // file "b.qdm".
        if (refused == QLatin1Char('/'))
            continue;
        const QString path = folder + QStringLiteral("/a") + refused + QStringLiteral("b.qdm");
        EXPECT_FALSE(RVSavePanel::validateURL(path, *document).isEmpty()) << path.toStdString();
    }
    // A name of spaces alone is refused, while spaces inside a name are accepted, as the next
    // check shows.
    EXPECT_FALSE(RVSavePanel::validateURL(folder + QStringLiteral("/  "), *document).isEmpty());
    EXPECT_EQ(RVSavePanel::validateURL(folder + QStringLiteral("/Plan ü 2.qdm"), *document), QString());

    const QString other = world.PathOf(QStringLiteral("other.qdm"));
    ASSERT_TRUE(AppWorld::MakeBook(other, {"Only"}));
    QString error;
    RVDocument* open = world.controller->openDocumentURL(other, error);
    ASSERT_NE(open, nullptr) << error.toStdString();
    // The same path is refused for one document and accepted for the other, so the answer depends
    // on who holds the file open. The reason has to name the file.
    EXPECT_TRUE(RVSavePanel::validateURL(other, *document).contains(QStringLiteral("other.qdm")));
    EXPECT_EQ(RVSavePanel::validateURL(other, *open), QString()) << "a document's own file is no clash";
}

TEST_F(RVSavePanelTest, ARefusedNameShowsWhyAndThePanelAgain)
{
    const QString refused = world.PathOf(QStringLiteral("a|b.qdm"));
    const QString good = world.PathOf(QStringLiteral("good.qdm"));
    // The dialog hands out these answers in order: the first is refused with an error, the second
    // ends the loop.
    world.dialogs.paths = {refused, good};
    EXPECT_EQ(RVSavePanel::run(nullptr, *document, QString()), good);
    EXPECT_EQ(world.dialogs.errors.size(), 1);
    ASSERT_EQ(world.dialogs.suggestions.size(), 2);
    EXPECT_EQ(world.dialogs.suggestions[1], refused) << "the panel comes back with the refused name";

    // Once the single answer is used up, the dialog counts as cancelled, and run returns an empty
    // path instead of asking forever.
    world.dialogs.paths = {refused};
    EXPECT_EQ(RVSavePanel::run(nullptr, *document, QString()), QString()) << "cancelled the second time";
}

TEST_F(RVSavePanelTest, TheSuggestionIsTheCentralTopicsTextInThePreferredFolder)
{
    EXPECT_NE(RVSavePanel::suggestedName(*document), document->title()) << "a new map's central title";
    {
        RecordingPortal portal;
        std::wstring central;
        // Stands in for the engine's answer about the central title. The text is captured by
        // reference, so assigning central below changes what the next call sees, and the record
        // points into that string without a copy, so it has to stay alive.
        portal.filling = [&central](uint64_t id, uint64_t, void* record) {
            if (id != PLVFAST_CENTRAL_TITLE)
                return;
            auto* text = static_cast<PLVTOPICTEXT*>(record);
            text->text = central.c_str();
            text->length = static_cast<uint32_t>(central.size());
        };
        EXPECT_EQ(RVSavePanel::suggestedName(*document), document->title()) << "a central topic not yet written";
        central = L"First line\r\nsecond";
        // The line break is taken out and no space is put in its place: "First line\r\nsecond"
        // becomes "First linesecond".
        EXPECT_EQ(RVSavePanel::suggestedName(*document), QStringLiteral("First linesecond"));
    }

    Config* config = Config::getConfig();
    ASSERT_NE(config, nullptr);
    RVEngineState* asked = config->engineState(QStringLiteral("kC_PREFERENCE_SAVE_DEFAULT_PATH_DOCUMENT"));
    RVEngineState* preferred = config->engineState(QStringLiteral("kC_PREFERENCE_SAVE_DEFAULT_PATH"));
    ASSERT_NE(asked, nullptr);
    ASSERT_NE(preferred, nullptr);
    const QString folder = world.PathOf(QStringLiteral("maps"));
    preferred->setObject(folder);
    // With this flag at 0 the preferred folder is ignored although it is set, and defaultFolder
    // returns an empty string.
    asked->setObject(0);
    EXPECT_EQ(RVSavePanel::defaultFolder(*document), QString());
    // An empty list cancels the panel at once, but the suggestion it opened with is still
    // recorded.
    world.dialogs.paths = {};
    RVSavePanel::run(nullptr, *document, QString());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Where the documents location is no existing folder, the home folder is expected in its
    // place.
    const QString home = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    EXPECT_EQ(world.dialogs.suggestions.last(), QDir(home).filePath(RVSavePanel::suggestedName(*document)))
        << "the documents folder, not the folder the program started in";
    asked->setObject(1);
    EXPECT_EQ(RVSavePanel::defaultFolder(*document), folder);
    world.dialogs.paths = {};
    RVSavePanel::run(nullptr, *document, QString());
    EXPECT_EQ(world.dialogs.suggestions.last(), QDir(folder).filePath(RVSavePanel::suggestedName(*document)));

    QString error;
    // The flag is still 1 here, so this shows that the folder of a saved map goes before the
    // preferred one.
    ASSERT_TRUE(document->saveDocumentAsEx(world.PathOf(QStringLiteral("saved.qdm")), error));
    EXPECT_EQ(RVSavePanel::defaultFolder(*document), QDir(world.PathOf(QString())).absolutePath())
        << "a saved map's own folder";
    asked->setObject(0);
}

}  // namespace
