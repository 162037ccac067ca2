// The map window's menu commands on the real engine, each run through its real menu item
// with a topic selected: each does what its title says.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>

#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "frame/RVWindow.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/popups/RVPopover.h"
#include "frame/popups/RVSomaPopHyperlink.h"
#include "frame/popups/RVSomaPopNote.h"
#include "frame/properties/colour/RVColor.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVTextColorWell.h"
#include "frame/properties/toolbar/RVPropertyToolbarButton.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "frame/window/RVFontPanel.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/frame/support/ActivateWindow.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

class MenuCommandsEngineTest : public MapWindowTest {
protected:
    RVMenuItem* Item(const char* key) const
    {
        for (RVMenuItem* item : qobject_cast<QMainWindow*>(view->window())->menuBar()->findChildren<RVMenuItem*>())
            if (item->axonKey() == QLatin1String(key))
                return item;
        ADD_FAILURE() << key << " is in no menu";
        return nullptr;
    }
    // Whether the item is enabled as its menu opens.
    bool Enabled(const char* key) const
    {
        RVMenuItem* item = Item(key);
        if (item == nullptr)
            return false;
        QMetaObject::invokeMethod(qobject_cast<QMenu*>(item->associatedObjects().front()), "aboutToShow");
        return item->isEnabled();
    }
    // Runs the item as a person does: its menu opens, then the item is chosen. The window
    // enables it once it has taken in the selection, which a loaded machine delays.
    bool Run(const char* key) const
    {
        PlvWaitUntil([&] { return Enabled(key); });
        if (!Enabled(key))
            return false;
        Item(key)->trigger();
        PlvWaitQueuedCalls();
        return true;
    }
    // Chooses the item of the topic's context menu as a person does: a right click on the
    // selected topic opens the menu, a click on the item runs it.
    bool RunFromContextMenu(CPlvNeuron* topic, const char* key) const
    {
        Click(TopicCentre(topic));
        QTest::mouseClick(view->canvas(), Qt::RightButton, {}, TopicCentre(topic));
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 10000))
            return false;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (QAction* action : menu->actions())
            if (auto* item = qobject_cast<RVMenuItem*>(action); item && item->axonKey() == QLatin1String(key)) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                return true;
            }
        menu->hide();
        return false;
    }
    // The item pop-up shown now whose content the test wants; null when none shows.
    template <typename Content>
    static Content* ShownPopUp()
    {
        Content* shown = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (auto* popover = qobject_cast<RVPopover*>(widget); popover && popover->isShown())
                        shown = qobject_cast<Content*>(popover->contentView());
                return shown != nullptr;
            },
            5000);
        return shown;
    }
    // The topic's note as the note command reads it; empty without one.
    QString NoteOf(CPlvNeuron* topic) const
    {
        CKwzParameterSet set;
        if (!SelectOnly(topic) || PortalManager::openAxonOnInitialize(kNoteAxon, view->windowID(), set) != 0)
            return QString();
        const QString text = QString::fromWCharArray(set.GetString(kNoteText));
        PortalManager::openAxonOnFinalize(kNoteAxon, view->windowID(), set);
        return text;
    }
    // Leaves an open pop-up as a click on the map does, and waits until it is gone.
    bool Leave() const
    {
        QPointer<RVPopover> open;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* popover = qobject_cast<RVPopover*>(widget); popover && popover->isShown())
                open = popover;
        EXPECT_TRUE(ActivateWindow(view->window()));
        return QTest::qWaitFor([&] { return open == nullptr; }, 5000);
    }

    // The topic's text colour as the character format command reads it; 0 without one.
    uint64_t TextColorOf(CPlvNeuron* topic) const
    {
        CKwzParameterSet format;
        if (!SelectOnly(topic) ||
            PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, view->windowID(), format) != 0)
            return 0;
        const uint64_t raw =
            format.ItemExist(RVCharFormat::kTextColor) ? format.GetUInt64(RVCharFormat::kTextColor) : 0;
        PortalManager::openAxonOnFinalize(RVCharFormat::kAxon, view->windowID(), format);
        return raw;
    }

    static constexpr uint64_t kNoteAxon = 0x816B;
    static constexpr uint32_t kNoteText = 0x7001;

    int DrawnPixels() const
    {
        const QImage sheet = view->canvas()->grab().toImage();
        const QColor paper = sheet.pixelColor(0, 0);
        int count = 0;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                count += sheet.pixelColor(x, y) != paper ? 1 : 0;
        return count;
    }
};

// Copy by its item and by its key: the clipboard holds the topic and Paste becomes
// possible.
TEST_F(MenuCommandsEngineTest, CopyPutsTheTopicOnTheClipboardAndEnablesPaste)
{
    view->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view->window()));
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Ctrl+C" : "Edit > Copy");
        ASSERT_TRUE(SelectOnly(alder));
        QGuiApplication::clipboard()->clear();
        if (byKey) {
            view->canvas()->setFocus();
            QTest::keyClick(view->canvas(), Qt::Key_C, Qt::ControlModifier);
        } else {
            ASSERT_TRUE(Run("ID_AXON_EDIT_COPY"));
        }
        PlvWaitUntil([] {
            const QMimeData* held = QGuiApplication::clipboard()->mimeData();
            return held != nullptr && !held->formats().isEmpty();
        });
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(copied, nullptr);
        EXPECT_FALSE(copied->formats().isEmpty());
        RVMenuItem* paste = Item("ID_AXON_EDIT_PASTE");
        QMetaObject::invokeMethod(qobject_cast<QMenu*>(paste->associatedObjects().front()), "aboutToShow");
        EXPECT_TRUE(paste->isEnabled());
    }
}

// Insert > Boundary offers the shapes; a shape chosen draws its boundary round the topic.
TEST_F(MenuCommandsEngineTest, ABoundaryShapeChosenFromTheInsertMenuIsDrawn)
{
    view->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view->window()));
    const struct {
        const char* shape;
        CPlvNeuron* topic;
    } cases[] = {{"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_STRAIGHT", alder},
                 {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_CURVED", birch}};
    for (const auto& [shape, topic] : cases) {
        SCOPED_TRACE(shape);
        RVMenuItem* item = Item(shape);
        ASSERT_NE(item, nullptr);
        auto* menu = qobject_cast<QMenu*>(item->associatedObjects().front());
        EXPECT_EQ(menu->title(), QStringLiteral("B&oundary"));
        ASSERT_TRUE(SelectOnly(topic));
        // The selection drawn before the count the boundary adds to.
        static_cast<void>(KeepsStill([&] { return DrawnPixels(); }));
        const int before = DrawnPixels();
        ASSERT_TRUE(Run(shape));
        EXPECT_TRUE(QTest::qWaitFor([&] { return DrawnPixels() > before + 100; }, 10000))
            << "a boundary round the topic";
    }
}

// Format > Font... brings the font panel up on the selected topic's font.
TEST_F(MenuCommandsEngineTest, TheFormatMenuOpensTheFontPanelOnTheTopicsFont)
{
    view->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view->window()));
    ASSERT_TRUE(SelectOnly(alder));
    RVMenuItem* item = Item("ID_FRAME_FONT_DIALOG");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(qobject_cast<QMenu*>(item->associatedObjects().front())->title(), QStringLiteral("F&ormat"));
    ASSERT_TRUE(Run("ID_FRAME_FONT_DIALOG"));
    RVFontPanel* panel = RVFontPanel::sharedFontPanel();
    ASSERT_NE(panel, nullptr);
    PlvWaitUntil([&] { return panel->isVisible() && panel->chooser()->currentFont().pointSize() > 6; });
    EXPECT_TRUE(panel->isVisible());
    const QFont shown = panel->chooser()->currentFont();
    EXPECT_GT(shown.pointSize(), 6) << "the topic's size, not the chooser's first";
    panel->hide();
}

// Note... opens the note pop-up with the caret in it, from the Insert menu and from the
// topic's context menu; what is typed there becomes the topic's note.
TEST_F(MenuCommandsEngineTest, NoteOpensThePaneToWriteTheNote)
{
    ASSERT_TRUE(ActivateWindow(view->window()));
    const struct {
        const char* menu;
        CPlvNeuron* topic;
    } cases[] = {{"Insert", alder}, {"context", birch}};
    for (const auto& [menu, topic] : cases) {
        SCOPED_TRACE(menu);
        if (QLatin1String(menu) == QLatin1String("Insert")) {
            ASSERT_TRUE(SelectOnly(topic));
            ASSERT_TRUE(Run("ID_AXON_NOTE_REPLACE_TEXT"));
        } else {
            ASSERT_TRUE(RunFromContextMenu(topic, "ID_AXON_NOTE_REPLACE_TEXT"));
        }
        RVSomaPopNote* note = ShownPopUp<RVSomaPopNote>();
        ASSERT_NE(note, nullptr) << "the note pane opened";
        ASSERT_TRUE(QTest::qWaitFor([&] { return note->noteView()->hasFocus(); }, 5000)) << "the caret is in it";
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ask"));
        ASSERT_TRUE(Leave());
        EXPECT_EQ(NoteOf(topic), QStringLiteral("Ask\n"));
    }
}

// Hyperlink... opens the hyperlink pop-up from the Insert menu and the context menu.
TEST_F(MenuCommandsEngineTest, HyperlinkOpensItsPopUp)
{
    ASSERT_TRUE(ActivateWindow(view->window()));
    for (const bool fromContext : {false, true}) {
        SCOPED_TRACE(fromContext ? "context" : "Insert");
        if (fromContext) {
            ASSERT_TRUE(RunFromContextMenu(alder, "ID_AXON_FRAME_UPDATE_HYPERLINK"));
        } else {
            ASSERT_TRUE(SelectOnly(alder));
            ASSERT_TRUE(Run("ID_AXON_FRAME_UPDATE_HYPERLINK"));
        }
        EXPECT_NE(ShownPopUp<RVSomaPopHyperlink>(), nullptr);
        ASSERT_TRUE(Leave());
    }
}

// Format > Text Colour... shows the colour panel; a colour picked there becomes the
// selected topic's text colour.
TEST_F(MenuCommandsEngineTest, TextColourSetsTheSelectedTopicsTextColour)
{
    ASSERT_TRUE(ActivateWindow(view->window()));
    ASSERT_TRUE(SelectOnly(alder));
    // The program makes the colour panel as it starts.
    RVColorPanel* panel = RVColorPanel::loadCustomizedColorPanel();
    ASSERT_TRUE(Run("ID_FRAME_TEXT_COLOR"));
    PlvWaitUntil([&] { return panel->isVisible(); });
    EXPECT_TRUE(panel->isVisible());
    panel->chooser()->setCurrentColor(QColor(Qt::darkRed));
    PlvWaitUntil([&] { return TextColorOf(alder) == RVColor::rawColorFromColor(QColor(Qt::darkRed)); });
    EXPECT_EQ(TextColorOf(alder), RVColor::rawColorFromColor(QColor(Qt::darkRed)));
    EXPECT_NE(TextColorOf(birch), RVColor::rawColorFromColor(QColor(Qt::darkRed))) << "only the selection";
    panel->close();
}

// The side panel's text part, chosen by its button, shows the text colour well; a click on
// the well shows the colour panel, and a colour picked there becomes the selected topic's
// text colour.
TEST_F(MenuCommandsEngineTest, TheSidePanelsTextColourWellSetsTheTextColour)
{
    ASSERT_TRUE(ActivateWindow(view->window()));
    ASSERT_TRUE(SelectOnly(alder));
    RVColorPanel* panel = RVColorPanel::loadCustomizedColorPanel();
    const std::optional<QString> tip =
        Config::getConfig()->stringFromRes(QStringLiteral("RV_PROPERTY_TOOLBAR_TEXT_TOOLTIP"));
    ASSERT_TRUE(tip);
    RVPropertyToolbarButton* textPart = nullptr;
    // The side panel shows the selected topic's parts once the window has taken it in.
    PlvWaitUntil([&] {
        for (RVPropertyToolbarButton* button : view->window()->findChildren<RVPropertyToolbarButton*>())
            if (button->isVisible() && button->toolTip() == *tip)
                textPart = button;
        return textPart != nullptr;
    });
    ASSERT_NE(textPart, nullptr) << "the text part's button is on the side panel";
    QTest::mouseClick(textPart, Qt::LeftButton);
    const QList<RVTextColorWell*> wells = view->window()->findChildren<RVTextColorWell*>();
    ASSERT_EQ(wells.size(), 1);
    RVTextColorWell* well = wells.front();
    ASSERT_TRUE(QTest::qWaitFor([&] { return well->isVisible(); }, 5000)) << "the well shows";

    QTest::mouseClick(well, Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    panel->chooser()->setCurrentColor(QColor(Qt::darkBlue));
    PlvWaitUntil([&] { return TextColorOf(alder) == RVColor::rawColorFromColor(QColor(Qt::darkBlue)); });
    EXPECT_EQ(TextColorOf(alder), RVColor::rawColorFromColor(QColor(Qt::darkBlue)));
    panel->close();
}

}  // namespace
