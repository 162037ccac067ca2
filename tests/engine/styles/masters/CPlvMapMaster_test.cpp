// The map master: its tables of topic masters by type and level, the level rules, and
// records 57 and 58 and "m:mapMaster" with the corrections reading makes.
#include "engine/styles/masters/CPlvMapMaster.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/files/CPlvIdentityShapeMapper.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// Builds a ready map master for each test, together with the present engine, shape tables and
// identity mapper it works with. The tests grow, trim and edit its level tables, then pass it
// through parameter sets, records and XML. Writing and reading share one method per format, and
// the block handed over decides the direction, so a round trip calls the same method twice on
// different masters. A master is initialised before it is read into, because reading may leave
// settings and tables as they were.
class MapMasterTest : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT, because a fatal GoogleTest assertion returns from its function
    // and cannot be used in a constructor.
    MapMasterTest() { EXPECT_TRUE(master._Init()); }

    // Appends levels with distinct widths (1000 + level) until the type has count.
    void Fill(uint32_t type, uint32_t count)
    {
        // The current count is both the stop condition and the number of the next level.
        // Fill(type, 3) on a one-level table adds widths 1001 and 1002 and leaves level 0 as it
        // was. A table that is already long enough is not touched.
        while (master._GetLevelCount(type) < count) {
            auto level = std::make_unique<CPlvTopicMaster>();
            level->_GetNeuronForm()._SetWidth(1000 + static_cast<int32_t>(master._GetLevelCount(type)));
            // Stopping here matters: a refused master would leave the count unchanged and the loop
            // would not end. The assertion leaves Fill alone, so the calling test still runs on.
            ASSERT_TRUE(master._AddTopicMaster(type, level));
        }
    }
    int32_t Width(uint32_t type, uint32_t level) const
    {
        // Passing false turns off the fallback to an existing level, so a missing level shows up
        // as -1 instead of as the width of another one.
        const CPlvTopicMaster* found = master._GetTopicMaster(type, level, false);
        return found != nullptr ? found->_GetNeuronForm()._GetWidth() : -1;
    }

    // A map master read from the text, which is wrapped in a root element.
    std::unique_ptr<CPlvMapMaster> ReadXml(const std::string& inner)
    {
        // Initialised first, so whatever the text leaves out shows the defaults and a test can
        // tell a kept value from one that was read.
        auto read = std::make_unique<CPlvMapMaster>();
        EXPECT_TRUE(read->_Init());
        const std::string xml = "<m:root>" + inner + "</m:root>";
        XmlTestDoc in(xml.c_str());
        // The mapper has to be on the block before the master is serialised, since shape ids pass
        // through it.
        in.block.SetShapeMapperCtx(&mapper);
        read->_SerializePLVX(in.block);
        return read;
    }

    // Members are built in this order and destroyed in reverse, so the master comes after the
    // present engine and shape tables it takes shapes from and goes before them. Keep the master
    // last.
    ScopedPresentEngine present;
    ParaShapeEnv tables;
    CPlvIdentityShapeMapper mapper;
    CPlvMapMaster master;
};

}  // namespace

TEST_F(MapMasterTest, NewSheetHasOneLevelPerTypeAndTheItemDefaults)
{
    // A new master already has level 0 in every type, so lookups of level 0 work before anything
    // is added.
    for (uint32_t type = 0; type < PLVMASTER_TYPE_COUNT; ++type)
        EXPECT_EQ(master.GetLevelCount(type), 1u) << type;
    // Type 5 is one past the last type. Asking for its count gives 0 and does not touch a table.
    EXPECT_EQ(master.GetLevelCount(5), 0u);
    EXPECT_EQ(master._GetBoundary(), 1u);
    EXPECT_EQ(master._GetBoundaryShapeID(), 1u);
    EXPECT_EQ(master._GetRelationshipShapeID(), 1u);
    EXPECT_EQ(master._GetDefaultFloatingMasterType(), PLVMASTER_FLOATING);
    // Masters are looked up by control id. Text markers and resources have separate ones, and a
    // relationship has none, so callers must be ready for null.
    EXPECT_NE(master._GetTextMarkerMaster(PLVCTRLID_TEXTMARKER), nullptr);
    EXPECT_NE(master._GetTextMarkerMaster(PLVCTRLID_RESOURCE), master._GetTextMarkerMaster(PLVCTRLID_TEXTMARKER));
    EXPECT_EQ(master._GetTextMarkerMaster(PLVCTRLID_RELATIONSHIP), nullptr);
    // Note text is 10 points, the item texts 8.
    const CPlvCharShape* note = master._GetNoteTextShape()._GetCharShape();
    ASSERT_NE(note, nullptr);
    // Heights are in hundredths of a point: 1000 is 10 points, and the 800 below is 8.
    EXPECT_EQ(note->_GetHeight(), 1000);
    const CPlvCharShape* marker = master._GetTextMarkerMaster(PLVCTRLID_TEXTMARKER)->_GetTextShape()._GetCharShape();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->_GetHeight(), 800);
}

TEST_F(MapMasterTest, LevelsClampAndStopAtSix)
{
    // The last argument selects the fallback. In a one-level table, level 3 gives null without it
    // and the master of level 0 with it.
    EXPECT_EQ(master._GetTopicMaster(PLVMASTER_FLOATING, 3, false), nullptr);
    EXPECT_EQ(master._GetTopicMaster(PLVMASTER_FLOATING, 3, true),
              master._GetTopicMaster(PLVMASTER_FLOATING, 0, false));
    // The fallback covers levels, not types: an unknown type gives null even when it is on.
    EXPECT_EQ(master._GetTopicMaster(7, 0, true), nullptr);

    Fill(PLVMASTER_TOPIC, 3);
    // Level 7 in a table of three is pulled back to the last index, 2. After the table is cleared
    // the same request gives 0, so the result does not wrap below zero.
    EXPECT_EQ(master._GetValidateLevel(PLVMASTER_TOPIC, 7), 2u);
    master._ClearTopicMasterTbl(PLVMASTER_TOPIC);
    EXPECT_EQ(master._GetValidateLevel(PLVMASTER_TOPIC, 7), 0u);

    Fill(PLVMASTER_CALLOUT, 6);
    auto seventh = std::make_unique<CPlvTopicMaster>();
    // The table takes the pointer by reference and moves from it on success alone. After a refusal
    // the caller still owns the master and may use it again.
    EXPECT_FALSE(master._AddTopicMaster(PLVMASTER_CALLOUT, seventh));
    EXPECT_NE(seventh, nullptr) << "the caller keeps a refused master";
    EXPECT_EQ(master._GetLevelCount(PLVMASTER_CALLOUT), 6u);
}

TEST_F(MapMasterTest, AddingAndRemovingLevels)
{
    // Each row gives the starting level count, the requested position and whether adding is
    // allowed. Position 3 of a three-level table is accepted because it equals the count, while 4
    // would leave a gap.
    const struct {
        const char* name;
        uint32_t levels;
        uint32_t level;
        bool added;
    } adds[] = {
        {"level 0 never", 1, 0, false},        {"one-level table grows", 1, 1, true},
        {"index up to the count", 3, 3, true}, {"index past the count", 3, 4, false},
        {"six levels are full", 6, 5, false},
    };
    for (const auto& row : adds) {
        // Rows that succeed grow the table, so it is cleared and refilled to the row's own count
        // before the next calls.
        master._ClearTopicMasterTbl(PLVMASTER_TOPIC);
        Fill(PLVMASTER_TOPIC, row.levels);
        // With true as first argument the call just answers whether adding would work. It must
        // agree with the real call below and leave the count alone.
        EXPECT_EQ(master.AddLevelMaster(true, PLVMASTER_TOPIC, row.level, nullptr), row.added) << row.name;
        EXPECT_EQ(master._GetLevelCount(PLVMASTER_TOPIC), row.levels) << row.name << ": test only";
        EXPECT_EQ(master.AddLevelMaster(false, PLVMASTER_TOPIC, row.level, nullptr), row.added) << row.name;
        EXPECT_EQ(master._GetLevelCount(PLVMASTER_TOPIC), row.levels + (row.added ? 1 : 0)) << row.name;
    }

    // The new level is appended at the end and takes the set.
    master._ClearTopicMasterTbl(PLVMASTER_TOPIC);
    Fill(PLVMASTER_TOPIC, 3);
    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    CKwzParameterSet form;
    // The form set is nested in the outer set before it is filled. The width put into it
    // afterwards still reaches the new level, so it is the nested set itself and not a detached
    // copy.
    set.CreateItemSet(PLVTOPICMASTER_FORM, PLVSET_TOPIC, form);
    form.SetInt(PLVTOPIC_ITEM_WIDTH, KWZ_PARAM_INT32, 7777);
    // The position is checked but does not place the level. Asking for 1 in a table of three
    // leaves level 1 at width 1001 and puts the new master at index 3.
    ASSERT_TRUE(master.AddLevelMaster(false, PLVMASTER_TOPIC, 1, set.GetInterface()));
    EXPECT_EQ(Width(PLVMASTER_TOPIC, 1), 1001);
    EXPECT_EQ(Width(PLVMASTER_TOPIC, 3), 7777);

    Fill(PLVMASTER_TOPIC, 5);
    EXPECT_TRUE(master.RemoveLevelMaster(true, PLVMASTER_TOPIC, 2));
    EXPECT_EQ(master._GetLevelCount(PLVMASTER_TOPIC), 5u);
    EXPECT_FALSE(master.RemoveLevelMaster(false, PLVMASTER_TOPIC, 0));
    // The table holds levels 0 to 4, so 5 is past the end. Level 0 is refused above because a type
    // must keep its first level.
    EXPECT_FALSE(master.RemoveLevelMaster(false, PLVMASTER_TOPIC, 5));
    // Removing a level takes the deeper ones with it: level 2 of five drops 2, 3 and 4 and leaves
    // two.
    ASSERT_TRUE(master.RemoveLevelMaster(false, PLVMASTER_TOPIC, 2));
    EXPECT_EQ(master._GetLevelCount(PLVMASTER_TOPIC), 2u);
}

TEST_F(MapMasterTest, SetsOnMissingLevelsAnswerFalse)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    EXPECT_TRUE(master.GetNeuronFormSet(PLVMASTER_TOPIC, 0, set.GetInterface()));
    EXPECT_FALSE(master.GetNeuronFormSet(PLVMASTER_TOPIC, 1, set.GetInterface()));
    EXPECT_FALSE(master.SetNeuronFormSet(9, 0, set.GetInterface()));
    EXPECT_FALSE(master.SetTopicMasterSet(true, PLVMASTER_TOPIC, 1, set.GetInterface()));
    // For a level that exists this call accepts a null set, whereas the getter below refuses one
    // because it would have nothing to fill.
    EXPECT_TRUE(master.SetTopicMasterSet(true, PLVMASTER_TOPIC, 0, nullptr));
    EXPECT_FALSE(master.GetTopicMasterSet(PLVMASTER_TOPIC, 0, nullptr));
    // Starts out non-null, so the check below shows that a failed query clears the caller's
    // pointer.
    void* object = &set;
    EXPECT_EQ(master.QueryInterface(_GUID{}, &object), KWZ_E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    // Both calls answer 1, so the count does not control the master's lifetime. Its owner does,
    // here the fixture.
    EXPECT_EQ(master.AddRef(), 1u);
    EXPECT_EQ(master.Release(), 1u);
}

TEST_F(MapMasterTest, BoundaryShapeSetsKeepOrMoveTheReference)
{
    // The entry the present table holds for the hatched variant. Its index is the id the boundary
    // should move to.
    const uint32_t hatched = present.table.Find(ShapeValue{PRESENT_FILL_SOLID, 25, PRESENT_FILL_HATCH, 0});
    CKwzParameterSet same(KwzCreateParameterSet(PLVSET_SHAPE), false);
    // Solid is the fill the boundary already has, so the set describes the same shape and the id
    // stays at 1.
    same.SetInt(kShapeFillItem, 2, PRESENT_FILL_SOLID);
    ASSERT_TRUE(master.SetBoundaryShapeSet(same.GetInterface()));
    EXPECT_EQ(master._GetBoundaryShapeID(), 1u);
    CKwzParameterSet hatch(KwzCreateParameterSet(PLVSET_SHAPE), false);
    hatch.SetInt(kShapeFillItem, 2, PRESENT_FILL_HATCH);
    ASSERT_TRUE(master.SetBoundaryShapeSet(hatch.GetInterface()));
    EXPECT_EQ(master._GetBoundaryShapeID(), hatched);
    // Each master that refers to the entry adds one to its count: 2 with this master, 3 once the
    // copy holds it too, and 2 again after the copy is cleared. A copy or clear that skipped this
    // step would throw the count off.
    EXPECT_EQ(present.table.refs[hatched], 2);

    CPlvMapMaster copy;
    ASSERT_TRUE(copy._Copy(master));
    EXPECT_EQ(copy._GetBoundaryShapeID(), hatched);
    EXPECT_EQ(present.table.refs[hatched], 3);
    copy._Clear();
    EXPECT_EQ(copy._GetBoundaryShapeID(), 1u);
    EXPECT_EQ(copy._GetBoundary(), 1u) << "clearing keeps the boundary kind";
    EXPECT_EQ(present.table.refs[hatched], 2);
}

TEST_F(MapMasterTest, DefaultXmlNamesEverySetting)
{
    XmlTestDoc out;
    out.block.SetShapeMapperCtx(&mapper);
    master._SerializePLVX(out.block);
    const std::string xml = out.Out();
    // The fragments are searched for one by one, so their order in the output is free. Inside a
    // fragment it is fixed, as with the level counts of m:type.
    for (const char* expected :
         {"m:defaultFloating=\"m:floating\"", "m:boundaryShapeID=\"1\"", "m:relationshipShapeID=\"1\"",
          "m:boundaryType=\"Trumpet\"", "m:boundaryCatalog=\"Straight\"", "m:relationshipCatalog=\"Bezier\"",
          "m:zorder=\"Low\"",
          "<m:type m:central=\"1\" m:callout=\"1\" m:floating=\"1\" m:floatingOrgChart=\"1\" m:orgChart=\"1\"",
          "<m:central><m:level0><m:topicForm", "<m:textMarker><m:topicMasterShape", "<m:noteText><m:topicMasterText"})
        EXPECT_NE(xml.find(expected), std::string::npos) << expected << " in " << xml;

    // Without a mapper the element is empty.
    XmlTestDoc bare;
    master._SerializePLVX(bare.block);
    EXPECT_NE(bare.Out().find("<m:mapMaster />"), std::string::npos) << bare.Out();
}

TEST_F(MapMasterTest, ReadingCorrectsSettingsByTheirRules)
{
    const struct {
        const char* name;
        const char* attributes;
        uint32_t floating;
        uint32_t boundary;
        uint32_t catalog;
        uint32_t zorder;
    } rows[] = {
        {"central is no floating type", "m:defaultFloating=\"m:central\"", 2, 1, 0, 0},
        {"org-chart floating", "m:defaultFloating=\"m:floatingOrgChart\"", 3, 1, 0, 0},
        {"summary takes an elbow", "m:boundaryType=\"Summary\" m:boundaryCatalog=\"Waves\"", 2, 4, 5, 0},
        {"a plain type drops a summary catalog", "m:boundaryType=\"Rectangle\" m:boundaryCatalog=\"Arc\"", 2, 3, 0, 0},
        {"unknown names keep the value", "m:boundaryType=\"Oval\" m:zorder=\"Top\"", 2, 1, 0, 0},
        {"high", "m:zorder=\"High\"", 2, 1, 0, 2},
    };
    for (const auto& row : rows) {
        // Every row reads into a new master, so a correction made for one row cannot carry over to
        // the next.
        const auto read = ReadXml(std::string("<m:mapMaster ") + row.attributes + "/>");
        EXPECT_EQ(read->_GetDefaultFloatingMasterType(), row.floating) << row.name;
        EXPECT_EQ(read->_GetBoundary(), row.boundary) << row.name;
        EXPECT_EQ(read->_GetBoundaryCatalog(), row.catalog) << row.name;
        EXPECT_EQ(read->_GetRelationshipZorder(), row.zorder) << row.name;
    }

    // A z-order of 1 has no name: nothing is written and it reads back as 0.
    master._SetRelationshipZorder(1);
    // Shape id 0 is written as "none". A new master starts with id 1, so the 0 read back below
    // must come from that word.
    master._SetBoundaryShapeID(0);
    XmlTestDoc out;
    out.block.SetShapeMapperCtx(&mapper);
    master._SerializePLVX(out.block);
    const std::string xml = out.Out();
    EXPECT_EQ(xml.find("m:zorder"), std::string::npos) << xml;
    EXPECT_NE(xml.find("m:boundaryShapeID=\"none\""), std::string::npos) << xml;
    XmlTestDoc in(xml.c_str());
    in.block.SetShapeMapperCtx(&mapper);
    CPlvMapMaster back;
    back._Init();
    back._SerializePLVX(in.block);
    EXPECT_EQ(back._GetRelationshipZorder(), 0u);
    EXPECT_EQ(back._GetBoundaryShapeID(), 0u);
}

TEST_F(MapMasterTest, ReadingLevelsFollowsTheCounts)
{
    // Level elements 0 and 2 under a count of 3 give two masters (lengths within the
    // millimetre rounding); a count of 0 keeps
    // the table; callout level 0 takes a callout outline, level 1 keeps its own; the
    // first org-chart level loses its direction.
    const auto read = ReadXml(
        "<m:mapMaster><m:type m:central=\"3\" m:callout=\"2\" m:floating=\"0\" m:orgChart=\"1\"/>"
        "<m:central><m:level0><m:topicForm><m:layout m:width=\"10mm\"/></m:topicForm></m:level0>"
        "<m:level2><m:topicForm><m:layout m:width=\"30mm\"/></m:topicForm></m:level2></m:central>"
        "<m:callout><m:level0><m:topicForm m:topicCatalog=\"Rectangle\"/></m:level0>"
        "<m:level1><m:topicForm m:topicCatalog=\"Rectangle\"/></m:level1></m:callout>"
        "<m:orgChart><m:level0><m:topicForm m:growthDirection=\"Org-ChartUp\"/></m:level0></m:orgChart>"
        "</m:mapMaster>");
    // The masters are packed in reading order: the element m:level2 becomes index 1, and the
    // missing m:level1 leaves no empty place.
    ASSERT_EQ(read->_GetLevelCount(PLVMASTER_TOPIC), 2u);
    // Lengths are kept in 7200ths of an inch and cut to whole units: 10 mm is 10 * 7200 / 25.4 =
    // 2834.6, stored as 2834, and 30 mm gives 8503.
    EXPECT_EQ(read->_GetTopicMaster(PLVMASTER_TOPIC, 0, false)->_GetNeuronForm()._GetWidth(), 2834);
    EXPECT_EQ(read->_GetTopicMaster(PLVMASTER_TOPIC, 1, false)->_GetNeuronForm()._GetWidth(), 8503);
    EXPECT_EQ(read->_GetLevelCount(PLVMASTER_FLOATING), 1u);
    EXPECT_EQ(read->_GetLevelCount(PLVMASTER_FLOATING_ORGCHART), 1u) << "a missing count keeps the table";
    ASSERT_EQ(read->_GetLevelCount(PLVMASTER_CALLOUT), 2u);
    EXPECT_EQ(read->_GetTopicMaster(PLVMASTER_CALLOUT, 0, false)->_GetNeuronForm()._GetNeuronCatalog(), 7u);
    EXPECT_EQ(read->_GetTopicMaster(PLVMASTER_CALLOUT, 1, false)->_GetNeuronForm()._GetNeuronCatalog(), 1u);
    EXPECT_EQ(read->_GetTopicMaster(PLVMASTER_ORGCHART, 0, false)->_GetNeuronForm()._GetGrowthDir(), 0u);

    // A count of 2000 is read as 1024 and at most six masters stay.
    std::string many = "<m:mapMaster><m:type m:central=\"2000\"/><m:central>";
    // Nine level elements are far below the count of 1024, so the six left at the end come from
    // the table's own limit.
    for (int level = 0; level < 9; ++level)
        many += "<m:level" + std::to_string(level) + "/>";
    const auto capped = ReadXml(many + "</m:central></m:mapMaster>");
    EXPECT_EQ(capped->_GetLevelCount(PLVMASTER_TOPIC), 6u);
}

TEST_F(MapMasterTest, RecordsRoundTripFiveTypesOfSixLevels)
{
    for (uint32_t type = 0; type < PLVMASTER_TYPE_COUNT; ++type)
        Fill(type, 6);
    // Boundary 4 with catalog 6 is a pair that reading accepts, so both must come back unchanged.
    master._SetBoundary(4);
    master._SetBoundaryCatalog(6);
    master._SetRelationshipZorder(2);
    master._GetNoteTextShape()._SetSubtext(L"note");
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
        block.SetShapeMapperCtx(&mapper);
        EXPECT_TRUE(master._Serialize(block));
    });
    BlockReader reader(bytes);
    // The mapper belongs to the block and is not part of the bytes, so the reading side has to be
    // given its own.
    reader->SetShapeMapperCtx(&mapper);
    CPlvMapMaster read;
    read._Init();
    ASSERT_TRUE(read._Serialize(*reader));
    for (uint32_t type = 0; type < PLVMASTER_TYPE_COUNT; ++type) {
        ASSERT_EQ(read._GetLevelCount(type), 6u) << type;
        // Fill gave level 5 the width 1000 + 5. Finding 1005 at the last index shows that the
        // levels came back in order.
        EXPECT_EQ(read._GetTopicMaster(type, 5, false)->_GetNeuronForm()._GetWidth(), 1005) << type;
    }
    // Level 0 of the callouts takes a callout outline.
    EXPECT_EQ(read._GetTopicMaster(PLVMASTER_CALLOUT, 0, false)->_GetNeuronForm()._GetNeuronCatalog(), 7u);
    EXPECT_EQ(read._GetBoundary(), 4u);
    EXPECT_EQ(read._GetBoundaryCatalog(), 6u);
    EXPECT_EQ(read._GetRelationshipZorder(), 2u);
    EXPECT_EQ(std::wstring(read._GetNoteTextShape()._GetSubtext()), L"note");
}

TEST_F(MapMasterTest, LevelCountsNeverReadPastTheData)
{
    // Record 58 claiming four billion central levels, followed by one master only.
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
        // Builds the records by hand, one level deeper than the topic master that follows, because
        // a real master could not hold such a count.
        block.IncLevel();
        block.BeginRecord(57);
        for (int i = 0; i < 7; ++i)
            block << uint32_t{1};
        block.EndRecord();
        block.BeginRecord(58);
        // One level count per type. The first is the largest 32-bit value and the others are 0,
        // which leaves those tables as they were.
        block << uint32_t{0xFFFFFFFF} << uint32_t{0} << uint32_t{0} << uint32_t{0} << uint32_t{0};
        block.EndRecord();
        block.DecLevel();
        CPlvTopicMaster one;
        one._Serialize(block);
    });
    BlockReader reader(bytes);
    reader->SetShapeMapperCtx(&mapper);
    CPlvMapMaster read;
    read._Init();
    // Reading fails at the second master, where the data ends, and the failure is passed on. The
    // loop must be bounded by the data and not by the stored count.
    EXPECT_FALSE(read._Serialize(*reader));
    EXPECT_EQ(read._GetLevelCount(PLVMASTER_TOPIC), 1u);
    EXPECT_EQ(read._GetLevelCount(PLVMASTER_CALLOUT), 1u);
}
