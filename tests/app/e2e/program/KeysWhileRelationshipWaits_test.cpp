// Keys typed while Insert > Relationship waits for its clicks, in the built program on
// the test's X server with a window manager: Insert > Relationship by its access keys, a
// click on Pilot (the relationship's begin), then "crew" typed and Return, as a person
// types who has not yet finished the command, and a click on Engineer. No title changes
// and no topic comes of the keys; the two clicks draw the relationship, which has no
// title; saved with Ctrl+S and read back, the map holds just that.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QTest>
#include <chrono>
#include <optional>

#include "app/document/RVDocument.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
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

constexpr QSize kWaitWindowSize(1000, 700);
constexpr auto kWaitEndWait = std::chrono::milliseconds(20000);

struct WaitTopicPlaces {
    QPoint pilot;
    QPoint engineer;
};

// Where the program shows the two topics, in its window's own coordinates: the same map
// opened in this process in a window of the same size lays them out in the same places.
std::optional<WaitTopicPlaces> WaitPlacesOf(AppWorld& world, const QString& path)
{
    RVSheetView* view = MapOnScreen::OpenAsAtFirstStart(world, path, kWaitWindowSize.width(), kWaitWindowSize.height());
    if (view == nullptr)
        return std::nullopt;
    const std::optional<QPoint> pilot = MapOnScreen::CentreInWindow(view, L"Pilot");
    const std::optional<QPoint> engineer = MapOnScreen::CentreInWindow(view, L"Engineer");
    if (view->window()->size() != kWaitWindowSize || !pilot || !engineer)
        return std::nullopt;
    const WaitTopicPlaces places{*pilot, *engineer};
    view->frameController()->documentX()->close();
    return places;
}

class KeysWhileRelationshipWaits : public PlvProgramTest {
protected:
    AppWorld world;
    PlvTempFolder home;
    PlvTempFolder runtime;
};

TEST_F(KeysWhileRelationshipWaits, TypingBetweenTheClicksChangesNoTitle)
{
    ASSERT_TRUE(world.started);
    const QString path = world.PathOf(QStringLiteral("waits.qdm"));
    ASSERT_TRUE(MapOnScreen::MakeMap(world, path, L"Team", {L"Team>Pilot", L"Team>Engineer"}));
    const std::optional<WaitTopicPlaces> places = WaitPlacesOf(world, path);
    ASSERT_TRUE(places) << "the map was laid out in this process";
    {
        CPlvBuiltProgram program(home.Path(), runtime.Path(), {path.toStdString()});
        ASSERT_TRUE(program.Started());
        const std::optional<Window> map = Find(program.Pid(), QStringLiteral("^waits$"));
        ASSERT_TRUE(map) << program.Log();
        ASSERT_TRUE(Resize(*map, kWaitWindowSize));
        ASSERT_TRUE(Activate(*map, Managed()));
        ASSERT_TRUE(BecomesPainted(*map));
        ASSERT_TRUE(Settles(*map));

        const QImage before = Grab(*map);
        ASSERT_TRUE(Keys({"alt+i", "r"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShowsMenu(program.Pid()) && Grab(*map) != before; }, kPatienceMillis))
            << "the map shows its hint for the line's first end";
        ASSERT_TRUE(Click(*map, places->pilot));
        ASSERT_TRUE(Type(QStringLiteral("crew")));
        ASSERT_TRUE(Keys({"Return"}));
        ASSERT_TRUE(Click(*map, places->engineer));
        ASSERT_TRUE(NameBecomes(*map, QStringLiteral("waits*"))) << Name(*map).toStdString();
        ASSERT_TRUE(Settles(*map));
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Save)}));
        ASSERT_TRUE(NameBecomes(*map, QStringLiteral("waits"))) << "saved: " << Name(*map).toStdString();
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Quit)}));
        EXPECT_EQ(program.WaitForEnd(kWaitEndWait), 0) << program.Log();
    }

    RVSheetView* view = MapOnScreen::OpenMap(world, path, kWaitWindowSize.width(), kWaitWindowSize.height());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(MapOnScreen::Tree(view), (std::vector<std::wstring>{L"Team>Pilot", L"Team>Engineer"}))
        << "no title changed and no topic was added: " << MapOnScreen::Shown(view);
    CPlvNeuron* pilot = MapOnScreen::Titled(view, L"Pilot");
    ASSERT_NE(pilot, nullptr);
    auto* line = dynamic_cast<CPlvSomaRelationship*>(pilot->_GetSoma(PLVCTRLID_RELATIONSHIP));
    ASSERT_NE(line, nullptr) << "the two clicks drew the relationship from Pilot";
    EXPECT_EQ(line->_GetEndNeuron(), MapOnScreen::Titled(view, L"Engineer"));
    EXPECT_EQ(line->GetCalloutCount(), 0) << "the keys gave it no title either";
    view->frameController()->documentX()->close();
}

}  // namespace
