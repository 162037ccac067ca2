// The shape handler: find-or-insert of shapes with the reserved entries uncounted,
// private entries for editing, committing them (duplicates marked), and references.
#include "drawing/facade/CPresentShapeHandler.h"

#include <gtest/gtest.h>

#include "drawing/records/CPresentShape.h"
#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

// The id that stands for no shape: results of FindShape, ReserveShape and CommitShape are checked
// against it for failure, and AddShapeRef ignores it.
constexpr uint32_t kNoID = 0xFFFFFFFF;

class ShapeHandlerTest : public RecordTest {
protected:
    // A shape of its own shadow; the caller's shape holds the shadow's reference.
    static CPresentShape Shadowed(int32_t distance)
    {
        CPresentShape shape;
        shape._Init(1);
        CPresentShadow shadow = SampleShadow(0x00FF0000FF000000ull);
        // The distance is what makes two of these shapes differ; equal distances give equal
        // records, which the table shares.
        shadow.m_fields.distance = distance;
        shape.m_shadow._New(shadow);
        return shape;
    }
    int32_t Count(uint32_t id) { return GetPresentShapeTbl()->_Get(static_cast<int32_t>(id))->m_nRefCnt; }

    CPresentShapeHandler handler;
};

TEST_F(ShapeHandlerTest, FindsSharesAndCounts)
{
    CPresentShape typed;
    typed._Init(1);
    EXPECT_EQ(handler.FindShape(&typed), 1u);
    EXPECT_EQ(Count(1), 1) << "entry 1 is never counted";
    // Releasing entry 1 changes nothing, so a caller can balance each FindShape with a release
    // without treating that entry apart.
    handler.ReleaseShape(1);
    handler.AddShapeRef(kNoID);
    EXPECT_EQ(Count(1), 1);

    CPresentShape shape = Shadowed(100);
    const uint32_t id = handler.FindShape(&shape);
    ASSERT_NE(id, kNoID);
    EXPECT_EQ(handler.FindShape(&shape), id);
    EXPECT_EQ(Count(id), 2);
    EXPECT_EQ(handler.GetShape(id), GetPresentShapeTbl()->_Get(static_cast<int32_t>(id)));
    EXPECT_EQ(handler.GetShape(0xFFFE), GetPresentShapeTbl()->_Get(0)) << "beyond the table: entry 0";
    handler.AddShapeRef(0xFFFE);
    // Two finds took two references and the AddShapeRef past the table added none here, so two
    // releases reach 0.
    handler.ReleaseShape(id);
    handler.ReleaseShape(id);
    EXPECT_EQ(Count(id), 0);
    EXPECT_EQ(static_cast<uint32_t>(GetPresentShapeTbl()->_Get(static_cast<int32_t>(id))->m_shadow), 0u)
        << "the released entry gave its records back";
}

TEST_F(ShapeHandlerTest, PrivateEntriesAndCommits)
{
    const uint32_t a = handler.ReserveShape();
    const uint32_t b = handler.ReserveShape();
    ASSERT_NE(a, kNoID);
    ASSERT_NE(b, kNoID);
    EXPECT_NE(a, b);
    // Ids 0 and 1 belong to the reserved shapes, so private entries start at 2.
    EXPECT_GE(a, 2u);
    CPresentShape empty;
    empty._Init(0);
    EXPECT_EQ(handler.FindShape(&empty), 0u) << "the private entries hold the empty shape but are never found";

    CPresentShape shape = Shadowed(200);
    // Stored before a is committed, so that a becomes the younger copy of an equal record.
    const uint32_t shared = handler.FindShape(&shape);
    EXPECT_EQ(handler.CommitShape(a, &shape), a);
    EXPECT_TRUE(GetPresentShapeTbl()->_Get(static_cast<int32_t>(a))->m_bRefShape1) << "a duplicate";
    EXPECT_EQ(handler.FindShape(&shape), shared) << "the older entry is still the one found";
    EXPECT_EQ(handler.CommitShape(a, &shape), kNoID) << "no longer private";
    EXPECT_EQ(handler.CommitShape(shared, &shape), kNoID);

    // No stored shape has distance 300 yet, so b is published without the duplicate mark.
    CPresentShape other = Shadowed(300);
    EXPECT_EQ(handler.CommitShape(b, &other), b);
    EXPECT_FALSE(GetPresentShapeTbl()->_Get(static_cast<int32_t>(b))->m_bRefShape1);
    EXPECT_EQ(handler.FindShape(&other), b) << "a committed entry is shared";
    // a has the one reference of its reservation, b has that and one from FindShape, and shared
    // has two from FindShape.
    for (uint32_t id : {a, b, b, shared, shared})
        handler.ReleaseShape(id);
    EXPECT_EQ(Count(a) + Count(b) + Count(shared), 0);
}

}  // namespace
