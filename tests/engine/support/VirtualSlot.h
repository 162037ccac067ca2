// The place of a virtual operation in its class's table of operations, for tests that hold
// an interface to the slot order other builds call it by. A pointer to a virtual member
// function holds, under the Itanium C++ ABI of the compilers this tree builds with, one
// plus the slot's byte offset in the table.
#pragma once

#include <cstddef>
#include <cstring>

template <class Member>
std::ptrdiff_t PlvVirtualSlot(Member member)
{
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t), "a pointer to member function of the Itanium ABI");
    std::ptrdiff_t words[2];
    std::memcpy(words, &member, sizeof words);
    // An even first word is the address of a function that is not virtual.
    if (words[0] % 2 == 0)
        return -1;
    return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}
