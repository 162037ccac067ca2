// The map window's menu commands on the real engine, each run through its real menu item
// with a topic selected: each does what its title says.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>

#include "frame/RVWindow.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/window/RVFontPanel.h"
#include "tests/frame/support/MapWindowTest.h"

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
    // Runs the item as a person does: its menu opens, then the item is chosen.
    bool Run(const char* key) const
    {
        RVMenuItem* item = Item(key);
        if (item == nullptr)
            return false;
        auto* menu = qobject_cast<QMenu*>(item->associatedObjects().front());
        QMetaObject::invokeMethod(menu, "aboutToShow");
        if (!item->isEnabled())
            return false;
        item->trigger();
        QTest::qWait(kSettleMillis);
        return true;
    }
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
            QTest::qWait(kSettleMillis);
        } else {
            ASSERT_TRUE(Run("ID_AXON_EDIT_COPY"));
        }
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
        EXPECT_EQ(menu->title(), QStringLiteral("Boundary"));
        ASSERT_TRUE(SelectOnly(topic));
        QTest::qWait(kSettleMillis);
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
    QTest::qWait(kSettleMillis);
    RVMenuItem* item = Item("ID_FRAME_FONT_DIALOG");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(qobject_cast<QMenu*>(item->associatedObjects().front())->title(), QStringLiteral("F&ormat"));
    ASSERT_TRUE(Run("ID_FRAME_FONT_DIALOG"));
    RVFontPanel* panel = RVFontPanel::sharedFontPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    const QFont shown = panel->chooser()->currentFont();
    EXPECT_GT(shown.pointSize(), 6) << "the topic's size, not the chooser's first";
    panel->hide();
}

}  // namespace
