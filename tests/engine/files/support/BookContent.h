// What the document tests put into a book and read back out of it: subtopics below
// the central topic, the number of topics of a sheet and the sheets' titles.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"

// Adds count subtopics to the central topic of the sheet's map.
inline void AddTopics(CPlvSheet* sheet, int count)
{
    CPlvRootNerve* root = sheet->_GetRootNerve();
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(
            root->_GetTree()._Insert(root->_GetRootNerveCtx(), root->_GetHeadNeuron(), root->_CreateNeuron(), 2));
}

inline size_t TopicCount(CPlvSheet* sheet)
{
    return sheet->_GetRootNerve()->_GetTree()._GetNeuronCount();
}

inline std::vector<std::wstring> Titles(CPlvBook* book)
{
    std::vector<std::wstring> titles;
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor))
        titles.emplace_back(sheet->_GetTitle());
    return titles;
}
