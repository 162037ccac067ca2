// A command module of fixed rows for tests and benchmarks of the command manager and its
// callers: it finds a row by its command id and offers no categories and no walk.
#pragma once

#include <utility>
#include <vector>

#include "params/axon/IKwzAxonModule.h"

class AxonRowsModule final : public IKwzAxonModule {
public:
    AxonRowsModule(const wchar_t* name, std::vector<AxonInfo> rows) : m_name(name), m_rows(std::move(rows)) {}

    bool SetOwner(void*) override { return true; }
    const wchar_t* GetName() override { return m_name; }
    AXONPOS GetFirstCategoryPosition() override { return 0; }
    AxonCategoryInfo* GetNextCategory(AXONPOS& position) override
    {
        position = 0;
        return nullptr;
    }
    int32_t GetCategoryCount() override { return 0; }
    AXONPOS GetFirstAxonPosition() override { return 0; }
    AxonInfo* GetNextAxon(AXONPOS& position) override
    {
        position = 0;
        return nullptr;
    }
    AxonInfo* FindAxon(uint32_t id) override
    {
        for (AxonInfo& row : m_rows)
            if (row.uID == id)
                return &row;
        return nullptr;
    }

private:
    const wchar_t* m_name;
    std::vector<AxonInfo> m_rows;
};
