// Lines: the width and fill read from outside text, the default records, equality by
// fill id, and a context taking another line's fill.
#include <gtest/gtest.h>

#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

TEST_F(RecordTest, LineXmlWidthAndFill)
{
    CPresentLine plain;
    plain._Init(0);
    CPresentLine read;
    // Starting at fill 1 makes the 0 below proof that the word none was read.
    read._Init(1);
    EXPECT_NE(XmlRoundTrip(plain, read, &mapper).find(R"(m:fillID="none")"), std::string::npos);
    EXPECT_EQ(static_cast<uint32_t>(read.m_fill), 0u);

    struct Row {
        const char* name;
        const char* attributes;
        int32_t width;
    };
    // Widths are held in hundredths of a point, so 2pt is 200. A text that is given but unusable
    // stores 0, while a missing attribute keeps the 55 set before reading.
    const Row rows[] = {
        {"points", R"(m:width="2pt")", 200},        {"no unit", R"(m:width="2")", 0},
        {"negative", R"(m:width="-2pt")", 0},       {"unknown unit", R"(m:width="2furlong")", 0},
        {"absent", R"(m:fillID="4294967295")", 55},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string xml =
            std::string("<m:root><m:presentLine m:dashType=\"Dash\" ") + row.attributes + "/></m:root>";
        XmlTestDoc doc(xml.c_str());
        doc.block.SetShapeMapperCtx(&mapper);
        CPresentLine line;
        line.m_fields.width = 55;
        line._SerializePLVX(doc.block, 0);
        EXPECT_EQ(line.GetWidth(), row.width);
        // The largest 32-bit number is not known to the mapper and ends at no fill, the same
        // result as in the rows without a fillID.
        EXPECT_EQ(static_cast<uint32_t>(line.m_fill), 0u);
        EXPECT_EQ(line.GetDashType(), 3) << "Dash";
        EXPECT_EQ(line.GetCapType(), 0) << "missing styles read as 0";
    }
}

TEST_F(RecordTest, LineDefaultsAndEqualityByFillId)
{
    CPresentLine typed;
    typed._Init(1);
    EXPECT_EQ(typed.GetWidth(), 200);
    EXPECT_EQ(typed.GetBeginArrowSize(), 4);
    EXPECT_EQ(typed.GetEndArrowSize(), 4);
    EXPECT_EQ(static_cast<uint32_t>(typed.m_fill), 1u);
    CPresentLine empty;
    empty._Init(0);
    EXPECT_EQ(empty.GetEndArrowSize(), 0);

    CPresentFill red;
    red._Init(1);
    red.m_fields.color = 0x00FF0000FFFF0000ull;
    CPresentLine a = SampleLine(red);
    // The changed transparency makes the second fill a separate table entry. The lines then differ
    // by fill id alone, which _IsEqual sees and _IsSameStyle leaves out.
    red.m_fields.transparency = 500;
    CPresentLine b = SampleLine(red);
    EXPECT_FALSE(a._IsEqual(b)) << "fills of different ids";
    EXPECT_TRUE(a._IsSameStyle(b));
    b.m_fill = a.m_fill;
    EXPECT_TRUE(a._IsEqual(b));
}

TEST_F(RecordTest, LineContextTakesAnotherLinesFillEntry)
{
    CPresentFill blue;
    blue._Init(1);
    blue.m_fields.color = 0x00FF0000FF0000FFull;
    CPresentLine source = SampleLine(blue);
    const int32_t fill = static_cast<int32_t>(static_cast<uint32_t>(source.m_fill));
    const int32_t before = GetPresentFillTbl()->_Get(fill)->m_nRefCnt;
    CPresentLineCtx ctx;
    // The context takes a counted reference to the entry but leaves the fill state alone. A caller
    // that wants the fill applied has to mark kFill specified as well.
    ctx._AssignFillOf(source);
    EXPECT_EQ(static_cast<uint32_t>(ctx.m_fill), static_cast<uint32_t>(fill)) << "the same entry";
    EXPECT_EQ(GetPresentFillTbl()->_Get(fill)->m_nRefCnt, before + 1);
    EXPECT_EQ(ctx._GetState(CPresentLineCtx::kFill), PRESENT_STATE_UNSET) << "no state changes";
}

}  // namespace
