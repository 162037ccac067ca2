// The drawing objects that stand for a topic on the view canvases: one diagram for each
// of the kinds 1, 2 and 3, and one (kind 0) for any other kind.
#pragma once

#include <cstdint>

#include "engine/layout/CPlvDiagrams.h"

class CPlvNeuronDiagrams : public CPlvDiagrams {
public:
    static constexpr int kDiagramKinds = 4;

    CPlvNeuronDiagrams() = default;
    // The handles belong to the drawing side; the holder never releases them here.
    ~CPlvNeuronDiagrams() override = default;

    bool _IsValid() override;
    void _FreeDiagrams(uint32_t mode) override;
    IPresentObject* _GetDiagram(int32_t kind) override;

    // Whether the diagram of the kind is a live drawing object; false without a designer.
    bool _IsDiagramValid(int32_t kind);
    void _SetDiagram(IPresentObject* diagram, int32_t kind);
    // Mode bit 0 releases the diagram through the designer and forgets it; bit 2 only
    // forgets it (the drawing side no longer holds it); neither bit leaves it in place.
    void _FreeDiagram(uint32_t mode, int32_t kind);

private:
    static int _Slot(int32_t kind) { return kind >= 1 && kind <= 3 ? kind : 0; }

    IPresentObject* m_diagrams[kDiagramKinds] = {};
};
