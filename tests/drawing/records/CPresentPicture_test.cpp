// Pictures: every holder owns its image id, equality asks the manager whether two ids
// show one image, and the self-contained form carries the image within this program.
#include <gtest/gtest.h>

#include "params/PlvHostIds.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

TEST_F(RecordTest, PictureCopiesHoldTheirOwnIds)
{
    const uint32_t payload = binData.NewPayload();
    {
        CPresentPicture a = SamplePicture(payload, 0);
        CPresentPicture b = a;
        EXPECT_NE(a.GetBinDataID(), b.GetBinDataID());
        EXPECT_TRUE(a._IsEqual(b)) << "the manager finds the same image";
        const int32_t id = GetPresentPictureTbl()->_New(a);
        // b has another image id than a, so the same entry can be found only by asking the manager
        // about the image. Two _New calls need two _Dec calls, even for one entry.
        EXPECT_EQ(GetPresentPictureTbl()->_New(b), id);
        GetPresentPictureTbl()->_Dec(id);
        GetPresentPictureTbl()->_Dec(id);

        CPresentPictureCtx ctx(a);
        // The context made its own id when it copied a, so it differs from the id in b although
        // both show one image. For the same reason the merge below marks the image mixed.
        EXPECT_FALSE(ctx._IsMatch(b)) << "contexts compare the ids themselves";
        ctx._Merge(b);
        EXPECT_EQ(ctx._GetState(CPresentPictureCtx::kBinData), PRESENT_STATE_MIXED);

        // Without a host manager the image cannot be written to a parameter set.
        IKwzParameterSet* set = KwzCreateParameterSet(PLVSET_SHAPE_PICTURE);
        PresentSetRecordHost(nullptr);
        // This picture has image id 0, so the temporary has nothing to give back while no host is
        // set. The host returns right after, as the pictures still alive in the block need the
        // manager to release their ids.
        EXPECT_FALSE(CPresentPictureCtx(SamplePicture(0, 0))._GetParameterSet(set));
        PresentSetRecordHost(&host);
        EXPECT_TRUE(ctx._GetParameterSet(set));
        set->Release();
    }
    binData.ReleaseData(payload);
    EXPECT_EQ(binData.Held(), 0u);
    // Held shows that no id leaked; badReleases shows that none was given back wrongly.
    EXPECT_EQ(binData.badReleases, 0);
}

TEST_F(RecordTest, PictureXmlValues)
{
    CPresentPicture written = SamplePicture(0, 0);
    CPresentPicture read;
    const std::string text = XmlRoundTrip(written, read, &mapper);
    EXPECT_NE(text.find(R"(m:brightness="-12.500%")"), std::string::npos) << text;
    EXPECT_EQ(read.GetBrightness(), -125);

    XmlTestDoc doc(R"(<m:root><m:presentPicture m:binDataid="0" m:recolor="Sepia"/></m:root>)");
    doc.block.SetShapeMapperCtx(&mapper);
    CPresentPicture zero;
    zero._SerializePLVX(doc.block, 0);
    EXPECT_EQ(zero.GetBinDataID(), 0u);
    EXPECT_EQ(zero.GetRecolor(), 2);
}

TEST_F(RecordTest, SelfContainedPictureKeepsItsImage)
{
    const uint32_t payload = binData.NewPayload();
    {
        CPresentPicture written = SamplePicture(payload, 0);
        const Bytes bytes = WrittenBlock([&](CKwzDataBlock& b) { EXPECT_TRUE(written._SerializeFull(b)); });
        // Marker 0 and the id, then the fields: every byte written is a value.
        ASSERT_EQ(bytes.size(), 4u + 1 + 4 + 1 + 8 + 6);
        EXPECT_EQ(bytes[4], 0);
        CPresentPicture read;
        ReadRecord(bytes, nullptr, [&](CKwzDataBlock& b) { EXPECT_TRUE(read._SerializeFull(b)); });
        EXPECT_NE(read.GetBinDataID(), 0u);
        EXPECT_TRUE(read._IsEqual(written));

        // A marker-1 record: its value and identifier are consumed, no image results.
        Bytes exported = bytes;
        exported[4] = 1;
        // Offset 9 is just past the header, marker and 4-byte value (4 + 1 + 4), which is where a
        // marker-1 record carries its 16-byte identifier.
        exported.insert(exported.begin() + 9, 16, uint8_t{0xAB});
        const uint32_t header = static_cast<uint32_t>(exported[0]) | static_cast<uint32_t>(exported[1]) << 8 |
                                static_cast<uint32_t>(exported[2]) << 16 | static_cast<uint32_t>(exported[3]) << 24;
        // The upper 12 bits of the little-endian header hold the record size and the lower 20 stay
        // as they are. The size must grow by the 16 inserted bytes, or the reader would take the
        // record to end too early.
        const uint32_t grown = (header & 0xFFFFF) | ((header >> 20) + 16) << 20;
        for (int i = 0; i < 4; ++i)
            exported[static_cast<size_t>(i)] = static_cast<uint8_t>(grown >> (8 * i));
        // The target starts with an image, so id 0 afterwards shows that reading dropped the old
        // one. Brightness -125 shows that the fields behind the identifier were read from the
        // right place.
        CPresentPicture imported = SamplePicture(payload, 0);
        ReadRecord(exported, nullptr, [&](CKwzDataBlock& b) { EXPECT_TRUE(imported._SerializeFull(b)); });
        EXPECT_EQ(imported.GetBinDataID(), 0u);
        EXPECT_EQ(imported.GetBrightness(), -125);
    }
    binData.ReleaseData(payload);
    EXPECT_EQ(binData.Held(), 0u);
}

}  // namespace
