/*
 * Checks how shape ids from the shared tables are collected, numbered for a file and resolved
 * again on loading. AddID fills an ascending table per kind and follows the references inside a
 * shape, so one paragraph shape can bring in its tab, numbering or bullet definition. The counts
 * are kept apart from these tables. A mapper then writes both as XML or as a compound record
 * block, and a second mapper reads them back. Both work over the same shared tables, which is why
 * a loaded record can be compared by its original id.
 */
#include "engine/files/CPlvFileShapeMapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/model/nerve/CPlvDataBlock.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

using CMapTbl = CPlvFileShapeMapper::CMapTbl;

TEST(CMapTbl, StorageGrowsInWholeBlocks)
{
    CMapTbl table;
    EXPECT_EQ(table._GetCapacity(), 0);
    const struct {
        int32_t count;
        int32_t capacity;
    } steps[] = {{1, 256}, {256, 256}, {257, 512}, {512, 512}, {513, 768}};
    // The ids keep rising across the steps, so the table grows from 1 to 513 entries without being
    // emptied. 256 ids still fit in the first block; the 257th makes the capacity 512.
    uint32_t next = 1;
    for (const auto& step : steps) {
        while (table._GetCount() < step.count)
            ASSERT_TRUE(table._Add2(next++));
        EXPECT_EQ(table._GetCapacity(), step.capacity) << step.count << " ids";
    }
    // Emptying gives the storage back as well: the capacity returns to 0, not to one block.
    table._RemoveAll();
    EXPECT_EQ(table._GetCount(), 0);
    EXPECT_EQ(table._GetCapacity(), 0);
}

TEST(CMapTbl, PositionsAreFileIdsFromZeroOrOne)
{
    CMapTbl table;
    // Ids arrive out of order and 10 comes twice. Adding the repeat still reports success, so a
    // caller cannot tell from the result whether the table grew.
    for (uint32_t id : {40u, 10u, 30u, 10u, 20u})
        ASSERT_TRUE(table._Add(id));
    ASSERT_EQ(table._GetCount(), 4);  // ascending, without the repeated 10
    const struct {
        const char* name;
        uint32_t id;
        // The three lookups differ in how they report a miss. _SafeFind turns -1 into 0, which is
        // also the answer for the first id, 10. _SafeFind2 returns the position plus one, so its 0
        // can only mean a miss.
        int32_t found, safe, safe2;
    } finds[] = {
        {"first", 10, 0, 0, 1},
        {"last", 40, 3, 3, 4},
        {"missing", 25, -1, 0, 0},
        {"id 0", 0, -1, 0, 0},
    };
    for (const auto& f : finds) {
        EXPECT_EQ(table._Find(f.id), f.found) << f.name;
        EXPECT_EQ(table._SafeFind(f.id), f.safe) << f.name;
        EXPECT_EQ(table._SafeFind2(f.id), f.safe2) << f.name;
    }
    // A failed search also yields the place that keeps the order: in 10, 20, 30, 40 the id 25
    // belongs at position 2, before 30.
    int32_t insertAt = -1;
    EXPECT_EQ(table._Find(25, &insertAt), -1);
    EXPECT_EQ(insertAt, 2);

    // _SafeGet2 is the inverse of _SafeFind2: position 4 gives 40, the fourth id, while _SafeGet
    // is already past the end there. Positions outside the range give 0 in both.
    const struct {
        int32_t position;
        uint32_t safe, safe2;
    } gets[] = {{-1, 0, 0}, {0, 10, 0}, {1, 20, 10}, {3, 40, 30}, {4, 0, 40}, {5, 0, 0}};
    for (const auto& g : gets) {
        EXPECT_EQ(table._SafeGet(g.position), g.safe) << g.position;
        EXPECT_EQ(table._SafeGet2(g.position), g.safe2) << g.position;
    }
}

// ---- The mapper over the shared tables -------------------------------------------------------

namespace {

// The default character shape at another height, with one reference for the caller.
int32_t NewCharShape(uint32_t height)
{
    // Works on a copy, because entry 0 is shared and changing its height in place would alter it
    // for its other users.
    CPlvCharShape shape(*GetPlvCharShapeTbl()->_Get(0));
    shape._SetHeight(height);
    return GetPlvCharShapeTbl()->_New(shape);
}

int32_t CharShapeRefs(uint32_t id)
{
    return GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(id))->_GetRefCnt();
}

std::vector<uint32_t> Ids(CPlvFileShapeMapper& mapper, uint32_t kind)
{
    std::vector<uint32_t> ids;
    const CMapTbl& table = mapper._GetTable(kind);
    for (int32_t i = 0; i < table._GetCount(); ++i)
        ids.push_back(table._SafeGet(i));
    return ids;
}

// What a document's record block wrote, as bytes.
template <class Fill>
Bytes Written(Fill fill)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    CPlvDataBlock block;
    block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    fill(block);
    block.Close();
    // The result has to be a copy, since the memory file is local and ends with this function.
    return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

// A document's record block reading its own copy of the bytes.
struct Reading {
    // The length handed over is that of the bytes alone, so the spare byte from Copy is not part
    // of the file.
    explicit Reading(const Bytes& bytes) : file(Copy(bytes), static_cast<uint32_t>(bytes.size()))
    {
        block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    }
    // The file takes the block over; a spare byte gives even no bytes a block.
    static void* Copy(const Bytes& bytes)
    {
        void* data = std::malloc(bytes.size() + 1);
        std::memcpy(data, bytes.data(), bytes.size());
        return data;
    }
    // Declared before the block that is attached to it, so it is destroyed after the block.
    CKwzMemFile file;
    CPlvDataBlock block;
};

struct ShapeMapperTest : ::testing::Test {
    // Declared ahead of the mapper so that the tables are set up first and outlive it.
    ParaShapeEnv tables;
    CPlvFileShapeMapper mapper;
};

}  // namespace

TEST_F(ShapeMapperTest, CollectionFollowsWhatRecordsReferTo)
{
    const auto tall = static_cast<uint32_t>(NewCharShape(2400));
    const auto wide = static_cast<uint32_t>(NewCharShape(1800));
    const auto numbering = static_cast<uint32_t>(ParaShapeEnv::NewNumbering(3));
    CPlvParaShape numbered;
    // The numbering is reached through the paragraph shape: it is not added by itself below, yet
    // it must appear in its table.
    numbered._SetHeadingType(KWZ_HEADING_NUMBERING);
    numbered._SetNumberingID(numbering);
    const auto paragraph = static_cast<uint32_t>(GetPlvParaShapeTbl()->_New(numbered));

    // Id 0 is treated by kind: the theme color table stays empty, while paragraph shape 0 is a
    // real entry and is listed.
    mapper.AddID(KWZ_IDMAP_THEMECOLOR, 0);
    mapper.AddID(KWZ_IDMAP_PARASHAPE, 0);
    mapper.AddID(KWZ_IDMAP_CHARSHAPE, tall);
    mapper.AddID(KWZ_IDMAP_CHARSHAPE, wide);
    mapper.AddID(KWZ_IDMAP_CHARSHAPE, tall);
    mapper.AddID(KWZ_IDMAP_PARASHAPE, paragraph);
    mapper.AddID(KWZ_IDMAP_FONT_MAJOR, 77);  // faces come only through character shapes

    EXPECT_TRUE(Ids(mapper, KWZ_IDMAP_THEMECOLOR).empty());
    EXPECT_EQ(Ids(mapper, KWZ_IDMAP_PARASHAPE), (std::vector<uint32_t>{0, paragraph}));
    // Nobody added a tab definition; 0 is here because the paragraph shapes refer to it.
    EXPECT_EQ(Ids(mapper, KWZ_IDMAP_TABDEF), (std::vector<uint32_t>{0}));
    EXPECT_EQ(Ids(mapper, KWZ_IDMAP_NUMBERING), (std::vector<uint32_t>{numbering}));
    // Compares membership and order rather than the whole list, so further ids pulled in by other
    // shapes would not matter. The repeated tall must still occur once.
    std::vector<uint32_t> chars = Ids(mapper, KWZ_IDMAP_CHARSHAPE);
    EXPECT_TRUE(std::is_sorted(chars.begin(), chars.end()));
    EXPECT_EQ(std::count(chars.begin(), chars.end(), tall), 1);
    EXPECT_EQ(std::count(chars.begin(), chars.end(), wide), 1);
    const std::vector<uint32_t> faces = Ids(mapper, KWZ_IDMAP_FONT_MAJOR);
    EXPECT_EQ(std::count(faces.begin(), faces.end(), 77u), 0);
    EXPECT_FALSE(faces.empty());

    // Collecting alone does not bring the counts up to date here; this call takes them from the
    // table sizes.
    mapper._UpdateIDMapCounts();
    EXPECT_EQ(mapper.GetIDMapCount(KWZ_IDMAP_CHARSHAPE), chars.size());
    // A kind raised by 256 answers like the kind itself, whereas kind 10 has no count.
    EXPECT_EQ(mapper.GetIDMapCount(KWZ_IDMAP_CHARSHAPE + 256), chars.size());
    EXPECT_EQ(mapper.GetIDMapCount(10), 0u);
    // File ids: positions, from 1 for numbering, from 0 for character shapes.
    EXPECT_EQ(mapper.GetIndex(KWZ_IDMAP_NUMBERING, numbering), 1u);
    EXPECT_EQ(mapper.GetIndex(KWZ_IDMAP_NUMBERING, numbering + 1), 0u);
    EXPECT_EQ(mapper.GetID(KWZ_IDMAP_NUMBERING, 0), 0u);
    EXPECT_EQ(mapper.GetID(KWZ_IDMAP_THEMECOLOR, 0), 0u);
    EXPECT_EQ(mapper.GetID(KWZ_IDMAP_NUMBERING, 1), numbering);
    EXPECT_EQ(mapper.GetID(KWZ_IDMAP_CHARSHAPE, 0), chars.front());
    // One past the last zero-based position, hence 0 instead of an id.
    EXPECT_EQ(mapper.GetID(KWZ_IDMAP_CHARSHAPE, static_cast<uint32_t>(chars.size())), 0u);
    EXPECT_EQ(mapper.GetIndex(KWZ_IDMAP_CHARSHAPE, chars.back()), chars.size() - 1);
    EXPECT_EQ(mapper.GetID(KWZ_IDMAP_BINDATA, 1), 0u);
}

TEST_F(ShapeMapperTest, ShapePartReadsEqualRecordsIntoOneShape)
{
    const auto tall = static_cast<uint32_t>(NewCharShape(2400));
    mapper.AddID(KWZ_IDMAP_CHARSHAPE, tall);
    mapper._UpdateIDMapCounts();
    XmlTestDocT<CPlvXMLBlock> written;
    mapper._SerializeTables(written.block);
    std::string xml = written.Out();
    EXPECT_NE(xml.find("<m:fonts><m:fontInfo m:lang=\"major\""), std::string::npos) << xml;
    EXPECT_EQ(xml.find("m:themecolor"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("m:drawdefs"), std::string::npos) << xml;
    // The file holds the shape twice over.
    const size_t begin = xml.find("<m:charshape");
    // Inserting right before the closing tag keeps the copied records inside the same list.
    const size_t end = xml.find("</m:chardefs>");
    ASSERT_NE(begin, std::string::npos);
    xml.insert(end, xml.substr(begin, end - begin));

    CPlvFileShapeMapper reader;
    XmlTestDocT<CPlvXMLBlock> read(xml.c_str());
    reader._SerializeTables(read.block);
    EXPECT_EQ(reader._GetState(), CPlvFileShapeMapper::kStateRead);
    EXPECT_EQ(reader.GetIDMapCount(KWZ_IDMAP_CHARSHAPE), 2u);
    EXPECT_EQ(reader.GetID(KWZ_IDMAP_CHARSHAPE, 0), tall);
    // Reading must not merge equal records as collecting does. Both file positions stay valid and
    // lead to one shape, otherwise later positions in the file would shift.
    EXPECT_EQ(reader.GetID(KWZ_IDMAP_CHARSHAPE, 1), tall);
    EXPECT_EQ(reader.GetID(KWZ_IDMAP_CHARSHAPE, 2), 0u);
}

TEST_F(ShapeMapperTest, ReadingMakesNothingUpAndGivesItsReferencesBack)
{
    const auto tall = static_cast<uint32_t>(NewCharShape(2400));
    // Taken after the shape's own reference and before any mapper sees it, so the checks below
    // count just what the mappers add.
    const int32_t before = CharShapeRefs(tall);
    mapper.AddID(KWZ_IDMAP_CHARSHAPE, tall);
    XmlTestDocT<CPlvXMLBlock> written;
    mapper._SerializeTables(written.block);
    std::string xml = written.Out();
    // A drawing list that claims far more records than it holds, and a font class
    // whose count is 0.
    xml.insert(xml.find("</m:root>"), "<m:drawdefs m:count=\"65535\"><m:presentShape/></m:drawdefs>");
    const std::string minor = "m:lang=\"minor\" m:count=\"1\"";
    ASSERT_NE(xml.find(minor), std::string::npos) << xml;
    // Changes the attribute only; the font records of that class remain in the text.
    xml.replace(xml.find(minor), minor.size(), "m:lang=\"minor\" m:count=\"0\"");
    {
        // The scope ends the reader before the last check, which expects its one reference to be
        // returned.
        CPlvFileShapeMapper reader;
        XmlTestDocT<CPlvXMLBlock> read(xml.c_str());
        reader._SerializeTables(read.block);
        // The claimed 65535 shrinks to the one record found, in the count as well as in the table.
        EXPECT_EQ(reader.GetIDMapCount(KWZ_IDMAP_DRAWSHAPE), 1u);
        EXPECT_EQ(reader._GetTable(KWZ_IDMAP_DRAWSHAPE)._GetCount(), 1);
        EXPECT_EQ(reader.GetID(KWZ_IDMAP_DRAWSHAPE, 2), 0u);
        EXPECT_EQ(reader.GetIDMapCount(KWZ_IDMAP_FONT_MINOR), 0u);
        EXPECT_EQ(reader._GetTable(KWZ_IDMAP_FONT_MINOR)._GetCount(), 0);
        EXPECT_EQ(reader.GetID(KWZ_IDMAP_CHARSHAPE, 0), tall);
        EXPECT_EQ(CharShapeRefs(tall), before + 1);
    }
    EXPECT_EQ(CharShapeRefs(tall), before);
}

TEST_F(ShapeMapperTest, CompoundFormCarriesCountsAndTables)
{
    const auto tall = static_cast<uint32_t>(NewCharShape(2400));
    const auto tabs = static_cast<uint32_t>(ParaShapeEnv::NewTabDef(720));
    const auto bullet = static_cast<uint32_t>(ParaShapeEnv::NewBullet(L'*'));
    // One paragraph shape that refers to a tab definition and a bullet, so adding it fills three
    // tables.
    CPlvParaShape tabbed;
    tabbed._SetTabDefID(tabs);
    tabbed._SetHeadingType(KWZ_HEADING_BULLET);
    tabbed._SetBulletID(bullet);
    const auto paragraph = static_cast<uint32_t>(GetPlvParaShapeTbl()->_New(tabbed));
    mapper.AddID(KWZ_IDMAP_CHARSHAPE, tall);
    mapper.AddID(KWZ_IDMAP_PARASHAPE, paragraph);
    // The counts are archived as they stand, so they must be refreshed before writing. The reader
    // needs them first, in the same order as written, to know how many records follow.
    mapper._UpdateIDMapCounts();
    const Bytes bytes = Written([&](CPlvDataBlock& block) {
        mapper._ArchiveIDMapCounts(block);
        mapper._ArchiveTables(block);
    });

    CPlvFileShapeMapper reader;
    {
        Reading read(bytes);
        reader._ArchiveIDMapCounts(read.block);
        reader._ArchiveTables(read.block);
    }
    for (uint32_t kind : {KWZ_IDMAP_CHARSHAPE, KWZ_IDMAP_TABDEF, KWZ_IDMAP_BULLET, KWZ_IDMAP_PARASHAPE}) {
        EXPECT_EQ(reader.GetIDMapCount(kind), mapper.GetIDMapCount(kind)) << kind;
        // Goes from id to file id in the writer and back in the reader, which holds for kinds
        // numbered from 0 and from 1 alike.
        for (uint32_t id : Ids(mapper, kind))
            EXPECT_EQ(reader.GetID(kind, mapper.GetIndex(kind, id)), id) << kind << " id " << id;
    }
}

TEST_F(ShapeMapperTest, CompoundCountsBeyondTheirRecordsFailTheLoad)
{
    mapper.SetIDMapCount(KWZ_IDMAP_CHARSHAPE, 60000);
    // A negative count survives writing but is read back as 0.
    mapper.SetIDMapCount(KWZ_IDMAP_THEMECOLOR, static_cast<uint32_t>(-5));
    // Writes the counts without tables, so the 60000 promised records have no data behind them.
    const Bytes bytes = Written([&](CPlvDataBlock& block) { mapper._ArchiveIDMapCounts(block); });
    CPlvFileShapeMapper reader;
    Reading read(bytes);
    CPlvDataBlock& block = read.block;
    reader._ArchiveIDMapCounts(block);
    EXPECT_EQ(reader.GetIDMapCount(KWZ_IDMAP_THEMECOLOR), 0u);
    EXPECT_EQ(reader.GetIDMapCount(KWZ_IDMAP_CHARSHAPE), 60000u);
    // The error surfaces as a thrown uint32_t in this mode. It is switched off again because the
    // setting outlasts this test.
    KwzSetThrowMode(true);
    EXPECT_THROW(reader._ArchiveTables(block), uint32_t);
    KwzSetThrowMode(false);
    EXPECT_LT(reader._GetTable(KWZ_IDMAP_CHARSHAPE)._GetCount(), 60000);
}
