// A map's window on a real X server keeps its picture: after a save, a resize of the
// window, a colour chosen in the colour window and a copy, the canvas still shows the map;
// and what a drag or an insertion changed is drawn anew at once: the screen then shows
// what a full paint after the next layout shows, the moved topic with its text and no
// ghost of a topic's old place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "app/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorWell.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvXServerTest.h"

namespace {

using namespace MapOnScreen;

constexpr int kDrawnWidth = 1000;
constexpr int kDrawnHeight = 700;
// The map of the fixture covers more of the canvas than this.
constexpr int kLeastDrawn = 2000;

class MapStaysDrawn : public PlvXServerTest {
protected:
    void SetUp() override
    {
        PlvXServerTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(world.started);
        ASSERT_TRUE(MakeMap(world, path, L"Wood", {L"Wood>Alder", L"Wood>Birch", L"Wood>Cedar", L"Birch>Cone"}));
    }

    RVSheetView* Open() { return OpenMap(world, path, kDrawnWidth, kDrawnHeight); }

    bool Select(RVSheetView* view, const wchar_t* title)
    {
        const std::optional<QPoint> centre = ScreenCentre(view, Titled(view, title));
        return centre && ClickAt(*centre) &&
               QTest::qWaitFor([&] { return Selected(view) == std::vector{std::wstring(title)}; });
    }

    // Chooses the item of the window's menu bar with the pointer, as a person would.
    static bool ChooseMenuItem(RVSheetView* view, const char* axonKey)
    {
        QMenuBar* bar = view->window()->findChild<QMenuBar*>();
        for (RVMenuItem* item : bar->findChildren<RVMenuItem*>()) {
            auto* menu = qobject_cast<QMenu*>(item->parent());
            if (item->axonKey() != QLatin1String(axonKey) || menu == nullptr)
                continue;
            const QPoint title = bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).center());
            if (!ClickAt(title) || !QTest::qWaitFor([menu] { return menu->isVisible(); }))
                return false;
            return ClickAt(menu->mapToGlobal(menu->actionGeometry(item).center()));
        }
        ADD_FAILURE() << axonKey << " is in no menu";
        return false;
    }

    AppWorld world;
    QString path = world.PathOf(QStringLiteral("drawn.qdm"));
};

TEST_F(MapStaysDrawn, TheMapStaysDrawnAfterASaveAResizeAColourAndACopy)
{
    struct Case {
        const char* name;
        std::function<bool(RVSheetView*)> act;
    };
    const Case cases[] = {
        {"Ctrl+S after an edit",
         [this](RVSheetView* view) {
             RVDocument* document = world.controller->currentDocument();
             return Select(view, L"Alder") && XDo({"key", "--delay", "0", "Insert"}) &&
                    QTest::qWaitFor([&] { return document->isDocumentEdited(); }) &&
                    XDo({"key", "--delay", "0", XKeys(QKeySequence::Save)}) &&
                    QTest::qWaitFor([&] { return !document->isDocumentEdited(); });
         }},
        {"a resize of the window",
         [](RVSheetView* view) {
             QWidget* window = view->window();
             return XDo({"windowsize", QString::number(window->winId()), "900", "640"}) &&
                    QTest::qWaitFor([window] { return window->size() == QSize(900, 640); });
         }},
        {"a fill colour chosen in the colour window",
         [this](RVSheetView* view) {
             if (!Select(view, L"Alder"))
                 return false;
             RVColorWell* fill = nullptr;
             for (RVColorWell* well : view->window()->findChildren<RVColorWell*>())
                 if (well->boundKeyPath().startsWith(QLatin1String("ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL")))
                     fill = well;
             RVColorPanel* panel = RVColorPanel::shared();
             if (fill == nullptr || panel == nullptr || !ClickAt(fill->mapToGlobal(fill->rect().center())) ||
                 !QTest::qWaitFor([panel] { return panel->isVisible(); }))
                 return false;
             // The first of the chooser's basic colours.
             QWidget* swatches = nullptr;
             for (QWidget* child : panel->chooser()->findChildren<QWidget*>())
                 if (QLatin1String(child->metaObject()->className()) == QLatin1String("QtPrivate::QWellArray"))
                     swatches = child;
             const bool chosen = swatches != nullptr && ClickAt(swatches->mapToGlobal(QPoint(8, 8)));
             panel->close();
             return chosen;
         }},
        {"Ctrl+C on a topic",
         [this](RVSheetView* view) {
             return Select(view, L"Alder") && XDo({"key", "--delay", "0", XKeys(QKeySequence::Copy)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RVSheetView* view = Open();
        ASSERT_NE(view, nullptr);
        const int before = DrawnPixels(Grab(view));
        ASSERT_GE(before, kLeastDrawn);
        ASSERT_TRUE(c.act(view));
        QTest::qWait(kSettleMillis);
        EXPECT_GE(DrawnPixels(Grab(view)), before / 2) << "of " << before << " drawn pixels";
        world.controller->currentDocument()->close();
    }
}

// The dark pixels of a topic's text inside its box on the screen.
int TextPixels(RVSheetView* view, const wchar_t* title)
{
    const std::optional<QPoint> centre = ScreenCentre(view, Titled(view, title));
    if (!centre)
        return 0;
    const QImage shown = Grab(view).convertToFormat(QImage::Format_RGB32);
    const QPoint at = view->viewport()->mapFromGlobal(*centre);
    int dark = 0;
    for (int y = at.y() - 8; y <= at.y() + 8; ++y)
        for (int x = at.x() - 30; x <= at.x() + 30; ++x)
            dark += shown.valid(x, y) && qGray(shown.pixel(x, y)) < 60 ? 1 : 0;
    return dark;
}

TEST_F(MapStaysDrawn, WhatAnEditChangedIsDrawnAnewAtOnce)
{
    struct Case {
        const char* name;
        std::function<bool(RVSheetView*)> edit;
    };
    const Case cases[] = {
        {"a topic dragged onto another",
         [this](RVSheetView* view) {
             const std::optional<QPoint> to = ScreenCentre(view, Titled(view, L"Cedar"));
             if (!Select(view, L"Alder") || !to)
                 return false;
             const std::optional<QPoint> from = ScreenMoveZone(view, Titled(view, L"Alder"));
             if (!from)
                 return false;
             const auto at = [](const QPoint& point) {
                 return QStringList{QString::number(point.x()), QString::number(point.y())};
             };
             constexpr int kSteps = 6;
             constexpr int kStepMillis = 60;
             bool done = XDo(QStringList{"mousemove", "--sync"} + at(*from), kStepMillis) &&
                         XDo({"mousedown", "1"}, kStepMillis);
             for (int step = 1; done && step <= kSteps; ++step)
                 done =
                     XDo(QStringList{"mousemove", "--sync"} + at(*from + (*to - *from) * step / kSteps), kStepMillis);
             return done && XDo({"mouseup", "1"}) && QTest::qWaitFor([view] {
                        const std::vector<std::wstring> tree = Tree(view);
                        return std::find(tree.begin(), tree.end(), L"Cedar>Alder") != tree.end();
                    });
         }},
        {"a new topic beside a topic",
         [this](RVSheetView* view) {
             return Select(view, L"Birch") && XDo({"key", "--delay", "0", "Return"}) &&
                    QTest::qWaitFor([view] { return Tree(view).size() == 5; });
         }},
        {"a new callout",
         [this](RVSheetView* view) {
             return Select(view, L"Birch") && ChooseMenuItem(view, "ID_AXON_INSERT_SOMA_CALLOUT") &&
                    QTest::qWaitFor([view] { return Tree(view).size() == 5; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RVSheetView* view = Open();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(c.edit(view));
        QTest::qWait(kSettleMillis);
        // Leaves the editor a new topic opens, which a full paint would not show.
        view->removeTextBox();
        QTest::qWait(kSettleMillis);
        const QImage shown = Grab(view);
        const int text = TextPixels(view, L"Alder");
        // The whole map laid out and painted anew.
        view->frameController()->fireScheduleFormatting_();
        view->updateSketch();
        QTest::qWait(kSettleMillis);
        const QImage fresh = Grab(view);
        const Difference difference = Compare(shown, fresh);
        EXPECT_TRUE(Alike(difference)) << difference.farShare * 100 << " % far, mean " << difference.mean;
        EXPECT_GE(text, TextPixels(view, L"Alder") / 2) << "Alder's text is drawn where Alder is";
        world.controller->currentDocument()->close();
    }
}

}  // namespace
