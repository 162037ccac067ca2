// Shadows: angle, blur and distance texts as the XML element writes and reads them.
#include <gtest/gtest.h>

#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

TEST_F(RecordTest, ShadowTexts)
{
    struct Row {
        int16_t angle;
        int32_t blur;
        const char* angleText;
        const char* blurText;
    };
    // Angles are tenths of a degree and blur is tenths of a percent. Whole values are written
    // without decimals, 450 as 45°, and others with three, 455 as 45.500° and 25 as 2.500%.
    for (const Row& row : {Row{450, 30, "45°", "3%"}, Row{455, 25, "45.500°", "2.500%"}}) {
        SCOPED_TRACE(row.angle);
        CPresentShadow written = SampleShadow(0);
        written.m_fields.angle = row.angle;
        written.m_fields.blur = row.blur;
        CPresentShadow read;
        const std::string text = XmlRoundTrip(written, read, &mapper);
        EXPECT_NE(text.find(std::string("m:angle=\"") + row.angleText + "\""), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("m:blur=\"") + row.blurText + "\""), std::string::npos) << text;
        EXPECT_TRUE(read._IsEqual(written));
    }
    // A number without a unit, one with an unknown unit and a negative length are all unusable,
    // and each must give distance 0 instead of a guess or an error.
    for (const char* distance : {"12", "12qq", "-3mm"}) {
        SCOPED_TRACE(distance);
        const std::string xml = std::string(R"(<m:root><m:presentShadow m:distance=")") + distance + R"("/></m:root>)";
        XmlTestDoc doc(xml.c_str());
        CPresentShadow shadow = SampleShadow(0);
        shadow._SerializePLVX(doc.block, 0);
        EXPECT_EQ(shadow.GetDistance(), 0);
        EXPECT_EQ(shadow.GetColor(), 0u);
    }
}

}  // namespace
