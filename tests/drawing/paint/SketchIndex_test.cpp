// The hover hit test through the sketch index against the walk over every sketch, on
// random canvases changed at random between the tests (diagrams resized, reshaped,
// removed, sketched again, marked, collapsed, their move zones moved, the zoom changed): both offer the judge the
// same hits in the same order and answer the same.
#include "drawing/paint/SketchIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

#include "drawing/geometry/Geometry.h"
#include "drawing/gesture/HitTestJudge.h"
#include "drawing/paint/Canvas.h"
#include "drawing/paint/Diagram.h"
#include "tests/drawing/support/DiagramTestSupport.h"

using namespace Present::Drawing;
using plv_test::kPx;

namespace {

// Records every offer and accepts the n-th hit (never for n = 0).
class NthHitJudge final : public HitTestJudge {
public:
    explicit NthHitJudge(int acceptAt) : m_acceptAt(acceptAt) {}
    bool Judge(const HitTestResult& result) override
    {
        offers.emplace_back(result.diagram, result.part, result.state.GetValue(), result.index);
        return result.diagram && ++m_hits == m_acceptAt;
    }
    std::vector<std::tuple<const Diagram*, uint8_t, uint8_t, int32_t>> offers;

private:
    int m_acceptAt;
    int m_hits = 0;
};

uint32_t RandomSketchCatalog(std::mt19937& random)
{
    static constexpr uint32_t kCatalogs[] = {400, 401, 402, 404, 405, 407, 411, 100, 104, 107, 200, 203, 300, 306};
    return kCatalogs[random() % std::size(kCatalogs)];
}

Point RandomPlace(std::mt19937& random)
{
    return {float(random() % 400) * kPx, float(random() % 300) * kPx};
}

}  // namespace

TEST(SketchIndex, TheIndexAnswersWhatTestingEverySketchAnswers)
{
    plv_test::SolidFormat thin(0xFFFF0000, 0xFF0000FF, kPx);
    plv_test::SolidFormat wide(0xFF00FF00, 0xFF000000, 25 * kPx);
    const std::vector<Point> points = {{0, 0}, {20, 10}, {40, 30}, {60, 30}};
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        Canvas canvas;
        DiagramStore& store = canvas.GetStore();
        std::vector<Diagram*> live;
        const auto sketch = [&](Diagram* diagram) { canvas.AddSketch(Sketch(diagram, RandomPlace(random))); };
        for (int i = 0; i < 300; ++i) {
            Diagram* added = store.Add(plv_test::MakeDiagram(RandomSketchCatalog(random), float(10 + random() % 60),
                                                             float(10 + random() % 40), points,
                                                             random() % 3 ? &thin.shape : &wide.shape));
            live.push_back(added);
            sketch(added);
        }
        int compared = 0, hits = 0;
        for (int step = 0; step < 600; ++step) {
            Diagram* some = live.empty() ? nullptr : live[random() % live.size()];
            switch (random() % 13) {
                case 0:
                    if (some)
                        some->SetSize({float(5 + random() % 80) * kPx, float(5 + random() % 50) * kPx});
                    break;
                case 1:
                    if (some)
                        some->SetShape(random() % 2 ? &wide.shape : nullptr);
                    break;
                case 2:
                    if (some) {
                        store.Remove(some);
                        std::erase(live, some);
                    }
                    break;
                case 3:
                    if (some)
                        sketch(some);
                    break;
                case 4:
                    if (some)
                        canvas.SetSketchState(some, uint8_t(1u << (random() % 2)) | uint8_t(random() % 2 ? 0x20 : 0));
                    break;
                case 5:
                    if (some && some->IsFigure()) {
                        Collapse& collapse = some->GetGeometry()->GetCollapse();
                        collapse.SetState(uint8_t(random() % 3));
                        collapse.SetEndPosition(RandomPlace(random));
                        sketch(some);
                    }
                    break;
                case 6:
                    if (some && some->IsFigure()) {
                        Guideline& frame = some->GetGeometry()->GetGuideline();
                        frame.SetType(uint8_t(random() % 2));
                        frame.SetMoveZone(RandomPlace(random));
                        some->_Moved();
                    }
                    break;
                case 7: canvas.GetEasel().zoomX = std::array{0.1f, 0.5f, 1.0f, 2.0f, 8.0f}[random() % 5]; break;
                case 8:
                    if (random() % 8 == 0) {
                        canvas.Reset(0);
                        for (Diagram* diagram : live)
                            sketch(diagram);
                    }
                    break;
                default: {
                    const Point at = RandomPlace(random);
                    const uint16_t type = uint16_t((random() % 5) << 8);
                    const int acceptAt = int(random() % 3);
                    NthHitJudge indexed(acceptAt), walked(acceptAt);
                    indexed.SetDiagramType(DiagramType(type));
                    walked.SetDiagramType(DiagramType(type));
                    const bool indexedAnswer = canvas.HitTest(at, indexed);
                    const bool walkedAnswer = canvas._HitTestEvery(at, walked);
                    ASSERT_EQ(indexedAnswer, walkedAnswer) << "seed " << seed << " step " << step;
                    ASSERT_EQ(indexed.offers, walked.offers) << "seed " << seed << " step " << step;
                    ++compared;
                    for (const auto& offer : walked.offers)
                        hits += std::get<0>(offer) != nullptr;
                }
            }
        }
        EXPECT_GT(compared, 100);
        EXPECT_GT(hits, 20) << "the points must find diagrams for the comparison to mean anything";
    }
}

// Every radius the hit tests divide by the zoom grows as the zoom falls; far out, the
// index still finds the knob of a selected figure far outside its path, and its move zone
// farther still.
TEST(SketchIndex, AFarZoomedOutKnobIsStillFound)
{
    plv_test::SolidFormat format(0xFFFF0000);
    Canvas canvas;
    Diagram* figure = canvas.GetStore().Add(plv_test::MakeDiagram(402, 40, 40, {}, &format.shape));
    canvas.AddSketch(Sketch(figure, {100 * kPx, 100 * kPx}));
    canvas.SetSketchState(figure, kSketchHovered | kSketchSelected);
    canvas.GetEasel().zoomX = 0.05f;
    const auto compare = [&](const Point& at, bool found) {
        NthHitJudge indexed(1), walked(1);
        EXPECT_EQ(canvas.HitTest(at, indexed), found);
        EXPECT_EQ(canvas._HitTestEvery(at, walked), found);
        EXPECT_EQ(indexed.offers, walked.offers);
    };
    // The knob radius is 140 pixels at this zoom.
    compare({40 * kPx, 100 * kPx}, true);
    compare({-50 * kPx, 100 * kPx}, false);
    // The move zone's square, 520 pixels across at this zoom, stands above its point: its
    // far side lies a whole side from it.
    Guideline& frame = figure->GetGeometry()->GetGuideline();
    frame.SetType(1);
    frame.SetMoveZone({-400 * kPx, 20 * kPx});
    figure->_Moved();
    compare({-400 * kPx, -380 * kPx}, true);
}
