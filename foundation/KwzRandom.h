// Random bytes for identifiers: drawn from one generator per process, seeded from the
// system once and again in a child after fork, so making many identifiers costs no
// system call each and a child never repeats its parent's sequence.
#pragma once

#include <cstddef>
#include <cstdint>

// Fills count bytes; safe to call from any thread.
void KwzRandomBytes(uint8_t* bytes, size_t count);
