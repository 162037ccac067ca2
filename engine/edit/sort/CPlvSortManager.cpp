// Sorts run on a child controller of the owning controller.
#include "engine/edit/sort/CPlvSortManager.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/edit/sort/CPlvSortScan.h"
#include "engine/edit/sort/CTopicSortHandler.h"
#include "foundation/CKwzComPtr.h"
#include "params/CKwzParameterSet.h"

PRESULT CPlvSortManager::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvSortManager::SortTopics(IKwzParameterSet* options)
{
    if (m_marker == nullptr || options == nullptr)
        return false;
    CKwzComPtr<IPlvMarker> child(m_marker->_CreateChildMarker(), false);
    auto* controller = static_cast<CPlvMarker*>(static_cast<IPlvMarker*>(child));
    if (controller == nullptr)
        return false;
    const CTopicSortHandler handler{CKwzParameterSet(options, true)};
    return handler._SortTopics(*controller);
}

uint32_t CPlvSortManager::TestSortText(CPlvMarker* controller)
{
    CPlvSortScan scan(controller, 1, true);
    uint32_t count = 0;
    return scan._CountParas(&count) ? count : 0;
}
