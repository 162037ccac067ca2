// A size typed into the Fonts window is one choice, in the built program on the test's X
// server with a window manager and two map windows open: Pilot of crew selected by the
// pointer, Format > Font by its access keys, "36" typed into the window's size field at a
// person's pace and Return. Undo and Redo pressed with the caret still in that field take
// the size from the map and give it again. Saved, Pilot is at 36 pt; one Undo in crew's
// window puts back the size Pilot had, not the 3 pt typed on the way; saved again, Pilot has
// it; fleet is never changed, so the program quits without a question.
#include <gtest/gtest.h>

#include <QFontDialog>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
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
#include "frame/properties/topic/RVCharFormat.h"
#include "frame/window/RVFontPanel.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/app/e2e/program/BuiltProgram.h"
#include "tests/app/e2e/program/support/PlvProgramTest.h"
#include "tests/app/e2e/program/support/ProgramWindows.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using namespace ProgramWindows;

constexpr QSize kFtWindowSize(1000, 700);
// The Fonts window is given this size in the program and in this process alike, so its
// size field lies at the same place in both.
constexpr QSize kFtFontsSize(560, 420);
constexpr auto kFtEndWait = std::chrono::milliseconds(20000);
constexpr int64_t kFtTyped = 3600;

// The titled topic's size in hundredths of a point, with it alone selected; none when the
// format could not be read.
std::optional<int64_t> FtSizeOf(RVSheetView* view, const wchar_t* title)
{
    IPlvMarker* marker = MapOnScreen::MarkerOf(view);
    if (marker == nullptr)
        return std::nullopt;
    marker->_GetRange()->_CancelSelection();
    CKwzParameterSet format;
    if (!marker->_GetRange()->_SelectNeuron(false, MapOnScreen::Titled(view, title)) ||
        PlvFailed(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, view->windowID(), format)) ||
        format.IsEmpty() || !format.ItemExist(RVCharFormat::kHeight))
        return std::nullopt;
    const int64_t size = format.GetInt(RVCharFormat::kHeight);
    PortalManager::openAxonOnFinalize(RVCharFormat::kAxon, view->windowID(), format);
    return size;
}

// Pilot's size in the map saved at the path.
std::optional<int64_t> FtSavedSize(AppWorld& world, const QString& path)
{
    RVSheetView* view = MapOnScreen::OpenMap(world, path, kFtWindowSize.width(), kFtWindowSize.height());
    if (view == nullptr)
        return std::nullopt;
    const std::optional<int64_t> size = FtSizeOf(view, L"Pilot");
    view->frameController()->documentX()->close();
    return size;
}

// Where the program shows what the test reaches, in each window's own coordinates: the
// same map and the same Fonts window laid out in this process put them in the same places.
struct FtPlaces {
    QPoint pilot;
    QPoint sizeField;
    // The sample, which shows the size typed.
    QRect sample;
};

std::optional<FtPlaces> FtPlacesOf(AppWorld& world, const QString& path)
{
    RVSheetView* view = MapOnScreen::OpenAsAtFirstStart(world, path, kFtWindowSize.width(), kFtWindowSize.height());
    if (view == nullptr)
        return std::nullopt;
    const std::optional<QPoint> pilot = MapOnScreen::CentreInWindow(view, L"Pilot");
    const bool sized = view->window()->size() == kFtWindowSize;
    view->frameController()->documentX()->close();
    RVFontPanel::orderFrontFontPanel();
    RVFontPanel* panel = RVFontPanel::sharedFontPanel();
    if (!pilot || !sized || panel == nullptr)
        return std::nullopt;
    panel->resize(kFtFontsSize);
    const bool shown = QTest::qWaitForWindowExposed(panel, kPatienceMillis) &&
                       QTest::qWaitFor([&] { return panel->size() == kFtFontsSize; }, kPatienceMillis);
    const QLineEdit* field = nullptr;
    for (const QLineEdit* edit : panel->chooser()->findChildren<QLineEdit*>())
        if (edit->validator() != nullptr)
            field = edit;
    const auto* sample = panel->chooser()->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
    if (!shown || field == nullptr || sample == nullptr)
        return std::nullopt;
    const FtPlaces places{*pilot, field->mapTo(panel, field->rect().center()),
                          QRect(sample->mapTo(panel, QPoint(0, 0)), sample->size())};
    panel->hide();
    return places;
}

// Whether the Fonts window's sample comes to show another picture than before and then
// keeps it over a settle time: the program has taken the key typed and done what it does
// with it. The sample is no field typed into, so no caret blinks there.
bool FtSampleShowsAnother(Window fonts, const QRect& sample, const QImage& before)
{
    return QTest::qWaitFor(
        [&] {
            const QImage now = Grab(fonts).copy(sample);
            if (now == before)
                return false;
            QTest::qWait(MapOnScreen::kSettleMillis);
            return Grab(fonts).copy(sample) == now;
        },
        kPatienceMillis);
}

class FontSizeTyped : public PlvProgramTest {
protected:
    AppWorld world;
    PlvTempFolder home;
    PlvTempFolder runtime;
    PlvTempFolder files;
};

TEST_F(FontSizeTyped, ASizeTypedInTheFontsWindowIsOneStepToUndo)
{
    ASSERT_TRUE(world.started);
    if (!Managed())
        GTEST_SKIP() << "the Fonts window is sized and the map windows activated through a window manager";
    const QString crew = QString::fromStdString((files.Path() / "crew.qdm").string());
    const QString fleet = QString::fromStdString((files.Path() / "fleet.qdm").string());
    for (const QString& path : {crew, fleet})
        ASSERT_TRUE(MapOnScreen::MakeMap(world, path, L"Crew", {L"Crew>Pilot", L"Crew>Engineer"}));
    const std::optional<int64_t> before = FtSavedSize(world, crew);
    ASSERT_TRUE(before);
    ASSERT_NE(*before, kFtTyped);
    const std::optional<FtPlaces> places = FtPlacesOf(world, crew);
    ASSERT_TRUE(places) << "the map and the Fonts window were laid out in this process";

    {
        CPlvBuiltProgram program(home.Path(), runtime.Path(), {crew.toStdString(), fleet.toStdString()});
        ASSERT_TRUE(program.Started());
        const std::optional<Window> crewWindow = Find(program.Pid(), QStringLiteral("^crew$"));
        const std::optional<Window> fleetWindow = Find(program.Pid(), QStringLiteral("^fleet$"));
        ASSERT_TRUE(crewWindow && fleetWindow) << program.Log();
        for (const Window map : {*fleetWindow, *crewWindow}) {
            ASSERT_TRUE(Resize(map, kFtWindowSize));
            ASSERT_TRUE(Activate(map, true));
            ASSERT_TRUE(BecomesPainted(map));
        }
        // The click reaches crew's Pilot only while crew lies above fleet there: on a loaded
        // machine fleet was seen raised over crew after crew was made active, and the click
        // then selected nothing in fleet, which took the size typed later.
        ASSERT_TRUE(TurnTo(*crewWindow)) << FocusedName();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Above(*crewWindow, *fleetWindow); }, kPatienceMillis))
            << "crew lies above fleet";
        ASSERT_TRUE(Settles(*crewWindow));
        ASSERT_TRUE(Click(*crewWindow, places->pilot));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == crewWindow; }, kPatienceMillis))
            << "the click went to crew, not to " << FocusedName();
        ASSERT_TRUE(Settles(*crewWindow));

        // Format > Font; "36" typed over the size the field shows, and Return.
        ASSERT_TRUE(Keys({"alt+o", "f"}));
        const std::optional<Window> fonts = Find(program.Pid(), QStringLiteral("^Fonts$"));
        ASSERT_TRUE(fonts) << program.Log();
        ASSERT_TRUE(BecomesPainted(*fonts));
        // Sized once it is the active window, as raising it may show it anew.
        ASSERT_TRUE(Activate(*fonts, true));
        ASSERT_TRUE(Resize(*fonts, kFtFontsSize));
        ASSERT_TRUE(Settles(*fonts));
        ASSERT_EQ(PlaceOf(*fonts).inner.size(), kFtFontsSize);
        ASSERT_TRUE(Click(*fonts, places->sizeField));
        ASSERT_TRUE(Keys({"ctrl+a"}));
        // Typed as a person types: the window's sample has shown the first digit's size and
        // the map keeps still before the second comes.
        const QImage sample = Grab(*fonts).copy(places->sample);
        ASSERT_TRUE(Type(QStringLiteral("3")));
        ASSERT_TRUE(FtSampleShowsAnother(*fonts, places->sample, sample));
        EXPECT_EQ(Name(*crewWindow), QStringLiteral("crew")) << "nothing is given while the size is typed";
        ASSERT_TRUE(Type(QStringLiteral("6")));
        ASSERT_TRUE(Keys({"Return"}));
        ASSERT_TRUE(NameBecomes(*crewWindow, QStringLiteral("crew*")))
            << "the size was given; the windows: " << Name(*crewWindow).toStdString() << ", "
            << Name(*fleetWindow).toStdString();
        // Undo with the caret still in the size field takes the size back from the map, not
        // the digits from the field; Redo gives it again.
        ASSERT_EQ(Focused(), fonts) << FocusedName();
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Undo)}));
        ASSERT_TRUE(NameBecomes(*crewWindow, QStringLiteral("crew"))) << "undone: " << Name(*crewWindow).toStdString();
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Redo)}));
        ASSERT_TRUE(NameBecomes(*crewWindow, QStringLiteral("crew*"))) << "redone: " << Name(*crewWindow).toStdString();

        ASSERT_TRUE(Activate(*crewWindow, true));
        ASSERT_TRUE(Settles(*crewWindow));
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Save)}));
        ASSERT_TRUE(NameBecomes(*crewWindow, QStringLiteral("crew"))) << "saved: " << Name(*crewWindow).toStdString();
        EXPECT_EQ(FtSavedSize(world, crew), kFtTyped) << "Pilot at 36 pt";

        ASSERT_TRUE(Activate(*crewWindow, true));
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Undo)}));
        ASSERT_TRUE(NameBecomes(*crewWindow, QStringLiteral("crew*"))) << "the size was taken back";
        ASSERT_TRUE(Settles(*crewWindow));
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Save)}));
        ASSERT_TRUE(NameBecomes(*crewWindow, QStringLiteral("crew"))) << "saved: " << Name(*crewWindow).toStdString();
        EXPECT_EQ(Name(*fleetWindow), QStringLiteral("fleet")) << "the other map is left alone";
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Quit)}));
        EXPECT_EQ(program.WaitForEnd(kFtEndWait), 0) << "fleet is unchanged, so nothing is asked: " << program.Log();
    }
    EXPECT_EQ(FtSavedSize(world, crew), *before) << "one Undo put back Pilot's size, not a digit typed on the way";
}

}  // namespace
