/*
 * Walks and searches the installed command table. All modules read one file-wide pointer to a list
 * they don't own, so the list must stay alive until SetCategories replaces it. With none installed
 * the counts are 0, and walks and searches find nothing.
 */
#include "params/axon/CKwzAxonModule.h"

namespace {

std::vector<AxonCategoryInfo>* g_pAxonCategories = nullptr;

size_t CategoryCount()
{
    return g_pAxonCategories ? g_pAxonCategories->size() : 0;
}

// Rows of all categories that have a command list.
size_t AxonCount()
{
    size_t total = 0;
    for (size_t i = 0; i < CategoryCount(); ++i)
        if (const std::vector<AxonInfo>* axons = (*g_pAxonCategories)[i].pAxons)
            total += axons->size();
    return total;
}

}  // namespace

void CKwzAxonModule::SetCategories(std::vector<AxonCategoryInfo>* categories)
{
    g_pAxonCategories = categories;
}

std::vector<AxonCategoryInfo>* CKwzAxonModule::GetCategories()
{
    return g_pAxonCategories;
}

bool CKwzAxonModule::SetOwner(void* owner)
{
    m_pOwner = owner;
    return true;
}

AXONPOS CKwzAxonModule::GetFirstCategoryPosition()
{
    return CategoryCount() > 0 ? 1 : 0;
}

AxonCategoryInfo* CKwzAxonModule::GetNextCategory(AXONPOS& position)
{
    const AXONPOS index = position - 1;
    const size_t count = CategoryCount();
    // Position 0 makes index wrap to the largest value, hence the test of its own. With five
    // categories, position 5 yields the last and becomes 0, which ends the walk.
    if (position == 0 || index >= count) {
        position = 0;
        return nullptr;
    }
    position = index + 1 == count ? 0 : position + 1;
    return &(*g_pAxonCategories)[index];
}

int32_t CKwzAxonModule::GetCategoryCount()
{
    return static_cast<int32_t>(CategoryCount());
}

AXONPOS CKwzAxonModule::GetFirstAxonPosition()
{
    return AxonCount() > 0 ? 1 : 0;
}

AxonInfo* CKwzAxonModule::GetNextAxon(AXONPOS& position)
{
    AXONPOS index = position - 1;
    if (position == 0 || index >= AxonCount()) {
        position = 0;
        return nullptr;
    }
    // Unlike in the category walk, the position runs one past the last row; the next call answers
    // null and resets it to 0.
    ++position;
    for (AxonCategoryInfo& category : *g_pAxonCategories) {
        if (!category.pAxons)
            continue;
        // With lists of 2 and 3 rows, position 4 gives index 3, then 1 after the first list: the
        // second row of the second list.
        if (index < category.pAxons->size())
            return &(*category.pAxons)[index];
        index -= category.pAxons->size();
    }
    return nullptr;
}

AxonInfo* CKwzAxonModule::FindAxon(uint32_t id)
{
    // The same rows in the same order as a GetNextAxon walk, without re-counting.
    for (size_t i = 0; i < CategoryCount(); ++i) {
        std::vector<AxonInfo>* axons = (*g_pAxonCategories)[i].pAxons;
        if (!axons)
            continue;
        for (AxonInfo& row : *axons)
            if (row.uID == id)
                return &row;
    }
    return nullptr;
}
