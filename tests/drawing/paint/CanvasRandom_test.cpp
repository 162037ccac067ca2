// Two canvases sharing a store driven at random through catalogue changes, placements,
// state changes, removals, previews, paints and hit tests: whatever the order, no freed
// diagram is read (the sanitizers watch) and every offered hit names a live diagram.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "drawing/paint/Canvas.h"
#include "tests/drawing/support/DiagramTestSupport.h"

using namespace Present::Drawing;
using plv_test::kPx;

namespace {

// Refusing each offer keeps the search going, so one hit test shows this judge the further
// candidates too, not just the topmost. An offer without a diagram marks the end of a list and has
// nothing to look up.
class LiveJudge final : public HitTestJudge {
public:
    explicit LiveJudge(const DiagramStore& store) : m_store(store) {}
    bool Judge(const HitTestResult& result) override
    {
        if (result.diagram) {
            EXPECT_TRUE(m_store.Contains(result.diagram));
        }
        return false;
    }

private:
    const DiagramStore& m_store;
};

// The table takes in each kind of diagram: 400 is an underline, 401 a picture frame, 402 to 411
// are figures, the 100s twigs, the 200s relations and the 300s outlines. Catalogue changes between
// them therefore meet all outcomes: changed in place, replaced by another object, or refused.
uint32_t RandomCatalog(std::mt19937& random)
{
    static constexpr uint32_t kCatalogs[] = {400, 401, 402, 405, 407, 411, 100, 104, 107, 200, 203, 300, 306};
    return kCatalogs[random() % std::size(kCatalogs)];
}

}  // namespace

TEST(CanvasRandom, SharedStoreSurvivesAnyOrderOfChanges)
{
    plv_test::SolidFormat format(0xFFFF0000, 0xFF0000FF, kPx);
    const std::vector<Point> points = {{0, 0}, {20, 10}, {40, 30}, {60, 30}};
    // Fixed seeds let a failing run be repeated with the same build. Canvases, store and live list
    // are made anew for each seed, so no seed depends on what an earlier one left.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        Canvas first;
        // Built on the first canvas's store, and declared after it, so that it is destroyed first
        // and lets go of the store while the first canvas still stands.
        Canvas second(&first.GetStore());
        Canvas* canvases[2] = {&first, &second};
        DiagramStore& store = first.GetStore();
        // Mirrors what the store holds. A step that adds, removes or replaces a diagram must
        // update it as well, or a later step would pick a pointer to a deleted diagram and the
        // test itself would read freed memory.
        std::vector<Diagram*> live;
        plv_test::BitmapPaint target(64, 64);
        for (Canvas* canvas : canvases) {
            canvas->GetEasel().presentView = &target.view;
            ASSERT_EQ(canvas->SetContext(&target.context), 0);
        }
        for (int step = 0; step < 400; ++step) {
            Canvas& canvas = *canvases[random() % 2];
            Diagram* some = live.empty() ? nullptr : live[random() % live.size()];
            const Point at(float(random() % 60) * kPx, float(random() % 60) * kPx);
            // Adding has two chances in eleven and removing one, so about 73 of 400 steps add and
            // at most some 36 remove: the store tends to grow, and later steps have diagrams to
            // work on.
            switch (random() % 11) {
                case 0:
                case 1:
                    if (Diagram* added =
                            store.Add(plv_test::MakeDiagram(RandomCatalog(random), 20, 10, points, &format.shape)))
                        live.push_back(added);
                    break;
                case 2:
                    if (some)
                        canvas.AddSketch(Sketch(some, at));
                    break;
                case 3:
                    // Yields 0x01, 0x02, 0x21 or 0x22: one low bit, with or without 0x20, but not
                    // 0x20 alone.
                    if (some)
                        canvas.SetSketchState(some, uint8_t(1u << (random() % 2)) | uint8_t(random() % 2 ? 0x20 : 0));
                    break;
                case 4:
                    if (some)
                        canvas.ClearSketchState(some, uint8_t(random() % 4));
                    break;
                case 5:
                    if (some) {
                        store.Remove(some);
                        // The diagram is gone by now; std::erase compares pointer values and does
                        // not look into it.
                        std::erase(live, some);
                    }
                    break;
                case 6:
                    if (some) {
                        // Null means that the diagram was changed in place or left as it was, so
                        // the live list still holds. Only a new object has to take the old one's
                        // place, in the store and in the list.
                        if (std::unique_ptr<Diagram> other = _ChangeDiagramCatalog(RandomCatalog(random), *some)) {
                            std::erase(live, some);
                            live.push_back(store.Replace(some, std::move(other)));
                        }
                    }
                    break;
                case 7:
                    if (some) {
                        canvas.GetPreview().SetEtude(some, SketchEasel(), EtudeOption(random() % 4));
                        // From here on etude and boxes hold raw pointers to the diagram beyond
                        // this step. A later removal or replacement must clear or redirect them
                        // all, or the next paint would follow a dead pointer.
                        MovingBox& moving = canvas.GetPreview().GetMovingBox();
                        moving.diagram = some;
                        moving.catalog = Catalog(101);
                        moving.axiom._Allocate(4);
                        moving.Show(true);
                        canvas.GetPreview().GetRelatingBox().source = some;
                        canvas.GetPreview().GetRelatingBox().Show(true);
                        canvas.GetPreview().GetDroppingBox().diagram = some;
                        canvas.GetPreview().GetDroppingBox().Show(true);
                        canvas.GetPreview().GetMovingCalloutBox().SetCallout(some, at, Point());
                        canvas.GetPreview().GetMovingCalloutBox().Show(true);
                    }
                    break;
                case 8: canvas.Reset(uint8_t(random() % 5)); break;
                case 9: canvas.PaintCanvas(); break;
                default: {
                    LiveJudge judge(store);
                    // Puts 0 to 4 into the high byte of the type; 0 sets no limit to one family.
                    judge.SetDiagramType(DiagramType(uint16_t((random() % 5) << 8)));
                    canvas.HitTest(at, judge);
                    canvas.HitTestRect(Rect(at, Present::Type::Size(20 * kPx, 20 * kPx)), judge);
                }
            }
        }
        // Changes made after a canvas was last painted would otherwise go unchecked, so both are
        // painted once more before they are destroyed.
        for (Canvas* canvas : canvases)
            canvas->PaintCanvas();
    }
}
