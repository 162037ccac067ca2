/*
 * Tests the geometry of a shape component: its size, position, rotation, flips and skew, and the
 * chain of render matrices that merging folds back into one. Most tests start from Sized, change
 * the component and read back corners, size or angle. Others store the component in a record or a
 * snapshot, back it up, clone it or walk a small tree of components, and compare the result with
 * the state before.
 */
#include "engine/model/shape/CPlvShapeComponent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/KwzPlatform.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/engine/model/support/ShapeTestKinds.h"
#include "tests/storage/support/RecordBlockBytes.h"

namespace {

constexpr uint32_t kTag = 126;

// A component of the given size with its first render matrix.
struct Sized {
    explicit Sized(uint32_t width = 1000, uint32_t height = 500)
    {
        shape._InitCtrl(nullptr, nullptr);
        shape._InitSize(width, height);
    }
    TestShapeComponent shape;
};

Bytes WriteHeader(TestShapeComponent& shape)
{
    return WrittenBlock([&](CKwzDataBlock& block) {
        block.BeginRecord(kTag);
        shape._Archive(block, true);
        block.EndRecord();
    });
}

TEST(CPlvShapeComponent, NewComponentDefaults)
{
    TestShapeComponent shape;
    EXPECT_EQ(shape._GetRotateAngle(), 0);
    EXPECT_EQ(shape._GetFlags(), 0x90000u);
    EXPECT_EQ(shape._GetMarkIndex(), -1);
    // The qualified name calls the base version directly, even where the test class has one of its
    // own.
    EXPECT_TRUE(shape.CPlvShapeComponent::_GetRect(0).IsRectNull());
    EXPECT_EQ(shape.GetCtrlObject(), static_cast<IUnknown*>(&shape));
    EXPECT_EQ(shape._GetShapeObject(), nullptr);

    // The width of 5 is raised to 10, while 20 is kept. The original and the current size start
    // out equal.
    shape._InitSize(5, 20);
    EXPECT_EQ(shape._GetOrgWidth(), 10u);
    EXPECT_EQ(shape._GetOrgHeight(), 20u);
    int32_t cx = 0;
    int32_t cy = 0;
    shape._GetCurrentSize(&cx, &cy);
    EXPECT_EQ(cx, 10);
    EXPECT_EQ(cy, 20);
}

struct ResizeCase {
    const char* name;
    int handle;
    int32_t dx;
    int32_t dy;
    int32_t width;
    int32_t height;
};

class ResizeByHandle : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeByHandle, KeepsOneMillimetreAndTheOppositeSide)
{
    const ResizeCase& c = GetParam();
    Sized sized(5000, 5000);
    sized.shape._ResizeByHandle(c.dx, c.dy, c.handle);
    int32_t cx = 0;
    int32_t cy = 0;
    sized.shape._GetCurrentSize(&cx, &cy);
    EXPECT_EQ(cx, c.width);
    EXPECT_EQ(cy, c.height);
}

// Starting from 5000, a drag of -5000 leaves 0, which becomes -283; -4900 leaves 100, which
// becomes 283; and -10000 leaves -5000, a mirrored shape. At handle 0 the sign turns round: -100
// makes the width 5000 + 100 = 5100.
INSTANTIATE_TEST_SUITE_P(Cases, ResizeByHandle,
                         ::testing::Values(ResizeCase{"ToZeroMirrors", 4, -5000, 0, -283, 5000},
                                           ResizeCase{"BelowAMillimetre", 4, -4900, 0, 283, 5000},
                                           ResizeCase{"PastTheOppositeSide", 4, -10000, 0, -5000, 5000},
                                           ResizeCase{"TopIgnoresDx", 1, 700, -300, 5000, 5300},
                                           ResizeCase{"RightIgnoresDy", 3, 700, -300, 5700, 5000},
                                           ResizeCase{"TopLeftGrowsAgainstTheDrag", 0, -100, -200, 5100, 5200}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CPlvShapeComponent, ResizeFromTheTopLeftKeepsTheBottomRightCorner)
{
    Sized sized(1000, 500);
    // Corners are numbered from the top left, then top right, bottom right and bottom left, so 2
    // is the one that must stay. The shape grows by 100 and 50 while its origin moves to -100,
    // -50.
    CKwzPoint before[4];
    sized.shape._GetRenderRect(before);
    sized.shape._ResizeByHandle(-100, -50, 0);
    CKwzPoint after[4];
    sized.shape._GetRenderRect(after);
    EXPECT_EQ(after[2].x, before[2].x);
    EXPECT_EQ(after[2].y, before[2].y);
    EXPECT_EQ(after[0].x, -100);
    EXPECT_EQ(after[0].y, -50);
}

struct AspectCase {
    const char* name;
    int handle;
    int32_t dx;
    int32_t dy;
    int32_t wantDx;
    int32_t wantDy;
};

class KeepAspectDelta : public ::testing::TestWithParam<AspectCase> {};

TEST_P(KeepAspectDelta, FollowsTheLargerChange)
{
    const AspectCase& c = GetParam();
    Sized sized(1000, 500);
    int32_t dx = c.dx;
    int32_t dy = c.dy;
    sized.shape._KeepAspectDelta(&dx, &dy, c.handle);
    EXPECT_EQ(dx, c.wantDx);
    EXPECT_EQ(dy, c.wantDy);
}

// The sides stand at 2 to 1, so a dx of 1000 asks for a dy of 500. At handle 0 a dx of -1000 grows
// the width, so the derived dy has to be negative too. A change of -1000 and -500 at handle 4
// brings both sides to 0 and is left alone.
INSTANTIATE_TEST_SUITE_P(Cases, KeepAspectDelta,
                         ::testing::Values(AspectCase{"HeightFollowsWidth", 4, 1000, 0, 1000, 500},
                                           AspectCase{"WidthFollowsHeight", 4, 0, 500, 1000, 500},
                                           AspectCase{"TopLeftNegatesBack", 0, -1000, 0, -1000, -500},
                                           AspectCase{"EdgeHandleKeeps", 3, 1000, 0, 1000, 0},
                                           AspectCase{"FoldedOntoTheOppositeCornerKeeps", 4, -1000, -500, -1000, -500}),
                         [](const auto& row) { return std::string(row.param.name); });

// Two render matrices; the head carries a rotation, which the merge folds below.
struct AngleCase {
    const char* name;
    int degrees;
    bool horzFlip;
    int angle;
};

class MergedAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(MergedAngle, ComesFromTheRotation)
{
    const AngleCase& c = GetParam();
    Sized sized;
    // The flip flag is set before the merge, which takes it into the angle: with no rotation at
    // all the last row expects 180.
    sized.shape._SetHorzFlip(c.horzFlip);
    ASSERT_TRUE(sized.shape._AddRenderMatrix());
    // The rotation is written straight into the head matrix, so it is the merge that has to find
    // the angle. A turn of -30 is expected as 330.
    sized.shape._GetRenderInfo()._GetHead()->_GetRotation() = CPlvMatrix::_Rotation(c.degrees);
    sized.shape._MergeRenderMatrix();
    EXPECT_EQ(sized.shape._GetRenderInfo()._GetCount(), 1);
    EXPECT_EQ(sized.shape._GetRotateAngle(), c.angle);
}

INSTANTIATE_TEST_SUITE_P(Cases, MergedAngle,
                         ::testing::Values(AngleCase{"Half", 180, false, 180},
                                           AngleCase{"ThreeQuarters", 270, false, 270},
                                           AngleCase{"Slight", 30, false, 30}, AngleCase{"Negative", -30, false, 330},
                                           AngleCase{"FlippedNone", 0, true, 180}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CPlvShapeComponent, MergeWithoutDiagonalScaleTurnsAQuarter)
{
    Sized sized(1000, 500);
    ASSERT_TRUE(sized.shape._AddRenderMatrix());
    // A head that swaps the axes: its scale has nothing on the diagonal.
    CPlvMatrix& scale = sized.shape._GetRenderInfo()._GetHead()->_GetScale();
    scale._SetElement(0, 0, 0.0);
    scale._SetElement(1, 1, 0.0);
    scale._SetElement(0, 1, 1.0);
    scale._SetElement(1, 0, 1.0);
    // The merge may share the swap out differently between scale and rotation, but no corner may
    // move. Swapping the axes equals mirroring the height and then turning by 90 degrees, hence
    // the size of 1000 by -500.
    CKwzPoint before[4];
    sized.shape._GetRenderRect(before);
    sized.shape._MergeRenderMatrix();
    EXPECT_EQ(sized.shape._GetRotateAngle(), 90);
    int32_t cx = 0;
    int32_t cy = 0;
    sized.shape._GetCurrentSize(&cx, &cy);
    EXPECT_EQ(cx, 1000);
    EXPECT_EQ(cy, -500);
    CKwzPoint after[4];
    sized.shape._GetRenderRect(after);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(after[i].x, before[i].x) << i;
        EXPECT_EQ(after[i].y, before[i].y) << i;
    }
}

TEST(CPlvShapeComponent, FlipMirrorsAboutTheCentre)
{
    Sized sized(1000, 500);
    // The shape now spans 200 to 1200 and 100 to 600. The first flip swaps the x values of the
    // corners, the second the y values, and the box itself stays in place.
    sized.shape._MoveTo(200, 100);
    sized.shape._Flip(true);
    CKwzPoint corners[4];
    sized.shape._GetRenderRect(corners);
    EXPECT_EQ(corners[0].x, 1200);
    EXPECT_EQ(corners[0].y, 100);
    EXPECT_EQ(corners[1].x, 200);
    EXPECT_EQ(sized.shape._GetRotateAngle(), 180);
    EXPECT_FALSE(sized.shape._GetHorzFlip());

    sized.shape._Flip(false);
    sized.shape._GetRenderRect(corners);
    EXPECT_EQ(corners[0].y, 600);
    EXPECT_EQ(corners[3].y, 100);
}

TEST(CPlvShapeComponent, ScaleToSizeTakesTheRectangle)
{
    Sized sized(1000, 500);
    // Asking for the matrix brings it up to date and clears the dirty mark, so the check below can
    // tell that scaling to the same size changes nothing.
    sized.shape._GetRenderMatrix();
    CKwzSize same(1000, 500);
    sized.shape._ScaleToSize(&same, nullptr, nullptr);
    EXPECT_FALSE(sized.shape._GetMatrixDirty());

    CKwzSize wanted(2000, 250);
    sized.shape._ScaleToSize(&wanted, nullptr, nullptr);
    const CKwzRect box = sized.shape._GetRect(0);
    EXPECT_EQ(box.Width(), 2000);
    EXPECT_EQ(box.Height(), 250);
    int32_t cx = 0;
    int32_t cy = 0;
    sized.shape._GetCurrentSize(&cx, &cy);
    EXPECT_EQ(cx, 2000);
    EXPECT_EQ(cy, 250);
    // The rotate centre follows the new rectangle.
    EXPECT_EQ(sized.shape._GetRotateCenter().x, 1000);
    // Half of 2000 is 1000 and half of 250 is 125.
    EXPECT_EQ(sized.shape._GetRotateCenter().y, 125);
}

TEST(CPlvShapeComponent, SkewAnglesInWholeDegrees)
{
    Sized sized;
    // The angles are the arc tangents of the factors. For -0.5 that is about -26.57, which rounds
    // to -27.
    sized.shape._SetSkew(1.0, -0.5);
    int x = 0;
    int y = 0;
    sized.shape._GetSkewAngles(&x, &y);
    EXPECT_EQ(x, 45);
    EXPECT_EQ(y, -27);
}

TEST(CPlvShapeComponent, BackupRestoresAndRestoreWithoutOneDoesNothing)
{
    Sized sized(1000, 500);
    sized.shape._RestoreRenderInfo();
    EXPECT_FALSE(sized.shape._GetHasRenInfoBckup());

    // The matrix is copied by value, since the changes below would alter a reference along with
    // it.
    const CPlvMatrix before = sized.shape._GetRenderMatrix();
    ASSERT_TRUE(sized.shape._BackupRenderInfo());
    EXPECT_TRUE(sized.shape._GetHasRenInfoBckup());
    sized.shape._Rotate(500, 250, 45);
    sized.shape._ResizeByHandle(300, 300, 4);
    sized.shape._MoveTo(70, 80);
    EXPECT_FALSE(sized.shape._GetRenderMatrix() == before);
    sized.shape._RestoreRenderInfo();
    EXPECT_TRUE(sized.shape._GetRenderMatrix() == before);
    // The backup covers the position as well as the matrices.
    EXPECT_EQ(sized.shape._GetPosition().x, 0);
    sized.shape._DropRenderInfoBackup();
    EXPECT_FALSE(sized.shape._GetHasRenInfoBckup());
}

TEST(CPlvShapeComponent, HeaderRoundTripKeepsTheGeometry)
{
    Sized source(1000, 500);
    source.shape._MoveTo(-300, 400);
    source.shape._AddRenderMatrix();
    source.shape._Rotate(500, 250, 90);
    source.shape._MergeRenderMatrix();
    source.shape._BeginFullFrame();
    source.shape._GetRenderMatrix();
    const Bytes bytes = WriteHeader(source.shape);

    TestShapeComponent read;
    BlockReader reader(bytes);
    ASSERT_EQ(reader->ReadRecord(kTag), kTag);
    read._Archive(*reader, true);
    EXPECT_EQ(read._GetPosition().x, -300);
    EXPECT_EQ(read._GetPosition().y, 400);
    EXPECT_EQ(read._GetRotateAngle(), 90);
    EXPECT_EQ(read._GetRotateCenter().x, source.shape._GetRotateCenter().x);
    EXPECT_EQ(read._GetOrgWidth(), 1000u);
    // The dirty mark says only whether the matrix has to be worked out again, so it may differ
    // between source and copy and is left out of the comparison.
    EXPECT_EQ(read._GetFlags() & ~PLVSHAPE_FLAG_MATRIX_DIRTY, source.shape._GetFlags() & ~PLVSHAPE_FLAG_MATRIX_DIRTY);
    EXPECT_TRUE(read._GetRenderMatrix() == source.shape._GetRenderMatrix());
    // The load version is a static value that reading a header sets; the next test expects 0 here
    // after reading version 0.
    EXPECT_EQ(CPlvShapeComponent::_GetLoadVer(), PLVSHAPE_FORMAT_VERSION);
}

TEST(CPlvShapeComponent, HeaderOfVersionZeroReadsAWideAngle)
{
    // Position, full-frame counter, version 0, sizes, flags, a 32-bit angle whose low half
    // is 270, the rotate centre, and an empty render information.
    const Bytes bytes = WrittenBlock([](CKwzDataBlock& block) {
        block.BeginRecord(kTag);
        block << kTestShapeKind;
        block << 5LL << 6LL << uint16_t{0} << uint16_t{0};
        block << 100u << 200u << 100 << 200 << 0u;
        block << int32_t{0x0001010E};
        block << 50LL << 100LL;
        // The 0 is followed by the six numbers of a matrix, with 1.0 at places 0 and 4, which is
        // the identity in rows of three. The component must still end up with one entry.
        block << 0u;
        for (int i = 0; i < 6; ++i)
            block << (i == 0 || i == 4 ? 1.0 : 0.0);
        block.EndRecord();
    });
    TestShapeComponent read;
    BlockReader reader(bytes);
    ASSERT_EQ(reader->ReadRecord(kTag), kTag);
    read._Archive(*reader, true);
    // Only the low half 0x010E counts, which is 270; the whole number would be 65806.
    EXPECT_EQ(read._GetRotateAngle(), 270);
    EXPECT_EQ(read._GetRotateCenter().y, 100);
    EXPECT_EQ(read._GetRenderInfo()._GetCount(), 1);
    EXPECT_EQ(CPlvShapeComponent::_GetLoadVer(), 0);
}

TEST(CPlvShapeComponent, SnapshotRestoresTheState)
{
    Sized sized(1000, 500);
    sized.shape._MoveTo(10, 20);
    sized.shape._Rotate(0, 0, 30);
    const CPlvMatrix before = sized.shape._GetRenderMatrix();
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    CKwzParameterSet unused;
    {
        // The archive ends with this scope, before the length and the bytes of the file are taken.
        CKwzArchive out(&file);
        sized.shape._SaveSnapshot(out, unused);
    }
    sized.shape._ResizeByHandle(400, 400, 4);
    sized.shape._MoveTo(-5, -5);
    const auto size = static_cast<uint32_t>(file.GetLength());
    CKwzMemFile input(std::memcpy(std::malloc(size), file.GetData(), size), size);
    {
        CKwzArchive in(&input);
        sized.shape._RestoreSnapshot(in, unused);
    }
    EXPECT_TRUE(sized.shape._GetRenderMatrix() == before);
    EXPECT_EQ(sized.shape._GetPosition().x, 10);
    int32_t cx = 0;
    int32_t cy = 0;
    sized.shape._GetCurrentSize(&cx, &cy);
    EXPECT_EQ(cx, 1000);
}

TEST(CPlvShapeComponent, CloneCopiesGeometryWithAFreshIdAndNoOwners)
{
    ScopedTestShapeKind kind;
    Sized sized(1000, 500);
    TestGroupComponent parent;
    parent._Add(&sized.shape);
    // The id, the mark and the backup are set so that the clone has something to treat
    // differently: the id 7 comes back with the top bit set, and the parent, the mark and the
    // backup are gone.
    sized.shape._SetItemID(7);
    sized.shape._SetMark(1);
    sized.shape._Rotate(0, 0, 30);
    ASSERT_TRUE(sized.shape._BackupRenderInfo());
    CPlvCtrl* ctrl = sized.shape._Clone(nullptr);
    ASSERT_NE(ctrl, nullptr);
    auto* copy = static_cast<CPlvShapeComponent*>(ctrl);
    EXPECT_EQ(copy->_GetItemID(), 0x80000007u);
    EXPECT_EQ(copy->_GetParent(), nullptr);
    EXPECT_EQ(copy->_GetMark(), 0u);
    EXPECT_FALSE(copy->_GetHasRenInfoBckup());
    EXPECT_TRUE(copy->_GetRenderMatrix() == sized.shape._GetRenderMatrix());
    // The test owns the clone: it is released first and then deleted.
    copy->_ReleaseCtrl(nullptr);
    delete copy;
    sized.shape._ReleaseCtrl(nullptr);
    EXPECT_FALSE(sized.shape._GetHasRenInfoBckup());
}

TEST(CPlvShapeComponent, LeafWalksCrossTheTree)
{
    // root ─┬─ a
    //       ├─ group ─┬─ b
    //       │         └─ c
    //       └─ d
    TestGroupComponent root;
    TestGroupComponent group;
    TestShapeComponent a;
    TestShapeComponent b;
    TestShapeComponent c;
    TestShapeComponent d;
    root._Add(&a);
    root._Add(&group);
    group._Add(&b);
    group._Add(&c);
    root._Add(&d);

    // The search starts at the top of the tree and not at the group, so c in the group still finds
    // a.
    EXPECT_EQ(c._GetFirstLeaf(), &a);
    EXPECT_EQ(a._GetLastLeaf(), &d);
    EXPECT_EQ(a._GetNextLeaf(), &b);
    EXPECT_EQ(b._GetNextLeaf(), &c);
    // The walk leaves the group after its last leaf, and from d it comes back in at c.
    EXPECT_EQ(c._GetNextLeaf(), &d);
    EXPECT_EQ(d._GetNextLeaf(), nullptr);
    EXPECT_EQ(d._GetPrevLeaf(), &c);
    EXPECT_EQ(b._GetPrevLeaf(), &a);
    EXPECT_EQ(a._GetPrevLeaf(), nullptr);
    // For the root, which contains the others, next gives the last leaf below it and previous the
    // first.
    EXPECT_EQ(root._GetNextLeaf(), &d);
    EXPECT_EQ(root._GetPrevLeaf(), &a);

    // A component without a parent is a tree of one.
    TestShapeComponent alone;
    EXPECT_EQ(alone._GetFirstLeaf(), &alone);
    EXPECT_EQ(alone._GetNextLeaf(), nullptr);
}

}  // namespace
