// The format painter through the engine: what a copy takes from a topic, callout or
// boundary, what a paste gives each kind of target, the view's painter mode with the
// host's hint, the font switch, and when the kept format is forgotten.
#include <gtest/gtest.h>

#include <vector>

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/edit/painter/PlvFormatPainter.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/view/motion/CPlvFormatPainterMotion.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/FillSet.h"
#include "tests/commands/support/SavedForm.h"

namespace {

// Topic properties: the branch line catalogue, and figures of the shape catalogue.
constexpr uint32_t kRectangle = 1;
// The source callout gets one figure and the target callout the other, so a paste between them
// shows as a change from 7 to 8.
constexpr uint32_t kRoundendBallon = 8;
constexpr uint32_t kRectangleBallon = 7;

// Gives access to the stored set itself and not to a copy: the test of a format for one paste
// writes through it and expects the next paste to follow the new value.
CKwzParameterSet Kept()
{
    return CKwzParameterSet(PlvGetAxonDataStore()->PlvGetStoredSet(PLVSET_FORMAT), true);
}

// The kept format's own topic properties.
CKwzParameterSet KeptOwn()
{
    CKwzParameterSet own;
    Kept().GetItemSet(PLVFORMAT_ITEM_OWN, own);
    return own;
}

// Asks the axon manager for the command's state without running it. The manager fills in the state
// object passed by pointer, and the result is 1 when the command shows as selected and 0 when it
// does not.
int32_t SelectState(CommandWorld& world, uint32_t id)
{
    CKwzAxonState state(AXON_QUERY_SELECT | AXON_QUERY_ENABLE);
    const tagAxonCtx ctx{id, world.marker};
    world.engine->GetAxonManager()->UpdateState(&ctx, &state);
    return state.GetSelect();
}

// The drawing properties of a topic's box or an item.
CKwzParameterSet Drawing(CommandWorld& world, CPlvCtrl* ctrl)
{
    // Each call fills a newly created set, so a result taken before a paste can be compared with
    // one taken after it.
    CKwzParameterSet drawing(KwzCreateParameterSet(PLVSET_SHAPE), false);
    world.marker->_GetSomaShape(ctrl, drawing.GetInterface(), 0);
    return drawing;
}

TEST(FormatPainter, ACopyStartsThePainterWithItsHintAndKeepsTheFormat)
{
    CommandWorld world;
    world.Caret(world.Topic(L"C"));
    ASSERT_EQ(world.Run(PLVAXON_EDIT_FORMAT_COPY), 1);
    const CKwzParameterSet kept = Kept();
    ASSERT_FALSE(kept.IsEmpty());
    EXPECT_EQ(kept.GetUInt(PLVFORMAT_ITEM_KEEP_PAINTING), 1u);
    EXPECT_EQ(kept.GetUInt(PLVFORMAT_ITEM_SOURCE), PLVFORMAT_SOURCE_TOPIC);
    // These four groups sit beside the topic's own properties, which are a set nested in the kept
    // one and are read through KeptOwn.
    for (uint32_t item : {PLVFORMAT_ITEM_DRAWING, PLVFORMAT_ITEM_FIBER, PLVFORMAT_ITEM_CHAR, PLVFORMAT_ITEM_PARA})
        EXPECT_TRUE(kept.ItemExist(item)) << item;
    const CKwzParameterSet own = KeptOwn();
    EXPECT_TRUE(own.ItemExist(PLVTOPIC_ITEM_CATALOG));
    EXPECT_FALSE(own.ItemExist(0x4001)) << "the size is no part of a format";

    EXPECT_TRUE(PlvIsPointerMode(world.marker, PLVMODE_KIND_FORMAT_PAINTER));
    // The mode is visible in two places, through PlvIsPointerMode and in the engine's settings,
    // and a copy has to bring both into line. The whole list of hints is compared, so a second
    // hint would fail the test as well.
    CKwzParameterSet settings(world.engine->GetSettings(), true);
    EXPECT_EQ(settings.GetUInt(PLVMODE_ITEM_ON), 1u);
    EXPECT_EQ(settings.GetUInt(PLVMODE_ITEM_ARGUMENT), PLVMODE_ARGUMENT_MANY);
    EXPECT_EQ(settings.GetUInt(PLVMODE_ITEM_KIND), PLVMODE_KIND_FORMAT_PAINTER);
    EXPECT_EQ(world.Hints(), std::vector<int32_t>{PLV_ONSCREEN_FORMAT_PAINTER});
    EXPECT_EQ(SelectState(world, PLVAXON_EDIT_FORMAT_COPY), 1);
    EXPECT_EQ(world.UndoCount(), 0) << "a copy changes nothing";
    // Clearing has to undo all that the copy started: the pointer mode, the stored format and the
    // selected state of the copy command.
    ASSERT_EQ(world.Run(PLVAXON_FORMAT_CLEAR), 1);
    EXPECT_FALSE(PlvIsPointerMode(world.marker, PLVMODE_KIND_FORMAT_PAINTER));
    EXPECT_FALSE(PlvGetAxonDataStore()->PlvHasStoredSet(PLVSET_FORMAT));
    EXPECT_EQ(SelectState(world, PLVAXON_EDIT_FORMAT_COPY), 0);
}

TEST(FormatPainter, TheShapeCatalogueGoesOnlyToTopicsOfTheSourcesClass)
{
    CommandWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    CPlvNeuron* callout = world.AddCallout(a, L"K");
    CPlvNeuron* other = world.AddCallout(world.Topic(L"B"), L"L");
    ASSERT_NE(other, nullptr);
    // Source and targets start with different figures, since a paste between equal ones would
    // prove nothing.
    ASSERT_TRUE(world.SetTopicProperty(callout, PLVTOPIC_ITEM_CATALOG, kRoundendBallon));
    ASSERT_TRUE(world.SetTopicProperty(callout, PLVTOPIC_ITEM_FIBER_CATALOG, 2));
    ASSERT_TRUE(world.SetTopicProperty(other, PLVTOPIC_ITEM_CATALOG, kRectangleBallon));
    ASSERT_TRUE(world.SetTopicProperty(a, PLVTOPIC_ITEM_CATALOG, kEllipse));
    // The last two fields are what the target must have after the paste, not what it is given.
    struct Case {
        const char* name;
        CPlvNeuron* source;
        CPlvNeuron* target;
        uint32_t catalogue;
        uint32_t fiber;
    };
    const Case cases[] = {
        {"callout onto an ordinary topic", callout, world.Topic(L"C"), kRectangle, 2},
        {"callout onto a callout", callout, other, kRoundendBallon, 2},
        {"ordinary onto an ordinary topic", a, world.Topic(L"B"), kEllipse, a->_GetFiberCatalog()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const PlvSavedForm before = world.Saved();
        world.Caret(test.source);
        ASSERT_EQ(world.Run(PLVAXON_EDIT_FORMAT_COPY), 1);
        world.Caret(test.target);
        ASSERT_EQ(world.Run(PLVAXON_FORMAT_PASTE), 1);
        EXPECT_EQ(test.target->_GetNeuronCatalog(), test.catalogue);
        EXPECT_EQ(test.target->_GetFiberCatalog(), test.fiber);
        ASSERT_TRUE(world.UndoOne());
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
        // The cases share one world. Clearing keeps the painter mode and the kept format of one
        // case from reaching the next.
        world.Run(PLVAXON_FORMAT_CLEAR);
    }
}

TEST(FormatPainter, WithFontsLeftOutACopyHasNoTextFormats)
{
    CommandWorld world;
    EXPECT_EQ(SelectState(world, PLVAXON_FORMAT_INCLUDE_FONT), 1) << "fonts are included at first";
    // The command is a switch without an argument: each run turns the setting over, so the state
    // is read around it to know which way it stands.
    ASSERT_EQ(world.Run(PLVAXON_FORMAT_INCLUDE_FONT), 1);
    EXPECT_EQ(SelectState(world, PLVAXON_FORMAT_INCLUDE_FONT), 0);
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_EDIT_FORMAT_COPY), 1);
    EXPECT_FALSE(Kept().ItemExist(PLVFORMAT_ITEM_CHAR));
    EXPECT_FALSE(Kept().ItemExist(PLVFORMAT_ITEM_PARA));
    EXPECT_TRUE(Kept().ItemExist(PLVFORMAT_ITEM_OWN));
    ASSERT_EQ(world.Run(PLVAXON_FORMAT_INCLUDE_FONT), 1);
    EXPECT_EQ(SelectState(world, PLVAXON_FORMAT_INCLUDE_FONT), 1) << "two runs give the default back";
    // The format kept here was copied while fonts were left out. Turning fonts on again must not
    // throw it away, so its own properties are still looked for after the second run.
    EXPECT_TRUE(Kept().ItemExist(PLVFORMAT_ITEM_OWN)) << "the switch changes the next copy only";
}

TEST(FormatPainter, ATopicsFormatGivesBoundariesItsDrawingAndNotItsOwnProperties)
{
    CommandWorld world;
    CPlvSomaComponent* first = world.AddBoundary(world.Topic(L"A"));
    CPlvSomaComponent* second = world.AddBoundary(world.Topic(L"B"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    CPlvNeuron* c = world.Topic(L"C");
    const CKwzParameterSet red = FillSet(0xFF0000FF0000FF00);
    // C gets a fill of its own so that its drawing differs from that of the boundaries. Otherwise
    // the paste could leave their drawings equal to the earlier ones and the checks below would
    // fail.
    ASSERT_TRUE(world.Unrecorded([&] { return world.marker->_ChangeSomaShape(0, c, red.GetInterface(), 0); }));
    auto* boundary = dynamic_cast<CPlvSomaBoundary*>(first);
    // Read before the paste, because the boundary's own shape is the one thing that must come
    // through unchanged while its drawing changes.
    const int32_t shape = boundary->_GetBoundary();
    const CKwzParameterSet firstBefore = Drawing(world, first);
    const CKwzParameterSet secondBefore = Drawing(world, second);

    world.Caret(c);
    ASSERT_EQ(world.Run(PLVAXON_EDIT_FORMAT_COPY), 1);
    // The first boundary is selected as an item and the second is added to the range, so one paste
    // has to reach both.
    world.SelectItem(first);
    ASSERT_TRUE(world.range->_SelectBoundary(second));
    ASSERT_EQ(world.Run(PLVAXON_FORMAT_PASTE), 1);
    EXPECT_FALSE(Drawing(world, first).IsEquivalent(firstBefore, nullptr));
    EXPECT_FALSE(Drawing(world, second).IsEquivalent(secondBefore, nullptr));
    EXPECT_EQ(boundary->_GetBoundary(), shape) << "a topic's own properties are no boundary's";
}

TEST(FormatPainter, ACopyWithNothingToCopyForgetsTheKeptFormat)
{
    CommandWorld world;
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_EDIT_FORMAT_COPY), 1);
    // Without an edit mode the command is not offered, and Run fails before anything is copied.
    // The call with a set of its own below goes to the command directly, which is how the test
    // reaches a copy that finds nothing.
    world.range->_SetEditMode(PLV_EDITMODE_NONE);
    EXPECT_EQ(world.Run(PLVAXON_EDIT_FORMAT_COPY), AXON_RUN_FAILED) << "not offered without an edit mode";
    CKwzParameterSet fresh(KwzCreateParameterSet(PLVSET_FORMAT), false);
    EXPECT_FALSE(PlvAxonExecuteWithSet(PLVAXON_EDIT_FORMAT_COPY, world.marker, fresh.GetInterface()));
    // A copy that fails must not leave the earlier format from A behind, or a later paste would
    // apply something the user did not just copy.
    EXPECT_FALSE(PlvGetAxonDataStore()->PlvHasStoredSet(PLVSET_FORMAT));
    EXPECT_EQ(world.Run(PLVAXON_FORMAT_PASTE), AXON_RUN_FAILED) << "nothing to paste";
}

TEST(FormatPainter, ASecondCopyWhilePaintingKeepsTheNewFormat)
{
    CommandWorld world;
    ASSERT_TRUE(world.SetTopicProperty(world.Topic(L"A"), PLVTOPIC_ITEM_CATALOG, kEllipse));
    ASSERT_TRUE(world.SetTopicProperty(world.Topic(L"B"), PLVTOPIC_ITEM_CATALOG, kHexagon));
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_EDIT_FORMAT_COPY), 1);
    world.Caret(world.Topic(L"B"));
    // The painter mode of the first copy is still on. Ending a painter mode forgets the kept
    // format, so the new format has to be in the store once the old mode has ended; in the other
    // order it would be lost.
    ASSERT_EQ(world.Run(PLVAXON_EDIT_FORMAT_COPY), 1);
    ASSERT_TRUE(PlvGetAxonDataStore()->PlvHasStoredSet(PLVSET_FORMAT)) << "the old mode's end forgot it";
    EXPECT_EQ(KeptOwn().GetUInt(PLVTOPIC_ITEM_CATALOG), kHexagon);
    EXPECT_TRUE(PlvIsPointerMode(world.marker, PLVMODE_KIND_FORMAT_PAINTER));
    // The paste shows that the format in use is B's: C becomes a hexagon and not A's ellipse.
    world.Caret(world.Topic(L"C"));
    ASSERT_EQ(world.Run(PLVAXON_FORMAT_PASTE), 1);
    EXPECT_EQ(world.Topic(L"C")->_GetNeuronCatalog(), kHexagon);
    world.Run(PLVAXON_FORMAT_CLEAR);
}

TEST(FormatPainter, ThePainterPastesAtEachClickAndItsEndForgetsTheFormat)
{
    CommandWorld world;
    ASSERT_TRUE(world.SetTopicProperty(world.Topic(L"A"), PLVTOPIC_ITEM_CATALOG, kEllipse));
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_EDIT_FORMAT_COPY), 1);
    CPlvFormatPainterMotion* painter = PlvGetFormatPainterMotion();
    ASSERT_NE(painter, nullptr);
    for (const wchar_t* title : {L"B", L"C"}) {
        // A click is played by naming the topic under the pointer and applying the format. The
        // caret stays on A, so the target comes from the motion and not from the selection.
        painter->_SetCurrentCtrl(world.Topic(title));
        painter->_ApplyFormat();
        EXPECT_EQ(world.Topic(title)->_GetNeuronCatalog(), kEllipse) << title;
    }
    // The count covers the two clicks alone, so giving A its ellipse during the setup and the copy
    // itself must not be counted as steps.
    EXPECT_EQ(world.UndoCount(), 2) << "one step per click";
    // Cancelling the motion has to end the mode and forget the format together, as the clear
    // command does, without adding an undo step.
    painter->OnCancel();
    EXPECT_FALSE(PlvIsPointerMode(world.marker, PLVMODE_KIND_FORMAT_PAINTER));
    EXPECT_FALSE(PlvGetAxonDataStore()->PlvHasStoredSet(PLVSET_FORMAT));
    EXPECT_EQ(world.UndoCount(), 2) << "the end changes nothing of the map";
}

TEST(FormatPainter, AFormatForOnePasteEndsThePainterWithIt)
{
    CommandWorld world;
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_EDIT_FORMAT_COPY), 1);
    // A copy stores 1 here, as the first painter test checks. Writing 0 into the stored set makes
    // the format good for one paste, after which both the mode and the format must be gone.
    Kept().SetUInt(PLVFORMAT_ITEM_KEEP_PAINTING, KWZ_PARAM_UINT8, 0);
    world.Caret(world.Topic(L"B"));
    ASSERT_EQ(world.Run(PLVAXON_FORMAT_PASTE), 1);
    EXPECT_FALSE(PlvIsPointerMode(world.marker, PLVMODE_KIND_FORMAT_PAINTER));
    EXPECT_FALSE(PlvGetAxonDataStore()->PlvHasStoredSet(PLVSET_FORMAT));
}

}  // namespace
