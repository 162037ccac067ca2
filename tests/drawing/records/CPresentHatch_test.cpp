// Hatches: the style named in "m:id" (two names for one style), colours read from their
// own elements, and the colours repeated inside the self-contained record.
#include <gtest/gtest.h>

#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

TEST_F(RecordTest, HatchStyleNames)
{
    CPresentHatch cross = SampleHatch(0);
    cross.m_fields.style = 4;
    CPresentHatch read;
    const std::string text = XmlRoundTrip(cross, read, &mapper);
    EXPECT_NE(text.find(R"(m:id="Cross")"), std::string::npos) << text;
    EXPECT_EQ(read.GetHatchStyle(), 4);

    XmlTestDoc doc(R"(<m:root><m:presentHatch m:id="LargeGrid" m:rotateWith="1"/></m:root>)");
    CPresentHatch grid = SampleHatch(0x00FF0000FF000000ull);
    grid._SerializePLVX(doc.block, 0);
    EXPECT_EQ(grid.GetHatchStyle(), 4);
    EXPECT_EQ(grid.GetForeColor(), 0u) << "no m:foreColor element";
    EXPECT_EQ(grid.GetRotateWithShape(), 1);
}

TEST_F(RecordTest, SelfContainedHatchRepeatsNamedColours)
{
    const uint32_t color = NewColorRecord(222);
    auto size = [](CPresentHatch hatch) {
        return WrittenBlock([&](CKwzDataBlock& b) { hatch._SerializeFull(b); }).size();
    };
    EXPECT_EQ(size(SampleHatch(ColorNaming(color))), size(SampleHatch(0x00FF0000FF000000ull)) + 8);
    GetPresentColorTbl()->_Dec(static_cast<int32_t>(color));
}

}  // namespace
