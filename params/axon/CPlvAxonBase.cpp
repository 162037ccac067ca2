/*
 * Holds the application's command rows and speeds up their lookup by id. _IndexAxons must run once
 * the lists are filled; until then, or after _GetAxonList has cleared the index, FindAxon falls
 * back to the walk.
 */
#include "params/axon/CPlvAxonBase.h"

CPlvAxonBase::CPlvAxonBase() : CKwzAxonModule(L"CPlvAxonBase")
{
    m_categories = {{0, L"Test", &m_lists[0]},
                    {1, L"Viewer", &m_lists[1]},
                    {2, L"Editor", &m_lists[2]},
                    {3, L"Frame", &m_lists[3]},
                    {0, nullptr, nullptr}};
    if (GetCategories() == nullptr)
        SetCategories(&m_categories);
}

CPlvAxonBase::~CPlvAxonBase()
{
    if (GetCategories() == &m_categories)
        SetCategories(nullptr);
}

std::vector<AxonInfo>* CPlvAxonBase::_GetAxonList(uint32_t category)
{
    if (category >= m_lists.size())
        return nullptr;
    // The caller may add rows: the index would point into a moved list.
    m_index.clear();
    return &m_lists[category];
}

void CPlvAxonBase::_IndexAxons()
{
    m_index.clear();
    // An id already present keeps its earlier row, so the order of the lists decides between
    // duplicates.
    for (std::vector<AxonInfo>& list : m_lists)
        for (AxonInfo& row : list)
            if (row.pAxon != nullptr)
                m_index.try_emplace(row.uID, &row);
}

AxonInfo* CPlvAxonBase::FindAxon(uint32_t id)
{
    // The index holds this module's rows alone, so it can't answer for another installed list.
    if (m_index.empty() || GetCategories() != &m_categories)
        return CKwzAxonModule::FindAxon(id);
    const auto found = m_index.find(id);
    return found != m_index.end() ? found->second : nullptr;
}

CPlvAxonBase* PlvGetAxonBase()
{
    static CPlvAxonBase module;
    return &module;
}
