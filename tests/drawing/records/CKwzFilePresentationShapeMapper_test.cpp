// The presentation mapper of a save and a load: the ids collected and numbered, the part
// written and read back (with its padding, bounds and repeated lists), the compound
// form's counts and tables, and the references it gives back.
#include "drawing/records/CKwzFilePresentationShapeMapper.h"

#include <gtest/gtest.h>

#include "drawing/records/CPresentShape.h"
#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

using PartTest = RecordTest;

// Two fills stored in id order, the later naming a hatch.
TEST_F(PartTest, SavesUsedRecordsNumberedInIdOrder)
{
    // The two fills differ only in the last digit of the colour and in the hatch, which is enough
    // to keep them as separate records with separate ids.
    CPresentFill a;
    a._Init(0);
    a.m_fields.type = PRESENT_FILL_SOLID;
    a.m_fields.color = 0x00FF0000FF000001ull;
    CPresentFill b(a);
    b.m_fields.color = 0x00FF0000FF000002ull;
    b.m_hatch._New(SampleHatch(0));
    const int32_t low = GetPresentFillTbl()->_New(a);
    const int32_t high = GetPresentFillTbl()->_New(b);
    ASSERT_LT(low, high);
    // The shape collected first names the higher id, so a numbering by order of collection would
    // give 1 to the wrong fill and fail below.
    CPresentShape first;
    first.m_fill = static_cast<uint32_t>(high);
    CPresentShape second;
    second.m_fill = static_cast<uint32_t>(low);

    TestMainMapper save;
    first._CollectIds(save.sub);
    second._CollectIds(save.sub);
    first._CollectIds(save.sub);
    // The indexes asked for below count from 1 in order of id, so they are read only after
    // collecting has ended. Index 0 means no record, and is also the answer for an id nobody
    // noted.
    save.sub.EndCollect();
    EXPECT_EQ(save.sub.GetIDMapCount(3), 2u) << "noted twice, kept once";
    EXPECT_EQ(save.sub.GetIndex(PRESENT_TBL_FILL, static_cast<uint32_t>(low)), 1u);
    EXPECT_EQ(save.sub.GetIndex(PRESENT_TBL_FILL, static_cast<uint32_t>(high)), 2u);
    EXPECT_EQ(save.sub.GetIndex(PRESENT_TBL_FILL, 0), 0u);
    EXPECT_EQ(save.sub.GetIndex(PRESENT_TBL_FILL, 0xFFF0), 0u) << "not noted";
    EXPECT_EQ(save.sub.GetIDMapCount(2), 1u) << "the fill noted its hatch";
    EXPECT_EQ(save.sub.GetIDMapCount(0), 0u) << "no gradient";

    XmlTestDoc out;
    out.block.SetShapeMapperCtx(&save);
    // The lists and the shape go through the same mapper, so the shape's fill is written as its
    // index in the list, 2, and not as its id in the table.
    save.sub.SerializeTablesPLVX(&out.block);
    first._SerializePLVX(out.block, 0);
    const std::string text = out.Out();
    EXPECT_NE(text.find(R"(<m:presentFillShapeList m:count="2">)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(m:fillID="2")"), std::string::npos) << text;
    EXPECT_EQ(text.find("m:presentGradientShapeList"), std::string::npos) << "empty lists are left out";
    // Gives back the references taken by storing the two fills.
    GetPresentFillTbl()->_Dec(low);
    GetPresentFillTbl()->_Dec(high);
}

TEST_F(PartTest, ReadsListsPaddedBoundedAndNumberedOn)
{
    struct Row {
        const char* name;
        const char* lists;
        size_t entries;
        int32_t secondWidth;
    };
    // The count attribute decides the number of entries, not the elements found. A count of 3 over
    // two elements gives three entries, the last one a default line; a missing or negative count
    // gives none, and 70000 is cut to 65535. A second list continues the numbering, so its 3pt
    // line becomes entry 2. Widths are in hundredths of a point: 2pt reads as 200.
    const Row rows[] = {
        {"count above the elements",
         R"(<m:presentLineShapeList m:count="3"><m:presentLine m:width="1pt"/>)"
         R"(<m:presentLine m:width="2pt"/></m:presentLineShapeList>)",
         3, 200},
        {"no count", R"(<m:presentLineShapeList><m:presentLine/></m:presentLineShapeList>)", 0, 0},
        {"negative count", R"(<m:presentLineShapeList m:count="-1"><m:presentLine/></m:presentLineShapeList>)", 0, 0},
        {"oversized count", R"(<m:presentLineShapeList m:count="70000"/>)", 65535, 0},
        {"two lists",
         R"(<m:presentLineShapeList m:count="1"><m:presentLine m:width="1pt"/></m:presentLineShapeList>)"
         R"(<m:presentLineShapeList m:count="1"><m:presentLine m:width="3pt"/></m:presentLineShapeList>)",
         2, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Taken before the load, to measure how far the shared line table grows. The first row
        // needs the most room: its 1pt, 2pt and default lines are the three allowed below.
        const int32_t lines = GetPresentLineTbl()->GetSize();
        {
            TestMainMapper load;
            XmlTestDoc in((std::string("<m:presentShapeInfo>") + row.lists + "</m:presentShapeInfo>").c_str());
            in.block.SetShapeMapperCtx(&load);
            load.sub.SerializeTablesPLVX(&in.block);
            EXPECT_EQ(load.sub._GetList(4).size(), row.entries);
            // Valid indexes run from 1 to the number of entries; 0 and the one past the end both
            // give id 0.
            EXPECT_EQ(load.sub.GetID(PRESENT_TBL_LINE, 0), 0u);
            EXPECT_EQ(load.sub.GetID(PRESENT_TBL_LINE, static_cast<uint32_t>(row.entries) + 1), 0u);
            // The oversized row comes here too: its second entry is padding, a default line of
            // width 0.
            if (row.entries >= 2) {
                const uint32_t second = load.sub.GetID(PRESENT_TBL_LINE, 2);
                EXPECT_EQ(GetPresentLineTbl()->_Get(static_cast<int32_t>(second))->GetWidth(), row.secondWidth);
            }
        }
        EXPECT_LE(GetPresentLineTbl()->GetSize(), lines + 3) << "default records are shared, not stored 65535 times";
    }
}

// A shape using every kind of record (a modulated colour, a picture with its image, a
// gradient, texture and hatch fill, a line, a shadow and a 3D format); afterwards every
// count it touched is back where it was.
class RoundTripTest : public PartTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PartTest::SetUp());
        // The picture record takes its own hold on the payload, so the one from creating it is
        // released right after. When the record goes in the teardown, no payload may be left.
        const uint32_t payload = binData.NewPayload();
        picture = static_cast<uint32_t>(GetPresentPictureTbl()->_New(SamplePicture(payload, 0)));
        binData.ReleaseData(payload);
        color = NewColorRecord(250);
        CPresentFill fill = SampleFill(ColorNaming(color), picture);
        shape.m_fill._New(fill);
        shape.m_line._New(SampleLine(fill));
        shape.m_shadow._New(SampleShadow(ColorNaming(color)));
        shape.m_3dFormat._New(Sample3D(0));
        shape.m_picture = picture;
        // The reference counts are read last, once the shape holds everything, because they are
        // the baseline for the tests and the teardown.
        colorCount = GetPresentColorTbl()->_Get(static_cast<int32_t>(color))->m_nRefCnt;
        fillCount = FillCount();
    }
    void TearDown() override
    {
        // The counts are compared while the shape still holds its records, as the fill is reached
        // through it. Only then is the shape emptied and the fixture's own references to picture
        // and colour given back; the check for held payloads must follow both.
        EXPECT_EQ(FillCount(), fillCount);
        EXPECT_EQ(GetPresentColorTbl()->_Get(static_cast<int32_t>(color))->m_nRefCnt, colorCount);
        shape = CPresentShape();
        GetPresentPictureTbl()->_Dec(static_cast<int32_t>(picture));
        GetPresentColorTbl()->_Dec(static_cast<int32_t>(color));
        EXPECT_EQ(binData.Held(), 0u);
        PartTest::TearDown();
    }
    int32_t FillCount() const { return GetPresentFillTbl()->_Get(static_cast<int32_t>(shape.m_fill))->m_nRefCnt; }

    uint32_t picture = 0;
    uint32_t color = 0;
    CPresentShape shape;
    int32_t colorCount = 0;
    int32_t fillCount = 0;
};

TEST_F(RoundTripTest, XmlPartKeepsRecordsOnlyWhileSomethingHoldsThem)
{
    TestMainMapper save;
    shape._CollectIds(save.sub);
    save.sub.EndCollect();
    XmlTestDoc out;
    out.block.SetShapeMapperCtx(&save);
    save.sub.SerializeTablesPLVX(&out.block);
    shape._SerializePLVX(out.block, 0);
    const std::string part = out.Out();
    EXPECT_NE(part.find("m:presentColorShapeList"), std::string::npos) << "the modulated colour is kept";

    // Declared outside the block so that it outlives the loading mapper; what it holds afterwards
    // is its own.
    CPresentShape read;
    {
        TestMainMapper load;
        XmlTestDoc in(part.c_str());
        in.block.SetShapeMapperCtx(&load);
        load.sub.SerializeTablesPLVX(&in.block);
        read._SerializePLVX(in.block, 0);
        EXPECT_TRUE(read._IsEqual(shape)) << "equal records found again";
        // One reference more than before would be the read shape's alone, so a greater count shows
        // that the mapper holds the fill as well.
        EXPECT_GT(FillCount(), fillCount + 1) << "the mapper holds the records it read";
    }
    EXPECT_EQ(FillCount(), fillCount + 1) << "the mapper gave its references back; the read shape holds one";
}

TEST_F(RoundTripTest, CompoundForm)
{
    TestMainMapper save;
    shape._CollectIds(save.sub);
    save.sub.EndCollect();
    // The counts go into the main mapper's record.
    constexpr uint32_t kCounts = 18;
    // Counts, tables, then the shape: the reading side below repeats this order exactly. The
    // counts' record is closed before the tables begin.
    const Bytes bytes = WriteRecord(&save, [&](CKwzDataBlock& b) {
        b.BeginRecord(kCounts);
        save.sub.SerializeCounts(&b);
        b.EndRecord();
        save.sub.SerializeTables(&b);
        EXPECT_TRUE(shape._Serialize(b));
    });
    CPresentShape read;
    {
        TestMainMapper load;
        ReadRecord(bytes, &load, [&](CKwzDataBlock& b) {
            // A failed assertion here leaves only the lambda, so the checks after the read still
            // run.
            ASSERT_EQ(b.ReadRecord(kCounts), kCounts);
            load.sub.SerializeCounts(&b);
            b.EndRecord();
            load.sub.SerializeTables(&b);
            EXPECT_TRUE(read._Serialize(b));
        });
        EXPECT_EQ(load.sub.GetIDMapCount(9), 1u) << "one colour record";
    }
    // Compared after the loading mapper is gone, so the shape must stand on its own references.
    EXPECT_TRUE(read._IsEqual(shape));
}

}  // namespace
