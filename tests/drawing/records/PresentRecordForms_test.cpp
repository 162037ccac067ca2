// Every record type through each of its forms (binary table form, self-contained form,
// XML element, editing-context record) with a mapper that renumbers ids, read back into
// a fresh record: the read record is equal to the written one, and nothing is left
// counted afterwards (colour records, pictures, image ids).
#include <gtest/gtest.h>

#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

// What the samples refer to: a colour record and a stored picture.
struct Refs {
    // Both ids are references owned by the fixture, taken in SetUp and given back in TearDown.
    uint32_t color = 0;
    uint32_t picture = 0;
};

// Each of these structs ties a record type to its context type and a Make that builds a fresh
// sample. Make has to give equal records for equal refs, since the tests call it twice and compare
// the results.
struct GradientType {
    using Record = CPresentGradient;
    using Ctx = CPresentGradientCtx;
    static Record Make(const Refs& refs) { return SampleGradient(ColorNaming(refs.color)); }
};
struct HatchType {
    using Record = CPresentHatch;
    using Ctx = CPresentHatchCtx;
    static Record Make(const Refs& refs) { return SampleHatch(ColorNaming(refs.color)); }
};
struct ShadowType {
    using Record = CPresentShadow;
    using Ctx = CPresentShadowCtx;
    static Record Make(const Refs& refs) { return SampleShadow(ColorNaming(refs.color)); }
};
struct Format3DType {
    using Record = CPresent3DFormat;
    using Ctx = CPresent3DFormatCtx;
    static Record Make(const Refs& refs) { return Sample3D(ColorNaming(refs.color)); }
};
struct PictureType {
    using Record = CPresentPicture;
    using Ctx = CPresentPictureCtx;
    // Copies the stored entry instead of building a new sample. Whatever the copy takes of the
    // image and colour must be given back when it is destroyed, or the counts in TearDown are off.
    static Record Make(const Refs& refs)
    {
        return CPresentPicture(*GetPresentPictureTbl()->_Get(static_cast<int32_t>(refs.picture)));
    }
};
struct TextureType {
    using Record = CPresentTexture;
    using Ctx = CPresentTextureCtx;
    static Record Make(const Refs& refs) { return SampleTexture(refs.picture); }
};

struct FillRecordType {
    using Record = CPresentFill;
    using Ctx = CPresentFillCtx;
    // A fill reaches the picture through a texture entry of its own, so this type and the line
    // built on it also exercise nested sub-records.
    static Record Make(const Refs& refs) { return SampleFill(ColorNaming(refs.color), refs.picture); }
};
struct LineRecordType {
    using Record = CPresentLine;
    using Ctx = CPresentLineCtx;
    static Record Make(const Refs& refs) { return SampleLine(SampleFill(ColorNaming(refs.color), refs.picture)); }
};

template <class Type>
class RecordForms : public RecordTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp only leaves that function; the macro makes this
        // one stop too, before it uses tables that may not be there.
        ASSERT_NO_FATAL_FAILURE(RecordTest::SetUp());
        refs.color = NewColorRecord(755);
        const uint32_t payload = binData.NewPayload();
        refs.picture =
            static_cast<uint32_t>(GetPresentPictureTbl()->_New(SamplePicture(payload, ColorNaming(refs.color))));
        binData.ReleaseData(payload);
        // The baselines are taken after the picture is stored, because the picture entry names the
        // colour record and may add to its count. Taken earlier, they would not match in TearDown.
        colorCount = GetPresentColorTbl()->_Get(static_cast<int32_t>(refs.color))->m_nRefCnt;
        pictureCount = GetPresentPictureTbl()->_Get(static_cast<int32_t>(refs.picture))->m_nRefCnt;
        held = binData.Held();
    }
    // Runs after the test body's records are destroyed, so any difference from the baselines is a
    // reference that a read or write left behind.
    void TearDown() override
    {
        // Nothing read or written kept a reference of its own.
        EXPECT_EQ(GetPresentColorTbl()->_Get(static_cast<int32_t>(refs.color))->m_nRefCnt, colorCount);
        EXPECT_EQ(GetPresentPictureTbl()->_Get(static_cast<int32_t>(refs.picture))->m_nRefCnt, pictureCount);
        EXPECT_EQ(binData.Held(), held);
        GetPresentPictureTbl()->_Dec(static_cast<int32_t>(refs.picture));
        GetPresentColorTbl()->_Dec(static_cast<int32_t>(refs.color));
        // Releasing the picture entry gives back the last image id. A count above 0 here means a
        // leaked id, and badReleases above 0 means one was released twice or was never handed out.
        EXPECT_EQ(binData.Held(), 0u);
        EXPECT_EQ(binData.badReleases, 0);
        RecordTest::TearDown();
    }

    Refs refs;
    int32_t colorCount = 0;
    int32_t pictureCount = 0;
    size_t held = 0;
};

using Types = ::testing::Types<GradientType, HatchType, ShadowType, Format3DType, PictureType, TextureType,
                               FillRecordType, LineRecordType>;
// Each of the three tests below runs once for each of the eight types, 24 tests in all.
TYPED_TEST_SUITE(RecordForms, Types);

TYPED_TEST(RecordForms, EveryFormReadsBackAnEqualRecord)
{
    using Record = typename TypeParam::Record;
    {
        // The fixture is a template, so its members are only found through this->.
        Record written = TypeParam::Make(this->refs);
        Record read;
        // The same _Serialize writes and reads, depending on the block. The mapper turns live ids
        // into stored indexes from 500 up, and the read has to turn them back for the records to
        // be equal.
        const Bytes bytes = WriteRecord(&this->mapper, [&](CKwzDataBlock& b) { EXPECT_TRUE(written._Serialize(b)); });
        ReadRecord(bytes, &this->mapper, [&](CKwzDataBlock& b) { EXPECT_TRUE(read._Serialize(b)); });
        EXPECT_TRUE(read._IsEqual(written)) << "table form";
    }
    {
        Record written = TypeParam::Make(this->refs);
        Record read;
        // No mapper: the self-contained form carries ids as they are.
        const Bytes bytes = WriteRecord(nullptr, [&](CKwzDataBlock& b) { EXPECT_TRUE(written._SerializeFull(b)); });
        ReadRecord(bytes, nullptr, [&](CKwzDataBlock& b) { EXPECT_TRUE(read._SerializeFull(b)); });
        EXPECT_TRUE(read._IsEqual(written)) << "self-contained form";
    }
    {
        Record written = TypeParam::Make(this->refs);
        Record read;
        const std::string text = XmlRoundTrip(written, read, &this->mapper);
        EXPECT_TRUE(read._IsEqual(written)) << text;
    }
}

TYPED_TEST(RecordForms, ContextRecordKeepsValuesAndStates)
{
    using Ctx = typename TypeParam::Ctx;
    Ctx written(TypeParam::Make(this->refs));
    // Two different states are set, so a read that fills in one state for everything cannot pass.
    written._SetState(1, PRESENT_STATE_MIXED);
    written._SetState(2, PRESENT_STATE_UNSET);
    Ctx read;
    const Bytes bytes = WriteRecord(&this->mapper, [&](CKwzDataBlock& b) { EXPECT_TRUE(written._Serialize(b)); });
    ReadRecord(bytes, &this->mapper, [&](CKwzDataBlock& b) { EXPECT_TRUE(read._Serialize(b)); });
    EXPECT_TRUE(read._IsEqual(written));
    // Compared separately, so the test does not depend on whether _IsEqual looks at the states.
    EXPECT_EQ(read._GetStates(), written._GetStates());
}

TYPED_TEST(RecordForms, RecordOfAnotherTagChangesNothing)
{
    using Record = typename TypeParam::Record;
    const Bytes bytes = WrittenBlock([](CKwzDataBlock& b) {
        // A complete record with a payload, under a tag that none of the types accepts. Both
        // binary forms must refuse it by returning false.
        b.BeginRecord(1001);
        b._WriteQWord(0x0102030405060708ull);
        b.EndRecord();
    });
    Record read = TypeParam::Make(this->refs);
    // Built separately from read, so a field changed by a refused record shows up as a difference.
    const Record before = TypeParam::Make(this->refs);
    ReadRecord(bytes, &this->mapper, [&](CKwzDataBlock& b) { EXPECT_FALSE(read._Serialize(b)); });
    ReadRecord(bytes, &this->mapper, [&](CKwzDataBlock& b) { EXPECT_FALSE(read._SerializeFull(b)); });
    EXPECT_TRUE(read._IsEqual(before));
}

}  // namespace
