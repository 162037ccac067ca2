// Undo items for the undo tests: each carries a name, writes what ran into a shared log
// and answers undo and redo as told; the log counts the items alive, so a test sees an
// item released twice or never.
#pragma once

#include <cstdint>
#include <string>

#include "tests/engine/support/PlvEngineDoubles.h"

struct UndoTestLog {
    std::string ran;
    int alive = 0;
};

class UndoTestItem : public PlvTestUndoItem<IPlvUndoItem> {
public:
    UndoTestItem(UndoTestLog& log, char name, uint32_t code = 0x74657374) : m_log(log), m_name(name), m_code(code)
    {
        ++m_log.alive;
    }
    ~UndoTestItem() override { --m_log.alive; }

    uint32_t GetTypeCode() override { return m_code; }
    bool Undo(IPlvMarker*) override
    {
        m_log.ran += 'u';
        m_log.ran += m_name;
        return undoAnswer;
    }
    bool Redo(IPlvMarker*, uint8_t) override
    {
        m_log.ran += 'r';
        m_log.ran += m_name;
        return redoAnswer;
    }
    bool IsMergeable() override { return mergeable; }
    // Absorbs a newer mergeable item.
    bool Merge(IPlvSheet*, IPlvUndoItem* newer) override { return mergeable && newer->IsMergeable(); }
    bool IsAxonRunItem() override { return m_code == 0x616E6C6C; }
    bool IsSublistSyncItem() override { return m_code == 0x736E6C6C; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override
    {
        if (capacity < 2)
            return false;
        buffer[0] = static_cast<wchar_t>(m_name);
        buffer[1] = L'\0';
        return true;
    }
    char Name() const { return m_name; }

    bool undoAnswer = true;
    bool redoAnswer = true;
    bool mergeable = false;

private:
    UndoTestLog& m_log;
    char m_name;
    uint32_t m_code;
};

// A new item holding one reference, as a maker hands it over.
inline UndoTestItem* NewTestItem(UndoTestLog& log, char name, uint32_t code = 0x74657374)
{
    auto* item = new UndoTestItem(log, name, code);
    item->AddRef();
    return item;
}
