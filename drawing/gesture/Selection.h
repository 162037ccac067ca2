// The diagrams of a canvas that carry a state (hovered, selected, focused), where they
// were last placed, and the marks painted for them. Entries keep their place: removing
// one from the middle leaves an empty entry until the selection is cleared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/paint/Paint.h"
#include "drawing/paint/SketchEasel.h"

namespace Present::Drawing {

class Diagram;

struct Selectee {
    void _Reset() { *this = Selectee(); }
    void ChangeDiagram(Diagram* old, Diagram* replacement)
    {
        if (diagram == old)
            diagram = replacement;
    }

    Diagram* diagram = nullptr;
    SketchEasel easel;
    // The diagram has a sketch in the current pass at the easel's position.
    bool placed = false;
};

class Selection final : public Paint {
public:
    bool IsEmpty() const { return m_count == 0; }
    int32_t GetCount() const { return m_count; }
    const Selectee& Get(int32_t index) const { return m_entries[size_t(index)]; }

    // The marks of every placed entry with a valid diagram; entries neither placed nor
    // selected are reset. Answers 0.
    int Draw(PaintBox& box) override;
    int Update(int64_t) override { return 0; }

    // Overwrites the entry of the same diagram, or appends.
    void Set(const Selectee& selectee);
    // The entry of the diagram from the last in use down; -1 for none.
    int32_t _Find(const Diagram* diagram) const;
    void _Append(const Selectee& selectee);
    // The entry takes the sketch's position and is placed; the sketch takes its state.
    void Place(const Diagram* diagram, SketchEasel& sketchEasel);
    // Clears the bits; an entry left without a low bit is reset (and the count shortened
    // when it was the last). False without an entry.
    bool ClearState(const Diagram* diagram, uint8_t bits);
    bool HasState(const Diagram* diagram, uint8_t bits) const;
    void ClearPlaced();
    void Clear();
    void ChangeDiagram(Diagram* old, Diagram* replacement);
    // Resets the diagram's entry, which is about to be deleted.
    void _ForgetDiagram(const Diagram* diagram);

private:
    void ResetEntry(int32_t index);

    int32_t m_count = 0;
    std::vector<Selectee> m_entries;
};

}  // namespace Present::Drawing
