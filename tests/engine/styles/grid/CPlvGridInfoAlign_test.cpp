// Aligning a dragged topic with its siblings: edge corrections within 1000 units, the
// smallest signed one winning; placement before, between and after a pair of siblings
// at the gap they keep; siblings in a column and in a row; the as-child form.
#include <gtest/gtest.h>

#include "engine/styles/grid/CPlvGridInfo.h"
#include "tests/engine/styles/support/GridDoubles.h"

namespace {

constexpr uint8_t kAuto = 0;
constexpr uint8_t kLeft = 1;
constexpr uint8_t kRight = 2;
constexpr uint8_t kDown = 5;

PLVALIGNNEURON Topic(int64_t x, int64_t y, uint8_t side, int32_t lineWidth = 100)
{
    PLVALIGNNEURON record;
    record.side = side;
    record.offset = CKwzPoint(x, y);
    record.bound = CKwzRect(0, 0, 3000, 1000);
    record.outer = record.bound;
    record.lineWidth = lineWidth;
    return record;
}

PLVALIGNNEURON Parent(uint8_t side)
{
    PLVALIGNNEURON record = Topic(0, 0, side, 0);
    record.bound = CKwzRect(0, 0, 4000, 2000);
    record.outer = record.bound;
    record.spacingSiblings = 500;
    return record;
}

// A parent whose children the tests place; the dragged topic is a child of its own,
// far from the others.
struct AlignMap {
    explicit AlignMap(uint8_t parentSide) : parent(site.Add(nullptr, Parent(parentSide))) { view.alignSite = &site; }
    CPlvNeuron* Child(int64_t x, int64_t y, uint8_t side) { return site.Add(parent, Topic(x, y, side)); }
    CPlvNeuron* Dragged(uint8_t side) { return Child(20000, 20000, side); }

    TestAlignSite site;
    TestGridView view;
    CPlvNeuron* parent;
};

struct ALIGNCASE {
    const char* name;
    CKwzPoint point;
    bool moved;
    CKwzPoint expected;
    uint32_t kind;
};

void ExpectAligned(IPlvGridView& view, CPlvNeuron* topic, const ALIGNCASE& c, bool asChild = false,
                   const CKwzSize* size = nullptr)
{
    SCOPED_TRACE(c.name);
    CKwzPoint point = c.point;
    uint32_t kind = 99;
    EXPECT_EQ(CPlvGridInfo::_AlignNeuron(&view, topic, point, asChild, size, &kind), c.moved);
    EXPECT_EQ(point.x, c.expected.x);
    EXPECT_EQ(point.y, c.expected.y);
    EXPECT_EQ(kind, c.kind);
}

}  // namespace

TEST(CPlvGridInfoAlign, DraggedTopicInAColumn)
{
    // A parent on the right with its children stacked 500 apart at x 10000 (y 0-1000,
    // 1500-2500, 3000-4000).
    AlignMap map(kRight);
    map.Child(10000, 0, kRight);
    map.Child(10000, 1500, kRight);
    map.Child(10000, 3000, kRight);
    CPlvNeuron* dragged = map.Dragged(kRight);
    // Every point left of x 10300 lines up with the left edges (x correction -300)
    // unless noted; the gap between the siblings is 500 and half their line width 50.
    const ALIGNCASE cases[] = {
        {"below the last: the gap of the last two less half its line", {10300, 4600}, true, {10000, 4450}, 3},
        {"between two: centred past the first", {10300, 1250}, true, {10000, 600}, 2},
        {"above the first: the gap plus half its line", {10300, -1400}, true, {10000, -1550}, 1},
        {"across a sibling: edges only", {10300, 2000}, true, {10000, 2000}, 0},
        {"too far below the last: edges only", {10300, 5500}, true, {10000, 5500}, 0},
        {"an edge 1000 away", {9000, 2000}, true, {10000, 2000}, 0},
        {"an edge 1001 away", {8999, 2000}, false, {8999, 2000}, 0},
    };
    for (const ALIGNCASE& c : cases)
        ExpectAligned(map.view, dragged, c);
}

TEST(CPlvGridInfoAlign, SmallestSignedEdgeCorrectionWins)
{
    AlignMap map(kRight);
    map.Child(10000, 0, kRight);
    map.Child(11000, 3000, kRight);
    CPlvNeuron* dragged = map.Dragged(kRight);
    // x: -900 from the first sibling beats +100 from the second; y: between the two,
    // half of their gap of 2000 less the spacing of 500, plus both half lines.
    ExpectAligned(map.view, dragged, {"-900 and +100", {10900, 1700}, true, {10000, 1350}, 2});
}

TEST(CPlvGridInfoAlign, SingleSiblingFormsNoPair)
{
    AlignMap map(kRight);
    map.Child(10000, 0, kRight);
    CPlvNeuron* dragged = map.Dragged(kRight);
    ExpectAligned(map.view, dragged, {"one sibling", {10300, 1600}, true, {10000, 1600}, 0});
}

TEST(CPlvGridInfoAlign, DraggedTopicInARow)
{
    AlignMap map(kDown);
    map.Child(0, 5000, kDown);
    map.Child(4000, 5000, kDown);
    map.Child(8000, 5000, kDown);
    CPlvNeuron* dragged = map.Dragged(kDown);
    // Right of the last: its gap of 1000 less half its line; the tops line up.
    ExpectAligned(map.view, dragged, {"right of the last", {11600, 5300}, true, {11950, 5000}, 3});
}

TEST(CPlvGridInfoAlign, AutomaticSidesCountOnlyThePointsSide)
{
    AlignMap map(kAuto);
    map.Child(10000, 0, kRight);
    // On the left of the parent, between the two right-hand siblings in the list: were
    // it counted, the pair would span a gap of 3500 and the point stay unaligned.
    map.Child(-8000, -3000, kLeft);
    map.Child(10000, 1500, kRight);
    CPlvNeuron* dragged = map.Dragged(kRight);
    ExpectAligned(map.view, dragged, {"right of the parent", {10300, 3000}, true, {10000, 2950}, 3});
}

TEST(CPlvGridInfoAlign, AsChildUsesTheDroppedSize)
{
    AlignMap map(kRight);
    map.Child(10000, 0, kRight);
    map.Child(10000, 1500, kRight);
    // Between the two: half the dropped height comes off; without a size nothing does.
    const CKwzSize size(2000, 800);
    ExpectAligned(map.view, map.parent, {"with a size", {10300, 1250}, true, {10000, 700}, 2}, true, &size);
    ExpectAligned(map.view, map.parent, {"without a size", {10300, 1250}, true, {10000, 1100}, 2}, true);
}

TEST(CPlvGridInfoAlign, NothingToAlignWith)
{
    AlignMap map(kRight);
    CPlvNeuron* child = map.Child(10000, 0, kRight);
    CPlvNeuron* dragged = map.Dragged(kRight);
    // A topic at the top of the map has no siblings; a topic under nothing has no
    // children; without topics in the view nothing aligns.
    ExpectAligned(map.view, map.parent, {"top of the map", {10300, 4600}, false, {10300, 4600}, 0});
    ExpectAligned(map.view, child, {"no children", {10300, 4600}, false, {10300, 4600}, 0}, true);
    map.view.alignSite = nullptr;
    ExpectAligned(map.view, dragged, {"no topics", {10300, 4600}, false, {10300, 4600}, 0});
}
