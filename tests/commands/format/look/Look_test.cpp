// Growth directions, theme colour schemes, the sheet background and relationship line
// shapes through the engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/format/look/AThemeColorChange.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PLVUNDOITEMINFO.h"
#include "engine/undo/topic/CPlvUndoItemPaginateAll.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/FillSet.h"
#include "tests/commands/support/SavedForm.h"

namespace {

// Turns a direction value into its command id: the value's index in the table is added to
// PLVAXON_GROWTH_FIRST. For example, 0x102 stands at index 2 and gives PLVAXON_GROWTH_FIRST + 2,
// while 0x000 gives the first id itself.
uint32_t IdOf(uint32_t direction)
{
    // The order here is the contract with the command ids, not a numeric order: 0x102 comes before
    // 0x101. Moving an entry would make the tests run another direction's command.
    constexpr uint32_t kDirections[] = {0x000, 0x100, 0x102, 0x101, 0x202, 0x201, 0x302, 0x301, 0x405, 0x404, 0x403};
    for (uint32_t index = 0; index < std::size(kDirections); ++index)
        if (kDirections[index] == direction)
            return PLVAXON_GROWTH_FIRST + index;
    // A direction outside the table yields 0 instead of an id in the growth range.
    return 0;
}

// A map whose main topics A and B each have a child with a manual offset.
struct Branches : CommandWorld {
    // The tabs give the depth: A, B and C hang from Central, A1 and B1 one level lower. C has no
    // child, so it has no manual layout to lose.
    Branches() : CommandWorld(L"Central\n\tA\n\t\tA1\n\tB\n\t\tB1\n\tC")
    {
        // 700 serves as the trace of a manual layout. A later Offset of 700 means the layout was
        // kept, and 0 means the branch was balanced.
        SetTopicProperty(Topic(L"A1"), PLVTOPIC_ITEM_HORZ_OFFSET, 700);
        SetTopicProperty(Topic(L"B1"), PLVTOPIC_ITEM_HORZ_OFFSET, 700);
    }
    // Arranges a starting direction by writing the property through the marker rather than running
    // the command under test. It goes through Unrecorded so that the step a test later undoes or
    // inspects is the command's own.
    void Direct(const wchar_t* title, uint32_t direction)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
        set.SetUInt(PLVTOPIC_ITEM_GROWTH_DIR, KWZ_PARAM_ULONG, direction);
        Unrecorded([&] { return marker->_SetCtrlProperty(false, Topic(title), set.GetInterface()); });
    }
    int32_t Offset(const wchar_t* title) { return Topic(title)->_GetHorzLocalOffset(); }
};

// A shared high byte does not make two directions one family. 0x102 to 0x101 and 0x405 to 0x404
// keep the offsets, but 0x100 to 0x101 and 0x403 to 0x405 clear them although the high byte stays
// the same.
TEST(GrowthDirection, OnlyAChangeOfFamilyClearsTheBranchsManualLayout)
{
    struct Case {
        const char* name;
        uint32_t from;
        uint32_t to;
        // Whether A1's offset of 700 is expected to survive the change.
        bool keeps;
    };
    const Case cases[] = {
        {"map right to map left", 0x102, 0x101, true},    {"the same direction", 0x202, 0x202, true},
        {"org-chart down to up", 0x405, 0x404, true},     {"map right to tree right", 0x102, 0x202, false},
        {"map right to automatic", 0x102, 0x000, false},  {"map with automatic side to map left", 0x100, 0x101, false},
        {"org-chart split to down", 0x403, 0x405, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new world per case, since a direction or a cleared offset left by one case would alter
        // the start of the next.
        Branches world;
        world.Direct(L"A", test.from);
        world.Caret(world.Topic(L"A"));
        // Taken after the starting direction and the caret are in place, so the undo below is
        // measured against test.from and not against the bare map.
        const PlvSavedForm before = world.Saved();
        ASSERT_EQ(world.Run(IdOf(test.to)), 1);
        EXPECT_EQ(world.Topic(L"A")->_GetGrowthDir(), test.to);
        EXPECT_EQ(world.Offset(L"A1"), test.keeps ? 700 : 0);
        EXPECT_EQ(world.Offset(L"B1"), 700) << "other branches keep theirs";
        // A single undo has to bring back both parts of the change. For map right to tree right
        // that is A's 0x102 and A1's 700.
        ASSERT_TRUE(world.UndoOne());
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    }
}

// Three topics with different starts get one target, 0x102: A already has it, B comes from 0x202,
// and C keeps whatever direction the world gave it. Balancing is decided per branch, so a
// selection with one crossing branch must not clear the others.
TEST(GrowthDirection, ASelectionBalancesOnlyTheBranchesThatChangeFamily)
{
    Branches world;
    world.Direct(L"A", 0x102);
    world.Direct(L"B", 0x202);
    world.Select({world.Topic(L"A"), world.Topic(L"B"), world.Topic(L"C")});
    const int32_t selected = world.range->_GetSelCount();
    ASSERT_EQ(world.Run(IdOf(0x102)), 1);
    for (const wchar_t* title : {L"A", L"B", L"C"})
        EXPECT_EQ(world.Topic(title)->_GetGrowthDir(), 0x102u) << title;
    // A goes from 0x102 to 0x102 and keeps its child's offset, while B crosses from 0x202 to 0x102
    // and B1 drops from 700 to 0.
    EXPECT_EQ(world.Offset(L"A1"), 700);
    EXPECT_EQ(world.Offset(L"B1"), 0);
    EXPECT_EQ(world.range->_GetSelCount(), selected) << "the view's selection stays";

    // With a boundary selected instead of a topic the run reports 0, where the run over topics
    // above reported 1.
    world.SelectItem(world.AddBoundary(world.Topic(L"C")));
    EXPECT_EQ(world.Run(IdOf(0x101)), 0) << "a boundary selection";
}

// The type codes of the undo step last recorded, in the order they were recorded.
std::vector<uint32_t> LastStepTypes(CommandWorld& world)
{
    // If the world's undo object is not a CPlvUndoManager the cast gives null, the loop below
    // starts at -1 and the result is an empty list, which fails the comparison in the caller.
    auto* undo = dynamic_cast<CPlvUndoManager*>(world.Undo());
    std::vector<uint32_t> types;
    // Walks backwards from the element just before the current position, which is the newest one
    // still applied, to the head of its step. A position of 0 also starts at -1, so an empty
    // history is never indexed.
    for (int32_t at = undo != nullptr ? undo->_GetPosition() - 1 : -1; at >= 0; --at) {
        const CUndoElement& element = undo->ElementAt(at);
        // An element without an undo item adds no type but is still tested as a step head below,
        // so it can end the walk. Each type goes in at the front, which turns the backward walk
        // into recording order.
        if (element.GetUndoItem() != nullptr)
            types.insert(types.begin(), element.GetUndoItem()->GetTypeCode());
        // Tested after the insertion so that the head's own item is counted. Testing first would
        // lose the first type of the step.
        if (CPlvUndoManager::IsStepHead(element))
            break;
    }
    return types;
}

// Looks at what the step recorded rather than at the resulting map. The offsets must be cleared
// and paginated while the old direction still holds, and the direction written last.
TEST(GrowthDirection, ABranchIsBalancedBeforeItsDirectionChangesWithOnePagination)
{
    // The two property entries look alike because a type code names no topic. The first is A1's
    // cleared offset and the last is A's new direction, with the single pagination between them.
    const std::vector<uint32_t> balanced{PLVUNDO_NEURONPROPERTY, PLVUNDO_PAGINATEALL, PLVUNDO_NEURONPROPERTY};
    // Within a family nothing is balanced, so there is no pagination entry either.
    const std::vector<uint32_t> kept{PLVUNDO_NEURONPROPERTY};
    struct Case {
        const char* name;
        uint32_t to;
        // A reference to one of the two vectors above, which must therefore outlive the case
        // table.
        const std::vector<uint32_t>& types;
    };
    const Case cases[] = {
        {"map right to tree right: A1's offset cleared, then the direction", 0x202, balanced},
        {"map right to map left: the direction alone", 0x101, kept},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Branches world;
        world.Direct(L"A", 0x102);
        world.Caret(world.Topic(L"A"));
        ASSERT_EQ(world.Run(IdOf(test.to)), 1);
        EXPECT_EQ(LastStepTypes(world), test.types);
    }
}

// The order across a selection: balancing of the crossing branch comes before the first direction
// is written, not topic by topic. Only B crosses here, since C goes from 0x101 and A from 0x102 to
// the target 0x102.
TEST(GrowthDirection, OnlyTheSelectedBranchThatChangesFamilyIsBalancedBeforeTheDirections)
{
    Branches world;
    world.Direct(L"A", 0x102);
    world.Direct(L"B", 0x202);
    world.Direct(L"C", 0x101);
    // Selected in the reverse of map order, with the branch that needs balancing in the middle.
    world.Select({world.Topic(L"C"), world.Topic(L"B"), world.Topic(L"A")});
    const PlvSavedForm before = world.Saved();
    ASSERT_EQ(world.Run(IdOf(0x102)), 1);
    // B1's offset cleared, one pagination, then the three directions.
    const std::vector<uint32_t> expected{PLVUNDO_NEURONPROPERTY, PLVUNDO_PAGINATEALL, PLVUNDO_NEURONPROPERTY,
                                         PLVUNDO_NEURONPROPERTY, PLVUNDO_NEURONPROPERTY};
    // Five entries in all: one offset, one pagination and three directions. A adds a direction
    // entry even though it already has 0x102.
    EXPECT_EQ(LastStepTypes(world), expected);
    EXPECT_EQ(world.Offset(L"A1"), 700);
    EXPECT_EQ(world.Offset(L"B1"), 0);
    // The five entries form one step, so one undo restores B1's offset and the three earlier
    // directions together.
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(GrowthDirection, MenuStates)
{
    Branches world;
    world.Direct(L"A", 0x102);
    world.Caret(world.Central());
    // Automatic is withheld when the central topic is the whole selection, yet offered below once
    // A is selected with it.
    EXPECT_EQ(world.EnableState(IdOf(0)), 0) << "automatic on the central topic alone";
    EXPECT_EQ(world.EnableState(IdOf(0x102)), 1);
    world.Select({world.Central(), world.Topic(L"A")});
    EXPECT_EQ(world.EnableState(IdOf(0)), 1);
    world.Caret(world.Topic(L"A"));
    // The mark follows the exact direction and not the family: 0x101 belongs with 0x102 but stays
    // unmarked.
    EXPECT_EQ(world.SelectState(IdOf(0x102)), 1);
    EXPECT_EQ(world.SelectState(IdOf(0x101)), 0);
}

// The sheet's own scheme with its first colour changed, as the command's request.
CKwzParameterSet SchemeRequest(CommandWorld& world, uint32_t schemeSetID = PLVSET_THEME_COLOR)
{
    // The request is an outer set that carries the scheme as a nested set. The nested set's id is
    // a parameter so that a test can build a request the command has to refuse.
    CKwzParameterSet request(KwzCreateParameterSet(PLVSET_THEME_COLOR_ITEM), false);
    CKwzParameterSet scheme;
    // The scheme is filled after it has been created inside the request and is not put back
    // afterwards, so this relies on scheme referring to the nested set itself.
    request.CreateItemSet(PLVTHEME_REQUEST_SCHEME, schemeSetID, scheme);
    CKwzParameterSet current(KwzCreateParameterSet(PLVSET_THEME_COLOR), false);
    world.marker->_GetThemeColor(current.GetInterface());
    // The merge comes before the first colour is written. In the other order the sheet's present
    // colour would replace the changed one.
    scheme.Merge(current);
    // Flipping the low eight bits gives a value that differs from the present one whatever it is:
    // a low byte of 0x00 becomes 0xFF and 0x12 becomes 0xED. The request is therefore a real
    // change for any starting scheme.
    scheme.SetUInt64(PLV_THEMECOLOR_ITEM_FIRST, KWZ_PARAM_UINT64, current.GetUInt64(PLV_THEMECOLOR_ITEM_FIRST) ^ 0xFF);
    return request;
}

// Runs the same change with the option off and on in a world with no sheet added. Either way the
// saved form must change and one undo must restore it.
TEST(ThemeColor, ASchemeReachesTheSheetWithOrWithoutTheBookWideOption)
{
    for (int32_t allSheets : {0, 1}) {
        SCOPED_TRACE(allSheets);
        CommandWorld world;
        ASSERT_TRUE(PlvGetEngineSite()->SetOption(PLVSITE_OPTION_THEME_ALL_SHEETS, allSheets));
        const PlvSavedForm before = world.Saved();
        ASSERT_TRUE(world.Apply(PLVAXON_THEME_COLOR_CHANGE, SchemeRequest(world)));
        EXPECT_FALSE(SameSavedForm(before, world.Saved()));
        ASSERT_TRUE(world.UndoOne());
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
        // The option belongs to the engine site and not to this world, so it is put back to 0
        // before the next pass or test.
        PlvGetEngineSite()->SetOption(PLVSITE_OPTION_THEME_ALL_SHEETS, 0);
    }
}

// Reads the first colour through a given view's marker, so the same helper serves both sheets. It
// gives 0 when the marker is null, is not a CPlvMarker, or cannot deliver the scheme.
uint64_t FirstThemeColor(IPlvMarkerCore* marker)
{
    CKwzParameterSet scheme(KwzCreateParameterSet(PLVSET_THEME_COLOR), false);
    auto* controller = dynamic_cast<CPlvMarker*>(marker);
    if (controller == nullptr || !controller->_GetThemeColor(scheme.GetInterface()))
        return 0;
    return scheme.GetUInt64(PLV_THEMECOLOR_ITEM_FIRST);
}

TEST(ThemeColor, TheBookWideOptionReachesTheOtherSheetsView)
{
    for (int32_t allSheets : {0, 1}) {
        SCOPED_TRACE(allSheets);
        CommandWorld world;
        // The second sheet gets a view of its own because the colours are read through a view's
        // marker.
        IPlvSheet* other = world.book->NewSheet(world.engine->_GetSheetContainer());
        ASSERT_NE(other, nullptr);
        IPlvMapView* otherView = other->GetViewContainer()->CreateView(2, nullptr);
        ASSERT_NE(otherView, nullptr);
        const uint64_t otherBefore = FirstThemeColor(otherView->_GetMarker());
        const CKwzParameterSet request = SchemeRequest(world);
        CKwzParameterSet scheme;
        ASSERT_TRUE(request.GetItemSet(PLVTHEME_REQUEST_SCHEME, scheme));
        // Read back from the request instead of being worked out again, so the expected colour is
        // exactly the one sent.
        const uint64_t wanted = scheme.GetUInt64(PLV_THEMECOLOR_ITEM_FIRST);
        // Without this difference the pass with the option off could not tell an untouched sheet
        // from a changed one.
        ASSERT_NE(otherBefore, wanted);

        ASSERT_TRUE(PlvGetEngineSite()->SetOption(PLVSITE_OPTION_THEME_ALL_SHEETS, allSheets));
        ASSERT_TRUE(world.Apply(PLVAXON_THEME_COLOR_CHANGE, request));
        // Put back as soon as the command has run, since the checks below only read colours.
        PlvGetEngineSite()->SetOption(PLVSITE_OPTION_THEME_ALL_SHEETS, 0);
        EXPECT_EQ(FirstThemeColor(world.marker), wanted);
        // With the option at 0 the other sheet still shows otherBefore, and with 1 it shows the
        // same colour as the first sheet.
        EXPECT_EQ(FirstThemeColor(otherView->_GetMarker()), allSheets != 0 ? wanted : otherBefore);
    }
}

// Separates having nothing to do from failing. A run without a set and a request without a scheme
// both succeed, while a scheme whose nested set has the id 999 is refused. The one comparison at
// the end shows that none of the three altered the map.
TEST(ThemeColor, NoSchemeIsNothingToDoAndARefusedSchemeIsAFailure)
{
    CommandWorld world;
    const PlvSavedForm before = world.Saved();
    EXPECT_EQ(world.Run(PLVAXON_THEME_COLOR_CHANGE), 1) << "a run without a set";
    EXPECT_TRUE(world.Apply(PLVAXON_THEME_COLOR_CHANGE,
                            CKwzParameterSet(KwzCreateParameterSet(PLVSET_THEME_COLOR_ITEM), false)));
    EXPECT_FALSE(world.Apply(PLVAXON_THEME_COLOR_CHANGE, SchemeRequest(world, 999)));
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

// A drawing-shape set of the background with the fill kind and, for a solid fill, its
// colour.
CKwzParameterSet Background(uint32_t kind, uint64_t color)
{
    // The tests use kind 1 for a solid fill and kind 3 for a picture. The set id matters too: the
    // background command refuses a PLVSET_TOPIC set.
    return FillSet(color, kind, PLVSET_SHAPE);
}

// Gives 0 when the background cannot be read, has no fill set, or has a fill set without a kind. A
// background never set and a cleared one can thus be checked in the same way.
uint32_t FillKind(CommandWorld& world)
{
    CKwzParameterSet drawing(KwzCreateParameterSet(PLVSET_SHAPE), false);
    CKwzParameterSet fill;
    if (!world.marker->_GetBackgroundShape(drawing.GetInterface()) || !drawing.GetItemSet(0x7001, fill))
        return 0;
    return fill.ItemExist(0x7000) ? fill.GetUInt(0x7000) : 0;
}

// Builds two steps, solid fill and clear, and undoes them one at a time against two saved forms:
// first back to the solid background, then to the bare sheet.
TEST(Background, ASolidBackgroundIsSetReadAndCleared)
{
    CommandWorld world;
    const PlvSavedForm bare = world.Saved();
    const int32_t steps = world.UndoCount();
    EXPECT_EQ(world.Run(PLVAXON_BACKGROUND_CLEAR), 0) << "nothing to clear";
    // The refused clear must not leave an empty step behind, or the two undos further down would
    // be one short.
    EXPECT_EQ(world.UndoCount(), steps);

    ASSERT_TRUE(world.Apply(PLVAXON_BACKGROUND_PICTURE, Background(1, 0x336699)));
    EXPECT_EQ(FillKind(world), 1u);
    // Reads through the command's own initial set, a different path from the marker that FillKind
    // uses.
    const CKwzParameterSet read = world.Initialize(PLVAXON_BACKGROUND_PICTURE);
    ASSERT_FALSE(read.IsEmpty());
    const PlvSavedForm solid = world.Saved();
    ASSERT_EQ(world.Run(PLVAXON_BACKGROUND_CLEAR), 1);
    EXPECT_EQ(FillKind(world), 0u);
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(solid, world.Saved()));
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(bare, world.Saved()));
    EXPECT_FALSE(world.Apply(PLVAXON_BACKGROUND_PICTURE, CKwzParameterSet(KwzCreateParameterSet(PLVSET_TOPIC), false)))
        << "a set of another id";
}

// The background's fill as the controller reads it back.
CKwzParameterSet BackgroundFill(CommandWorld& world)
{
    CKwzParameterSet drawing(KwzCreateParameterSet(PLVSET_SHAPE), false);
    CKwzParameterSet fill;
    // The results of this read and the next are not passed on, so a caller has to check the items
    // it needs.
    world.marker->_GetBackgroundShape(drawing.GetInterface());
    drawing.GetItemSet(0x7001, fill);
    return fill;
}

// Clearing turns the fill kind to 0 but leaves the other items of the fill in place. The fill is
// therefore given a transparency and a picture first, and both are looked for afterwards.
TEST(Background, AClearedPictureBackgroundKeepsItsPictureAndTransparency)
{
    CommandWorld world;
    IPlvBinDataManager* data = world.engine->_GetBinDataManager();
    const uint32_t image = world.AddImage(L"Paper.png", 1400, 1400);
    ASSERT_NE(image, 0u);
    CKwzParameterSet drawing = Background(3, 0);
    CKwzParameterSet fill;
    CKwzParameterSet picture;
    CKwzParameterSet imageSet;
    ASSERT_TRUE(drawing.GetItemSet(0x7001, fill));
    fill.SetUInt(0x7002, KWZ_PARAM_ULONG, 40);
    // The image sits three sets deep, and each call creates the set that the next one fills. Item
    // numbers count within their own set: 0x7000 is the kind in the fill, the picture set in the
    // texture, and the image in the picture set.
    ASSERT_TRUE(fill.CreateItemSet(0x7004, PLVSET_TEXTURE, picture) &&
                picture.CreateItemSet(0x7000, PLVSET_SHAPE_PICTURE, imageSet) &&
                imageSet.SetBinData(0x7000, image, data));
    ASSERT_TRUE(world.Apply(PLVAXON_BACKGROUND_PICTURE, drawing));
    // The test gives up its own hold on the image only after the background has been applied with
    // it.
    data->ReleaseData(image);
    ASSERT_EQ(FillKind(world), 3u);

    const PlvSavedForm pictured = world.Saved();
    ASSERT_EQ(world.Run(PLVAXON_BACKGROUND_CLEAR), 1);
    const CKwzParameterSet cleared = BackgroundFill(world);
    EXPECT_EQ(cleared.GetUInt(0x7000), 0u);
    EXPECT_EQ(cleared.GetUInt(0x7002), 40u) << "the transparency stays";
    EXPECT_TRUE(cleared.ItemExist(0x7004)) << "the picture stays for a later fill";
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(pictured, world.Saved()));
}

// Gives 99 when the line reports no shape, a value apart from the shapes 1 and 2 that the test
// sets.
uint32_t LineShape(CommandWorld& world, CPlvSomaComponent* relationship)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
    world.marker->_GetCtrlProperty(relationship, set.GetInterface());
    return set.ItemExist(0x4001) ? set.GetUInt(0x4001) : 99;
}

TEST(RelationshipShape, EverySelectedLineChangesAndTheFirstMarksTheMenu)
{
    CommandWorld world;
    CPlvSomaComponent* first = world.AddRelationship(world.Topic(L"A"), world.Topic(L"B"));
    CPlvSomaComponent* second = world.AddRelationship(world.Topic(L"B"), world.Topic(L"C"));
    // SelectItem starts the selection with the leading line and _SelectRelationship then adds the
    // other, so the order of the two calls matters.
    const auto selectBoth = [&](CPlvSomaComponent* leading, CPlvSomaComponent* other) {
        world.SelectItem(leading);
        world.range->_SelectRelationship(other);
    };
    selectBoth(first, second);
    // The shape is the id's distance from the first shape command, so + 2 sets shape 2 on both
    // lines.
    ASSERT_EQ(world.Run(PLVAXON_RELATIONSHIP_SHAPE_FIRST + 2), 1);
    EXPECT_EQ(LineShape(world, first), 2u);
    EXPECT_EQ(LineShape(world, second), 2u);

    // Leaves the first line at 2 and the second at 1. The menu check below needs two different
    // shapes to tell which line is marked.
    world.SelectItem(second);
    ASSERT_EQ(world.Run(PLVAXON_RELATIONSHIP_SHAPE_FIRST + 1), 1);
    EXPECT_EQ(LineShape(world, first), 2u) << "only the selected line";
    // Undo and redo give the shape back with the line still selected.
    for (const bool undo : {true, false}) {
        // Undo takes the second line from 1 back to 2 and redo returns it to 1, so the lines
        // differ again when the loop ends.
        ASSERT_TRUE(undo ? world.UndoOne() : world.RedoOne());
        EXPECT_EQ(LineShape(world, second), undo ? 2u : 1u);
        EXPECT_EQ(PlvGetSelKind(world.range), PLV_SELKIND_RELATIONSHIP) << undo;
        EXPECT_EQ(PlvGetSomaCtrl(world.range->_GetSelectedSoma(0)), second) << undo;
    }
    // The menu marks the shape of the selection's first line, whichever order made it.
    for (auto* leading : {first, second}) {
        selectBoth(leading, leading == first ? second : first);
        // The leading line is taken from the selection itself and not from the order of the calls,
        // because the selection may keep its own order.
        auto* front = dynamic_cast<CPlvSomaComponent*>(PlvGetSomaCtrl(world.range->_GetSelectedSoma(0)));
        ASSERT_NE(front, nullptr);
        const uint32_t marked = LineShape(world, front);
        for (uint32_t shape : {1u, 2u})
            EXPECT_EQ(world.SelectState(PLVAXON_RELATIONSHIP_SHAPE_FIRST + shape), shape == marked ? 1 : 0);
    }

    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.EnableState(PLVAXON_RELATIONSHIP_SHAPE_FIRST), 0) << "a topic selection";
}

}  // namespace
