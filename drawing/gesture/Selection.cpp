/*
 * Keeps one list of diagrams with their states and paints their marks. A pass runs ClearPlaced,
 * then Place for the sketches it lays out, then Draw, which marks the placed entries and drops
 * stale ones. Only the first m_count slots of the vector are in use, and an entry keeps its index
 * for as long as it is there.
 */
#include "drawing/gesture/Selection.h"

#include "drawing/paint/Diagram.h"

namespace Present::Drawing {

int Selection::Draw(PaintBox& box)
{
    for (int32_t i = 0; i < m_count; ++i) {
        Selectee& entry = m_entries[size_t(i)];
        if (entry.placed && entry.diagram && entry.diagram->IsValid())
            entry.diagram->DrawMarks(box, entry.easel);
        else if (!entry.easel.state.IsSelected())
            entry._Reset();
    }
    return 0;
}

void Selection::Set(const Selectee& selectee)
{
    const int32_t index = _Find(selectee.diagram);
    if (index >= 0)
        m_entries[size_t(index)] = selectee;
    else
        _Append(selectee);
}

int32_t Selection::_Find(const Diagram* diagram) const
{
    for (int32_t i = m_count - 1; i >= 0; --i) {
        if (m_entries[size_t(i)].diagram == diagram)
            return i;
    }
    return -1;
}

void Selection::_Append(const Selectee& selectee)
{
    // The vector never shrinks, so slots past the count are reused: with 5 slots and a count of 3,
    // slot 3 is overwritten.
    if (m_entries.size() > size_t(m_count))
        m_entries[size_t(m_count)] = selectee;
    else
        m_entries.push_back(selectee);
    ++m_count;
}

void Selection::Place(const Diagram* diagram, SketchEasel& sketchEasel)
{
    const int32_t index = _Find(diagram);
    if (index < 0)
        return;
    Selectee& entry = m_entries[size_t(index)];
    entry.easel.position = sketchEasel.position;
    entry.placed = true;
    // Data goes both ways here: the position came from the sketch, and the state goes back to it.
    sketchEasel.state = entry.easel.state;
}

void Selection::ResetEntry(int32_t index)
{
    m_entries[size_t(index)]._Reset();
    // Only the last entry shortens the count: of three, resetting index 1 leaves 3, and resetting
    // index 2 then leaves 2, with slot 1 empty.
    if (index == m_count - 1)
        --m_count;
}

bool Selection::ClearState(const Diagram* diagram, uint8_t bits)
{
    const int32_t index = _Find(diagram);
    if (index < 0)
        return false;
    SketchState& state = m_entries[size_t(index)].easel.state;
    state.SetBits(bits, false);
    if (!state.IsMarked())
        ResetEntry(index);
    return true;
}

bool Selection::HasState(const Diagram* diagram, uint8_t bits) const
{
    const int32_t index = _Find(diagram);
    return index >= 0 && m_entries[size_t(index)].easel.state.HasAll(bits);
}

void Selection::ClearPlaced()
{
    for (int32_t i = 0; i < m_count; ++i)
        m_entries[size_t(i)].placed = false;
}

void Selection::Clear()
{
    for (int32_t i = 0; i < m_count; ++i)
        m_entries[size_t(i)]._Reset();
    m_count = 0;
}

void Selection::ChangeDiagram(Diagram* old, Diagram* replacement)
{
    for (int32_t i = 0; i < m_count; ++i)
        m_entries[size_t(i)].ChangeDiagram(old, replacement);
}

void Selection::_ForgetDiagram(const Diagram* diagram)
{
    // Runs downwards because ResetEntry may shorten the count on the way.
    for (int32_t i = m_count - 1; i >= 0; --i) {
        if (m_entries[size_t(i)].diagram == diagram)
            ResetEntry(i);
    }
}

}  // namespace Present::Drawing
