// 3D formats: fallbacks of the surface names, the reserved record, and the bottom bevel
// carried by the XML element when present and kept when absent.
#include <gtest/gtest.h>

#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

TEST_F(RecordTest, SurfaceNamesFallBack)
{
    XmlTestDoc doc(R"(<m:root><m:present3D><m:present3DFormat m:surfaceMaterial="Velvet"
        m:surfaceAngle="45.5%"/></m:present3D></m:root>)");
    // Starts from a filled sample, so that values the element leaves alone can be told from those
    // it resets.
    CPresent3DFormat format = Sample3D(0);
    format._SerializePLVX(doc.block, 0);
    // The unknown name "Velvet" and the absent lighting fall back to 11 and 15, the same values
    // the reserved record has. The angle is kept in tenths of a percent: 45.5% becomes 455.
    EXPECT_EQ(format.GetSurfaceMaterial(), 11);
    EXPECT_EQ(format.GetSurfaceLighting(), 15);
    EXPECT_EQ(format.GetSurfaceAngle(), 455);
    EXPECT_EQ(format.GetBevelBottomType(), 5) << "no bottom bevel attributes: kept";
    EXPECT_EQ(format.GetBevelBottomWidth(), 1800);
    EXPECT_EQ(format.GetDepthColor(), 0u) << "no m:depthColor element";
}

TEST_F(RecordTest, ReservedFormatAndDistinctRecords)
{
    CPresent3DFormat reserved;
    reserved._Init(1);
    EXPECT_EQ(reserved.GetDepthColor(), 0x05FF000000000003u);
    EXPECT_EQ(reserved.GetContourColor(), 0x05FF000000000000u);
    EXPECT_EQ(reserved.GetSurfaceMaterial(), 11);
    EXPECT_EQ(reserved.GetSurfaceLighting(), 15);
    // A copy differing in one field must count as another record and be stored under an id of its
    // own, past the reserved 1.
    CPresent3DFormat far = reserved;
    far.m_fields.objectDistance = 1;
    EXPECT_FALSE(far._IsEqual(reserved));
    const int32_t id = GetPresent3DFormatTbl()->_New(far);
    EXPECT_GE(id, 2);
    GetPresent3DFormatTbl()->_Dec(id);
}

}  // namespace
