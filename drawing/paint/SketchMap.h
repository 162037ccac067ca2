// The sketches of one layout pass of a canvas: each places a diagram at a position with
// a state, kept in four lists by family and painted in depth layers, and the area they
// cover. Hit tests walk the lists topmost first and offer each hit to a judge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "drawing/paint/Paint.h"
#include "drawing/paint/SketchEasel.h"
#include "drawing/paint/SketchIndex.h"
#include "drawing/type/Rect.h"

namespace Present::Drawing {

class Diagram;
struct Testee;
using Present::Type::Rect;

class Sketch final : public Paint {
public:
    Sketch() = default;
    Sketch(Diagram* diagram, const Point& position) : m_diagram(diagram) { m_easel.position = position; }

    Diagram* GetDiagram() const { return m_diagram; }
    SketchEasel& GetEasel() { return m_easel; }
    const SketchEasel& GetEasel() const { return m_easel; }
    const Point& GetPosition() const { return m_easel.position; }
    SketchState GetSelectStyle() const { return m_easel.state; }

    // The diagram's paint when it is visible and inside the clip; 2 when not visible.
    int Draw(PaintBox& box) override;
    int Update(int64_t argument) override;
    // The diagram's part under the point or touched by the rectangle (logical), when it
    // is visible and carries the judge's select style; 0 otherwise.
    uint8_t HitTest(const Point& point, Testee& testee) const;
    uint8_t HitTestRect(const Rect& rect, Testee& testee) const;

private:
    bool IsTestable(const Testee& testee) const;

    Diagram* m_diagram = nullptr;
    SketchEasel m_easel;
};

// The sketches of one family. Entries past the count stay for the next pass. A diagram is
// placed once in a pass: sketched again (the layout places a topic's items while it
// measures and once more when it has moved the topics), its earlier entry is emptied and
// the diagram is drawn where, and in the order in which, it was sketched last.
class Sketches final : public Paint {
public:
    void Initialize()
    {
        m_count = 0;
        m_index.Invalidate();
        m_slots.clear();
    }
    int32_t GetCount() const { return m_count; }
    bool IsVectorEmpty() const { return m_items.empty(); }
    Sketch& Get(int32_t index) { return m_items[size_t(index)]; }
    void Add(const Sketch& sketch);
    // The sketch of the diagram: the hinted entry when it holds it, else the first.
    Sketch* Find(const Diagram* diagram, int32_t hint = -1);
    // Drops every sketch of the diagram, which is about to be deleted.
    void _ForgetDiagram(const Diagram* diagram);
    // Where the diagram's sketches may be hit changed.
    void _MoveDiagram(const Diagram* diagram) { m_index.Move(diagram); }

    int Draw(PaintBox& box) override;
    int Update(int64_t argument) override;
    // Topmost first; each hit goes to the testee's judge, and a list without an accepted
    // hit ends with one empty offer. False unless the judge accepted. Only the sketches
    // the index finds near the point are tested.
    bool HitTest(const Point& point, Testee& testee);
    // The same answer by testing every sketch.
    bool _HitTestEvery(const Point& point, Testee& testee) const;
    // Every hit goes to the judge; true whenever the list has ever held a sketch.
    bool HitTestRect(const Rect& rect, Testee& testee) const;

private:
    // Offers the hits of the slots in their order, as HitTest says.
    bool Offer(const Point& point, Testee& testee, const std::vector<int32_t>* slots) const;

    int32_t m_count = 0;
    std::vector<Sketch> m_items;
    SketchIndex m_index;
    // The entry of each diagram sketched in this pass.
    std::unordered_map<const Diagram*, int32_t> m_slots;
    // The candidates of the last test, kept to spare an allocation per pointer move.
    std::vector<int32_t> m_candidates;
};

class SketchMap final : public Paint {
public:
    // Empties every list and the area.
    void Reset();
    // Files the sketch by its diagram's family and grows the area by its visual bounds.
    void AddSketch(const Sketch& sketch);
    Sketch* FindSketch(const Diagram* diagram, int32_t hint = -1);
    void _ForgetDiagram(const Diagram* diagram);
    void _MoveDiagram(const Diagram* diagram);
    // From the area's minimum to its maximum; it always holds (0, 0).
    Rect GetSketchArea() const { return {m_min, Type::Size(m_max.x - m_min.x, m_max.y - m_min.y)}; }

    // Layer 1 outlines, relations, twigs; layer 2 figures; layer 3 relations again.
    int Draw(PaintBox& box) override;
    int Update(int64_t argument) override;
    // The judge's family, or relations, figures, outlines and twigs for any.
    bool HitTest(const Point& point, Testee& testee);
    // The same answer by testing every sketch of those families.
    bool _HitTestEvery(const Point& point, Testee& testee);
    // The judge's family, or figures, relations, outlines and twigs for any.
    bool HitTestRect(const Rect& rect, Testee& testee);

    Sketches& GetFigures() { return m_figures; }
    Sketches& GetTwigs() { return m_twigs; }
    Sketches& GetRelations() { return m_relations; }
    Sketches& GetOutlines() { return m_outlines; }

private:
    Sketches* ListOf(uint8_t family);
    // The test over the judge's family, or relations, figures, outlines and twigs in
    // turn until one answers true.
    template <class Test>
    bool HitTestLists(const Testee& testee, const Test& test);

    Sketches m_figures;
    Sketches m_twigs;
    Sketches m_relations;
    Sketches m_outlines;
    Point m_min;
    Point m_max;
};

}  // namespace Present::Drawing
