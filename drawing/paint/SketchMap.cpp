/*
 * Collects what a layout pass places and answers painting and hit tests from it. A sketch is filed
 * by its diagram's family into one of four lists, where its slot number is its paint order, higher
 * slots lying on top. The entry vector, the diagram-to-slot map and the spatial index share these
 * numbers, so code that moves entries has to bring all three back in step. Drawing walks the slots
 * upwards, hit tests walk them downwards and offer hits to the testee's judge, which must be set
 * before a test.
 */
#include "drawing/paint/SketchMap.h"

#include <algorithm>
#include <optional>

#include "drawing/geometry/Testee.h"
#include "drawing/gesture/HitTestJudge.h"
#include "drawing/paint/Diagram.h"
#include "drawing/paint/PaintBox.h"

namespace Present::Drawing {

int Sketch::Draw(PaintBox& box)
{
    if (!m_diagram || !m_diagram->IsVisible())
        return PaintBox::kNothingToPaint;
    // Sketches outside the exposed part paint nothing; skipping them before a brush is
    // prepared makes a paint cost what the view shows, not what the map holds.
    if (!box._IsExposed(m_diagram->GetPaintBounds(), m_easel.position))
        return 0;
    return m_diagram->Draw(box, m_easel.position);
}

int Sketch::Update(int64_t argument)
{
    // Asks for validity where Draw asks for visibility, so a hidden diagram is still updated.
    if (!m_diagram || !m_diagram->IsValid())
        return PaintBox::kNothingToPaint;
    return m_diagram->Update(argument);
}

bool Sketch::IsTestable(const Testee& testee) const
{
    // The state needs every bit of the judge's style: state 0x01 fails style 0x03, while style 0
    // admits any state.
    return m_diagram && m_diagram->IsVisible() && testee.m_judge &&
           m_easel.state.HasAll(testee.m_judge->GetSelectStyle());
}

uint8_t Sketch::HitTest(const Point& point, Testee& testee) const
{
    if (!IsTestable(testee))
        return kHitNone;
    testee.m_sketchState = m_easel.state.GetValue();
    return m_diagram->HitTest(point - m_easel.position, testee);
}

uint8_t Sketch::HitTestRect(const Rect& rect, Testee& testee) const
{
    if (!IsTestable(testee))
        return kHitNone;
    testee.m_sketchState = m_easel.state.GetValue();
    // Diagrams test in their own coordinates: for a sketch at x 100, a rectangle starting at x 120
    // starts at 20.
    Rect local = rect;
    local.Offset(Point() - m_easel.position);
    return m_diagram->HitTestRect(local, testee);
}

void Sketches::Add(const Sketch& sketch)
{
    if (const Diagram* diagram = sketch.GetDiagram()) {
        // A repeated diagram gets a new slot on top, and its old slot is emptied rather than
        // removed, so no other slot is renumbered. With the diagram in slot 2 and a count of 5,
        // slot 2 becomes empty, the map answers 5 and the count ends at 6. Adding the empty sketch
        // to a built index takes the old box out.
        const auto [found, added] = m_slots.try_emplace(diagram, m_count);
        if (!added) {
            m_items[size_t(found->second)] = Sketch();
            m_index.Add(found->second, m_items[size_t(found->second)]);
            found->second = m_count;
        }
    }
    if (size_t(m_count) < m_items.size())
        m_items[size_t(m_count)] = sketch;
    else
        m_items.push_back(sketch);
    m_index.Add(m_count, sketch);
    ++m_count;
}

// The pointer leads into the entry vector, so it holds only until an Add makes the vector grow or
// _ForgetDiagram shifts the entries.
Sketch* Sketches::Find(const Diagram* diagram, int32_t hint)
{
    if (m_items.empty())
        return nullptr;
    if (hint >= 0 && hint < m_count && m_items[size_t(hint)].GetDiagram() == diagram)
        return &m_items[size_t(hint)];
    for (int32_t i = 0; i < m_count; ++i) {
        if (m_items[size_t(i)].GetDiagram() == diagram)
            return &m_items[size_t(i)];
    }
    return nullptr;
}

void Sketches::_ForgetDiagram(const Diagram* diagram)
{
    const auto end = m_items.begin() + m_count;
    // Stable, because slot order is paint order. Forgetting slot 1 of 4 turns slots 2 and 3 into 1
    // and 2, which is why the index is dropped and the map filled again.
    const auto kept =
        std::stable_partition(m_items.begin(), end, [&](const Sketch& s) { return s.GetDiagram() != diagram; });
    if (kept != end) {
        m_index.Invalidate();
        m_slots.clear();
        for (auto at = m_items.begin(); at != kept; ++at)
            if (const Diagram* placed = at->GetDiagram())
                m_slots[placed] = int32_t(at - m_items.begin());
    }
    m_count = int32_t(kept - m_items.begin());
    // Runs past the count as well, over entries just partitioned out and leftovers of earlier
    // passes, so that none keeps a pointer to the diagram.
    for (Sketch& stale : m_items) {
        if (stale.GetDiagram() == diagram)
            stale = Sketch();
    }
}

int Sketches::Draw(PaintBox& box)
{
    for (int32_t i = 0; i < m_count; ++i)
        m_items[size_t(i)].Draw(box);
    return 0;
}

int Sketches::Update(int64_t argument)
{
    for (int32_t i = 0; i < m_count; ++i)
        m_items[size_t(i)].Update(argument);
    return 0;
}

bool Sketches::Offer(const Point& point, Testee& testee, const std::vector<int32_t>* slots) const
{
    HitTestJudge& judge = *testee.m_judge;
    const size_t tested = slots ? slots->size() : size_t(m_count);
    // A move zone stands beside its topic, towards the parent, where the parent's
    // collapse button may lie under it: the button wins, so the zone waits until no
    // sketch below it offers one.
    std::optional<HitTestResult> zone;
    for (size_t n = 0; n < tested; ++n) {
        // Topmost first either way: the candidates come sorted downwards, and without them n = 0
        // picks slot m_count - 1.
        const Sketch& sketch = m_items[slots ? size_t((*slots)[n]) : size_t(m_count) - 1 - n];
        HitTestResult result;
        result.part = sketch.HitTest(point, testee);
        // While a zone is held back, every hit but a collapse button is passed over, a second zone
        // included.
        if (result.part == kHitNone || (zone && result.part != kHitCollapse))
            continue;
        result.diagram = sketch.GetDiagram();
        result.state = sketch.GetSelectStyle();
        result.index = int32_t(testee.m_hitIndex);
        if (result.part == kHitMoveZone && !zone) {
            zone = result;
            continue;
        }
        if (judge.Judge(result))
            return true;
    }
    if (zone && judge.Judge(*zone))
        return true;
    judge.Judge(HitTestResult());
    return false;
}

bool Sketches::HitTest(const Point& point, Testee& testee)
{
    if (m_items.empty())
        return false;
    // When the query answers false the candidates mean nothing, and the null makes Offer walk
    // every slot.
    const bool indexed = m_index.Query(point, testee.m_zoomRatio, m_items, m_count, m_candidates);
    return Offer(point, testee, indexed ? &m_candidates : nullptr);
}

bool Sketches::_HitTestEvery(const Point& point, Testee& testee) const
{
    if (m_items.empty())
        return false;
    return Offer(point, testee, nullptr);
}

bool Sketches::HitTestRect(const Rect& rect, Testee& testee) const
{
    // A new pass keeps the old entries for reuse: only the used ones count.
    if (m_count == 0)
        return false;
    for (int32_t i = m_count - 1; i >= 0; --i) {
        const Sketch& sketch = m_items[size_t(i)];
        HitTestResult result;
        result.part = sketch.HitTestRect(rect, testee);
        if (result.part == kHitNone)
            continue;
        result.diagram = sketch.GetDiagram();
        result.state = sketch.GetSelectStyle();
        // The judge's answer is not used, so an accepted hit does not end the walk as it does in
        // Offer.
        testee.m_judge->Judge(result);
    }
    // Says that the list has entries, not that something was hit.
    return true;
}

void SketchMap::Reset()
{
    m_figures.Initialize();
    m_twigs.Initialize();
    m_relations.Initialize();
    m_outlines.Initialize();
    m_min = m_max = Point();
}

Sketches* SketchMap::ListOf(uint8_t family)
{
    switch (family) {
        case 1: return &m_figures;
        case 2: return &m_twigs;
        case 3: return &m_relations;
        case 4: return &m_outlines;
        default: return nullptr;
    }
}

void SketchMap::AddSketch(const Sketch& sketch)
{
    const Diagram* diagram = sketch.GetDiagram();
    Sketches* list = diagram ? ListOf(_GetDiagramFamily(diagram->GetType())) : nullptr;
    if (!list)
        return;
    list->Add(sketch);
    Rect bounds = diagram->GetVisualLayout();
    bounds.Offset(sketch.GetPosition());
    // The corners start at (0, 0) and only spread: a first sketch from x 40 to 100 gives 0 to 100.
    // A diagram sketched again leaves its earlier bounds in the area.
    m_min = {std::min(m_min.x, bounds.left), std::min(m_min.y, bounds.top)};
    m_max = {std::max(m_max.x, bounds.GetRight()), std::max(m_max.y, bounds.GetBottom())};
}

Sketch* SketchMap::FindSketch(const Diagram* diagram, int32_t hint)
{
    Sketches* list = diagram ? ListOf(_GetDiagramFamily(diagram->GetType())) : nullptr;
    return list ? list->Find(diagram, hint) : nullptr;
}

void SketchMap::_ForgetDiagram(const Diagram* diagram)
{
    for (Sketches* list : {&m_figures, &m_twigs, &m_relations, &m_outlines})
        list->_ForgetDiagram(diagram);
}

void SketchMap::_MoveDiagram(const Diagram* diagram)
{
    if (Sketches* list = ListOf(_GetDiagramFamily(diagram->GetType())))
        list->_MoveDiagram(diagram);
}

int SketchMap::Draw(PaintBox& box)
{
    // The layer is state of the box that each diagram's Draw receives, so it is set before the
    // group it applies to. Within layer 1 the call order decides what covers what.
    box.SetDepthLayer(DepthLayer(1));
    m_outlines.Draw(box);
    m_relations.Draw(box);
    m_twigs.Draw(box);
    box.SetDepthLayer(DepthLayer(2));
    m_figures.Draw(box);
    box.SetDepthLayer(DepthLayer(3));
    m_relations.Draw(box);
    return 0;
}

int SketchMap::Update(int64_t argument)
{
    m_figures.Update(argument);
    m_twigs.Update(argument);
    m_relations.Update(argument);
    m_outlines.Update(argument);
    return 0;
}

template <class Test>
bool SketchMap::HitTestLists(const Testee& testee, const Test& test)
{
    // Family 0 stands for a judge that takes any type. A list without an accepted hit makes its
    // own empty offer, so the judge can receive several in one walk.
    const uint8_t family = _GetDiagramFamily(testee.m_judge->GetDiagramType());
    if (family != 0) {
        Sketches* list = ListOf(family);
        return list && test(*list);
    }
    for (Sketches* list : {&m_relations, &m_figures, &m_outlines, &m_twigs}) {
        if (test(*list))
            return true;
    }
    return false;
}

bool SketchMap::HitTest(const Point& point, Testee& testee)
{
    return HitTestLists(testee, [&](Sketches& list) { return list.HitTest(point, testee); });
}

bool SketchMap::_HitTestEvery(const Point& point, Testee& testee)
{
    return HitTestLists(testee, [&](Sketches& list) { return list._HitTestEvery(point, testee); });
}

bool SketchMap::HitTestRect(const Rect& rect, Testee& testee)
{
    const uint8_t family = _GetDiagramFamily(testee.m_judge->GetDiagramType());
    if (family != 0) {
        Sketches* list = ListOf(family);
        return list && list->HitTestRect(rect, testee);
    }
    for (Sketches* list : {&m_figures, &m_relations, &m_outlines, &m_twigs}) {
        if (list->HitTestRect(rect, testee))
            return true;
    }
    return false;
}

}  // namespace Present::Drawing
