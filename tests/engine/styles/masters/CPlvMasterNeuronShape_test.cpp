// The shape part of a topic master: counted shape ids, shape sets, record 61 and
// "m:topicShape".
#include "engine/styles/masters/CPlvMasterNeuronShape.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/files/IKwzShapeMapperCtx.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/text/support/OffsetIdMapper.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// Drawing-shape file ids are the memory ids plus 100.
uint32_t ShapeOffset(uint32_t kind)
{
    return kind == KWZ_IDMAP_DRAWSHAPE ? 100 : 0;
}

// The set holds the fill item alone, so a call that takes it can change only the fill and has to
// carry the other shape values over from the entry it starts with.
CKwzParameterSet FillSet(uint8_t fill)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SHAPE), false);
    set.SetInt(kShapeFillItem, 2, fill);
    return set;
}

}  // namespace

// Each id the master holds counts as one reference in the shape table. The counts are followed
// through setting, copying, clearing and destruction, since a lost or doubled reference shows only
// there.
TEST(CPlvMasterNeuronShape, IdsMoveTheirReferences)
{
    ScopedPresentEngine present;
    // Find leaves one reference with the caller, so the counts below are one higher than the
    // number of ids held.
    const uint32_t red = present.table.Find(ShapeValue{PRESENT_FILL_SOLID, 25, PRESENT_FILL_HATCH, 0});
    {
        // The inner block ends the life of both masters before the last count is read.
        CPlvMasterNeuronShape shape;
        EXPECT_EQ(shape._GetNeuronShapeID(), 1u);
        EXPECT_EQ(shape._GetFiberShapeID(), 1u);
        shape._SetNeuronShapeID(red);
        shape._SetFiberShapeID(red);
        // One from Find plus the neuron and fiber ids makes 3. The copy then adds its own two,
        // which makes 5.
        EXPECT_EQ(present.table.refs[red], 3);
        EXPECT_EQ(shape._GetNeuronShape(), present.table.GetShape(red));

        CPlvMasterNeuronShape copy;
        copy._Copy(shape);
        EXPECT_EQ(present.table.refs[red], 5);
        // Id 0 stands for no shape: it releases the old entry, from 5 to 4, and takes nothing in
        // its place.
        copy._SetFiberShapeID(0);
        EXPECT_EQ(present.table.refs[red], 4);
        // Clearing goes back to the default entry 1, not to 0, and releases the one reference the
        // copy still had.
        copy._Clear();
        EXPECT_EQ(copy._GetNeuronShapeID(), 1u);
        EXPECT_EQ(copy._GetFiberShapeID(), 1u);
        EXPECT_EQ(present.table.refs[red], 3);
    }
    // Destruction gives the last references back.
    EXPECT_EQ(present.table.refs[red], 1);
}

TEST(CPlvMasterNeuronShape, ShapeSetsKeepOrShareIds)
{
    ScopedPresentEngine present;
    CPlvMasterNeuronShape shape;

    CKwzParameterSet out(KwzCreateParameterSet(PLVSET_SHAPE), false);
    ASSERT_TRUE(shape._GetNeuronShapeSet(out));
    EXPECT_EQ(out.GetInt(kShapeFillItem), PRESENT_FILL_SOLID);

    // A set that changes nothing keeps the id.
    CKwzParameterSet same = FillSet(PRESENT_FILL_SOLID);
    // The default entry is already solid, so the set matches it and no new entry is made.
    ASSERT_TRUE(shape._SetNeuronShapeSet(same));
    EXPECT_EQ(shape._GetNeuronShapeID(), 1u);

    // A change gives a new shared entry, and the same change elsewhere shares it.
    CKwzParameterSet hatch = FillSet(PRESENT_FILL_HATCH);
    ASSERT_TRUE(shape._SetNeuronShapeSet(hatch));
    const uint32_t hatched = shape._GetNeuronShapeID();
    EXPECT_GT(hatched, 1u);
    EXPECT_EQ(present.table.Value(hatched).fill, PRESENT_FILL_HATCH);
    ASSERT_TRUE(shape._SetFiberShapeSet(hatch));
    EXPECT_EQ(shape._GetFiberShapeID(), hatched);
    // Both references belong to the two ids. The set calls leave no extra one behind, unlike Find
    // in the test above.
    EXPECT_EQ(present.table.refs[hatched], 2);

    // Moving on releases the old entry.
    CKwzParameterSet none = FillSet(PRESENT_FILL_NONE);
    ASSERT_TRUE(shape._SetNeuronShapeSet(none));
    EXPECT_NE(shape._GetNeuronShapeID(), hatched);
    // The neuron id has moved on and the fiber id still holds the entry, so 2 becomes 1.
    EXPECT_EQ(present.table.refs[hatched], 1);
    // The calls above open contexts on the drawing library, and each has to be closed again by the
    // time they return.
    EXPECT_EQ(present.openCtxs, 0);
}

TEST(CPlvMasterNeuronShape, SetsNeedTheDrawingLibrary)
{
    // No ScopedPresentEngine is installed here, so both calls must report failure and leave the
    // default id alone.
    CPlvMasterNeuronShape shape;
    CKwzParameterSet set = FillSet(PRESENT_FILL_HATCH);
    EXPECT_FALSE(shape._GetNeuronShapeSet(set));
    EXPECT_FALSE(shape._SetNeuronShapeSet(set));
    EXPECT_EQ(shape._GetNeuronShapeID(), 1u);
}

TEST(CPlvMasterNeuronShape, StoredFormsMapIdsAndWriteNoShapeAsNone)
{
    ScopedPresentEngine present;
    const uint32_t hatched = present.table.Find(ShapeValue{PRESENT_FILL_SOLID, 25, PRESENT_FILL_HATCH, 0});
    OffsetIdMapper mapper(ShapeOffset);
    CPlvMasterNeuronShape shape;
    // One id is none and the other is real, so both stored forms have to tell the two cases apart.
    shape._SetNeuronShapeID(0);
    shape._SetFiberShapeID(hatched);

    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
        // The block needs the mapper before _Serialize runs, because the ids are translated while
        // they are written.
        block.SetShapeMapperCtx(&mapper);
        EXPECT_TRUE(shape._Serialize(block));
    });
    BlockReader reader(bytes);
    reader->SetShapeMapperCtx(&mapper);
    CPlvMasterNeuronShape read;
    ASSERT_TRUE(read._Serialize(*reader));
    EXPECT_EQ(read._GetNeuronShapeID(), 0u);
    EXPECT_EQ(read._GetFiberShapeID(), hatched);
    // No shape is stored as four 0xFF bytes and does not go through the mapper, which would have
    // turned 0 into 100.
    const std::vector<uint8_t> none = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), none.begin(), none.end()), bytes.end());

    XmlTestDoc out;
    out.block.SetShapeMapperCtx(&mapper);
    shape._SerializePLVX(out.block);
    const std::string xml = out.Out();
    EXPECT_NE(xml.find("m:topicShapeID=\"none\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("m:fiberShapeID=\"" + std::to_string(hatched + 100) + "\""), std::string::npos) << xml;
    XmlTestDoc in(xml.c_str());
    in.block.SetShapeMapperCtx(&mapper);
    CPlvMasterNeuronShape back;
    back._SerializePLVX(in.block);
    EXPECT_EQ(back._GetNeuronShapeID(), 0u);
    EXPECT_EQ(back._GetFiberShapeID(), hatched);

    // Without a mapper the element carries no ids and reading keeps them.
    XmlTestDoc bare;
    shape._SerializePLVX(bare.block);
    EXPECT_EQ(bare.Out().find("ShapeID"), std::string::npos);
    // This text does hold ids, but the block has no mapper to translate them. The master keeps its
    // default 1 and does not take over "none" or a file id.
    XmlTestDoc bareIn(xml.c_str());
    CPlvMasterNeuronShape kept;
    kept._SerializePLVX(bareIn.block);
    EXPECT_EQ(kept._GetNeuronShapeID(), 1u);
}
