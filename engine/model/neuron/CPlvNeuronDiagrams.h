// The drawing objects that stand for a topic on the view canvases: its figure (number
// 0), its branch line (1) and two further diagrams (2 and 3). Any other number names
// the figure.
#pragma once

#include <cstdint>

#include "engine/model/geometry/CPlvDiagrams.h"

class CPlvNeuronDiagrams : public CPlvDiagrams {
public:
    static constexpr int kDiagramCount = 4;

    CPlvNeuronDiagrams() = default;
    // The handles belong to the drawing side; the holder never disposes of them here.
    ~CPlvNeuronDiagrams() override = default;

    // Whether the diagram of the number is live; false without a designer.
    bool _IsDiagramAlive(int number) override;
    // Releases all four diagrams by mode.
    void _ReleaseDiagram(uint32_t mode) override;
    IPresentObject* _GetDiagram(int number) override;
    void _SetDiagram(IPresentObject* diagram, int number) override;
    bool _IsSomaDiagrams() override { return false; }

    // Releases one diagram by mode: bit 0 disposes of it through the designer and
    // forgets it, bit 2 only forgets it; neither bit leaves it in place.
    void _ReleaseDiagramAt(uint32_t mode, int number);

private:
    static int _Slot(int number) { return number >= 1 && number <= 3 ? number : 0; }

    IPresentObject* m_diagrams[kDiagramCount] = {};
};
