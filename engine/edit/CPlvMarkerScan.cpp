#include <new>

#include "engine/edit/CPlvMarker.h"
#include "foundation/KwzPlatform.h"

IPlvScan* CPlvMarker::_GetScan()
{
    if (m_scan == nullptr)
        m_scan.reset(new (std::nothrow) CPlvScan(this));
    return m_scan.get();
}

CPlvFindnReplace* CPlvMarker::_GetFindReplaceMgr()
{
    if (m_findReplace != nullptr) {
        m_findReplace->_Rebind(this);
        return m_findReplace.get();
    }
    m_findReplace.reset(new (std::nothrow) CPlvFindnReplace(this));
    if (m_findReplace == nullptr)
        _IntSetLastError(2);
    return m_findReplace.get();
}

CPlvSortManager* CPlvMarker::_GetSortManager()
{
    if (m_sortManager == nullptr)
        m_sortManager.reset(new (std::nothrow) CPlvSortManager(this));
    return m_sortManager.get();
}
