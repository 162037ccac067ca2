/*
 * Keeps one drawing handle per slot and hands it out, tests it or drops it, with out-of-range
 * numbers folded onto the figure's slot.
 */
#include "engine/model/neuron/CPlvNeuronDiagrams.h"

#include "engine/model/PlvPresentFacade.h"

bool CPlvNeuronDiagrams::_IsDiagramAlive(int number)
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    return designer != nullptr && designer->IsDiagramValid(m_diagrams[_Slot(number)]);
}

void CPlvNeuronDiagrams::_ReleaseDiagram(uint32_t mode)
{
    for (int number = 0; number < kDiagramCount; ++number)
        _ReleaseDiagramAt(mode, number);
}

IPresentObject* CPlvNeuronDiagrams::_GetDiagram(int number)
{
    return m_diagrams[_Slot(number)];
}

void CPlvNeuronDiagrams::_SetDiagram(IPresentObject* diagram, int number)
{
    m_diagrams[_Slot(number)] = diagram;
}

void CPlvNeuronDiagrams::_ReleaseDiagramAt(uint32_t mode, int number)
{
    if ((mode & 0x5) == 0)
        return;
    IPresentObject*& diagram = m_diagrams[_Slot(number)];
    // Forgetting wins over disposing: mode 5 has both bits, yet the drawing object is left alone
    // and only the handle is cleared.
    if (diagram != nullptr && (mode & 0x4) == 0) {
        if (IPresentDesigner* designer = PlvGetPresentDesigner())
            designer->DisposeDiagram(diagram);
    }
    diagram = nullptr;
}
