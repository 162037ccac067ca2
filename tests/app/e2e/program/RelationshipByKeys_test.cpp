// A relationship given a title by keys in the built program, on the test's X server with
// a window manager: Insert > Relationship by its access keys, a click on Pilot and one
// on Engineer, then "crew" typed and Return, all without delay, as a user does right after
// drawing the line. The title is the relationship's, drawn on its line; Pilot keeps its
// own; saved with Ctrl+S and read back, the title stays.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QTest>
#include <chrono>
#include <optional>

#include "app/document/RVDocument.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/layout/PlvRelationshipLayout.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/CKwzRect.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "tests/app/e2e/program/BuiltProgram.h"
#include "tests/app/e2e/program/support/PlvProgramTest.h"
#include "tests/app/e2e/program/support/ProgramWindows.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using namespace ProgramWindows;

constexpr QSize kRelWindowSize(1000, 700);
constexpr auto kRelEndWait = std::chrono::milliseconds(20000);

// Where the program shows the two topics, in its window's own coordinates: the same map
// opened in this process in a window of the same size lays them out in the same places.
struct RelTopicPlaces {
    QPoint pilot;
    QPoint engineer;
};

std::optional<RelTopicPlaces> RelPlacesOf(AppWorld& world, const QString& path)
{
    RVSheetView* view = MapOnScreen::OpenAsAtFirstStart(world, path, kRelWindowSize.width(), kRelWindowSize.height());
    if (view == nullptr)
        return std::nullopt;
    const std::optional<QPoint> pilot = MapOnScreen::CentreInWindow(view, L"Pilot");
    const std::optional<QPoint> engineer = MapOnScreen::CentreInWindow(view, L"Engineer");
    if (view->window()->size() != kRelWindowSize || !pilot || !engineer)
        return std::nullopt;
    const RelTopicPlaces places{*pilot, *engineer};
    view->frameController()->documentX()->close();
    return places;
}

// The relationship from the topic, and its title's topic, in the map of the view.
struct RelTitled {
    CPlvSomaRelationship* relationship = nullptr;
    CPlvNeuron* title = nullptr;
};

RelTitled RelRelationshipOf(CPlvNeuron* from)
{
    RelTitled found;
    found.relationship =
        from != nullptr ? dynamic_cast<CPlvSomaRelationship*>(from->_GetSoma(PLVCTRLID_RELATIONSHIP)) : nullptr;
    int32_t cursor = 1;
    found.title = found.relationship != nullptr ? found.relationship->GetNextCalloutNeuron(&cursor) : nullptr;
    return found;
}

class RelationshipByKeys : public PlvProgramTest {
protected:
    AppWorld world;
    PlvTempFolder home;
    PlvTempFolder runtime;
};

TEST_F(RelationshipByKeys, ATitleTypedRightAfterTheLineIsTheRelationshipsAndIsSaved)
{
    ASSERT_TRUE(world.started);
    const QString path = world.PathOf(QStringLiteral("relate.qdm"));
    ASSERT_TRUE(MapOnScreen::MakeMap(world, path, L"Crew", {L"Crew>Pilot", L"Crew>Engineer"}));
    const std::optional<RelTopicPlaces> places = RelPlacesOf(world, path);
    ASSERT_TRUE(places) << "the map was laid out in this process";
    {
        CPlvBuiltProgram program(home.Path(), runtime.Path(), {path.toStdString()});
        ASSERT_TRUE(program.Started());
        const std::optional<Window> map = Find(program.Pid(), QStringLiteral("^relate$"));
        ASSERT_TRUE(map) << program.Log();
        ASSERT_TRUE(Resize(*map, kRelWindowSize));
        ASSERT_TRUE(Activate(*map, Managed()));
        ASSERT_TRUE(BecomesPainted(*map));
        // The first layout runs a moment after the window shows; the picture keeps still
        // once it has.
        ASSERT_TRUE(Settles(*map));

        // The user clicks once the menu has closed and the map asks for the line's first
        // end; the keys follow the second click at once, as a user types the title.
        // The item is chosen once its menu shows: a picture changed by the menu opening,
        // or by the menu bar's access keys, would otherwise pass for the hint.
        const QImage before = Grab(*map);
        ASSERT_TRUE(Keys({"alt+i"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ShowsMenu(program.Pid()); }, kPatienceMillis)) << "the menu shows";
        ASSERT_TRUE(Keys({"r"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShowsMenu(program.Pid()) && Grab(*map) != before; }, kPatienceMillis))
            << "the map shows its hint for the line's first end";
        ASSERT_TRUE(Click(*map, places->pilot));
        ASSERT_TRUE(Click(*map, places->engineer));
        ASSERT_TRUE(Type(QStringLiteral("crew")));
        ASSERT_TRUE(Keys({"Return"}));
        ASSERT_TRUE(NameBecomes(*map, QStringLiteral("relate*"))) << Name(*map).toStdString();
        ASSERT_TRUE(Settles(*map));
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Save)}));
        ASSERT_TRUE(NameBecomes(*map, QStringLiteral("relate"))) << "saved: " << Name(*map).toStdString();
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Quit)}));
        EXPECT_EQ(program.WaitForEnd(kRelEndWait), 0) << program.Log();
    }

    RVSheetView* view = MapOnScreen::OpenMap(world, path, kRelWindowSize.width(), kRelWindowSize.height());
    ASSERT_NE(view, nullptr);
    CPlvNeuron* pilot = MapOnScreen::Titled(view, L"Pilot");
    ASSERT_NE(pilot, nullptr) << "Pilot keeps its title: " << MapOnScreen::Shown(view);
    const RelTitled line = RelRelationshipOf(pilot);
    ASSERT_NE(line.relationship, nullptr) << "the clicks drew a relationship from Pilot";
    EXPECT_EQ(line.relationship->_GetEndNeuron(), MapOnScreen::Titled(view, L"Engineer"));
    ASSERT_NE(line.title, nullptr) << "the relationship has a title";
    EXPECT_EQ(AppWorld::TopicTitle(line.title), L"crew");
    EXPECT_EQ(line.relationship->GetCalloutCount(), 1);

    // Drawn on its line: the title's box holds the line's middle.
    CKwzPoint middle;
    ASSERT_TRUE(QTest::qWaitFor([&] { return _GetRelationshipMidPoint(line.relationship, 0, &middle); },
                                MapOnScreen::kPatienceMillis));
    CKwzRect box;
    line.title->_GetNeuronBoundRect(&box, 0);
    const CKwzPoint at = line.title->_GetOffset(0);
    EXPECT_TRUE(middle.x >= at.x + box.left && middle.x <= at.x + box.right && middle.y >= at.y + box.top &&
                middle.y <= at.y + box.bottom);
    view->frameController()->documentX()->close();
}

}  // namespace
