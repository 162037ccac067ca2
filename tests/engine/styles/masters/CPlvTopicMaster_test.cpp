// A topic style as one parameter set, its text part's shared shapes and default text,
// the item style of markers, and their records 60 to 62 and XML elements.
#include "engine/styles/masters/CPlvTopicMaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/styles/masters/CPlvTextMarkerMaster.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/text/support/OffsetIdMapper.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// File ids show which kind mapped them: drawing shapes + 100, character shapes + 500,
// paragraph shapes + 900.
uint32_t KindOffset(uint32_t kind)
{
    // The offsets differ by kind, so an id mapped under the wrong kind comes out as a different
    // number and fails the comparison.
    switch (kind) {
        case KWZ_IDMAP_DRAWSHAPE: return 100;
        case KWZ_IDMAP_CHARSHAPE: return 500;
        case KWZ_IDMAP_PARASHAPE: return 900;
        default: return 0;
    }
}

CKwzParameterSet NewSet(uint32_t type)
{
    return CKwzParameterSet(KwzCreateParameterSet(type), false);
}

// A character shape entry of the given height, with the caller's reference.
uint32_t CharShapeOfHeight(int32_t height)
{
    // A temporary master makes the entry through the same call the tests exercise, so a later set
    // of the same height should find this entry again.
    CPlvTopicMaster master;
    CKwzParameterSet set = NewSet(PLVSET_CHAR_SHAPE);
    set.SetInt(PLV_CSP_HEIGHT, KWZ_PARAM_INT32, height);
    EXPECT_TRUE(master._SetCharShapeSet(set));
    const uint32_t id = master._GetTextShape()._GetCharShapeID();
    // Taken while the local master still holds the entry, so that the caller has a reference of
    // its own. Every test that calls this helper gives it back with _Dec at its end.
    GetPlvCharShapeTbl()->_Inc(static_cast<int32_t>(id));
    return id;
}

int32_t CharRefs(uint32_t id)
{
    // The tests compare this count with an earlier reading, because the helper and the masters
    // also hold references to the entry.
    return GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(id))->_GetRefCnt();
}

// The drawing double and the shape tables outlive the masters, which are local to the test bodies
// and so are destroyed first. The mapper acts only on blocks it is set on, which each test does
// for itself.
class TopicMasterTest : public ::testing::Test {
protected:
    ScopedPresentEngine present;
    ParaShapeEnv tables;
    OffsetIdMapper mapper{KindOffset};
};

}  // namespace

TEST_F(TopicMasterTest, WholeSetHoldsOneNestedSetPerPart)
{
    CPlvTopicMaster master;
    CKwzParameterSet set = NewSet(1);
    // A nested set already under an item is emptied and retyped, not duplicated.
    CKwzParameterSet stale;
    // The form item starts with a set of the wrong type that holds an unrelated item 1. Both
    // traces have to be gone after the call.
    ASSERT_TRUE(set.CreateItemSet(PLVTOPICMASTER_FORM, 999, stale));
    stale.SetInt(1, KWZ_PARAM_INT32, 7);
    ASSERT_TRUE(master._GetParameterSet(set));

    const struct {
        uint32_t item;
        uint32_t type;
    } parts[] = {{PLVTOPICMASTER_FORM, PLVSET_TOPIC},
                 {PLVTOPICMASTER_NEURON_SHAPE, PLVSET_SHAPE},
                 {PLVTOPICMASTER_FIBER_SHAPE, PLVSET_SHAPE},
                 {PLVTOPICMASTER_CHAR_SHAPE, PLVSET_CHAR_SHAPE},
                 {PLVTOPICMASTER_PARA_SHAPE, PLVSET_PARA_SHAPE}};
    // One item per part: the form set that was there before has been used again, so the count is 5
    // and not 6.
    EXPECT_EQ(set.GetItemCount(), 5);
    for (const auto& part : parts) {
        CKwzParameterSet nested;
        ASSERT_TRUE(set.GetItemSet(part.item, nested)) << part.item;
        EXPECT_EQ(nested.GetSetID(), part.type) << part.item;
        EXPECT_GT(nested.GetItemCount(), 0) << part.item;
    }
    CKwzParameterSet form;
    set.GetItemSet(PLVTOPICMASTER_FORM, form);
    // Item 1 came from the stale set. Its absence shows that the nested set was emptied before the
    // 17 form items went in.
    EXPECT_FALSE(form.ItemExist(1));
    EXPECT_EQ(form.GetItemCount(), 17);

    // Writing applies only the nested sets present, and in them only the items present.
    CKwzParameterSet change = NewSet(1);
    CKwzParameterSet width;
    // Only the form part is present, and in it only the width.
    ASSERT_TRUE(change.CreateItemSet(PLVTOPICMASTER_FORM, PLVSET_TOPIC, width));
    width.SetInt(PLVTOPIC_ITEM_WIDTH, KWZ_PARAM_INT32, 4321);
    CPlvTopicMaster other;
    ASSERT_TRUE(other._SetParameterSet(change));
    EXPECT_EQ(other._GetNeuronForm()._GetWidth(), 4321);
    // The height, the shape id and the character shape id still have their starting values 1000, 1
    // and 0, so absent items and absent parts are not read as zero or as none.
    EXPECT_EQ(other._GetNeuronForm()._GetHeight(), 1000);
    EXPECT_EQ(other._GetNeuronShape()._GetNeuronShapeID(), 1u);
    EXPECT_EQ(other._GetTextShape()._GetCharShapeID(), 0u);
}

TEST_F(TopicMasterTest, CharacterSetsShareTableEntriesAndMoveReferences)
{
    CPlvTopicMaster master;
    CKwzParameterSet unchanged = NewSet(PLVSET_CHAR_SHAPE);
    // A set without items describes the entry already in use, so the id stays 0.
    ASSERT_TRUE(master._SetCharShapeSet(unchanged));
    EXPECT_EQ(master._GetTextShape()._GetCharShapeID(), 0u);

    const uint32_t tall = CharShapeOfHeight(2400);
    // Read before the master takes the entry. The checks below look at the change, not at the
    // absolute count.
    const int32_t before = CharRefs(tall);
    CKwzParameterSet set = NewSet(PLVSET_CHAR_SHAPE);
    set.SetInt(PLV_CSP_HEIGHT, KWZ_PARAM_INT32, 2400);
    ASSERT_TRUE(master._SetCharShapeSet(set));
    // The set was built separately but describes the same character shape, so the table answers
    // with the existing entry.
    EXPECT_EQ(master._GetTextShape()._GetCharShapeID(), tall);
    EXPECT_EQ(CharRefs(tall), before + 1);

    // A height near 2^31 stops at 4096 points.
    CKwzParameterSet huge = NewSet(PLVSET_CHAR_SHAPE);
    // 0x7FFFFFF0 is 2147483632, far above the limit. Heights are in hundredths of a point, so 4096
    // points are 409600, and the 2400 used above is 24 points.
    huge.SetInt(PLV_CSP_HEIGHT, KWZ_PARAM_INT32, 0x7FFFFFF0);
    ASSERT_TRUE(master._SetCharShapeSet(huge));
    EXPECT_EQ(master._GetTextShape()._GetCharShape()->_GetHeight(), 409600);
    // Moving to the huge entry gives back the reference taken on the tall one.
    EXPECT_EQ(CharRefs(tall), before);

    CKwzParameterSet out = NewSet(PLVSET_CHAR_SHAPE);
    ASSERT_TRUE(master._GetCharShapeSet(out));
    // The set reports the limited height, not the one that was asked for.
    EXPECT_EQ(out.GetInt(PLV_CSP_HEIGHT), 409600);
    GetPlvCharShapeTbl()->_Dec(static_cast<int32_t>(tall));
}

TEST_F(TopicMasterTest, SubtextCopiesAreBounded)
{
    CPlvTopicMaster master;
    EXPECT_FALSE(master._SetSubtext(nullptr));
    ASSERT_TRUE(master._SetSubtext(L"Topic"));
    // The length is the full size of the caller's buffer in characters. Shorter text is filled up
    // with zeros to that length, and text that fills or exceeds it gets no terminator, so a caller
    // cannot count on one.
    const struct {
        const char* name;
        int32_t length;
        std::wstring expected;
    } rows[] = {
        {"padded with terminators", 8, std::wstring(L"Topic\0\0\0", 8)},
        {"exact fit has no terminator", 5, L"Topic"},
        {"cut without a terminator", 3, L"Top"},
    };
    for (const auto& row : rows) {
        // One cell more than the length is allocated and filled with a mark, so a write past the
        // end shows up as a changed last cell.
        std::wstring buffer(static_cast<std::size_t>(row.length) + 1, L'#');
        ASSERT_TRUE(master._GetSubtext(buffer.data(), row.length)) << row.name;
        EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(row.length)), row.expected) << row.name;
        EXPECT_EQ(buffer.back(), L'#') << row.name << ": wrote past the length";
    }
    wchar_t one = L'#';
    // A null buffer and a length of zero or less are refused, and the cell passed along keeps its
    // mark.
    EXPECT_FALSE(master._GetSubtext(nullptr, 4));
    EXPECT_FALSE(master._GetSubtext(&one, 0));
    EXPECT_FALSE(master._GetSubtext(&one, -1));
    EXPECT_EQ(one, L'#');
}

TEST_F(TopicMasterTest, RecordsRoundTripTheWholeMasterThroughTheMapper)
{
    CPlvTopicMaster master;
    const uint32_t tall = CharShapeOfHeight(2400);
    // One value is changed in the form, in the shape part and in the text part, so a part that was
    // skipped or read out of order shows up in the comparison.
    master._GetNeuronForm()._SetWidth(3333);
    master._GetNeuronShape()._SetNeuronShapeID(0);
    master._GetTextShape()._SetCharShapeID(tall);
    master._SetSubtext(L"Main Topic");

    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
        block.SetShapeMapperCtx(&mapper);
        EXPECT_TRUE(master._Serialize(block));
    });
    // The character id went out through the mapper.
    const uint32_t fileId = tall + 500;
    // The id is searched for as its four bytes in memory, so this check expects the record to
    // store numbers in the byte order of the machine running the test.
    const auto* raw = reinterpret_cast<const uint8_t*>(&fileId);
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), raw, raw + 4), bytes.end());

    BlockReader reader(bytes);
    reader->SetShapeMapperCtx(&mapper);
    CPlvTopicMaster read;
    ASSERT_TRUE(read._Serialize(*reader));
    EXPECT_EQ(read._GetNeuronForm()._GetWidth(), 3333);
    EXPECT_EQ(read._GetNeuronShape()._GetNeuronShapeID(), 0u);
    // The file held tall + 500. Getting tall back shows that the mapper was applied on reading as
    // well.
    EXPECT_EQ(read._GetTextShape()._GetCharShapeID(), tall);
    EXPECT_EQ(std::wstring(read._GetTextShape()._GetSubtext()), L"Main Topic");

    // A record cut short changes nothing and fails.
    Bytes cut(bytes.begin(), bytes.end() - 6);
    BlockReader shortReader(cut);
    shortReader->SetShapeMapperCtx(&mapper);
    CPlvTopicMaster partial;
    EXPECT_FALSE(partial._Serialize(*shortReader));
    EXPECT_EQ(partial._GetTextShape()._GetCharShapeID(), 0u);
    EXPECT_TRUE(partial._GetTextShape()._GetSubtext().IsEmpty());
    GetPlvCharShapeTbl()->_Dec(static_cast<int32_t>(tall));
}

TEST_F(TopicMasterTest, XmlTextElementMapsIdsAndKeepsTheSubtext)
{
    CPlvTopicMaster master;
    const uint32_t tall = CharShapeOfHeight(2400);
    master._GetTextShape()._SetCharShapeID(tall);
    // The ampersand has to be escaped in the XML and decoded on the way back.
    master._SetSubtext(L"Sub & Topic");

    XmlTestDoc out;
    out.block.SetShapeMapperCtx(&mapper);
    master._SerializePLVX(out.block);
    const std::string xml = out.Out();
    for (const char* element : {"<m:topicForm", "<m:topicShape", "<m:topicMasterText"})
        EXPECT_NE(xml.find(element), std::string::npos) << element << " in " << xml;
    EXPECT_NE(xml.find("m:charShapeID=\"" + std::to_string(tall + 500) + "\""), std::string::npos) << xml;
    // Paragraph shape 0 is a real entry and is mapped like the others, to 0 + 900. For drawing
    // shapes, 0 means none.
    EXPECT_NE(xml.find("m:paraShapeID=\"900\""), std::string::npos) << xml;

    XmlTestDoc in(xml.c_str());
    in.block.SetShapeMapperCtx(&mapper);
    CPlvTopicMaster read;
    read._SerializePLVX(in.block);
    EXPECT_EQ(read._GetTextShape()._GetCharShapeID(), tall);
    EXPECT_EQ(std::wstring(read._GetTextShape()._GetSubtext()), L"Sub & Topic");

    // Without a mapper no ids are written and reading keeps them; an element without
    // "m:subtext" keeps the text.
    XmlTestDoc bare("<m:root><m:topicMasterText/></m:root>");
    // The target gets values that differ from the starting ones, so keeping them can be told apart
    // from resetting them.
    CPlvTopicMaster kept;
    kept._SetSubtext(L"kept");
    kept._GetTextShape()._SetCharShapeID(tall);
    kept._SerializePLVX(bare.block);
    EXPECT_EQ(kept._GetTextShape()._GetCharShapeID(), tall);
    EXPECT_EQ(std::wstring(kept._GetTextShape()._GetSubtext()), L"kept");
    GetPlvCharShapeTbl()->_Dec(static_cast<int32_t>(tall));
}

TEST_F(TopicMasterTest, MarkerMasterIsOneRecordAndTwoElements)
{
    const uint32_t hatched = present.table.Find(ShapeValue{PRESENT_FILL_SOLID, 25, PRESENT_FILL_HATCH, 0});
    CPlvTextMarkerMaster marker;
    // A new marker starts with the default drawing shape 1, as the shape part of a topic master
    // does.
    EXPECT_EQ(marker._GetTextmarkerShapeID(), 1u);
    marker._SetTextmarkerShapeID(hatched);
    marker._GetTextShape()._SetSubtext(L"tag");
    // One reference from Find and one from the marker.
    EXPECT_EQ(present.table.refs[hatched], 2);

    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
        block.SetShapeMapperCtx(&mapper);
        EXPECT_TRUE(marker._Serialize(block));
    });
    BlockReader reader(bytes);
    reader->SetShapeMapperCtx(&mapper);
    // The marker's shape id and its text part share record 61, so there is no second record to
    // find after the read.
    EXPECT_EQ(reader->PeekRecord(), 61u);
    CPlvTextMarkerMaster read;
    ASSERT_TRUE(read._Serialize(*reader));
    EXPECT_EQ(read._GetTextmarkerShapeID(), hatched);
    EXPECT_EQ(std::wstring(read._GetTextShape()._GetSubtext()), L"tag");
    // PeekRecord answers 0 once no record is left.
    EXPECT_EQ(reader->PeekRecord(), 0u) << "one record only";

    XmlTestDoc out;
    out.block.SetShapeMapperCtx(&mapper);
    marker._SerializePLVX(out.block);
    const std::string xml = out.Out();
    // The marker shape is a drawing shape, so its id is written with the offset 100.
    EXPECT_NE(xml.find("<m:topicMasterShape m:shapeID=\"" + std::to_string(hatched + 100) + "\""), std::string::npos)
        << xml;
    XmlTestDoc in(xml.c_str());
    in.block.SetShapeMapperCtx(&mapper);
    CPlvTextMarkerMaster back;
    back._SerializePLVX(in.block);
    EXPECT_EQ(back._GetTextmarkerShapeID(), hatched);

    // Clearing releases the marker shape and leaves none.
    back._Clear();
    EXPECT_EQ(back._GetTextmarkerShapeID(), 0u);
    // The references left are those of Find, marker and read; back has given up its own.
    EXPECT_EQ(present.table.refs[hatched], 3);
}
