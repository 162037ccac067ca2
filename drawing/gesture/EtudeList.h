// Resize previews of real diagrams: an etude paints its diagram at a scaled size and
// offset while the pointer resizes it, and puts the size back afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/paint/Paint.h"
#include "drawing/paint/PaintBox.h"
#include "drawing/paint/SketchEasel.h"
#include "drawing/type/Size.h"

namespace Present::Drawing {

class Diagram;
using Present::Type::Size;

class Etude final : public Paint {
public:
    // The smallest side a resize leaves (1/12 inch).
    static constexpr float kMinSide = 76200;

    Etude() = default;
    Etude(Diagram* diagram, const SketchEasel& easel, const EtudeOption& option);

    bool IsValid() const { return m_diagram != nullptr; }
    Diagram* GetDiagram() const { return m_diagram; }
    const SketchEasel& GetEasel() const { return m_easel; }
    const Size& GetScaledSize() const { return m_scaledSize; }

    // 2 without a visible diagram; else the diagram's status, then its marks' unless
    // option bit 0x2 is set.
    int Draw(PaintBox& box) override;
    int Update(int64_t) override;
    // Scales the stored size (never below kMinSide) and moves the offset so the anchor
    // (0 left or top, 1 right or bottom) stays.
    void Resize(float anchorX, float anchorY, float scaleX, float scaleY);
    void ChangeDiagram(Diagram* old, Diagram* replacement);

private:
    Point m_origin;
    Size m_size;
    Diagram* m_diagram = nullptr;
    EtudeOption m_option;
    SketchEasel m_easel;
    Size m_scaledSize;
};

class EtudeList final : public Paint {
public:
    void Initialize() { m_count = 0; }
    bool IsEmpty() const { return m_count == 0; }
    int32_t GetSize() const { return m_count; }
    Etude& Get(int32_t index) { return m_etudes[size_t(index)]; }
    const Etude& Get(int32_t index) const { return m_etudes[size_t(index)]; }

    // Replaces the etude of the same diagram, else takes the entry at the count.
    void Add(const Etude& etude);
    void ChangeDiagram(Diagram* old, Diagram* replacement);
    // Drops the diagram's etude, which is about to be deleted.
    void _ForgetDiagram(const Diagram* diagram);

    int Draw(PaintBox& box) override;
    int Update(int64_t) override { return 0; }

private:
    int32_t m_count = 0;
    std::vector<Etude> m_etudes;
};

}  // namespace Present::Drawing
