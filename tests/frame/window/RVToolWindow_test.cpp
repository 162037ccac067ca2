// The application's tool windows as windows: each opens on the screen beside the map
// window the person works in, below that window's menus where it must cover it, as a
// window of it and of no other until it is brought forward for another; the preferences
// open centred; Escape closes every one of them, and a chooser laid inside a window stays
// whole for the next opening.
#include "frame/window/RVToolWindow.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>

#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
#include "frame/media/RVMPanel.h"
#include "frame/media/RVMPanelController.h"
#include "frame/panels/RVFindPanel.h"
#include "frame/panels/preferences/RVPreferenceWindow.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/window/RVFontPanel.h"
#include "tests/app/support/AppWorld.h"
#include "tests/frame/support/ActivateWindow.h"

namespace {

// A tool window, opened as its menu item opens it, and the control in it that has the
// keys; the chooser laid inside it, if it has one.
struct ToolWindowCase {
    const char* name;
    std::function<QWidget*()> open;
    std::function<QWidget*(QWidget&)> keys;
    std::function<QWidget*(QWidget&)> chooser;
};

// The colour chooser's own text field, not one inside a number box.
QWidget* ToolColourField(QWidget& panel)
{
    for (QLineEdit* field : static_cast<RVColorPanel&>(panel).chooser()->findChildren<QLineEdit*>())
        if (qobject_cast<QAbstractSpinBox*>(field->parentWidget()) == nullptr)
            return field;
    return nullptr;
}

const ToolWindowCase kToolBesideCases[] = {
    {"find",
     [] {
         RVFindPanel::sharedFindPanel()->orderFront(0);
         return RVFindPanel::sharedFindPanel();
     },
     [](QWidget& w) { return w.findChild<QLineEdit*>(QStringLiteral("ID_AXON_EDIT_FIND_STRING")); }, nullptr},
    // Brought forward as a colour well brings it: another test may have left it showing.
    {"colour",
     [] {
         RVColorPanel::loadCustomizedColorPanel()->show();
         RVColorPanel::shared()->raise();
         return RVColorPanel::shared();
     },
     ToolColourField, [](QWidget& w) { return static_cast<RVColorPanel&>(w).chooser(); }},
    {"font",
     [] {
         RVFontPanel::orderFrontFontPanel();
         return RVFontPanel::sharedFontPanel();
     },
     [](QWidget& w) { return static_cast<RVFontPanel&>(w).chooser()->findChild<QAbstractItemView*>(); },
     [](QWidget& w) { return static_cast<RVFontPanel&>(w).chooser(); }},
    {"media",
     [] {
         RVMPanelController::sharedPanelController()->showWindowPanel();
         return RVMPanelController::sharedPanelController()->window();
     },
     [](QWidget& w) { return w.findChild<QAbstractItemView*>(); }, nullptr},
};

class RVToolWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        RVDocument* document = world.controller->newDocument();
        ASSERT_NE(document, nullptr);
        map = document->frameController()->window();
        ASSERT_TRUE(ActivateWindow(map));
    }

    void TearDown() override
    {
        for (QWidget* shared :
             {static_cast<QWidget*>(RVFindPanel::sharedFindPanel()), static_cast<QWidget*>(RVColorPanel::shared()),
              static_cast<QWidget*>(RVFontPanel::sharedFontPanel())})
            if (shared != nullptr)
                shared->hide();
        // The browser goes before the application does.
        RVMPanelController::cleanupSharedPanelController();
    }

    // The top of the map's content, below its menus and toolbar.
    int ContentTop() const { return map->centralWidget()->mapToGlobal(QPoint(0, 0)).y(); }

    AppWorld world;
    RVWindow* map = nullptr;
};

TEST_F(RVToolWindowTest, EachOpensOnTheScreenBesideTheMapWindowAsAWindowOfIt)
{
    const QRect area = map->screen()->availableGeometry();
    for (const ToolWindowCase& c : kToolBesideCases) {
        SCOPED_TRACE(c.name);
        QWidget* tool = c.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool));
        EXPECT_TRUE(area.contains(tool->frameGeometry()));
        const bool covers = tool->frameGeometry().intersects(map->frameGeometry());
        EXPECT_TRUE(!covers || tool->frameGeometry().top() >= ContentTop()) << "the map window's menus stay free";
        ASSERT_NE(tool->windowHandle(), nullptr);
        EXPECT_EQ(tool->windowHandle()->transientParent(), map->windowHandle());
        tool->hide();
    }
}

TEST_F(RVToolWindowTest, AToolWindowStaysWithItsMapWindowUntilBroughtForwardForAnother)
{
    RVFindPanel* panel = RVFindPanel::sharedFindPanel();
    panel->orderFront(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    RVDocument* other = world.controller->newDocument();
    ASSERT_NE(other, nullptr);
    RVWindow* otherMap = other->frameController()->window();
    ASSERT_TRUE(ActivateWindow(otherMap));
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->windowHandle()->transientParent(), map->windowHandle())
        << "the map window turned to comes above it";
    EXPECT_TRUE(panel->isVisible());

    panel->orderFront(0);
    EXPECT_EQ(panel->windowHandle()->transientParent(), otherMap->windowHandle());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->frameGeometry().intersects(otherMap->frameGeometry().adjusted(-1, -1, 1, 1)))
        << "beside the map window it now serves";
}

TEST_F(RVToolWindowTest, EscapeClosesEachToolWindowAndLeavesItsChooserWhole)
{
    RVPreferenceWindow preferences;
    std::vector<ToolWindowCase> cases(std::begin(kToolBesideCases), std::end(kToolBesideCases));
    cases.push_back({"preferences",
                     [&] {
                         preferences.orderFront();
                         return &preferences;
                     },
                     [](QWidget& w) { return w.findChild<QLineEdit*>(); }, nullptr});
    for (const ToolWindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* tool = c.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool));
        QWidget* keys = c.keys(*tool);
        ASSERT_NE(keys, nullptr);
        QTest::keyClick(keys, Qt::Key_Escape);
        EXPECT_FALSE(tool->isVisible());
        if (c.chooser) {
            tool = c.open();
            EXPECT_TRUE(c.chooser(*tool)->isVisible()) << "a chooser that took Escape hides inside its window";
            tool->hide();
        }
    }
}

TEST_F(RVToolWindowTest, ThePreferencesOpenCentredOnTheScreen)
{
    RVPreferenceWindow preferences;
    preferences.orderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preferences));
    const QPoint off = preferences.frameGeometry().center() - map->screen()->availableGeometry().center();
    EXPECT_LE(off.manhattanLength(), 2);
}

}  // namespace
