// A list of temporary blocks released together when the list goes: heap blocks are
// freed when the list owns them; a list of stack blocks owns nothing.
#pragma once

#include <vector>

class _CAutoFreeMalloca {
public:
    explicit _CAutoFreeMalloca(bool owning) : m_owning(owning) {}
    _CAutoFreeMalloca(const _CAutoFreeMalloca&) = delete;
    _CAutoFreeMalloca& operator=(const _CAutoFreeMalloca&) = delete;
    ~_CAutoFreeMalloca();

    // Records the block (from the C allocator when the list owns it) and answers it;
    // null, with an owned block freed, when the list cannot grow.
    void* AddAddress(void* block);
    int GetCount() const { return static_cast<int>(m_blocks.size()); }

private:
    bool m_owning;
    std::vector<void*> m_blocks;
};
