// A map's window on a real X server keeps its picture: after a save, a resize of the
// window, a colour chosen in the colour window, a find and a copy, the canvas still shows
// the map.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QTest>
#include <functional>
#include <vector>

#include "app/core/Config.h"
#include "app/document/RVDocument.h"
#include "frame/RVSheetView.h"
#include "frame/panels/RVFindPanel.h"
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
             return ClickTopic(view, L"Alder") && XDo({"key", "--delay", "0", "Insert"}) &&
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
             if (!ClickTopic(view, L"Alder"))
                 return false;
             RVColorWell* fill = nullptr;
             for (RVColorWell* well : view->window()->findChildren<RVColorWell*>())
                 if (well->boundKeyPath().startsWith(QLatin1String("ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL")))
                     fill = well;
             // The program makes its colour window as it starts.
             RVColorPanel* panel = RVColorPanel::loadCustomizedColorPanel();
             if (fill == nullptr || !ClickAt(fill->mapToGlobal(fill->rect().center())) ||
                 !QTest::qWaitFor([panel] { return panel->isVisible(); }))
                 return false;
             // A colour picked in the window's chooser; the window outlives the map, so
             // the colour differs from what it shows (which an earlier run may have picked).
             RVDocument* document = world.controller->currentDocument();
             const QColor red(200, 40, 40);
             panel->chooser()->setCurrentColor(panel->chooser()->currentColor() == red ? QColor(40, 40, 200) : red);
             const bool chosen = QTest::qWaitFor([document] { return document->isDocumentEdited(); });
             panel->close();
             return chosen;
         }},
        {"Find > Next on a title in view",
         [](RVSheetView* view) {
             QVariantMap& find = Config::getConfig()->findInfo();
             find.insert(QStringLiteral("ID_AXON_EDIT_FIND_STRING"), QStringLiteral("Cedar"));
             find.insert(QStringLiteral("ID_AXON_EDIT_FIND_TOPIC"), 1);
             RVFindPanel panel;
             return ClickTopic(view, L"Wood") && panel.onAction(RVFindPanel::kTagFindNext);
         }},
        {"Ctrl+C on a topic",
         [](RVSheetView* view) {
             return ClickTopic(view, L"Alder") && XDo({"key", "--delay", "0", XKeys(QKeySequence::Copy)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RVSheetView* view = Open();
        ASSERT_NE(view, nullptr);
        const int before = DrawnPixels(Grab(view));
        ASSERT_GE(before, kLeastDrawn);
        ASSERT_TRUE(c.act(view));
        // What the window shows once its drawing after the step has stopped.
        const QImage shown = StillGrab(view).value_or(Grab(view));
        EXPECT_GE(DrawnPixels(shown), before / 2) << "of " << before << " drawn pixels";
        world.controller->currentDocument()->close();
    }
}

}  // namespace
