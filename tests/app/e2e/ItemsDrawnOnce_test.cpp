// A change draws each item of the map once, where the layout placed it, on a real X
// server: the layout refreshes a topic's items while it measures the topic and again once
// it has placed the topics, and what the window shows after a change is what it shows
// once the map is sketched anew, pixel for pixel (no double-drawn note sign, no item left
// where it lay before).
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

#include "app/document/RVDocument.h"
#include "frame/RVSheetView.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/frame/support/NoteTopic.h"
#include "tests/frame/support/TitleTopic.h"
#include "tests/support/qt/PlvXServerTest.h"

namespace {

using namespace MapOnScreen;

class ItemsDrawnOnce : public PlvXServerTest {
protected:
    AppWorld world;
    QString path = world.PathOf(QStringLiteral("crew.qdm"));
};

TEST_F(ItemsDrawnOnce, AChangedMapShowsWhatItsSketchAnewShows)
{
    ASSERT_TRUE(world.started);
    ASSERT_TRUE(MakeMap(world, path, L"Crew", {L"Crew>Pilot", L"Crew>Engineer", L"Crew>Navigator"}));
    RVSheetView* view = OpenMap(world, path, 1000, 700);
    ASSERT_NE(view, nullptr);
    const uint64_t window = view->windowID();
    const auto note = [&](const std::wstring& topic) {
        return NoteTopic(MarkerOf(view), window, Titled(view, topic), QStringLiteral("Check the weather"));
    };
    const auto title = [&](const std::wstring& topic, const QString& text) {
        return TitleTopic(MarkerOf(view), window, Titled(view, topic), text);
    };
    struct Case {
        const char* name;
        std::function<bool()> change;
    };
    const Case cases[] = {
        {"a note given to a main topic", [&] { return note(L"Pilot"); }},
        {"a note given to the central topic", [&] { return note(L"Crew"); }},
        {"the central topic widened", [&] { return title(L"Crew", QStringLiteral("Crew of the long flight")); }},
        {"a main topic widened", [&] { return title(L"Engineer", QStringLiteral("Engineer and radio")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.change());
        const std::optional<QImage> shown = StillGrab(view);
        ASSERT_TRUE(shown);
        view->updateSketch();
        const std::optional<QImage> anew = StillGrab(view);
        ASSERT_TRUE(anew);
        EXPECT_TRUE(*shown == *anew) << "the change left pieces the map sketched anew does not show";
    }
    world.controller->currentDocument()->close();
}

}  // namespace
