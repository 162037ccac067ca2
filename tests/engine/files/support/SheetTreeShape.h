// The shape of a sheet's topic tree and a book's outline by it, as the document tests
// and harnesses compare books read back.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"

// The level of every topic in pre-order: equal lists are equal trees.
inline std::vector<uint16_t> TreeShape(CPlvSheet* sheet)
{
    std::vector<uint16_t> levels;
    CPlvRootNerve* root = sheet->_GetRootNerve();
    for (auto it = root->_GetPreOrderScanNeuron(nullptr), end = root->_GetPreOrderScanEnd(); it != end; ++it)
        if (CPlvNeuron* topic = *it)
            levels.push_back(topic->_GetLevel());
    return levels;
}

// Per sheet: its title and the shape of its topic tree.
inline std::vector<std::pair<std::wstring, std::vector<uint16_t>>> TreeOutline(CPlvBook* book)
{
    std::vector<std::pair<std::wstring, std::vector<uint16_t>>> outline;
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor))
        outline.emplace_back(sheet->_GetTitle(), TreeShape(sheet));
    return outline;
}
