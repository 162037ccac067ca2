// A process-wide slot through which a lower layer calls a service that a higher layer
// or the host fills in: a callback, a maker, or a table of them. Each slot is its own
// type, declared where the service is described:
//
//     struct PlvMappingToProc : KwzSlot<PLVMAPPINGTOPROC, PlvMappingToProc> {};
//
// Until something is installed the slot holds a value-initialised T (null for a
// callback), which its callers answer as a clear failure.
#pragma once

#include <utility>

template <class T, class Slot>
class KwzSlot {
public:
    // The installed value.
    static T& Get()
    {
        static T value{};
        return value;
    }

    // Installs the value (an empty one removes what was there); answers the previous one.
    static T Install(T value) { return std::exchange(Get(), std::move(value)); }

    // Installs a value for its life and then puts back the one it replaced, so that a
    // test leaves the process as it found it.
    class Scoped {
    public:
        explicit Scoped(T value) : m_previous(Install(std::move(value))) {}
        ~Scoped() { Install(std::move(m_previous)); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        T m_previous;
    };
};
