// Textures: the picture reference through every way it is set, and the tile offsets and
// picture id read from outside text.
#include <gtest/gtest.h>

#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

// Follows one picture entry's count from 2 down to 0 to show that re-initialising a texture drops
// the reference it held.
TEST_F(RecordTest, TextureInitReleasesItsPicture)
{
    const uint32_t payload = binData.NewPayload();
    const int32_t picture = GetPresentPictureTbl()->_New(SamplePicture(payload, 0));
    binData.ReleaseData(payload);
    CPresentTexture texture = SampleTexture(static_cast<uint32_t>(picture));
    // One reference is the test's own from _New, the other belongs to the texture. After the _Dec
    // below, only the texture keeps the entry alive.
    EXPECT_EQ(GetPresentPictureTbl()->_Get(picture)->m_nRefCnt, 2);
    GetPresentPictureTbl()->_Dec(picture);
    texture._Init(1);
    // The entry can still be read at count 0, because releasing it leaves its slot in the table.
    EXPECT_EQ(GetPresentPictureTbl()->_Get(picture)->m_nRefCnt, 0);
    EXPECT_EQ(static_cast<uint32_t>(texture.m_picture), 0u);
    EXPECT_EQ(texture.GetRotateWithShape(), 1);
    EXPECT_EQ(texture.GetScaleX(), 1000);
    EXPECT_EQ(binData.Held(), 0u) << "the picture entry gave its image back";
}

TEST_F(RecordTest, TextureXmlValues)
{
    CPresentTexture plain = SampleTexture(0);
    CPresentTexture read;
    EXPECT_NE(XmlRoundTrip(plain, read, &mapper).find(R"(m:pictureID="none")"), std::string::npos);

    struct Row {
        const char* name;
        const char* attributes;
        int32_t offsetX;
    };
    // 12.5 mm is expected as 12.5 / 25.4 * 7200 = 3543.3, without the fraction. A number without a
    // unit gives 0, while a missing attribute leaves the field as it was.
    const Row rows[] = {
        {"millimetres", R"(m:offsetX="12.5mm")", 3543},
        {"no unit", R"(m:offsetX="12")", 0},
        {"absent", R"(m:scaleX="50%")", 77},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string xml = std::string(R"(<m:root><m:presentTexture m:pictureID="NONE"><m:textureTile )") +
                                row.attributes + "/></m:presentTexture></m:root>";
        XmlTestDoc doc(xml.c_str());
        CPresentTexture texture;
        // A preset other than 0 tells an untouched field from one set to 0.
        texture.m_fields.offsetX = 77;
        texture._SerializePLVX(doc.block, 0);
        EXPECT_EQ(texture.GetOffsetX(), row.offsetX);
        EXPECT_EQ(static_cast<uint32_t>(texture.m_picture), 0u);
    }
}

}  // namespace
