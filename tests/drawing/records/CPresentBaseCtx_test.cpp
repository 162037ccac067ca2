// The editing-context rules shared by every record type: gathering records turns unset
// properties specified and differing ones mixed, matching and applying look at specified
// properties only, parameter sets carry the specified properties, and copies of contexts
// take the values and the states.
#include <gtest/gtest.h>

#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

// A parameter set released at the end of the test.
struct Set {
    // The reference taken at creation is given back in the destructor, so the set is released even
    // when a failed ASSERT leaves the test early. Pass the raw pointer on instead of copying a
    // Set, because a copy would release the same reference again.
    IKwzParameterSet* set = KwzCreateParameterSet(PLVSET_SHADOW);
    ~Set() { set->Release(); }
    IKwzParameterSet* operator->() const { return set; }
};

CPresentShadow Shadow(int16_t transparency, int32_t blur)
{
    CPresentShadow s = SampleShadow(0);
    s.m_fields.transparency = transparency;
    s.m_fields.blur = blur;
    return s;
}

// Positions in the context's state list, which the first test walks from 0 to 6. The parameter
// items follow the same numbering from 0x7000: index 2 is item 0x7002 and index 4 is item 0x7004.
constexpr size_t kTransparency = 2;
constexpr size_t kBlur = 4;

TEST_F(RecordTest, MergingGathersAndMarksDifferences)
{
    CPresentShadowCtx ctx;
    ctx._Merge(Shadow(100, 30));
    for (size_t k = 0; k < 7; ++k)
        EXPECT_EQ(ctx._GetState(k), PRESENT_STATE_SPECIFIED) << k;
    ctx._Merge(Shadow(100, 40));
    // Blur 30 equals the kept value again, but mixed must stay: once two gathered records differ,
    // a later one that agrees with the first cannot make the property specified again.
    ctx._Merge(Shadow(100, 30));
    EXPECT_EQ(ctx._GetState(kTransparency), PRESENT_STATE_SPECIFIED);
    EXPECT_EQ(ctx._GetState(kBlur), PRESENT_STATE_MIXED);
    EXPECT_EQ(ctx.GetBlur(), 30) << "the first gathered value stays";

    // Unset and mixed properties are neither matched nor applied.
    ctx._SetState(kTransparency, PRESENT_STATE_UNSET);
    EXPECT_TRUE(ctx._IsMatch(Shadow(999, 999)));
    ctx._SetState(0, PRESENT_STATE_SPECIFIED);
    ctx.m_fields.type = 3;
    EXPECT_FALSE(ctx._IsMatch(Shadow(999, 999)));
    // 5 and 6 differ from the context's 100 and 30, so finding them afterwards shows that the
    // unset transparency and the mixed blur were passed over while the specified type 3 was
    // written.
    CPresentShadow target = Shadow(5, 6);
    ASSERT_TRUE(ctx._ApplyTo(target));
    EXPECT_EQ(target.GetShadowType(), 3);
    EXPECT_EQ(target.GetTransparency(), 5);
    EXPECT_EQ(target.GetBlur(), 6);
    EXPECT_EQ(target.GetAngle(), ctx.GetAngle());
}

TEST_F(RecordTest, ParameterSetsCarrySpecifiedProperties)
{
    CPresentShadowCtx empty;
    Set set;
    CKwzParam stale(KWZ_PARAM_INT32, 1);
    // A leftover item: the count of 0 below holds only if writing empties the set before it adds
    // anything.
    set->SetItemValue(0x7777, stale);
    EXPECT_TRUE(empty._GetParameterSet(set.set));
    EXPECT_EQ(set->GetItemCount(), 0) << "an all-unset context writes an empty set";

    bool nothing = false;
    EXPECT_TRUE(empty._SetParameterSet(set.set, &nothing));
    EXPECT_TRUE(nothing);

    CPresentShadowCtx full(Shadow(250, 60));
    // Building the context from a record marks its seven properties specified; with blur mixed,
    // six are left to write, hence six items.
    full._SetState(kBlur, PRESENT_STATE_MIXED);
    ASSERT_TRUE(full._GetParameterSet(set.set));
    EXPECT_EQ(set->GetItemCount(), 6);
    EXPECT_EQ(set->GetItemParam(0x7001)->type, KWZ_PARAM_UINT64);
    EXPECT_EQ(set->GetItemParam(0x7002)->type, KWZ_PARAM_INT16);
    CPresentShadowCtx read;
    ASSERT_TRUE(read._SetParameterSet(set.set, &nothing));
    EXPECT_FALSE(nothing);
    EXPECT_EQ(read.GetTransparency(), 250);
    EXPECT_EQ(read._GetState(kBlur), PRESENT_STATE_UNSET);

    // Items of an unexpected type store 0 and still count as given.
    set->RemoveAll(0x4005);
    // Blur goes in as a 64-bit 70 and the colour as a 32-bit 9, unlike the types the context
    // itself writes. Neither value is converted.
    CKwzParam wide(KWZ_PARAM_UINT64, uint64_t{70});
    set->SetItemValue(0x7004, wide);
    CKwzParam narrow(KWZ_PARAM_INT32, 9);
    set->SetItemValue(0x7001, narrow);
    // Blur starts at 2 with its state unset, so the 0 and the specified state checked below can
    // come from the read alone.
    CPresentShadowCtx typed(Shadow(1, 2));
    typed._SetAllStates(PRESENT_STATE_UNSET);
    ASSERT_TRUE(typed._SetParameterSet(set.set, nullptr));
    EXPECT_EQ(typed.GetBlur(), 0);
    EXPECT_EQ(typed.GetColor(), 0u);
    EXPECT_EQ(typed._GetState(kBlur), PRESENT_STATE_SPECIFIED);
}

TEST_F(RecordTest, ContextCopiesTakeValuesAndStates)
{
    const uint32_t payload = binData.NewPayload();
    const int32_t picture = GetPresentPictureTbl()->_New(SamplePicture(payload, 0));
    // The table entry holds an image id of its own, so the test can give back the first one here.
    binData.ReleaseData(payload);
    {
        CPresentTextureCtx source(SampleTexture(static_cast<uint32_t>(picture)));
        source._SetState(3, PRESENT_STATE_MIXED);
        source._GetPictureCtx()._SetState(CPresentPictureCtx::kContrast, PRESENT_STATE_UNSET);
        CPresentTextureCtx copy;
        copy = source;
        EXPECT_TRUE(copy._IsEqual(source));
        EXPECT_EQ(copy._GetStates(), source._GetStates());
        EXPECT_EQ(copy._GetPictureCtx()._GetStates(), source._GetPictureCtx()._GetStates());
        EXPECT_NE(copy._GetPictureCtx().GetBinDataID(), source._GetPictureCtx().GetBinDataID())
            << "each picture context holds its own image id";
        // Three holders are counted: the test through _New, the source and the copy. Both contexts
        // must end with the block before _Dec drops the test's count, or the image would still be
        // held at the last check.
        EXPECT_EQ(GetPresentPictureTbl()->_Get(picture)->m_nRefCnt, 3);
    }
    GetPresentPictureTbl()->_Dec(picture);
    EXPECT_EQ(binData.Held(), 0u);
}

TEST_F(RecordTest, TextureContextWorksThroughItsPicture)
{
    const uint32_t payload = binData.NewPayload();
    const int32_t dim = GetPresentPictureTbl()->_New(SamplePicture(payload, 0));
    CPresentPicture bright = SamplePicture(payload, 0);
    bright.m_fields.brightness = 400;
    const int32_t lit = GetPresentPictureTbl()->_New(bright);
    // This local picture lives past the check of Held at the end, so it has to give up its image
    // id here.
    bright._Init(0);
    binData.ReleaseData(payload);
    {
        CPresentTexture a = SampleTexture(static_cast<uint32_t>(dim));
        CPresentTexture b = SampleTexture(static_cast<uint32_t>(lit));
        CPresentTextureCtx ctx(a);
        EXPECT_FALSE(ctx._IsMatch(b)) << "the picture's properties differ";
        ctx._Merge(b);
        EXPECT_EQ(ctx._GetState(CPresentTextureCtx::kPicture), PRESENT_STATE_MIXED);
        EXPECT_EQ(ctx._GetPictureCtx()._GetState(CPresentPictureCtx::kBrightness), PRESENT_STATE_MIXED);

        // Applying a picture property stores a new picture record for the target.
        CPresentTextureCtx recolor(a);
        recolor._SetAllStates(PRESENT_STATE_UNSET);
        recolor._SetState(CPresentTextureCtx::kPicture, PRESENT_STATE_SPECIFIED);
        recolor._GetPictureCtx()._SetAllStates(PRESENT_STATE_UNSET);
        recolor._GetPictureCtx()._SetState(CPresentPictureCtx::kBrightness, PRESENT_STATE_SPECIFIED);
        recolor._GetPictureCtx().m_fields.brightness = 400;
        CPresentTexture target = SampleTexture(static_cast<uint32_t>(dim));
        ASSERT_TRUE(recolor._ApplyTo(target));
        // The dim picture with brightness 400 has the same values as the lit one, so the table
        // answers with the existing entry.
        EXPECT_EQ(static_cast<uint32_t>(target.m_picture), static_cast<uint32_t>(lit));

        // Through a parameter set: the picture travels as a nested set.
        Set set;
        ASSERT_TRUE(CPresentTextureCtx(b)._GetParameterSet(set.set));
        IKwzParameterSet* nested = set->GetSet(0x7000);
        ASSERT_NE(nested, nullptr);
        EXPECT_EQ(nested->GetSetID(), PLVSET_SHAPE_PICTURE);
        CPresentTextureCtx read;
        ASSERT_TRUE(read._SetParameterSet(set.set, nullptr));
        EXPECT_EQ(static_cast<uint32_t>(read.m_picture), static_cast<uint32_t>(lit));
        EXPECT_TRUE(read._IsEqual(b));
    }
    GetPresentPictureTbl()->_Dec(dim);
    GetPresentPictureTbl()->_Dec(lit);
    EXPECT_EQ(binData.Held(), 0u);
}

}  // namespace
