// Format > Text Color opened and closed by keys in the built program, on the test's X
// server with a window manager and two map windows, each with two topics selected, one
// dark red and one dark blue: the window shows, Escape closes it, and nothing of either
// map changes. The first map's one Undo then takes back the bold given just before, not a
// step of the window's; the second map stays unchanged, so the program quits without a
// question; read back, both topics keep their colours.
#include <gtest/gtest.h>

#include <QColor>
#include <QKeySequence>
#include <QTest>
#include <chrono>
#include <optional>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/select/IPlvRange.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/properties/colour/RVColor.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/app/e2e/program/BuiltProgram.h"
#include "tests/app/e2e/program/support/PlvProgramTest.h"
#include "tests/app/e2e/program/support/ProgramWindows.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using namespace ProgramWindows;

constexpr QSize kTcWindowSize(1000, 700);
constexpr auto kTcEndWait = std::chrono::milliseconds(20000);
const QString kTcColoursName = QStringLiteral("^Colors$");

uint64_t TcRaw(Qt::GlobalColor colour)
{
    return RVColor::rawColorFromColor(QColor(colour));
}

// The topic's character format as the engine reads it with the topic alone selected.
struct TcFormat {
    uint64_t colour = 0;
    bool bold = false;
};

std::optional<TcFormat> TcFormatOf(RVSheetView* view, const wchar_t* title)
{
    IPlvMarker* marker = MapOnScreen::MarkerOf(view);
    if (marker == nullptr)
        return std::nullopt;
    marker->_GetRange()->_CancelSelection();
    CKwzParameterSet format;
    if (!marker->_GetRange()->_SelectNeuron(false, MapOnScreen::Titled(view, title)) ||
        PlvFailed(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, view->windowID(), format)) ||
        format.IsEmpty())
        return std::nullopt;
    TcFormat read;
    read.colour = format.ItemExist(RVCharFormat::kTextColor) ? format.GetUInt64(RVCharFormat::kTextColor) : 0;
    read.bold = format.ItemExist(RVCharFormat::kBold) && format.GetInt(RVCharFormat::kBold) != 0;
    PortalManager::openAxonOnFinalize(RVCharFormat::kAxon, view->windowID(), format);
    return read;
}

bool TcGiveColour(RVSheetView* view, const wchar_t* title, uint64_t colour)
{
    IPlvMarker* marker = MapOnScreen::MarkerOf(view);
    marker->_GetRange()->_CancelSelection();
    CKwzParameterSet format;
    if (!marker->_GetRange()->_SelectNeuron(false, MapOnScreen::Titled(view, title)) ||
        PlvFailed(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, view->windowID(), format)) ||
        format.IsEmpty())
        return false;
    format.SetUInt64(RVCharFormat::kTextColor, KWZ_PARAM_UINT64, colour);
    return PlvSucceeded(PortalManager::openAxonOnApply(RVCharFormat::kAxon, view->windowID(), format));
}

// Where the program shows Pilot and Engineer, in its window's own coordinates: the same
// map opened in this process in a window of the same size lays them out in the same
// places.
struct TcPlaces {
    QPoint pilot;
    QPoint engineer;
};

// Makes the map of Crew with Pilot in dark red and Engineer in dark blue at the path, and
// reads where its window shows the two.
std::optional<TcPlaces> TcMakeMap(AppWorld& world, const QString& path)
{
    if (!MapOnScreen::MakeMap(world, path, L"Crew", {L"Crew>Pilot", L"Crew>Engineer"}))
        return std::nullopt;
    RVSheetView* view = MapOnScreen::OpenAsAtFirstStart(world, path, kTcWindowSize.width(), kTcWindowSize.height());
    if (view == nullptr)
        return std::nullopt;
    RVDocument* document = view->frameController()->documentX();
    QString error;
    if (!TcGiveColour(view, L"Pilot", TcRaw(Qt::darkRed)) || !TcGiveColour(view, L"Engineer", TcRaw(Qt::darkBlue)) ||
        !document->saveDocumentEx(error)) {
        ADD_FAILURE() << "the topics were not coloured: " << error.toStdString();
        return std::nullopt;
    }
    const std::optional<QPoint> pilot = MapOnScreen::CentreInWindow(view, L"Pilot");
    const std::optional<QPoint> engineer = MapOnScreen::CentreInWindow(view, L"Engineer");
    if (view->window()->size() != kTcWindowSize || !pilot || !engineer)
        return std::nullopt;
    const TcPlaces places{*pilot, *engineer};
    document->close();
    return places;
}

class TextColourWindow : public PlvProgramTest {
protected:
    AppWorld world;
    PlvTempFolder home;
    PlvTempFolder runtime;
    PlvTempFolder files;
};

TEST_F(TextColourWindow, OpenedAndClosedOnTopicsOfTwoColoursItChangesNothing)
{
    ASSERT_TRUE(world.started);
    if (!Managed())
        GTEST_SKIP() << "the colour window is closed and the map windows activated through a window manager";
    const QString crew = QString::fromStdString((files.Path() / "crew.qdm").string());
    const QString fleet = QString::fromStdString((files.Path() / "fleet.qdm").string());
    const std::optional<TcPlaces> places = TcMakeMap(world, crew);
    ASSERT_TRUE(places) << "the map was made and laid out in this process";
    ASSERT_TRUE(TcMakeMap(world, fleet));
    {
        CPlvBuiltProgram program(home.Path(), runtime.Path(), {crew.toStdString(), fleet.toStdString()});
        ASSERT_TRUE(program.Started());
        const std::optional<Window> crewWindow = Find(program.Pid(), QStringLiteral("^crew$"));
        const std::optional<Window> fleetWindow = Find(program.Pid(), QStringLiteral("^fleet$"));
        ASSERT_TRUE(crewWindow && fleetWindow) << program.Log();
        for (const Window map : {*crewWindow, *fleetWindow}) {
            ASSERT_TRUE(Resize(map, kTcWindowSize));
            ASSERT_TRUE(Activate(map, true));
            ASSERT_TRUE(BecomesPainted(map));
        }
        // Both topics selected by the pointer, the second with Ctrl held.
        const auto selectBoth = [&](Window map) {
            return Activate(map, true) && Settles(map) && Click(map, places->pilot) &&
                   Click(map, places->engineer, QStringLiteral("ctrl")) && Settles(map);
        };
        // Format > Text Color by its access keys; Escape closes the window it shows.
        const auto openAndClose = [&](Window map) {
            if (!Keys({"alt+o", "c"}))
                return false;
            const std::optional<Window> colours = Find(program.Pid(), kTcColoursName);
            return colours && BecomesPainted(*colours) && Activate(*colours, true) && Keys({"Escape"}) &&
                   QTest::qWaitFor([&] { return !Shows(program.Pid(), *colours); }, kPatienceMillis) &&
                   Activate(map, true) && Settles(map);
        };

        ASSERT_TRUE(selectBoth(*crewWindow));
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Bold)}));
        ASSERT_TRUE(NameBecomes(*crewWindow, QStringLiteral("crew*"))) << "bold marks the map changed";
        ASSERT_TRUE(openAndClose(*crewWindow)) << "the colour window showed and closed over crew";
        ASSERT_TRUE(selectBoth(*fleetWindow));
        ASSERT_TRUE(openAndClose(*fleetWindow)) << "the colour window showed and closed over fleet";

        ASSERT_TRUE(Activate(*crewWindow, true));
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Undo)}));
        ASSERT_TRUE(Settles(*crewWindow));
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Save)}));
        ASSERT_TRUE(NameBecomes(*crewWindow, QStringLiteral("crew"))) << "saved: " << Name(*crewWindow).toStdString();
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Quit)}));
        EXPECT_EQ(program.WaitForEnd(kTcEndWait), 0) << "fleet is unchanged, so nothing is asked: " << program.Log();
    }

    for (const QString& path : {crew, fleet}) {
        SCOPED_TRACE(path.toStdString());
        RVSheetView* view = MapOnScreen::OpenMap(world, path, kTcWindowSize.width(), kTcWindowSize.height());
        ASSERT_NE(view, nullptr);
        const std::optional<TcFormat> pilot = TcFormatOf(view, L"Pilot");
        const std::optional<TcFormat> engineer = TcFormatOf(view, L"Engineer");
        ASSERT_TRUE(pilot && engineer);
        EXPECT_EQ(pilot->colour, TcRaw(Qt::darkRed));
        EXPECT_EQ(engineer->colour, TcRaw(Qt::darkBlue));
        EXPECT_FALSE(pilot->bold) << "Undo took back the bold, the last step";
        EXPECT_FALSE(engineer->bold);
        view->frameController()->documentX()->close();
    }
}

}  // namespace
