/*
 * Checks the geometry, properties and stored forms shared by drawable items, using a small test
 * item of 1000 by 500. Resizing, rotating, scaling, skewing and moving change the item's render
 * info, from which a render matrix is rebuilt when it is dirty and next needed. The tests then
 * read the result back as corners, a bounding rectangle or a current size, so they pin the visible
 * outcome of each step. Sizes have to be initialised before any of these operations. The later
 * tests cover which parts of that state survive backup, binary, XML and cloning, since each keeps
 * a different share.
 */
#include "engine/model/soma/CPlvSomaComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// The writing and the reading half of the binary test must use the same tag, or the reader does
// not find the record.
constexpr uint32_t kTag = 74;
constexpr uint32_t kKind = PlvMakeCtrlID("#so8");

// An item of 1000 × 500 with its first render matrix.
struct Sized {
    Sized(uint32_t width = 1000, uint32_t height = 500)
    {
        soma._SetDefault(nullptr, nullptr);
        soma._InitSize(width, height);
    }
    CKwzRect Rect() { return soma._GetRect(0); }
    TestSoma soma{kKind};
};

// Counts the notices of a rebuilt render matrix.
class NoticingSoma : public TestSoma {
public:
    NoticingSoma() : TestSoma(kKind) {}
    void _OnRenderMatrixUpdated() override { ++updates; }
    int updates = 0;
};

TEST(CPlvSomaComponent, NewComponentHasNoIdYet)
{
    TestSoma soma(kKind);
    EXPECT_EQ(soma._GetItemID(), PLVSOMA_NO_ID);
    EXPECT_FALSE(PlvIsAssignedID(soma._GetItemID()));
    EXPECT_TRUE(soma._GetMatrixDirty());
    // The qualified name calls the base version even if the test item overrides it. Repeating it
    // must be harmless and return 1 again.
    EXPECT_EQ(soma.CPlvSomaComponent::_SetDefault(nullptr, nullptr), 1);
    EXPECT_EQ(soma.CPlvSomaComponent::_SetDefault(nullptr, nullptr), 1);
}

// The command text sits in a nested set inside the item's property set. Emptying it removes the
// nested set, and the outer set too once nothing else is in it.
TEST(CPlvSomaComponent, CommandLivesInTheNestedSetAndLeavesNoEmptySet)
{
    TestSoma soma(kKind);
    EXPECT_EQ(soma.GetText(), nullptr);
    ASSERT_TRUE(soma.SetText(L"open me"));
    EXPECT_EQ(std::wstring(soma.GetText()), L"open me");
    CKwzParameterSet nested;
    ASSERT_TRUE(soma._GetPropertySet().GetItemSet(PLVSET_SOMA_COMMAND, nested));
    EXPECT_EQ(std::wstring(nested.GetString(PLVSOMA_COMMAND_ITEM)), L"open me");

    ASSERT_TRUE(soma.SetText(L""));
    EXPECT_EQ(soma.GetText(), nullptr);
    EXPECT_EQ(soma.GetParameterSet(), nullptr);

    // Another property keeps the set alive.
    ASSERT_TRUE(soma.SetName(L"name"));
    ASSERT_TRUE(soma.SetText(L"x"));
    // Null clears the command just as the empty string does, but the name still needs the outer
    // set.
    ASSERT_TRUE(soma.SetText(nullptr));
    ASSERT_NE(soma.GetParameterSet(), nullptr);
    EXPECT_EQ(std::wstring(soma.GetName()), L"name");
}

// `dx` is added to a width of 1000, and `width` is the signed result: negative means mirrored.
struct ResizeCase {
    const char* name;
    int32_t dx;
    int32_t width;
};

class ResizeBy : public ::testing::TestWithParam<ResizeCase> {};

// A width may not come closer to zero than 283, one millimetre. 1000 - 800 = 200 is raised to 283,
// and 1000 - 1010 = -10 is pushed out to -283. Exactly zero counts as mirrored, so -1000 also
// gives -283. 1000 - 2000 = -1000 is large enough and stays.
TEST_P(ResizeBy, KeepsOneMillimetreAndTheOrigin)
{
    Sized s;
    s.soma._ResizeBy(GetParam().dx, 0);
    int32_t cx = 0;
    int32_t cy = 0;
    s.soma._GetCurrentSize(&cx, &cy);
    EXPECT_EQ(cx, GetParam().width);
    EXPECT_EQ(cy, 500);
    // The local origin stays where it was; the far corner follows the new width.
    CKwzPoint corners[4];
    s.soma._GetRenderRect(corners);
    EXPECT_EQ(corners[0], CKwzPoint(0, 0));
    EXPECT_EQ(corners[2], CKwzPoint(GetParam().width, 500));
}

INSTANTIATE_TEST_SUITE_P(Cases, ResizeBy,
                         ::testing::Values(ResizeCase{"Grow", 500, 1500}, ResizeCase{"MinusWidth", -1000, -283},
                                           ResizeCase{"PastZero", -1010, -283}, ResizeCase{"Mirror", -2000, -1000},
                                           ResizeCase{"Shrink", -800, 283}),
                         [](const auto& row) { return std::string(row.param.name); });

// The deltas are the pointer's: the dragged edge or corner follows them.
TEST(CPlvSomaComponent, HandlesIgnoreTheDeltaAcrossTheirEdge)
{
    // Handles count clockwise from the top left: 0 is that corner, 1 the top edge, 3 the right
    // edge. On the top edge the 400 across is ignored, and -100 moves the top while the bottom
    // stays at 500.
    Sized top;
    top.soma._ResizeByHandle(400, -100, 1);
    EXPECT_EQ(top.Rect(), CKwzRect(0, -100, 1000, 500));

    Sized right;
    right.soma._ResizeByHandle(400, 100, 3);
    EXPECT_EQ(right.Rect(), CKwzRect(0, 0, 1400, 500));

    Sized corner;
    corner.soma._ResizeByHandle(-200, 100, 0);
    EXPECT_EQ(corner.Rect(), CKwzRect(-200, 100, 1000, 500));
}

struct Orientation {
    const char* name;
    int degrees;
    bool mirrored;
};

class HandleMapping : public ::testing::TestWithParam<Orientation> {};

// Whatever the rotation and mirroring, dragging a corner seen on screen leaves the
// corner across from it where it was.
TEST_P(HandleMapping, OppositeCornerOnScreenStaysPut)
{
    // Even handles are the corners, and handle / 2 is the index into the ordered corners.
    for (int handle = 0; handle < 8; handle += 2) {
        SCOPED_TRACE(handle);
        Sized s;
        if (GetParam().mirrored)
            s.soma._ResizeBy(-2000, 0);
        // Turning about a point off the centre also shifts the item, so the handles cannot pass by
        // relying on a fixed position.
        s.soma._Rotate(300, 200, GetParam().degrees);
        CKwzPoint before[4];
        s.soma._GetOrderedCorners(before);
        // The bounding box of the four corners shows that the ordering goes by the screen: index 0
        // is its top left and index 2 its bottom right, whatever local corner lies there.
        const CKwzRect box(before, 4);
        EXPECT_EQ(before[0], box.TopLeft());
        EXPECT_EQ(before[2], box.BottomRight());

        s.soma._ResizeByHandle(300, 150, handle);
        CKwzPoint after[4];
        s.soma._GetOrderedCorners(after);
        // The corner across is two steps on, wrapping at 4: handle 6 is corner 3, and the one that
        // must stay is (3 + 2) % 4 = 1.
        EXPECT_EQ(after[(handle / 2 + 2) % 4], before[(handle / 2 + 2) % 4]);
        EXPECT_NE(after[handle / 2], before[handle / 2]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HandleMapping,
                         ::testing::Values(Orientation{"Upright", 0, false}, Orientation{"Quarter", 90, false},
                                           Orientation{"Half", 180, false}, Orientation{"ThreeQuarters", 270, false},
                                           Orientation{"MirroredUpright", 0, true},
                                           Orientation{"MirroredQuarter", 90, true},
                                           Orientation{"MirroredHalf", 180, true},
                                           Orientation{"MirroredThreeQuarters", 270, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CPlvSomaComponent, SlightRotationKeepsTheTopLeftHandle)
{
    Sized s;
    s.soma._Rotate(500, 250, 10);
    EXPECT_EQ(s.soma._MapHandle(0), 0);
    EXPECT_EQ(s.soma._MapHandle(5), 5);
    Sized steep;
    steep.soma._Rotate(500, 250, 80);
    // The local bottom-left corner is now the one at the top left of the screen.
    EXPECT_EQ(steep.soma._MapHandle(0), 6);
}

// A square is used because a quarter turn about its centre maps it onto itself. Two turns of 45
// degrees must add up to 90, which takes corner 0 from (0,0) to (1000,0).
TEST(CPlvSomaComponent, RotationsAccumulateAboutTheirCentres)
{
    Sized s(1000, 1000);
    s.soma._Rotate(500, 500, 45);
    s.soma._Rotate(500, 500, 45);
    CKwzPoint corners[4];
    s.soma._GetRenderRect(corners);
    EXPECT_EQ(corners[0], CKwzPoint(1000, 0));
    EXPECT_EQ(corners[2], CKwzPoint(0, 1000));
}

TEST(CPlvSomaComponent, ScalingToASize)
{
    Sized s;
    CKwzSize same(1000, 500);
    // Returns 0 when the item already has the wanted size and -1 when it was scaled.
    EXPECT_EQ(s.soma._ScaleToSize(&same, nullptr, nullptr), 0);

    CKwzSize twice(2000, 1500);
    EXPECT_EQ(s.soma._ScaleToSize(&twice, nullptr, nullptr), -1);
    EXPECT_EQ(s.Rect(), CKwzRect(0, 0, 2000, 1500));
    int32_t cx = 0;
    int32_t cy = 0;
    s.soma._GetCurrentSize(&cx, &cy);
    EXPECT_EQ(cx, 2000);
    EXPECT_EQ(cy, 1500);

    // The size is also an output: a width of 0 is raised to 1 and written back to the caller. The
    // height of 0 instead leaves the height at 1500.
    CKwzSize zero(0, 0);
    s.soma._ScaleToSize(&zero, nullptr, nullptr);
    EXPECT_EQ(zero.cx, 1);
    EXPECT_EQ(s.Rect().Width(), 1);
    EXPECT_EQ(s.Rect().Height(), 1500);
}

// A title box grown by a bigger font and shrunk again by its undo, then grown by redo:
// each scale multiplies the last, and the product lands a hair under the whole width.
TEST(CPlvSomaComponent, ScalingBackAndForthKeepsTheCurrentSizeOfTheDrawnBox)
{
    Sized s(2001, 1000);
    for (const int32_t width : {680, 733, 680, 733}) {
        SCOPED_TRACE(width);
        CKwzSize wanted(width, 1000);
        s.soma._ScaleToSize(&wanted, nullptr, nullptr);
        int32_t cx = 0;
        int32_t cy = 0;
        s.soma._GetCurrentSize(&cx, &cy);
        EXPECT_EQ(s.Rect().Width(), width);
        // A product just under 733 would give 732 if it were simply cut to a whole number, and the
        // current size would then disagree with the drawn box.
        EXPECT_EQ(cx, width);
    }
}

TEST(CPlvSomaComponent, ScalingAboutAPointKeepsItInPlace)
{
    Sized s;
    // The point is the far corner, which stays. The left edge goes to 1000 - 1000 × 0.5 = 500 and
    // the top edge to 500 - 500 × 2 = -500.
    s.soma._ScaleAbout(CKwzPoint(1000, 500), 0.5, 2.0);
    EXPECT_EQ(s.Rect(), CKwzRect(500, -500, 1000, 500));
}

TEST(CPlvSomaComponent, SkewNeedsAScale)
{
    Sized s;
    s.soma._SetSkew(0.5, 0.0);
    CKwzPoint corners[4];
    s.soma._GetRenderRect(corners);
    // The sideways shift is the skew times the height, to the left: 0.5 × 500 = 250 for the corner
    // at (0,500).
    EXPECT_EQ(corners[3], CKwzPoint(-250, 500));
    // With a horizontal scale of zero, setting a skew must leave 0 in the skew matrix.
    s.soma._GetRenderInfo()._GetHead()->_GetScale()._SetElement(0, 0, 0.0);
    s.soma._SetSkew(0.25, 0.0);
    EXPECT_EQ(s.soma._GetRenderInfo()._GetHead()->_GetSkew()._GetElement(0, 1), 0.0);
}

TEST(CPlvSomaComponent, BackupRestoresTheTransformationAndHoldsNotices)
{
    NoticingSoma soma;
    soma._SetDefault(nullptr, nullptr);
    soma._InitSize(1000, 500);
    soma._MoveTo(100, 50);
    // Fetching the matrix does the rebuild still pending from the setup, so its notice is already
    // in `before`.
    soma._GetRenderMatrix();
    const int before = soma.updates;
    ASSERT_TRUE(soma._BackupRenderInfo());
    EXPECT_TRUE(soma._GetHasRenInfoBckup());
    soma._ResizeBy(500, 500);
    soma._Rotate(0, 0, 30);
    soma._MoveTo(900, 900);
    // Forces a rebuild while the backup is held. The matrix is updated, but the notice must not be
    // sent.
    soma._GetRenderMatrix();
    EXPECT_EQ(soma.updates, before);
    soma._RestoreRenderInfo();
    EXPECT_EQ(soma._GetPosition(), CKwzPoint(100, 50));
    EXPECT_EQ(soma._GetRect(0), CKwzRect(100, 50, 1100, 550));
    // Restoring does not end the backup. Notices resume only once it is dropped, so the order is
    // restore, then drop.
    soma._DropRenderInfoBackup();
    EXPECT_FALSE(soma._GetHasRenInfoBckup());
    soma._MoveTo(0, 0);
    soma._GetRenderMatrix();
    // Exactly one more notice: those held back during the backup are not sent afterwards.
    EXPECT_EQ(soma.updates, before + 1);
}

TEST(CPlvSomaComponent, FrameMatrixCarriesRotationAndScaleOnlyInFullFrame)
{
    Sized s;
    s.soma._ResizeBy(1000, 0);
    s.soma._MoveTo(10, 20);
    tagPOINT p{100, 100};
    // Outside full frame the matrix only moves the point: (100,100) becomes (110,120), although
    // the item is scaled to twice its width.
    s.soma._TransformByFrame(&p, 1);
    EXPECT_EQ(CKwzPoint(p), CKwzPoint(110, 120));
    EXPECT_EQ(s.soma._BeginFullFrame(), 1);
    // The frame matrix has to be rebuilt for the new mode, so it is marked dirty by hand. The
    // point then lands at 100 × 2 + 10 = 210 and 100 + 20 = 120.
    s.soma._SetMatrixDirty(true);
    tagPOINT q{100, 100};
    s.soma._TransformByFrame(&q, 1);
    EXPECT_EQ(CKwzPoint(q), CKwzPoint(210, 120));
    s.soma._InverseTransformByFrame(&q, 1);
    EXPECT_EQ(CKwzPoint(q), CKwzPoint(100, 100));
    EXPECT_EQ(s.soma._EndFullFrame(), 0);
}

TEST(CPlvSomaComponent, BinaryHeaderKeepsTheWholeTransformation)
{
    Sized s;
    s.soma._ResizeBy(500, -100);
    s.soma._Rotate(100, 100, 30);
    s.soma._MoveTo(-40, 70);
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
        block.BeginRecord(kTag);
        s.soma._Archive(block, true);
        block.EndRecord();
    });
    BlockReader reader(bytes);
    // The reader has to stand on the record before the item reads its header from it.
    ASSERT_EQ(reader->ReadRecord(kTag), kTag);
    TestSoma read(kKind);
    read._Archive(*reader, true);
    EXPECT_EQ(read._GetPosition(), CKwzPoint(-40, 70));
    // The original width is stored apart from the scale, so it is still 1000 after the resize to
    // 1500.
    EXPECT_EQ(read._GetOrgWidth(), 1000u);
    EXPECT_TRUE(read._GetMatrixDirty());
    CKwzPoint a[4];
    CKwzPoint b[4];
    s.soma._GetRenderRect(a);
    read._GetRenderRect(b);
    EXPECT_TRUE(std::equal(a, a + 4, b));
}

// Original size, scaled size and position survive, while rotation and skew do not. The width is
// 2834 + 2835 = 5669. The position comes back as a value but is not part of the frame, which
// therefore starts at the origin.
TEST(CPlvSomaComponent, XmlKeepsSizeAndScaleOnly)
{
    Sized s(2834, 2834);
    s.soma._ResizeBy(2835, 0);
    s.soma._Rotate(0, 0, 90);
    s.soma._SetSkew(0.5, 0);
    s.soma._MoveTo(2834, 5669);
    XmlTestDoc out;
    s.soma._XMLArchive(out.block);
    XmlTestDoc in(out.Out().c_str());
    TestSoma read(kKind);
    read._XMLArchive(in.block);
    EXPECT_EQ(read._GetOrgWidth(), 2834u);
    int32_t cx = 0;
    int32_t cy = 0;
    read._GetCurrentSize(&cx, &cy);
    EXPECT_EQ(cx, 5669);
    EXPECT_EQ(read._GetPosition(), CKwzPoint(2834, 5669));
    // No rotation, skew or translation: the frame spans the scaled size at the origin.
    EXPECT_EQ(read._GetRect(0), CKwzRect(0, 0, 5669, 2834));
}

TEST(CPlvSomaComponent, XmlSizesAreClampedAndMissingOnesKept)
{
    // The original width is cut to the largest allowed length, the negative width becomes 0, and
    // the heights, which the XML does not mention, keep their 300.
    XmlTestDoc in("<m:root><m:component m:orgWidth=\"2000mm\" m:Width=\"-5mm\"/></m:root>");
    Sized s(700, 300);
    s.soma.CPlvSomaComponent::_XMLArchive(in.block);
    EXPECT_EQ(s.soma._GetOrgWidth(), static_cast<uint32_t>(PLVXML_MAX_LENGTH));
    EXPECT_EQ(s.soma._GetOrgHeight(), 300u);
    int32_t cx = 0;
    int32_t cy = 0;
    s.soma._GetCurrentSize(&cx, &cy);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 300);

    // Without a component element no render info is created, yet the matrix still counts as dirty.
    XmlTestDoc none("<m:root/>");
    TestSoma empty(kKind);
    empty.CPlvSomaComponent::_XMLArchive(none.block);
    EXPECT_EQ(empty._GetRenderInfo()._GetCount(), 0);
    EXPECT_TRUE(empty._GetMatrixDirty());
}

TEST(CPlvSomaComponent, CloneCopiesTheGeometryButNotTheIdOrBackup)
{
    Sized s;
    s.soma._Rotate(0, 0, 90);
    s.soma._SetItemID(77);
    // Taken before cloning, so that a copied backup state would be noticed.
    s.soma._BackupRenderInfo();
    std::unique_ptr<CPlvCtrl> copy(s.soma._Clone(nullptr));
    // The clone arrives as the general control type, so the cast goes down through the component
    // type to the test item.
    auto* clone = static_cast<TestSoma*>(static_cast<CPlvSomaComponent*>(copy.get()));
    EXPECT_EQ(clone->_GetItemID(), PLVSOMA_NO_ID);
    EXPECT_FALSE(clone->_GetHasRenInfoBckup());
    EXPECT_EQ(clone->_GetRect(0), s.Rect());
    // Must come while `copy` still owns the clone, which is deleted at the end of the scope.
    clone->_ReleaseCtrl(nullptr);
}

// `_MoveTo` sets an absolute position, so nothing of the extreme offset may remain. The 1000 by
// 500 box must end up at exactly (-7, 9, 993, 509), without rounding left over from numbers near
// the limits of 64 bits.
TEST(CPlvSomaComponent, MovesFromTheEndsOfTheRangeLandWhereAsked)
{
    Sized s;
    s.soma._Offset(CKwzPoint(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()));
    s.soma._MoveTo(-7, 9);
    EXPECT_EQ(s.soma._GetPosition(), CKwzPoint(-7, 9));
    EXPECT_EQ(s.Rect(), CKwzRect(-7, 9, 993, 509));
}

// An item with no children and no neighbours is its own first and last leaf, and a walk in either
// direction ends at once with null.
TEST(CPlvSomaComponent, LeafWalksOfALeaf)
{
    Sized s;
    EXPECT_EQ(s.soma._GetFirstLeaf(), &s.soma);
    EXPECT_EQ(s.soma._GetLastLeaf(), &s.soma);
    EXPECT_EQ(s.soma._GetPrevLeaf(), nullptr);
    EXPECT_EQ(s.soma._GetNextLeaf(), nullptr);
}

}  // namespace
