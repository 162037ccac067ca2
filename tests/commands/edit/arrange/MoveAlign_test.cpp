// Moving the caret with the arrow keys, and aligning, sizing and spacing topics, through
// the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

// The move ids are consecutive, and this is the fifth of them. The text editing loop below runs it
// again along with the rest.
constexpr uint32_t kExtendLeft = PLVAXON_MOVE_FIRST + 4;

struct Size {
    int64_t width;
    int64_t height;
    uint32_t byHand;
};

// Reads the size through the topic's property set. Item 0x4011 may be absent, and byHand is then
// 0, so a topic whose size was never marked compares as unmarked.
Size SizeOf(CommandWorld& world, CPlvNeuron* topic)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    world.marker->_GetCtrlProperty(topic, set.GetInterface());
    return {set.GetInt(0x4001), set.GetInt(0x4002), set.ItemExist(0x4011) ? set.GetUInt(0x4011) : 0};
}

// The place an alignment id lines up: an edge, the centre or the far edge.
int64_t KeyOf(CommandWorld& world, CPlvNeuron* topic, uint32_t id)
{
    // The ids come in threes: the first three work horizontally, the later ones vertically, and
    // the remainder picks the near edge, the centre or the far edge. For PLVAXON_ALIGN_FIRST + 4
    // the remainder is 1, so the result is the vertical place plus half the height.
    const uint32_t part = (id - PLVAXON_ALIGN_FIRST) % 3;
    const bool horizontal = id < PLVAXON_ALIGN_FIRST + 3;
    // The first offset is widened before the addition, so the sum is formed in 64 bits. Both
    // offsets are needed, as the mapping offset alone leaves out the topic's local one.
    const int64_t place = horizontal ? int64_t{topic->GetMappingHorzOffset()} + topic->GetHorzLocalOffset()
                                     : int64_t{topic->GetMappingVertOffset()} + topic->GetVertLocalOffset();
    const Size size = SizeOf(world, topic);
    const int64_t extent = horizontal ? size.width : size.height;
    return place + (part == 0 ? 0 : part == 1 ? extent / 2 : extent);
}

TEST(MoveAlign, ArrowKeysMoveTheCaretAndAnswerThatTheyDid)
{
    CommandWorld world;
    world.Caret(world.Topic(L"B"));
    EXPECT_EQ(world.Run(PLVAXON_MOVE_TOPIC_PREV), 1);
    EXPECT_EQ(world.range->_GetNeuron(), world.Topic(L"A"));
    EXPECT_EQ(world.Run(PLVAXON_MOVE_TOPIC_NEXT), 1);
    EXPECT_EQ(world.range->_GetNeuron(), world.Topic(L"B"));

    // Whether this move finds another topic depends on the map, so the test fixes no target. It
    // only requires the answer to be 1 exactly when the caret has left B.
    world.Caret(world.Topic(L"B"));
    const int32_t moved = world.Run(kExtendLeft);
    EXPECT_EQ(moved, world.range->_GetNeuron() != world.Topic(L"B") ? 1 : 0) << "the answer says whether it moved";

    world.EnterTitle(world.Topic(L"B"));
    const PlvSavedForm before = world.Saved();
    // While a title is edited, each move id must answer 1, stay in text mode and leave the
    // document as it was.
    for (uint32_t id = PLVAXON_MOVE_FIRST; id <= PLVAXON_MOVE_LAST; ++id) {
        EXPECT_EQ(world.Run(id), 1) << "text editing leaves the arrow keys to the text: " << id;
        EXPECT_EQ(world.range->_GetEditMode(), PLV_EDITMODE_TEXT);
    }
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(MoveAlign, EachAlignmentLinesTheSelectionUpOnTheCaretTopic)
{
    for (uint32_t id = PLVAXON_ALIGN_FIRST; id <= PLVAXON_ALIGN_LAST; ++id) {
        SCOPED_TRACE(id);
        // Each id starts from a new map, because topics lined up by one alignment would give the
        // next one a different start.
        CommandWorld world;
        world.LayOut();
        CPlvNeuron* a = world.Topic(L"A");
        CPlvNeuron* c = world.Topic(L"C");
        world.Select({c, a});
        ASSERT_EQ(world.Run(id), 1);
        // The command changes properties, and places are measured from the layout. Without a new
        // layout KeyOf could compare old positions.
        world.LayOut();
        EXPECT_EQ(KeyOf(world, c, id), KeyOf(world, a, id));
        // The second run of the same id still answers 1, but may neither add an undo step nor
        // change the saved form.
        const int32_t steps = world.UndoCount();
        const PlvSavedForm aligned = world.Saved();
        EXPECT_EQ(world.Run(id), 1);
        EXPECT_EQ(world.UndoCount(), steps) << "a topic already on the key gets nothing";
        EXPECT_TRUE(SameSavedForm(aligned, world.Saved()));
    }
}

TEST(MoveAlign, SizesAreCopiedAndMarkedAsSetByHand)
{
    struct Case {
        uint32_t id;
        bool width;
        bool height;
    };
    const Case cases[] = {{PLVAXON_ALIGN_SIZE_FIRST, true, false},
                          {PLVAXON_ALIGN_SIZE_FIRST + 1, false, true},
                          {PLVAXON_ALIGN_SIZE_FIRST + 2, true, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.id);
        // The long title makes its topic wider than C. The ASSERT_NE on the widths secures this,
        // as a copied width could not be told from a kept one if both were equal.
        CommandWorld world(L"Central\n\tA title of many words\n\tB\n\tC");
        world.LayOut();
        world.Select({world.Topic(L"C"), world.Topic(L"A title of many words")});
        // The topic holding the caret after the selection gives the size. The test asks the range
        // for it and takes the remaining topic as the one to change.
        CPlvNeuron* reference = world.range->_GetNeuron();
        CPlvNeuron* other = reference == world.Topic(L"C") ? world.Topic(L"A title of many words") : world.Topic(L"C");
        const Size wanted = SizeOf(world, reference);
        const Size before = SizeOf(world, other);
        ASSERT_NE(wanted.width, before.width);
        const PlvSavedForm saved = world.Saved();
        ASSERT_EQ(world.Run(test.id), 1);
        world.LayOut();
        const Size after = SizeOf(world, other);
        // The dimension that the id does not name must keep its earlier value. With the first id
        // the width becomes wanted.width and the height stays before.height.
        EXPECT_EQ(after.width, test.width ? wanted.width : before.width);
        EXPECT_EQ(after.height, test.height ? wanted.height : before.height);
        // The mark is expected in all three cases, also when only one dimension was copied.
        EXPECT_EQ(after.byHand, 1u);
        ASSERT_TRUE(world.UndoOne());
        EXPECT_TRUE(SameSavedForm(saved, world.Saved()));
    }
}

TEST(MoveAlign, TwoSelectedTopicsAlignButAreNotSpaced)
{
    CommandWorld world;
    // Two topics have a single gap between them, so there is nothing to even out, while lining up
    // and sizing need only one topic beside the reference.
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    EXPECT_EQ(world.EnableState(PLVAXON_ALIGN_FIRST), 1);
    EXPECT_EQ(world.EnableState(PLVAXON_ALIGN_SIZE_FIRST), 1);
    EXPECT_EQ(world.EnableState(PLVAXON_ALIGN_DISTRIBUTE), 0);
    // The answer -1 stands for a disabled command. It differs from the 0 in the distribution test
    // below, where the command is run but applies nothing.
    EXPECT_EQ(world.Run(PLVAXON_ALIGN_DISTRIBUTE), -1) << "the menu refuses it";
    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.EnableState(PLVAXON_ALIGN_FIRST), 0);
}

// A parent P with the children X, Y and Z one above the other, or side by side when P
// grows as an organisation chart; or the map of another outline.
struct Siblings : CommandWorld {
    explicit Siblings(uint32_t growth = 0, const wchar_t* outline = L"Central\n\tP\n\t\tX\n\t\tY\n\t\tZ")
        : CommandWorld(outline), across(growth != 0)
    {
        // With a growth of 0 the parent keeps its default direction and the children are measured
        // vertically. Any other value is written to P before the first layout, so that Gap and
        // Push find the children side by side.
        if (across) {
            CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
            set.SetUInt(0x4008, KWZ_PARAM_ULONG, growth);
            Unrecorded([&] { return marker->_SetCtrlProperty(false, Topic(L"P"), set.GetInterface()); });
        }
        LayOut();
    }

    tagRECT Rect(const wchar_t* title)
    {
        tagRECT rect{};
        Topic(title)->GetBranchRect(&rect, 0);
        return rect;
    }
    // The distance runs from the far edge of the first branch to the near edge of the second, so
    // it is negative when they overlap: a bottom of 500 and a top of 400 give -100.
    int64_t Gap(const wchar_t* first, const wchar_t* second)
    {
        return across ? int64_t{Rect(second).left} - Rect(first).right : int64_t{Rect(second).top} - Rect(first).bottom;
    }
    // Moves the topic on (down, or right across) by the distance through its local
    // offset, unrecorded.
    void Push(const wchar_t* title, int64_t distance)
    {
        // The property holds the whole offset, not a change, so the distance is added to the
        // present one: 40 pushed by 60 is written as 100. The layout at the end keeps the next Gap
        // call up to date.
        CPlvNeuron* topic = Topic(title);
        const int64_t own = across ? topic->GetHorzLocalOffset() : topic->GetVertLocalOffset();
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
        set.SetInt(across ? 0x4013 : 0x4014, KWZ_PARAM_INT32, static_cast<int32_t>(own + distance));
        Unrecorded([&] { return marker->_SetCtrlProperty(false, topic, set.GetInterface()); });
        LayOut();
    }
    // Sets the gaps between three topics, one above the other, through the later two.
    bool Spread(int64_t first, int64_t second, const wchar_t* x = L"X", const wchar_t* y = L"Y",
                const wchar_t* z = L"Z")
    {
        // The middle topic must go first, since moving it also changes the gap below it. From gaps
        // of 50 and 50 to 100 and 300, Y moves by 50; if Z stays put, the second gap is then 0 and
        // Z moves by 300. Measuring both gaps again at the end tells the caller whether the layout
        // accepted them.
        Push(y, first - Gap(x, y));
        Push(z, second - Gap(y, z));
        return Gap(x, y) == first && Gap(y, z) == second;
    }

    // Selects the axis for the whole fixture: left and right edges with offset 0x4013 when true,
    // top and bottom edges with offset 0x4014 when false.
    const bool across;
};

TEST(MoveAlign, DistributionEvensTheGapsBetweenSiblings)
{
    struct Case {
        const char* name;
        int64_t upper;
        int64_t lower;
        int32_t answer;
        int64_t upperAfter;
        int64_t lowerAfter;
    };
    // The new gap is the sum of the gaps divided by their number. 100 and 300 give 200; 100 and
    // 101 give 201 / 2 = 100 with 1 left for the last gap. 100 and -400 average -150, which is
    // refused with 0 and moves nothing.
    const Case cases[] = {
        {"gaps of 100 and 300", 100, 300, 1, 200, 200},
        {"gaps of 100 and 101: the remainder stays in the last gap", 100, 101, 1, 100, 101},
        {"overlapping branches", -3000, -3000, 0, -3000, -3000},
        {"a negative average of unequal gaps", 100, -400, 0, 100, -400},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Siblings world;
        ASSERT_TRUE(world.Spread(test.upper, test.lower));
        // The selection order differs from the order on the map, so the result must come from
        // where the topics stand and not from how they were picked.
        world.Select({world.Topic(L"Z"), world.Topic(L"X"), world.Topic(L"Y")});
        const int32_t steps = world.UndoCount();
        EXPECT_EQ(world.Run(PLVAXON_ALIGN_DISTRIBUTE), test.answer);
        world.LayOut();
        EXPECT_EQ(world.Gap(L"X", L"Y"), test.upperAfter);
        EXPECT_EQ(world.Gap(L"Y", L"Z"), test.lowerAfter);
        // Comparing the upper gap is enough to find the unchanged cases. It includes 100 and 101,
        // which answers 1 although the gaps already fit and no undo step is made.
        if (test.upperAfter == test.upper) {
            EXPECT_EQ(world.UndoCount(), steps) << "nothing applied";
        }
    }
}

TEST(MoveAlign, EachParentsChildrenAreSpacedApart)
{
    Siblings world(0, L"Central\n\tP\n\t\tX\n\t\tY\n\t\tZ\n\tQ\n\t\tU\n\t\tV\n\t\tW");
    ASSERT_TRUE(world.Spread(100, 300));
    // The two groups have different averages, (100 + 300) / 2 = 200 and (300 + 500) / 2 = 400, so
    // spacing all six topics as one group could not give the expected gaps.
    ASSERT_TRUE(world.Spread(300, 500, L"U", L"V", L"W"));
    // The children of P and Q are mixed in the selection, so the command has to sort them by
    // parent itself.
    world.Select({world.Topic(L"W"), world.Topic(L"X"), world.Topic(L"V"), world.Topic(L"Y"), world.Topic(L"U"),
                  world.Topic(L"Z")});
    const PlvSavedForm before = world.Saved();
    EXPECT_EQ(world.Run(PLVAXON_ALIGN_DISTRIBUTE), 1);
    world.LayOut();
    EXPECT_EQ(world.Gap(L"X", L"Y"), 200);
    EXPECT_EQ(world.Gap(L"Y", L"Z"), 200);
    EXPECT_EQ(world.Gap(L"U", L"V"), 400);
    EXPECT_EQ(world.Gap(L"V", L"W"), 400);
    // Both groups must be spaced within one undo step, as a single undo has to restore the two of
    // them.
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(MoveAlign, FloatingTopicsAreSpacedAmongThemselves)
{
    // Main topics on one side of the central topic, so that they could be spaced with
    // the floating topics if these counted as the central topic's children.
    Siblings world(0, L"Central\n\tX\n\tY\n\tZ");
    // Writes to the central topic the same property that the fixture writes to P for a given
    // growth. Since the growth passed was 0, the gaps are still measured vertically.
    world.SetTopicProperty(world.Central(), 0x4008, 0x102);
    std::vector<CPlvNeuron*> floating{world.AddFloating(L"F"), world.AddFloating(L"G"), world.AddFloating(L"H")};
    world.LayOut();
    // A group is spaced in the map's order: the floating topics are put one above the
    // other in that order.
    std::sort(floating.begin(), floating.end(),
              [](CPlvNeuron* a, CPlvNeuron* b) { return a->_GetNeuronID() < b->_GetNeuronID(); });
    std::vector<std::wstring> titles;
    // Spread and Gap find topics by title, so the sorted order is carried over into a list of
    // titles.
    for (CPlvNeuron* topic : floating)
        titles.push_back(CommandWorld::Title(topic));
    ASSERT_TRUE(world.Spread(100, 300));
    // These gaps average (500 + 100) / 2 = 300, against 200 for X, Y and Z, so a mixture of the
    // two groups would show in the gaps.
    ASSERT_TRUE(world.Spread(500, 100, titles[0].c_str(), titles[1].c_str(), titles[2].c_str()));
    world.Select({floating[0], world.Topic(L"X"), floating[1], world.Topic(L"Y"), floating[2], world.Topic(L"Z")});
    EXPECT_EQ(world.Run(PLVAXON_ALIGN_DISTRIBUTE), 1);
    world.LayOut();
    EXPECT_EQ(world.Gap(L"X", L"Y"), 200);
    EXPECT_EQ(world.Gap(L"Y", L"Z"), 200);
    EXPECT_EQ(world.Gap(titles[0].c_str(), titles[1].c_str()), 300);
    EXPECT_EQ(world.Gap(titles[1].c_str(), titles[2].c_str()), 300);
}

TEST(MoveAlign, OrganisationChartChildrenAreSpacedAcross)
{
    constexpr uint32_t kOrgChartDown = 0x404;
    // The nonzero growth switches the fixture to the horizontal axis, so the same Spread and Gap
    // calls now set and measure distances from left to right.
    Siblings world(kOrgChartDown);
    ASSERT_TRUE(world.Spread(100, 300));
    world.Select({world.Topic(L"X"), world.Topic(L"Y"), world.Topic(L"Z")});
    EXPECT_EQ(world.Run(PLVAXON_ALIGN_DISTRIBUTE), 1);
    world.LayOut();
    EXPECT_EQ(world.Gap(L"X", L"Y"), 200);
    EXPECT_EQ(world.Gap(L"Y", L"Z"), 200);
}

TEST(MoveAlign, ACalloutAmongSelectedSiblingsIsLeftWhereItIs)
{
    Siblings world;
    // The callout is added and laid out before the gaps are set, so that its arrival cannot
    // disturb them afterwards.
    CPlvNeuron* callout = world.AddCallout(world.Topic(L"P"), L"K");
    world.LayOut();
    ASSERT_TRUE(world.Spread(100, 300));
    // Read only after Spread, which lays the map out again, so that a later difference can come
    // only from the command and the layout following it.
    const int32_t horizontal = callout->GetHorzLocalOffset();
    const int32_t vertical = callout->GetVertLocalOffset();
    // The callout also hangs on P and is picked between X and Y. If it were counted as a sibling,
    // there would be three gaps to even out and not two, and 200 and 200 would not be the plain
    // average.
    world.Select({world.Topic(L"X"), callout, world.Topic(L"Y"), world.Topic(L"Z")});
    EXPECT_EQ(world.Run(PLVAXON_ALIGN_DISTRIBUTE), 1);
    world.LayOut();
    EXPECT_EQ(world.Gap(L"X", L"Y"), 200);
    EXPECT_EQ(world.Gap(L"Y", L"Z"), 200);
    EXPECT_EQ(callout->GetHorzLocalOffset(), horizontal);
    EXPECT_EQ(callout->GetVertLocalOffset(), vertical);
}

}  // namespace
