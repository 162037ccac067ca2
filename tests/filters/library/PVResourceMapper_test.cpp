// The resource mapper's tables: names answered by the set loaded, case kept, the same
// name meaning different things in different tables.
#include "filters/library/PVResourceMapper.h"

#include <gtest/gtest.h>

namespace {

using Info = PVResourceMapper::ResourceMappingInfo;

// Checks the mapper that turns names from foreign map formats into signs or numbers, one table per
// kind of name. One parameterised test runs every row of a list through the general Find, with a
// fresh mapper loaded with the row's set. Two plain tests then cover the getters for single tables
// and what a mapper answers before a load and after a second one. A mapper answers from the set
// loaded last, so LoadTables has to come before any lookup that should succeed.
struct LookupCase {
    const char* name;
    int set;
    PVResourceTable table;
    const wchar_t* key;
    // When false, the group, sign and value of the row are not compared with the record; the test
    // only checks that nValue was left alone.
    bool found;
    uint32_t group;  // icon rows: the first field of the group's and the sign's GUIDs
    uint32_t sign;
    // Compared for icon rows too. The names "50" and "task-half" lead to the same sign, 0xFA in
    // group 0xC7, but only the first carries a value, 50; the other expects 0.
    int32_t value;
};

// Several rows share an expected answer on purpose: "urn:mindjet:FlagRed", "flag-red" and "flag"
// each give sign 0x159 of group 0x155, but each in its own set. The rows with found set to false
// show that a name from another set, or one in another case, gives nothing.
const LookupCase kLookups[] = {
    {"MindManagerFlag", PV_RESOURCE_SET_MINDMANAGER, PV_TABLE_ICON, L"urn:mindjet:FlagRed", true, 0x155, 0x159, 0},
    {"MindManagerNameInXMind", PV_RESOURCE_SET_XMIND, PV_TABLE_ICON, L"urn:mindjet:FlagRed", false, 0, 0, 0},
    {"XMindFlag", PV_RESOURCE_SET_XMIND, PV_TABLE_ICON, L"flag-red", true, 0x155, 0x159, 0},
    {"OtherCaseIsAnotherName", PV_RESOURCE_SET_MINDMANAGER, PV_TABLE_ICON, L"urn:mindjet:flagred", false, 0, 0, 0},
    {"LeftAligns", PV_RESOURCE_SET_MINDMANAGER, PV_TABLE_ALIGN, L"urn:mindjet:Left", true, 0, 0, 0},
    {"LeftParagraph", PV_RESOURCE_SET_MINDMANAGER, PV_TABLE_PARA, L"urn:mindjet:Left", true, 0, 0, 1},
    {"ProgressCarriesItsPercentage", PV_RESOURCE_SET_MINDMANAGER, PV_TABLE_ICON, L"50", true, 0xC7, 0xFA, 50},
    {"ProgressZero", PV_RESOURCE_SET_MINDMANAGER, PV_TABLE_ICON, L"0", true, 0xC7, 0xC8, 0},
    {"NoShape", PV_RESOURCE_SET_MINDMANAGER, PV_TABLE_TOPIC_SHAPE, L"urn:mindjet:None", true, 0, 0, -1},
    {"NoBranch", PV_RESOURCE_SET_MINDMANAGER, PV_TABLE_BRANCH_SHAPE, L"urn:mindjet:None", true, 0, 0, -1},
    {"TwoNamesOneSign", PV_RESOURCE_SET_XMIND, PV_TABLE_ICON, L"smiley-laugh", true, 0x12D, 0x12E, 0},
    {"PauseInTheProgressGroup", PV_RESOURCE_SET_XMIND, PV_TABLE_ICON, L"task-pause", true, 0xC7, 0x15B, 0},
    {"HalfWithoutValue", PV_RESOURCE_SET_XMIND, PV_TABLE_ICON, L"task-half", true, 0xC7, 0xFA, 0},
    {"FreeMindFlag", PV_RESOURCE_SET_FREEMIND, PV_TABLE_ICON, L"flag", true, 0x155, 0x159, 0},
    {"FreeMindHasNoValues", PV_RESOURCE_SET_FREEMIND, PV_TABLE_DASH_STYLE, L"solid", false, 0, 0, 0},
    {"XMindDash", PV_RESOURCE_SET_XMIND, PV_TABLE_DASH_STYLE, L"dash-dot-dot", true, 0, 0, 5},
    {"Growth", PV_RESOURCE_SET_MINDMANAGER, PV_TABLE_GROW_DIRECTION,
     L"urn:mindjet:Vertical/urn:mindjet:Middle/urn:mindjet:UpAndDown", true, 0, 0, 1027},
    {"XMindGrowth", PV_RESOURCE_SET_XMIND, PV_TABLE_GROW_DIRECTION, L"org.xmind.ui.fishbone.leftHeaded", true, 0, 0,
     770},
    {"Mirror", PV_RESOURCE_SET_MINDMANAGER, PV_TABLE_MIRROR, L"urn:mindjet:FlipY", true, 0, 0, 2},
    {"PicturePosition", PV_RESOURCE_SET_MINDMANAGER, PV_TABLE_PICTURE_POSITION, L"urn:mindjet:StretchFit", true, 0, 0,
     3},
    {"Arrow", PV_RESOURCE_SET_XMIND, PV_TABLE_CONNECTION_ARROW, L"org.xmind.arrowShape.herringbone", true, 0, 0, 1},
    {"Callout", PV_RESOURCE_SET_MINDMANAGER, PV_TABLE_CALLOUT_SHAPE, L"urn:mindjet:RectangleBalloon", true, 0, 0, 7},
    {"UnknownSetIsEmpty", 7, PV_TABLE_ICON, L"flag", false, 0, 0, 0},
};

class MapperLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(MapperLookup, AnswersTheRowOfTheNameOrLeavesTheRecord)
{
    const LookupCase& c = GetParam();
    PVResourceMapper mapper;
    // Has to return true even for the row with set 7: an unknown set loads as empty tables, and
    // only the lookup fails.
    ASSERT_TRUE(mapper.LoadTables(c.set));
    Info info;
    // A marker value that no row expects. If a failed Find wrote to the record, 99 would be gone.
    info.nValue = 99;
    ASSERT_EQ(mapper.Find(c.table, c.key, info), c.found);
    if (!c.found) {
        EXPECT_EQ(info.nValue, 99);
        // A failed lookup has filled nothing in, so the checks below apply only to rows that were
        // found.
        return;
    }
    const bool icon = c.table == PV_TABLE_ICON;
    EXPECT_EQ(info.nType, icon ? PVResourceMapper::kIconRow : PVResourceMapper::kValueRow);
    // Only the first GUID field comes from the row and the rest must be zero. Value rows list 0
    // for both group and sign, so for them this demands two all-zero GUIDs.
    EXPECT_EQ(info.guidGroup, (_GUID{c.group, 0, 0, {}}));
    EXPECT_EQ(info.guidSign, (_GUID{c.sign, 0, 0, {}}));
    EXPECT_EQ(info.nValue, c.value);
}

// The name of each row becomes part of its test's name, so it must be unique in the list and made
// of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Rows, MapperLookup, testing::ValuesIn(kLookups),
                         [](const testing::TestParamInfo<LookupCase>& param) { return std::string(param.param.name); });

TEST(ResourceMapper, EachLookupReadsItsOwnTable)
{
    PVResourceMapper mapper;
    ASSERT_TRUE(mapper.LoadTables(PV_RESOURCE_SET_MINDMANAGER));
    // One record serves all the calls. Each && reads it only after its own lookup succeeded, and
    // each expected number differs from the one left by the call before, so a stale value would
    // not pass.
    Info info;
    EXPECT_TRUE(mapper.GetAlignInfo(L"urn:mindjet:Left", info) && info.nValue == 0);
    // The name that gave 0 as an alignment one line above gives 1 as a paragraph setting, so the
    // two getters cannot be reading the same table.
    EXPECT_TRUE(mapper.GetParaInfo(L"urn:mindjet:Left", info) && info.nValue == 1);
    EXPECT_TRUE(mapper.GetTopicShapeInfo(L"urn:mindjet:Octagon", info) && info.nValue == 3);
    EXPECT_TRUE(mapper.GetCalloutShapeInfo(L"urn:mindjet:RoundedRectangleBalloon", info) && info.nValue == 8);
    EXPECT_TRUE(mapper.GetBranchShapeInfo(L"urn:mindjet:ShearedElbow", info) && info.nValue == 5);
    EXPECT_TRUE(mapper.GetBoundaryShapeInfo(L"urn:mindjet:SummaryCurve", info) && info.nValue == 8);
    EXPECT_TRUE(mapper.GetRelationshipShapeInfo(L"urn:mindjet:Curved", info) && info.nValue == 3);
    EXPECT_TRUE(mapper.GetIconResourceInfo(L"urn:mindjet:Emergency", info) && info.guidSign.Data1 == 0x171);
    EXPECT_TRUE(mapper.GetLineDashStyleInfo(L"urn:mindjet:LongDashDotDot", info) && info.nValue == 8);
    EXPECT_TRUE(mapper.GetConnectionPointInfo(L"urn:mindjet:Spread", info) && info.nValue == 2);
    EXPECT_TRUE(mapper.GetConnectionArroweInfo(L"urn:mindjet:OvalArrow", info) && info.nValue == 5);
    EXPECT_TRUE(mapper.GetPicturePosition(L"urn:mindjet:Center", info) && info.nValue == 2);
    EXPECT_TRUE(mapper.GetMirrorType(L"urn:mindjet:FlipXY", info) && info.nValue == 3);
    EXPECT_TRUE(mapper.GetGrowDirectionType(L"urn:mindjet:Horizontal/urn:mindjet:Bottom/urn:mindjet:Right", info) &&
                info.nValue == 514);
    // The name exists in this set, as the topic shape found above, so the failure shows that a
    // getter does not look beyond its own table.
    EXPECT_FALSE(mapper.GetParaInfo(L"urn:mindjet:Octagon", info));
    EXPECT_FALSE(mapper.GetParaInfo(nullptr, info));
}

TEST(ResourceMapper, AnswersNothingBeforeALoadAndOnlyTheLastSetAfterTwo)
{
    PVResourceMapper mapper;
    Info info;
    EXPECT_FALSE(mapper.GetIconResourceInfo(L"flag-red", info));
    ASSERT_TRUE(mapper.LoadTables(PV_RESOURCE_SET_XMIND));
    EXPECT_TRUE(mapper.GetIconResourceInfo(L"flag-red", info));
    ASSERT_TRUE(mapper.LoadTables(PV_RESOURCE_SET_FREEMIND));
    // The name was found under the XMind set just before; loading the FreeMind set replaces those
    // rows instead of adding to them.
    EXPECT_FALSE(mapper.GetIconResourceInfo(L"flag-red", info));
    EXPECT_FALSE(mapper.GetGrowDirectionType(L"org.xmind.ui.tree.left", info));
    EXPECT_TRUE(mapper.GetIconResourceInfo(L"flag-pink", info));
}

}  // namespace
