/*
 * Holds the per-map state that operations share and resolves services through the sheet, with a
 * fallback for a map that has none. The root owns the context and the context points back at it,
 * so neither may outlive the other.
 */
#include "engine/model/nerve/CPlvRootNerveCtx.h"

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/nerve/PlvTempStorageSlot.h"
#include "engine/view/IPlvViewContainer.h"

// Ids come from one counter shared by all contexts, so the first context made gets 1.
CPlvRootNerveCtx::CPlvRootNerveCtx(IPlvSheetMap* sheet, CPlvRootNerve* root)
    : m_id(++s_counter), m_sheet(sheet), m_root(root)
{
}

bool CPlvRootNerveCtx::_Init()
{
    // The link chain and change masks are left alone here; the root's relink pass resets those.
    m_shapeCount = 0;
    m_nextFieldZOrder = 1;
    m_fieldZOrderPairs.RemoveAll();
    m_cloneMode = 0;
    m_options._Clear();
    return true;
}

bool CPlvRootNerveCtx::_Clear()
{
    m_options._Clear();
    return true;
}

bool CPlvRootNerveCtx::_CopyFrom(CPlvRootNerveCtx* source)
{
    if (source == nullptr || source->m_root == nullptr || m_root == nullptr)
        return false;
    // Start numbers are copied before the topic tree, so they stay changed even if a later step
    // answers false.
    m_options._Copy(source->m_options);
    CPlvNeuron* central = source->m_root->_GetHeadNeuron();
    if (central == nullptr)
        return false;
    return m_root->_PasteNeuron(this, m_root->_GetHeadNeuron(), nullptr, source->m_root, central, 0, PLVPASTE_MAP_COPY,
                                nullptr, nullptr, nullptr, nullptr);
}

CKwzStorage* CPlvRootNerveCtx::_GetStorage() const
{
    if (m_sheet != nullptr)
        return m_sheet->_GetStorage();
    return PlvTempStorageSlot::Get();
}

IPlvMapMasterManager* CPlvRootNerveCtx::_GetMapMasterManager() const
{
    return m_sheet != nullptr ? m_sheet->_GetMapMasterManager() : nullptr;
}

uint32_t CPlvRootNerveCtx::_GetDiagramFreeMode() const
{
    if (m_sheet == nullptr)
        return 0;
    IPlvViewContainer* container = m_sheet->GetViewContainer();
    if (container == nullptr)
        return 0;
    return container->GetViewCount() > 0 ? 1 : 4;
}
