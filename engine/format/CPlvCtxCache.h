// The formatters that runs borrow: a fixed table of N entries, each holding a formatter
// it owns and whether a run has it. A run takes the first free cached formatter, else a
// new one that goes into the first empty entry; when every entry is busy the new one is
// the run's alone and is deleted when given back. Main thread only: nothing is locked.
#pragma once

#include <array>
#include <cstdint>
#include <new>

template <class T, int N>
class CPlvCtxCache {
public:
    struct Entry {
        T* ctx = nullptr;
        uint8_t busy = 0;
    };

    // A free formatter, marked busy; null when a new one cannot be made.
    static T* _Get()
    {
        Entry* empty = nullptr;
        for (Entry& entry : m_CtxTbl) {
            if (entry.ctx != nullptr && entry.busy == 0) {
                entry.busy = 1;
                return entry.ctx;
            }
            if (entry.ctx == nullptr && empty == nullptr)
                empty = &entry;
        }
        T* made = new (std::nothrow) T();
        if (made != nullptr && empty != nullptr) {
            empty->ctx = made;
            empty->busy = 1;
        }
        return made;
    }

    // Gives a formatter back: a cached one becomes free, any other is deleted. Null
    // deletes every cached formatter (the engine's exit).
    static void _Release(T* ctx)
    {
        if (ctx == nullptr) {
            for (Entry& entry : m_CtxTbl) {
                delete entry.ctx;
                entry = Entry{};
            }
            return;
        }
        for (Entry& entry : m_CtxTbl) {
            if (entry.ctx == ctx) {
                entry.busy = 0;
                return;
            }
        }
        delete ctx;
    }

    // Whether the formatter is one of the table's.
    static bool _IsCached(const T* ctx)
    {
        for (const Entry& entry : m_CtxTbl) {
            if (entry.ctx == ctx && ctx != nullptr)
                return true;
        }
        return false;
    }

private:
    inline static std::array<Entry, N> m_CtxTbl{};
};
