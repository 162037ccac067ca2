// The application's command module. Its categories are the application's command table:
// "Test", "Viewer", "Editor" and "Frame", then the closing row; the command layer fills
// the four lists when it installs the table.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "params/axon/CKwzAxonModule.h"

class CPlvAxonBase : public CKwzAxonModule {
public:
    // Installs the module's categories unless another list is installed already.
    CPlvAxonBase();
    // Takes the module's categories out again when they are the installed ones.
    ~CPlvAxonBase() override;

    // The row list of category 0 to 3; null for any other index. Rows added through it are
    // found by the index only after the next _IndexAxons.
    std::vector<AxonInfo>* _GetAxonList(uint32_t category);
    // Indexes the rows of the four lists by id: the first row with a command per id.
    void _IndexAxons();
    // The first row with the id and a command, through the index while the module's own
    // categories are installed and indexed; otherwise the walk of the installed ones.
    AxonInfo* FindAxon(uint32_t id) override;

private:
    std::array<std::vector<AxonInfo>, 4> m_lists;
    std::vector<AxonCategoryInfo> m_categories;
    std::unordered_map<uint32_t, AxonInfo*> m_index;
};

// The one process-wide instance, made on first use.
CPlvAxonBase* PlvGetAxonBase();
