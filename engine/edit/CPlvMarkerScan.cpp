#include <new>

#include "engine/edit/CPlvMarker.h"

IPlvScan* CPlvMarker::_GetScan()
{
    if (m_scan == nullptr)
        m_scan.reset(new (std::nothrow) CPlvScan(this));
    return m_scan.get();
}
