// The store in which every text the engine hands to its host lives until the host gives
// it back: the host receives a pointer to the text and a 32-bit handle, copies the text
// and releases the handle.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/KwzTypes.h"

class StringMapHandler {
public:
    // Handles are issued from first on (1 for the process's store).
    explicit StringMapHandler(uint32_t first = 1) : m_next(first) {}
    StringMapHandler(const StringMapHandler&) = delete;
    StringMapHandler& operator=(const StringMapHandler&) = delete;

    // Takes the text over and answers its handle, with *stored pointing at the kept
    // characters until the handle is released. 0, with *stored null and the text
    // dropped, when the store is full.
    uint32_t Insert(std::wstring text, const wchar_t** stored);
    // Frees the text of the handle; false for a handle the store does not hold.
    bool Release(uint32_t handle);
    size_t GetCount() const { return m_strings.size(); }

private:
    // The next handle that is neither 0 nor in use; the counter wraps round.
    uint32_t MakeHandler();

    std::map<uint32_t, std::wstring> m_strings;
    uint32_t m_next;
};

// The process's store: made on first use and kept until the process ends.
StringMapHandler& PlvGetStringMapHandler();

// Gives a handle back: 0 when the store held it, else KWZ_E_ABORT. Safe before start-up
// and after shut-down.
extern "C" PRESULT PlvReleaseStringHandle(uint32_t handle);
