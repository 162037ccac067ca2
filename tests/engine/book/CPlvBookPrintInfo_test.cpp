/*
 * Checks the print settings of a book and the three forms they travel in: a parameter set, a
 * binary record and an XML element. Most tests change a few fields, pass them through one form
 * into a second object and compare. The header and footer character shapes are held as ids into a
 * shared table, so those checks need the environment of the fixture.
 */
#include "engine/book/CPlvBookPrintInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/char/PlvShapeTbls.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/text/support/CharShapeFixtures.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

namespace {

class PrintInfoTest : public testing::Test {
protected:
    // A shape of the shared table other than the default.
    uint32_t BoldShape()
    {
        // The null pointer only selects the table by its type. The shape is copied before it is
        // made bold, so entry 0 of the shared table stays as it was.
        CPlvCharShape shape(*KwzShapeTblOf(static_cast<const CPlvCharShape*>(nullptr))->_Get(0));
        shape._SetBold(true);
        EXPECT_TRUE(info._SetCharShape(true, shape));
        return info._GetCharShapeID(true);
    }

    CharShapeEnv env;
    CPlvBookPrintInfo info;
};

CKwzParameterSet NewSet(uint32_t setID)
{
    return CKwzParameterSet(KwzCreateParameterSet(setID), false);
}

}  // namespace

TEST_F(PrintInfoTest, ANewBookPrintsA4PortraitWithHalfInchMargins)
{
    // Lengths count 7200 to the inch: a margin of 3600 is half an inch, and 84188 is about 297 mm.
    EXPECT_EQ(info.m_width, 59529);
    EXPECT_EQ(info.m_height, 84188);
    for (const int32_t margin : info.m_margins)
        EXPECT_EQ(margin, 3600);
    EXPECT_EQ(info.m_orientation, 1);
    EXPECT_EQ(info.m_pagesAcross, 1);
    EXPECT_EQ(info.m_pagesDown, 1);
    EXPECT_EQ(info.m_zoom, 10000u);
    EXPECT_EQ(info.m_printHeader, 0);
    EXPECT_EQ(info.m_headerAlign, 1);
    EXPECT_EQ(info.m_footerAlign, 1);
    EXPECT_EQ(info._GetCharShapeID(true), PLVPRINT_NO_SHAPE);
}

TEST_F(PrintInfoTest, TheParameterSetCarriesEverySettingAndTheShapes)
{
    BoldShape();
    info.m_method = PLVPRINT_SPAN;
    info.m_margins[3] = 1234;
    info.m_headerText = L"Head";
    info.m_further[2] = 77;
    // The set starts with another id, and GetParameterSet gives it the one for print settings.
    CKwzParameterSet set = NewSet(1);
    ASSERT_TRUE(info.GetParameterSet(set.GetInterface()));
    EXPECT_EQ(set.GetSetID(), PLVSET_PRINT_INFO);
    CKwzParameterSet nested;
    EXPECT_TRUE(set.GetItemSet(0x4012, nested));
    EXPECT_FALSE(set.ItemExist(0x4013)) << "no footer shape, no item";

    CPlvBookPrintInfo copy;
    ASSERT_TRUE(copy.SetParameterSet(set.GetInterface()));
    EXPECT_EQ(copy.m_method, PLVPRINT_SPAN);
    EXPECT_EQ(copy.m_margins[3], 1234);
    EXPECT_EQ(std::wstring(copy.m_headerText), L"Head");
    EXPECT_EQ(copy.m_further[2], 77);
    EXPECT_EQ(copy._GetCharShapeID(true), info._GetCharShapeID(true));
    EXPECT_EQ(copy._GetCharShapeID(false), PLVPRINT_NO_SHAPE);
}

TEST_F(PrintInfoTest, SetParameterSetKeepsOrDropsTheShapeByItsItem)
{
    const uint32_t bold = BoldShape();
    // Leaving out item 0x4012 keeps the header shape. An item that is present but holds a number
    // instead of a nested set clears it.
    CKwzParameterSet without = NewSet(543);
    without.SetInt(0x4001, 6, 2);
    ASSERT_TRUE(info.SetParameterSet(without.GetInterface()));
    EXPECT_EQ(info._GetCharShapeID(true), bold);
    EXPECT_EQ(info.m_method, 2);

    CKwzParameterSet notNested = NewSet(543);
    notNested.SetInt(0x4012, 4, 1);
    ASSERT_TRUE(info.SetParameterSet(notNested.GetInterface()));
    EXPECT_EQ(info._GetCharShapeID(true), PLVPRINT_NO_SHAPE);

    // A set with a different id is refused, as is a null one.
    EXPECT_FALSE(info.SetParameterSet(NewSet(544).GetInterface()));
    EXPECT_FALSE(info.SetParameterSet(nullptr));
    EXPECT_FALSE(info.GetParameterSet(nullptr));
}

TEST_F(PrintInfoTest, TheRecordRoundTripsAndLeavesTheFurtherValues)
{
    BoldShape();
    info.m_pagesAcross = 3;
    info.m_footerText = L"Foot";
    info.m_printFooter = 1;
    info.m_further[0] = 5;
    // The same _Serialize writes or reads, depending on the block it is given.
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(info._Serialize(block)); });
    CPlvBookPrintInfo read;
    BlockReader reader(bytes);
    ASSERT_TRUE(read._Serialize(*reader));
    // The ids read from the record go through the remap step. With no mapper, the header shape
    // ends up with the id it was written with.
    read._RemapCharShapeIDs(nullptr);
    EXPECT_EQ(read.m_pagesAcross, 3);
    EXPECT_EQ(read.m_printFooter, 1);
    EXPECT_EQ(std::wstring(read.m_footerText), L"Foot");
    EXPECT_EQ(read._GetCharShapeID(true), info._GetCharShapeID(true));
    EXPECT_EQ(read._GetCharShapeID(false), PLVPRINT_NO_SHAPE);
    // The further values travel in the parameter set but not in the record, so the 5 set above
    // does not arrive.
    EXPECT_EQ(read.m_further[0], 0);
}

TEST_F(PrintInfoTest, TheElementRoundTripsWithoutAnUnsetShape)
{
    info.m_method = PLVPRINT_FITSIZE;
    info.m_orientation = 2;
    info.m_headerText = L"Head";
    XmlTestDoc out;
    info._SerializePLVX(out.block);
    const std::string xml = out.Out();
    EXPECT_EQ(xml.find("cp:headerCharShape"), std::string::npos) << xml;
    EXPECT_NE(xml.find("cp:method=\"FitSize\""), std::string::npos) << xml;

    XmlTestDoc in(xml.c_str());
    CPlvBookPrintInfo read;
    read._SerializePLVX(in.block);
    EXPECT_EQ(read.m_method, PLVPRINT_FITSIZE);
    EXPECT_EQ(read.m_orientation, 2);
    // A hundredth of a millimetre is about 2.83 units, so rounding to two decimals can shift the
    // width by that much at most. The margin of 3600 is exactly 12.70 mm and returns unchanged.
    EXPECT_NEAR(read.m_width, 59529, 3) << "millimetres with two decimals";
    EXPECT_EQ(read.m_margins[0], 3600);
    EXPECT_EQ(read.m_headerFileID, -1);
    EXPECT_EQ(std::wstring(read.m_headerText), L"Head");
}

TEST_F(PrintInfoTest, ElementValuesAreClampedAndUnknownTokensIgnored)
{
    struct Row {
        const char* name;
        const char* attributes;
        bool (*check)(const CPlvBookPrintInfo&);
    };
    // The limits follow from 7200 units to 25.4 mm: 1188 mm gives 336756 and 10 mm gives 2835. A
    // 2000 mm margin is therefore cut to the first, and a 1 mm width raised to the second.
    const Row rows[] = {
        {"zoom above the limit", R"(cp:userZoom="50000")",
         [](const CPlvBookPrintInfo& read) { return read.m_zoom == 10000; }},
        {"no pages", R"(cp:horzParaperCount="0")",
         [](const CPlvBookPrintInfo& read) { return read.m_pagesAcross == 1; }},
        {"margin past 1188 mm", R"(cp:marginLeft="2000mm")",
         [](const CPlvBookPrintInfo& read) { return read.m_margins[0] == 336756; }},
        {"paper below 10 mm", R"(cp:width="1mm")", [](const CPlvBookPrintInfo& read) { return read.m_width == 2835; }},
        {"unknown method", R"(cp:method="Sideways")",
         [](const CPlvBookPrintInfo& read) { return read.m_method == PLVPRINT_HALFPAGE; }},
    };
    for (const Row& row : rows) {
        const std::string xml = std::string("<m:root><cp:printInfo ") + row.attributes + "/></m:root>";
        XmlTestDoc in(xml.c_str());
        CPlvBookPrintInfo read;
        // The method is set before reading, so the row with the unknown token can show that the
        // value already there is kept.
        read.m_method = PLVPRINT_HALFPAGE;
        read._SerializePLVX(in.block);
        EXPECT_TRUE(row.check(read)) << row.name;
    }
}
