// The attribute cache: objects built once per record and rebuilt when the slot's
// record changed, the unit and colour conversions, diagrams that keep painting after
// their records left the cache, and a figure painted from records.
#include "drawing/facade/PresentAttributeCache.h"

#include <gtest/gtest.h>

#include "drawing/facade/PresentMakeColor.h"
#include "drawing/records/CPresentShape.h"
#include "drawing/type/CmykColor.h"
#include "drawing/type/HslColor.h"
#include "drawing/type/SchemeColor.h"
#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"
#include "tests/drawing/support/DiagramTestSupport.h"

using namespace Present::Drawing;

namespace {

// The record tables' release hook reaches the cache, as the facade engine does.
class CacheTest : public RecordTest {
protected:
    // Passes the release of a table entry on to the cache, so that an object built from the old
    // record does not outlive it there when the slot is filled again.
    class Host : public TestRecordHost {
    public:
        explicit Host(PresentAttributeCache& cache) : m_cache(cache) {}
        void _ReleaseCachedObject(int32_t table, int32_t index) override { m_cache._Release(table, index); }

    private:
        PresentAttributeCache& m_cache;
    };

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RecordTest::SetUp());
        host.manager = &binData;
        // Keeps the host that was in force, so that TearDown can put it back before the base
        // fixture takes its own state down.
        m_previous = PresentSetRecordHost(&host);
    }
    void TearDown() override
    {
        PresentSetRecordHost(m_previous);
        RecordTest::TearDown();
    }

    // A stored shape of a solid fill, a line and a shadow; the caller holds its id.
    uint32_t NewShape(uint32_t fillArgb, int32_t shadowDistance = 3600)
    {
        CPresentFill fill;
        fill._Init(1);
        // The value is kind 0, 0xFF in the byte below and the ARGB colour in the low half; bits 32
        // to 47, the record id, stay 0.
        fill.m_fields.color = 0x00FF000000000000ull | fillArgb;
        CPresentShadow shadow = SampleShadow(0x00FF0000FF000000ull);
        shadow.m_fields.distance = shadowDistance;
        CPresentShape shape;
        shape._Init(1);
        shape.m_fill._New(fill);
        // The line is made from the same fill, so both name one fill record and the cache builds
        // one object for it.
        shape.m_line._New(SampleLine(fill));
        shape.m_shadow._New(shadow);
        return static_cast<uint32_t>(GetPresentShapeTbl()->_New(shape));
    }
    void Release(uint32_t shape) { GetPresentShapeTbl()->_Dec(static_cast<int32_t>(shape)); }

    // Declared before host, which keeps a reference to it: the cache is built first and destroyed
    // last.
    PresentAttributeCache cache;
    Host host{cache};

private:
    IPresentRecordHost* m_previous = nullptr;
};

TEST_F(CacheTest, BuildsOncePerRecordAndAgainAfterTheSlotIsReused)
{
    EXPECT_EQ(cache.GetShape(0), nullptr);
    EXPECT_EQ(cache._GetBuilds(), 0u);
    const uint32_t id = NewShape(0xFF336699);
    Shape* shape = cache.GetShape(id);
    ASSERT_NE(shape, nullptr);
    // The shape, its line, the fill both paint with (its gradient, texture and hatch the
    // type records) and its shadow.
    EXPECT_EQ(cache._GetBuilds(), 7u);
    EXPECT_EQ(cache.GetShape(id), shape);
    EXPECT_EQ(cache._GetBuilds(), 7u);
    ASSERT_NE(shape->GetFill(), nullptr);
    EXPECT_EQ(shape->GetFill()->GetSolidColor()->GetColor(), 0xFF336699u);
    EXPECT_EQ(shape->GetPicture(), nullptr) << "picture id 0";

    // The release runs through Host into the cache. Without that step the next GetShape could
    // return the old colour, because the new record gets the same id.
    Release(id);
    const uint32_t reused = NewShape(0xFF00FF00);
    ASSERT_EQ(reused, id) << "the slot is reused";
    Shape* rebuilt = cache.GetShape(reused);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->GetFill()->GetSolidColor()->GetColor(), 0xFF00FF00u);

    // A record whose cache index no longer names its slot is stale.
    GetPresentShapeTbl()->_Get(static_cast<int32_t>(reused))->m_nCacheIndex = -1;
    const uint64_t builds = cache._GetBuilds();
    cache.GetShape(reused);
    // One build and not seven: only the shape's own record was marked stale, and its parts are
    // still current.
    EXPECT_EQ(cache._GetBuilds(), builds + 1);
    Release(reused);

    const uint32_t size = static_cast<uint32_t>(GetPresentShadowTbl()->GetSize());
    ASSERT_NE(cache.GetShadow(size), nullptr) << "beyond the table: entry 0's content";
    // The object has the content of entry 0 but keeps the index it was asked for.
    EXPECT_EQ(cache.GetShadow(size)->GetIndex(), static_cast<int32_t>(size));
    EXPECT_EQ(cache.GetShadow(0x10000), nullptr) << "no holder can name it";
}

TEST_F(CacheTest, ConvertsUnits)
{
    CPresentLine line;
    line._Init(1);
    // 7200 engine units are one inch, and an inch is 914400 in the built line's units, so the
    // factor is 127.
    line.m_fields.width = 7200;
    const int32_t lineId = GetPresentLineTbl()->_New(line);
    EXPECT_FLOAT_EQ(cache.GetLine(static_cast<uint32_t>(lineId))->GetWidth(), 914400.0f);
    CPresentShadow shadow = SampleShadow(0);
    // Transparency is stored in thousandths and the angle in tenths of a degree: 250 gives 0.25
    // and 450 gives 45.
    shadow.m_fields.transparency = 250;
    shadow.m_fields.angle = 450;
    const int32_t shadowId = GetPresentShadowTbl()->_New(shadow);
    Shadow* built = cache.GetShadow(static_cast<uint32_t>(shadowId));
    EXPECT_FLOAT_EQ(built->GetTransparency(), 0.25f);
    EXPECT_FLOAT_EQ(built->GetAngle(), 45.0f);
    CPresentGradient gradient = SampleGradient(0);
    // With three stops, index 2 is the last that has a colour, and index 3 answers null.
    gradient.m_fields.stopCount = 3;
    const int32_t gradientId = GetPresentGradientTbl()->_New(gradient);
    GradientFill* fill = cache.GetGradientFill(static_cast<uint32_t>(gradientId));
    EXPECT_EQ(fill->GetStopCount(), 3u);
    EXPECT_NE(fill->GetStopColor(2), nullptr);
    EXPECT_EQ(fill->GetStopColor(3), nullptr);
    GetPresentGradientTbl()->_Dec(gradientId);
    GetPresentShadowTbl()->_Dec(shadowId);
    GetPresentLineTbl()->_Dec(lineId);
}

TEST(PresentMakeColor, KindsOfPackedColours)
{
    std::unique_ptr<Present::Type::Color> rgb = _MakeColor(0x0000ABCDFF336699ull);
    EXPECT_EQ(rgb->GetColor(), 0xFF336699u) << "record id and opacity bits not read";
    // The low byte 04 is the index, and 0xFF38 above it is -200 as a signed 16-bit number of
    // hundredths, so the change is -2.0.
    std::unique_ptr<Present::Type::Color> scheme = _MakeColor(0x0500000000FF3804ull);
    auto* schemeColor = dynamic_cast<Present::Type::SchemeColor*>(scheme.get());
    ASSERT_NE(schemeColor, nullptr);
    EXPECT_EQ(uint8_t(schemeColor->GetIndex()), 4);
    EXPECT_FLOAT_EQ(schemeColor->GetLumChange(), -2.0f);
    EXPECT_NE(dynamic_cast<Present::Type::CmykColor*>(_MakeColor(0x0100000010203040ull).get()), nullptr);
    EXPECT_NE(dynamic_cast<Present::Type::HslColor*>(_MakeColor(0x0200000000782050ull).get()), nullptr);
    // Kinds 3 and 9 produce no colour object, so callers must be ready for null.
    EXPECT_EQ(_MakeColor(0x0300000000000000ull), nullptr);
    EXPECT_EQ(_MakeColor(0x0900000000000000ull), nullptr);
}

TEST_F(CacheTest, DiagramsKeepTheirShapesAfterTheRecordsGo)
{
    plv_test::BitmapPaint paint;
    const uint32_t id = NewShape(0xFFFF0000, 0);
    std::unique_ptr<Diagram> figure = plv_test::MakeDiagram(402, 60, 40);
    // Has to come before the release: once bound, the diagram keeps its shape without depending on
    // the table entry.
    ASSERT_NE(cache.BindDiagram(figure.get(), id), nullptr);
    Release(id);  // the shape's records and their objects leave the cache
    const uint32_t other = NewShape(0xFF0000FF, 0);
    cache.GetShape(other);  // reuses the slot
    EXPECT_EQ(figure->Draw(paint.box, {10 * plv_test::kPx, 10 * plv_test::kPx}), 0);
    // The figure starts at pixel 10, 10 and is 60 by 40, so 40, 30 is its centre, clear of the
    // outline.
    EXPECT_TRUE(plv_test::IsNear(paint.At(40, 30), 0xFFFF0000)) << "the diagram paints its bound shape";
    cache.BindDiagram(figure.get(), 0);
    EXPECT_EQ(figure->GetShape(), nullptr);
    Release(other);
}

}  // namespace

namespace {

// A figure and a relation painted from records: a gradient fill from red to blue, a
// dashed green line with an arrow head at the relation's end, an outer shadow in grey.
TEST_F(CacheTest, PaintsWhatTheRecordsName)
{
    constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00C000, kGrey = 0xFF808080;
    CPresentGradient gradient;
    gradient._Init(0);
    gradient.m_fields.stopCount = 2;
    gradient.m_fields.positions[1] = 1000;
    gradient.m_fields.colors[0] = 0x00FF000000000000ull | kRed;
    gradient.m_fields.colors[1] = 0x00FF000000000000ull | kBlue;
    CPresentFill fill;
    fill._Init(0);
    fill.m_fields.type = PRESENT_FILL_GRADIENT;
    fill.m_gradient._New(gradient);
    CPresentFill lineFill;
    lineFill._Init(1);
    lineFill.m_fields.color = 0x00FF000000000000ull | kGreen;
    CPresentLine line;
    line._Init(1);
    line.m_fill._New(lineFill);
    line.m_fields.width = 150;  // two pixels
    line.m_fields.dashType = 3;
    line.m_fields.endArrowType = 1;
    line.m_fields.endArrowSize = 8;
    CPresentShadow shadow;
    shadow._Init(1);
    // At 7200 / 96 = 75 units a pixel, 600 is 8 pixels; along 45 degrees that is about 5.7 to the
    // right and 5.7 down.
    shadow.m_fields = {1, 0x00FF000000000000ull | kGrey, 0, 0, 0, 450, 600};  // 8 pixels, bottom right
    CPresentShape record;
    record._Init(0);
    record.m_fill._New(fill);
    record.m_line._New(line);
    record.m_shadow._New(shadow);
    const uint32_t id = static_cast<uint32_t>(GetPresentShapeTbl()->_New(record));

    plv_test::BitmapPaint paint;
    std::unique_ptr<Diagram> figure = plv_test::MakeDiagram(402, 60, 40);
    ASSERT_NE(cache.BindDiagram(figure.get(), id), nullptr);
    EXPECT_EQ(figure->Draw(paint.box, {20 * plv_test::kPx, 20 * plv_test::kPx}), 0);
    // The figure covers columns 20 to 80. Column 24 is 4 of 60 pixels in, where about 7 % of the
    // blend, 17 of 255 levels, has gone by, which the tolerance of 40 takes in.
    EXPECT_TRUE(plv_test::IsNear(paint.At(24, 40), kRed, 40)) << std::hex << paint.At(24, 40);
    EXPECT_TRUE(plv_test::IsNear(paint.At(76, 40), kBlue, 40)) << std::hex << paint.At(76, 40);
    // The figure ends at 80, 60 and its line reaches one pixel further, while the shadow reaches
    // about 85, 65, so only the shadow covers 84, 64.
    EXPECT_TRUE(plv_test::IsNear(paint.At(84, 64), kGrey, 24)) << std::hex << paint.At(84, 64);

    plv_test::BitmapPaint relationPaint;
    std::unique_ptr<Diagram> relation = plv_test::MakeDiagram(200, 0, 0, {{10, 50}, {40, 50}, {70, 50}, {100, 50}});
    cache.BindDiagram(relation.get(), id);
    EXPECT_EQ(relation->Draw(relationPaint.box, {}), 0);
    int green = 0;
    // The count stops before column 90 to keep the arrow head at 100 out of it. A solid line would
    // give about 80 green pixels, so a count under 75 shows gaps.
    for (int x = 10; x < 90; ++x)
        green += plv_test::IsNear(relationPaint.At(x, 50), kGreen, 40) ? 1 : 0;
    EXPECT_GT(green, 20) << "dashes";
    EXPECT_LT(green, 75) << "with gaps";
    // The line is two pixels wide around row 50, so three rows above that only the head can be
    // green.
    EXPECT_TRUE(plv_test::IsNear(relationPaint.At(96, 47), kGreen, 60)) << "the arrow head is wider than the line";
    cache.UnbindDiagram(relation.get());
    cache.UnbindDiagram(figure.get());
    GetPresentShapeTbl()->_Dec(static_cast<int32_t>(id));
}

}  // namespace
