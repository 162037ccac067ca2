/*
 * Follows reference counts through CKwzComPtr, using a Counted object that lives on the stack and
 * starts with one reference. The tests compare the ways a holder can get its pointer, taking over
 * a reference or adding its own, and check what it gives back on reassignment, detaching and
 * destruction.
 */
#include "foundation/CKwzComPtr.h"
#include "foundation/IUnknown.h"

#include <gtest/gtest.h>

namespace {

// Counts its references; the last Release marks it dead instead of freeing it, so
// the tests can read the count afterwards.
class Counted : public IUnknown {
public:
    PRESULT QueryInterface(const _GUID&, void**) override { return KWZ_E_NOINTERFACE; }
    uint64_t AddRef() override { return ++refs; }
    uint64_t Release() override { return --refs; }
    // Being signed, the count would show one Release too many as -1.
    int64_t refs = 1;
};

TEST(CKwzComPtrRefs, RawPointerIsTakenOverWithoutAddRef)
{
    Counted a;
    {
        CKwzComPtr<Counted> holder(&a, false);
        EXPECT_EQ(a.refs, 1);
    }
    EXPECT_EQ(a.refs, 0) << "the holder consumed the caller's reference";

    Counted b;
    b.refs = 1;
    a.refs = 2;
    {
        CKwzComPtr<Counted> holder(&a, true);
        EXPECT_EQ(a.refs, 3);
        holder = &b;
        EXPECT_EQ(a.refs, 2) << "the previous object loses one reference";
        EXPECT_EQ(b.refs, 1) << "the new one is taken over as it is";
    }
    EXPECT_EQ(b.refs, 0);
}

TEST(CKwzComPtrRefs, HolderAssignmentAddsItsOwnReference)
{
    Counted a;
    Counted b;
    // The holders are declared after the objects, so they are destroyed first and release into
    // objects that still exist.
    CKwzComPtr<Counted> first(&a, true);
    CKwzComPtr<Counted> second(&b, true);
    EXPECT_EQ(a.refs, 2);
    second = first;
    EXPECT_EQ(a.refs, 3);
    EXPECT_EQ(b.refs, 1);
    const CKwzComPtr<Counted>& same = second;
    second = same;
    EXPECT_EQ(a.refs, 3) << "assigning a holder to itself keeps the count";
    {
        CKwzComPtr<Counted> copy(first);
        EXPECT_EQ(a.refs, 4);
    }
    EXPECT_EQ(a.refs, 3);
}

TEST(CKwzComPtrRefs, AttachDetachAndOutParameter)
{
    Counted a;
    Counted b;
    CKwzComPtr<Counted> holder;
    EXPECT_TRUE(!holder);
    EXPECT_TRUE(holder.Attach(&a, true));
    EXPECT_EQ(a.refs, 2);
    EXPECT_FALSE(holder.Attach(nullptr, true));
    EXPECT_EQ(a.refs, 1);

    EXPECT_TRUE(holder.Attach(&b, false));
    EXPECT_EQ(holder.Detach(false), &b);
    EXPECT_EQ(b.refs, 1) << "detaching without release hands the reference back";
    EXPECT_TRUE(!holder);

    // The address operator exposes the inner pointer, as an output parameter needs. A write
    // through it releases nothing, so the holder has to be empty beforehand.
    Counted** slot = &holder;
    *slot = &a;
    EXPECT_EQ(static_cast<Counted*>(holder), &a);
    EXPECT_EQ(holder->refs, 1);
    holder.Detach(true);
    EXPECT_EQ(a.refs, 0);
    EXPECT_TRUE(!holder);
}

}  // namespace
