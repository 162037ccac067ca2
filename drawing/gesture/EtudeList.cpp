/*
 * Paints diagrams at a preview size without changing them for good. Each etude keeps the starting
 * position and size beside the scaled ones, and every resize is computed from the start, so
 * repeated calls do not add up. The list reuses its entries: only those below the count are live.
 */
#include "drawing/gesture/EtudeList.h"

#include <algorithm>

#include "drawing/paint/Diagram.h"

namespace Present::Drawing {

// The scaled size copies m_size, which is declared, and so initialized, before it.
Etude::Etude(Diagram* diagram, const SketchEasel& easel, const EtudeOption& option)
    : m_origin(easel.position),
      m_size(diagram ? diagram->GetSize() : Size()),
      m_diagram(diagram),
      m_option(option),
      m_easel(easel),
      m_scaledSize(m_size)
{
}

int Etude::Draw(PaintBox& box)
{
    if (!m_diagram || !m_diagram->IsVisible())
        return PaintBox::kNothingToPaint;
    box.SetEtudeOption(m_option);
    const bool figure = m_diagram->IsFigure();
    // Only a figure borrows the scaled size; its own is put back below even when drawing reports a
    // failure.
    if (figure)
        m_diagram->SetSize(m_scaledSize);
    int status = m_diagram->Draw(box, m_easel.position);
    if (status == 0 && !(m_option & 0x2))
        status = m_diagram->DrawMarks(box, m_easel);
    if (figure)
        m_diagram->SetSize(m_size);
    return status;
}

int Etude::Update(int64_t)
{
    return m_diagram && m_diagram->IsValid() ? Diagram::kNotHandled : PaintBox::kNothingToPaint;
}

void Etude::Resize(float anchorX, float anchorY, float scaleX, float scaleY)
{
    if (!m_diagram || !m_diagram->IsValid())
        return;
    // The minimum is applied before the offset. A width of 914400 scaled by 0.05 gives 45720,
    // raised to 76200; with anchor 1 the left edge moves by 838200 and the right edge stays.
    m_scaledSize = {std::max(m_size.width * scaleX, kMinSide), std::max(m_size.height * scaleY, kMinSide)};
    m_easel.position.x = anchorX != 0 ? m_origin.x + (m_size.width - m_scaledSize.width) * anchorX : m_origin.x;
    m_easel.position.y = anchorY != 0 ? m_origin.y + (m_size.height - m_scaledSize.height) * anchorY : m_origin.y;
}

void Etude::ChangeDiagram(Diagram* old, Diagram* replacement)
{
    if (m_diagram != old)
        return;
    m_diagram = replacement;
    m_size = m_scaledSize = replacement ? replacement->GetSize() : Size();
}

void EtudeList::Add(const Etude& etude)
{
    for (int32_t i = m_count - 1; i >= 0; --i) {
        if (m_etudes[size_t(i)].GetDiagram() == etude.GetDiagram()) {
            m_etudes[size_t(i)] = etude;
            return;
        }
    }
    // An entry left beyond the count is overwritten before the vector grows.
    if (m_etudes.size() > size_t(m_count))
        m_etudes[size_t(m_count)] = etude;
    else
        m_etudes.push_back(etude);
    ++m_count;
}

void EtudeList::ChangeDiagram(Diagram* old, Diagram* replacement)
{
    for (int32_t i = 0; i < m_count; ++i)
        m_etudes[size_t(i)].ChangeDiagram(old, replacement);
}

// Survivors keep their painting order, and the vacated entries are blanked so that none still
// points to the diagram. Dropping B from A, B, C leaves A, C and an empty entry, with count 2.
void EtudeList::_ForgetDiagram(const Diagram* diagram)
{
    const auto end = m_etudes.begin() + m_count;
    const auto kept =
        std::stable_partition(m_etudes.begin(), end, [&](const Etude& etude) { return etude.GetDiagram() != diagram; });
    std::fill(kept, end, Etude());
    m_count = int32_t(kept - m_etudes.begin());
}

int EtudeList::Draw(PaintBox& box)
{
    if (IsEmpty())
        return 0;
    for (int32_t i = 0; i < m_count; ++i) {
        if (m_etudes[size_t(i)].IsValid())
            m_etudes[size_t(i)].Draw(box);
    }
    // Resets the box so that later painting does not inherit the last etude's option.
    box.SetEtudeOption(EtudeOption(0));
    return 0;
}

}  // namespace Present::Drawing
