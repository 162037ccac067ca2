// Fills: the sub-record ids read from outside text, the transparency texts, the counting
// of the type record's sub-records, and the context's matching and parameter exchange.
#include <gtest/gtest.h>

#include "params/sets/IKwzParameterSet.h"
#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

TEST_F(RecordTest, FillXmlIdsAndTransparency)
{
    CPresentFill plain;
    plain._Init(1);
    // Id 0 stands for no gradient and is written as the word none instead of a number.
    plain.m_gradient = 0;
    plain.m_fields.transparency = 125;
    CPresentFill read;
    const std::string text = XmlRoundTrip(plain, read, &mapper);
    EXPECT_NE(text.find(R"(m:gradientID="none")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(m:transparency="12.500%")"), std::string::npos) << text;
    EXPECT_EQ(read.GetTransparency(), 125);

    struct Row {
        const char* name;
        const char* attributes;
        uint32_t gradient;
        int32_t transparency;
    };
    // Outside number 4 stands for table id 1 in this mapper, so a row with gradientID 4 must end
    // at 1, not at 4.
    mapper.Name(PRESENT_TBL_GRADIENT, 4, 1);
    const Row rows[] = {
        {"none in capitals", R"(m:gradientID="NONE")", 0, 77},
        {"none mixed case", R"(m:gradientID="nOnE")", 0, 77},
        {"n but not none", R"(m:gradientID="nothing")", 0, 77},
        {"a stored index", R"(m:gradientID="4")", 1, 77},
        {"whole percent", R"(m:gradientID="4"><m:presentSolid m:transparency="12%"/></m:presentFill)", 1, 120},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string xml = std::string("<m:root><m:presentFill m:type=\"Solid\" ") + row.attributes;
        // Rows that bring a child element also bring the closing tag; the others are closed here
        // as an empty element.
        if (xml.find("</m:presentFill>") == std::string::npos)
            xml += "/>";
        xml += "</m:root>";
        XmlTestDoc doc(xml.c_str());
        doc.block.SetShapeMapperCtx(&mapper);
        CPresentFill fill;
        // 77 is a marker that no row writes. It survives where m:presentSolid is missing, while
        // the last row replaces it with 120, since 12% is 120 tenths of a percent.
        fill.m_fields.transparency = 77;
        fill._SerializePLVX(doc.block, 0);
        EXPECT_EQ(static_cast<uint32_t>(fill.m_gradient), row.gradient);
        EXPECT_EQ(fill.GetTransparency(), row.transparency) << "no m:presentSolid keeps it";
        EXPECT_EQ(fill.GetFillType(), PRESENT_FILL_SOLID);
    }
}

TEST_F(RecordTest, FillInitPointsAtTheTypeRecordsUncounted)
{
    const int32_t gradient = GetPresentGradientTbl()->_New(SampleGradient(0));
    CPresentFill fill;
    fill.m_gradient = static_cast<uint32_t>(gradient);
    // From here the fill is the one holder of the new gradient, so the count of 0 after _Init(1)
    // proves that the fill let go of it. Skipping the release would leave the count at 1.
    GetPresentGradientTbl()->_Dec(gradient);
    const int32_t typeCount = GetPresentGradientTbl()->_Get(1)->m_nRefCnt;
    fill._Init(1);
    EXPECT_EQ(GetPresentGradientTbl()->_Get(gradient)->m_nRefCnt, 0) << "the old gradient was released";
    EXPECT_EQ(static_cast<uint32_t>(fill.m_gradient), 1u);
    EXPECT_EQ(static_cast<uint32_t>(fill.m_hatch), 1u);
    // The fill now names type record 1 without adding to its count. Code that counts references to
    // entry 1 must not expect one from an initialised fill.
    EXPECT_EQ(GetPresentGradientTbl()->_Get(1)->m_nRefCnt, typeCount);
    EXPECT_EQ(fill.GetColor(), 0x05FF000000000004ull);
    fill._Init(0);
    EXPECT_EQ(fill.GetFillType(), PRESENT_FILL_NONE);
    EXPECT_EQ(static_cast<uint32_t>(fill.m_texture), 0u);
}

TEST_F(RecordTest, FillContextMatchesAndReadsItsSets)
{
    const uint32_t payload = binData.NewPayload();
    const int32_t picture = GetPresentPictureTbl()->_New(SamplePicture(payload, 0));
    binData.ReleaseData(payload);
    {
        // A texture without a picture: a picture context matches its own image id only.
        CPresentFill plain = SampleFill(0x00FF0000FF102030ull, 0);
        CPresentFillCtx ctx(plain);
        EXPECT_TRUE(ctx._IsMatch(plain));
        CPresentFill other(plain);
        other.m_gradient = 1;
        EXPECT_FALSE(ctx._IsMatch(other)) << "the gradient differs from the specified one";
        // The gradient was the sole difference, so taking it out of the comparison is enough to
        // make the two fills match.
        ctx._SetState(CPresentFillCtx::kGradient, PRESENT_STATE_UNSET);
        EXPECT_TRUE(ctx._IsMatch(other));

        CPresentFill fill = SampleFill(0x00FF0000FF102030ull, static_cast<uint32_t>(picture));

        // Through a parameter set into an empty context and back onto a plain fill.
        TestParamSet set(0x4003);
        ASSERT_TRUE(fill.GetParameterSet(set.set));
        CPresentFillCtx read;
        // The flag starts at true so that the false checked below must have been stored by the
        // call. The empty set further down checks the opposite answer.
        bool nothing = true;
        EXPECT_TRUE(read._SetParameterSet(set.set, &nothing));
        EXPECT_FALSE(nothing);
        EXPECT_TRUE(read._IsEqual(fill)) << "the sub-records found again in their tables";
        CPresentFill target;
        // The target starts from the type record with none of the sample's values. Because the
        // context has everything specified after the read, applying it must carry over the whole
        // fill, sub-record ids included.
        target._Init(1);
        EXPECT_TRUE(read._ApplyTo(target));
        EXPECT_TRUE(target._IsEqual(fill));

        TestParamSet empty(0x4003);
        CPresentFillCtx untouched;
        EXPECT_TRUE(untouched._SetParameterSet(empty.set, &nothing));
        EXPECT_TRUE(nothing);
    }
    // The fills and contexts of the block refer to this picture entry and must be gone first; then
    // this last reference frees the entry and its image.
    GetPresentPictureTbl()->_Dec(picture);
    EXPECT_EQ(binData.Held(), 0u);
}

}  // namespace
