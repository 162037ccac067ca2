// The colour wells of a real map window: one receiver of the shared panel at a time, the
// accessory's buttons offered by the bound row, a chosen colour written into the bound
// command-table row (or refused with nothing selected), the none mark, and the text
// colour button's picture, turned on without sending anything; a well of either kind
// turns off when the panel closes, however it closes.
#include "frame/properties/colour/RVColorWell.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "app/document/RVDocument.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVParamsetItems.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorPanelAccessoryView.h"
#include "frame/properties/colour/RVTextColorWell.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"

namespace {

// The bare key names the row for item(); the same key with ".color" appended is the path a well
// binds to.
const QString kShapeFill = QStringLiteral("ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL");

// Compares the three channels one by one and ignores alpha, so a transparent pixel can still pass;
// where opacity matters the tests check alpha separately. With a tolerance of 8, (247, 0, 0)
// passes for pure red and (246, 0, 0) does not.
bool Near(const QColor& a, const QColor& b)
{
    constexpr int kTolerance = 8;
    return std::abs(a.red() - b.red()) <= kTolerance && std::abs(a.green() - b.green()) <= kTolerance &&
           std::abs(a.blue() - b.blue()) <= kTolerance;
}

class RVColorWellTest : public testing::Test {
protected:
    // The order matters: the document needs a started world, and the frame comes from the
    // document. The edit mode is set last because its answer is installed on the portal, which has
    // to exist by then.
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        document = world.controller->newDocument();
        ASSERT_NE(document, nullptr);
        frame = document->frameController();
        frame->showWindow();
        // The result is dropped on purpose: a window that is not exposed in time does not fail the
        // setup.
        static_cast<void>(QTest::qWaitForWindowExposed(frame->window()));
        panel = RVColorPanel::loadCustomizedColorPanel();
        portal = std::make_unique<RecordingPortal>();
        AnswerEditMode(1);
    }
    void TearDown() override
    {
        // TearDown also runs after an ASSERT in SetUp has returned early, and then the panel is
        // still null.
        if (panel != nullptr)
            panel->hide();
        // The flag is static, so it outlives the wells of a test, and an activation can end with
        // it still set. Clearing it here keeps one test from changing the start of the next.
        RVColorWell::setActivating(false);
    }

    // Sets what the engine answers about the edit mode: the tests use 1 for something selected and
    // 0 for nothing selected. It replaces the portal's whole filling callback, so an earlier one
    // is lost; records asked for under other ids stay as the caller passed them.
    void AnswerEditMode(uint32_t edit)
    {
        portal->filling = [edit](uint64_t id, uint64_t, void* record) {
            if (id == PLVFAST_MODES)
                *static_cast<PLVMODES*>(record) = PLVMODES{edit, 0};
        };
    }

    static RVColor Solid(Qt::GlobalColor color) { return RVColor(QColor(color), RVColor::kSolid); }

    AppWorld world;
    RVDocument* document = nullptr;
    RVFrameController* frame = nullptr;
    RVColorPanel* panel = nullptr;
    // Declared after the world, so it is destroyed first, while the world still exists.
    std::unique_ptr<RecordingPortal> portal;
};

TEST_F(RVColorWellTest, TheBoundRowDecidesWhichAccessoryButtonsAreOffered)
{
    struct Case {
        const char* key;
        bool autoButton;
        bool noneButton;
    };
    // Together the rows cover all four combinations of the two buttons. The shape fill row, for
    // example, starts with automatic on and none off, and has to end with automatic off and none
    // on.
    const Case cases[] = {
        {"ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL", false, true},
        {"ID_RIBBON_DEFAULT_POPUP_TOPIC_OUTLINE", true, true},
        {"ID_RIBBON_DEFAULT_POPUP_BRANCH_SHAPE", true, false},
        {"ID_RIBBON_DEFAULT_BUTTON_BOUNDARY_FILL_COLOR", false, true},
        {"ID_RIBBON_DEFAULT_BUTTON_BOUNDARY_LINE_COLOR", false, true},
        {"ID_RIBBON_DEFAULT_POPUP_RELATIONSHIP_COLOR", false, false},
    };
    const RVColorPanelAccessoryView* accessory = panel->accessoryView();
    for (const Case& c : cases) {
        // Start from the opposite, so a row that changes nothing shows.
        panel->showAutoButton(!c.autoButton, !c.noneButton);
        RVColorWell well;
        ASSERT_TRUE(well.bindRvcolor(frame->axonTable(), QString::fromLatin1(c.key) + QStringLiteral(".color")));
        well.activate();
        EXPECT_EQ(accessory->autoColorButton()->isEnabled(), c.autoButton) << c.key;
        EXPECT_EQ(accessory->noneColorButton()->isEnabled(), c.noneButton) << c.key;
    }

    // One button off and one on: a row that reset both to the same state would be noticed.
    panel->showAutoButton(false, true);
    RVColorWell other;
    ASSERT_TRUE(other.bindRvcolor(frame->axonTable(), QStringLiteral("ID_RIBBON_DEFAULT_POPUP_BRANCH_WIDTH.color")));
    other.activate();
    EXPECT_FALSE(accessory->autoColorButton()->isEnabled()) << "a row outside the list keeps the buttons";
    EXPECT_TRUE(accessory->noneColorButton()->isEnabled());
    // A failed bind answers false and leaves the earlier binding in place, as the key path read
    // next shows.
    EXPECT_FALSE(other.bindRvcolor(frame->axonTable(), QStringLiteral("NO_SUCH_ROW.color")));
    EXPECT_EQ(other.boundKeyPath(), QStringLiteral("ID_RIBBON_DEFAULT_POPUP_BRANCH_WIDTH.color"));
}

// Wells of both kinds share the window's single active place, so the test passes it from the text
// well to one colour well and on to another, then gives it up.
TEST_F(RVColorWellTest, OneReceiverOfTheWindowFollowsThePanel)
{
    RVColorWell first;
    RVColorWell second;
    RVTextColorWell text;
    QSignalSpy firstChose(&first, &RVColorWell::colorChosen);
    QSignalSpy secondChose(&second, &RVColorWell::colorChosen);

    text.activate();
    EXPECT_TRUE(text.isActive());
    first.activate();
    EXPECT_FALSE(text.isActive()) << "a well's activation is exclusive";
    EXPECT_FALSE(text.isChecked());
    // Turning off the text well did not clear the flag; turning off a colour well does, as the
    // next activation shows.
    EXPECT_TRUE(RVColorWell::isActivating());
    second.activate();
    EXPECT_FALSE(first.isActive());
    EXPECT_TRUE(second.isActive());
    EXPECT_EQ(frame->colorWells().activeColorWellCount(), 1u);
    EXPECT_FALSE(RVColorWell::isActivating()) << "cleared by the predecessor's deactivation";

    // Drops whatever the first well sent while it was active, so the count below covers just the
    // new colour. The second spy is not cleared: its total of 1 also proves that activating the
    // second well sent nothing.
    firstChose.clear();
    panel->setRvcolor(Solid(Qt::blue));
    EXPECT_EQ(firstChose.size(), 0);
    EXPECT_EQ(secondChose.size(), 1);

    second.deactivate();
    EXPECT_EQ(frame->colorWells().activeColorWellCount(), 0u);
    panel->setRvcolor(Solid(Qt::red));
    EXPECT_EQ(secondChose.size(), 1) << "an inactive well no longer listens";
}

// Closed by its close button, the panel left its well on, and the next click on the well
// only turned it off: the panel did not open. Closed any way, it turns its well off.
TEST_F(RVColorWellTest, ClosedAnyWayThePanelTurnsItsWellOff)
{
    RVColorWell well;
    RVTextColorWell text;
    const struct {
        const char* name;
        std::function<void()> close;
    } closes[] = {
        {"the close button or the window manager", [this] { panel->close(); }},
        {"Escape", [this] { QTest::keyClick(panel, Qt::Key_Escape); }},
    };
    // The wrappers hide that one well is clicked with a mouse event and the other through its own
    // click(), so both go through the same steps.
    const struct {
        const char* name;
        std::function<void()> click;
        std::function<bool()> isActive;
    } receivers[] = {
        {"a colour well", [&well] { QTest::mouseClick(&well, Qt::LeftButton); }, [&well] { return well.isActive(); }},
        {"the text colour well", [&text] { text.click(); }, [&text] { return text.isActive(); }},
    };
    for (const auto& receiver : receivers)
        for (const auto& close : closes) {
            SCOPED_TRACE(testing::Message() << receiver.name << " and " << close.name);
            receiver.click();
            ASSERT_TRUE(receiver.isActive());
            ASSERT_TRUE(panel->isVisible());
            close.close();
            EXPECT_FALSE(panel->isVisible());
            EXPECT_FALSE(receiver.isActive()) << "closing the panel turns the well off";
            EXPECT_EQ(frame->colorWells().activeColorWellCount(), 0u);
            receiver.click();
            EXPECT_TRUE(panel->isVisible()) << "the next click opens the panel";
            EXPECT_TRUE(receiver.isActive());
            // Leaves the panel hidden and the well off, which the next round needs: its first
            // click must turn the well on.
            panel->close();
        }
}

TEST_F(RVColorWellTest, AChosenColourIsWrittenIntoTheBoundRow)
{
    RVColorWell well;
    ASSERT_TRUE(well.bindRvcolor(frame->axonTable(), kShapeFill + QStringLiteral(".color")));
    QSignalSpy chose(&well, &RVColorWell::colorChosen);
    well.activate();
    panel->setRvcolor(Solid(Qt::darkCyan));
    ASSERT_EQ(chose.size(), 1);
    const RVColor expected = Solid(Qt::darkCyan);
    EXPECT_EQ(frame->axonTable().item(kShapeFill)->color(), expected);
    ASSERT_TRUE(well.rvcolor().has_value());
    EXPECT_EQ(*well.rvcolor(), expected);

    // "No Color" reaches the row, and the set applied to the selection has no fill.
    portal->initializing = [](uint64_t, CKwzParameterSet& out) {
        // Hands out an empty set and answers 0 for success, so whatever is later found in an
        // applied set was put there by the choice.
        out = KwzCreateParameterSet(0);
        return int64_t{0};
    };
    // Has to follow the callback above, which supplies the set, and come before the picks whose
    // applied sets are read.
    ASSERT_TRUE(frame->axonTable().openParametsetState(QStringLiteral("ID_AXON_TOPIC_PRESENT_SHAPE_POPUP")));
    // Reads the fill type from the set applied last. Calling back() on an empty list is undefined,
    // so the list is asserted to be non-empty before the first use.
    const auto appliedFill = [this] {
        return RVParamsetItems::Nested(portal->appliedSets.back(), RVParamsetItems::kFill)
            .GetUInt(RVParamsetItems::kFillType);
    };
    // A solid fill goes first, so that the none type read afterwards is a real change and not a
    // leftover.
    panel->setRvcolor(Solid(Qt::darkCyan));
    ASSERT_FALSE(portal->appliedSets.empty());
    EXPECT_EQ(appliedFill(), RVColor::kSolid);
    panel->setRvcolor(RVColor::noneColor());
    EXPECT_TRUE(well.rvcolor()->isNone());
    EXPECT_TRUE(frame->axonTable().item(kShapeFill)->color().isNone());
    EXPECT_EQ(appliedFill(), RVColor::kNone);

    // A change of the row (a refresh from the engine) shows in the well.
    const RVColor refreshed = Solid(Qt::yellow);
    // Sets the row directly, without the panel, so the well can learn of it through its binding
    // alone.
    frame->axonTable().item(kShapeFill)->setValueColor(refreshed);
    EXPECT_EQ(*well.rvcolor(), refreshed);
}

TEST_F(RVColorWellTest, WithNothingSelectedOnlyTheBackgroundWellTakesAColour)
{
    RVColorWell well;
    ASSERT_TRUE(well.bindRvcolor(frame->axonTable(), kShapeFill + QStringLiteral(".color")));
    const RVColor before = frame->axonTable().item(kShapeFill)->color();
    well.activate();
    // The selection goes away after the well was turned on, so it is the pick that gets refused:
    // it turns the well off, sends nothing and leaves the row as it was.
    AnswerEditMode(0);
    QSignalSpy chose(&well, &RVColorWell::colorChosen);
    panel->setRvcolor(Solid(Qt::magenta));
    EXPECT_FALSE(well.isActive());
    EXPECT_EQ(chose.size(), 0);
    EXPECT_EQ(frame->axonTable().item(kShapeFill)->color(), before);

    // The edit mode still answers 0 here. The category alone lets this unbound well take the
    // colour.
    RVColorWell background;
    background.setCategory(RVColorWell::kBackgroundCategory);
    background.setRvcolor(Solid(Qt::magenta));
    ASSERT_TRUE(background.rvcolor().has_value());
    EXPECT_EQ(*background.rvcolor(), Solid(Qt::magenta));
}

TEST_F(RVColorWellTest, ANoneOrMissingColourShowsTheRedDiagonalOnWhite)
{
    RVColorWell well;
    well.resize(44, 24);
    well.setCategory(RVColorWell::kBackgroundCategory);
    // Grabs the well anew on each call, so it shows the current colour. The coordinates match the
    // widget's at a device pixel ratio of 1.
    const auto centre = [&well] { return well.grab().toImage().pixelColor(22, 12); };
    // A corner-to-corner diagonal of a 44 by 24 well passes x = 37 at about y = 4 or y = 20,
    // depending on its direction, so y = 8 shows the ground beside it.
    const auto innerCorner = [&well] { return well.grab().toImage().pixelColor(37, 8); };
    EXPECT_TRUE(Near(centre(), Qt::red)) << "no value";
    EXPECT_TRUE(Near(innerCorner(), Qt::white));
    well.setRvcolor(RVColor::noneColor());
    EXPECT_TRUE(Near(centre(), Qt::red));
    well.setRvcolor(Solid(Qt::blue));
    // Blue at both points means the mark is gone and the colour fills the well.
    EXPECT_TRUE(Near(centre(), Qt::blue));
    EXPECT_TRUE(Near(innerCorner(), Qt::blue));
}

// Turning the text well on once sent its colour back to the selection as if picked: a
// selection of two colours took one of them, and a translucent colour became opaque.
TEST_F(RVColorWellTest, TheTextWellTurnsOnWithoutSendingAndSendsPicksOpaque)
{
    RVTextColorWell text;
    RVColor faded(QColor(Qt::darkRed), RVColor::kSolid);
    // Transparency counts in thousandths, so 600 leaves an alpha of 0.4. This makes a lost or kept
    // transparency visible in the checks below.
    faded.setTransparency(600);
    ASSERT_TRUE(text.setColorWithoutAction(faded));
    QSignalSpy chose(&text, &RVTextColorWell::colorChosen);
    text.activate();
    EXPECT_TRUE(chose.isEmpty()) << "turning on sends nothing";
    EXPECT_EQ(text.color(), faded) << "and keeps the well's colour";
    EXPECT_TRUE(Near(panel->chooser()->currentColor(), Qt::darkRed)) << "the panel shows it";
    EXPECT_TRUE(text.isChecked());
    // Alpha is switched off in the shared chooser just while the text well is on; closing the
    // panel has to bring it back for the other wells.
    EXPECT_FALSE(panel->chooser()->testOption(QColorDialog::ShowAlphaChannel));
    EXPECT_FALSE(panel->accessoryView()->autoColorButton()->isEnabled());
    EXPECT_FALSE(panel->accessoryView()->noneColorButton()->isEnabled());

    // A translucent colour handed to the panel, as a swatch does, arrives opaque.
    panel->setRvcolor(faded);
    ASSERT_EQ(chose.size(), 1);
    EXPECT_EQ(text.color().transparency(), 0u) << "text colours are opaque";
    // Dropping the transparency leaves the raw colour untouched.
    EXPECT_EQ(text.color().rawcolor(), faded.rawcolor());

    const QImage picture = text.picture();
    EXPECT_EQ(picture.size(), QSize(36, 18));
    // The middle of the right half, where the chip is drawn; the text takes the left 18 columns.
    EXPECT_TRUE(Near(picture.pixelColor(27, 9), Qt::darkRed));
    EXPECT_EQ(picture.pixelColor(27, 9).alpha(), 255);
    // Dark red has a red channel of 128, and 128 × 0.76 = 97.28, hence 97.
    EXPECT_TRUE(Near(picture.pixelColor(19, 9), QColor(97, 0, 0))) << "the chip's edge: black at 24 % over it";
    EXPECT_EQ(picture.pixelColor(27, 1).alpha(), 0) << "nothing above the chip";
    EXPECT_EQ(picture.pixelColor(35, 9).alpha(), 0) << "nothing right of it";
    // Counts the pixels that are more than half opaque among the 324 of the left half, so the
    // check does not depend on the exact shape of the letter.
    int letterInk = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x)
            letterInk += picture.pixelColor(x, y).alpha() > 128 ? 1 : 0;
    EXPECT_GT(letterInk, 20) << "the text picture at the left";

    panel->close();
    EXPECT_FALSE(text.isActive()) << "closing the panel turns the well off";
    EXPECT_FALSE(text.isChecked()) << "and its button shows it";
    EXPECT_TRUE(panel->chooser()->testOption(QColorDialog::ShowAlphaChannel));

    AnswerEditMode(0);
    EXPECT_FALSE(text.setColorWithoutAction(RVColor(QColor(Qt::green), RVColor::kSolid)));
    EXPECT_TRUE(Near(text.color().nscolor(), Qt::darkRed)) << "refused with nothing selected";
    // A click toggles a checkable button by itself, so the refusal must also take the checked
    // state back.
    text.click();
    EXPECT_FALSE(text.isActive()) << "with nothing selected the well does not stay on";
    EXPECT_FALSE(text.isChecked());
}

}  // namespace
