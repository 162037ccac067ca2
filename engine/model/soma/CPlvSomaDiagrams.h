// The drawing object of an attached item on the view canvases: one diagram, whatever
// the view.
#pragma once

#include <cstdint>

#include "engine/model/geometry/CPlvDiagrams.h"

class CPlvSomaDiagrams : public CPlvDiagrams {
public:
    CPlvSomaDiagrams() = default;
    ~CPlvSomaDiagrams() override = default;

    // Whether the designer still holds the diagram as a live one.
    bool _IsDiagramAlive(int part) override;
    // Bit 0 disposes of the diagram through the designer and forgets it, bit 2 only
    // forgets it (the sheet has no views to hold it); neither bit keeps it.
    void _ReleaseDiagram(uint32_t mode) override;
    IPresentObject* _GetDiagram(int) override { return m_diagram; }
    void _SetDiagram(IPresentObject* diagram, int) override { m_diagram = diagram; }

private:
    IPresentObject* m_diagram = nullptr;
};
