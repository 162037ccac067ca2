// Holder of one temporary buffer from the C heap, freed when the holder goes away.
#pragma once

#include <cstddef>
#include <cstdlib>

class CKwzAlloca {
public:
    CKwzAlloca() = default;
    CKwzAlloca(const CKwzAlloca&) = delete;
    CKwzAlloca& operator=(const CKwzAlloca&) = delete;
    ~CKwzAlloca() { std::free(m_buffer); }

    // A holder serves one buffer; asking again gives up the earlier one, so no block
    // is ever lost. Null when the heap refuses.
    void* _AllocBuffer(size_t bytes)
    {
        std::free(m_buffer);
        m_buffer = std::malloc(bytes);
        return m_buffer;
    }

private:
    void* m_buffer = nullptr;
};
