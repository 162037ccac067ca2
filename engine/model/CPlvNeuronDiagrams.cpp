/*
 * Keeps a topic's drawing handles in four slots, any kind outside 1 to 3 sharing slot 0, and
 * leaves liveness and release to the present designer.
 */
#include "engine/model/CPlvNeuronDiagrams.h"

#include "drawing/IPresentDesigner.h"

bool CPlvNeuronDiagrams::_IsValid()
{
    // Slot 0 alone decides; the diagrams of kinds 1 to 3 are not consulted.
    return _IsDiagramValid(0);
}

void CPlvNeuronDiagrams::_FreeDiagrams(uint32_t mode)
{
    for (int32_t kind = 0; kind < kDiagramKinds; ++kind)
        _FreeDiagram(mode, kind);
}

IPresentObject* CPlvNeuronDiagrams::_GetDiagram(int32_t kind)
{
    return m_diagrams[_Slot(kind)];
}

bool CPlvNeuronDiagrams::_IsDiagramValid(int32_t kind)
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    if (designer == nullptr)
        return false;
    return designer->IsObjectLive(m_diagrams[_Slot(kind)], this);
}

void CPlvNeuronDiagrams::_SetDiagram(IPresentObject* diagram, int32_t kind)
{
    m_diagrams[_Slot(kind)] = diagram;
}

void CPlvNeuronDiagrams::_FreeDiagram(uint32_t mode, int32_t kind)
{
    if ((mode & 0x5) == 0)
        return;
    IPresentObject*& diagram = m_diagrams[_Slot(kind)];
    // Bit 2 wins over bit 0: mode 5 forgets the handle without releasing it.
    if (diagram != nullptr && (mode & 0x4) == 0) {
        if (IPresentDesigner* designer = PlvGetPresentDesigner())
            designer->ReleaseObject(diagram, this);
    }
    diagram = nullptr;
}
