/*
 * Holds one diagram pointer, leaving liveness checks and disposal to the designer; a release
 * forgets the pointer even when there is no designer.
 */
#include "engine/model/soma/CPlvSomaDiagrams.h"

#include "engine/model/PlvPresentFacade.h"

bool CPlvSomaDiagrams::_IsDiagramAlive(int)
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    return designer != nullptr && designer->IsDiagramValid(m_diagram);
}

void CPlvSomaDiagrams::_ReleaseDiagram(uint32_t mode)
{
    if ((mode & 0x5) == 0 || m_diagram == nullptr)
        return;
    // Bit 2 wins over bit 0: mode 5 forgets without disposing.
    if ((mode & 0x4) == 0) {
        if (IPresentDesigner* designer = PlvGetPresentDesigner())
            designer->DisposeDiagram(m_diagram);
    }
    m_diagram = nullptr;
}
