// Catalogues and axioms come from documents: a boundary's catalogue, a relationship's
// control points. The input is read as a catalogue (any 32-bit value) with a figure
// size and axiom points, then as a raw segment list (odd sweeps, curves of 0 or 1
// vertices, a curve first), then as probe points. Each path is built, flattened and
// hit-tested; every flattening must write exactly its polygon count of points, and the
// hit tests must answer only the codes and indexes they may.
//
// Input layout, little-endian, missing bytes read as 0:
//   u32 catalogue, f32 width, f32 height, u8 point count, points (f32 x, f32 y);
//   u8 segment count, segments (u8 kind, f32 x, f32 y, f32 x1, f32 y1, f32 x2, f32 y2,
//   u8 subdivision); u8 probe count (taken modulo 9), probes (f32 x, f32 y, u8 state, u8 zoom, u8 framed).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "drawing/geometry/Axiom.h"
#include "drawing/geometry/DiagramType.h"
#include "drawing/geometry/Geometer.h"
#include "drawing/geometry/Geometry.h"

using namespace Present::Drawing;

namespace {

constexpr uint8_t kMaxProbes = 8;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint32_t Word()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(Byte()) << (8 * i);
        return value;
    }
    // NaNs come in as the one quiet NaN the arithmetic makes, so that no input can look
    // like the unwritten-point marker below.
    float Float()
    {
        const uint32_t bits = Word();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return std::isnan(value) ? NAN : value;
    }
    Point NextPoint()
    {
        const float x = Float();
        return {x, Float()};
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A signalling NaN no computation produces: a point still holding it was not written.
Point Unwritten()
{
    const uint32_t bits = 0x7FA5A5A5;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return {value, value};
}

bool IsUnwritten(const Point& point)
{
    const Point marker = Unwritten();
    return std::memcmp(&point, &marker, sizeof point) == 0;
}

// Flattens the path into a buffer with room to spare and checks that exactly the
// polygon count was written.
void CheckFlattening(const Segments& path)
{
    const uint32_t count = path.GetPolygonCount();
    if (path.IsEmpty()) {
        Check(count == 0);
        return;
    }
    constexpr size_t kSpare = 4;
    std::vector<Point> buffer(count + kSpare, Unwritten());
    Check(path._GetPolygon(buffer.data()));
    for (size_t i = 0; i < buffer.size(); ++i)
        Check(IsUnwritten(buffer[i]) == (i >= count));
}

void CheckHit(const Geometry& geometry, const Point& point, Testee testee)
{
    const uint8_t part = geometry._HitTest(point, testee);
    Check(part <= kHitMoveZone && part != 2);
    if (part == kHitKnob)
        Check(testee.m_hitIndex < 8 && testee.m_hitKind == kHitKnob);
    if (part == kHitSite)
        Check(static_cast<int>(testee.m_hitIndex) < geometry.GetConnectSiteList().GetSize());
    if (part == kHitHandle) {
        const AdjustHandle* handle = geometry.GetAdjustHandleList().Get(static_cast<int>(testee.m_hitIndex));
        Check(handle && handle->GetKnobType() == testee.m_hitKind);
    }
    const uint8_t band = geometry._HitTestRect({point.x, point.y, 1000000, 1000000}, testee);
    Check(band == kHitNone || band == kHitBand || band == kHitInside);
}

void ProbeAll(const Geometry& geometry, const std::vector<Testee>& probes, const std::vector<Point>& points)
{
    for (size_t i = 0; i < probes.size(); ++i)
        CheckHit(geometry, points[i], probes[i]);
}

std::unique_ptr<Geometry> BuildPreset(Input& in)
{
    const uint32_t catalog = in.Word();
    Axiom axiom;
    const float width = in.Float();
    axiom.SetSize(width, in.Float());
    const uint8_t count = in.Byte();
    Check(axiom._Allocate(count));
    for (uint8_t i = 0; i < count; ++i)
        axiom.GetPoints()[i] = in.NextPoint();
    std::unique_ptr<Geometry> geometry = Geometer().CreateGeometry(catalog, axiom);
    Check((geometry != nullptr) == (_IsFigureCatalog(catalog) || _IsTwigCatalog(catalog) ||
                                    _IsRelationCatalog(catalog) || _IsOutlineCatalog(catalog)));
    return geometry;
}

std::unique_ptr<Geometry> BuildSegments(Input& in)
{
    auto geometry = std::make_unique<Geometry>();
    Segments& path = geometry->GetSegmentList();
    const uint8_t count = in.Byte();
    for (uint8_t i = 0; i < count; ++i) {
        const uint8_t kind = in.Byte() % 5;
        const Point end = in.NextPoint();
        const Point control1 = in.NextPoint();
        const Point control2 = in.NextPoint();
        const uint8_t subdivision = in.Byte();
        switch (kind) {
            case 0: path.AddMoveTo(end); break;
            case 1: path.AddLineTo(end); break;
            case 2: path.AddArcTo(control1, end, control2.x, control2.y, subdivision); break;
            case 3: path.AddQuadBezierTo(control1, end, subdivision); break;
            default: path.AddCubicBezierTo(control1, control2, end, subdivision); break;
        }
    }
    geometry->GetGuideline().Initialize(path.GetMinPosition(), path.GetMaxPosition());
    return geometry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    const std::unique_ptr<Geometry> preset = BuildPreset(in);
    const std::unique_ptr<Geometry> segments = BuildSegments(in);
    std::vector<Testee> probes;
    std::vector<Point> points;
    // Each probe may flatten a path of many thousand vertices: a few are enough.
    for (uint8_t i = in.Byte() % (kMaxProbes + 1); i > 0; --i) {
        points.push_back(in.NextPoint());
        Testee testee;
        testee.m_sketchState = in.Byte();
        testee.m_zoomRatio = 1 + in.Byte() / 16.0f;
        testee.m_tolerance = 28575 / testee.m_zoomRatio;
        testee.m_framed = in.Byte() & 1;
        probes.push_back(testee);
    }
    for (const Geometry* geometry : {preset.get(), segments.get()}) {
        if (!geometry)
            continue;
        CheckFlattening(geometry->GetSegmentList());
        ProbeAll(*geometry, probes, points);
    }
    return 0;
}
