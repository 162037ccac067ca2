// The stored forms of a sheet: "mapHead" with its zoom from the host, and records 17 and
// 30, each read back into another sheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/masters/CPlvTopicMaster.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/book/support/BookWorld.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/support/MarkerViews.h"
#include "tests/engine/support/PlvBlockTestDocs.h"
#include "tests/engine/support/ViewContainerSlot.h"
#include "tests/engine/text/support/OffsetIdMapper.h"
#include "tests/params/support/TestShapeMapper.h"

namespace {

const _GUID kSheetID = {0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};

// The host's zoom answer, in thousandths.
uint32_t g_hostZoom = 1000;
int64_t HostZoom(uint32_t code, void* pointer, uint64_t)
{
    if (code != PLV_FRAMEAPI_GET_ZOOM)
        return 0;
    *static_cast<uint32_t*>(pointer) = g_hostZoom;
    return 0;
}

uint32_t Offset(uint32_t kind)
{
    return kind == KWZ_IDMAP_THEMECOLOR ? 100 : 0;
}

// The value of an attribute of the written text; empty when it is not there.
std::string Attribute(const std::string& xml, const std::string& name)
{
    // Takes the first match in the whole text. For m:zoomRatio, 11 characters long, the value
    // starts 13 past the match, after the equals sign and the opening quote, and runs to the next
    // quote.
    const size_t at = xml.find(name + "=\"");
    if (at == std::string::npos)
        return "";
    const size_t begin = at + name.size() + 2;
    return xml.substr(begin, xml.find('"', begin) - begin);
}

class SheetIOTest : public testing::Test {
protected:
    // Members are initialised in the order they are declared, so the hook goes in after the world
    // is built, and m_proc keeps the one it replaced.
    SheetIOTest() : m_proc(PlvFrameApiProc::Install(HostZoom))
    {
        book = world.NewBook();
        sheet = world.AddSheet(book);
        other = world.AddSheet(book);
        sheet->_SetSheetUUID(kSheetID);
        sheet->_SetTitle(L"Plan", false);
    }
    ~SheetIOTest() override
    {
        // This body runs before the members go, so the slot lets go of the views first. The hook
        // and g_hostZoom are global and would otherwise carry over into the next test.
        slot.target = nullptr;
        PlvFrameApiProc::Install(m_proc);
        g_hostZoom = 1000;
    }

    std::string WrittenHead()
    {
        // A document made without text is written to, and one made from text is read. The same
        // _SerializeMapHeadPLVX does both, with the block deciding the direction.
        PlvXmlDoc out;
        out.block.SetShapeMapperCtx(&mapper);
        sheet->_SerializeMapHeadPLVX(out.block);
        return out.Out();
    }
    void ReadHead(const std::string& xml, bool withMapper = true)
    {
        PlvXmlDoc in(xml.c_str());
        in.block.SetShapeMapperCtx(withMapper ? &mapper : nullptr);
        other->_SerializeMapHeadPLVX(in.block);
    }

    ViewContainerSlot slot;
    MarkerViews views;
    OffsetIdMapper mapper{Offset};
    BookWorld world;
    CPlvBook* book = nullptr;
    CPlvSheet* sheet = nullptr;
    CPlvSheet* other = nullptr;

private:
    PLVFRAMEAPIPROC m_proc;
};

}  // namespace

TEST_F(SheetIOTest, MapHeadZoomComesFromTheHostWithinItsLimits)
{
    struct Row {
        const char* name;
        bool view;
        uint32_t host;
        const char* written;
    };
    // The host answers in thousandths and the head stores percent: 2500 becomes 250. 50 would be 5
    // and is raised to 10, 9000 would be 900 and is cut to 500. Without a view the host's 2500
    // plays no part and 100 is written.
    const Row rows[] = {
        {"Quarter", true, 2500, "250"},
        {"BelowTheLeast", true, 50, "10"},
        {"AboveTheMost", true, 9000, "500"},
        {"NoView", false, 2500, "100"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        slot.target = row.view ? &views : nullptr;
        g_hostZoom = row.host;
        EXPECT_EQ(Attribute(WrittenHead(), "m:zoomRatio"), row.written);
    }
}

TEST_F(SheetIOTest, MapHeadRoundTripsTheSheetsFields)
{
    sheet->_SetShowHideFlag(0x400);
    const std::string xml = WrittenHead();
    EXPECT_EQ(Attribute(xml, "m:backgroundShape"), "4294967295");
    EXPECT_EQ(Attribute(xml, "m:themeColor"), "100") << "ids go through the mapper";
    EXPECT_NE(xml.find("<m:title>Plan</m:title>"), std::string::npos) << xml;

    // The text holds 4294967295, all 32 bits set, for the background. The 0 expected after the
    // read shows that this value is not taken over as a shape id.
    other->_SetBackgroundPresentShapeID(0, false);
    ReadHead(xml);
    EXPECT_EQ(other->_GetSheetUUID(), kSheetID);
    EXPECT_STREQ(other->_GetTitle(), L"Plan");
    EXPECT_EQ(other->_GetShowHideFlag(), 0x400u);
    EXPECT_EQ(other->_GetBackgroundPresentShapeID(), 0u);
    EXPECT_EQ(other->_GetViewZoomRatio(), 100u);
}

TEST_F(SheetIOTest, MapHeadReadingKeepsZoomWithinLimitsAndOnlyTheIdentityWithoutAMapper)
{
    struct Row {
        const char* name;
        const char* attribute;
        uint32_t zoom;
    };
    // On reading, 0 and a missing attribute both give 100, while other values are held between 10
    // and 500. The row order matters: the last one leaves the zoom at 10, which the check after
    // the loop relies on.
    const Row rows[] = {
        {"Zero", " m:zoomRatio=\"0\"", 100},
        {"Absent", "", 100},
        {"AboveTheMost", " m:zoomRatio=\"1000\"", 500},
        {"BelowTheLeast", " m:zoomRatio=\"5\"", 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ReadHead(std::string("<m:root><mapHead") + row.attribute + "/></m:root>");
        EXPECT_EQ(other->_GetViewZoomRatio(), row.zoom);
    }
    other->_SetTitle(L"Kept", false);
    // 300 is within the limits and the title is not blank, so it is the missing mapper that keeps
    // title, flags and zoom at their earlier values.
    ReadHead("<m:root><mapHead m:showhideElement=\"8\" m:zoomRatio=\"300\"><m:title>New</m:title></mapHead></m:root>",
             false);
    EXPECT_STREQ(other->_GetTitle(), L"Kept");
    EXPECT_EQ(other->_GetShowHideFlag(), 0u);
    EXPECT_EQ(other->_GetViewZoomRatio(), 10u);
}

// A title of spaces leaves out the whole element, so the reader finds no title to take and keeps
// its own.
TEST_F(SheetIOTest, BlankTitleIsNotWrittenAndAMissingOneIsKept)
{
    sheet->_SetTitle(L"   ", false);
    const std::string xml = WrittenHead();
    EXPECT_EQ(xml.find("m:title"), std::string::npos) << xml;
    other->_SetTitle(L"Kept", false);
    ReadHead(xml);
    EXPECT_STREQ(other->_GetTitle(), L"Kept");
}

TEST_F(SheetIOTest, RecordsRoundTripWithTheParameterSetOnlyWhenItHoldsItems)
{
    sheet->_SetShowHideFlag(0x10);
    const RecordBytes bare = WritePlvRecords([&](CPlvDataBlock& block) { sheet->_Serialize(block, nullptr); });
    // The wrapper works on the sheet's own set, so the item is in the sheet by the time of the
    // second write. The bytes in bare were taken before that and lack record 30.
    CKwzParameterSet(sheet->GetParameterSet(), true).SetString(0x4001, L"kept");
    const RecordBytes withSet = WritePlvRecords([&](CPlvDataBlock& block) { sheet->_Serialize(block, nullptr); });
    EXPECT_GT(withSet.size(), bare.size());

    ReadPlvRecords(withSet, [&](CPlvDataBlock& block) { EXPECT_TRUE(other->_Serialize(block, nullptr)); });
    EXPECT_EQ(other->_GetSheetUUID(), kSheetID);
    EXPECT_STREQ(other->_GetTitle(), L"Plan");
    EXPECT_EQ(other->_GetShowHideFlag(), 0x10u);
    EXPECT_EQ(other->_GetViewZoomRatio(), 100u);
    EXPECT_STREQ(CKwzParameterSet(other->GetParameterSet(), true).GetString(0x4001), L"kept");

    // Without record 30 the set stays as it is.
    ReadPlvRecords(bare, [&](CPlvDataBlock& block) { EXPECT_TRUE(other->_Serialize(block, nullptr)); });
    EXPECT_STREQ(CKwzParameterSet(other->GetParameterSet(), true).GetString(0x4001), L"kept");
}

TEST_F(SheetIOTest, RecordTitleWithoutTerminatorAndZoomZeroReadSafely)
{
    // Builds record 17 by hand, field by field: the id, 256 title units of 32 bits each, four
    // 16-bit values and four 32-bit ones.
    const RecordBytes bytes = WritePlvRecords([&](CPlvDataBlock& block) {
        block.IncLevel();
        block.BeginRecord(17);
        block << kSheetID;
        // Fills all 256 units and leaves no room for a zero. The reader has to end the text
        // itself, which keeps 255 characters and gives up the last.
        for (int i = 0; i < 256; ++i)
            block << static_cast<uint32_t>('x');
        block << uint16_t{0} << uint16_t{2} << uint16_t{3} << uint16_t{4};
        block << 0u << 0xFFFFFFFFu << 0u << 0u;
        block.EndRecord();
        block.DecLevel();
    });
    ReadPlvRecords(bytes, [&](CPlvDataBlock& block) { other->_Serialize(block, nullptr); });
    EXPECT_EQ(std::wstring(other->_GetTitle()), std::wstring(255, L'x'));
    EXPECT_EQ(other->_GetViewZoomRatio(), 100u);
    EXPECT_EQ(other->_GetBackgroundPresentShapeID(), 0u);
}

TEST_F(SheetIOTest, RecordOfAnotherTagFailsTheRead)
{
    const RecordBytes bytes = WritePlvRecords([&](CPlvDataBlock& block) {
        block.IncLevel();
        // 18 stands where the sheet expects 17, so the read must report failure and leave the
        // title empty.
        block.BeginRecord(18);
        block << 1u;
        block.EndRecord();
        block.DecLevel();
    });
    ReadPlvRecords(bytes, [&](CPlvDataBlock& block) { EXPECT_FALSE(other->_Serialize(block, nullptr)); });
    EXPECT_STREQ(other->_GetTitle(), L"");
}

TEST_F(SheetIOTest, MapMasterTravelsInBothFormsThroughTheSheetsOwnManager)
{
    auto* masters = dynamic_cast<CPlvMapMasterManager*>(sheet->_GetMapMasterManager());
    ASSERT_NE(masters, nullptr) << "a sheet made by the container has its own manager";
    auto level = std::make_unique<CPlvTopicMaster>();
    level->_SetSubtext(L"Deep");
    ASSERT_TRUE(masters->_GetMapMaster()._AddTopicMaster(PLVMASTER_FLOATING, level));
    const uint32_t levels = masters->_GetMapMaster()._GetLevelCount(PLVMASTER_FLOATING);
    auto* read = dynamic_cast<CPlvMapMasterManager*>(other->_GetMapMasterManager());
    ASSERT_NE(read, nullptr);
    // The counts have to differ before each read; if they were equal already, the later checks
    // would pass without anything being read.
    ASSERT_NE(read->_GetMapMaster()._GetLevelCount(PLVMASTER_FLOATING), levels);

    const RecordBytes bytes =
        WritePlvRecords([&](CPlvDataBlock& block) { EXPECT_TRUE(sheet->_SerializeMapMaster(block)); });
    ReadPlvRecords(bytes, [&](CPlvDataBlock& block) { EXPECT_TRUE(other->_SerializeMapMaster(block)); });
    EXPECT_EQ(read->_GetMapMaster()._GetLevelCount(PLVMASTER_FLOATING), levels);

    // The element's shape ids go through the document's id mapper, as a save sets it.
    PlvXmlDoc out;
    out.block.SetShapeMapperCtx(&mapper);
    sheet->_SerializeMapMasterPLVX(out.block);
    // Takes back the level that came with the records, so that the one counted below can only come
    // from the element.
    ASSERT_TRUE(read->_Reset());
    ASSERT_NE(read->_GetMapMaster()._GetLevelCount(PLVMASTER_FLOATING), levels);
    PlvXmlDoc in(out.Out().c_str());
    in.block.SetShapeMapperCtx(&mapper);
    other->_SerializeMapMasterPLVX(in.block);
    EXPECT_EQ(read->_GetMapMaster()._GetLevelCount(PLVMASTER_FLOATING), levels);
}

TEST_F(SheetIOTest, BackgroundNotesTheRecordsOfItsShapeBeforeItsOwnId)
{
    // The table lives inside the engine double, which is a local of this test, so the world's
    // engine must let go of it before the test body ends.
    struct ShapeTableEngine : PresentEngineDouble {
        IPresentShapeHandler* GetShapeHandler() override { return &table; }
        TestShapeTable table;
    } drawing;
    world.engine.presentEngine = &drawing;
    ShapeValue pictureFilled;
    pictureFilled.fill = PRESENT_FILL_TEXTURE;
    pictureFilled.picture = 7;
    const uint32_t background = drawing.table.Find(pictureFilled);
    sheet->_SetBackgroundPresentShapeID(background, false);
    EXPECT_EQ(sheet->_GetBackgroundPresentShape(), drawing.table.GetShape(background));

    TestShapeMapper records;
    TestShapeMapper collector;
    // What the shape itself uses goes to records, and the shape's own id to the collector. Picture
    // 7 is expected alone in the first, and the background's id last in the second, after whatever
    // else the sheet noted.
    collector.records = &records;
    sheet->_CollectShapeIDs(&collector);
    using Noted = std::vector<std::pair<uint32_t, uint32_t>>;
    EXPECT_EQ(records.used, (Noted{{PRESENT_TBL_BINDATA, 7}}));
    EXPECT_EQ(collector.used.back(), (std::pair<uint32_t, uint32_t>{KWZ_IDMAP_DRAWSHAPE, background}));

    sheet->_SetBackgroundPresentShapeID(0, false);
    EXPECT_EQ(sheet->_GetBackgroundPresentShape(), nullptr);
    world.engine.presentEngine = nullptr;
}
