/*
 * Runs the theme chooser against a ThemeWorld in which three themes are installed, one per folder,
 * beside the built-in default one. Some tests only load the descriptions and read the two groups;
 * others run the chooser through the installed dialog runner, which takes its keys from windowKeys
 * and records the title of the window it ran. What is selected stays in the chooser between runs,
 * so the order of calls within a test matters. The last test follows a choice through the
 * controller into a finished document.
 */
#include "app/theme/RVThemeController.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStringList>

#include "app/core/Config.h"
#include "app/core/RVEngineState.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "app/theme/RVThemeDescriptions.h"
#include "frame/views/RVImageBrowserView.h"
#include "frame/views/RVThemeWindow.h"
#include "tests/app/support/ThemeWorld.h"

namespace fs = std::filesystem;

namespace {

// Keeps the group's own order, so a comparison with a list checks the order of the themes as well
// as which ones are there.
QStringList Keywords(const RVThemeGroup& group)
{
    QStringList keywords;
    for (const RVThemeItem& item : group.themes())
        keywords.append(item.keyword());
    return keywords;
}

// A runner that shows the chooser and closes its window, as a click on its close box does.
class ClosingRunner final : public PlvDialogRunner {
public:
    // Puts itself in place of the runner in use. The restored runner is held by reference and
    // installed again by the destructor, so it has to outlive this object.
    explicit ClosingRunner(PlvDialogRunner& restore) : m_restore(restore) { Install(this); }
    ~ClosingRunner() override { Install(&m_restore); }
    bool RunWindow(QDialog& window) override
    {
        // QDialog's own close event rejects only a visible dialog, so the window is shown before
        // it is closed.
        window.show();
        window.close();
        return false;
    }

private:
    PlvDialogRunner& m_restore;
};

class ThemeChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests may
        // use the world and the chooser without checking them again.
        ASSERT_TRUE(world.started);
        // The last argument is the theme's id: the 7 given here is what tid() returns for Ocean in
        // the first test.
        world.AddTheme("", QStringLiteral("Ocean"), 7);
        world.AddTheme("Templates", QStringLiteral("Forest"), 8);
        world.AddTheme("TemplatesMap", QStringLiteral("Agenda"), 9);
        chooser = world.controller->themeController();
        ASSERT_NE(chooser, nullptr);
    }

    ThemeWorld world;
    // Borrowed from the world's controller and not deleted here; it is usable only while world
    // exists.
    RVThemeController* chooser = nullptr;
};

TEST_F(ThemeChooserTest, TheContentFolderComesFirstThenTemplatesAndTheMapsOnTheSecondPage)
{
    chooser->loadThemes_();
    EXPECT_EQ(Keywords(chooser->themeGroup()),
              (QStringList{QStringLiteral("PloraVine"), QStringLiteral("Ocean"), QStringLiteral("Forest")}));
    EXPECT_EQ(Keywords(chooser->templateGroup()), QStringList{QStringLiteral("Agenda")});
    // Index 1, because the default theme takes index 0 in front of the installed ones.
    const RVThemeItem& ocean = chooser->themeGroup().themes()[1];
    EXPECT_EQ(ocean.tid(), 7u);
    EXPECT_EQ(ocean.path(), world.Contents("Ocean.qdm")) << "the engine path is expanded";
    EXPECT_EQ(ocean.imagePath(), world.Contents("Ocean.png"));
    EXPECT_EQ(ocean.image().size(), QSize(8, 6));
    // The group carries the resource key, not the text shown; the page buttons show what
    // RVLocalResString makes of the same key.
    EXPECT_EQ(chooser->themeGroup().name(), QStringLiteral("RVTHEME_THEME_TITLE"));
}

// The preview is the cell at twice its size, so that it is drawn sharp: the map on white,
// in the middle.
TEST_F(ThemeChooserTest, TheDefaultThemeShowsThePictureTheBuildDrewOfItsMap)
{
    chooser->loadThemes_();
    const RVThemeItem& standard = chooser->themeGroup().themes()[0];
    EXPECT_EQ(standard.imagePath(), world.Contents("Default.png"));
    const QImage preview = standard.image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(preview.isNull()) << "the built preview decodes";
    // Twice 205 by 138. A cell is 205 by 163 at factor 1, and the other 25 of its height do not
    // belong to the picture.
    EXPECT_EQ(preview.size(), QSize(410, 276));
    QSet<QRgb> painted;
    QRect drawn;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            painted.insert(preview.pixel(x, y));
            // qRgb gives an alpha of 255, so a pixel that is white but not opaque counts as drawn
            // too. Uniting one-pixel rectangles, starting from a null one, leaves the bounding box
            // of the drawing.
            if (preview.pixel(x, y) != qRgb(255, 255, 255))
                drawn |= QRect(x, y, 1, 1);
        }
    }
    // A blank preview would hold a single colour, white.
    EXPECT_GE(painted.size(), 2) << "a drawn map";
    EXPECT_EQ(qAlpha(preview.pixel(0, 0)), 255) << "on white";
    // QRect halves in whole numbers: the centre of 410 by 276 is (204, 137). The tolerance of 2
    // leaves room for that rounding on both axes.
    const QPoint offset = drawn.center() - preview.rect().center();
    EXPECT_LE(offset.manhattanLength(), 2) << "the map in the middle, off by " << offset.x() << ", " << offset.y();
}

TEST_F(ThemeChooserTest, ThePageButtonsShowThePagesNames)
{
    chooser->show_();
    QStringList names;
    for (const QPushButton* button : chooser->window()->findChildren<QPushButton*>())
        if (button->isCheckable())
            names.append(button->text());
    EXPECT_EQ(names, (QStringList{RVLocalResString(QStringLiteral("RVTHEME_THEME_TITLE")),
                                  RVLocalResString(QStringLiteral("RVTHEME_TEMPLATE_TITLE"))}));
    // If both resource texts were missing, the comparison above could still hold with empty
    // strings on both sides; this line rules that out.
    EXPECT_FALSE(names.contains(QString()));
}

TEST_F(ThemeChooserTest, ADescriptionThatCannotServeIsLeftOut)
{
    const QString templ = QStringLiteral("${Contents}\\Ocean.qdm");
    const QString preview = QStringLiteral("${Contents}\\Ocean.png");
    PlvWriteText(world.contents / "Templates" / "notes.txt", "not a picture");
    struct Case {
        const char* name;
        QString keyword, filePath, previewPath;
    };
    // Each case spoils one thing and keeps the others usable, so no case can be left out for a
    // second reason.
    const Case cases[] = {
        {"NoKeyword", {}, templ, preview},
        {"NoTemplate", QStringLiteral("NoTemplate"), {}, preview},
        {"NoPreview", QStringLiteral("NoPreview"), templ, {}},
        {"MissingTemplate", QStringLiteral("MissingTemplate"), QStringLiteral("${Contents}\\Gone.qdm"), preview},
        {"TextPreview", QStringLiteral("TextPreview"), templ, QStringLiteral("${Contents}\\Templates\\notes.txt")},
    };
    for (const Case& c : cases)
        world.Describe("Templates", std::string(c.name) + ".xml", c.keyword, c.filePath, c.previewPath);
    // The elements are never closed, so this is not well-formed XML, unlike the five cases, which
    // are readable but incomplete or point at unusable files.
    PlvWriteText(world.contents / "Templates" / "Broken.xml", "<Theme id=\"1\"><Keyword>Broken");
    chooser->loadThemes_();
    // Forest lies in the same folder as the bad descriptions, so its presence shows that they do
    // not stop the good ones from loading.
    EXPECT_EQ(Keywords(chooser->themeGroup()),
              (QStringList{QStringLiteral("PloraVine"), QStringLiteral("Ocean"), QStringLiteral("Forest")}));
}

TEST_F(ThemeChooserTest, AHighResolutionPreviewIsTakenOnlyWhenItsFileExists)
{
    const QString file = world.Contents("Ocean.xml");
    EXPECT_EQ(RVThemeDescriptions::read(file, true)->imagePath(), world.Contents("Ocean.png"))
        << "no @2x file: the named preview";
    // The file is looked for when the description is read, so the same call gives another path
    // once the copy exists.
    QFile::copy(world.Contents("Ocean.png"), world.Contents("Ocean@2x.png"));
    EXPECT_EQ(RVThemeDescriptions::read(file, true)->imagePath(), world.Contents("Ocean@2x.png"));
    // Without the request the @2x file is ignored, although it is there by now.
    EXPECT_EQ(RVThemeDescriptions::read(file, false)->imagePath(), world.Contents("Ocean.png"));
}

TEST_F(ThemeChooserTest, AnEmptyPageLeavesSelectDisabled)
{
    // Removed before show_, which is what fills the pages.
    fs::remove_all(world.contents / "TemplatesMap");
    chooser->show_();
    EXPECT_TRUE(chooser->selectEnabled()) << "the first theme is selected";
    chooser->setSelectedThemePage(1);
    EXPECT_EQ(chooser->numberOfItemsInImageBrowser(chooser->browser(1)), 0);
    EXPECT_FALSE(chooser->selectEnabled());
    EXPECT_FALSE(chooser->selectButton()->isEnabled());
}

TEST_F(ThemeChooserTest, TheTemplatePageSaysWhyItIsEmptyOnlyWhileItIs)
{
    chooser->show_();
    // The test asks isHidden and not isVisible: a child of a window that is not on screen is never
    // visible, while isHidden tells whether the label itself was hidden.
    EXPECT_TRUE(chooser->noTemplatesLabel()->isHidden()) << "a template is installed";
    fs::remove_all(world.contents / "TemplatesMap");
    // Showing again reads the folders again, so the label follows the removal.
    chooser->show_();
    EXPECT_FALSE(chooser->noTemplatesLabel()->isHidden());
    EXPECT_TRUE(chooser->noTemplatesLabel()->text().contains(QStringLiteral("No templates are installed")));
    EXPECT_TRUE(chooser->browser(1)->parentWidget()->isAncestorOf(chooser->noTemplatesLabel()));
}

TEST_F(ThemeChooserTest, TheRunAnswersChosenCancelledOrAborted)
{
    // The key that the runner sends to the window has to be set before each run.
    world.dialogs.windowKeys = {Qt::Key_Return};
    EXPECT_EQ(chooser->show(), RVThemeController::kChosen);
    EXPECT_EQ(chooser->themePath(), world.Contents("Default.qdmt"));
    EXPECT_EQ(chooser->themeName(), QStringLiteral("PloraVine"));
    EXPECT_FALSE(chooser->window()->isVisible());

    // The page stays selected for the next run, so the Return key takes Agenda instead of a theme
    // of the first page.
    chooser->setSelectedThemePage(1);
    world.dialogs.windowKeys = {Qt::Key_Return};
    EXPECT_EQ(chooser->showInPreference(), RVThemeController::kChosen);
    EXPECT_EQ(chooser->themeName(), QStringLiteral("Agenda")) << "the second page's selection";
    EXPECT_EQ(world.dialogs.windows.last(), QStringLiteral("Choose the Default Theme"));

    world.dialogs.windowKeys = {Qt::Key_Escape};
    EXPECT_EQ(chooser->show(), RVThemeController::kCancelled);
    {
        // The block ends the replacement: at its closing brace the world's own runner is installed
        // again.
        ClosingRunner closing(world.dialogs);
        EXPECT_EQ(chooser->show(), RVThemeController::kAborted);
    }
    EXPECT_EQ(world.dialogs.windows.first(), QStringLiteral("Choose a Theme for the New Map"));
}

TEST_F(ThemeChooserTest, ADoubleClickedPreviewIsChosen)
{
    chooser->show_();
    // Index 2 is Forest, after the default theme and Ocean.
    chooser->browser(0)->setSelectionIndexes({2}, false);
    chooser->window()->show();
    chooser->browser(0)->cellWasDoubleClickedAtIndex(2);
    EXPECT_EQ(chooser->themeName(), QStringLiteral("Forest"));
    EXPECT_EQ(chooser->window()->result(), RVThemeController::kChosen);
}

TEST_F(ThemeChooserTest, TheSizeFactorScalesEveryCell)
{
    // The width is 205 times the factor and the height 138 times the factor plus a fixed 25: 163
    // at 1, 276 + 25 = 301 at 2.
    EXPECT_EQ(chooser->cellSize(), QSize(205, 163)) << "factor 1";
    chooser->zoomSliderDidChange(2.0);
    EXPECT_EQ(chooser->cellSize(), QSize(410, 301));
    // The browser's cell is larger than the chooser's by 30 across and 40 down: 410 + 30 and 301 +
    // 40.
    EXPECT_EQ(chooser->browser(1)->cellSize(), QSize(440, 341)) << "the spacing between cells on both pages";
    chooser->zoomSliderDidChange(0.5);
    // Half of 205 is 102.5, rounded up to 103; the height is 69 + 25 = 94.
    EXPECT_EQ(chooser->cellSize(), QSize(103, 94));
}

TEST_F(ThemeChooserTest, TheDefaultThemeSkipsTheChooserOnlyWhenThePreferenceAsks)
{
    EXPECT_TRUE(chooser->isEnableShow_());
    Config::getConfig()->engineState(QStringLiteral("kC_PREFERENCE_THEME_TYPE"))->setIntValue(1);
    EXPECT_EQ(chooser->showForWindow(nullptr), RVThemeController::kChosen);
    // On this way the path keeps its ${Contents} variable, while a theme chosen in the window
    // gives the expanded path.
    EXPECT_EQ(chooser->themePath(), QStringLiteral("${Contents}/Default.qdmt"));
    EXPECT_EQ(chooser->themeName(), QStringLiteral("PloraVine"));
    EXPECT_TRUE(world.dialogs.windows.isEmpty()) << "nothing shown";
}

// A new document always asks, whatever the preference says for new sheets.
TEST_F(ThemeChooserTest, ANewDocumentIsMadeFromTheChosenTheme)
{
    // With this value a new sheet would take the default theme without asking. If it counted here,
    // the Escape below would have no window to cancel and a document would be made.
    Config::getConfig()->engineState(QStringLiteral("kC_PREFERENCE_THEME_TYPE"))->setIntValue(1);
    chooser->setSelectedThemePage(0);
    world.dialogs.windowKeys = {Qt::Key_Escape};
    EXPECT_EQ(world.controller->makeUntitledDocumentOfType(), nullptr);
    EXPECT_TRUE(world.controller->documents().empty());
    EXPECT_TRUE(world.dialogs.errors.isEmpty()) << "a cancel shows nothing";

    // The templates page holds one map, whose second sheet is named after it.
    chooser->setSelectedThemePage(1);
    world.dialogs.windowKeys = {Qt::Key_Return};
    RVDocument* document = world.controller->makeUntitledDocumentOfType();
    ASSERT_NE(document, nullptr);
    // One window for the cancelled attempt and one for this one, so the chooser was asked both
    // times.
    EXPECT_EQ(world.dialogs.windows.size(), 2);
    ASSERT_EQ(document->sheets().size(), 2u);
    EXPECT_EQ(document->sheets()[1]->title(), QStringLiteral("Agenda"));
    EXPECT_TRUE(document->isNewDocument());
    EXPECT_TRUE(world.controller->themePath().isEmpty()) << "cleared once the document is made";
}

}  // namespace
