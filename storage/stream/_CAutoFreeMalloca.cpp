#include "storage/stream/_CAutoFreeMalloca.h"

#include <cstdlib>
#include <new>

#include "foundation/KwzPlatform.h"

_CAutoFreeMalloca::~_CAutoFreeMalloca()
{
    if (!m_owning)
        return;
    for (void* block : m_blocks)
        std::free(block);
}

void* _CAutoFreeMalloca::AddAddress(void* block)
{
    try {
        m_blocks.push_back(block);
    } catch (const std::bad_alloc&) {
        // A block the list cannot record would never be released: it goes now.
        if (m_owning)
            std::free(block);
        _IntSetLastError(2);
        return nullptr;
    }
    return block;
}
