// Bullet shapes: the engine default, parameter sets and both record forms.
#include <gtest/gtest.h>

#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/text/numbering/CPlvBulletShape.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/CharShapeFixtures.h"
#include "tests/engine/text/support/OffsetIdMapper.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// Members are built in order, so the environment exists before the table is fetched and filled.
// The destructor body empties the table while the environment is still alive.
struct BulletShapes : ::testing::Test {
    CharShapeEnv env;
    CKwzShapeTbl<CPlvBulletShape>& table = *GetPlvBulletShapeTbl();
    BulletShapes() { table._Init(); }
    ~BulletShapes() override { table._Exit(); }

    static CPlvBulletShape Sample()
    {
        CPlvBulletShape b;
        b._SetBulletChar(0x2013);
        CPlvCharShape shape;
        shape._Init(0);
        shape._SetHeight(1600);
        // The heading does not depend on the local shape after this call: it refers to the
        // character shape by id, so the bullet can be returned once the local is gone.
        b._GetShape()->_SetCharShape(&shape);
        b._GetShape()->_SetWidthAdjust(250);
        b._GetShape()->_SetAlignment(2);
        return b;
    }
};

TEST_F(BulletShapes, EntryZeroIsABlackCircle)
{
    const CPlvBulletShape* zero = table._Get(0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->_GetBulletChar(), static_cast<wchar_t>(0x25CF));
    EXPECT_FALSE(zero->_HasImage());
    // The default bullet has no character shape of its own, which is expressed by the invalid id
    // and not by id 0.
    EXPECT_EQ(zero->_GetShape()->_GetCharShapeID(), CPlvCharShapeID::kInvalid);
    EXPECT_EQ(zero->_GetShape()->_GetAutoIndent(), 1u);
}

TEST_F(BulletShapes, EqualityIgnoresNothingButTheImageFlag)
{
    CPlvBulletShape a = Sample();
    CPlvBulletShape b = Sample();
    EXPECT_TRUE(a == b);
    b._GetShape()->_SetTextOffset(10);
    EXPECT_FALSE(a == b);
    // Copying a over b removes the text offset difference, so the next comparison depends on the
    // bullet character alone.
    EXPECT_TRUE(b._Assign(a));
    b._SetBulletChar(L'*');
    EXPECT_FALSE(a == b);
    // Entry 0 is the default, so a different shape must get a higher id. Adding an equal shape
    // again returns the id already given instead of a second entry.
    const int32_t id = table._New(a);
    EXPECT_GT(id, 0);
    EXPECT_EQ(table._New(Sample()), id);
}

TEST_F(BulletShapes, ParameterSetKeepsTheImageFlagAndRefusesControlCharacters)
{
    CPlvBulletShape s = Sample();
    CKwzParameterSet set(PlvCreateParameterSetInline(1), false);
    ASSERT_TRUE(s._GetParameterSet(set));
    EXPECT_EQ(set.GetUInt(PLV_BSP_CHAR), 0x2013u);
    EXPECT_EQ(set.GetUInt(PLV_BSP_HAS_IMAGE), 0u);
    EXPECT_EQ(set.GetUInt(PLV_BSP_HEADING), 1u);
    // The heading's items follow each other from PLV_BSP_HEADING on; the one at offset 2 is the
    // width adjustment set in Sample.
    EXPECT_EQ(set.GetInt(PLV_BSP_HEADING + 2), 250);

    CPlvBulletShape back;
    ASSERT_TRUE(back._SetParameterSet(set));
    EXPECT_TRUE(back == s);

    // Character 9 is a control character. The set as a whole is still accepted, but back keeps the
    // 0x2013 it already had, and the image flag in the set is ignored too.
    set.SetUInt(PLV_BSP_CHAR, KWZ_PARAM_UINT16, 9);
    set.SetUInt(PLV_BSP_HAS_IMAGE, KWZ_PARAM_UINT8, 1);
    ASSERT_TRUE(back._SetParameterSet(set));
    EXPECT_EQ(back._GetBulletChar(), static_cast<wchar_t>(0x2013));
    EXPECT_FALSE(back._HasImage());

    CKwzParameterSet filled(PlvCreateParameterSetInline(1), false);
    ASSERT_TRUE(back._FillParameterSet(filled.GetInterface()));
    EXPECT_EQ(filled.GetUInt(PLV_BSP_CHAR), 0x2013u);
}

TEST_F(BulletShapes, RecordRoundTrips)
{
    CPlvBulletShape s = Sample();
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(s._Serialize(block)); });
    // A record header of 4 bytes, 12 bytes of heading fields and 8 bytes for the rest of the
    // bullet make 24. The first byte of the header holds the tag.
    ASSERT_EQ(bytes.size(), 4u + 12u + 8u);
    EXPECT_EQ(bytes[0], PLV_TAG_BULLET);
    BlockReader reader(bytes);
    CPlvBulletShape back;
    ASSERT_TRUE(back._Serialize(*reader));
    EXPECT_TRUE(back == s);
    EXPECT_EQ(back._GetShape()->_GetCharShapeID(), s._GetShape()->_GetCharShapeID());

    // The self-contained form carries the character shape itself.
    const Bytes contained = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(s._SerializeWithShapes(block)); });
    BlockReader containedReader(contained);
    CPlvBulletShape copy;
    // The form written by _SerializeWithShapes must be read by the same method. The height of 1600
    // shows that the character shape travelled with the bullet.
    ASSERT_TRUE(copy._SerializeWithShapes(*containedReader));
    EXPECT_EQ(copy._GetBulletChar(), s._GetBulletChar());
    ASSERT_NE(copy._GetShape()->_GetCharShape(), nullptr);
    EXPECT_EQ(copy._GetShape()->_GetCharShape()->_GetHeight(), 1600u);

    // A heading without a character shape stores all ones and takes no reference.
    CPlvBulletShape plain;
    const Bytes none = WrittenBlock([&](CKwzDataBlock& block) { plain._Serialize(block); });
    uint32_t id = 0;
    // The character shape id is the last 4 of the 12 heading bytes, so it starts at 4 + 8 = 12.
    std::memcpy(&id, none.data() + 4 + 8, sizeof id);
    EXPECT_EQ(id, 0xFFFFFFFFu);
    BlockReader noneReader(none);
    // back still refers to a character shape from the earlier read; reading the all-ones id has to
    // replace that with none.
    ASSERT_TRUE(back._Serialize(*noneReader));
    EXPECT_EQ(back._GetShape()->_GetCharShape(), nullptr);
}

TEST_F(BulletShapes, WrongTagIsRefused)
{
    // The record is well formed but carries the tag of a numbering, so the refusal depends on the
    // tag. The target must come out unchanged, not half read.
    const Bytes bytes = WrittenBlock([](CKwzDataBlock& block) {
        block.BeginRecord(PLV_TAG_NUMBERING);
        block << 1u;
        block.EndRecord();
    });
    CPlvBulletShape s = Sample();
    BlockReader reader(bytes);
    EXPECT_FALSE(s._Serialize(*reader));
    EXPECT_TRUE(s == Sample());
}

TEST_F(BulletShapes, XmlRoundTripKeepsEveryFieldOfTheRecord)
{
    // Character shape ids are written plus 300 and other kinds unchanged. The same mapper has to
    // be set for writing and for reading, or the ids would not match again.
    OffsetIdMapper mapper([](uint32_t kind) { return kind == KWZ_IDMAP_CHARSHAPE ? 300u : 0u; });
    // The has-image flag can only come from a stored form.
    XmlTestDoc image("<m:bullet m:hasImage=\"-5\" />");
    CPlvBulletShape withImage = Sample();
    withImage._SerializePLVX(image.block, 0);
    ASSERT_TRUE(withImage._HasImage());
    CPlvBulletShape control;
    // The setter takes a control character that a parameter set would refuse, so the XML form has
    // to carry one. It is written as a decimal number, here 31, not as a raw character.
    control._SetBulletChar(0x1F);
    control._GetShape()->_SetTextOffsetType(1);
    control._GetShape()->_SetTextOffset(-32768);
    control._GetShape()->_SetAutoIndent(0);
    CPlvBulletShape wide;
    wide._SetBulletChar(static_cast<wchar_t>(0x1F600));
    wide._GetShape()->_SetUseInstWidth(1);

    for (const CPlvBulletShape& bullet : {Sample(), withImage, control, wide, CPlvBulletShape()}) {
        XmlTestDoc xml;
        xml.block.SetShapeMapperCtx(&mapper);
        // The loop variable is const, while _SerializePLVX both reads and writes its object, so a
        // copy is serialized. The 2 passed here appears as m:id.
        CPlvBulletShape(bullet)._SerializePLVX(xml.block, 2);
        const std::string text = xml.Out();
        EXPECT_NE(
            text.find("<m:bullet m:id=\"2\" m:char=\"" + std::to_string(uint32_t(bullet._GetBulletChar())) + "\""),
            std::string::npos)
            << text;
        XmlTestDoc in(text.c_str());
        in.block.SetShapeMapperCtx(&mapper);
        ASSERT_TRUE(in.Enter(L"m:bullet"));
        // Starting from Sample instead of a blank shape means that a field which reading leaves
        // out keeps Sample's value and makes the comparison fail for the differing shapes.
        CPlvBulletShape back = Sample();
        back._SerializePLVX(in.block, 0);
        EXPECT_TRUE(back == bullet) << text;
        // The record forms agree byte for byte, so the has-image flag came back too.
        EXPECT_EQ(WrittenBlock([&](CKwzDataBlock& block) { back._Serialize(block); }),
                  WrittenBlock([&](CKwzDataBlock& block) { CPlvBulletShape(bullet)._Serialize(block); }))
            << text;
    }
    XmlTestDoc xml;
    xml.block.SetShapeMapperCtx(&mapper);
    CPlvBulletShape sample = Sample();
    sample._SerializePLVX(xml.block, 1);
    // The attribute must hold the mapped id, not the table's own one; the round trip alone would
    // also succeed if both directions skipped the mapper.
    EXPECT_NE(xml.Out().find("m:charShape=\"" + std::to_string(sample._GetShape()->_GetCharShapeID() + 300) + "\""),
              std::string::npos)
        << xml.Out();
}

}  // namespace
